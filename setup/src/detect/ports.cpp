// TCP ports in use and free, and dotted IPv4 addresses.
#include <climits>
#include <fstream>

#include "probes/detect.h"

namespace {
constexpr int gaiReservedPorts[] = {80, 443, 8007, 8009, 8080, 8181, 8282, 8290, 8443, 8484, 8585, 8686, 8787, 8888, 8989};

// The local ports of a table of /proc/net: "sl local_address:port ...".
bool oReadPorts(const char* table, std::set<int>& ports) {
  std::ifstream in(table);
  if (!in) return false;
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    const std::size_t colon = line.find(':', line.find(':') + 1);
    if (colon == std::string::npos) continue;
    ports.insert(static_cast<int>(std::stoul(line.substr(colon + 1, 4), nullptr, 16)));
  }
  return true;
}
}  // namespace

bool oGetUsedTcpPorts(std::set<int>& ports) {
  const bool v4 = oReadPorts("/proc/net/tcp", ports);
  const bool v6 = oReadPorts("/proc/net/tcp6", ports);
  return v4 || v6;
}

bool oIsPortFree(int port) {
  std::set<int> used;
  return oGetUsedTcpPorts(used) && !used.count(port);
}

bool oPickFreePorts(std::set<int>& ports, int wanted, bool webPortsFirst) {
  std::set<int> used;
  if (!oGetUsedTcpPorts(used)) return false;
  auto enough = [&] { return static_cast<int>(ports.size()) >= wanted; };
  if (webPortsFirst)
    for (int port : {80, 8007})
      if (!used.count(port)) {
        ports.insert(port);
        if (enough()) return true;
      }
  used.insert(std::begin(gaiReservedPorts), std::end(gaiReservedPorts));
  for (int candidate = 8001; candidate <= 65535; ++candidate) {
    if (used.count(candidate)) continue;
    ports.insert(candidate);
    if (enough()) return true;
  }
  return false;
}

bool oIsValidIPv4(const std::string& text) {
  if (text.size() >= 16) return false;
  int groups = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string group = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (group.empty() || group.find_first_not_of("0123456789") != std::string::npos || std::stoll(group) > 255)
      return false;
    ++groups;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return groups == 4;
}

bool oLooksLikeIPv4(const std::string& text) {
  return !text.empty() && text[0] >= '1' && text[0] <= '9' && text.find('.') != std::string::npos;
}

bool oIsValidHostName(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
      return false;
  return true;
}

bool oHasNoBlanks(const std::string& text) { return !text.empty() && text.find_first_of(" \t") == std::string::npos; }

bool oIsValidPort(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int port = std::stoi(text);
  return port >= 1 && port <= 65535;
}
