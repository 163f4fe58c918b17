// One connection of the server: binds and alter_context set up presentation
// contexts, requests are put together from their fragments and handed to the
// interface's handler, and the handler's callbacks go out on the same
// connection.
#pragma once

#include "pdu/channel.h"
#include "rpc/server.h"
#include "server/association.h"

#include <atomic>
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
};

}  // namespace rpcserver
