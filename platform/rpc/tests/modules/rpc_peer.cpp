// A peer process for the tests.
//   rpc_peer serve [false]  our server with the ping and the test interface on
//                           a free loopback port; prints the port, serves until
//                           its standard input closes. "false": the ping
//                           answers false.
//   rpc_peer hold <port>    our client: opens a counter, prints "ready" and
//                           waits to be killed.
#include "../test_interface.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

int Serve(bool pingAnswer) {
  rpctest::STestServerState state;
  CRpcServer server;
  server.AddInterface(rpctest::PingInterface(pingAnswer));
  server.AddInterface(rpctest::TestInterface(state));
  if (server.Listen("127.0.0.1", 0) != RPC_S_OK) return 2;
  std::printf("%u\n", server.uPort());
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  server.Stop();
  return 0;
}

int Hold(const std::string& port) {
  RPC_CSTR text = nullptr;
  RpcStringBindingComposeA(nullptr, (RPC_CSTR) "ncacn_ip_tcp", (RPC_CSTR) "127.0.0.1", (RPC_CSTR)port.c_str(), nullptr,
                           &text);
  RPC_BINDING_HANDLE binding = nullptr;
  if (RpcBindingFromStringBindingA(text, &binding) != RPC_S_OK) return 2;
  CNdrWriter in;
  in.WriteInt32(1);
  vRpcCall(binding, SRpcClientInterface{rpctest::TestInterfaceId(), {}}, rpctest::eOpenCounter, in.vData());
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "serve") return Serve(!(argc > 2 && std::strcmp(argv[2], "false") == 0));
  if (mode == "hold" && argc > 2) return Hold(argv[2]);
  std::fprintf(stderr, "usage: rpc_peer serve [false] | hold <port>\n");
  return 1;
}
