/*
 * Turns numbers into General text, rounds doubles to a given number of decimals, and turns serial
 * day numbers into calendar dates. sFormatGeneral chooses between plain and scientific notation
 * and sends plain numbers through sFixedDecimal and then StripZeros. sRenderNumber rounds through
 * sFixedDecimal too, and sRenderDate takes its dates from oSerialToDate. The functions share no
 * state.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "number_formats/format_code.h"
#include "number_formats/number_format.h"

namespace ooxml {

// An id outside the list gives the empty code, which sFormatNumber shows as General, so the value
// still appears.
std::wstring sBuiltinFormatCode(DWORD id) {
  switch (id) {
    case 1: return L"0";
    case 2: return L"0.00";
    case 3: return L"#,##0";
    case 4: return L"#,##0.00";
    case 9: return L"0%";
    case 10: return L"0.00%";
    case 11: return L"0.00E+00";
    case 14: return L"yyyy-mm-dd";
    case 15: return L"d-mmm-yy";
    case 16: return L"d-mmm";
    case 17: return L"mmm-yy";
    case 18: return L"h:mm AM/PM";
    case 19: return L"h:mm:ss AM/PM";
    case 20: return L"h:mm";
    case 21: return L"h:mm:ss";
    case 22: return L"yyyy-mm-dd h:mm";
    case 49: return L"@";
    default: return std::wstring();
  }
}

namespace {

std::wstring sWiden(const char* text) {
  std::wstring result;
  for (const char* p = text; *p != '\0'; ++p) result += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return result;
}

// Only text with a point is cut: "2.500" becomes "2.5" and "2.000" becomes "2", while "100" keeps
// its zeros.
void StripZeros(std::string& text) {
  std::size_t point = text.find('.');
  if (point == std::string::npos) return;
  std::size_t end = text.find_last_not_of('0');
  text.erase(end + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
}

std::wstring sScientific(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5E", value);
  std::string text(buffer);
  std::size_t e = text.find('E');
  std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
  StripZeros(mantissa);
  char sign = exponent[0];
  std::string digits = exponent.substr(1);
  while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
  return sWiden((mantissa + "E" + sign + digits).c_str());
}

}  // namespace

std::wstring sFormatGeneral(double value) {
  if (std::isnan(value) || std::isinf(value)) return L"#NUM!";
  if (value == 0) return L"0";
  constexpr int kWidth = 11;
  double magnitude = std::fabs(value);
  // The minus takes one of the 11 characters, so -12345678901 has one digit too many and goes to
  // scientific notation.
  int room = kWidth - (value < 0 ? 1 : 0);
  if (magnitude < 1e-4 || magnitude >= 1e11) return sScientific(value);
  int intDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  if (intDigits > room) return sScientific(value);
  // One character is set aside for the point: pi has one integer digit, so 9 decimals remain and
  // the text is 3.141592654.
  int decimals = std::max(0, room - intDigits - 1);
  // A double holds 15 significant digits.
  int significant = magnitude < 1 ? 15 + static_cast<int>(-std::floor(std::log10(magnitude))) - 1 : 15 - intDigits;
  decimals = std::min(decimals, std::max(0, significant));
  std::string text = fmt::sFixedDecimal(value, decimals);
  StripZeros(text);
  if (text == "-0") text = "0";
  // Rounding can add a digit: 99999999999.9 passes the tests above, becomes 100000000000 with 12
  // characters, and is then written as 1E+11.
  if (static_cast<int>(text.size()) > kWidth) return sScientific(value);
  if (text == "0" || text == "-0") return sScientific(value);
  return sWiden(text.c_str());
}

namespace fmt {

// Rounds half up on the 15 significant decimal digits, not on the binary value: 1.005 to two
// decimals gives 1.01, where printf with "%.2f" gives 1.00. The value must be finite, since the
// digits are read from set places in the buffer.
std::string sFixedDecimal(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 300) decimals = 300;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  // d.dddddddddddddde+XX as digits and the place of the point.
  std::string digits;
  digits += buffer[0];
  digits.append(buffer + 2, 14);
  int exponent = std::atoi(buffer + 17);
  int point = exponent + 1;  // digits before the point
  // Here even the digit that decides the rounding is zero: 0.0001 to one decimal has point -3,
  // which gives "0.0".
  if (point < -decimals - 1) {
    std::string zero = "0";
    if (decimals > 0) zero.append(".").append(static_cast<std::size_t>(decimals), '0');
    return zero;
  }
  // Leading zeros so that the point falls inside or after the digits.
  if (point <= 0) {
    digits.insert(0, static_cast<std::size_t>(1 - point), '0');
    point = 1;
  }
  std::size_t keep = static_cast<std::size_t>(point + decimals);
  if (digits.size() < keep) digits.append(keep - digits.size(), '0');
  bool up = digits.size() > keep && digits[keep] >= '5';
  digits.resize(keep);
  // The carry runs left through nines. For 9.99 to one decimal the kept "99" becomes "00", a 1
  // goes in front and the point moves, giving "10.0".
  if (up) {
    std::size_t i = keep;
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
  }
  std::string text = digits.substr(0, static_cast<std::size_t>(point));
  if (text.empty()) text = "0";
  std::size_t firstNonZero = text.find_first_not_of('0');
  text = firstNonZero == std::string::npos ? "0" : text.substr(firstNonZero);
  if (decimals > 0) text.append(".").append(digits, static_cast<std::size_t>(point));
  // A negative value that rounds to zero gets no minus: -0.001 to two decimals is "0.00".
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) text.insert(text.begin(), '-');
  return text;
}

}  // namespace fmt

bool oSerialToDate(LONG serial, bool date1904, SDateParts& parts) {
  // Days from 1970-01-01 of the serial, then the civil calendar.
  long days = 0;
  if (date1904) {
    if (serial < 0 || serial > 2957003) return false;
    days = serial - 24107;  // 1904-01-01
    parts.iWeekday = static_cast<int>((serial + 5) % 7);
  } else {
    if (serial < 0 || serial > 2958465) return false;
    // From serial 61 on this is the real weekday. Earlier serials run one day behind it, so that
    // the week stays unbroken across serial 60.
    parts.iWeekday = static_cast<int>((serial + 6) % 7);
    if (serial == 0) {  // shown as 1900-01-00
      parts.iYear = 1900, parts.iMonth = 1, parts.iDay = 0;
      return true;
    }
    if (serial == 60) {  // the day the 1900 system counts that never was
      parts.iYear = 1900, parts.iMonth = 2, parts.iDay = 29;
      return true;
    }
    // The two offsets put serial 59 (28 February) and serial 61 (1 March) on neighbouring real
    // days.
    days = serial < 60 ? serial - 25568 : serial - 25569;
  }
  // Counts from 1 March of year 0, so that a leap day ends its year, in eras of 400 years or
  // 146097 days. Serial 45292 gives z 739191, era 5, yoe 23, doy 306 and mp 10, which is
  // 2024-01-01.
  long z = days + 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  parts.iDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  parts.iMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  parts.iYear = static_cast<int>(yoe + era * 400 + (parts.iMonth <= 2 ? 1 : 0));
  return true;
}

}  // namespace ooxml
