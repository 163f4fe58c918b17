/*
 * Hands context states to the RPC layer as untyped shared pointers and checks their kind when a
 * handle comes back.
 */
#include "server/contexts.h"

namespace devserver {

SContextHandle hNewContext(CRpcServerCall& call, std::shared_ptr<SContextState> state, RpcRundownHook rundown) {
  // The pointer is erased from SContextState, the type pAnyContext casts back to.
  return call.hNewContext(std::shared_ptr<void>(std::move(state)), std::move(rundown));
}

std::shared_ptr<SContextState> pAnyContext(CRpcServerCall& call, const SContextHandle& handle, EContextKind kind) {
  auto state = std::static_pointer_cast<SContextState>(call.pContext(handle));
  // The null test comes first, as meKind needs a state.
  if (!state || state->meKind != kind) throw CRpcException(RPC_X_SS_CONTEXT_MISMATCH);
  return state;
}

}  // namespace devserver
