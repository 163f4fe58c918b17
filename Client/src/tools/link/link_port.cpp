// The link port of a user: the setting, or a free port of the user's own
// where another user's program holds it.
#include "quillon/tools/link_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "quillon/base/globals.h"
#include "quillon/base/profile_store.h"

namespace {

// With kOwnPorts the search covers the ports 8284 to 9283.
constexpr std::uint16_t kFirstOwnPort = 8284;
constexpr unsigned kOwnPorts = 1000;
constexpr const char* kListening = "0A";

// A static inside the function exists from its first use on, whatever the order in which other
// globals are set up.
FnPortOwner& rOwnerLookup() {
  static FnPortOwner lookup = [](std::uint16_t port) { return oListenerOwner(port); };
  return lookup;
}

std::string sFileText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

// Returns the user id of the first listening entry for the port. A local address "0100007F:1F90"
// gives "1F90", which is port 8080. The table's heading line drops out because its fourth field is
// not "0A".
std::optional<unsigned> oListenerOwnerIn(const std::string& socketTable, std::uint16_t port) {
  std::istringstream lines(socketTable);
  std::string line;
  while (std::getline(lines, line)) {
    // "sl local_address rem_address st queues timer retransmits uid ...": the
    // local address ends in ":" and the port in four hexadecimal digits.
    std::istringstream fields(line);
    // Fields that a short line lacks stay empty, and the test of field[7] below then skips the
    // line.
    std::vector<std::string> field(8);
    for (std::string& value : field) fields >> value;
    const std::size_t colon = field[1].rfind(':');
    if (field[7].empty() || colon == std::string::npos || field[3] != kListening) continue;
    const std::string hexPort = field[1].substr(colon + 1);
    // The digits are checked before std::stoul, which throws on text that does not start with a
    // number.
    if (hexPort.size() != 4 || hexPort.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) continue;
    if (std::stoul(hexPort, nullptr, 16) != port) continue;
    if (field[7].find_first_not_of("0123456789") != std::string::npos) continue;
    return static_cast<unsigned>(std::stoul(field[7]));
  }
  return std::nullopt;
}

// A table that can't be read gives an empty text, and so no owner.
std::optional<unsigned> oListenerOwner(std::uint16_t port) {
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"})
    if (const auto owner = oListenerOwnerIn(sFileText(table), port)) return owner;
  return std::nullopt;
}

bool oBindLoopback(int socket, std::uint16_t port) {
  const int reuse = 1;
  // Lets the bind succeed while old connections of the port are still in TIME_WAIT.
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

// Tries the port by binding a socket and closing it again, so the answer holds for that moment
// only. If no socket can be created, the port counts as not free.
bool oLoopbackPortFree(std::uint16_t port) {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (probe < 0) return false;
  const bool free = oBindLoopback(probe, port);
  close(probe);
  return free;
}

// In the result the second value is 0 when the configured port is kept, and otherwise the
// configured port that was given up. User 1001 starts at 8284 + 1001 % 1000 = 8285; user 1999
// starts at 9283 and goes on with 8284.
SLinkPortChoice ChooseLinkPort(std::uint16_t configured, unsigned user, const FnPortOwner& owner) {
  const std::optional<unsigned> holder = owner(configured);
  if (!holder || *holder == user) return {configured, 0};
  // Each user starts the search at a place of his own, so that two moved
  // users seldom meet on the same port.
  for (unsigned step = 0; step < kOwnPorts; ++step) {
    const auto port = static_cast<std::uint16_t>(kFirstOwnPort + (user + step) % kOwnPorts);
    if (port != configured && !owner(port) && oLoopbackPortFree(port)) return {port, configured};
  }
  // With no free port in the whole range the configured one is returned, just as if nobody held
  // it.
  return {configured, 0};
}

// Only a move is written to the profile and the options; a kept port leaves both untouched.
SLinkPortChoice TakeUserLinkPort(std::uint16_t configured) {
  const SLinkPortChoice choice = ChooseLinkPort(configured, static_cast<unsigned>(getuid()), rOwnerLookup());
  if (choice.muTaken != 0) {
    oWriteProfileInt(L"Settings", L"ZeranLinkPort", choice.muPort);
    gOptions.muZeranLinkPort = choice.muPort;
  }
  return choice;
}

// Hands back the previous lookup, so that the caller can set it again later.
FnPortOwner SetLinkPortOwnerLookup(FnPortOwner owner) {
  FnPortOwner previous = std::move(rOwnerLookup());
  rOwnerLookup() = std::move(owner);
  return previous;
}
