/*
 * Builds variants and converts them to numbers, truth values and text, with exact parsing and
 * printing of decimals. The tag vt decides which member holds the value: integers and booleans
 * share llVal, floating-point numbers and dates share dblVal, and strings, bytes and decimals have
 * their own. The converters switch on that tag, turn empty and null into zero or empty text, and
 * raise a type mismatch for a tag they do not handle. Text on its way to an integer goes through
 * the decimal parser first and through double only when that fails.
 */
#include "odbc/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "odbc/error.h"
#include "ole_date.h"
#include "win/utf8.h"

namespace odbc {

CVariant CVariant::Null() {
  CVariant v;
  v.vt = VT_NULL;
  return v;
}
CVariant CVariant::FromI4(LONG value) {
  CVariant v;
  v.vt = VT_I4;
  v.llVal = value;
  return v;
}
CVariant CVariant::FromI8(LONGLONG value) {
  CVariant v;
  v.vt = VT_I8;
  v.llVal = value;
  return v;
}
CVariant CVariant::FromUI4(ULONG value) {
  CVariant v;
  v.vt = VT_UI4;
  v.llVal = value;
  return v;
}
CVariant CVariant::FromR8(double value) {
  CVariant v;
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}
CVariant CVariant::FromBool(bool value) {
  CVariant v;
  v.vt = VT_BOOL;
  // VARIANT_TRUE is -1, so a true value converts to the number -1 and the text "-1".
  v.llVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}
CVariant CVariant::FromDate(double oleDate) {
  CVariant v;
  v.vt = VT_DATE;
  v.dblVal = oleDate;
  return v;
}
CVariant CVariant::FromString(std::wstring value) {
  CVariant v;
  v.vt = VT_BSTR;
  v.bstrVal = std::move(value);
  return v;
}
CVariant CVariant::FromBytes(std::vector<BYTE> value) {
  CVariant v;
  v.vt = VT_ARRAY | VT_UI1;
  v.bytes = std::move(value);
  return v;
}
CVariant CVariant::FromDecimal(const DECIMAL& value) {
  CVariant v;
  v.vt = VT_DECIMAL;
  v.decVal = value;
  return v;
}

// Joins the 96 bits of the number, leaving out its sign and scale: 12.75 has the magnitude 1275.
unsigned __int128 uDecimalMagnitude(const DECIMAL& d) {
  return (static_cast<unsigned __int128>(d.Hi32) << 64) | d.Lo64;
}

// Takes optional outer spaces, a sign, digits and one decimal point, but no exponent. "-12.75"
// becomes magnitude 1275, scale 2 and a negative sign. On failure out is left untouched.
bool CVariant::oParseDecimal(const std::string& text, DECIMAL& out) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  unsigned __int128 mag = 0;
  int digits = 0, scale = 0;
  bool point = false, any = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    any = true;
    // Leading zeros before the point do not use up digits, so "007" counts as one. Zeros after the
    // point must count because they raise the scale: "0.05" is magnitude 5 with scale 2.
    if (mag == 0 && c == '0' && !point) continue;
    // A number of 28 digits stays below 2 to the power of 96, so the split into Hi32 and Lo64
    // below loses nothing.
    if (++digits > 28) return false;
    mag = mag * 10 + static_cast<unsigned>(c - '0');
    if (point) ++scale;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // Without a digit, as in "" or "-", there is no number. Stopping before the end means a foreign
  // character, such as the "e" in "1e5".
  if (!any || i != text.size() || scale > 28) return false;
  out.scale = static_cast<BYTE>(scale);
  // Zero carries no sign, so "-0" prints as "0".
  out.sign = negative && mag != 0 ? DECIMAL_NEG : 0;
  out.Hi32 = static_cast<ULONG>(mag >> 64);
  out.Lo64 = static_cast<ULONGLONG>(mag);
  return true;
}

std::string sDecimalToString(const DECIMAL& d) {
  unsigned __int128 mag = uDecimalMagnitude(d);
  std::string digits;
  // The loop runs at least once so that zero yields a digit.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mag % 10)));
    mag /= 10;
  } while (mag != 0);
  if (d.scale > 0) {
    // Pads so that a digit stands before the point: magnitude 5 with scale 2 goes from "5" to
    // "005" and then to "0.05".
    if (digits.size() <= d.scale) digits.insert(0, d.scale + 1 - digits.size(), '0');
    digits.insert(digits.size() - d.scale, 1, '.');
  }
  if (d.sign == DECIMAL_NEG) digits.insert(0, 1, '-');
  return digits;
}

namespace {

double dDecimal(const DECIMAL& d) {
  double v = static_cast<double>(uDecimalMagnitude(d)) / std::pow(10.0, d.scale);
  return d.sign == DECIMAL_NEG ? -v : v;
}

// The whole text apart from outer spaces has to be a number, so "12abc" fails. The result does not
// depend on the locale.
bool oParseDouble(const std::wstring& text, double& out) {
  std::string narrow = sUtf16ToUtf8(text);
  std::size_t b = narrow.find_first_not_of(' '), e = narrow.find_last_not_of(' ');
  if (b == std::string::npos) return false;
  const char* first = narrow.data() + b;
  const char* last = narrow.data() + e + 1;
  // from_chars does not accept a leading plus sign.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last;
}

[[noreturn]] void Mismatch() { ThrowComError(DISP_E_TYPEMISMATCH, L"Type mismatch"); }
[[noreturn]] void Overflow() { ThrowComError(DISP_E_OVERFLOW, L"Overflow"); }

LONGLONG iFromDouble(double d) {
  // Casting a double that is out of range is undefined, so the range is tested first. The upper
  // bound is 2 to the power of 63, itself one too large, hence >=; the lower bound still fits. NaN
  // and infinities are refused as well.
  if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) Overflow();
  return static_cast<LONGLONG>(d);
}

}  // namespace

double dVariantToDouble(const CVariant& v) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: return 0.0;
    case VT_R4:
    case VT_R8:
    case VT_DATE: return v.dblVal;
    // llVal is signed, so an unsigned value from 2 to the power of 63 upwards is held there as a
    // negative number and has to be cast back.
    case VT_UI8: return static_cast<double>(static_cast<ULONGLONG>(v.llVal));
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI4:
    case VT_BOOL: return static_cast<double>(v.llVal);
    case VT_DECIMAL: return dDecimal(v.decVal);
    case VT_BSTR: {
      double d;
      if (!oParseDouble(v.bstrVal, d)) Mismatch();
      return d;
    }
    default: Mismatch();
  }
}

LONGLONG iVariantToInt64(const CVariant& v) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: return 0;
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI4:
    case VT_BOOL: return v.llVal;
    case VT_UI8:
      if (v.llVal < 0) Overflow();
      return v.llVal;
    case VT_R4:
    case VT_R8:
    case VT_DATE: return iFromDouble(v.dblVal);
    case VT_DECIMAL: {
      unsigned __int128 mag = uDecimalMagnitude(v.decVal);
      // Drops the decimal places by division, which truncates towards zero: -12.75 goes from 1275
      // over 127 to 12 and is returned as -12.
      for (int i = 0; i < v.decVal.scale; ++i) mag /= 10;
      if (mag > static_cast<unsigned __int128>(std::numeric_limits<LONGLONG>::max())) Overflow();
      LONGLONG r = static_cast<LONGLONG>(mag);
      return v.decVal.sign == DECIMAL_NEG ? -r : r;
    }
    case VT_BSTR: {
      std::string narrow = sUtf16ToUtf8(v.bstrVal);
      DECIMAL d;
      // The exact route comes first because a double would round large integers:
      // "9007199254740993" would end in 2. Text with an exponent, such as "1e5", fails here and is
      // read as a double below.
      if (CVariant::oParseDecimal(narrow, d)) return iVariantToInt64(CVariant::FromDecimal(d));
      double dbl;
      if (!oParseDouble(v.bstrVal, dbl)) Mismatch();
      return iFromDouble(dbl);
    }
    default: Mismatch();
  }
}

// Text other than the listed spellings of true and false is read as a number, so "2" is true and
// "abc" raises a type mismatch.
bool oVariantToBool(const CVariant& v) {
  if (v.vt == VT_BSTR) {
    if (v.bstrVal == L"true" || v.bstrVal == L"True" || v.bstrVal == L"TRUE") return true;
    if (v.bstrVal == L"false" || v.bstrVal == L"False" || v.bstrVal == L"FALSE") return false;
  }
  // Fractions are tested before the integer conversion, which would truncate 0.5 to 0 and make it
  // false.
  if (v.vt == VT_R4 || v.vt == VT_R8) return v.dblVal != 0.0;
  if (v.vt == VT_DECIMAL) return uDecimalMagnitude(v.decVal) != 0;
  return iVariantToInt64(v) != 0;
}

namespace {

// Widens byte by byte, which is right for ASCII only; the callers pass formatted numbers, dates
// and hex-free plain text.
std::wstring sAscii(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::wstring sDate(double oleDate) {
  detail::SCivil c = detail::CivilOfOleDate(oleDate);
  long long secs = c.ms / 1000;
  char buf[64];
  // Midnight is printed as a date alone. Whole seconds decide, so a time of less than one second
  // after midnight is left out too.
  if (secs == 0)
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", c.year, c.month, c.day);
  else
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", c.year, c.month, c.day, secs / 3600,
                  secs / 60 % 60, secs % 60);
  return sAscii(buf);
}

}  // namespace

std::wstring sVariantToString(const CVariant& v) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: return {};
    case VT_BSTR: return v.bstrVal;
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI4:
    case VT_BOOL: return sAscii(std::to_string(v.llVal));
    case VT_UI8: return sAscii(std::to_string(static_cast<ULONGLONG>(v.llVal)));
    case VT_R4:
    case VT_R8: {
      char buf[64];
      // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as "0.3".
      // to_chars writes no terminator, hence the end pointer.
      auto res = std::to_chars(buf, buf + sizeof buf, v.dblVal, std::chars_format::general, 15);
      return sAscii(std::string(buf, res.ptr));
    }
    case VT_DECIMAL: return sAscii(sDecimalToString(v.decVal));
    case VT_DATE: return sDate(v.dblVal);
    // Two upper-case hex digits for each byte, high half first: the bytes 1 and 175 give "01AF".
    case VT_ARRAY | VT_UI1: {
      static const char* kHex = "0123456789ABCDEF";
      std::wstring out;
      out.reserve(v.bytes.size() * 2);
      for (BYTE b : v.bytes) {
        out.push_back(static_cast<wchar_t>(kHex[b >> 4]));
        out.push_back(static_cast<wchar_t>(kHex[b & 15]));
      }
      return out;
    }
    default: Mismatch();
  }
}

}  // namespace odbc
