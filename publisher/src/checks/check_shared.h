// Small operations shared by the module checks.
#pragma once

#include <string>

#include "win/types.h"

class CFileHead;
class CTagElement;

namespace pressel_checks {
// The run of blanks, tabs, carriage returns and line feeds the reference
// checks ignore in titles.
extern const wchar_t kWhiteSpacePattern[];
// True when a equals b, or when both are equal once every match of pattern
// is removed. A pattern of one bracketed character set followed by "+" is
// removed without the regular-expression engine, so long runs cost no stack.
bool oIsSameText(const std::wstring& a, const std::wstring& b, const std::wstring& pattern);
// Tenths as a proportional width: 333 "33.3*", 250 "25*", 5 ".5*".
std::wstring sFormatStarWidth(DWORD tenths);
// The element name a link target is reported under.
std::wstring sGetTargetTagName(const CFileHead* head, const CTagElement* target);
// The full text of a legend term or definition; the empty text otherwise.
const std::wstring& rsGetLegendText(const CTagElement* entry);
std::wstring sGetLegendInnerXML(const CTagElement* entry);
// The leading decimal number as the C run time reads it in the C locale
// (blanks, sign, digits, point, exponent); 0 without one.
double dReadLeadingDouble(const std::wstring& text);
// The text of the id in the language of the engine's messages.
std::wstring sEngineText(DWORD id);
}  // namespace pressel_checks

namespace pressel_checks {
// ESTTIME as minutes: hours with an optional "," or "." fraction, blanks and
// an optional "h"/"H"; false for any other form.
bool oReadEstMinutes(const std::string& text, DWORD& minutes);
}  // namespace pressel_checks
