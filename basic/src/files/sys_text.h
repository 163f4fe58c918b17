// Helpers shared by the path, file and log sources: separators, case, and
// the crossing of path texts into and out of the system (UTF-8, "/").
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <string_view>

#include "fundel/exception.h"
#include "win/types.h"
#include "win/utf8.h"

namespace fundel {

template <class C>
constexpr bool oIsSep(C c) {
  return c == C('/') || c == C('\\');
}

// Latin-1 lower case of one unit, independent of the C locale (paths and
// names compare alike under every locale).
template <class C>
C cLower(C c) {
  auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<C>>(c));
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<C>(u + 32);
  return c;
}

template <class C>
bool oEqualNoCase(std::basic_string_view<C> a, std::basic_string_view<C> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (cLower(a[i]) != cLower(b[i])) return false;
  return true;
}

// A path text as the system takes it: UTF-8 with "\" turned into "/".
inline std::string sSys(std::string_view latin1) {
  std::string out = sLatin1ToUtf8(latin1);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}
inline std::string sSys(std::wstring_view wide) {
  std::string out = sUtf16ToUtf8(wide);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}
inline std::string sSys(const char* p) { return p ? sSys(std::string_view(p)) : std::string(); }
inline std::string sSys(const wchar_t* p) { return p ? sSys(std::wstring_view(p)) : std::string(); }

// UTF-8 text from the system into a width.
template <class S>
S sFromSys(std::string_view utf8);
template <>
inline std::string sFromSys<std::string>(std::string_view utf8) {
  return sUtf8ToLatin1(utf8);
}
template <>
inline std::wstring sFromSys<std::wstring>(std::string_view utf8) {
  return sUtf8ToUtf16(utf8);
}

// The text of a null pointer is empty.
template <class C>
std::basic_string<C> sOf(const C* p) {
  return p ? std::basic_string<C>(p) : std::basic_string<C>();
}

// The last component of a system path.
inline std::string sBaseName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <class C>
std::basic_string<C> sLit(const char* ascii) {
  return std::basic_string<C>(ascii, ascii + std::char_traits<char>::length(ascii));
}

// The exception of the width: CVXExceptionA for narrow, CVXExceptionW for wide.
[[noreturn]] inline void Throw(DWORD id, const std::string& p1, const std::string& p2 = {}) {
  throw CVXExceptionA(MsgId{id}, p1, p2);
}
[[noreturn]] inline void Throw(DWORD id, const std::wstring& p1, const std::wstring& p2 = {}) {
  throw CVXExceptionW(MsgId{id}, p1, p2);
}

}  // namespace fundel
