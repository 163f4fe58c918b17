// A server on the skeleton on a free loopback port with the implicit binding
// ghBinding pointing at it, for the tests that call through the stubs.
#pragma once

#include "rpcmain/rpcmain.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace rpcsample {

class CLoopbackServer {
 public:
  explicit CLoopbackServer(CRpcMainHandler& handler) : CLoopbackServer(RpcMainServerInterface(handler)) {}
  // The handlers of the interface's opnums, in place of the skeleton's.
  explicit CLoopbackServer(SRpcServerInterface iface) {
    mServer.AddInterface(std::move(iface));
    EXPECT_EQ(mServer.Listen(), RPC_S_OK);
    const std::string port = std::to_string(mServer.uPort());
    RPC_CSTR text = nullptr;
    RpcStringBindingComposeA(nullptr, reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncacn_ip_tcp")),
                             reinterpret_cast<RPC_CSTR>(const_cast<char*>("127.0.0.1")),
                             reinterpret_cast<RPC_CSTR>(const_cast<char*>(port.c_str())), nullptr, &text);
    EXPECT_EQ(RpcBindingFromStringBindingA(text, &ghBinding), RPC_S_OK);
    RpcStringFreeA(&text);
  }
  ~CLoopbackServer() {
    RpcBindingFree(&ghBinding);
    mServer.Stop();
  }
  CLoopbackServer(const CLoopbackServer&) = delete;
  CLoopbackServer& operator=(const CLoopbackServer&) = delete;
  CRpcServer& rServer() { return mServer; }

 private:
  CRpcServer mServer;
};

}  // namespace rpcsample
