// The server skeleton: one run-time handler per opnum that decodes the
// in-parameters, calls the handler's virtual and encodes the answer, and the
// callback stubs' way to the client of the current call.
#include "rpcmain/client.h"
#include "rpcmain/server.h"

#include <utility>

namespace rpcmain {
namespace {

// Serves incoming calls: the handler of an opnum decodes through its row, calls the matching slot
// of CRpcMainHandler and encodes the result. While it runs, this thread-local pointer names the
// call, and Call() and vCallBackClient both depend on it. On a thread without a running call they
// throw RPC_S_CALL_FAILED.
thread_local CRpcServerCall* gpCurrentCall = nullptr;

class CCurrentCall {
 public:
  // Keeps the outer call, so a call nested on the same thread restores it on leaving, also by an
  // exception.
  explicit CCurrentCall(CRpcServerCall& call) : mpPrevious(gpCurrentCall) { gpCurrentCall = &call; }
  ~CCurrentCall() { gpCurrentCall = mpPrevious; }
  CCurrentCall(const CCurrentCall&) = delete;
  CCurrentCall& operator=(const CCurrentCall&) = delete;

 private:
  CRpcServerCall* mpPrevious;
};

template <std::uint16_t Opnum>
RpcServerHandler ProcedureHandler(CRpcMainHandler& handler) {
  using Row = typename TRpcMainProcedureRow<Opnum>::Type;
  // Going through the row's own base avoids overloads hidden in derived handlers.
  THandlerSlot<Row>& slot = handler;
  return [&slot](CRpcServerCall& call, CNdrReader& in, CNdrWriter& out) {
    CCurrentCall current(call);
    Row::Serve(in, out, [&slot](auto... args) { return slot.oHandle(Row{}, args...); });
  };
}

template <std::uint16_t... Opnum>
std::vector<RpcServerHandler> vProcedureHandlers(CRpcMainHandler& handler,
                                                 std::integer_sequence<std::uint16_t, Opnum...>) {
  return {ProcedureHandler<Opnum>(handler)...};
}

}  // namespace

std::vector<std::uint8_t> vCallBackClient(std::uint16_t number, std::span<const std::uint8_t> in) {
  if (gpCurrentCall == nullptr) throw CRpcException(RPC_S_CALL_FAILED);
  return gpCurrentCall->vCallback(number, in);
}

}  // namespace rpcmain

CRpcServerCall& CRpcMainHandler::Call() {
  if (rpcmain::gpCurrentCall == nullptr) throw CRpcException(RPC_S_CALL_FAILED);
  return *rpcmain::gpCurrentCall;
}

// The result refers to the handler without owning it, so the handler must outlive it.
SRpcServerInterface RpcMainServerInterface(CRpcMainHandler& handler) {
  return {RpcMainInterfaceId(), rpcmain::vProcedureHandlers(
                                    handler, std::make_integer_sequence<std::uint16_t, kRpcMainProcedureCount>{})};
}
