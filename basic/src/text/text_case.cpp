// Case mapping, character replacement, substrings, counting and lookup.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cwctype>

#include "fundel/strings.h"
#include "text_generic.h"

using namespace text_detail;

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
wchar_t lower(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }
wchar_t upper(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }

template <typename Ch>
void replDoubleDE(Str<Ch>& text) {
  text.erase(std::remove(text.begin(), text.end(), Ch('.')), text.end());
  std::replace(text.begin(), text.end(), Ch(','), Ch('.'));
}

template <typename Ch>
Str<Ch> replWildCards(Str<Ch> text) {
  for (Ch& c : text) {
    if (c == Ch('*')) c = Ch('%');
    else if (c == Ch('?')) c = Ch('_');
  }
  return text;
}

template <typename Ch>
Str<Ch> charSpacing(const Str<Ch>& text) {
  Str<Ch> out;
  if (text.empty()) return out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i) out.push_back(Ch(' '));
    out.push_back(text[i]);
  }
  return out;
}

template <typename Ch>
Str<Ch> substringBetween(const Str<Ch>& text, const Str<Ch>& start, const Str<Ch>& end, bool lastEnd) {
  std::size_t s = text.find(start);
  if (s == Str<Ch>::npos) return {};
  std::size_t begin = s + start.size();
  std::size_t e;
  if (lastEnd) {
    e = end.empty() ? text.size() : text.rfind(end);
    if (e != Str<Ch>::npos && e < begin) e = Str<Ch>::npos;
  } else {
    if (end.empty()) return {};
    e = text.find(end, begin);
  }
  return e == Str<Ch>::npos ? text.substr(begin) : text.substr(begin, e - begin);
}

template <typename Ch>
Str<Ch> substringEnd(const Str<Ch>& text, std::size_t n) {
  // The count is a signed 32-bit number: only its low 32 bits count.
  auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(n & 0xFFFFFFFFu));
  if (low < 0) return text;
  auto count = static_cast<std::size_t>(low);
  if (count > text.size()) return {};
  return text.substr(0, text.size() - count);
}

template <typename Ch>
DWORD countSign(const Str<Ch>& text, Ch c) {
  auto v = untilNul(text);
  return static_cast<DWORD>(std::count(v.begin(), v.end(), c));
}

template <typename Ch>
int indexOf(const std::vector<Str<Ch>>& list, const Str<Ch>& text, int def) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return def;
}

}  // namespace

void ToLower(std::string& text) {
  for (char& c : text) c = lower(c);
}
void ToLower(std::wstring& text) {
  for (wchar_t& c : text) c = lower(c);
}
std::string sToLower(const std::string& text) { return copyThen<std::string>(text, ToLower); }
std::wstring sToLower(const std::wstring& text) { return copyThen<std::wstring>(text, ToLower); }
void ToUpper(std::string& text) {
  for (char& c : text) c = upper(c);
}
void ToUpper(std::wstring& text) {
  for (wchar_t& c : text) c = upper(c);
}
std::string sToUpper(const std::string& text) { return copyThen<std::string>(text, ToUpper); }
std::wstring sToUpper(const std::wstring& text) { return copyThen<std::wstring>(text, ToUpper); }

void ReplDoubleDE(std::string& text) { replDoubleDE(text); }
void ReplDoubleDE(std::wstring& text) { replDoubleDE(text); }
std::string sReplWildCards(const std::string& text) { return replWildCards(text); }
std::wstring sReplWildCards(const std::wstring& text) { return replWildCards(text); }
std::string sCharSpacing(const std::string& text) { return charSpacing(text); }
std::wstring sCharSpacing(const std::wstring& text) { return charSpacing(text); }
std::string sReverseStr(const std::string& text) { return {text.rbegin(), text.rend()}; }
std::wstring sReverseStr(const std::wstring& text) { return {text.rbegin(), text.rend()}; }

std::string sSubstringBetween(const std::string& text, const std::string& start, const std::string& end,
                              bool lastEnd) {
  return substringBetween(text, start, end, lastEnd);
}
std::wstring sSubstringBetween(const std::wstring& text, const std::wstring& start, const std::wstring& end,
                               bool lastEnd) {
  return substringBetween(text, start, end, lastEnd);
}
std::string sSubstringEnd(const std::string& text, std::size_t n) { return substringEnd(text, n); }
std::wstring sSubstringEnd(const std::wstring& text, std::size_t n) { return substringEnd(text, n); }
DWORD uCountSign(const std::string& text, char c) { return countSign(text, c); }
DWORD uCountSign(const std::wstring& text, wchar_t c) { return countSign(text, c); }
int iIndexOf(const std::vector<std::string>& list, const std::string& text, int def) {
  return indexOf(list, text, def);
}
int iIndexOf(const std::vector<std::wstring>& list, const std::wstring& text, int def) {
  return indexOf(list, text, def);
}
