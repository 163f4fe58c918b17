// Token readers of the clear-text parsers: numbers, integers, points,
// quoted strings, words, colours and hexadecimal bit streams.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "text/text_parser.h"
#include "text_parsers.h"

namespace metafold_text {

// The "C" locale of number conversion, made once.
locale_t pGetNumberLocale() {
  // A function-local static is made on the first call, once even when several threads come
  // together. Conversion with this locale takes "." as the decimal point, whatever locale the
  // program has set.
  static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

inline bool oIsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool oIsHexLetter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The null characters belong to the word, so that they do not split it; sNextWord drops them
// afterwards.
inline bool oIsWordChar(char c) {
  return oIsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

// Behind the comment that starts at p (on "%"), or end.
inline const char* pcSkipComment(const char* p, const char* end) {
  ++p;
  while (p < end && *p != '%') ++p;
  return p < end ? p + 1 : end;
}

// A based integer "[-]base#digits".
double dBasedInteger(const char* text, std::size_t len) {
  std::size_t i = 0;
  bool negative = false;
  if (i < len && text[i] == '-') {
    negative = true;
    ++i;
  }
  while (i < len && text[i] == '+') ++i;
  std::uint64_t base = 0;
  while (i < len && oIsDigit(text[i])) {
    // Stops growing once it reaches 1000, so a long run of digits cannot overflow; such a base is
    // refused below in any case.
    if (base < 1000) base = base * 10 + static_cast<unsigned>(text[i] - '0');
    ++i;
  }
  // Bases 2 to 16 are taken; anything else reads as 0.
  if (i >= len || text[i] != '#' || base < 2 || base > 16) return 0.0;
  ++i;
  double value = 0.0;
  for (; i < len; ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (oIsDigit(c)) digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else break;
    // A digit too large for the base ends the number: "8#179" gives 1 * 8 + 7 = 15, while "16#FF"
    // gives 255.
    if (digit >= base) break;
    value = value * static_cast<double>(base) + digit;
  }
  return negative ? -value : value;
}

// A character that a number token may hold.
inline bool oIsTokenChar(char c) {
  return oIsDigit(c) || oIsHexLetter(c) || c == '_' || c == '$' || c == '#' || c == '.' || c == '-' || c == '+';
}

int iWordValue(const SGlobalParams& state, const std::string& word, std::initializer_list<SWord> words, int fallback,
               const char* element, const char* param, const char* allowed) {
  // Exact comparison in table order, so the first match counts. When element is given, param and
  // allowed must be given too, as all three go into the message.
  for (const SWord& w : words)
    if (word == w.pcWord) return w.iValue;
  if (element) AddCgmMessage(state, metafold_msg::kInvalidParameterAllowedValues, element, param, allowed);
  return fallback;
}

bool oIsIncremental(const char* params, std::size_t length, const char* dataStart) {
  // For "INCRLINE 0,0" the parameters start behind the keyword, and a length of 8 leads back to
  // the "I". Without this test the look back could leave the data at its start. length must be at
  // least 4, as four characters are compared.
  if (static_cast<std::size_t>(params - dataStart) < length) return false;
  const char* p = params - length;
  return (p[0] == 'I' || p[0] == 'i') && (p[1] == 'N' || p[1] == 'n') && (p[2] == 'C' || p[2] == 'c') &&
         (p[3] == 'R' || p[3] == 'r');
}

}  // namespace metafold_text

const std::string& CStrctTextCGM::rsFileName() const {
  static const std::string empty;
  return pSGlobalParams && pSGlobalParams->psFileName ? *pSGlobalParams->psFileName : empty;
}

void CStrctTextCGM::SkipBlanks() {
  while (pcPos < pcEnd && (*pcPos == ' ' || *pcPos == '\t' || *pcPos == '\n' || *pcPos == '\r')) ++pcPos;
}

double CStrctTextCGM::dNextReal(const std::string& file, bool mandatory) {
  using namespace metafold_text;
  const char* p = pcPos;
  while (p < pcEnd) {
    const char c = *p;
    // Whatever cannot begin a number is passed over, such as "(" and "," around a point or a
    // leading "+"; "+5" reads as 5.
    if (oIsDigit(c) || c == '-' || c == '.') break;
    p = c == '%' ? pcSkipComment(p, pcEnd) : p + 1;
  }
  if (p >= pcEnd) {
    if (pcPos < pcEnd) pcPos = pcEnd;
    if (mandatory) ThrowCgm(metafold_msg::kFileNotValidCgmImage, file, "missing double value");
    return gdNoNumber;
  }
  // Plain decimals ("-12", "3.25") are read in one pass when the character
  // behind them cannot continue a number token.
  {
    const char* q = p;
    const bool negative = *q == '-';
    if (negative) ++q;
    std::uint64_t mantissa = 0;
    int digits = 0, fraction = -1;
    for (; q < pcEnd; ++q) {
      const char c = *q;
      if (c >= '0' && c <= '9') {
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        ++digits;
        if (fraction >= 0) ++fraction;
      } else if (c == '.' && fraction < 0) {
        fraction = 0;
      } else {
        break;
      }
    }
    // Up to 15 digits fit a double exactly, and so does the power of ten, which leaves one
    // rounding in the division. Longer runs may have wrapped around in mantissa and are read again
    // below. "3.25" gives mantissa 325 and fraction 2, so 325 / 100. fraction cannot exceed
    // digits, so the table index stays within 15.
    if (digits > 0 && digits <= 15 && (q >= pcEnd || !oIsTokenChar(*q))) {
      static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
      double value = static_cast<double>(mantissa);
      if (fraction > 0) value /= kPowers[fraction];
      pcPos = q;
      return negative ? -value : value;
    }
  }
  const char* start = p;
  bool hash = false, dot = false, exponent = false, signBefore = false, signAfter = false, nulls = false;
  while (p < pcEnd) {
    const char c = *p;
    if (oIsDigit(c) || oIsHexLetter(c)) {
      // Behind "#" an E is a digit, as in "16#E1" = 225; otherwise it starts the exponent, and a
      // second one ends the token.
      if ((c == 'e' || c == 'E') && !hash) {
        if (exponent) {
          ++p;
          break;
        }
        exponent = true;
      }
    } else if (c == '_' || c == '$') {
      nulls = true;
    } else if (c == '#') {
      if (hash || exponent) {
        ++p;
        break;
      }
      hash = true;
    } else if (c == '.') {
      if (dot) {
        // The character that ends the token here is consumed with it: "1.2.3" reads as 1.2, and
        // the next read begins at the 3.
        ++p;
        break;
      }
      dot = true;
    } else if (c == '-' || c == '+') {
      bool& sign = exponent ? signAfter : signBefore;
      if (sign) {
        ++p;
        break;
      }
      sign = true;
    } else {
      break;
    }
    ++p;
  }
  pcPos = p;
  // The token without null characters, terminated for the converter.
  char small[96];
  std::string large;
  char* token = small;
  const std::size_t span = static_cast<std::size_t>(p - start);
  // 95 characters still fit with the closing zero; longer tokens go to the heap. large is declared
  // outside this block because token points into it until the conversion.
  if (span >= sizeof small) {
    large.resize(span + 1);
    token = large.data();
  }
  std::size_t len = 0;
  for (const char* q = start; q < p; ++q)
    if (*q != '_' && *q != '$') token[len++] = *q;
  token[len] = '\0';
  if (nulls) AddCgmMessage(*pSGlobalParams, metafold_msg::kNullCharsFoundNumbersNotSupported);
  if (hash && !exponent) return dBasedInteger(token, len);
  return strtod_l(token, nullptr, pGetNumberLocale());
}

std::int32_t CStrctTextCGM::iNextInt(const std::string& file, bool mandatory) {
  const double value = dNextReal(file, mandatory);
  if (std::memcmp(&value, &gdNoNumber, sizeof value) == 0) return giNoInt;
  // The limits leave room for truncation: 2147483647.9 becomes 2147483647, while 3000000000
  // returns giNoInt, even for a mandatory number. Without the test the cast would be undefined.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return giNoInt;
  return static_cast<std::int32_t>(value);
}

SPoint CStrctTextCGM::SNextPoint(const std::string& file) {
  // Two statements fix the order of reading, x before y. Both reads are optional so that a lack of
  // either gives the message below and not the one for a missing number.
  const double x = dNextReal(file, false);
  const double y = dNextReal(file, false);
  if (std::memcmp(&x, &gdNoNumber, sizeof x) == 0 || std::memcmp(&y, &gdNoNumber, sizeof y) == 0)
    ThrowCgm(metafold_msg::kFileNotValidCgmImage, file, "point is missing");
  return SPoint(x, y);
}

std::string CStrctTextCGM::sNextString(bool cleanCtrlChars) {
  using namespace metafold_text;
  const char* p = pcPos;
  while (p < pcEnd && *p != '\'' && *p != '"') p = *p == '%' ? pcSkipComment(p, pcEnd) : p + 1;
  std::string text;
  if (p >= pcEnd) {
    if (pcPos < pcEnd) pcPos = pcEnd;
    return text;
  }
  const char quote = *p++;
  while (p < pcEnd) {
    if (*p == quote) {
      // A doubled quote stands for one quote character: 'it''s' gives it's. A string without its
      // closing quote runs to pcEnd.
      if (p + 1 < pcEnd && p[1] == quote) {
        text += quote;
        p += 2;
        continue;
      }
      ++p;
      break;
    }
    text += *p++;
  }
  pcPos = p;
  if (cleanCtrlChars) CleanCtrlChars(text);
  return text;
}

void CStrctTextCGM::CleanCtrlChars(std::string& text) {
  bool replaced = false;
  for (char& c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Tested as unsigned char, since bytes above 127 may be negative as char and would then count
    // as below 32.
    if (u < 32 && c != '\t') {
      c = '?';
      replaced = true;
    }
  }
  if (!replaced) return;
  for (char& c : text)
    if (c == 127) c = '?';
  AddCgmMessage(*pSGlobalParams, metafold_msg::kSomeControlCharactersRemovedFrom);
}

std::string CStrctTextCGM::sNextWord() {
  using namespace metafold_text;
  const char* p = pcPos;
  while (p < pcEnd && !oIsWordChar(*p)) p = *p == '%' ? pcSkipComment(p, pcEnd) : p + 1;
  std::string word;
  if (p >= pcEnd) {
    // One behind the terminator, so pcPos may exceed pcEnd from here on. The readers therefore
    // compare with "<"; a loop that tests for equality would run past the record.
    pcPos = pcEnd + 1;
    return word;
  }
  bool dollar = false;
  while (p < pcEnd && oIsWordChar(*p)) {
    const char c = *p++;
    if (c == '$') dollar = true;
    if (c == '_' || c == '$') continue;
    word += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  pcPos = p;
  if (dollar) AddCgmMessage(*pSGlobalParams, metafold_msg::kNullCharsFoundEnumsNotSupported);
  return word;
}

int CStrctTextCGM::iNextWidthMode(const std::string& elementName) {
  return metafold_text::iWordValue(*pSGlobalParams, sNextWord(),
                                   {{"ABS", 0}, {"ABSOLUTE", 0}, {"SCALED", 1}, {"FRACTIONAL", 2}, {"MM", 3}}, 1,
                                   elementName.c_str(), "Param 1 (Enum)",
                                   "{ABS | ABSOLUTE | SCALED | FRACTIONAL | MM}");
}

void CStrctTextCGM::ReadOptionalInts(const std::string& file, std::vector<std::int32_t>& values) {
  for (std::int32_t v = iNextInt(file, false); v != giNoInt; v = iNextInt(file, false)) values.push_back(v);
}

void CStrctTextCGM::ReadOptionalPoints(const std::string& file, std::vector<SPoint>& points) {
  // Room for a point per eight characters: one growth at most for dense lists.
  if (pcPos < pcEnd) points.reserve(points.size() + static_cast<std::size_t>(pcEnd - pcPos) / 8 + 1);
  while (pcPos < pcEnd) {
    const double x = dNextReal(file, false);
    if (std::memcmp(&x, &gdNoNumber, sizeof x) == 0) break;
    const double y = dNextReal(file, false);
    // An x without its y is dropped, so "1,2 3" gives one point.
    if (std::memcmp(&y, &gdNoNumber, sizeof y) == 0) break;
    points.emplace_back(x, y);
  }
}

std::int32_t CTextCGMColour::iNextColor(const std::string& file) {
  // Without direct colour the value is a table index and is returned as read; the caller has to
  // consult oDirectColor to tell it from a packed colour.
  if (!pSGlobalParams->oDirectColor) return iNextInt(file, true);
  switch (pSGlobalParams->iColorModel) {
    case 1: return iNextRgb(file);
    case 2: return iNextLab(file);
    case 3: return iNextLuv(file);
    case 4: return iNextCmyk(file);
    default:
      ThrowCgm(metafold_msg::kFileNotValidCgmImage, file, "Colour Model " + std::to_string(pSGlobalParams->iColorModel) + " not implemented yet!!");
  }
}

std::int32_t CTextCGMColour::iNextRgb(const std::string& file) {
  const std::int32_t r = iNextInt(file, true);
  const std::int32_t g = iNextInt(file, true);
  const std::int32_t b = iNextInt(file, true);
  // Red is the lowest byte: 255, 128, 0 gives 0x0080FF. The masks keep the low eight bits, so 256
  // becomes 0.
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(r) & 0xFF) | ((static_cast<std::uint32_t>(g) & 0xFF) << 8) |
                                   ((static_cast<std::uint32_t>(b) & 0xFF) << 16));
}

std::int32_t CTextCGMColour::iNextCmyk(const std::string& file) {
  // Read one by one, since the arguments of a single call may be evaluated in any order.
  const std::int32_t c = iNextInt(file, true);
  const std::int32_t m = iNextInt(file, true);
  const std::int32_t y = iNextInt(file, true);
  const std::int32_t k = iNextInt(file, true);
  return static_cast<std::int32_t>(CStructColor::iGetRgbFromCmyk(c, m, y, k));
}

namespace metafold_text {
inline double dClamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace metafold_text

std::int32_t CTextCGMColour::iNextLab(const std::string& file) {
  using metafold_text::dClamp;
  // Values out of range are pulled to the nearest limit, not refused: 120 counts as 100.
  const double l = dClamp(dNextReal(file, true), 0, 100);
  const double a = dClamp(dNextReal(file, true), -128, 128);
  const double b = dClamp(dNextReal(file, true), -128, 128);
  return static_cast<std::int32_t>(CStructColor::iGetRgbFromLab(l, a, b));
}

std::int32_t CTextCGMColour::iNextLuv(const std::string& file) {
  using metafold_text::dClamp;
  const double l = dClamp(dNextReal(file, true), 0, 100);
  const double u = dClamp(dNextReal(file, true), -134, 224);
  const double v = dClamp(dNextReal(file, true), -140, 122);
  return static_cast<std::int32_t>(CStructColor::iGetRgbFromLuv(l, u, v));
}

unsigned char* pucHexToBytes(const char*& pos, const char* end, DWORD& count) {
  // A byte takes two digits, and the extra one covers empty input, so new[] does not get 0. The
  // test with "<" also covers a position that sNextWord left behind end.
  const std::size_t room = pos < end ? static_cast<std::size_t>(end - pos) / 2 + 1 : 1;
  auto* bytes = new unsigned char[room];
  count = 0;
  int high = -1;
  for (; pos < end; ++pos) {
    const char c = *pos;
    int nibble = -1;
    if (c >= '0' && c <= '9') nibble = c - '0';
    else if (c >= 'A' && c <= 'F') nibble = c - 'A' + 10;
    // high is kept across skipped characters, so "4 1" still gives the byte 0x41.
    if (nibble < 0) continue;
    if (high < 0) {
      high = nibble;
    } else {
      bytes[count++] = static_cast<unsigned char>(high * 16 + nibble);
      high = -1;
    }
  }
  if (pos > end) pos = end;
  return bytes;
}

DWORD uBitsForValue(double value) {
  const double m = std::fabs(value);
  // Each limit is the first value that no longer fits: 255 gives 8, 256 gives 16, and -300 also
  // 16, as the sign is dropped.
  if (m < 256.0) return 8;
  if (m < 65536.0) return 16;
  if (m < 16777216.0) return 24;
  if (m < 4294967296.0) return 32;
  return 64;
}

unsigned char* CTextCGMBaseTile::pucNextHexBytes(DWORD& count) {
  const char* pos = pcPos;
  unsigned char* bytes = pucHexToBytes(pos, pcEnd, count);
  // The stream takes all that is left, so the position goes to the terminator and later number
  // reads find nothing.
  pcPos = pcEnd;
  return bytes;
}
