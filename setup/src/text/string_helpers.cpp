// The engine's string helpers over the basic library's text functions.
#include <cstdlib>
#include <cstring>

#include "conditions/conditions.h"
#include "fundel/find_replace.h"
#include "fundel/strings.h"
#include "text/text.h"
#include "win/utf8.h"

void StrSplit(std::vector<std::string>& out, const char* text, char separator) {
  std::string_view rest(text ? text : "");
  for (;;) {
    std::size_t at = rest.find(separator);
    out.emplace_back(rest.substr(0, at));
    if (at == std::string_view::npos) return;
    rest.remove_prefix(at + 1);
  }
}

void StrSplitNul(std::vector<std::string>& out, const std::string& text) {
  std::string_view rest(text);
  for (;;) {
    std::size_t at = rest.find('\0');
    out.emplace_back(rest.substr(0, at));
    if (at == std::string_view::npos) return;
    rest.remove_prefix(at + 1);
  }
}

void StrTrim(std::string& text) { TrimBlanks(text, true); }
void StrTrimBlanks(std::string& text) { TrimBlanks(text, false); }
void StrReplAll(std::string& text, const std::string& search, const std::string& replacement) {
  FindRepl(text, search, replacement);
}

std::string sIntToStr(int value) { return std::to_string(value); }
std::string sToLowerCopy(const std::string& text) { return sToLower(text); }
std::string sToUpperCopy(const std::string& text) { return sToUpper(text); }
std::string sTrimmedCopy(const std::string& text) { return sTrimBlanks(text, true); }
std::string sReplaceAllCopy(const std::string& text, const std::string& search, const std::string& replacement) {
  return sFindReplConst(text, search, replacement);
}
std::string sPrefix4(const std::string& text) { return text.substr(0, 4); }

std::string sJoin(const std::vector<std::string>& pieces, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += separator;
    out += pieces[i];
  }
  return out;
}

std::string sNarrow(const std::wstring& text) {
  std::size_t size = std::wcstombs(nullptr, text.c_str(), 0);
  if (size == static_cast<std::size_t>(-1)) return {};
  std::string out(size, '\0');
  std::wcstombs(out.data(), text.c_str(), size);
  return out;
}

std::wstring wsWiden(const std::string& text) {
  std::size_t size = std::mbstowcs(nullptr, text.c_str(), 0);
  if (size == static_cast<std::size_t>(-1)) return {};
  std::wstring out(size, L'\0');
  std::mbstowcs(out.data(), text.c_str(), size);
  return out;
}

bool oIsUtf8(const std::string& text) { return sUtf16ToUtf8(sUtf8ToUtf16(text)) == text; }

bool oEqualNoCase(const std::string& a, const std::string& b) { return sToLower(a) == sToLower(b); }

bool oStartsWithNoCase(const char* text, const char* prefix) {
  std::string t = sToLower(std::string(text ? text : "")), p = sToLower(std::string(prefix ? prefix : ""));
  return p.size() <= t.size() && t.compare(0, p.size(), p) == 0;
}

bool oEndsWithNoCase(const char* text, const char* ending) {
  std::string t = sToLower(std::string(text ? text : "")), e = sToLower(std::string(ending ? ending : ""));
  return e.size() <= t.size() && t.compare(t.size() - e.size(), e.size(), e) == 0;
}

bool oIsIdentChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool oHasNoDigit(const std::string& text) { return text.find_first_of("0123456789") == std::string::npos; }

int iHighestVersion(const std::vector<std::string>& versions) {
  if (versions.empty()) return -1;
  std::size_t best = 0;
  for (std::size_t i = 1; i < versions.size(); ++i)
    if (iCompareVersions(versions[i], versions[best]) > 0) best = i;
  return static_cast<int>(best);
}
