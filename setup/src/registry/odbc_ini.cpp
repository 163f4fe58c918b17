// The ODBC configuration files of one folder. unixODBC fixes the folder of
// its system files at its first use in a process, so the files are named by
// their full paths here (the system root may change between runs).
#include "registry/odbc_ini.h"

#include <odbcinst.h>

#include <fstream>

namespace {
std::string sTrimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}
}  // namespace

bool oListOdbcDrivers(const std::string& folder, std::vector<SOdbcDriver>& drivers) {
  std::ifstream in(folder + "/odbcinst.ini");
  if (!in) return false;
  SOdbcDriver* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    line = sTrimmed(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::string name = line.substr(1, line.find(']') - 1);
      current = name == "ODBC Drivers" || name == "ODBC" ? nullptr : &drivers.emplace_back(SOdbcDriver{name, {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    if (current && equals != std::string::npos && sTrimmed(line.substr(0, equals)) == "Driver")
      current->sFile = sTrimmed(line.substr(equals + 1));
  }
  return true;
}

bool oWriteOdbcDataSource(const std::string& folder, const std::string& name, const std::string& driver,
                          const std::string& database, const std::string& description) {
  const std::string file = folder + "/odbc.ini";
  return SQLWritePrivateProfileString(name.c_str(), "Driver", driver.c_str(), file.c_str()) &&
         SQLWritePrivateProfileString(name.c_str(), "Database", database.c_str(), file.c_str()) &&
         SQLWritePrivateProfileString(name.c_str(), "Description", description.c_str(), file.c_str());
}

void RemoveOdbcDataSource(const std::string& folder, const std::string& name) {
  SQLWritePrivateProfileString(name.c_str(), nullptr, nullptr, (folder + "/odbc.ini").c_str());
}
