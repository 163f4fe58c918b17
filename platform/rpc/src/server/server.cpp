// The listener: accepts on its own thread and runs each connection on a
// thread of its own.
#include "rpc/server.h"

#include "pdu/channel.h"
#include "server/server_connection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <list>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

struct CRpcServer::SImpl {
  struct SConnection {
    std::unique_ptr<rpcpdu::CSocketChannel> pChannel;
    std::unique_ptr<rpcserver::CServerConnection> pConnection;
    std::thread thread;
    std::atomic<bool> oDone{false};
  };

  rpcserver::SServerCore core;
  int iListenFd = -1;
  std::uint16_t uPort = 0;
  std::thread acceptThread;
  std::mutex mutex;
  std::list<SConnection> connections;
  bool oStopping = false;

  void Accept();
  void ReapFinished();
};

void CRpcServer::SImpl::ReapFinished() {
  for (auto it = connections.begin(); it != connections.end();) {
    if (it->oDone) {
      it->thread.join();
      it = connections.erase(it);
    } else {
      ++it;
    }
  }
}

void CRpcServer::SImpl::Accept() {
  for (;;) {
    const int fd = ::accept4(iListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINVAL || errno == EBADF) return;  // the listener was shut down
      // Out of descriptors or memory for a moment: accept again a little later.
      if (errno != EINTR && errno != ECONNABORTED) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    std::lock_guard lock(mutex);
    if (oStopping) {
      ::close(fd);
      return;
    }
    ReapFinished();
    SConnection& connection = connections.emplace_back();
    connection.pChannel = std::make_unique<rpcpdu::CSocketChannel>(fd);
    connection.pConnection = std::make_unique<rpcserver::CServerConnection>(core, *connection.pChannel);
    connection.thread = std::thread([&connection] {
      connection.pConnection->Run();
      connection.pChannel->Interrupt();  // the peer sees the end at once
      connection.oDone = true;
    });
  }
}

CRpcServer::CRpcServer() : mpImpl(std::make_unique<SImpl>()) {}

CRpcServer::~CRpcServer() { Stop(); }

void CRpcServer::AddInterface(SRpcServerInterface iface) { mpImpl->core.vInterfaces.push_back(std::move(iface)); }

RPC_STATUS CRpcServer::Listen(const std::string& address, std::uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) return RPC_S_INVALID_ENDPOINT_FORMAT;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return RPC_S_OUT_OF_MEMORY;
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
    ::close(fd);
    return RPC_S_INVALID_ENDPOINT_FORMAT;
  }
  socklen_t length = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  mpImpl->iListenFd = fd;
  mpImpl->uPort = ntohs(addr.sin_port);
  mpImpl->acceptThread = std::thread([this] { mpImpl->Accept(); });
  return RPC_S_OK;
}

std::uint16_t CRpcServer::uPort() const { return mpImpl->uPort; }

void CRpcServer::Stop() {
  if (mpImpl->iListenFd < 0) return;
  ::shutdown(mpImpl->iListenFd, SHUT_RDWR);
  mpImpl->acceptThread.join();
  ::close(mpImpl->iListenFd);
  mpImpl->iListenFd = -1;
  std::lock_guard lock(mpImpl->mutex);
  mpImpl->oStopping = true;
  for (auto& connection : mpImpl->connections) {
    if (!connection.oDone) connection.pConnection->SendShutdownWhenIdle();
    connection.pChannel->Interrupt();
  }
  for (auto& connection : mpImpl->connections) connection.thread.join();
  mpImpl->connections.clear();
}

std::size_t CRpcServer::uOpenContexts() const { return mpImpl->core.groups.uOpenContexts(); }
