// A format code split into sections and tokens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ooxml::fmt {

enum class eTok { Literal, Digit, Point, Comma, Percent, Exponent, Text, General, DatePart, AmPm };

struct SToken {
  eTok eKind = eTok::Literal;
  std::wstring sText;  // literal text, the placeholder, the date part ("yyyy", "m", "[h]", "s.00")
  bool oMinute = false;  // an "m" part that means minutes
};

struct SSection {
  std::vector<SToken> vTokens;
  bool oHasCondition = false;
  wchar_t cOp1 = 0, cOp2 = 0;  // <, >, = (two characters for <=, >=, <>)
  double dLimit = 0;
  bool oDate = false;
};

std::vector<std::wstring> vSplitSections(std::wstring_view code);
SSection ParseSection(std::wstring_view text);
bool oConditionHolds(const SSection& section, double value);

// value with that many decimals, rounded half away from zero at its 15 significant digits.
std::string sFixedDecimal(double value, int decimals);

std::wstring sRenderNumber(const SSection& section, double value, bool withSign);
std::wstring sRenderDate(const SSection& section, double value, bool date1904, bool& ok);

}  // namespace ooxml::fmt
