// Small text and file helpers the XML and geometry sources need.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <cwctype>
#include <string>
#include <type_traits>

#include "fundel/convert.h"
#include "fundel/messages.h"
#include "win/utf8.h"

namespace {

// local until the shared helper lands
inline std::wstring sToLowerLocal(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return s;
}
inline std::wstring sToUpperLocal(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return s;
}
inline std::string sToUpperLocal(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
inline std::string sToLowerLocal(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// local until the shared helper lands
template <class S>
void FindReplLocal(S& text, const S& find, const S& repl) {
  if (find.empty()) return;
  for (std::size_t pos = text.find(find); pos != S::npos; pos = text.find(find, pos + repl.size()))
    text.replace(pos, find.size(), repl);
}

// local until the shared helper lands
template <class S>
S sFillZeroLocal(const S& text, std::size_t width) {
  if (text.size() >= width) return text;
  return S(width - text.size(), '0') + text;
}

// local until the shared helper lands: blanks, tabs, CR, LF, NBSP become one
// blank per run; leading and trailing blanks removed.
template <class S>
void ShrinkWhitespacesLocal(S& text) {
  S out;
  bool blank = false;
  for (auto c : text) {
    unsigned u = static_cast<unsigned>(static_cast<std::make_unsigned_t<decltype(c)>>(c));
    if (u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == 160) {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  text = out;
}

// local until the shared helper lands
inline std::wstring sGetYesNoLocalW(bool yes) { return sGetErrorTextW(eGetBasicLanguage(), yes ? 39089 : 39090); }
inline std::string sGetYesNoLocalA(bool yes) { return sGetErrorTextA(eGetBasicLanguage(), yes ? 39089 : 39090); }

// local until the shared helper lands: a regular file opened for binary reading, or null.
inline std::FILE* pOpenRegularFile(const std::string& utf8Path) {
  struct stat st {};
  if (::stat(utf8Path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  return std::fopen(utf8Path.c_str(), "rb");
}

// local until the shared helper lands: whether the bytes start UTF-16 text.
inline bool oIsUnicodeByteLocal(const unsigned char* bytes, unsigned long count, bool& bigEndian, bool& hasMark) {
  bigEndian = false;
  hasMark = false;
  if (count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return hasMark = true;
  if (count >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return hasMark = bigEndian = true;
  unsigned long n = count < 20 ? count : 20;
  for (unsigned long i = 0; i < n; ++i)
    if (bytes[i] == 0) {
      bigEndian = (i % 2) == 0;
      return true;
    }
  return false;
}

}  // namespace
