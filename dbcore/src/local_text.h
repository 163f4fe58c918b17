// Small text helpers of the basic library that the database library needs.
// local until the shared helper lands
#pragma once

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <string>

#include "fundel/convert.h"

namespace tabulo_local {

inline std::string sToUpper(std::string text) {
  // toupper is undefined for negative values, which a char above 127 has where char is signed,
  // hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

inline bool oCompEqualNoCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because this form of std::equal would otherwise read past the end
  // of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Builds an SQL literal by doubling inner quotes: O'Neil becomes 'O''Neil', and an empty text
// becomes ''.
inline std::wstring sQuotStrNoN(const std::wstring& text) {
  std::wstring out = L"'";
  for (wchar_t c : text) {
    out += c;
    if (c == L'\'') out += L'\'';
  }
  return out + L"'";
}
inline std::string sQuotStrNoN(const std::string& text) { return sToString(sQuotStrNoN(sToWString(text))); }
// The N prefix marks a national character literal; the narrow overload below leaves it out.
inline std::wstring sQuotStr(const std::wstring& text) { return L"N" + sQuotStrNoN(text); }
inline std::string sQuotStr(const std::string& text) { return sQuotStrNoN(text); }


}  // namespace tabulo_local
