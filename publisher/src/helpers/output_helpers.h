// Output services shared by the writers: the CSV field rule, applicability
// model numbers, the style-sheet polyfill script of previews and two document
// settings.
#pragma once

#include <string>
#include <string_view>

#include "win/types.h"

class CXmlDocument;

// One CSV field: empty, or the text with doubled quotes in UTF-8, quoted.
std::string sCsvField(const std::wstring& text);
// Appends what sCsvField gives.
void AppendCsvField(std::string& out, std::wstring_view text);
// Appends the text as sToString gives it: units from 256 up as "?".
void AppendNarrow(std::string& out, std::wstring_view text);
// Appends the text for a Latin-1 page that may hold markup: units below 256
// as bytes, every other character as a character reference (a surrogate
// pair as one character, a lone surrogate as U+FFFD), so that none is lost.
void AppendLatin1Refs(std::string& out, std::wstring_view text);
// The stored number of an applicability model number (1, 2, 16, 32, 256,
// 512 give 1 to 6; every other number 0).
int uGetApplModelDBNum(unsigned long model);
// A failed load reports all its errors.
void SetMultipleErrorMessages(CXmlDocument& document);
// The polyfill script beside the style sheet's folder, naming the style
// sheet as its fragment.
std::wstring sGetXsltPolyfillURL(const std::wstring& styleSheet);
// The script element on one line, ended by CR LF.
std::wstring sGetXsltPolyfillScript(const std::wstring& styleSheet);
// Inserts the script line behind the first start tag at or after start (and
// behind a CR and an LF that follow it, when more text follows them).
void InsertXsltPolyfillScript(std::wstring& text, std::size_t start, const std::wstring& styleSheet);
// Inserts the script element before the document element's first child
// element, followed by a text node CR LF tab.
void AddXsltPolyfillScript(CXmlDocument& document, const std::wstring& styleSheet);
// A document whose type declaration declares entities or notations becomes
// a copy of its document element without the declaration.
void RemoveDocTypeDecls(CXmlDocument& document);
