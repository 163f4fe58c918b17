// odbcinst on the configuration files of one folder.
#include "registry/odbc_ini.h"

#include <odbcinst.h>

#include <cstdlib>
#include <cstring>

namespace {
// odbcinst reads and writes the files of the folder while this lives.
class COdbcConfig {
 public:
  explicit COdbcConfig(const std::string& folder) {
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
  }
  ~COdbcConfig() { SQLSetConfigMode(ODBC_BOTH_DSN); }
  COdbcConfig(const COdbcConfig&) = delete;
  COdbcConfig& operator=(const COdbcConfig&) = delete;
};
}  // namespace

bool oListOdbcDrivers(const std::string& folder, std::vector<SOdbcDriver>& drivers) {
  COdbcConfig config(folder);
  std::vector<char> list(64 * 1024, '\0');
  WORD size = 0;
  if (!SQLGetInstalledDrivers(list.data(), static_cast<WORD>(list.size() - 2), &size)) return false;
  for (const char* name = list.data(); *name; name += std::strlen(name) + 1) {
    char file[1024] = "";
    SQLGetPrivateProfileString(name, "Driver", "", file, sizeof file, "odbcinst.ini");
    drivers.push_back({name, file});
  }
  return true;
}

bool oWriteOdbcDataSource(const std::string& folder, const std::string& name, const std::string& driver,
                          const std::string& database, const std::string& description) {
  COdbcConfig config(folder);
  return SQLWriteDSNToIni(name.c_str(), driver.c_str()) &&
         SQLWritePrivateProfileString(name.c_str(), "Database", database.c_str(), "odbc.ini") &&
         SQLWritePrivateProfileString(name.c_str(), "Description", description.c_str(), "odbc.ini");
}

void RemoveOdbcDataSource(const std::string& folder, const std::string& name) {
  COdbcConfig config(folder);
  SQLRemoveDSNFromIni(name.c_str());
}
