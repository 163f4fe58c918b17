// The data source of an access database file and its driver, over unixODBC:
// the data source is written into the odbc.ini of the system root (through
// odbcinst) and, as the removal expects, under the store's
// SOFTWARE\ODBC\ODBC.INI key, whose removal takes the section away again.
#include <strings.h>

#include <cstring>

#include "fundel/files.h"
#include "registry/odbc_access.h"
#include "registry/odbc_ini.h"
#include "messages/message_ids.h"
#include "description/description.h"
#include "messages/messages.h"
#include "registry/installer_registry.h"
#include "text/text.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"

namespace {
constexpr const char* gpcDsnRoot = "SOFTWARE\\ODBC\\ODBC.INI\\";
constexpr const char* gpcDsnList = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";

std::string sOdbcFolder() { return sSystemPath("/etc"); }

}  // namespace

bool oFindAccessOdbcDriver(std::string* name) {
  std::vector<SOdbcDriver> drivers;
  if (!oListOdbcDrivers(sOdbcFolder(), drivers)) return false;
  for (const SOdbcDriver& driver : drivers)
    if (strcasestr(driver.sName.c_str(), "mdb") || strcasestr(driver.sFile.c_str(), "libmdbodbc")) {
      if (name) *name = driver.sName;
      return true;
    }
  return false;
}

bool oCreateODBCAccess(const std::string& name, const std::string& database, const std::string& description,
                       bool overwrite) {
  std::string driver;
  if (!oFindAccessOdbcDriver(&driver)) return ReportError(msg::uNoAccessDriver);
  if (name.empty() || name.find_first_of("[]\\=\n") != std::string::npos)
    return ReportError(msg::uParamInvalid, name);
  const std::string key = gpcDsnRoot + name;
  if (eGetInstState() == eInstState::LogMissing) overwrite = true;
  if (!overwrite && oRegKeyExist(HKEY_LOCAL_MACHINE, key, 0)) return ReportError(msg::uDsnExists, name);
  const std::string jet = key + "\\Engines\\Jet";
  const bool written =
      oCreateRegKeyLogged(HKEY_LOCAL_MACHINE, key, overwrite, 0) &&
      oSetRegString(HKEY_LOCAL_MACHINE, key, "Driver", driver, -1, 0) &&
      oSetRegString(HKEY_LOCAL_MACHINE, key, "DBQ", database, -1, 0) &&
      oSetRegString(HKEY_LOCAL_MACHINE, key, "Description", description, -1, 0) &&
      oSetRegDWord(HKEY_LOCAL_MACHINE, key, "DriverId", 25, 0) &&
      oCreateRegKeyLogged(HKEY_LOCAL_MACHINE, key + "\\Engines", overwrite, 0) &&
      oCreateRegKeyLogged(HKEY_LOCAL_MACHINE, jet, overwrite, 0) &&
      oSetRegString(HKEY_LOCAL_MACHINE, jet, "ImplicitCommitSync", "Yes", -1, 0) &&
      oSetRegString(HKEY_LOCAL_MACHINE, jet, "UserCommitSync", "Yes", -1, 0) &&
      oCreateRegKeyLogged(HKEY_LOCAL_MACHINE, gpcDsnList, false, 0) &&
      oSetRegString(HKEY_LOCAL_MACHINE, gpcDsnList, name, driver, -1, 0);
  if (!written) return ReportError(msg::uDsnNotCreated, name);
  const bool listed = oWriteOdbcDataSource(sOdbcFolder(), name, driver, sSystemPath(database), description);
  return listed || ReportError(msg::uDsnNotCreated, name);
}

void RemoveOdbcDataSourceOfKey(HKEY root, const std::string& key) {
  const std::string prefix = gpcDsnRoot;
  if (root != HKEY_LOCAL_MACHINE || key.size() <= prefix.size() || strncasecmp(key.c_str(), prefix.c_str(), prefix.size()))
    return;
  const std::string name = key.substr(prefix.size());
  if (name.find('\\') != std::string::npos || strcasecmp(name.c_str(), "ODBC Data Sources") == 0) return;
  RemoveOdbcDataSource(sOdbcFolder(), name);
}

bool oInstallAccessDriver(const std::string& package) {
  if (oFindAccessOdbcDriver(nullptr)) return true;
  // A driver package cannot be installed from here: the system's package
  // manager installs odbc-mdbtools.
  (void)package;
  return ReportError(msg::uNoAccessDriver);
}

std::string sCleanReplyText(const std::string& reply) {
  std::string text = reply;
  auto trim = [&](std::string piece) {
    StrTrim(piece);
    text = std::move(piece);
  };
  if (text.rfind("<?xml", 0) == 0 && text.find("?>") != std::string::npos) trim(text.substr(text.find("?>") + 2));
  if (text.rfind("<", 0) == 0) trim(text.substr(text.find('>') == std::string::npos ? text.size() : text.find('>') + 1));
  if (!text.empty() && text.back() == '>') {
    const std::size_t last = text.rfind("</");
    if (last != std::string::npos) trim(text.substr(0, last));
  }
  if (const std::size_t open = text.find("<result"); open != std::string::npos) {
    const std::size_t close = text.find('>', open);
    trim(text.substr(0, open) + (close == std::string::npos ? std::string() : text.substr(close + 1)));
  }
  if (text.size() > 8) {
    const std::size_t end = text.rfind("</result>");
    if (end != std::string::npos) trim(text.substr(0, end) + text.substr(end + 9));
  }
  XmlUnescape(text);
  StrReplAll(text, "[Microsoft][ODBC Microsoft Access Driver]", "Microsoft Access Driver:");
  StrReplAll(text, "net.ucanaccess.jdbc.UcanaccessSQLException: UCAExc:::", "UCanAccess Driver ");
  return text;
}

bool oComNotSupported(const std::string& command) {
  if (oIsVerboseLogOpen()) WriteVerboseLog(command + ": not supported on this system\r\n");
  return true;
}
