// One connection of a client binding: connect, bind into the binding's
// association group, presentation contexts per interface, and calls with the
// server's callbacks answered on the calling thread.
#pragma once

#include "pdu/channel.h"
#include "rpc/rpc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rpcclient {

class CClientConnection {
 public:
  // Connects (TCP keep-alive, no delay) and binds iface, joining assocGroup
  // (0: a new group, whose id is stored there). Throws CRpcException:
  // RPC_S_SERVER_UNAVAILABLE when the host is unknown, refuses or does not
  // answer; RPC_S_CALL_FAILED_DNE when the connection is lost in the bind;
  // RPC_S_UNKNOWN_IF / RPC_S_UNSUPPORTED_TRANS_SYN for a rejected context;
  // RPC_S_CALL_CANCELLED when the server stays silent longer than
  // timeoutMs (0: the connect waits 10 s, a read for ever).
  static std::unique_ptr<CClientConnection> pOpen(const std::string& host, std::uint16_t port,
                                                  std::uint32_t& assocGroup, const SRpcSyntaxId& iface,
                                                  int timeoutMs = 0);
  std::vector<std::uint8_t> vCall(const SRpcClientInterface& iface, std::uint16_t opnum,
                                  std::span<const std::uint8_t> stub);
  // False once the stream broke, or when the idle connection has received
  // something (the server closed it or sent shutdown), however recently it
  // answered: a request sent on it would fail as though it had gone out.
  bool oUsable() const;

 private:
  explicit CClientConnection(int fd) : mChannel(fd) {}
  // Binds (first time) or alters the context for iface; returns its id.
  std::uint16_t uContextFor(const SRpcSyntaxId& iface, std::uint32_t* assocGroup);
  void AnswerCallback(const SRpcClientInterface& iface, std::uint32_t callId, std::uint16_t contextId,
                      std::uint16_t number, std::vector<std::uint8_t> in);
  bool oSend(std::span<const std::uint8_t> bytes);
  bool oSendFragments(rpcpdu::ePduType type, std::uint32_t callId, std::uint16_t contextId, std::uint16_t opnum,
                      std::span<const std::uint8_t> stub);
  [[noreturn]] void Fail(RPC_STATUS status);
  // The stream ended: a time-out, else the status given.
  [[noreturn]] void FailClosed(RPC_STATUS status);

  rpcpdu::CSocketChannel mChannel;
  std::vector<std::pair<SRpcSyntaxId, std::uint16_t>> mvContexts;
  std::uint16_t muMaxXmit = rpcpdu::kMaxFragment;
  std::uint16_t muMaxRecv = rpcpdu::kMaxFragment;
  std::uint32_t muNextCallId = 1;
  bool moBroken = false;
};

}  // namespace rpcclient
