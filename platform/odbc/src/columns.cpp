#include "columns.h"

#include <cstdlib>

#include "params.h"

namespace odbc::detail {

eKind eKindOf(SQLSMALLINT t) {
  switch (t) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT: return eKind::Int;
    case SQL_BIGINT: return eKind::BigInt;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return eKind::Double;
    case SQL_BIT: return eKind::Bit;
    case SQL_NUMERIC:
    case SQL_DECIMAL: return eKind::Numeric;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return eKind::Binary;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP: return eKind::Timestamp;
    case SQL_TYPE_TIME:
    case SQL_TIME: return eKind::Time;
    default: return eKind::Text;
  }
}

DataTypeEnum eFieldType(SQLSMALLINT t) {
  switch (t) {
    case SQL_INTEGER: return adInteger;
    case SQL_SMALLINT: return adSmallInt;
    case SQL_TINYINT: return adUnsignedTinyInt;
    case SQL_BIGINT: return adBigInt;
    case SQL_REAL: return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE: return adDouble;
    case SQL_BIT: return adBoolean;
    case SQL_NUMERIC:
    case SQL_DECIMAL: return adNumeric;
    case SQL_CHAR: return adChar;
    case SQL_VARCHAR: return adVarChar;
    case SQL_LONGVARCHAR: return adLongVarChar;
    case SQL_WCHAR: return adWChar;
    case SQL_WVARCHAR: return adVarWChar;
    case SQL_WLONGVARCHAR: return adLongVarWChar;
    case SQL_BINARY: return adBinary;
    case SQL_VARBINARY: return adVarBinary;
    case SQL_LONGVARBINARY: return adLongVarBinary;
    case SQL_TYPE_DATE:
    case SQL_DATE: return adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME: return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return adDBTimeStamp;
    case SQL_GUID: return adGUID;
    default: return adVarWChar;
  }
}

DataTypeEnum eSchemaType(SQLSMALLINT t, eEngine engine) {
  switch (t) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
      // The file database keeps all text as Unicode.
      return engine == eEngine::SQLite ? adWChar : adChar;
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR: return adWChar;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return adBinary;
    case SQL_TINYINT: return adUnsignedTinyInt;
    case SQL_NUMERIC:
    case SQL_DECIMAL: return adNumeric;
    default: return eFieldType(t);
  }
}

namespace {

void ReadText(const CStmt& stmt, SQLUSMALLINT index, SColumn& c, CVariant& value) {
  if (c.wbuf.size() < 256) c.wbuf.resize(256);
  std::wstring& out = value.bstrVal;
  out.clear();
  for (;;) {
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(stmt.h, index, SQL_C_WCHAR, c.wbuf.data(),
                              static_cast<SQLLEN>(c.wbuf.size() * sizeof(SQLWCHAR)), &ind);
    if (rc == SQL_NO_DATA) break;
    stmt.Check(rc);
    if (ind == SQL_NULL_DATA) {
      value.vt = VT_NULL;
      return;
    }
    std::size_t cap = c.wbuf.size() - 1;
    std::size_t got = ind == SQL_NO_TOTAL || static_cast<std::size_t>(ind) / sizeof(SQLWCHAR) > cap
                          ? cap
                          : static_cast<std::size_t>(ind) / sizeof(SQLWCHAR);
    std::size_t base = out.size();
    out.resize(base + got);
    for (std::size_t i = 0; i < got; ++i) out[base + i] = static_cast<wchar_t>(c.wbuf[i]);
    if (rc == SQL_SUCCESS) break;
    // Truncated: read the rest with a buffer of the size still missing.
    std::size_t rest = ind == SQL_NO_TOTAL ? c.wbuf.size() * 2 : static_cast<std::size_t>(ind) / sizeof(SQLWCHAR) - got + 1;
    if (rest > c.wbuf.size()) c.wbuf.resize(std::min<std::size_t>(rest, 1u << 24));
  }
  value.vt = VT_BSTR;
}

void ReadBinary(const CStmt& stmt, SQLUSMALLINT index, CVariant& value) {
  std::vector<BYTE>& out = value.bytes;
  out.clear();
  BYTE first[4096];
  SQLLEN ind = 0;
  SQLRETURN rc = SQLGetData(stmt.h, index, SQL_C_BINARY, first, sizeof first, &ind);
  if (rc == SQL_NO_DATA) {
    value.vt = VT_ARRAY | VT_UI1;
    return;
  }
  stmt.Check(rc);
  if (ind == SQL_NULL_DATA) {
    value.vt = VT_NULL;
    return;
  }
  std::size_t got = ind == SQL_NO_TOTAL || ind > static_cast<SQLLEN>(sizeof first) ? sizeof first
                                                                                     : static_cast<std::size_t>(ind);
  out.assign(first, first + got);
  while (rc == SQL_SUCCESS_WITH_INFO) {
    // The first answer tells the full size when the driver knows it.
    std::size_t chunk = ind != SQL_NO_TOTAL && static_cast<std::size_t>(ind) > got
                            ? static_cast<std::size_t>(ind) - got
                            : std::size_t(1) << 20;
    std::size_t base = out.size();
    out.resize(base + chunk);
    rc = SQLGetData(stmt.h, index, SQL_C_BINARY, out.data() + base, static_cast<SQLLEN>(chunk), &ind);
    if (rc == SQL_NO_DATA) {
      out.resize(base);
      break;
    }
    stmt.Check(rc);
    std::size_t n = ind == SQL_NO_TOTAL || static_cast<std::size_t>(ind) > chunk ? chunk : static_cast<std::size_t>(ind);
    out.resize(base + n);
    got = 0;
  }
  value.vt = VT_ARRAY | VT_UI1;
}

}  // namespace

void ReadColumn(const CStmt& stmt, SQLUSMALLINT index, SColumn& c, CVariant& value) {
  SQLLEN ind = 0;
  switch (c.kind) {
    case eKind::Int:
    case eKind::BigInt: {
      SQLBIGINT v = 0;
      stmt.Check(SQLGetData(stmt.h, index, SQL_C_SBIGINT, &v, 0, &ind));
      if (ind == SQL_NULL_DATA) break;
      bool fits = v >= INT32_MIN && v <= INT32_MAX;
      value.vt = c.kind == eKind::Int && fits ? VT_I4 : VT_I8;
      value.llVal = v;
      return;
    }
    case eKind::Double: {
      double v = 0;
      stmt.Check(SQLGetData(stmt.h, index, SQL_C_DOUBLE, &v, 0, &ind));
      if (ind == SQL_NULL_DATA) break;
      value.vt = VT_R8;
      value.dblVal = v;
      return;
    }
    case eKind::Bit: {
      unsigned char v = 0;
      stmt.Check(SQLGetData(stmt.h, index, SQL_C_BIT, &v, 0, &ind));
      if (ind == SQL_NULL_DATA) break;
      value.vt = VT_BOOL;
      value.llVal = v ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    }
    case eKind::Numeric: {
      char text[80] = {};
      stmt.Check(SQLGetData(stmt.h, index, SQL_C_CHAR, text, sizeof text, &ind));
      if (ind == SQL_NULL_DATA) break;
      if (CVariant::oParseDecimal(text, value.decVal)) {
        value.vt = VT_DECIMAL;
      } else {
        value.vt = VT_R8;
        value.dblVal = std::strtod(text, nullptr);
      }
      return;
    }
    case eKind::Timestamp:
    case eKind::Time: {
      SQL_TIMESTAMP_STRUCT ts{};
      stmt.Check(SQLGetData(stmt.h, index, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind));
      if (ind == SQL_NULL_DATA) break;
      if (c.kind == eKind::Time) ts.year = 1899, ts.month = 12, ts.day = 30;
      value.vt = VT_DATE;
      value.dblVal = dDateOfTimestamp(ts);
      return;
    }
    case eKind::Binary: ReadBinary(stmt, index, value); return;
    case eKind::Text: ReadText(stmt, index, c, value); return;
  }
  value.vt = VT_NULL;
}

}  // namespace odbc::detail
