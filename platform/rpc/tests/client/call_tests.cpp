// Calls of our client to our server: statuses, callbacks, many threads on one
// binding, and what a killed peer leaves behind.
#include "loopback_listener.h"
#include "rpc_fixture.h"

#include <chrono>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

using namespace rpctest;

TEST_F(RpcServerTest, PingAndLargeEcho) {
  const SRpcClientInterface ping{PingInterfaceId(), {}};
  EXPECT_EQ(vRpcCall(h(), ping, 0, {}), std::vector<std::uint8_t>{1});
  // The same connection then alters its context for the test interface.
  std::vector<std::uint8_t> payload(300 * 1024);
  // The factor 13 is odd, so the bytes run through all 256 values before they repeat, and a lost
  // or shifted byte shows. At 300 KiB the stub exceeds what a 16-bit fragment length can describe,
  // so both directions need several fragments.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 13);
  CNdrWriter in;
  in.WriteConformance(static_cast<std::uint32_t>(payload.size()));
  in.WriteBytes(payload);
  // The echo returns the count and the bytes in the form they were sent, so the whole answer can
  // be compared with the request's stub.
  EXPECT_EQ(vRpcCall(h(), mTest, eEcho, in.vData()), in.vData());
}

TEST_F(RpcServerTest, StatusesOfFailedCalls) {
  // The server that gets killed runs in a process of its own, so the test and its fixture's server
  // survive. It prints its port after it has begun to listen, so reading that line also waits
  // until it can be reached.
  CPeerProcess dying("serve");
  const std::string dyingPort = dying.sReadLine();
  CBinding toDying("127.0.0.1", dyingPort);
  std::uint16_t freePort = 0;
  ::close(iLoopbackListener(freePort));  // a port nobody listens on now
  CBinding refused("127.0.0.1", std::to_string(freePort));
  // The top-level domain "invalid" is reserved and does not resolve, so this row fails at the name
  // lookup and not at the connect.
  CBinding unknownHost("zeran-rpc-test.invalid", "8282");
  // The handle's value is kept after the counter is closed. It is still well formed on the wire,
  // so the refusal has to come from the server's lookup and not from unmarshalling.
  const SContextHandle closed = hOpenCounter(0, mTest);
  CNdrWriter closeIt;
  closeIt.WriteContextHandle(closed);
  vRpcCall(h(), mTest, eCloseCounter, closeIt.vData());
  CNdrWriter useClosed;
  useClosed.WriteContextHandle(closed);
  useClosed.WriteInt32(1);
  CNdrWriter useNull;
  useNull.WriteContextHandle(SContextHandle{});
  useNull.WriteInt32(1);
  const SRpcClientInterface unknownIf{SRpcSyntaxId::FromString("01234567-89ab-cdef-0123-456789abcdef", 1, 0), {}};
  // Both take the test interface's UUID and change just the version: 1.1 asks for a higher minor
  // version than the server offers, 2.0 for another major one.
  const SRpcClientInterface newerMinor{SRpcSyntaxId::FromString("6c3d2a10-4b7e-4f2a-9d31-0a1b2c3d4e5f", 1, 1), {}};
  const SRpcClientInterface otherMajor{SRpcSyntaxId::FromString("6c3d2a10-4b7e-4f2a-9d31-0a1b2c3d4e5f", 2, 0), {}};
  // The count reads 0x0000FFFF, that is 65535 elements, but a single byte follows it.
  const std::vector<std::uint8_t> shortEcho = {0xFF, 0xFF, 0, 0, 1};

  // Most rows share the fixture's binding, so each fault must also leave it usable for the rows
  // after it. The last three need bindings of their own, because there the server dies or is not
  // reached at all.
  const struct {
    const char* name;
    RPC_BINDING_HANDLE binding;
    const SRpcClientInterface* iface;
    std::uint16_t opnum;
    std::vector<std::uint8_t> in;
    RPC_STATUS status;
  } cases[] = {
      {"unknown opnum", h(), &mTest, 42, {}, RPC_S_PROCNUM_OUT_OF_RANGE},
      {"unknown interface", h(), &unknownIf, 0, {}, RPC_S_UNKNOWN_IF},
      {"minor version above the server's", h(), &newerMinor, 0, {}, RPC_S_UNKNOWN_IF},
      {"other major version", h(), &otherMajor, 0, {}, RPC_S_UNKNOWN_IF},
      {"closed context handle", h(), &mTest, eAddCounter, useClosed.vData(), RPC_X_SS_CONTEXT_MISMATCH},
      {"null context handle", h(), &mTest, eAddCounter, useNull.vData(), RPC_X_SS_CONTEXT_MISMATCH},
      {"in-parameters the server cannot read", h(), &mTest, eEcho, shortEcho, RPC_X_BAD_STUB_DATA},
      {"server killed mid-call", toDying.h(), &mTest, eKillServer, {}, RPC_S_CALL_FAILED},
      {"refused port", refused.h(), &mTest, 0, {}, RPC_S_SERVER_UNAVAILABLE},
      {"unknown host", unknownHost.h(), &mTest, 0, {}, RPC_S_SERVER_UNAVAILABLE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(iStatusOf([&] { vRpcCall(c.binding, *c.iface, c.opnum, c.in); }), c.status) << c.name;
  // After the faults the binding still works.
  EXPECT_EQ(vRpcCall(h(), SRpcClientInterface{PingInterfaceId(), {}}, 0, {}), std::vector<std::uint8_t>{1});
}

TEST_F(RpcServerTest, CallbacksRunNestedOnTheCallingThread) {
  // The vector needs no lock: the callbacks run on this thread while it waits inside vRpcCall,
  // which the last check of the test confirms.
  std::vector<std::thread::id> threads;
  SRpcClientInterface withCallbacks{TestInterfaceId(), {}};
  withCallbacks.vCallbacks.push_back([&](CNdrReader& in, CNdrWriter& out) {
    threads.push_back(std::this_thread::get_id());
    const int i = in.iReadInt32();
    // A server call inside the callback goes over another connection.
    CNdrWriter echo;
    echo.WriteConformance(1);
    echo.WriteUInt8(static_cast<std::uint8_t>(i));
    // The connection in use is still busy with the outer call, which waits for this callback's
    // answer. The echo returns a four-byte count and then the byte, so back() is the value sent.
    const std::vector<std::uint8_t> echoed = vRpcCall(h(), mTest, eEcho, echo.vData());
    out.WriteInt32(10 * echoed.back());
  });
  // The argument 3 asks for three callbacks, which receive 0, 1 and 2 and return ten times that.
  // The answer holds their sum, 30, followed by the status the server saw.
  const std::vector<std::uint8_t> answer = vRpcCall(h(), withCallbacks, eCallBack, vInt32(3));
    CNdrReader out(answer);
  EXPECT_EQ(out.iReadInt32(), 0 + 10 + 20);
  EXPECT_EQ(out.iReadInt32(), RPC_S_OK);
  EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

TEST_F(RpcServerTest, AFailingCallbackGivesTheServerAFault) {
  // A raised CRpcException carries its own status to the server, while any other exception has
  // none to carry and arrives as a failed call.
  const struct {
    const char* name;
    RpcCallbackHandler handler;
    RPC_STATUS serverSees;
  } cases[] = {
      {"status raised", [](CNdrReader&, CNdrWriter&) { throw CRpcException(5); }, 5},
      {"other exception", [](CNdrReader&, CNdrWriter&) { throw std::runtime_error("x"); }, RPC_S_CALL_FAILED},
      {"callback the client lacks", RpcCallbackHandler{}, RPC_S_PROCNUM_OUT_OF_RANGE},
  };
  for (const auto& c : cases) {
    // The missing callback is an empty function in the list rather than an empty list, so the
    // entry exists but cannot be called.
    SRpcClientInterface iface{TestInterfaceId(), {c.handler}};
    const std::vector<std::uint8_t> answer = vRpcCall(h(), iface, eCallBack, vInt32(2));
    CNdrReader out(answer);
    // The outer call itself succeeds. The sum stays 0 because no callback returned a value, and
    // the callback's failure travels as the second number of the answer.
    EXPECT_EQ(out.iReadInt32(), 0) << c.name;
    EXPECT_EQ(out.iReadInt32(), c.serverSees) << c.name;
  }
}

TEST_F(RpcServerTest, ManyThreadsShareAContextHandleAcrossConnections) {
  constexpr int kThreads = 8;
  constexpr int kCalls = 500;
  const SContextHandle counter = hOpenCounter(0, mTest);
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kCalls; ++i) {
        CNdrWriter in;
        in.WriteContextHandle(counter);
        in.WriteInt32(1);
        // iStatusOf turns a failure into a status, because an exception that left the thread's
        // function would end the whole test process.
        if (iStatusOf([&] { vRpcCall(h(), mTest, eAddCounter, in.vData()); }) != RPC_S_OK) ++failures;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  CNdrWriter in;
  in.WriteContextHandle(counter);
  // Adding 0 reads the counter without changing it. With 8 threads of 500 calls it must stand at
  // 4000, and a lost update would leave it lower.
  in.WriteInt32(0);
  const std::vector<std::uint8_t> answer = vRpcCall(h(), mTest, eAddCounter, in.vData());
    CNdrReader out(answer);
  EXPECT_EQ(out.iReadInt32(), kThreads * kCalls);
  EXPECT_GT(mState.addThreads.size(), 1u) << "the calls ran side by side on several connections";
}

TEST_F(RpcServerTest, RundownWhenTheClientProcessIsKilled) {
  // The peer prints "ready" after its open call has returned, so once that line is read the server
  // is sure to hold the counter.
  CPeerProcess client("hold " + std::to_string(mServer.uPort()));
  ASSERT_EQ(client.sReadLine(), "ready");
  EXPECT_EQ(mServer.uOpenContexts(), 1u);
  EXPECT_EQ(mState.iRundowns, 0);
  // A killed process sends no close for its handle, so the server has to notice the broken
  // connection and run the handle down itself.
  client.Kill();
  // The rundown happens on a server thread at a time the test cannot know, so it polls for up to
  // 200 times 50 ms, or ten seconds, and stops early on success.
  for (int i = 0; i < 200 && mState.iRundowns == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(mState.iRundowns, 1);
  EXPECT_EQ(mServer.uOpenContexts(), 0u);
}

TEST_F(RpcServerTest, IdleConnectionKeepsTheGroupsHandlesOpen) {
  // The handle is dropped on purpose: nothing closes the counter, so its end has to come from the
  // rundown.
  hOpenCounter(1, mTest);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(mServer.uOpenContexts(), 1u);
  EXPECT_EQ(mState.iRundowns, 0);
  mpBinding.reset();  // freeing the binding closes its connections
  for (int i = 0; i < 200 && mState.iRundowns == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(mState.iRundowns, 1);
}

}  // namespace

namespace {

TEST(RpcPool, AConnectionTheServerClosedWhileIdleIsNotUsed) {
  const SRpcClientInterface ping{rpctest::PingInterfaceId(), {}};
  // Held by pointer so that this server can be destroyed in the middle of the test while the
  // binding lives on with its pooled connection.
  auto first = std::make_unique<CRpcServer>();
  first->AddInterface(rpctest::PingInterface());
  ASSERT_EQ(first->Listen(), RPC_S_OK);
  const std::uint16_t port = first->uPort();
  rpctest::CBinding binding("127.0.0.1", std::to_string(port));
  EXPECT_EQ(vRpcCall(binding.h(), ping, 0, {}), std::vector<std::uint8_t>{1});
  first.reset();  // sends shutdown on the idle connection and closes it
  // A moment for the close to arrive, no more: a connection that answered
  // only just now is asked too.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  CRpcServer second;
  // This ping answers false, so the byte 0 below proves that the second server replied. It has to
  // take the same port, because the binding keeps its address.
  second.AddInterface(rpctest::PingInterface(false));
  ASSERT_EQ(second.Listen("127.0.0.1", port), RPC_S_OK);
  EXPECT_EQ(vRpcCall(binding.h(), ping, 0, {}), std::vector<std::uint8_t>{0}) << "a new connection to the new server";
}

}  // namespace
