#include "connect_analysis.h"

#include "local_text.h"
#include "odbc/connstr.h"

namespace {

// local until the shared helper lands: the registry store is not part of
// this build, so every value reads as missing.
bool oGetRegValue(const std::string& /*key*/, const std::string& /*value*/, std::string& /*out*/) { return false; }
bool oGetRegValue(const std::string& /*key*/, const std::string& /*value*/, DWORD& /*out*/) { return false; }

}  // namespace

bool oIsAccessODBCDriverInstalled() { return !odbc::sFindDriverFile(L"libsqlite3odbc.so").empty(); }

bool oIsSqlServerConnection(const std::string& connection) {
  return tabulo_local::sToUpper(connection).find("PROVIDER=SQLOLEDB") != std::string::npos;
}

bool oIsAccessDriverMissing(const std::string& connection) {
  bool access = connection.find("Microsoft Access Driver") != std::string::npos ||
                connection.find("*.mdb") != std::string::npos || connection.find("*.accdb") != std::string::npos;
  return access && !oIsAccessODBCDriverInstalled();
}

bool oLocalInstance(const std::string& connection, std::string& instance) {
  std::size_t pos = connection.find(";Server=");
  if (pos == std::string::npos) return false;
  pos += 8;
  std::size_t end = connection.find(';', pos);
  std::string value = connection.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  std::size_t sep = value.find_first_of("\\/");
  std::string host = sep == std::string::npos ? std::string() : value.substr(0, sep);
  instance = sep == std::string::npos ? value : value.substr(sep + 1);
  return host.empty() || host == "." || tabulo_local::oCompEqualNoCase(host, "localhost");
}

eLoginMode eProbeLoginMode(const std::string& connection) {
  std::string instance, id;
  if (!oLocalInstance(connection, instance)) return eLoginMode::None;
  if (!oGetRegValue("SOFTWARE\\Microsoft\\Microsoft SQL Server\\Instance Names\\SQL", instance, id) || id.empty())
    return eLoginMode::None;
  DWORD mode = 0;
  if (!oGetRegValue("SOFTWARE\\Microsoft\\Microsoft SQL Server\\" + id + "\\MSSQLServer", "LoginMode", mode))
    return eLoginMode::None;
  return mode == 1 ? eLoginMode::WindowsOnly : mode == 2 ? eLoginMode::Mixed : eLoginMode::None;
}
