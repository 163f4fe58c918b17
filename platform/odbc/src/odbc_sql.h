// The ODBC headers, with the Windows names they would define taken from
// win/types.h and the few others they need supplied here.
#pragma once

#include "win/types.h"

#define ALREADY_HAVE_WINDOWS_TYPE 1
#ifndef FAR
#define FAR
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef SQL_API
#define SQL_API
#endif
using CHAR = char;
using TCHAR = char;
using WCHAR = unsigned short;
using LPWSTR = WCHAR*;
using LPCSTR = const char*;
using LPCWSTR = const WCHAR*;
using LPTSTR = TCHAR*;
using LPSTR = char*;
using LPDWORD = DWORD*;
using UCHAR = unsigned char;
using SCHAR = signed char;
using SQLSCHAR = SCHAR;
using SDWORD = int;
using UDWORD = unsigned int;
using SWORD = signed short;
using UWORD = unsigned short;
using SLONG = signed long;
using SSHORT = signed short;
using USHORT = unsigned short;
using SDOUBLE = double;
using LDOUBLE = double;
using SFLOAT = float;
using PTR = void*;
using RETCODE = signed short;
using SQLHWND = void*;

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
