// Freeing what crosses the interface, made from the member tables: every
// text and nested list of a value in member order, then a list's block; the
// owner's pointer becomes null, and null is accepted.
#pragma once

#include "rpcmain/wire.h"

#include <cstdlib>

template <class T>
void RpcFreeList(TRpcList<T>*& list);

template <class T>
void RpcFreeValue(T& value) {
  constexpr eRpcWireKind kind = RpcWireKindOf<T>();
  if constexpr (kind == eRpcWireKind::eText || kind == eRpcWireKind::eText8) {
    std::free(value);
    value = nullptr;
  } else if constexpr (kind == eRpcWireKind::eListPointer) {
    RpcFreeList(value);
  } else if constexpr (kind == eRpcWireKind::eEmbedded) {
    RpcForEachMember(value, [](auto& member) { RpcFreeValue(member); });
  }
}

template <class T>
void RpcFreeList(TRpcList<T>*& list) {
  if (list == nullptr) return;
  if constexpr (RpcHoldsPointers<T>())
    for (std::int32_t i = 0; i < list->miCount; ++i) RpcFreeValue(list->pItems()[i]);
  std::free(list);
  list = nullptr;
}

// Calls Free on the owner when the guard goes out of scope.
template <class T, void (*Free)(T&)>
class TRpcFreeGuard {
 public:
  explicit TRpcFreeGuard(T& owner) : mrOwner(owner) {}
  ~TRpcFreeGuard() { Free(mrOwner); }
  TRpcFreeGuard(const TRpcFreeGuard&) = delete;
  TRpcFreeGuard& operator=(const TRpcFreeGuard&) = delete;

 private:
  T& mrOwner;
};
