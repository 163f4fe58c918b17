/*
 * Renders a number through the digit places of one parsed section. sRenderNumber first finds the
 * point, the exponent and the role of each comma, then scales and rounds the magnitude, assigns
 * its digits to the places, and at last joins places and literals in token order. Digits wait in a
 * list parallel to the tokens, so literals between places keep their position: 5551234 under
 * "000-0000" gives "555-1234".
 */
#include <cmath>
#include <cstdio>

#include "number_formats/format_code.h"
#include "number_formats/number_format.h"

namespace ooxml::fmt {

namespace {

std::string sFixed(double value, int decimals) { return sFixedDecimal(value, decimals); }

}  // namespace

// Works on the magnitude and writes a minus only if withSign is true; sFormatNumber passes false
// where the section marks negatives itself. NaN and infinity must be sorted out before the call.
std::wstring sRenderNumber(const SSection& section, double value, bool withSign) {
  const auto& tokens = section.vTokens;
  // Where the placeholders are.
  std::size_t point = tokens.size(), exponent = tokens.size();
  std::size_t firstDigit = tokens.size();
  int percents = 0;
  bool general = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    eTok kind = tokens[i].eKind;
    // The size of the token list stands for "not found". A point after the exponent does not end
    // the integer part.
    if (kind == eTok::Point && point == tokens.size() && exponent == tokens.size()) point = i;
    if (kind == eTok::Exponent && exponent == tokens.size()) exponent = i;
    if (kind == eTok::Percent) ++percents;
    if (kind == eTok::General) general = true;
    if (kind == eTok::Digit) {
      if (firstDigit == tokens.size()) firstDigit = i;
    }
  }
  std::size_t intEnd = std::min(point, exponent);
  int intPlaces = 0, fracPlaces = 0, expPlaces = 0;
  bool grouping = false;
  int scaling = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].eKind == eTok::Digit) {
      if (i < intEnd) {
        ++intPlaces;
      } else if (i < exponent) {
        ++fracPlaces;
      } else {
        ++expPlaces;
      }
    } else if (tokens[i].eKind == eTok::Comma && i < intEnd) {
      // A comma between integer places turns on grouping. One after the last integer place divides
      // by 1000 instead: 12345678 under "0,," gives 12.
      bool digitBefore = firstDigit < i, digitAfter = false;
      for (std::size_t j = i + 1; j < intEnd; ++j) digitAfter = digitAfter || tokens[j].eKind == eTok::Digit;
      if (digitBefore && digitAfter) {
        grouping = true;
      } else if (digitBefore) {
        ++scaling;
      }
    }
  }
  double magnitude = std::fabs(value);
  for (int i = 0; i < percents; ++i) magnitude *= 100;
  for (int i = 0; i < scaling; ++i) magnitude /= 1000;
  std::wstring out;
  if (withSign && value < 0) out += L'-';
  if (firstDigit == tokens.size()) {
    // No placeholders: the literals, or General among them.
    for (const SToken& token : tokens) {
      if (token.eKind == eTok::General) {
        out += sFormatGeneral(magnitude);
      } else if (token.eKind != eTok::Text) {
        out += token.sText;
      }
    }
    (void)general;
    return out;
  }
  int exp = 0;
  if (exponent < tokens.size() && magnitude != 0) {
    // Several integer places make the exponent a multiple of their count: 12345 under "##0.0E+0"
    // gives exponent 3 and "12.3E+3".
    int step = intPlaces > 1 ? intPlaces : 1;
    exp = static_cast<int>(std::floor(std::log10(magnitude)));
    // floor rounds downwards for negative exponents as well: with three places -4 becomes -6,
    // where integer division would give -3 and leave a magnitude below 1.
    if (step > 1) exp = static_cast<int>(std::floor(static_cast<double>(exp) / step)) * step;
    magnitude /= std::pow(10.0, exp);
    std::string check = sFixed(magnitude, fracPlaces);
    // Rounding can fill one place too many: 9.996 under "0.00E+00" becomes 10.00, so the exponent
    // goes up by one and the text is "1.00E+01".
    if (std::stod(check) >= std::pow(10.0, step)) {
      exp += step;
      magnitude /= std::pow(10.0, step);
    }
  }
  std::string number = sFixed(magnitude, fracPlaces);
  std::size_t dot = number.find('.');
  std::string intDigits = number.substr(0, dot), fracDigits = dot == std::string::npos ? "" : number.substr(dot + 1);
  // A lone zero is left to the places: 0.5 gives "0.5" under "0.0" but ".5" under "#.0".
  if (intDigits == "0") intDigits.clear();
  // At this point out holds nothing but the minus, so clearing it removes only that.
  if (withSign && value < 0 && intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos)
    out.clear();  // rounds to zero: no sign
  // Integer places right to left; the first place takes what is left.
  std::vector<std::wstring> placed(tokens.size());
  std::size_t remaining = intDigits.size();
  int emitted = 0;
  // Digits are put in at the front, with a comma ahead of every fourth one. The count runs across
  // places, so 1234567 under "#,##0" leaves "1,234," in the first place.
  auto emit = [&](std::wstring& into, char digit) {
    if (grouping && emitted > 0 && emitted % 3 == 0) into.insert(0, L",");
    into.insert(0, 1, static_cast<wchar_t>(digit));
    ++emitted;
  };
  for (std::size_t i = intEnd; i-- > 0;) {
    if (tokens[i].eKind != eTok::Digit) continue;
    std::wstring& into = placed[i];
    if (remaining > 0) {
      emit(into, intDigits[--remaining]);
    } else if (tokens[i].sText == L"0") {
      emit(into, '0');
    } else if (tokens[i].sText == L"?") {
      into.insert(0, L" ");
    }
    if (i == firstDigit)
      while (remaining > 0) emit(into, intDigits[--remaining]);
  }
  // Fraction places left to right; trailing zeros of "#" and "?" go.
  std::size_t used = 0;
  std::vector<std::size_t> fracTokens;
  for (std::size_t i = intEnd; i < exponent; ++i)
    if (tokens[i].eKind == eTok::Digit) fracTokens.push_back(i);
  std::size_t keep = fracDigits.size();
  // The cut stops at a "0" place or a digit other than zero: 2.5 under "0.0##" gives "2.5". Cut
  // "?" places turn into spaces, which keeps columns aligned.
  for (std::size_t k = fracTokens.size(); k-- > 0;) {
    if (tokens[fracTokens[k]].sText == L"0" || fracDigits[k] != '0') break;
    keep = k;
  }
  for (std::size_t k = 0; k < fracTokens.size(); ++k) {
    std::size_t i = fracTokens[k];
    if (k < keep) {
      placed[i] = std::wstring(1, static_cast<wchar_t>(fracDigits[k]));
    } else if (tokens[i].sText == L"?") {
      placed[i] = L" ";
    }
    ++used;
  }
  // Exponent digits.
  if (exponent < tokens.size()) {
    std::string digits = std::to_string(std::abs(exp));
    std::vector<std::size_t> expTokens;
    for (std::size_t i = exponent + 1; i < tokens.size(); ++i)
      if (tokens[i].eKind == eTok::Digit) expTokens.push_back(i);
    int zeros = 0;
    for (std::size_t i : expTokens) zeros += tokens[i].sText == L"0" ? 1 : 0;
    while (static_cast<int>(digits.size()) < zeros) digits.insert(0, "0");
    // The first exponent place takes all the digits and the others stay empty, so literals between
    // them follow the whole number.
    if (!expTokens.empty()) placed[expTokens.front()] = std::wstring(digits.begin(), digits.end());
    // A minus is always shown, a plus only if the format asks for it.
    placed[exponent] = std::wstring(L"E") + (exp < 0 ? L"-" : tokens[exponent].sText == L"+" ? L"+" : L"");
  }
  bool pointShown = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SToken& token = tokens[i];
    switch (token.eKind) {
      case eTok::Digit:
      case eTok::Exponent: out += placed[i]; break;
      case eTok::Point:
        // The point is written even when no decimals are left: 2 under "0.##" gives "2.".
        if (!pointShown) out += L'.';
        pointShown = true;
        break;
      case eTok::Comma: break;  // grouping or scaling, shown through the digits
      case eTok::Percent: out += L'%'; break;
      case eTok::General: out += sFormatGeneral(magnitude); break;
      case eTok::Text: break;
      default: out += token.sText;
    }
  }
  return out;
}

}  // namespace ooxml::fmt
