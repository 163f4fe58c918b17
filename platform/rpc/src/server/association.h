// Association groups of the server: the connections of one client that share
// context handles, and the rundown of those handles when the group's last
// connection closes.
#pragma once

#include "rpc/server.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace rpcserver {

class CAssociationGroup {
 public:
  CAssociationGroup(std::uint32_t id, std::uint64_t serial, std::size_t maxContexts)
      : muId(id), muSerial(serial), muMaxContexts(maxContexts) {}
  // The id on the wire: random, so that no peer joins a group it was not given.
  std::uint32_t uId() const { return muId; }
  // Never the same for two groups of one server.
  std::uint64_t uSerial() const { return muSerial; }
  // Throws CRpcException(RPC_S_SERVER_OUT_OF_MEMORY) when the group holds
  // its most handles already.
  SContextHandle hNewContext(std::shared_ptr<void> state, RpcRundownHook rundown);
  // Throws CRpcException(RPC_X_SS_CONTEXT_MISMATCH) for a null or unknown handle.
  std::shared_ptr<void> pContext(const SContextHandle& handle);
  void CloseContext(const SContextHandle& handle);
  // Runs the rundown of every handle still open and forgets them.
  void RunDown();
  std::size_t uOpenContexts() const;

 private:
  struct SContext {
    std::shared_ptr<void> pState;
    RpcRundownHook rundown;
  };
  using ContextMap = std::map<std::array<std::uint8_t, 16>, SContext>;
  // The entry of an open handle (the lock held); throws as pContext.
  ContextMap::iterator itOpenContext(const SContextHandle& handle);

  const std::uint32_t muId;
  const std::uint64_t muSerial;
  const std::size_t muMaxContexts;
  mutable std::mutex mMutex;
  ContextMap mContexts;
  friend class CGroupRegistry;
  int miConnections = 0;  // guarded by the registry's lock
};

// The groups of one server.
class CGroupRegistry {
 public:
  // The most context handles one group may hold open.
  void SetMaxContexts(std::size_t n) { muMaxContexts = n; }
  // Runs with a group's serial after the rundown of its handles.
  void SetEndHook(RpcGroupEndHook hook) { mEndHook = std::move(hook); }
  // The group a bind asks for, or a new one when the id is 0 or unknown.
  std::shared_ptr<CAssociationGroup> pJoin(std::uint32_t requestedId);
  // A connection of the group closed; the last one runs the group down.
  void Leave(const std::shared_ptr<CAssociationGroup>& group);
  std::size_t uOpenContexts() const;

 private:
  mutable std::mutex mMutex;
  std::map<std::uint32_t, std::shared_ptr<CAssociationGroup>> mGroups;
  std::uint64_t muNextSerial = 0;
  std::size_t muMaxContexts = 1024;
  RpcGroupEndHook mEndHook;
};

}  // namespace rpcserver
