/*
 * Binds parameter values to a statement and runs it. ExecuteBound fills one SBuffer for each
 * parameter through Bind, executes, then feeds large values in pieces while the driver asks for
 * them. The driver holds pointers into the buffers from binding to execution, so these must not
 * move in between. When the caller passes an SBindings, the buffers outlive the call and an
 * unchanged binding is not made again. The last two functions convert between OLE dates and ODBC
 * timestamps.
 */
#include "params.h"

#include <cmath>
#include <cstring>

#include "ole_date.h"

namespace odbc::detail {

// Buffers of one bound parameter; they stay in place until the run ends.
struct SBuffer {
  // The driver reads this at execution: a byte length, zero for fixed-size values, SQL_NULL_DATA,
  // or a code saying that the data comes later.
  SQLLEN ind = 0;
  SQLBIGINT integer = 0;
  double real = 0;
  unsigned char bit = 0;
  SQL_TIMESTAMP_STRUCT ts{};
  std::string text;      // decimal text
  SqlString wtext;       // UTF-16 text
  const BYTE* data = nullptr;
  std::size_t length = 0;  // bytes of data
  bool pieces = false;
  // The binding made last.
  bool bound = false;
  SQLSMALLINT ctype = 0, sqltype = 0, digits = 0;
  SQLULEN colsize = 0;
  SQLPOINTER ptr = nullptr;
  SQLLEN buflen = 0;
};

SBindings::SBindings() = default;
SBindings::~SBindings() = default;

namespace {

constexpr std::size_t kPieceLimit = 256 * 1024;
constexpr std::size_t kPiece = 1024 * 1024;

// Assigns in place, so that the buffer keeps its address while it is large enough.
void AssignSql(SqlString& out, const std::wstring& text) {
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<SQLWCHAR>(text[i]);
}

bool oText(DataTypeEnum t) {
  return t == adChar || t == adWChar || t == adVarChar || t == adVarWChar || t == adLongVarChar ||
         t == adLongVarWChar || t == adGUID || t == 8 /* adBSTR */;
}
bool oBytes(DataTypeEnum t) { return t == adBinary || t == adVarBinary || t == adLongVarBinary; }

// The declared type, or one inferred from the value when none was declared.
DataTypeEnum eTypeOf(const SParam& p) {
  if (p.type != adEmpty) return p.type;
  switch (p.pValue->vt) {
    case VT_I2:
    case VT_I4:
    case VT_UI4: return adInteger;
    case VT_I8:
    case VT_UI8: return adBigInt;
    case VT_R4:
    case VT_R8: return adDouble;
    case VT_BOOL: return adBoolean;
    case VT_DECIMAL: return adNumeric;
    case VT_DATE: return adDBTimeStamp;
    case VT_ARRAY | VT_UI1: return adLongVarBinary;
    default: return adVarWChar;
  }
}

void Bind(CStmt& stmt, SQLUSMALLINT index, const SParam& param, SBuffer& b) {
  DataTypeEnum type = eTypeOf(param);
  struct {
    const CVariant& value;
    ULONG size;
  } p{*param.pValue, param.size};
  bool null = p.value.oIsNull();
  SQLSMALLINT ctype = SQL_C_WCHAR, sqltype = SQL_WVARCHAR, digits = 0;
  SQLULEN colsize = p.size ? p.size : 1;
  SQLPOINTER ptr = nullptr;
  SQLLEN buflen = 0;
  switch (type) {
    case adInteger:
    case adSmallInt:
    case adTinyInt:
    case adUnsignedTinyInt:
    case adBigInt:
      // Integers travel as 64-bit values whatever their declared width; sqltype tells the driver
      // what to convert to.
      ctype = SQL_C_SBIGINT;
      sqltype = type == adBigInt ? SQL_BIGINT : SQL_INTEGER;
      if (!null) b.integer = iVariantToInt64(p.value);
      ptr = &b.integer;
      colsize = type == adBigInt ? 19 : 10;
      break;
    case adDouble:
    case adSingle:
      ctype = SQL_C_DOUBLE;
      sqltype = SQL_DOUBLE;
      if (!null) b.real = dVariantToDouble(p.value);
      ptr = &b.real;
      colsize = 15;
      break;
    case adBoolean:
      ctype = SQL_C_BIT;
      sqltype = SQL_BIT;
      if (!null) b.bit = oVariantToBool(p.value) ? 1 : 0;
      ptr = &b.bit;
      colsize = 1;
      break;
    case adNumeric:
    case adDecimal: {
      // Text carries the decimal digits exactly, where a double would round; digits is the value's
      // own scale, 2 for 12.34.
      ctype = SQL_C_CHAR;
      sqltype = SQL_NUMERIC;
      DECIMAL d;
      if (!null) {
        if (p.value.vt == VT_DECIMAL)
          d = p.value.decVal;
        else {
          std::wstring text = sVariantToString(p.value);
          if (!CVariant::oParseDecimal(std::string(text.begin(), text.end()), d))
            ThrowComError(DISP_E_TYPEMISMATCH, L"Type mismatch");
        }
        b.text = sDecimalToString(d);
        digits = d.scale;
      }
      ptr = b.text.data();
      buflen = static_cast<SQLLEN>(b.text.size());
      colsize = 38;
      b.ind = buflen;
      break;
    }
    case adDate:
    case adDBDate:
    case adDBTimeStamp:
      // Only a null or a real date is bound as a timestamp; text given for a date parameter falls
      // through and goes as wide text.
      if (null || p.value.vt == VT_DATE) {
        ctype = SQL_C_TYPE_TIMESTAMP;
        sqltype = SQL_TYPE_TIMESTAMP;
        if (!null) b.ts = TimestampOfDate(p.value.dblVal);
        ptr = &b.ts;
        // 23 characters is yyyy-mm-dd hh:mm:ss.fff, with three digits for the milliseconds.
        colsize = 23;
        digits = 3;
        break;
      }
      [[fallthrough]];
    default:
      if (oBytes(type)) {
        ctype = SQL_C_BINARY;
        sqltype = type == adLongVarBinary ? SQL_LONGVARBINARY : SQL_VARBINARY;
        if (!null) {
          if (p.value.vt != (VT_ARRAY | VT_UI1)) ThrowComError(DISP_E_TYPEMISMATCH, L"Type mismatch");
          // Points at the caller's bytes without a copy, so the parameter must stay alive and
          // unchanged until the run ends.
          b.data = p.value.bytes.data();
          b.length = p.value.bytes.size();
        }
      } else {
        if (null)
          b.wtext.clear();
        else if (p.value.vt == VT_BSTR)
          AssignSql(b.wtext, p.value.bstrVal);
        else
          AssignSql(b.wtext, sVariantToString(p.value));
        bool wide = type == adWChar || type == adVarWChar || type == adLongVarWChar || !oText(type);
        // Over 4000 units a value goes as a long type, whatever was declared.
        bool longText = type == adLongVarWChar || type == adLongVarChar || b.wtext.size() > 4000;
        sqltype = wide ? (longText ? SQL_WLONGVARCHAR : SQL_WVARCHAR) : (longText ? SQL_LONGVARCHAR : SQL_VARCHAR);
        b.data = reinterpret_cast<const BYTE*>(b.wtext.data());
        b.length = b.wtext.size() * sizeof(SQLWCHAR);
      }
      // At least the length of the value: a declared 50 stays 50 for abc, while an undeclared size
      // starts at 1 and gives 3. An empty string still gets a size above zero.
      colsize = std::max<SQLULEN>(colsize, ctype == SQL_C_BINARY ? b.length : b.wtext.size());
      if (colsize == 0) colsize = 1;
      b.pieces = b.length > kPieceLimit;
      b.ind = b.pieces ? SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(b.length)) : static_cast<SQLLEN>(b.length);
      // Drivers read the value through this pointer, or get it back as the
      // token of a piecewise value.
      ptr = b.pieces ? reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(index)) : const_cast<BYTE*>(b.data);
      buflen = static_cast<SQLLEN>(b.length);
      break;
  }
  // Comes after the switch, since the cases above may set a length for a null too.
  if (null) b.ind = SQL_NULL_DATA;
  else if (ctype != SQL_C_CHAR && ctype != SQL_C_WCHAR && ctype != SQL_C_BINARY) b.ind = 0;
  // If nothing changed, the driver finds the new value at the address it already has: 5 and then 7
  // in an integer parameter need one SQLBindParameter.
  if (b.bound && b.ctype == ctype && b.sqltype == sqltype && b.colsize == colsize && b.digits == digits &&
      b.ptr == ptr && b.buflen == buflen)
    return;
  stmt.Check(SQLBindParameter(stmt.h, index, SQL_PARAM_INPUT, ctype, sqltype, colsize, digits, ptr, buflen, &b.ind));
  b.bound = true;
  b.ctype = ctype;
  b.sqltype = sqltype;
  b.colsize = colsize;
  b.digits = digits;
  b.ptr = ptr;
  b.buflen = buflen;
}

}  // namespace

SQLRETURN ExecuteBound(CStmt& stmt, const std::vector<SParam>& params, const SqlString* sql, SBindings* bindings) {
  std::vector<SBuffer> local;
  std::vector<SBuffer>& buffers = bindings ? bindings->buffers : local;
  // The old bindings point into buffers about to be destroyed, so they are dropped first. The
  // vector gets its full size before an address in it is bound.
  if (buffers.size() != params.size()) {
    if (!buffers.empty()) stmt.Check(SQLFreeStmt(stmt.h, SQL_RESET_PARAMS));
    buffers.clear();
    buffers.resize(params.size());
  }
  for (std::size_t i = 0; i < params.size(); ++i)
    Bind(stmt, static_cast<SQLUSMALLINT>(i + 1), params[i], buffers[i]);
  SQLRETURN rc = sql ? SQLExecDirectW(stmt.h, const_cast<SQLWCHAR*>(sql->c_str()), static_cast<SQLINTEGER>(sql->size()))
                     : SQLExecute(stmt.h);
  // SQLParamData returns the token of the next value to send; the call after the last value
  // completes the statement and gives its real result.
  while (rc == SQL_NEED_DATA) {
    SQLPOINTER token = nullptr;
    rc = SQLParamData(stmt.h, &token);
    if (rc != SQL_NEED_DATA) break;
    // The token is the one-based parameter number that Bind stored, so 2 means buffers[1].
    const SBuffer& b = buffers.at(reinterpret_cast<SQLULEN>(token) - 1);
    // A value of 2.5 MiB goes as 1, 1 and 0.5 MiB.
    for (std::size_t off = 0; off < b.length; off += kPiece) {
      std::size_t n = std::min(kPiece, b.length - off);
      stmt.Check(SQLPutData(stmt.h, const_cast<BYTE*>(b.data + off), static_cast<SQLLEN>(n)));
    }
  }
  stmt.Check(rc);
  // Success with info becomes plain success; SQL_NO_DATA, the answer of an update or delete that
  // hit no rows, is kept for the caller.
  return rc == SQL_NO_DATA ? SQL_NO_DATA : SQL_SUCCESS;
}

SQL_TIMESTAMP_STRUCT TimestampOfDate(double oleDate) {
  SCivil c = CivilOfOleDate(oleDate);
  SQL_TIMESTAMP_STRUCT ts{};
  ts.year = static_cast<SQLSMALLINT>(c.year);
  ts.month = static_cast<SQLUSMALLINT>(c.month);
  ts.day = static_cast<SQLUSMALLINT>(c.day);
  ts.hour = static_cast<SQLUSMALLINT>(c.ms / 3600000);
  ts.minute = static_cast<SQLUSMALLINT>(c.ms / 60000 % 60);
  ts.second = static_cast<SQLUSMALLINT>(c.ms / 1000 % 60);
  // The field counts nanoseconds: 250 ms is 250000000.
  ts.fraction = static_cast<SQLUINTEGER>(c.ms % 1000 * 1000000);
  return ts;
}

double dDateOfTimestamp(const SQL_TIMESTAMP_STRUCT& ts) {
  // Anything finer than a millisecond is cut off: a fraction of 1999999 counts as 1 ms.
  long long ms = ((ts.hour * 60LL + ts.minute) * 60 + ts.second) * 1000 + ts.fraction / 1000000;
  return dOleDateOfCivil({ts.year, ts.month, ts.day, ms});
}

}  // namespace odbc::detail
