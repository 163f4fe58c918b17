// The web server's commands: the port file, HTTP requests and the wait for a
// web address over the basic library's HTTP client (certificates verified),
// free ports, and the web server's registry key.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <thread>

#include "fundel/convert.h"
#include "fundel/http.h"
#include "fundel/registry.h"
#include "messages/message_ids.h"
#include "entry/command_line.h"
#include "description/description.h"
#include "log/inst_log.h"
#include "messages/messages.h"
#include "system/system_cmds.h"
#include "probes/detect.h"
#include "tls/tls.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"
#include "xml/document.h"
#include "xml/node.h"

namespace {

constexpr DWORD guTimedOut = 12002, guNoConnection = 12029;
constexpr DWORD guPingTimeoutMs = 5000;

bool oGet(const std::string& address, DWORD timeoutMs, DWORD& code, std::string& body, eTearStat* status = nullptr) {
  code = 0;
  body.clear();
  const eTearStat result = eTearGet(address.c_str(), code, body, nullptr, timeoutMs, nullptr, false, nullptr);
  if (status) *status = result;
  return result == TearOk && code == 200;
}

std::string sTomcatKey(const std::string& maker) {
  return sRegKeyInView(HKEY_LOCAL_MACHINE, "SOFTWARE\\" + maker + "\\TomcatVX", KEY_WOW64_32KEY);
}

}  // namespace

bool oWritePortFile(const std::string& path) {
  std::ofstream out(sSystemPath(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << "Port: " << sGetSetupVar("Port");
  out.close();
  LogFileEntry(path);
  return true;
}

bool oSendRequestOnce(const std::string& address, const std::string& expected, const std::string& timeout) {
  DWORD code = 0;
  std::string body;
  eTearStat status = TearOk;
  const bool answered =
      oGet(address, static_cast<DWORD>(std::max(0, std::atoi(timeout.c_str()))), code, body, &status);
  if (expected == "Pass") return true;
  if (!answered) {
    if (code == guTimedOut || code == guNoConnection) return ReportError(msg::uRequestTimeout, address);
    return ReportError(msg::uRequestFailed, address, std::to_string(static_cast<int>(status)) + " / HTTP Code " + std::to_string(code));
  }
  if (expected.empty()) return true;
  if (expected.rfind("OK: ", 0) == 0) {
    if (body.find(expected.substr(4)) != std::string::npos) return true;
    return ReportError(msg::uInternalError, body, address);
  }
  if (expected.rfind("Err: ", 0) == 0) {
    if (body.find(expected.substr(5)) == std::string::npos) return true;
    return ReportError(msg::uInternalError, body, address);
  }
  return ReportError(msg::uParamInvalid, expected);
}

bool oSendRequest(const std::string& address, const std::string& expected, const std::string& timeout) {
  for (;;) {
    if (oSendRequestOnce(address, expected, timeout)) return true;
    if (oIsSilent() || !oAskRetry(sGetMsgTextUtf8(msg::uRequestBox, address))) return false;
  }
}

bool oPing(const std::string& address, const std::string& timeout) {
  const int seconds = std::max(0, std::atoi(timeout.c_str())) / 1000;
  const std::time_t start = std::time(nullptr);
  DWORD code = 0;
  std::string body;
  for (;;) {
    if (oGet(address, guPingTimeoutMs, code, body)) return true;
    if (std::time(nullptr) - start >= seconds) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  }
  for (;;) {
    if (oIsSilent() || !oAskRetry(sGetMsgTextUtf8(msg::uNoAnswer, address))) return ReportError(msg::uNoAnswer, address);
    if (oGet(address, guPingTimeoutMs, code, body)) return true;
  }
}

bool oFindFreePorts(const std::string& countText) {
  const int count = std::atoi(countText.c_str());
  std::vector<std::string> ports;
  if (sGetSetupVar("TomcatVX") == "Yes") {
    const std::string folder = sGetProgramFilesDir() + "/TomcatVX";
    CXmlDocument document;
    if (!oLoadXmlFile(document, sSystemPath(folder + "/Tomcat/conf/server.xml")) || !document.documentElement())
      return ReportError(msg::uCorruptWebServer, "HKEY_LOCAL_MACHINE\\SOFTWARE\\(Wow6432Node)\\Veltrona\\TomcatVX", folder);
    const CXmlNodeList connectors = document.documentElement().selectNodes(L"Service/Connector/@port");
    for (long index = 0; index < connectors.length(); ++index)
      ports.push_back(sToString(connectors.item(index).sText()));
    if (static_cast<int>(ports.size()) != count) return ReportError(msg::uNoFreePort);
  } else {
    std::set<int> free;
    if (count < 0 || !oPickFreePorts(free, count, false)) return ReportError(msg::uNoFreePort);
    for (int port : free) ports.push_back(std::to_string(port));
  }
  CSetupVarStore* store = pGetSetupVars();
  if (!store) return ReportError(msg::uNoFreePort);
  for (std::size_t index = 0; index < ports.size(); ++index)
    store->SetVar("FreePort" + std::to_string(index + 1), ports[index], false, false);
  return true;
}

bool oGetTomcatVXPath(const std::string& maker, std::string& folder) {
  std::string value;
  if (!oGetRegValue(HKEY_LOCAL_MACHINE, sTomcatKey(maker).c_str(), "Path", value) || value.size() >= 260) return false;
  folder = value;
  return true;
}

bool oIsTomcatVXSameProduct(const std::string& maker) {
  std::vector<std::string> names;
  if (!oRegEnumKeys(HKEY_LOCAL_MACHINE, sTomcatKey(maker).c_str(), names)) return false;
  const std::string product = rGetSetupInfo().sProduct.substr(0, 4);
  for (const std::string& name : names)
    if (name.substr(0, 4) == product) return true;
  return false;
}

bool oIsTomcatVXUsed(const std::string& maker) {
  std::vector<std::string> names;
  return oRegEnumKeys(HKEY_LOCAL_MACHINE, sTomcatKey(maker).c_str(), names) && names.size() >= 2;
}
