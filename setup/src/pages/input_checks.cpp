// The checks of the address, port and account pages, and what they store.
#include <arpa/inet.h>
#include <grp.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <set>

#include "fundel/cipher.h"
#include "fundel/strings.h"
#include "messages/message_ids.h"
#include "pages/page_checks.h"
#include "probes/detect.h"
#include "text/system.h"
#include "text/text.h"
#include "vars/vars.h"
#include "win/utf8.h"

namespace {
void StoreVar(const std::string& name, const std::string& value) { pGetSetupVars()->SetVar(name, value, false, false); }

SRefusal MessageRefusal(MsgId id, std::string param = {}) { return {id, {}, std::move(param), false}; }
SRefusal TextRefusal(std::string key) { return {0, std::move(key), {}, false}; }
}  // namespace

SRefusal CheckServerName(const std::string& server) {
  if (oLooksLikeIPv4(server)) {
    if (!oIsValidIPv4(server)) return MessageRefusal(msg::uIpAddressInvalid);
  } else if (!oIsValidHostName(server)) {
    return MessageRefusal(msg::uServerNameInvalid);
  }
  const std::string forbidden = sGetSetupVar("ForbiddenServerName");
  if (!forbidden.empty() && sToLower(forbidden) == sToLower(server)) return {msg::uServerNameForbidden, {}, {}, true};
  return {};
}

SRefusal CheckPasswordPair(const std::string& password, const std::string& repeat, std::size_t limit) {
  if (password.empty() || repeat.empty()) return MessageRefusal(msg::uFillAllFields);
  // The limit counts what the field counts: UTF-16 units, not UTF-8 bytes.
  const auto units = [](const std::string& text) { return sUtf8ToUtf16(text).size(); };
  if (units(password) > limit || units(repeat) > limit) return {0, gpcPasswordTooLongKey, std::to_string(limit), false};
  if (password != repeat) return MessageRefusal(msg::uPasswordRepeatDiffers);
  if (password.find('|') != std::string::npos) return MessageRefusal(msg::uPasswordHasBar);
  return {};
}

std::string sReadPasswordVar(const std::string& name) {
  const std::string stored = sGetSetupVar(name);
  return stored.empty() ? std::string() : setup::sDecodeText(stored);
}

void StorePasswordVar(const std::string& name, const std::string& password) { StoreVar(name, sEncodeText(password)); }

bool oIsThisComputer(const std::string& host) {
  const std::string lower = sToLower(host);
  return lower == "localhost" || lower == sToLower(sGetComputerName());
}

SRefusal CheckDatabaseConf(const SDatabaseInput& input) {
  if (SRefusal refusal = CheckServerName(input.sServer); refusal.oRefused()) return refusal;
  StoreVar("DbServer", input.sServer);
  if (input.oPortEnabled && !oIsValidPort(input.sPort)) return MessageRefusal(msg::uPortInvalid);
  StoreVar("DbPort", input.sPort);
  if (input.oNameEnabled && !oHasNoBlanks(input.sName)) return MessageRefusal(input.sName.empty() ? msg::uFillAllFields : msg::uDatabaseNameInvalid);
  if (sGetSetupVar("SelectDBType") == "DB2" && input.sName.size() > 8) return MessageRefusal(msg::uDatabaseNameTooLong, "8");
  StoreVar("DbName", input.sName);
  if (input.sUser.empty() || input.sPassword.empty() || input.sRepeat.empty()) return MessageRefusal(msg::uFillAllFields);
  StoreVar("DbUser", input.sUser);
  if (SRefusal refusal = CheckPasswordPair(input.sPassword, input.sRepeat, guAccountChars); refusal.oRefused())
    return refusal;
  StorePasswordVar("DbPassword", input.sPassword);
  StorePasswordVar("DbPassword2", input.sPassword);
  return {};
}

void ProposeDb2User() {
  if (!sGetSetupVar("DbUser").empty() || sGetSetupVar("SelectDBType") != "DB2") return;
  if (!oIsThisComputer(sGetSetupVar("DbServer"))) return;
  const group* admins = getgrnam("DB2ADMNS");
  if (admins && admins->gr_mem && admins->gr_mem[0]) StoreVar("DbUser", admins->gr_mem[0]);
}

SRefusal CheckHttpConfig(const std::string& host, const std::string& httpPort, const std::string& httpsPort,
                         bool checkPorts) {
  if (!oIsValidHostName(host)) return MessageRefusal(msg::uServerNameInvalid);
  const std::string forbidden = sGetSetupVar("ForbiddenServerName");
  if (!forbidden.empty() && sToLower(forbidden) == sToLower(host)) return {msg::uServerNameForbidden, {}, {}, true};
  if (!oIsValidPort(httpPort)) return MessageRefusal(msg::uHttpPortInvalid);
  if (!oIsValidPort(httpsPort)) return MessageRefusal(msg::uHttpsPortInvalid);
  StoreVar("HostName", host);
  StoreVar("HttpPort", httpPort);
  StoreVar("HttpsPort", httpsPort);
  if (!checkPorts || !oIsThisComputer(host)) return {};
  if (!oIsPortFree(std::stoi(httpPort))) return MessageRefusal(msg::uPortOccupied, httpPort);
  if (!oIsPortFree(std::stoi(httpsPort))) return MessageRefusal(msg::uPortOccupied, httpsPort);
  return {};
}

SRefusal CheckServerPort(const std::string& port) {
  if (!oIsValidPort(port)) return TextRefusal("DlgSelectPortSvrInvalid");
  if (!oIsPortFree(std::stoi(port))) return TextRefusal("DlgSelectPortSvrUsed");
  StoreVar("Port", port);
  return {};
}

std::vector<std::string> vServerPortChoices(int firstVisitPort) {
  std::set<int> used;
  if (!oGetUsedTcpPorts(used)) return {};
  // The current and the first port only while free: a port in use is refused anyway.
  std::set<int> ports;
  const std::string current = sGetSetupVar("Port");
  for (int port : {firstVisitPort, oIsValidPort(current) ? std::stoi(current) : 0})
    if (port > 0 && !used.count(port)) ports.insert(port);
  if (!oPickFreePorts(ports, 10, true)) return {};
  std::vector<std::string> texts;
  for (int port : ports) texts.push_back(std::to_string(port));
  std::sort(texts.begin(), texts.end());
  return texts;
}

SRefusal CheckClientAddress(const std::string& host, const std::string& port, const std::string& suffix) {
  if (SRefusal refusal = CheckServerName(host); refusal.oRefused()) return refusal;
  StoreVar("IpAddress" + suffix, host);
  if (!oIsValidPort(port)) return MessageRefusal(msg::uPortInvalid);
  StoreVar("Port" + suffix, port);
  return {};
}

SRefusal CheckIpClient(const std::string& address, bool mayBeEmpty) {
  if (!(mayBeEmpty && address.empty())) {
    if (oLooksLikeIPv4(address) && !oIsValidIPv4(address)) return MessageRefusal(msg::uIpAddressInvalid);
    if (!oLooksLikeIPv4(address) && !oIsValidHostName(address)) return MessageRefusal(msg::uServerNameInvalid);
  }
  StoreVar("IpAddress", address);
  return {};
}

std::vector<std::string> vIpHostChoices() {
  std::set<std::string> choices{"localhost"};
  if (const std::string preset = sGetSetupVar("IpAddress"); !preset.empty()) choices.insert(preset);
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) choices.insert(host);
  if (const std::string dns = sGetComputerNameDns(); dns != "unknown") choices.insert(dns);
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
      if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
      char text[INET_ADDRSTRLEN] = {};
      const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
      if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) choices.insert(text);
    }
    freeifaddrs(list);
  }
  return {choices.begin(), choices.end()};
}

SRefusal CheckAccount(const std::string& user, const std::string& password, const std::string& repeat) {
  if (user.empty()) return MessageRefusal(msg::uFillAllFields);
  if (SRefusal refusal = CheckPasswordPair(password, repeat, guShortPasswordChars); refusal.oRefused())
    return refusal;
  StoreVar("UserName", user);
  StorePasswordVar("Password", password);
  return {};
}

SRefusal CheckFilePassword(const std::string& file, const std::string& password, const std::string& repeat,
                           const std::string& fileVar, const std::string& passwordVar) {
  SRefusal refusal = CheckPasswordPair(password, repeat, guShortPasswordChars);
  // A file's password may hold a "|": only the account passwords refuse it.
  if (refusal.uMsgId == msg::uPasswordHasBar) refusal = {};
  if (refusal.oRefused()) return refusal;
  StoreVar(fileVar, file);
  StorePasswordVar(passwordVar, password);
  return {};
}
