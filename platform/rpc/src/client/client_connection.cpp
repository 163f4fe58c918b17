// A client connection and its call loop.
#include "client/client_connection.h"

#include "pdu/status_map.h"
#include "rpc/ndr.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace rpcclient {

using namespace rpcpdu;

namespace {

constexpr int kConnectTimeoutMs = 10000;

// A connected socket to one of the host's addresses, or -1. A time-out
// limits the connect and, as the socket's own, each send and receive.
int iConnect(const std::string& host, std::uint16_t port, int timeoutMs) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    bool connected = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int error = 0;
      socklen_t length = sizeof error;
      connected = ::poll(&p, 1, timeoutMs > 0 ? timeoutMs : kConnectTimeoutMs) == 1 &&
                  ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (!connected) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  if (fd >= 0) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    if (timeoutMs > 0) {
      const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }
  }
  return fd;
}

RPC_STATUS iStatusOfNak(std::uint16_t reason) {
  switch (reason) {
    case kNakProtocolVersion:
      return RPC_S_PROTOCOL_ERROR;
    case 1:  // temporary congestion
    case kNakLocalLimit:
      return RPC_S_SERVER_TOO_BUSY;
    default:
      return RPC_S_CALL_FAILED_DNE;
  }
}

}  // namespace

std::unique_ptr<CClientConnection> CClientConnection::pOpen(const std::string& host, std::uint16_t port,
                                                            std::uint32_t& assocGroup, const SRpcSyntaxId& iface,
                                                            int timeoutMs) {
  const int fd = iConnect(host, port, timeoutMs);
  if (fd < 0) throw CRpcException(RPC_S_SERVER_UNAVAILABLE);
  std::unique_ptr<CClientConnection> connection(new CClientConnection(fd));
  connection->uContextFor(iface, &assocGroup);
  return connection;
}

bool CClientConnection::oUsable() const { return !moBroken && !mChannel.oReadable(); }

void CClientConnection::Fail(RPC_STATUS status) {
  moBroken = true;
  throw CRpcException(status);
}

void CClientConnection::FailClosed(RPC_STATUS status) { Fail(mChannel.oTimedOut() ? RPC_S_CALL_CANCELLED : status); }

bool CClientConnection::oSend(std::span<const std::uint8_t> bytes) {
  if (!moBroken && !mChannel.oWriteAll(bytes)) moBroken = true;
  return !moBroken;
}

bool CClientConnection::oSendFragments(ePduType type, std::uint32_t callId, std::uint16_t contextId,
                                       std::uint16_t opnum, std::span<const std::uint8_t> stub) {
  if (!moBroken && !oWriteFragments(mChannel, type, callId, contextId, opnum, stub, muMaxXmit)) moBroken = true;
  return !moBroken;
}

std::uint16_t CClientConnection::uContextFor(const SRpcSyntaxId& iface, std::uint32_t* assocGroup) {
  for (const auto& [id, contextId] : mvContexts)
    if (id == iface) return contextId;
  const bool first = assocGroup != nullptr;
  SBind bind;
  bind.uAssocGroup = first ? *assocGroup : 0;
  const auto contextId = static_cast<std::uint16_t>(mvContexts.size());
  bind.vElements.push_back(SContextElement{contextId, iface, {NdrSyntax()}});
  const std::uint32_t callId = muNextCallId++;
  if (!oSend(vEncodeBind(first ? ePduBind : ePduAlterContext, callId, bind))) FailClosed(RPC_S_CALL_FAILED_DNE);
  SFragment fragment;
  const eFragmentRead read = eReadFragment(mChannel, kMaxFragment, fragment);
  if (read == eFragmentClosed) FailClosed(RPC_S_CALL_FAILED_DNE);
  if (read == eFragmentMalformed || fragment.header.uCallId != callId) Fail(RPC_S_PROTOCOL_ERROR);
  const std::uint8_t type = fragment.header.uType;
  if (type == ePduBindNak) {
    std::uint16_t reason = kNakNotSpecified;
    oDecodeBindNak(fragment.bytes, reason);
    Fail(iStatusOfNak(reason));
  }
  if (type == ePduFault) {
    SCallPdu fault;
    Fail(oDecodeCall(fragment.bytes, fragment.header, fault) ? iStatusFromWire(fault.uStatus) : RPC_S_PROTOCOL_ERROR);
  }
  SBindAck ack;
  if (type != (first ? ePduBindAck : ePduAlterContextResp) || !oDecodeBindAck(fragment.bytes, ack) ||
      ack.vResults.size() != 1)
    Fail(RPC_S_PROTOCOL_ERROR);
  if (first) {
    // The ack's sizes are the server's: we send what it receives.
    muMaxXmit = std::clamp<std::uint16_t>(ack.uMaxRecv, kMinFragment, kMaxFragment);
    muMaxRecv = std::clamp<std::uint16_t>(ack.uMaxXmit, kMinFragment, kMaxFragment);
    *assocGroup = ack.uAssocGroup;
  }
  const SBindResult& result = ack.vResults.front();
  if (result.uResult != kResultAccept) {
    // A rejected context leaves the connection usable for others.
    throw CRpcException(result.uReason == kReasonTransferSyntax ? RPC_S_UNSUPPORTED_TRANS_SYN : RPC_S_UNKNOWN_IF);
  }
  mvContexts.emplace_back(iface, contextId);
  return contextId;
}

std::vector<std::uint8_t> CClientConnection::vCall(const SRpcClientInterface& iface, std::uint16_t opnum,
                                                   std::span<const std::uint8_t> stub) {
  const std::uint16_t contextId = uContextFor(iface.id, nullptr);
  const std::uint32_t callId = muNextCallId++;
  if (!oSendFragments(ePduRequest, callId, contextId, opnum, stub)) FailClosed(RPC_S_CALL_FAILED_DNE);
  CStubAssembler response;
  CStubAssembler callback;
  std::uint16_t callbackNumber = 0;
  SFragment fragment;
  for (;;) {
    const eFragmentRead read = eReadFragment(mChannel, muMaxRecv, fragment);
    if (read == eFragmentClosed) FailClosed(RPC_S_CALL_FAILED);
    const SPduHeader& header = fragment.header;
    if (read == eFragmentOk && header.uType == ePduShutdown) Fail(RPC_S_CALL_FAILED);  // the server is going
    SCallPdu call;
    if (read == eFragmentMalformed || header.uCallId != callId || !oDecodeCall(fragment.bytes, header, call))
      Fail(RPC_S_PROTOCOL_ERROR);
    if (header.uType == ePduFault) throw CRpcException(iStatusFromWire(call.uStatus));
    if (header.uType == ePduRequest) {
      if (header.uFlags & kFirstFrag) callbackNumber = call.uOpnum;
      const eAssembly step = callback.eAdd(header, call);
      if (step == eAssemblyDone) AnswerCallback(iface, callId, contextId, callbackNumber, callback.vTake());
      else if (step != eAssemblyMore) Fail(RPC_S_PROTOCOL_ERROR);
      if (moBroken) Fail(RPC_S_CALL_FAILED);
      continue;
    }
    if (header.uType != ePduResponse) Fail(RPC_S_PROTOCOL_ERROR);
    switch (response.eAdd(header, call)) {
      case eAssemblyMore:
        continue;
      case eAssemblyDone:
        return response.vTake();
      default:
        Fail(RPC_S_PROTOCOL_ERROR);
    }
  }
}

void CClientConnection::AnswerCallback(const SRpcClientInterface& iface, std::uint32_t callId,
                                       std::uint16_t contextId, std::uint16_t number, std::vector<std::uint8_t> in) {
  if (number >= iface.vCallbacks.size() || !iface.vCallbacks[number]) {
    oSend(vEncodeFault(callId, contextId, kNcaOpRangeError, true));
    return;
  }
  CNdrWriter out;
  std::uint32_t faultStatus = 0;
  try {
    CNdrReader reader(in);
    iface.vCallbacks[number](reader, out);
  } catch (const CRpcException& e) {
    faultStatus = uStatusToWire(e.iStatus() == RPC_S_OK ? RPC_S_CALL_FAILED : e.iStatus());
  } catch (...) {
    faultStatus = kNcaFaultUnspecified;
  }
  if (faultStatus != 0)
    oSend(vEncodeFault(callId, contextId, faultStatus, false));
  else
    oSendFragments(ePduResponse, callId, contextId, 0, out.vData());
}

}  // namespace rpcclient
