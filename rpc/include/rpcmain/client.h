// The client's side of RpcMain: the implicit binding every stub calls over,
// the interface with the client's callback table, and the filling of that
// table. The stubs themselves are the rows of rpcmain/procedures.h: call
// ZERAN_GetUserRights(&session, &rights, &error) like a function. A failed
// call raises CRpcException; out-blocks and texts are malloc blocks that the
// caller frees (rpcmain/free.h).
#pragma once

#include "rpc/rpc.h"
#include "rpcmain/callbacks.h"
#include "rpcmain/procedures.h"

// The one implicit binding of the client (set by the server connection).
extern RPC_BINDING_HANDLE ghBinding;

// {3fa489aa-f3d6-411e-94f7-46045dbe00c8} v1.0.
SRpcSyntaxId RpcMainInterfaceId();

// The interface as the run time's client sees it, answering the server's
// callbacks from the callback table.
const SRpcClientInterface& RpcMainClientInterface();

namespace rpcmain {
using GenericFunction = void (*)();
void SetCallbackFunction(std::uint16_t number, GenericFunction function);
GenericFunction pCallbackFunction(std::uint16_t number);
}  // namespace rpcmain

// Sets (or, with null, clears) the client's function of a callback, e.g.
// RpcMainSetCallback(ZERAN_CbLogLine, &CbLogLine). Done at start-up, before
// the first call.
template <class Row>
void RpcMainSetCallback(const Row&, typename Row::Function* function) {
  rpcmain::SetCallbackFunction(Row::kNumber, reinterpret_cast<rpcmain::GenericFunction>(function));
}
