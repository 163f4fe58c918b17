// The implicit binding, the client's interface and its callback table.
#include "rpcmain/client.h"

#include <array>
#include <atomic>
#include <utility>

// Joins both directions of the client. Outgoing procedures pass through vCallProcedure to the
// shared binding handle, and callbacks from the server run through a table of atomic function
// slots. The interface object holds one handler per callback number, and a handler reads its slot
// only when called, so a callback may be set or replaced after the interface has been built.
RPC_BINDING_HANDLE ghBinding = nullptr;

SRpcSyntaxId RpcMainInterfaceId() { return SRpcSyntaxId::FromString("3fa489aa-f3d6-411e-94f7-46045dbe00c8", 1, 0); }

namespace rpcmain {
namespace {

std::array<std::atomic<GenericFunction>, kRpcMainCallbackCount> gaCallbacks{};

template <std::uint16_t Number>
RpcCallbackHandler CallbackHandler() {
  using Row = typename TRpcMainCallbackRow<Number>::Type;
  return [](CNdrReader& in, CNdrWriter& out) {
    // Loaded once into a local: the null test and the call then use the same pointer even if
    // another thread stores a new one.
    const GenericFunction function = gaCallbacks[Number].load();
    if (function == nullptr) throw CRpcException(RPC_S_PROCNUM_OUT_OF_RANGE);
    Row::Serve(in, out, reinterpret_cast<typename Row::Function*>(function));
  };
}

template <std::uint16_t... Number>
std::vector<RpcCallbackHandler> vCallbackHandlers(std::integer_sequence<std::uint16_t, Number...>) {
  return {CallbackHandler<Number>()...};
}

}  // namespace

void SetCallbackFunction(std::uint16_t number, GenericFunction function) {
  if (number >= gaCallbacks.size()) throw CRpcException(RPC_S_INVALID_ARG);
  gaCallbacks[number].store(function);
}

GenericFunction pCallbackFunction(std::uint16_t number) {
  return number < gaCallbacks.size() ? gaCallbacks[number].load() : nullptr;
}

std::vector<std::uint8_t> vCallProcedure(std::uint16_t opnum, std::span<const std::uint8_t> in) {
  return vRpcCall(ghBinding, RpcMainClientInterface(), opnum, in);
}

}  // namespace rpcmain

const SRpcClientInterface& RpcMainClientInterface() {
  // Built on the first call.
  static const SRpcClientInterface iface{
      RpcMainInterfaceId(),
      rpcmain::vCallbackHandlers(std::make_integer_sequence<std::uint16_t, kRpcMainCallbackCount>{})};
  return iface;
}
