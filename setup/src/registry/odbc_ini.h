// The ODBC configuration files of a folder (odbcinst.ini and odbc.ini, as
// ODBCSYSINI names them), written through odbcinst. Kept apart from the registry
// headers, whose Windows types the ODBC headers define otherwise.
#pragma once

#include <string>
#include <vector>

// The driver names of odbcinst.ini with their Driver file entries.
struct SOdbcDriver {
  std::string sName, sFile;
};
bool oListOdbcDrivers(const std::string& folder, std::vector<SOdbcDriver>& drivers);
// Writes the system data source with its Database and Description entries.
bool oWriteOdbcDataSource(const std::string& folder, const std::string& name, const std::string& driver,
                          const std::string& database, const std::string& description);
void RemoveOdbcDataSource(const std::string& folder, const std::string& name);
