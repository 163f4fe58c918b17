// Character-class tests, decimal numbers written the German way and numeric
// list filters.
#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "fundel/convert.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "text_generic.h"
#include "text_locale.h"

using namespace text_detail;

namespace {

template <typename Ch>
bool isDigit(Ch c) {
  return c >= Ch('0') && c <= Ch('9');
}
template <typename Ch>
bool isLetter(Ch c) {
  return (c >= Ch('A') && c <= Ch('Z')) || (c >= Ch('a') && c <= Ch('z'));
}
template <typename Ch>
bool isHex(Ch c) {
  return isDigit(c) || (c >= Ch('A') && c <= Ch('F')) || (c >= Ch('a') && c <= Ch('f'));
}

template <typename Ch, typename Pred>
bool all(View<Ch> text, Pred pred) {
  for (Ch c : text)
    if (!pred(c)) return false;
  return true;
}

template <typename Ch>
bool isNumber(View<Ch> text) {
  return all(text, isDigit<Ch>);
}
template <typename Ch>
bool isAlphaNum(View<Ch> text) {
  return all(text, [](Ch c) { return isLetter(c) || isDigit(c); });
}

template <typename Ch>
bool isHexNumber(View<Ch> text) {
  if (text.size() >= 3 && text[0] == Ch('0') && (text[1] == Ch('x') || text[1] == Ch('X'))) text.remove_prefix(2);
  return all(text, isHex<Ch>);
}

template <typename Ch>
bool isDouble(const Str<Ch>& text, bool decimalComma) {
  const Ch decimal = decimalComma ? Ch(',') : Ch('.');
  const Ch group = decimalComma ? Ch('.') : Ch(',');
  std::vector<Str<Ch>> parts;
  SplitString(parts, text, decimal);
  if (parts.size() > 2) return false;
  if (parts.size() == 2 && !isNumber<Ch>(parts[1])) return false;
  Str<Ch> whole = parts[0];
  if (whole.empty() || whole.find(group) == Str<Ch>::npos) return isNumber<Ch>(whole);
  const std::size_t n = whole.size();
  if (n % 4 == 0) return false;
  // Grouping separators every fourth position counted from the end.
  for (auto p = static_cast<std::ptrdiff_t>(n) - 4; p >= static_cast<std::ptrdiff_t>(n % 4); p -= 4)
    if (whole[static_cast<std::size_t>(p)] != group) return false;
  std::erase(whole, group);
  return isNumber<Ch>(whole);
}

template <typename Ch>
bool isDoubleFull(const Str<Ch>& text, bool decimalComma) {
  if (!text.empty() && text[0] == Ch('-')) return isDouble(text.substr(1), decimalComma);
  return isDouble(text, decimalComma);
}

double scanDoubleDE(std::string text) {
  ReplDoubleDE(text);
  return strtod_l(text.c_str(), nullptr, hCNumericLocale());
}

template <typename Ch>
bool onlyDigitSet(View<Ch> s, bool allowDecimal) {
  return all(s, [allowDecimal](Ch c) { return isDigit(c) || (allowDecimal && c == Ch('.')); });
}

// A range side that is a number: not empty, not a lone point, at most one point.
template <typename Ch>
bool isRangeSide(const Str<Ch>& side, bool allowDecimal) {
  if (side.empty() || !onlyDigitSet<Ch>(side, allowDecimal)) return false;
  auto points = std::count(side.begin(), side.end(), Ch('.'));
  return points == 0 || (points == 1 && side.size() > 1);
}

template <typename Ch>
bool isFilterNumeric(const Str<Ch>& text, bool allowDecimal, Str<Ch>* condition) {
  if (condition) condition->clear();
  Str<Ch> s = text;
  std::erase(s, Ch(' '));
  if (s.empty() || s == lit<Ch>("*")) return true;
  std::size_t p = 0;
  while (p < s.size() && !(isDigit(s[p]) || (allowDecimal && s[p] == Ch('.')))) ++p;
  if (p == s.size() || p > 2) return false;
  if (p + 1 == s.size() && s[p] == Ch('.')) return false;
  if (s.find(Ch('-')) != Str<Ch>::npos && s.find_first_of(lit<Ch>("><!=")) == Str<Ch>::npos) {
    std::vector<Str<Ch>> sides;
    SplitString(sides, s, Ch('-'));
    if (sides.size() == 2 && isRangeSide(sides[0], allowDecimal) && isRangeSide(sides[1], allowDecimal)) {
      if (condition) *condition = lit<Ch>(" BETWEEN ") + sides[0] + lit<Ch>(" AND ") + sides[1];
      return true;
    }
  }
  View<Ch> number = View<Ch>(s).substr(p);
  if (!onlyDigitSet(number, allowDecimal)) return false;
  if (std::count(number.begin(), number.end(), Ch('.')) > 1) return false;
  if (p == 0) {
    if (condition) *condition = lit<Ch>(" = ") + s;
    return true;
  }
  if (condition) *condition = s;
  Str<Ch> prefix = s.substr(0, p);
  if (prefix == lit<Ch>("!=")) {
    if (condition) *condition = lit<Ch>("<>") + Str<Ch>(number);
    return true;
  }
  return prefix == lit<Ch>("<") || prefix == lit<Ch>("<=") || prefix == lit<Ch>("<>") || prefix == lit<Ch>(">") ||
         prefix == lit<Ch>(">=");
}

}  // namespace

bool oIsAlpha(const std::string& text) { return all(untilNul(text), isLetter<char>); }
bool oIsAlpha(const std::wstring& text) { return all(untilNul(text), isLetter<wchar_t>); }
bool oIsAlphaNum(const std::string& text) { return isAlphaNum(untilNul(text)); }
bool oIsAlphaNum(const std::wstring& text) { return isAlphaNum(untilNul(text)); }
bool oIsAlphaUpperNum(const std::string& text) {
  return all(untilNul(text), [](char c) { return (c >= 'A' && c <= 'Z') || isDigit(c); });
}
bool oIsAlphaUpperNum(const std::wstring& text) {
  return all(untilNul(text), [](wchar_t c) { return (c >= L'A' && c <= L'Z') || isDigit(c); });
}
bool oIsNumber(const std::string& text) { return isNumber(untilNul(text)); }
bool oIsNumber(const std::wstring& text) { return isNumber(untilNul(text)); }
bool oIsHexNumber(const std::string& text) { return isHexNumber(untilNul(text)); }
bool oIsHexNumber(const std::wstring& text) { return isHexNumber(untilNul(text)); }

bool oIsAlphaNumLen(const std::string& text, DWORD min, DWORD max) {
  return min <= text.size() && text.size() <= max && oIsAlphaNum(text);
}
bool oIsAlphaNumLen(const std::wstring& text, DWORD min, DWORD max) {
  return min <= text.size() && text.size() <= max && oIsAlphaNum(text);
}
bool oIsNumberLen(const std::string& text, DWORD min, DWORD max) {
  return min <= text.size() && text.size() <= max && oIsNumber(text);
}
bool oIsNumberLen(const std::wstring& text, DWORD min, DWORD max) {
  return min <= text.size() && text.size() <= max && oIsNumber(text);
}

bool oIsDouble(const std::string& text, bool decimalComma) { return isDouble(text, decimalComma); }
bool oIsDouble(const std::wstring& text, bool decimalComma) { return isDouble(text, decimalComma); }
bool oIsDoubleFull(const std::string& text, bool decimalComma) { return isDoubleFull(text, decimalComma); }
bool oIsDoubleFull(const std::wstring& text, bool decimalComma) { return isDoubleFull(text, decimalComma); }

double dScanDoubleDE(const std::string& text) { return scanDoubleDE(text); }
// Units above 255 narrow to "?", which ends the number as it would anyway.
double dScanDoubleDE(const std::wstring& text) { return scanDoubleDE(sToString(text)); }

bool oIsFilterNumeric(const std::string& text, bool allowDecimal, std::string* condition) {
  return isFilterNumeric(text, allowDecimal, condition);
}
bool oIsFilterNumeric(const std::wstring& text, bool allowDecimal, std::wstring* condition) {
  return isFilterNumeric(text, allowDecimal, condition);
}
