// The listener: accepts on its own thread, runs each connection on a thread
// of its own and joins the threads of finished connections as they end. A
// connection above the cap, in total or of its peer's address, first takes
// the place of an idle connection that has not logged on (its group holds
// no context handle), the longest idle one; without such a one it is told
// that the server is busy (a bind_nak of temporary congestion once its bind
// has come, for at most a second) and closed. So idle sockets cannot shut a
// client out that goes on to log on.
#include "rpc/server.h"

#include "pdu/channel.h"
#include "server/server_connection.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <chrono>
#include <limits>
#include <list>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Descriptors left to the rest of the process (database, files in transfer).
constexpr std::size_t kReservedDescriptors = 64;
constexpr std::size_t kMostConnections = 256;
// Refused connections waiting for their bind to be answered, at most; more
// are closed at once.
constexpr std::size_t kMostRefusing = 16;
constexpr auto kRefusalWait = std::chrono::seconds(1);
constexpr std::uint16_t kNakTemporaryCongestion = 1;
// How long a connection without a log-on must have done nothing before a
// new one may take its place: a client that logs on does so at once.
constexpr auto kYieldAfter = std::chrono::seconds(5);

// What the descriptor limit leaves for connections after the rest of the
// process; a connection cap above it would run the process out of them.
std::size_t uConnectionCeiling() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return std::numeric_limits<std::size_t>::max();
  const std::size_t descriptors = limit.rlim_cur;
  return descriptors > kReservedDescriptors + 1 ? descriptors - kReservedDescriptors : 1;
}

std::size_t uMaxConnectionsFor(std::size_t given) {
  const std::size_t ceiling = uConnectionCeiling();
  if (given != 0) return std::min(given, ceiling);
  return ceiling == std::numeric_limits<std::size_t>::max() ? kMostConnections
                                                             : std::clamp<std::size_t>(ceiling / 2, 1, kMostConnections);
}

// One peer address may hold all but a quarter of the places, so that others
// still get in.
std::size_t uPerPeerFor(std::size_t most) { return most > 1 ? most - std::max<std::size_t>(1, most / 4) : 1; }

// The peer's IPv4 address (the listener is IPv4 only).
std::uint32_t uPeerOf(const sockaddr_in& peer) { return peer.sin_addr.s_addr; }

}  // namespace

struct CRpcServer::SImpl {
  struct SConnection {
    std::unique_ptr<rpcpdu::CSocketChannel> pChannel;
    std::unique_ptr<rpcserver::CServerConnection> pConnection;
    std::thread thread;
    std::uint32_t uPeer = 0;
    bool oDone = false;     // guarded by the mutex
    bool oYielded = false;  // gave its place to another (no longer counted); guarded by the mutex
  };
  struct SRefusal {
    int fd;
    std::chrono::steady_clock::time_point deadline;
  };

  rpcserver::SServerCore core;
  SRpcServerLimits limits;
  std::size_t uMaxConnections = 0;
  int iListenFd = -1;
  int aiWake[2] = {-1, -1};  // a pipe that wakes the accept thread
  int iSpareFd = -1;         // given up to refuse a peer when descriptors run out
  std::uint16_t uPort = 0;
  std::thread acceptThread;
  mutable std::mutex mutex;
  std::list<SConnection> connections;
  std::size_t uOpen = 0;  // connections not done, guarded by the mutex
  std::size_t uPerPeer = 0;
  std::map<std::uint32_t, std::size_t> openByPeer;  // guarded by the mutex
  std::vector<SRefusal> refusals;                   // the accept thread's own
  std::atomic<bool> oStopping{false};

  void Accept();
  // Accepts what is waiting; false when descriptors ran out and the spare
  // could not make room.
  bool oAcceptWaiting();
  // Out of descriptors: whether a waiting peer was taken and closed.
  bool oRefuse();
  void Start(int fd, std::uint32_t peer);
  // Keeps a connection above the cap until its bind can be answered.
  void Refuse(int fd);
  // Answers the refused connections whose bind came, closes those whose
  // wait is over (all of them when stopping); the milliseconds until the
  // next deadline, -1 for none.
  int iServeRefusals(bool all);
  void Wake() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(aiWake[1], &byte, 1);
  }
  // Joins the threads of finished connections (the lock held).
  void ReapFinished();
  // Over a cap: ends the longest idle connection without a log-on (of the
  // peer when only the peer's cap is reached) and no longer counts it;
  // false when there is none (the lock held).
  bool oMakeRoom(std::uint32_t peer, bool ofPeer);
};

bool CRpcServer::SImpl::oMakeRoom(std::uint32_t peer, bool ofPeer) {
  const auto now = std::chrono::steady_clock::now();
  SConnection* chosen = nullptr;
  for (SConnection& connection : connections) {
    if (connection.oDone || connection.oYielded || (ofPeer && connection.uPeer != peer)) continue;
    if (!connection.pConnection->oYieldable(now, kYieldAfter)) continue;
    if (!chosen || connection.pConnection->LastActivity() < chosen->pConnection->LastActivity()) chosen = &connection;
  }
  if (!chosen) return false;
  chosen->oYielded = true;
  --uOpen;
  if (--openByPeer[chosen->uPeer] == 0) openByPeer.erase(chosen->uPeer);
  chosen->pChannel->Interrupt();
  return true;
}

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
  bool exhausted = false;
  while (!oStopping) {
    // While descriptors are out the listener is left alone for a moment,
    // so that a waiting peer does not keep the thread spinning.
    std::vector<pollfd> waits = {{aiWake[0], POLLIN, 0}, {iListenFd, exhausted ? short{0} : short{POLLIN}, 0}};
    for (const SRefusal& refusal : refusals) waits.push_back({refusal.fd, POLLIN, 0});
    const int untilRefusal = iServeRefusals(false);
    const int timeout = exhausted ? (untilRefusal < 0 ? 100 : std::min(untilRefusal, 100)) : untilRefusal;
    const int ready = ::poll(waits.data(), waits.size(), timeout);
    if (oStopping) {
      iServeRefusals(true);
      return;
    }
    if (ready < 0 && errno != EINTR) return;
    iServeRefusals(false);
    if (waits[0].revents & POLLIN) {
      char drain[64];
      while (::read(aiWake[0], drain, sizeof drain) > 0) {
      }
    }
    {
      std::lock_guard lock(mutex);
      ReapFinished();
    }
    exhausted = !oAcceptWaiting();
  }
}

bool CRpcServer::SImpl::oAcceptWaiting() {
  if (iSpareFd < 0) iSpareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  while (!oStopping) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = ::accept4(iListenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (fd >= 0) {
      Start(fd, uPeerOf(peer));
      continue;
    }
    switch (errno) {
      case EAGAIN:
      case EINVAL:  // the listener was shut down
      case EBADF:
        return true;
      case EINTR:
      case ECONNABORTED:
        continue;
      case EMFILE:
      case ENFILE:
        // The accept fails whether a peer waits or not.
        if (iSpareFd < 0) return false;
        if (!oRefuse()) return true;  // nobody was waiting
        continue;
      default:
        return false;  // out of memory for a moment
    }
  }
  return true;
}

// Out of descriptors: the spare one makes room for the waiting peer, which
// is closed at once, so that it sees the refusal instead of waiting.
bool CRpcServer::SImpl::oRefuse() {
  ::close(iSpareFd);
  const int fd = ::accept4(iListenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd >= 0) ::close(fd);
  iSpareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  return fd >= 0;
}

void CRpcServer::SImpl::Refuse(int fd) {
  if (oStopping || refusals.size() >= kMostRefusing) {
    ::close(fd);
    return;
  }
  refusals.push_back({fd, std::chrono::steady_clock::now() + kRefusalWait});
}

int CRpcServer::SImpl::iServeRefusals(bool all) {
  const auto now = std::chrono::steady_clock::now();
  auto next = std::chrono::steady_clock::time_point::max();
  for (auto it = refusals.begin(); it != refusals.end();) {
    std::uint8_t header[rpcpdu::kHeaderSize];
    const ssize_t got = ::recv(it->fd, header, sizeof header, MSG_PEEK | MSG_DONTWAIT);
    const bool waiting = got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    const bool partial = got > 0 && static_cast<std::size_t>(got) < sizeof header;
    if (!all && (waiting || partial) && now < it->deadline) {
      next = std::min(next, it->deadline);
      ++it;
      continue;
    }
    rpcpdu::SPduHeader decoded;
    if (got == static_cast<ssize_t>(sizeof header) && rpcpdu::oDecodeHeader(header, decoded) &&
        decoded.uType == rpcpdu::ePduBind) {
      const std::vector<std::uint8_t> nak = rpcpdu::vEncodeBindNak(decoded.uCallId, kNakTemporaryCongestion);
      [[maybe_unused]] const ssize_t sent = ::send(it->fd, nak.data(), nak.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    ::close(it->fd);
    it = refusals.erase(it);
  }
  if (next == std::chrono::steady_clock::time_point::max()) return -1;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
}

void CRpcServer::SImpl::Start(int fd, std::uint32_t peer) {
  std::unique_lock lock(mutex);
  ReapFinished();
  const bool peerFull = openByPeer[peer] >= uPerPeer;
  const bool full = uOpen >= uMaxConnections;
  if (!oStopping && (peerFull || full)) {
    // Room from the peer's own connections when its cap is reached, else from any.
    const bool made = oMakeRoom(peer, peerFull);
    if (made && peerFull && uOpen >= uMaxConnections) oMakeRoom(peer, false);
  }
  if (oStopping || uOpen >= uMaxConnections || openByPeer[peer] >= uPerPeer) {
    if (openByPeer[peer] == 0) openByPeer.erase(peer);
    lock.unlock();
    Refuse(fd);  // over the limit: told so and closed
    return;
  }
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  SConnection& connection = connections.emplace_back();
  connection.pChannel = std::make_unique<rpcpdu::CSocketChannel>(fd);
  connection.pConnection = std::make_unique<rpcserver::CServerConnection>(core, *connection.pChannel);
  ++uOpen;
  ++openByPeer[peer];
  connection.uPeer = peer;
  connection.thread = std::thread([this, &connection] {
    connection.pConnection->Run();
    std::lock_guard done(mutex);
    connection.pChannel->Close();  // the descriptor goes now, not when the thread is joined
    connection.oDone = true;
    if (!connection.oYielded) {
      --uOpen;
      if (--openByPeer[connection.uPeer] == 0) openByPeer.erase(connection.uPeer);
    }
    Wake();
  });
}

CRpcServer::CRpcServer() : mpImpl(std::make_unique<SImpl>()) {}

CRpcServer::~CRpcServer() { Stop(); }

void CRpcServer::AddInterface(SRpcServerInterface iface) { mpImpl->core.vInterfaces.push_back(std::move(iface)); }

void CRpcServer::SetLimits(const SRpcServerLimits& limits) { mpImpl->limits = limits; }

void CRpcServer::SetGroupEndHook(RpcGroupEndHook hook) { mpImpl->core.groups.SetEndHook(std::move(hook)); }

std::size_t CRpcServer::uMaxConnections() const { return mpImpl->uMaxConnections; }

RPC_STATUS CRpcServer::Listen(const std::string& address, std::uint16_t port) {
  SImpl& impl = *mpImpl;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) return RPC_S_INVALID_ENDPOINT_FORMAT;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return RPC_S_OUT_OF_MEMORY;
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
      ::pipe2(impl.aiWake, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(fd);
    return RPC_S_INVALID_ENDPOINT_FORMAT;
  }
  socklen_t length = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  impl.uMaxConnections = uMaxConnectionsFor(impl.limits.uMaxConnections);
  impl.uPerPeer = uPerPeerFor(impl.uMaxConnections);
  impl.core.iIdleMilliseconds = impl.limits.iIdleSeconds > 0 ? impl.limits.iIdleSeconds * 1000 : -1;
  impl.core.callMemory.SetLimit(impl.limits.uCallMemory);
  impl.core.groups.SetMaxContexts(impl.limits.uContextsPerGroup);
  impl.iSpareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  impl.iListenFd = fd;
  impl.uPort = ntohs(addr.sin_port);
  impl.acceptThread = std::thread([&impl] { impl.Accept(); });
  return RPC_S_OK;
}

std::uint16_t CRpcServer::uPort() const { return mpImpl->uPort; }

void CRpcServer::Stop() {
  SImpl& impl = *mpImpl;
  if (impl.iListenFd < 0) return;
  impl.oStopping = true;
  impl.Wake();
  impl.acceptThread.join();
  impl.iServeRefusals(true);
  ::close(impl.iListenFd);
  impl.iListenFd = -1;
  // The threads take the lock as they end: they are joined without it.
  std::list<SImpl::SConnection> ending;
  {
    std::lock_guard lock(impl.mutex);
    for (auto& connection : impl.connections) {
      if (connection.oDone) continue;
      connection.pConnection->SendShutdownWhenIdle();
      connection.pChannel->Interrupt();
    }
    ending.splice(ending.end(), impl.connections);
  }
  for (auto& connection : ending) connection.thread.join();
  for (int* fd : {&impl.aiWake[0], &impl.aiWake[1], &impl.iSpareFd}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

std::size_t CRpcServer::uConnections() const {
  std::lock_guard lock(mpImpl->mutex);
  return mpImpl->uOpen;
}

std::size_t CRpcServer::uOpenContexts() const { return mpImpl->core.groups.uOpenContexts(); }
