// Reading the columns of a fetched row into values.
#pragma once

#include <string>
#include <vector>

#include "handles.h"
#include "odbc/enums.h"
#include "odbc/variant.h"

namespace odbc::detail {

enum class eKind { Int, BigInt, Double, Bit, Numeric, Text, Binary, Timestamp, Time };

struct SColumn {
  std::wstring name;
  SQLSMALLINT sqlType = 0;
  eKind kind = eKind::Text;
  std::vector<SQLWCHAR> wbuf;  // reused between rows
};

// The field type and the schema listing type of an ODBC SQL type.
DataTypeEnum eFieldType(SQLSMALLINT sqlType);
DataTypeEnum eSchemaType(SQLSMALLINT sqlType, eEngine engine);
eKind eKindOf(SQLSMALLINT sqlType);

// Reads column index (1-based) of the current row into value.
void ReadColumn(const CStmt& stmt, SQLUSMALLINT index, SColumn& column, CVariant& value);

}  // namespace odbc::detail
