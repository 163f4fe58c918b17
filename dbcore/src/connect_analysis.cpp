/*
 * Looks for the cause of a failed opening in the text of the connection string and in the registry
 * values of the local machine. eProbeLoginMode takes the instance name from oLocalInstance, looks
 * up the id registered for it and reads the login mode under that id. A lookup that fails at any
 * step ends in eLoginMode::None, so None also stands for "not known".
 */
#include "connect_analysis.h"

#include "fundel/registry.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "odbc/connstr.h"

namespace {

bool readMachineValue(const std::string& key, const std::string& value, std::string& out) {
  return oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), value.c_str(), out);
}

bool readMachineValue(const std::string& key, const std::string& value, DWORD& out) {
  return oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), value.c_str(), out);
}

}  // namespace

bool oIsFileDatabaseDriverInstalled() { return !odbc::sFindDriverFile(L"libsqlite3odbc.so").empty(); }

bool oIsSqlServerConnection(const std::string& connection) {
  return sToUpper(connection).find("PROVIDER=SQLOLEDB") != std::string::npos;
}

bool oIsAccessDriverMissing(const std::string& connection) {
  bool access = connection.find("Microsoft Access Driver") != std::string::npos ||
                connection.find("*.mdb") != std::string::npos || connection.find("*.accdb") != std::string::npos;
  return access && !oIsFileDatabaseDriverInstalled();
}

bool oLocalInstance(const std::string& connection, std::string& instance) {
  std::size_t pos = connection.find(";Server=");
  if (pos == std::string::npos) return false;
  // Skips the eight characters of ";Server=".
  pos += 8;
  std::size_t end = connection.find(';', pos);
  std::string value = connection.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  // ";Server=localhost\DEV;" gives the value "localhost\DEV", split into host "localhost" and
  // instance "DEV".
  std::size_t sep = value.find_first_of("\\/");
  std::string host = sep == std::string::npos ? std::string() : value.substr(0, sep);
  // Written before the host is judged, so a caller may rely on instance only when the result is
  // true.
  instance = sep == std::string::npos ? value : value.substr(sep + 1);
  return host.empty() || host == "." || oCompEqualNoCase(host, "localhost");
}

eLoginMode eProbeLoginMode(const std::string& connection) {
  std::string instance, id;
  if (!oLocalInstance(connection, instance)) return eLoginMode::None;
  // The id becomes part of the next key's path, so an empty one ends the probe here.
  if (!readMachineValue("SOFTWARE\\Microsoft\\Microsoft SQL Server\\Instance Names\\SQL", instance, id) || id.empty())
    return eLoginMode::None;
  DWORD mode = 0;
  if (!readMachineValue("SOFTWARE\\Microsoft\\Microsoft SQL Server\\" + id + "\\MSSQLServer", "LoginMode", mode))
    return eLoginMode::None;
  return mode == 1 ? eLoginMode::WindowsOnly : mode == 2 ? eLoginMode::Mixed : eLoginMode::None;
}
