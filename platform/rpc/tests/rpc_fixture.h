// A server of the test interfaces in this process, a binding to it, and the
// peer program in a process of its own.
#pragma once

#include "test_interface.h"

#include "rpc/ndr.h"
#include "rpc/rpc.h"
#include "rpc/server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace rpctest {

// A binding handle from "ncacn_ip_tcp:host[port]", freed with the object.
class CBinding {
 public:
  CBinding(const std::string& host, const std::string& port) {
    RPC_CSTR text = nullptr;
    EXPECT_EQ(RpcStringBindingComposeA(nullptr, (RPC_CSTR) "ncacn_ip_tcp", (RPC_CSTR)host.c_str(),
                                       (RPC_CSTR)port.c_str(), nullptr, &text),
              RPC_S_OK);
    EXPECT_EQ(RpcBindingFromStringBindingA(text, &mHandle), RPC_S_OK);
    RpcStringFreeA(&text);
  }
  ~CBinding() { RpcBindingFree(&mHandle); }
  RPC_BINDING_HANDLE h() const { return mHandle; }

 private:
  RPC_BINDING_HANDLE mHandle = nullptr;
};

// The status a call raises, or RPC_S_OK.
template <typename F>
RPC_STATUS iStatusOf(F&& call) {
  try {
    call();
    return RPC_S_OK;
  } catch (const CRpcException& e) {
    return e.iStatus();
  }
}

inline std::vector<std::uint8_t> vInt32(std::int32_t v) {
  CNdrWriter w;
  w.WriteInt32(v);
  return w.vTake();
}

class RpcServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mServer.AddInterface(PingInterface());
    mServer.AddInterface(TestInterface(mState));
    ASSERT_EQ(mServer.Listen(), RPC_S_OK);
    mpBinding = std::make_unique<CBinding>("127.0.0.1", std::to_string(mServer.uPort()));
  }
  RPC_BINDING_HANDLE h() const { return mpBinding->h(); }

  SContextHandle hOpenCounter(int start, const SRpcClientInterface& iface) {
    const std::vector<std::uint8_t> answer = vRpcCall(h(), iface, eOpenCounter, vInt32(start));
    CNdrReader out(answer);
    return out.hReadContextHandle();
  }

  STestServerState mState;
  CRpcServer mServer;
  std::unique_ptr<CBinding> mpBinding;
  SRpcClientInterface mTest{TestInterfaceId(), {}};
};

// The peer program with arguments; its standard output is read line by line.
class CPeerProcess {
 public:
  explicit CPeerProcess(const std::string& arguments);
  ~CPeerProcess();
  std::string sReadLine();
  void Kill();
  int iPid() const { return miPid; }

 private:
  int miPid = -1;
  FILE* mpOut = nullptr;
  int miIn = -1;
};

}  // namespace rpctest
