// Literal and regular-expression replacement in files.
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports a false "may be used uninitialized" inside std::regex when
// building with the sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "fundel/file_edit.h"

#include <regex>

#include "file_system.h"
#include "fundel/encodings.h"
#include "fundel/find_replace.h"
#include "sys_text.h"

namespace {
template <class P, class Edit>
bool oEditBytes(const P& path, Edit edit) {
  std::string sys = fundel::sSys(path), content;
  fundel::oReadAll(sys, content);
  std::string result = edit(content);
  // An edit that changes nothing succeeds without a write, so the file keeps its modification
  // time.
  if (result == content) return true;
  return fundel::iReplaceFile(sys, result) == 0;
}

// Edits the text as wide characters and writes it back in the encoding and with the mark it was
// read with. Unlike oEditBytes it writes even when the edit changed nothing.
template <class P, class Edit>
bool oEditDecoded(const P& path, Edit edit) {
  std::string sys = fundel::sSys(path), bytes;
  eEncoding encoding = eEncoding8Bit;
  bool mark = false;
  std::wstring text;
  if (fundel::oReadAll(sys, bytes)) text = sDecodeText(bytes, encoding, mark);
  std::wstring result = edit(text);
  std::string out;
  // Fails before the file is touched if the edit brought in a character the encoding cannot hold,
  // such as U+20AC in an 8-bit file.
  if (!oEncodeText(result, encoding, mark, out)) return false;
  return fundel::iReplaceFile(sys, out) == 0;
}

// Compares raw bytes, so the search and replacement strings must already be in the file's
// encoding.
template <class P>
bool oLiteralBytes(const P& p, const std::string& s, const std::string& r) {
  return oEditBytes(p, [&](const std::string& t) { return sFindReplConst(t, s, r); });
}
// Works on decoded text, so one search string finds its match in 8-bit, UTF-8 and UTF-16 files
// alike.
template <class P>
bool oLiteralWide(const P& p, const std::wstring& s, const std::wstring& r) {
  return oEditDecoded(p, [&](const std::wstring& t) { return sFindReplConst(t, s, r); });
}
// The pattern compiles before the file is read, so a bad one changes nothing.
template <class P>
bool oRegexBytes(const P& p, const std::string& pat, const std::string& f) {
  // A malformed pattern throws std::regex_error to the caller instead of returning false. The
  // replacement may use $1 or $& for matched parts.
  std::regex re(pat, std::regex_constants::ECMAScript);
  return oEditBytes(p, [&](const std::string& t) { return std::regex_replace(t, re, f); });
}
template <class P>
bool oRegexWide(const P& p, const std::wstring& pat, const std::wstring& f) {
  // Compiled ahead of oEditDecoded for the same reason as in the byte version: that call rewrites
  // the file.
  std::wregex re(pat, std::regex_constants::ECMAScript);
  return oEditDecoded(p, [&](const std::wstring& t) { return std::regex_replace(t, re, f); });
}
}  // namespace

// The type of the search text, not that of the path, chooses between editing bytes and editing
// decoded text; both path widths go through sSys.
bool oFindReplFile(const char* p, const std::string& s, const std::string& r) { return oLiteralBytes(p, s, r); }
bool oFindReplFile(const wchar_t* p, const std::string& s, const std::string& r) { return oLiteralBytes(p, s, r); }
bool oFindReplFile(const char* p, const std::wstring& s, const std::wstring& r) { return oLiteralWide(p, s, r); }
bool oFindReplFile(const wchar_t* p, const std::wstring& s, const std::wstring& r) { return oLiteralWide(p, s, r); }
bool oFindReplFileRegEx(const char* p, const std::string& s, const std::string& f) { return oRegexBytes(p, s, f); }
bool oFindReplFileRegEx(const wchar_t* p, const std::string& s, const std::string& f) { return oRegexBytes(p, s, f); }
bool oFindReplFileRegEx(const char* p, const std::wstring& s, const std::wstring& f) { return oRegexWide(p, s, f); }
bool oFindReplFileRegEx(const wchar_t* p, const std::wstring& s, const std::wstring& f) { return oRegexWide(p, s, f); }
