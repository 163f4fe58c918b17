// zeran-check-rpc [host] [port]: checks that a server answers its ping.
#include "check_rpc.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr unsigned kDefaultPort = 8282;

// Decimal, as a user types it: missing, 0 or no number gives the default;
// a number below 0, or too long to be one, is refused (false); one above
// 65535 is left to the binding, which names it.
bool oReadPort(const char* text, unsigned& port) {
  port = kDefaultPort;
  if (text == nullptr) return true;
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  if (end == text) return true;  // no number
  if (errno == ERANGE || number < 0 || number > 0xFFFFFFFFL) return false;
  if (number > 0) port = static_cast<unsigned>(number);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  // Text is UTF-8 here; nothing to switch.
  SetTextColor(9);
  std::printf("--------------\n  Veltrona\u00ae ZERAN  \n--------------\n\n");
  SetTextColor(15);
  if (argc < 2) {
    std::printf("Usage: zeran-check-rpc [host] [port]\n\n");
    SetTextColor(8);
    std::printf("Default Port = %u\n", kDefaultPort);
    SetTextColor(15);
    std::fflush(stdout);
    return 1;
  }
  const char* host = argv[1];
  unsigned port = kDefaultPort;
  if (!oReadPort(argc > 2 ? argv[2] : nullptr, port)) {
    std::printf("zeran-check-rpc: the port %s is not one from 1 to 65535\n", argv[2]);
    std::fflush(stdout);
    return 1;
  }
  SetTextColor(8);
  std::printf("Target Server: %s\nTarget Port  : %u\n\n", host, port);
  SetTextColor(15);
  return iCheckRpcConnection(host, port);
}
