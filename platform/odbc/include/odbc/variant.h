// A value of a field or parameter, typed as the data-access interface types
// them: empty, NULL, integers, floating point, boolean, decimal (96-bit
// integer part with scale and sign), date (days since 30 December 1899), text
// (UTF-16 units) and byte arrays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

namespace odbc {

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_BOOL = 11,
  VT_DECIMAL = 14,
  VT_UI1 = 17,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_ARRAY = 0x2000,
};

constexpr BYTE DECIMAL_NEG = 0x80;

struct DECIMAL {
  BYTE scale = 0;
  BYTE sign = 0;  // DECIMAL_NEG when negative
  ULONG Hi32 = 0;
  ULONGLONG Lo64 = 0;
};

class CVariant {
 public:
  CVariant() = default;
  static CVariant Null();
  static CVariant FromI4(LONG value);
  static CVariant FromI8(LONGLONG value);
  static CVariant FromUI4(ULONG value);
  static CVariant FromR8(double value);
  static CVariant FromBool(bool value);
  static CVariant FromDate(double oleDate);
  static CVariant FromString(std::wstring value);
  static CVariant FromBytes(std::vector<BYTE> value);
  static CVariant FromDecimal(const DECIMAL& value);
  // Parses "[-]digits[.digits]" (up to 28 digits); false when it is no decimal.
  static bool oParseDecimal(const std::string& text, DECIMAL& out);

  VARTYPE vt = VT_EMPTY;
  LONGLONG llVal = 0;  // VT_I2, VT_I4, VT_I8, VT_UI4, VT_UI8 (bit pattern), VT_BOOL
  double dblVal = 0;   // VT_R4, VT_R8, VT_DATE
  DECIMAL decVal;
  std::wstring bstrVal;
  std::vector<BYTE> bytes;  // VT_ARRAY | VT_UI1

  bool oIsNull() const { return vt == VT_NULL || vt == VT_EMPTY; }
  void Clear() { vt = VT_EMPTY; bstrVal.clear(); bytes.clear(); }
};

// Conversions with the rules of the interface's type coercion; they raise
// DISP_E_TYPEMISMATCH for values that have no such form and DISP_E_OVERFLOW
// for numbers out of range. Text is parsed in the "C" locale.
double dVariantToDouble(const CVariant& v);
LONGLONG iVariantToInt64(const CVariant& v);  // fractions are cut toward zero
bool oVariantToBool(const CVariant& v);
// Text form: integers in decimal, doubles with "%.15g", decimals exactly,
// booleans "-1"/"0", dates "yyyy-mm-dd hh:mm:ss" (time part only when not 0),
// bytes in hexadecimal; NULL and empty give "".
std::wstring sVariantToString(const CVariant& v);
// The decimal as exact text ("-12.75").
std::string sDecimalToString(const DECIMAL& d);
// The 96-bit integer part of a decimal as an unsigned 128-bit number.
unsigned __int128 uDecimalMagnitude(const DECIMAL& d);

}  // namespace odbc

using VARIANT = odbc::CVariant;
