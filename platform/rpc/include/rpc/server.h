// The server side of our DCE/RPC run time: a TCP listener, one thread per
// connection, interfaces by UUID and version with one handler per opnum,
// association groups holding the context handles, and the callbacks a
// handler makes into the calling client.
#pragma once

#include "rpc/ndr.h"
#include "rpc/rpc.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rpcserver {
class CAssociationGroup;
class CServerConnection;
}  // namespace rpcserver

// Runs when the last connection of a context handle's association group
// closes while the handle is still open; gets the handle's state.
using RpcRundownHook = std::function<void(std::shared_ptr<void>& state)>;
// Runs when an association group's last connection has closed, after the
// rundown of its handles; gets the group's serial (CRpcServerCall::uAssociation).
using RpcGroupEndHook = std::function<void(std::uint64_t association)>;

// One call as its handler sees it. Valid only during the handler.
class CRpcServerCall {
 public:
  CRpcServerCall(rpcserver::CServerConnection& connection, std::uint32_t callId, std::uint16_t contextId,
                 std::uint16_t opnum);
  std::uint16_t uOpnum() const { return muOpnum; }
  // The caller's association group: a number that no other group of this
  // server has or had.
  std::uint64_t uAssociation() const;

  // A new context handle of the caller's association group with its state.
  SContextHandle hNewContext(std::shared_ptr<void> state, RpcRundownHook rundown = {});
  // The state of an open handle of the group; a null or unknown handle raises
  // CRpcException(RPC_X_SS_CONTEXT_MISMATCH), sent as a context-mismatch fault.
  std::shared_ptr<void> pContext(const SContextHandle& handle);
  // Closes a handle without its rundown; an unknown handle raises as above.
  void CloseContext(const SContextHandle& handle);

  // Calls the client's callback `number` on this call's connection and
  // returns its out-parameters. A fault of the client raises CRpcException
  // with its status converted; a lost connection RPC_S_CALL_FAILED.
  std::vector<std::uint8_t> vCallback(std::uint16_t number, std::span<const std::uint8_t> in);

 private:
  rpcserver::CServerConnection& mConnection;
  std::uint32_t muCallId;
  std::uint16_t muContextId;
  std::uint16_t muOpnum;
};

// Reads the in-parameters and writes the out-parameters of one opnum. A
// CRpcException it throws becomes a fault with that status; an exception
// that is not one becomes an unspecified fault (1726 at the client).
using RpcServerHandler = std::function<void(CRpcServerCall& call, CNdrReader& in, CNdrWriter& out)>;

// An interface as the server serves it: handlers indexed by opnum; an empty
// entry or an opnum past the end is answered with a range fault (1745).
struct SRpcServerInterface {
  SRpcSyntaxId id;
  std::vector<RpcServerHandler> vHandlers;
};

// What one server allows its peers, so that none of them can exhaust it.
struct SRpcServerLimits {
  // Connections open at once; a connection beyond is closed as soon as it is
  // accepted. 0: from the process's descriptor limit (half of what it leaves
  // after 64 for the rest of the process, at most 256); a count above what
  // it leaves is lowered to that.
  std::size_t uMaxConnections = 0;
  // A connection whose peer sends nothing for this long is closed; 0: never.
  // A callback waits for its answer without this limit.
  int iIdleSeconds = 600;
  // Bytes that the calls not yet answered may hold over all connections; a
  // call beyond is refused with RPC_S_SERVER_OUT_OF_MEMORY.
  std::size_t uCallMemory = std::size_t{128} << 20;
  // Context handles one association group may hold open.
  std::size_t uContextsPerGroup = 1024;
};

class CRpcServer {
 public:
  CRpcServer();
  ~CRpcServer();  // stops
  CRpcServer(const CRpcServer&) = delete;
  CRpcServer& operator=(const CRpcServer&) = delete;

  // Adds an interface before Listen. A bind matches the UUID, the major
  // version and a minor version not above the interface's.
  void AddInterface(SRpcServerInterface iface);
  // Sets the limits before Listen.
  void SetLimits(const SRpcServerLimits& limits);
  // Sets the hook of ended association groups before Listen.
  void SetGroupEndHook(RpcGroupEndHook hook);
  // The connection limit in force once listening.
  std::size_t uMaxConnections() const;
  // Starts listening (port 0 picks a free one) and accepting on a thread of
  // its own. Returns RPC_S_OK, or RPC_S_INVALID_ENDPOINT_FORMAT when the
  // address cannot be bound.
  RPC_STATUS Listen(const std::string& address = "127.0.0.1", std::uint16_t port = 0);
  std::uint16_t uPort() const;
  // Stops accepting, ends every connection (their groups run down) and waits
  // for their threads. A handler that is still running holds it up.
  void Stop();
  // Connections open now (for tests and diagnostics).
  std::size_t uConnections() const;
  // Context handles open over all groups (for tests and diagnostics).
  std::size_t uOpenContexts() const;

 private:
  struct SImpl;
  std::unique_ptr<SImpl> mpImpl;
};
