// Padding, joining and SQL string literals.
#include "fundel/numbers.h"
#include "text_generic.h"

using namespace text_detail;

namespace {

// width is a minimum: a longer text comes back uncut. The size test also keeps the unsigned
// subtraction from wrapping. "ab" to width 5 with '.' gives "ab...".
template <typename Ch>
Str<Ch> fillRight(const Str<Ch>& text, DWORD width, Ch fill) {
  if (text.size() >= width) return text;
  return text + Str<Ch>(width - text.size(), fill);
}

// Zeros go before everything, a sign included: "7" at width 3 gives "007", "-5" at width 4 gives
// "00-5".
template <typename Ch>
Str<Ch> fillZero(const Str<Ch>& text, DWORD width) {
  if (text.size() >= width) return text;
  return Str<Ch>(width - text.size(), Ch('0')) + text;
}

// A flag marks the first item, rather than out being empty, so empty items keep their places: {"",
// "a"} with "," gives ",a". A null sep joins the items directly.
template <typename Ch, typename Container, typename ToText>
Str<Ch> joinBetween(const Container& values, const Ch* sep, ToText toText) {
  Str<Ch> out;
  bool first = true;
  for (const auto& value : values) {
    if (!first && sep) out += sep;
    out += toText(value);
    first = false;
  }
  return out;
}

// The string-set forms: the separator only once something has been written.
template <typename Ch, typename Set>
Str<Ch> joinNonEmpty(const Set& values, const Ch* sep) {
  Str<Ch> out;
  for (const Str<Ch>& value : values) {
    // Leading empty items leave no trace here: {"", "a"} with "," gives "a", where joinBetween
    // gives ",a".
    if (!out.empty() && sep) out += sep;
    out += value;
  }
  return out;
}

// Each single quote in the text is doubled so that it does not end the literal: O'Neil becomes
// 'O''Neil', or N'O''Neil' with nPrefix. Other characters, a NUL among them, are copied as they
// are.
template <typename Ch>
Str<Ch> quote(const Str<Ch>& text, bool nPrefix) {
  Str<Ch> out;
  out.reserve(text.size() + 4);
  if (nPrefix) out.push_back(Ch('N'));
  out.push_back(Ch('\''));
  for (Ch c : text) {
    out.push_back(c);
    if (c == Ch('\'')) out.push_back(Ch('\''));
  }
  out.push_back(Ch('\''));
  return out;
}

template <typename Ch>
Str<Ch> orNull(const Ch* text, bool nPrefix) {
  // NULL stands without quotes, as the SQL keyword and not the text 'NULL'. A null pointer and an
  // empty text are treated alike.
  if (!text || !*text) return lit<Ch>("NULL");
  return quote(Str<Ch>(text), nPrefix);
}

// Gives operator and value together, to follow a column name, because in SQL a comparison "= NULL"
// does not come out true: "x" gives "= 'x'", an empty text "IS NULL".
template <typename Ch>
Str<Ch> whereNull(const Ch* text, bool nPrefix) {
  if (!text || !*text) return lit<Ch>("IS NULL");
  return lit<Ch>("= ") + quote(Str<Ch>(text), nPrefix);
}

// The toText for items that are strings already, so joinBetween serves them and numbers alike.
template <typename Ch>
Str<Ch> same(const Str<Ch>& s) {
  return s;
}

}  // namespace

std::string sFillChar(const std::string& text, DWORD width, char fill) { return fillRight(text, width, fill); }
std::wstring sFillChar(const std::wstring& text, DWORD width, wchar_t fill) {
  return fillRight(text, width, fill);
}
std::string sFillBlanks(const std::string& text, DWORD width) { return fillRight(text, width, ' '); }
std::wstring sFillBlanks(const std::wstring& text, DWORD width) { return fillRight(text, width, L' '); }
std::string sFillZero(const std::string& text, DWORD width) { return fillZero(text, width); }
std::wstring sFillZero(const std::wstring& text, DWORD width) { return fillZero(text, width); }

// A set gives its values in ascending order, each once; the vector forms below keep the given
// order and repeats.
std::string sJoinA(const std::set<DWORD>& values, const char* sep) { return joinBetween(values, sep, sGetStrA); }
std::wstring sJoinW(const std::set<DWORD>& values, const wchar_t* sep) {
  return joinBetween(values, sep, sGetStrW);
}
std::string sJoinA(const std::vector<DWORD>& values, const char* sep) { return joinBetween(values, sep, sGetStrA); }
std::wstring sJoinW(const std::vector<DWORD>& values, const wchar_t* sep) {
  return joinBetween(values, sep, sGetStrW);
}
std::string sJoinA(const std::vector<std::string>& values, const char* sep) {
  return joinBetween(values, sep, same<char>);
}
std::wstring sJoinW(const std::vector<std::wstring>& values, const wchar_t* sep) {
  return joinBetween(values, sep, same<wchar_t>);
}
std::string sJoinA(const std::set<std::string>& values, const char* sep) { return joinNonEmpty(values, sep); }
std::wstring sJoinW(const std::set<std::wstring>& values, const wchar_t* sep) { return joinNonEmpty(values, sep); }
std::string sJoinA(const std::set<std::string, CLessIgnoreCaseA>& values, const char* sep) {
  return joinNonEmpty(values, sep);
}
std::wstring sJoinW(const std::set<std::wstring, CLessIgnoreCaseW>& values, const wchar_t* sep) {
  return joinNonEmpty(values, sep);
}

std::string sJoinQuot(const std::vector<std::string>& values, const char* sep) {
  // A lambda is needed because sQuotStr is overloaded, and its bare name would not tell
  // joinBetween which one to take.
  return joinBetween(values, sep, [](const std::string& s) { return sQuotStr(s); });
}
std::wstring sJoinQuot(const std::vector<std::wstring>& values, const wchar_t* sep) {
  return joinBetween(values, sep, [](const std::wstring& s) { return sQuotStr(s); });
}
// Empty items become NULL here, where sJoinQuot writes ''.
std::string sJoinQuotNull(const std::vector<std::string>& values, const char* sep) {
  return joinBetween(values, sep, [](const std::string& s) { return sQuotStrNull(s); });
}
std::wstring sJoinQuotNull(const std::vector<std::wstring>& values, const wchar_t* sep) {
  return joinBetween(values, sep, [](const std::wstring& s) { return sQuotStrNull(s); });
}

std::string sQuotStr(const std::string& text) { return quote(text, false); }
// Wide text gets the N prefix, which marks a national character literal in SQL; the narrow forms
// have none.
std::wstring sQuotStr(const std::wstring& text) { return quote(text, true); }
std::string sQuotStrNoN(const std::string& text) { return quote(text, false); }
std::wstring sQuotStrNoN(const std::wstring& text) { return quote(text, false); }
// The string forms quote the whole string; the pointer forms stop at its NUL.
std::string sQuotStrNull(const std::string& text) { return text.empty() ? "NULL" : quote(text, false); }
std::string sQuotStrNull(const char* text) { return orNull(text, false); }
std::wstring sQuotStrNull(const std::wstring& text) { return text.empty() ? L"NULL" : quote(text, true); }
std::wstring sQuotStrNull(const wchar_t* text) { return orNull(text, true); }
// The narrow sQuotStrNull adds no N anyway, so both names give the same result.
std::string sQuotStrNullNoN(const std::string& text) { return sQuotStrNull(text); }
std::string sQuotStrNullNoN(const char* text) { return orNull(text, false); }
std::wstring sQuotStrNullNoN(const std::wstring& text) { return text.empty() ? L"NULL" : quote(text, false); }
std::wstring sQuotStrNullNoN(const wchar_t* text) { return orNull(text, false); }
std::string sWhereNull(const std::string& text) { return text.empty() ? "IS NULL" : "= " + quote(text, false); }
std::string sWhereNull(const char* text) { return whereNull(text, false); }
std::wstring sWhereNull(const std::wstring& text) { return text.empty() ? L"IS NULL" : L"= " + quote(text, true); }
std::wstring sWhereNull(const wchar_t* text) { return whereNull(text, true); }
