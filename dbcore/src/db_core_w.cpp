// The wide connection class.
#include "db_ops.h"
#include "fundel/exception.h"

// These names must be defined before db_core_ops.inc is included, since the preprocessor replaces
// only macros it already knows.
#define DBCLASS CDBCoreW
#define TEXT std::wstring
#define IDSTRING S_ID_StringW
#define CHARTYPE wchar_t
#define EXCEPTION CVXExceptionW
#define NARROWTEXT sToWString
#include "db_core_ops.inc"

eCharType CDBCoreW::eGetCharType() const { return eCharTypeWide; }
