// Context handles live in their association group under a random UUID.
#include "server/association.h"

#include <random>
#include <vector>

namespace rpcserver {

namespace {

std::mutex gRandomMutex;

// The generator is shared by all groups and the registry, whose own locks do not exclude each
// other, so each draw takes this lock.
std::uint32_t uRandom() {
  static std::random_device random;
  std::lock_guard lock(gRandomMutex);
  return random();
}

}  // namespace

SContextHandle CAssociationGroup::hNewContext(std::shared_ptr<void> state, RpcRundownHook rundown) {
  SContextHandle handle;
  std::lock_guard lock(mMutex);
  // Checked under the lock that also covers the insertion, so that two calls at once cannot both
  // take the last place.
  if (mContexts.size() >= muMaxContexts) throw CRpcException(RPC_S_SERVER_OUT_OF_MEMORY);
  // Four draws of 32 bits fill the 16 bytes. A UUID already in the map is drawn again, since the
  // assignment below would replace the open entry.
  do {
    for (std::size_t i = 0; i < handle.aUuid.size(); i += 4) {
      const std::uint32_t r = uRandom();
      for (std::size_t k = 0; k < 4; ++k) handle.aUuid[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
  } while (handle.oIsNull() || mContexts.count(handle.aUuid) != 0);
  mContexts[handle.aUuid] = SContext{std::move(state), std::move(rundown)};
  return handle;
}

// A handle with nonzero attributes is refused even when its UUID is known.
CAssociationGroup::ContextMap::iterator CAssociationGroup::itOpenContext(const SContextHandle& handle) {
  const auto it = mContexts.find(handle.aUuid);
  if (handle.oIsNull() || handle.uAttributes != 0 || it == mContexts.end())
    throw CRpcException(RPC_X_SS_CONTEXT_MISMATCH);
  return it;
}

std::shared_ptr<void> CAssociationGroup::pContext(const SContextHandle& handle) {
  std::lock_guard lock(mMutex);
  // The caller gets a share of the state, which stays alive for it even if another connection
  // closes the handle meanwhile.
  return itOpenContext(handle)->second.pState;
}

void CAssociationGroup::CloseContext(const SContextHandle& handle) {
  std::lock_guard lock(mMutex);
  // Closing does not call the rundown hook; that is for handles still open in RunDown.
  mContexts.erase(itOpenContext(handle));
}

void CAssociationGroup::RunDown() {
  ContextMap contexts;
  {
    std::lock_guard lock(mMutex);
    // The hooks run on the swapped-out map without the lock, so one may call into this group. A
    // second RunDown finds nothing left.
    contexts.swap(mContexts);
  }
  for (auto& [uuid, context] : contexts)
    if (context.rundown) context.rundown(context.pState);
}

std::size_t CAssociationGroup::uOpenContexts() const {
  std::lock_guard lock(mMutex);
  return mContexts.size();
}

std::shared_ptr<CAssociationGroup> CGroupRegistry::pJoin(std::uint32_t requestedId) {
  std::lock_guard lock(mMutex);
  auto it = mGroups.find(requestedId);
  if (requestedId == 0 || it == mGroups.end()) {
    std::uint32_t id = 0;
    do {
      id = uRandom();
    } while (id == 0 || mGroups.count(id) != 0);
    it = mGroups.emplace(id, std::make_shared<CAssociationGroup>(id, ++muNextSerial, muMaxContexts)).first;
  }
  // Counted under the same lock as the lookup, so Leave cannot erase the group between the two.
  ++it->second->miConnections;
  return it->second;
}

void CGroupRegistry::Leave(const std::shared_ptr<CAssociationGroup>& group) {
  {
    std::lock_guard lock(mMutex);
    if (--group->miConnections > 0) return;
    mGroups.erase(group->uId());
  }
  // Run after the registry's lock is released, so that slow hooks do not hold up other binds.
  group->RunDown();
  if (mEndHook) mEndHook(group->uSerial());
}

std::size_t CGroupRegistry::uOpenContexts() const {
  std::vector<std::shared_ptr<CAssociationGroup>> groups;
  {
    std::lock_guard lock(mMutex);
    // The copied pointers keep the groups alive while each is counted under its own lock, without
    // the registry's.
    for (const auto& [id, group] : mGroups) groups.push_back(group);
  }
  std::size_t count = 0;
  for (const auto& group : groups) count += group->uOpenContexts();
  return count;
}

}  // namespace rpcserver
