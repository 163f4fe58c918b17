// The listener when the process has run out of descriptors: a peer arriving
// then is closed at once instead of waiting, the server answers again as soon
// as descriptors are back, and Stop ends it while they are out.
#include "rpc_fixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

using namespace rpctest;

// Takes every descriptor the process has left; gives them back when it goes.
class CExhaustedDescriptors {
 public:
  CExhaustedDescriptors() {
    for (;;) {
      const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (fd < 0) break;
      mvTaken.push_back(fd);
    }
  }
  ~CExhaustedDescriptors() {
    for (int fd : mvTaken) ::close(fd);
  }
  std::size_t uTaken() const { return mvTaken.size(); }

 private:
  std::vector<int> mvTaken;
};

// A soft descriptor limit of a few hundred for the test, the old one back after.
class CLowDescriptorLimit {
 public:
  CLowDescriptorLimit() {
    ::getrlimit(RLIMIT_NOFILE, &mOld);
    rlimit low = mOld;
    low.rlim_cur = std::min<rlim_t>(mOld.rlim_cur, 256);
    ::setrlimit(RLIMIT_NOFILE, &low);
  }
  ~CLowDescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &mOld); }

 private:
  rlimit mOld{};
};

// Connects a socket made earlier to the server's port; whether the server
// closes it within five seconds.
bool oClosedAtOnce(int peer, std::uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(peer, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
  pollfd wait{peer, POLLIN, 0};
  char byte = 0;
  return ::poll(&wait, 1, 5000) == 1 && ::recv(peer, &byte, 1, 0) <= 0;
}

TEST(RpcServerDescriptors, OutOfDescriptorsARefusalAtOnceAnAnswerWhenTheyAreBackAndAStop) {
  const CLowDescriptorLimit limit;
  const SRpcClientInterface ping{PingInterfaceId(), {}};
  auto server = std::make_unique<CRpcServer>();
  server->AddInterface(PingInterface());
  ASSERT_EQ(server->Listen(), RPC_S_OK);
  const std::string port = std::to_string(server->uPort());
  // A first call while descriptors are there: the server's threads run (the
  // sanitizers' first checks of a thread need a descriptor of their own).
  CBinding open("127.0.0.1", port);
  EXPECT_EQ(vRpcCall(open.h(), ping, 0, {}), std::vector<std::uint8_t>{1});
  {
    // The peer's socket is made first: the process has none to spare later.
    const int peer = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(peer, 0);
    {
      const CExhaustedDescriptors exhausted;
      ASSERT_GT(exhausted.uTaken(), 0u);
      EXPECT_TRUE(oClosedAtOnce(peer, server->uPort()));
    }
    ::close(peer);
  }
  {
    CBinding fresh("127.0.0.1", port);
    EXPECT_EQ(vRpcCall(fresh.h(), ping, 0, {}), std::vector<std::uint8_t>{1});
  }
  {
    // Stopped while out of descriptors, with a connection open.
    const CExhaustedDescriptors exhausted;
    server->Stop();
    EXPECT_EQ(server->uConnections(), 0u);
  }
  server.reset();
}

}  // namespace
