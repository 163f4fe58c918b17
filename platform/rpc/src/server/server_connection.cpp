// The PDU loop of one server connection.
#include "server/server_connection.h"

#include "pdu/status_map.h"

#include <algorithm>

namespace rpcserver {

using namespace rpcpdu;

namespace {

// The interface a context element asks for: UUID and major version equal, a
// minor version not above ours.
const SRpcServerInterface* pFindInterface(const std::vector<SRpcServerInterface>& interfaces, const SRpcSyntaxId& id) {
  // The minor version is compatible downwards: an interface 1.2 serves requests for 1.0 to 1.2,
  // not 1.3 or 2.0. The result points into the vector and is kept in mContexts, so the vector must
  // not change once connections have bound.
  for (const SRpcServerInterface& iface : interfaces)
    if (iface.id.aUuid == id.aUuid && iface.id.uMajor == id.uMajor && id.uMinor <= iface.id.uMinor) return &iface;
  return nullptr;
}

// A proposal outside the range is moved to its nearer end, so 0 becomes kMinFragment.
std::uint16_t uNegotiated(std::uint16_t proposed) {
  return std::clamp<std::uint16_t>(proposed, kMinFragment, kMaxFragment);
}

}  // namespace

// Leaves the group if Run has not done so; Run resets the pointer, so the group's connection count
// drops once.
CServerConnection::~CServerConnection() {
  if (mpGroup) mCore.groups.Leave(mpGroup);
}

void CServerConnection::Run() {
  mChannel.SetIdleLimit(mCore.iIdleMilliseconds);
  SFragment fragment;
  while (!moBroken) {
    const eFragmentRead read = eReadFragment(mChannel, muMaxRecv, fragment);
    if (read != eFragmentOk) {
      // Only a malformed fragment in the middle of a request has a call to answer. Other failed
      // reads end the loop without a word.
      if (read == eFragmentMalformed && mRequest.oActive())
        SendFault(mRequest.uCallId(), muRequestContext, RPC_S_PROTOCOL_ERROR, true);
      break;
    }
    // Noted before the handling too, so that a connection that was idle until now does not look
    // idle while its fragment is worked on.
    NoteActivity();
    const bool goOn = oOnFragment(fragment);
    NoteActivity();  // after the call: its log-on counts now
    if (!goOn) break;
  }
  // Left here and not in the destructor, because the object outlives its thread until the server
  // reaps it, and the rundown should not wait for that.
  if (mpGroup) {
    mCore.groups.Leave(mpGroup);
    mpGroup.reset();
  }
}

// Keeps the answer about open handles as a flag, so that oYieldable, called by the accepting
// thread, need not ask the group.
void CServerConnection::NoteActivity() {
  miLastActivity = std::chrono::steady_clock::now().time_since_epoch().count();
  moHoldsContexts = mpGroup && mpGroup->uOpenContexts() > 0;
}

// A handler may run longer than the idle time without any activity being noted; moInCall keeps its
// connection from being taken. With an idle time of 5 s, a connection quiet for 6 s without
// handles may yield.
bool CServerConnection::oYieldable(std::chrono::steady_clock::time_point now,
                                   std::chrono::steady_clock::duration idle) const {
  return !moInCall && !moHoldsContexts && !moBroken && now - LastActivity() >= idle;
}

// The result tells Run whether to read on; false ends the connection.
bool CServerConnection::oOnFragment(const SFragment& fragment) {
  switch (fragment.header.uType) {
    case ePduBind:
    case ePduAlterContext:
      return oOnBind(fragment);
    case ePduRequest:
      return oOnRequest(fragment);
    default:
      // Responses and faults outside a callback, and PDUs only a server
      // sends, have no place here; the connection goes on.
      return true;
  }
}

bool CServerConnection::oOnBind(const SFragment& fragment) {
  const bool isBind = fragment.header.uType == ePduBind;
  SBind bind;
  // oSend returns true when the nak went out, so the connection stays open after a refusal.
  if (!oDecodeBind(fragment.bytes, bind)) return oSend(vEncodeBindNak(fragment.header.uCallId, kNakNotSpecified));
  // A second bind would join another group and lose the pointer needed to leave the first.
  if (isBind && mpGroup) return oSend(vEncodeBindNak(fragment.header.uCallId, kNakNotSpecified));
  if (!isBind && !mpGroup) return oSend(vEncodeFault(fragment.header.uCallId, 0, kNcaProtocolError, true));
  SBindAck ack;
  if (isBind) {
    // Joined before the elements are looked at, so the connection belongs to the group even if
    // every element is rejected.
    mpGroup = mCore.groups.pJoin(bind.uAssocGroup);
    // We send what the client can receive and receive what it sends.
    muMaxXmit = uNegotiated(bind.uMaxRecv);
    muMaxRecv = uNegotiated(bind.uMaxXmit);
  }
  // An alter_context is answered with the sizes its bind settled; it does not negotiate them
  // again.
  ack.uMaxXmit = muMaxXmit;
  ack.uMaxRecv = muMaxRecv;
  ack.uAssocGroup = mpGroup->uId();
  const SRpcSyntaxId ndr = NdrSyntax();
  for (const SContextElement& element : bind.vElements) {
    SBindResult result;
    const SRpcServerInterface* iface = pFindInterface(mCore.vInterfaces, element.abstractSyntax);
    const bool ndrOffered = std::find(element.vTransferSyntaxes.begin(), element.vTransferSyntaxes.end(), ndr) !=
                            element.vTransferSyntaxes.end();
    if (!iface) {
      result = {kResultProviderReject, kReasonAbstractSyntax, SRpcSyntaxId{}};
    } else if (!ndrOffered) {
      result = {kResultProviderReject, kReasonTransferSyntax, SRpcSyntaxId{}};
    } else {
      result = {kResultAccept, 0, ndr};
      // Later requests find their interface by this id. An accepted element with an id already in
      // use replaces the entry; a rejected one leaves it as it was.
      mContexts[element.uContextId] = iface;
    }
    // One result per element, in the order of the request, because results carry no context id and
    // are matched by position.
    ack.vResults.push_back(result);
  }
  const ePduType type = isBind ? ePduBindAck : ePduAlterContextResp;
  return oSend(vEncodeBindAck(type, fragment.header.uCallId, ack));
}

bool CServerConnection::oOnRequest(const SFragment& fragment) {
  SCallPdu call;
  if (!oDecodeCall(fragment.bytes, fragment.header, call)) {
    SendFault(fragment.header.uCallId, 0, RPC_S_PROTOCOL_ERROR, true);
    return !moBroken;
  }
  const bool first = (fragment.header.uFlags & kFirstFrag) != 0;
  const bool last = (fragment.header.uFlags & kLastFrag) != 0;
  // The rest of a call refused for memory is dropped and answered at its last fragment. If
  // fragment 2 of 5 was refused, 3 and 4 vanish and 5 brings the fault.
  if (moDiscarding) {
    if (!first && fragment.header.uCallId == muDiscardedCall) {
      if (last) {
        moDiscarding = false;
        SendFault(muDiscardedCall, muRequestContext, RPC_S_SERVER_OUT_OF_MEMORY, true);
      }
      return !moBroken;
    }
    moDiscarding = false;  // the peer gave the refused call up
  }
  // Dispatch uses the context and opnum of the first fragment, whatever later ones carry.
  if (first) {
    muRequestContext = call.uContextId;
    muRequestOpnum = call.uOpnum;
  }
  switch (mRequest.eAdd(fragment.header, call)) {
    case eAssemblyMore:
      return true;
    case eAssemblyOutOfOrder:
      SendFault(fragment.header.uCallId, call.uContextId, RPC_S_PROTOCOL_ERROR, true);
      return !moBroken;
    case eAssemblyTooLarge:
      // Unlike a shortage of shared memory, a request that is too large ends the connection after
      // its fault.
      SendFault(fragment.header.uCallId, call.uContextId, RPC_S_SERVER_OUT_OF_MEMORY, true);
      return false;
    case eAssemblyNoMemory:
      // The calls of all connections hold what the server allows: this one
      // is refused, the connection stays.
      mRequest.Reset();
      // With no fragment left to discard, the fault goes out now.
      if (last) {
        SendFault(fragment.header.uCallId, call.uContextId, RPC_S_SERVER_OUT_OF_MEMORY, true);
      } else {
        moDiscarding = true;
        muDiscardedCall = fragment.header.uCallId;
      }
      return !moBroken;
    case eAssemblyDone:
      break;
  }
  // The stub is a view into mRequest, so the reset must wait until Dispatch has returned.
  Dispatch(mRequest.uCallId(), muRequestContext, muRequestOpnum, mRequest.Stub());
  mRequest.Reset();
  return !moBroken;
}

void CServerConnection::Dispatch(std::uint32_t callId, std::uint16_t contextId, std::uint16_t opnum,
                                 std::span<const std::uint8_t> stub) {
  const auto it = mContexts.find(contextId);
  if (!mpGroup || it == mContexts.end()) return SendFault(callId, contextId, RPC_S_UNKNOWN_IF, true);
  const SRpcServerInterface& iface = *it->second;
  // The range is tested before the index, and an empty handler counts as no procedure. These
  // faults say the call did not execute, as no handler was entered.
  if (opnum >= iface.vHandlers.size() || !iface.vHandlers[opnum])
    return SendFault(callId, contextId, RPC_S_PROCNUM_OUT_OF_RANGE, true);
  // While set, the connection neither yields its place nor gets a shutdown PDU.
  moInCall = true;
  CNdrWriter out;
  RPC_STATUS status = RPC_S_OK;
  try {
    CRpcServerCall serverCall(*this, callId, contextId, opnum);
    CNdrReader in(stub);
    iface.vHandlers[opnum](serverCall, in, out);
  } catch (const CRpcException& e) {
    // An exception carrying RPC_S_OK is still a failure; passed on as it is, it would send the
    // half-written output as a response.
    status = e.iStatus() == RPC_S_OK ? RPC_S_CALL_FAILED : e.iStatus();
  } catch (...) {
    // Handlers may throw anything, and an exception that left the connection's thread would end
    // the process.
    status = RPC_S_CALL_FAILED;
  }
  // Output is sent only once the handler has returned. A fault from here does not claim that the
  // call did not execute, since the handler may have had effects.
  if (status != RPC_S_OK)
    SendFault(callId, contextId, status, false);
  else
    oSendFragments(ePduResponse, callId, contextId, 0, out.vData());
  moInCall = false;
}

// Runs inside a handler, on the connection's own thread. Run is waiting in Dispatch, so this
// method reads the channel itself until the answer is whole. The callback travels under the call
// id of the call being served.
std::vector<std::uint8_t> CServerConnection::vCallback(std::uint32_t callId, std::uint16_t contextId,
                                                       std::uint16_t number, std::span<const std::uint8_t> in) {
  if (moBroken || !oSendFragments(ePduRequest, callId, contextId, number, in))
    throw CRpcException(RPC_S_CALL_FAILED);
  // The client's user may take his time over a question; only the end of
  // the connection or of the server ends the wait.
  struct SWaitWithoutLimit {
    CServerConnection& r;
    explicit SWaitWithoutLimit(CServerConnection& connection) : r(connection) { r.mChannel.SetIdleLimit(-1); }
    // The destructor restores the limit on the throwing exits as well.
    ~SWaitWithoutLimit() { r.mChannel.SetIdleLimit(r.mCore.iIdleMilliseconds); }
  } untimed(*this);
  // A separate assembler, because mRequest still holds the stub the handler is reading.
  CStubAssembler answer(&mCore.callMemory);
  SFragment fragment;
  for (;;) {
    const eFragmentRead read = eReadFragment(mChannel, muMaxRecv, fragment);
    if (read != eFragmentOk) {
      // Marked broken, the connection sends nothing more, not even the fault for the outer call,
      // and Run stops when Dispatch returns.
      moBroken = true;
      throw CRpcException(RPC_S_CALL_FAILED);
    }
    const SPduHeader& header = fragment.header;
    SCallPdu call;
    const bool isAnswer = (header.uType == ePduResponse || header.uType == ePduFault) && header.uCallId == callId;
    if (!isAnswer || !oDecodeCall(fragment.bytes, header, call)) {
      moBroken = true;
      throw CRpcException(RPC_S_PROTOCOL_ERROR);
    }
    // The client's fault leaves the connection usable. Unless the handler catches the exception,
    // Dispatch sends its status as the fault of the outer call.
    if (header.uType == ePduFault) throw CRpcException(iStatusFromWire(call.uStatus));
    switch (answer.eAdd(header, call)) {
      case eAssemblyMore:
        continue;
      case eAssemblyDone:
        return answer.vTake();
      // Answers out of order, too large or beyond the memory limit all end here; the fragments
      // still to come could not be told from new traffic.
      default:
        moBroken = true;
        throw CRpcException(RPC_S_PROTOCOL_ERROR);
    }
  }
}

void CServerConnection::SendShutdownWhenIdle() {
  if (moInCall || moBroken) return;
  // Called by the stopping thread, which must not wait behind a writer blocked on a peer that does
  // not read. If the lock is taken, the PDU is left out.
  std::unique_lock lock(mWriteMutex, std::try_to_lock);
  if (lock.owns_lock()) mChannel.oWriteIfRoom(vEncodeShutdown(0));
}

bool CServerConnection::oSend(std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mWriteMutex);
  // After the first failed write the channel is not written to again, and every later send returns
  // false.
  if (!moBroken && !mChannel.oWriteAll(bytes)) moBroken = true;
  return !moBroken;
}

bool CServerConnection::oSendFragments(ePduType type, std::uint32_t callId, std::uint16_t contextId,
                                       std::uint16_t opnum, std::span<const std::uint8_t> stub) {
  // Held over all fragments, so that no other PDU gets in between them.
  std::lock_guard lock(mWriteMutex);
  if (!moBroken && !oWriteFragments(mChannel, type, callId, contextId, opnum, stub, muMaxXmit)) moBroken = true;
  return !moBroken;
}

void CServerConnection::SendFault(std::uint32_t callId, std::uint16_t contextId, RPC_STATUS status,
                                  bool didNotExecute) {
  // The result is dropped because a failed write shows in moBroken, which callers that go on
  // check.
  oSend(vEncodeFault(callId, contextId, uStatusToWire(status), didNotExecute));
}

}  // namespace rpcserver

// Lives on Dispatch's stack and refers to the connection, so a handler must not keep it beyond its
// return.
CRpcServerCall::CRpcServerCall(rpcserver::CServerConnection& connection, std::uint32_t callId,
                               std::uint16_t contextId, std::uint16_t opnum)
    : mConnection(connection), muCallId(callId), muContextId(contextId), muOpnum(opnum) {}

// The handle belongs to the group, so other connections of the same group can use it. Dispatch has
// checked that there is a group before a handler runs.
SContextHandle CRpcServerCall::hNewContext(std::shared_ptr<void> state, RpcRundownHook rundown) {
  return mConnection.rGroup().hNewContext(std::move(state), std::move(rundown));
}

std::uint64_t CRpcServerCall::uAssociation() const { return mConnection.rGroup().uSerial(); }

std::shared_ptr<void> CRpcServerCall::pContext(const SContextHandle& handle) {
  return mConnection.rGroup().pContext(handle);
}

void CRpcServerCall::CloseContext(const SContextHandle& handle) { mConnection.rGroup().CloseContext(handle); }

// The number takes the place of the opnum in the request sent to the client.
std::vector<std::uint8_t> CRpcServerCall::vCallback(std::uint16_t number, std::span<const std::uint8_t> in) {
  return mConnection.vCallback(muCallId, muContextId, number, in);
}
