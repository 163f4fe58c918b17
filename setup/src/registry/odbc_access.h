// The database-driver and COM registration commands, and the plain text of
// a web application's reply.
#pragma once

#include <string>

#include "registry/registry.h"

// True when odbcinst.ini of the system root registers a driver for access
// database files (a name holding "mdb", or the mdbtools driver file).
bool oFindAccessOdbcDriver(std::string* name);
// 40049 without a driver; 40055 for an existing data source unless
// overwrite (or the install log is missing); 40057 when a write fails.
bool oCreateODBCAccess(const std::string& name, const std::string& database, const std::string& description,
                       bool overwrite);
// The data source of a removed SOFTWARE\ODBC\ODBC.INI\<name> key leaves
// odbc.ini too.
void RemoveOdbcDataSourceOfKey(HKEY root, const std::string& key);
// Succeeds when a driver is registered; 40049 otherwise.
bool oInstallAccessDriver(const std::string& package);
std::string sCleanReplyText(const std::string& reply);
// RegisterDLL and UnRegisterDLL: logged as not supported; success.
bool oComNotSupported(const std::string& command);
