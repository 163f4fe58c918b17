// A binding handle: where the server is, the authentication it was given,
// and a pool of connections that all belong to one association group.
#pragma once

#include "client/client_connection.h"
#include "rpc/rpc.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rpcclient {

class CRpcBinding {
 public:
  CRpcBinding(std::string host, std::uint16_t port) : msHost(std::move(host)), muPort(port) {}
  // The binding behind a handle, or null for a handle that is not one.
  static CRpcBinding* pFromHandle(RPC_BINDING_HANDLE handle);

  // Runs one call on a connection of the pool (a new one when none is idle).
  std::vector<std::uint8_t> vCall(const SRpcClientInterface& iface, std::uint16_t opnum,
                                  std::span<const std::uint8_t> stub);

  void SetAuthInfo(const SRpcAuthInfo& info);
  // Milliseconds for the connect and each wait of the connections opened
  // from now on; 0 for none.
  void SetCallTimeout(int milliseconds);
  SRpcAuthInfo AuthInfo() const;

 private:
  std::unique_ptr<CClientConnection> pTake(const SRpcSyntaxId& iface);
  void Return(std::unique_ptr<CClientConnection> connection);

  static constexpr std::uint32_t kMagic = 0x52504342;
  const std::uint32_t muMagic = kMagic;
  const std::string msHost;
  const std::uint16_t muPort;
  mutable std::mutex mMutex;
  SRpcAuthInfo mAuth;
  int miCallTimeoutMs = 0;
  std::vector<std::unique_ptr<CClientConnection>> mvIdle;
  std::uint32_t muAssocGroup = 0;
  // Held while the first connection binds, so that every later connection
  // joins the association group the first one got.
  std::mutex mFirstBindMutex;
};

}  // namespace rpcclient
