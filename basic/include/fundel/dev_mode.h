// Developer mode, the build time stamp, and probes of the installed ODBC
// drivers for Access databases (*.mdb).
#pragma once

#include <string>

// True when the command line holds the switch " -dev " (any case, also as its
// last word) and HKEY_LOCAL_MACHINE "SOFTWARE\Veltrona_Dev" "_DevHash_" equals
// this computer's digest. Fails closed, silently.
bool oIsDeveloperMode(const std::string& commandLine);
// The wide command line is narrowed first (characters above 255 become "?").
bool oIsDeveloperMode(const std::wstring& commandLine);

// The developer-mode digest of this computer: 32 lower-case hex digits of MD5
// over salt, computer name and salt; empty when the name cannot be read.
std::string sGetDevHashCur();
// The stored digest, or empty.
std::string sGetDevHashReg();

// "2024-01-05 10:20:30" from the compiler's __DATE__ and __TIME__ texts; either
// may be null. Throws std::out_of_range for a date text shorter than 7.
std::string sGetBuildTimestamp(const char* date, const char* time);

// The ODBC driver list is unixODBC's odbcinst.ini ($ODBCSYSINI/$ODBCINSTINI,
// else /etc/odbcinst.ini). A driver qualifies when its name holds "*.mdb" and
// it is installed ("Installed" in a section "ODBC Drivers", when there is one).

// True when a qualifying driver is registered.
bool oIsAccessODBCDriverInstalled();
// 4 (Jet 4.0), 14 or 16 (Access database engine) by the first qualifying
// driver's file; 0 when none is recognised.
int iGetAccessEngineType();
