// The interfaces the tests serve: the ping of the connection checker's
// interface, and a test interface with echo, a counter behind a context
// handle, callbacks and a call that kills the server process.
#pragma once

#include "rpc/ndr.h"
#include "rpc/server.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace rpctest {

inline SRpcSyntaxId PingInterfaceId() { return SRpcSyntaxId::FromString("3fa489aa-f3d6-411e-94f7-46045dbe00c8", 1, 0); }
inline SRpcSyntaxId TestInterfaceId() { return SRpcSyntaxId::FromString("6c3d2a10-4b7e-4f2a-9d31-0a1b2c3d4e5f", 1, 0); }

enum eTestOpnum : std::uint16_t {
  eEcho = 0,         // [in] conformant byte array -> [out] the same array
  eOpenCounter = 1,  // [in] int32 start -> [out] context handle
  eAddCounter = 2,   // [in] context handle, int32 delta -> [out] int32 new value
  eCloseCounter = 3, // [in] context handle -> [out] context handle (null)
  eCallBack = 4,     // [in] int32 count; callback 0 with i = 0..count-1 -> [out] int32 sum, int32 fault status
  eKillServer = 5,   // the server process dies in the middle of the call
  eSample = 6,       // [in] unique wide string, unique string, int32, double, boolean, hyper -> [out] the same
  eRecord = 7,       // [in] struct { short; [unique] wide string; long n; long values[n] } -> [out] the same
};

struct SCounter {
  std::mutex mutex;
  int iValue = 0;
};

struct STestServerState {
  std::atomic<int> iRundowns{0};
  std::mutex mutex;
  std::set<std::thread::id> addThreads;  // server threads, one per connection
};

inline SRpcServerInterface PingInterface(bool answer = true) {
  return {PingInterfaceId(), {[answer](CRpcServerCall&, CNdrReader&, CNdrWriter& out) { out.WriteBoolean(answer); }}};
}

inline SRpcServerInterface TestInterface(STestServerState& state) {
  SRpcServerInterface iface{TestInterfaceId(), {}};
  iface.vHandlers.resize(8);
  iface.vHandlers[eEcho] = [](CRpcServerCall&, CNdrReader& in, CNdrWriter& out) {
    const std::uint32_t count = in.uReadConformance(1);
    out.WriteConformance(count);
    out.WriteBytes(in.vReadBytes(count));
  };
  iface.vHandlers[eOpenCounter] = [&state](CRpcServerCall& call, CNdrReader& in, CNdrWriter& out) {
    auto counter = std::make_shared<SCounter>();
    counter->iValue = in.iReadInt32();
    out.WriteContextHandle(call.hNewContext(counter, [&state](std::shared_ptr<void>&) { ++state.iRundowns; }));
  };
  iface.vHandlers[eAddCounter] = [&state](CRpcServerCall& call, CNdrReader& in, CNdrWriter& out) {
    {
      std::lock_guard lock(state.mutex);
      state.addThreads.insert(std::this_thread::get_id());
    }
    auto counter = std::static_pointer_cast<SCounter>(call.pContext(in.hReadContextHandle()));
    const int delta = in.iReadInt32();
    std::lock_guard lock(counter->mutex);
    counter->iValue += delta;
    out.WriteInt32(counter->iValue);
  };
  iface.vHandlers[eCloseCounter] = [](CRpcServerCall& call, CNdrReader& in, CNdrWriter& out) {
    call.CloseContext(in.hReadContextHandle());
    out.WriteContextHandle(SContextHandle{});
  };
  iface.vHandlers[eCallBack] = [](CRpcServerCall& call, CNdrReader& in, CNdrWriter& out) {
    const int count = in.iReadInt32();
    int sum = 0;
    RPC_STATUS status = RPC_S_OK;
    for (int i = 0; i < count && status == RPC_S_OK; ++i) {
      CNdrWriter args;
      args.WriteInt32(i);
      try {
        const std::vector<std::uint8_t> answer = call.vCallback(0, args.vData());
        CNdrReader result(answer);
        sum += result.iReadInt32();
      } catch (const CRpcException& e) {
        status = e.iStatus();
      }
    }
    out.WriteInt32(sum);
    out.WriteInt32(status);
  };
  iface.vHandlers[eKillServer] = [](CRpcServerCall&, CNdrReader&, CNdrWriter&) { ::kill(::getpid(), SIGKILL); };
  iface.vHandlers[eSample] = [](CRpcServerCall&, CNdrReader& in, CNdrWriter& out) {
    const bool hasWide = in.oReadUniquePointer();
    const std::wstring wide = hasWide ? in.sReadStringW() : std::wstring();
    const bool hasNarrow = in.oReadUniquePointer();
    const std::string narrow = hasNarrow ? in.sReadStringA() : std::string();
    const std::int32_t number = in.iReadInt32();
    const double real = in.dReadDouble();
    const bool flag = in.oReadBoolean();
    const std::int64_t hyper = in.iReadInt64();
    if (out.oWriteUniquePointer(hasWide)) out.WriteStringW(wide);
    if (out.oWriteUniquePointer(hasNarrow)) out.WriteStringA(narrow);
    out.WriteInt32(number);
    out.WriteDouble(real);
    out.WriteBoolean(flag);
    out.WriteInt64(hyper);
  };
  // A structure whose last member is a conformant array: its count is
  // hoisted to the front, the embedded pointer's pointee follows the
  // structure.
  iface.vHandlers[eRecord] = [](CRpcServerCall&, CNdrReader& in, CNdrWriter& out) {
    const std::uint32_t maxCount = in.uReadConformance(4);
    const std::int16_t tag = in.iReadInt16();
    const bool hasName = in.oReadUniquePointer();
    const std::int32_t count = in.iReadInt32();
    std::vector<std::int32_t> values;
    for (std::uint32_t i = 0; i < maxCount; ++i) values.push_back(in.iReadInt32());
    std::wstring name;
    if (hasName) in.Defer([&name](CNdrReader& r) { name = r.sReadStringW(); });
    in.FlushDeferred();
    out.WriteConformance(static_cast<std::uint32_t>(values.size()));
    out.WriteInt16(tag);
    if (out.oWriteUniquePointer(hasName)) out.Defer([name](CNdrWriter& w) { w.WriteStringW(name); });
    out.WriteInt32(count);
    for (std::int32_t v : values) out.WriteInt32(v);
    out.FlushDeferred();
  };
  return iface;
}

}  // namespace rpctest
