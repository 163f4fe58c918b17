// Binding of parameter values and execution of statements with them.
#pragma once

#include <vector>

#include "handles.h"
#include "odbc/enums.h"
#include "odbc/variant.h"

namespace odbc::detail {

struct SParam {
  DataTypeEnum type = adEmpty;
  ULONG size = 0;
  const CVariant* pValue = nullptr;  // lives until the run ends
};

struct SBuffer;
// The bound buffers of a prepared statement, kept between runs so that a
// binding that did not change is not made again.
struct SBindings {
  SBindings();
  ~SBindings();
  std::vector<SBuffer> buffers;
};

// Binds the values and runs the statement: the prepared one when sql is null,
// else sql directly. Values above 256 KiB are sent in pieces. Raises the
// driver's diagnostics; returns SQL_SUCCESS or SQL_NO_DATA. The bindings must
// belong to this statement (null: bind afresh).
SQLRETURN ExecuteBound(CStmt& stmt, const std::vector<SParam>& params, const SqlString* sql,
                       SBindings* bindings = nullptr);

// OLE date (days since 30 December 1899) to and from the ODBC time stamp.
SQL_TIMESTAMP_STRUCT TimestampOfDate(double oleDate);
double dDateOfTimestamp(const SQL_TIMESTAMP_STRUCT& ts);

}  // namespace odbc::detail
