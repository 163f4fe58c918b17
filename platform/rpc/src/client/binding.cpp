// The connection pool of a binding.
#include "client/binding.h"

namespace rpcclient {

namespace {
// Idle connections kept open beyond this many are closed; at least one stays
// open, so the group's context handles live as long as the binding.
constexpr std::size_t kMaxIdle = 16;
}  // namespace

// Lends each call a connection of its own and takes it back afterwards, so threads can share one
// binding. vCall takes an idle connection or opens one, and returns it if still usable. mMutex
// guards the pool, settings and group number, but is not held while a connection opens or a call
// runs. A handle that is null or lacks the magic number yields null.
CRpcBinding* CRpcBinding::pFromHandle(RPC_BINDING_HANDLE handle) {
  auto* binding = static_cast<CRpcBinding*>(handle);
  return binding && binding->muMagic == kMagic ? binding : nullptr;
}

void CRpcBinding::SetAuthInfo(const SRpcAuthInfo& info) {
  std::lock_guard lock(mMutex);
  mAuth = info;
}

void CRpcBinding::SetCallTimeout(int milliseconds) {
  std::lock_guard lock(mMutex);
  miCallTimeoutMs = milliseconds;
}

SRpcAuthInfo CRpcBinding::AuthInfo() const {
  std::lock_guard lock(mMutex);
  return mAuth;
}

std::unique_ptr<CClientConnection> CRpcBinding::pTake(const SRpcSyntaxId& iface) {
  std::uint32_t group;
  int timeout = 0;
  {
    std::lock_guard lock(mMutex);
    // The most recently returned connection is tried first; unusable ones are destroyed on the
    // way.
    while (!mvIdle.empty()) {
      std::unique_ptr<CClientConnection> connection = std::move(mvIdle.back());
      mvIdle.pop_back();
      if (connection->oUsable()) return connection;
    }
    group = muAssocGroup;
    timeout = miCallTimeoutMs;
  }
  std::unique_lock firstBind(mFirstBindMutex, std::defer_lock);
  // Group 0 means none is known yet. If threads A and B both see 0, A opens while B waits here,
  // then B rereads the number A stored and joins that group instead of founding a second. If A's
  // open throws, B still finds 0 and tries itself.
  if (group == 0) {
    firstBind.lock();
    std::lock_guard lock(mMutex);
    group = muAssocGroup;
  }
  std::unique_ptr<CClientConnection> connection = CClientConnection::pOpen(msHost, muPort, group, iface, timeout);
  std::lock_guard lock(mMutex);
  muAssocGroup = group;
  return connection;
}

void CRpcBinding::Return(std::unique_ptr<CClientConnection> connection) {
  std::lock_guard lock(mMutex);
  if (mvIdle.size() < kMaxIdle) mvIdle.push_back(std::move(connection));
}

std::vector<std::uint8_t> CRpcBinding::vCall(const SRpcClientInterface& iface, std::uint16_t opnum,
                                             std::span<const std::uint8_t> stub) {
  std::unique_ptr<CClientConnection> connection = pTake(iface.id);
  try {
    std::vector<std::uint8_t> response = connection->vCall(iface, opnum, stub);
    Return(std::move(connection));
    return response;
  } catch (const CRpcException&) {
    // A call can fail while its connection stays usable, and then it goes back to the pool;
    // otherwise unwinding destroys it.
    if (connection->oUsable()) Return(std::move(connection));
    throw;
  }
}

}  // namespace rpcclient
