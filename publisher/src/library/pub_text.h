// Small text helpers of the library, not exported.
#pragma once

#include <string>

#include "win/types.h"

namespace pressel {
// The C runtime's integer reading: blanks, one sign, digits; 0 without
// digits; saturates at the int range.
int iWtoi(const std::wstring& text);
// A decimal number as the settings read it: blanks, one sign, digits up to
// the first other character; 0 without digits; a negative number wraps.
DWORD uScanDecimal(const std::wstring& text);
// Joins a folder and a relative path with the native separator.
std::wstring sJoinPath(const std::wstring& folder, const std::wstring& path);
std::string sJoinPath(const std::string& folder, const std::string& path);
// A name that stays inside the folder it is joined to: not empty, no
// separator ("/" or "\"), not "." or "..".
bool oIsPlainFileName(const std::wstring& name);
// A value placed into a URL query: characters that would end or change the
// parameter ("&", "=", "#", "%", "+", "?", blank, controls) become "%XX";
// ordinary codes and paths stay as they are.
std::wstring sQueryValue(const std::wstring& value);
// sEncodeURI, which leaves a plain text as it is; a plain text then gets the
// query escaping.
std::wstring sEncodeQueryText(const std::wstring& text);
}  // namespace pressel
