// The narrow connection class.
#include "db_ops.h"
#include "fundel/exception.h"

// These macros must precede the include, so that db_core_ops.inc is compiled for the narrow class.
#define DBCLASS CDBCoreA
#define TEXT std::string
#define IDSTRING S_ID_StringA
#define CHARTYPE char
#define EXCEPTION CVXExceptionA
#define NARROWTEXT std::string
#include "db_core_ops.inc"

eCharType CDBCoreA::eGetCharType() const { return eCharTypeNarrow; }
