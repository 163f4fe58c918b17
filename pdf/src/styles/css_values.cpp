// Lengths, plain numbers, dash lists and colours of style values.
#include "styles/css_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "folivo/document.h"
#include "folivo/formats.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/xml_dom.h"
#include "helper/attribute_text.h"
#include "library/globals.h"

namespace folivo_css_values {

// The characters are listed here rather than asked of the C library, so the process locale has no
// influence.
bool oIsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool oIsDigit(char c) { return c >= '0' && c <= '9'; }

bool oContains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

int iHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One channel of digits hexadecimal digits from pos; 0 when any is missing
// or not hexadecimal.
DWORD uHexChannel(const std::string& text, std::size_t pos, std::size_t digits) {
  if (pos + digits > text.size()) return 0;
  DWORD value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int d = iHexDigit(text[pos + i]);
    if (d < 0) return 0;
    value = value * 16 + static_cast<DWORD>(d);
  }
  // A single digit is doubled by the factor 17: "f" is 15 and gives 255, the same as "ff".
  return digits == 1 ? value * 17 : value;
}

// The low byte of the integer at the start of the text (blanks skipped).
DWORD uLowByteOfInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && oIsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  DWORD value = 0;
  // Cutting to eight bits at each step gives the same low byte as cutting at the end, and long
  // digit runs cannot overflow: 300 gives 44.
  for (; i < text.size() && oIsDigit(text[i]); ++i) value = (value * 10 + static_cast<DWORD>(text[i] - '0')) & 0xFF;
  // Negative values wrap within the byte, so -1 gives 255. Text without digits gives 0.
  return (negative ? 0u - value : value) & 0xFF;
}

// The argument url is the position of "url("; five characters on, past the "#", the name starts. A
// missing closing bracket takes the rest of the text.
DWORD uPatternColor(const std::string& text, std::size_t url) {
  const std::size_t start = url + 5;
  std::string name;
  if (start < text.size()) {
    const std::size_t close = text.find(')', start);
    name = text.substr(start, close == std::string::npos ? std::string::npos : close - start);
  }
  CPDFMain* doc = CPDFMain::pCGetCurrentDoc();
  if (!doc) return 0;
  if (const CPDFSource* source = doc->pCGetSource()) {
    const std::string* svg = source->psGetCurrSvg();
    // Inside an SVG the pattern name is qualified by the SVG's name: "dots" in "logo" is looked up
    // as "logo:dots".
    if (svg && !svg->empty()) name = *svg + ":" + name;
  }
  const DWORD index = doc->uGetPatternIndex(name);
  // The negated index is carried in an unsigned value: index 3 becomes 0xFFFFFFFD, and index 0
  // stays 0.
  return 0u - index;
}

}  // namespace folivo_css_values

// Reads as far as the number goes and ignores what follows, so callers can pass a value with its
// unit still attached. Short decimals take a fast exact path, and the rest go through from_chars.
double dCssNumber(std::string_view text) {
  using namespace folivo_css_values;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && oIsBlank(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  std::size_t digits = 0;
  std::size_t decimals = 0;
  // The digits as an integer while it stays exact (at most 15 of them).
  std::uint64_t mantissa = 0;
  while (i < n && oIsDigit(text[i])) mantissa = mantissa * 10 + static_cast<unsigned>(text[i++] - '0'), ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && oIsDigit(text[i]))
      mantissa = mantissa * 10 + static_cast<unsigned>(text[i++] - '0'), ++digits, ++decimals;
  }
  if (digits == 0) return 0;
  // "0x" reads as hexadecimal in the C library: those read as 0 here.
  if (i - start == 1 && text[start] == '0' && i < n && (text[i] == 'x' || text[i] == 'X')) return 0;
  bool exponent = false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    // The "e" counts as an exponent if a digit follows, with or without a sign. So "2e3" is 2000,
    // while "2em" stays 2.
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && oIsDigit(text[j])) {
      while (j < n && oIsDigit(text[j])) ++j;
      i = j;
      exponent = true;
    }
  }
  double value = 0;
  if (!exponent && digits <= 15) {
    // Both operands are exact and the division rounds once: the value the
    // full conversion gives.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // "12.50" has mantissa 1250 and two decimals, which gives 1250 / 100 = 12.5.
    value = static_cast<double>(mantissa) / kPowers[decimals];
  } else {
    // Starts after the sign, because from_chars accepts no plus; the sign is put back below.
    const auto result = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0;
  }
  return negative ? -value : value;
}

// The tests run in order: "px" first, then the pixels flag, then em and ex. "16px" gives 12, and
// "2em" with pixels set gives 1.5. *relative is set to true but not to false, so callers must
// clear it first.
double dGetLength(const std::string& text, bool* relative, bool pixels) {
  using namespace folivo_css_values;
  const double number = dCssNumber(text);
  if (text.size() >= 2 && oContains(text, "px")) return number * 0.75;
  if (pixels) return number * 0.75;
  if (oContains(text, "em") || oContains(text, "ex")) {
    if (relative) {
      *relative = true;
      return number;
    }
    return number * 9.6;
  }
  return number;
}

// "12px" gives the fallback because of its letters. Empty text passes the test and gives 0.
double dGetPlainNumber(const std::string& text, double fallback) {
  if (text.find_first_not_of("-.0123456789") != std::string::npos) return fallback;
  return dCssNumber(text);
}

// "4,2" gives 3 and 1.5. A piece without a number gives 0, so the result holds at least one entry
// even for empty text.
std::vector<double> vParseDashArray(const std::string& text) {
  std::vector<double> dashes;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    dashes.push_back(dCssNumber(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)) *
                     0.75);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return dashes;
}

// "12" gives 9 points and "12pt" gives 12.
double dGetLengthAttrib(const CXmlNode& element, const char* name) {
  using namespace folivo_css_values;
  const std::string text = folivo_attributes::sAttribText(element, name);
  if (text.size() > 2 && (oContains(text, "nan") || oContains(text, "ind") || oContains(text, "inf"))) return 0;
  if (text.size() > 1 && oContains(text, "pt")) return dCssNumber(text);
  return dCssNumber(text) * 0.75;
}

// The result holds red in the low byte, then green, then blue: "#ff8000" gives 0x0080FF. Empty
// text gives 0.
DWORD uGetColorFromTextA(const std::string& original) {
  using namespace folivo_css_values;
  if (original.empty()) return 0;
  std::string text = original;
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (text[0] == '#') {
    // Four characters mean one digit per channel and seven mean two. At other lengths, exactly
    // three hexadecimal digits followed by something else still read as "#rgb"; otherwise two
    // digits are taken and missing channels become 0.
    std::size_t digits = 2;
    if (text.size() == 4)
      digits = 1;
    else if (text.size() != 7)
      digits = text.find_first_not_of("0123456789abcdef", 1) == 4 ? 1 : 2;
    const DWORD red = uHexChannel(text, 1, digits);
    const DWORD green = uHexChannel(text, 1 + digits, digits);
    const DWORD blue = uHexChannel(text, 1 + 2 * digits, digits);
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
  }
  const std::size_t rgb = text.find("rgb(");
  if (rgb != std::string::npos) {
    const std::size_t close = text.find(')', rgb + 4);
    if (close == std::string::npos) throw CVXExceptionA(folivo_msg::kCSSSyntaxError, std::string());
    const std::string inner = text.substr(rgb + 4, close - rgb - 4);
    DWORD parts[3] = {0, 0, 0};
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = inner.find(',', start);
      if (count < 3)
        parts[count] = uLowByteOfInteger(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      // Surplus parts are counted but not stored, so that the test after the loop can reject them.
      ++count;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (count != 3) throw CVXExceptionA(folivo_msg::kCSSSyntaxError, std::string());
    return parts[0] | (parts[1] << 8) | (parts[2] << 16);
  }
  const std::size_t url = text.find("url(");
  if (url != std::string::npos) return uPatternColor(text, url);
  const auto& names = rSGetFolivoGlobals().mColorNames;
  const auto found = names.find(text);
  if (found == names.end()) throw CVXExceptionA(folivo_msg::kUnknownCSSColour, text);
  return found->second;
}

DWORD uGetColorFromTextW(const std::wstring& text) { return uGetColorFromTextA(sToString(text)); }

// The source table holds red in the high byte, so the outer bytes are swapped: 0xFF8000 is stored
// as 0x0080FF.
void InitCssColourNames(std::map<std::string, DWORD>& table) {
  struct SColourName {
    const char* pcName;
    DWORD uRgb;
  };
  static const SColourName kNames[] = {
#include "styles/color_names.inc"
  };
  table.clear();
  for (const SColourName& c : kNames)
    table[c.pcName] = ((c.uRgb >> 16) & 0xFF) | (c.uRgb & 0xFF00) | ((c.uRgb & 0xFF) << 16);
  // Set after the loop, so these two names win over an equal name in the table.
  table["transparent"] = guColorNone;
  table["none"] = guColorNone;
}
