// One connection of the server: binds and alter_context set up presentation
// contexts, requests are put together from their fragments and handed to the
// interface's handler, and the handler's callbacks go out on the same
// connection.
#pragma once

#include "pdu/channel.h"
#include "rpc/server.h"
#include "server/association.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace rpcserver {

// What all connections of one server share.
struct SServerCore {
  std::vector<SRpcServerInterface> vInterfaces;
  CGroupRegistry groups;
  rpcpdu::CCallMemory callMemory{std::size_t{128} << 20};
  int iIdleMilliseconds = -1;  // -1: a silent connection stays
};

class CServerConnection {
 public:
  CServerConnection(SServerCore& core, rpcpdu::IRpcChannel& channel)
      : mCore(core), mChannel(channel), mRequest(&core.callMemory) {}
  ~CServerConnection();
  // Serves PDUs until the peer closes, the stream breaks or a PDU ends the
  // connection; then leaves the association group.
  void Run();
  // Sends a shutdown PDU when no call is running and it goes out without
  // waiting for the peer (the server stops).
  void SendShutdownWhenIdle();

  // Whether the connection may make room for another when the server is
  // full: no call runs, it has done nothing for `idle` and its association
  // group held no context handle (no log-on) after its last PDU. Any thread.
  bool oYieldable(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::duration idle) const;
  std::chrono::steady_clock::time_point LastActivity() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(miLastActivity.load()));
  }

  CAssociationGroup& rGroup() { return *mpGroup; }
  std::vector<std::uint8_t> vCallback(std::uint32_t callId, std::uint16_t contextId, std::uint16_t number,
                                      std::span<const std::uint8_t> in);

 private:
  // Each returns false when the connection is to end.
  bool oOnFragment(const rpcpdu::SFragment& fragment);
  bool oOnBind(const rpcpdu::SFragment& fragment);
  bool oOnRequest(const rpcpdu::SFragment& fragment);
  void Dispatch(std::uint32_t callId, std::uint16_t contextId, std::uint16_t opnum, std::span<const std::uint8_t> stub);
  bool oSend(std::span<const std::uint8_t> bytes);
  bool oSendFragments(rpcpdu::ePduType type, std::uint32_t callId, std::uint16_t contextId, std::uint16_t opnum,
                      std::span<const std::uint8_t> stub);
  void SendFault(std::uint32_t callId, std::uint16_t contextId, RPC_STATUS status, bool didNotExecute);

  SServerCore& mCore;
  rpcpdu::IRpcChannel& mChannel;
  std::shared_ptr<CAssociationGroup> mpGroup;
  std::map<std::uint16_t, const SRpcServerInterface*> mContexts;  // presentation context -> interface
  std::uint16_t muMaxXmit = rpcpdu::kMaxFragment;
  std::uint16_t muMaxRecv = rpcpdu::kMaxFragment;
  rpcpdu::CStubAssembler mRequest;
  std::uint16_t muRequestContext = 0;
  std::uint16_t muRequestOpnum = 0;
  // A call refused for want of memory: its further fragments are dropped and
  // the fault goes out after its last one.
  bool moDiscarding = false;
  std::uint32_t muDiscardedCall = 0;
  std::atomic<bool> moBroken{false};  // also read by the thread that stops the server
  std::mutex mWriteMutex;
  std::atomic<bool> moInCall{false};
  // Since the start or the last whole PDU (steady clock ticks), and whether
  // the group held a context handle then.
  std::atomic<std::chrono::steady_clock::rep> miLastActivity{std::chrono::steady_clock::now().time_since_epoch().count()};
  std::atomic<bool> moHoldsContexts{false};
  void NoteActivity();
};

}  // namespace rpcserver
