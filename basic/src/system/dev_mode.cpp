#include "fundel/dev_mode.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "fundel/convert.h"
#include "fundel/digests.h"
#include "fundel/registry.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"

namespace {

// Settings of the library: the salts that bind the developer digest to it.
// Whoever produces a "_DevHash_" value must use the same two texts.
constexpr const char* gpcDevSaltHead = "Zr#Dv9q!x";  // 9 characters
constexpr const char* gpcDevSaltTail = "k7$Lw2";     // 6 characters

struct SDriver {
  std::string sName;
  std::map<std::string, std::string> values;
};

// Sections of odbcinst.ini in file order; "ODBC Drivers" comes back apart.
bool oReadDrivers(std::vector<SDriver>& drivers, std::map<std::string, std::string>& installed, bool& hasList) {
  const char* dir = std::getenv("ODBCSYSINI");
  const char* file = std::getenv("ODBCINSTINI");
  std::string path = std::string(dir && *dir ? dir : "/etc") + "/" + (file && *file ? file : "odbcinst.ini");
  std::ifstream in(path);
  if (!in) return false;
  hasList = false;
  std::map<std::string, std::string>* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#' || line[start] == ';') continue;
    if (line[start] == '[') {
      std::string name = line.substr(start + 1, line.find(']', start) - start - 1);
      if (name == "ODBC Drivers") {
        hasList = true;
        current = &installed;
      } else if (name == "ODBC") {
        current = nullptr;
      } else {
        drivers.push_back({name, {}});
        current = &drivers.back().values;
      }
      continue;
    }
    std::size_t eq = line.find('=');
    if (!current || eq == std::string::npos) continue;
    std::string key = line.substr(start, eq - start), value = line.substr(eq + 1);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    value.erase(0, value.find_first_not_of(" \t"));
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    (*current)[key] = value;
  }
  return true;
}

// The first qualifying driver; false when there is none.
bool oFirstAccessDriver(SDriver& found) {
  std::vector<SDriver> drivers;
  std::map<std::string, std::string> installed;
  bool hasList = false;
  if (!oReadDrivers(drivers, installed, hasList)) return false;
  for (SDriver& driver : drivers) {
    if (driver.sName.size() <= 4 || driver.sName.find("*.mdb") == std::string::npos) continue;
    if (hasList && installed[driver.sName] != "Installed") continue;
    found = driver;
    return true;
  }
  return false;
}

}  // namespace

std::string sGetDevHashCur() {
  char name[1024] = {};
  if (gethostname(name, sizeof(name) - 1) != 0 || !name[0]) return {};
  std::string digest;
  CalcMD5HashFromString(std::string(gpcDevSaltHead) + name + gpcDevSaltTail, digest);
  return digest;
}

std::string sGetDevHashReg() {
  std::string digest;
  if (!oGetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Veltrona_Dev", "_DevHash_", digest, KEY_WOW64_64KEY)) return {};
  return digest;
}

bool oIsDeveloperMode(const std::string& commandLine) {
  std::string line = sToLower(commandLine) + " ";
  if (line.size() < 6 || line.find(" -dev ") == std::string::npos) return false;
  std::string stored = sGetDevHashReg(), current = sGetDevHashCur();
  return !stored.empty() && !current.empty() && stored == current;
}

bool oIsDeveloperMode(const std::wstring& commandLine) { return oIsDeveloperMode(sToString(commandLine)); }

std::string sGetBuildTimestamp(const char* date, const char* time) {
  if (!date && !time) return {};
  std::string result;
  if (date) {
    std::string text(date);
    std::string year = text.substr(7);  // out_of_range for a text shorter than 7
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string month = text.substr(0, 3);
    for (int i = 0; i < 12; ++i) {
      if (month == months[i]) {
        month = (i < 9 ? "0" : "") + std::to_string(i + 1);
        break;
      }
    }
    std::string day = text.substr(4, 2);
    if (!day.empty() && day[0] == ' ') day[0] = '0';
    result = year + "-" + month + "-" + day;
  }
  if (date && time) result += ' ';
  if (time) result += time;
  return result;
}

bool oIsAccessODBCDriverInstalled() {
  SDriver driver;
  return oFirstAccessDriver(driver);
}

int iGetAccessEngineType() {
  SDriver driver;
  std::string path;
  if (oFirstAccessDriver(driver)) path = driver.values["Driver"];
  for (char& c : path)
    if (c == '\\') c = '/';
  if (oEndsWith(path, "/odbcjt32.dll", true)) return 4;
  if (oEndsWith(path, "OFFICE14/ACEODBC.DLL", true)) return 14;
  if (oEndsWith(path, "OFFICE16/ACEODBC.DLL", true)) return 16;
  return 0;
}
