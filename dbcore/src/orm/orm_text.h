// Width-specific texts of the object-relational layer.
#pragma once

#include <string>

#include "db_ops.h"

namespace tabulo_orm {

template <class Char>
std::basic_string<Char> sSignedT(DWORD v) {
  if constexpr (std::is_same_v<Char, wchar_t>)
    return sGetStrIntW(static_cast<int>(v));
  else
    return sGetStrIntA(static_cast<int>(v));
}
template <class Char>
std::basic_string<Char> sUnsignedT(DWORD v) {
  if constexpr (std::is_same_v<Char, wchar_t>)
    return sGetStrW(v);
  else
    return sGetStrA(v);
}
template <class Char>
std::basic_string<Char> sDoubleT(double v) {
  if constexpr (std::is_same_v<Char, wchar_t>)
    return sGetStrDblW(v);
  else
    return sGetStrDblA(v);
}
inline std::string sNarrow(const std::wstring& t) { return sToString(t); }
inline const std::string& sNarrow(const std::string& t) { return t; }

// A decimal integer at the start of the text (white space and a sign
// first); reading stops at the first other character; no digit gives 0.
template <class Char>
DWORD uParseLeadingInt(const std::basic_string<Char>& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  DWORD value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<DWORD>(text[i] - '0');
  return negative ? 0u - value : value;
}

}  // namespace tabulo_orm
