// Numbers of the data-access interface: object states, cursor and lock
// types, command options, schema kinds and the data type codes of fields,
// parameters and schema listings.
#pragma once

#include "win/types.h"

namespace odbc {

enum ObjectStateEnum : LONG { adStateClosed = 0, adStateOpen = 1 };
enum CursorTypeEnum : LONG { adOpenForwardOnly = 0, adOpenKeyset = 1 };
enum LockTypeEnum : LONG { adLockReadOnly = 1, adLockOptimistic = 3 };
enum CommandTypeEnum : LONG { adCmdText = 1 };
enum ExecuteOptionEnum : LONG { adExecuteNoRecords = 128 };
enum ParameterDirectionEnum : LONG { adParamInput = 1 };
enum SchemaEnum : LONG { adSchemaColumns = 4, adSchemaTables = 20 };

// Data type codes of fields and parameters; schema listings use the same
// numbering for their DATA_TYPE column (129/130 for narrow/wide text, 128 for
// bytes).
enum DataTypeEnum : LONG {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adDate = 7,
  adBoolean = 11,
  adDecimal = 14,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adBigInt = 20,
  adGUID = 72,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

// The database engine behind a connection, known after it is opened.
enum class eEngine { Unknown, SQLite, PostgreSQL, SQLServer, DB2 };

}  // namespace odbc
