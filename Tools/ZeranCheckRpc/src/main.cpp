// zeran-check-rpc [host] [port]: checks that a server answers its ping.
#include "check_rpc.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr unsigned kDefaultPort = 8282;
}

int main(int argc, char** argv) {
  // Text is UTF-8 here; nothing to switch.
  SetTextColor(9);
  std::printf("--------------\n  Veltrona\u00ae ZERAN  \n--------------\n\n");
  SetTextColor(15);
  if (argc < 2) {
    std::printf("Usage: ZeranCheckRpc [host] [port]\n\n");
    SetTextColor(8);
    std::printf("Default Port = %u\n", kDefaultPort);
    SetTextColor(15);
    std::fflush(stdout);
    return 1;
  }
  const char* host = argv[1];
  // Decimal, as atoi reads it: missing or no number gives 0, which means the default.
  unsigned port = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 0;
  if (port == 0) port = kDefaultPort;
  SetTextColor(8);
  std::printf("Target Server: %s\nTarget Port  : %u\n\n", host, port);
  SetTextColor(15);
  return iCheckRpcConnection(host, port);
}
