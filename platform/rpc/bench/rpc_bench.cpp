// Our run time against bare sockets carrying the same bytes over loopback:
// 20,000 pings, and a 64 KiB request that the run time splits into
// fragments. Compare each Rpc* run with its Raw* twin.
#include "loopback_listener.h"
#include "pdu/pdu.h"
#include "rpc/ndr.h"
#include "rpc/rpc.h"
#include "rpc/server.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Times four exchanges, a small ping and a 64 KiB request, each once through the RPC run time and
// once through plain sockets. RpcCalls hosts a server and a client binding in one process and
// loops on vRpcCall, while RawRoundTrips loops on one send and one full read against the thread of
// CRawPeer. Both connect before the timed loop, so the loop measures round trips alone. The raw
// side has no framing: both ends rely on knowing the exact message sizes beforehand.
const SRpcSyntaxId kInterface = SRpcSyntaxId::FromString("3fa489aa-f3d6-411e-94f7-46045dbe00c8", 1, 0);
constexpr std::size_t kLargeRequest = 64 * 1024;

bool oReadAll(int fd, void* p, std::size_t n) {
  auto* b = static_cast<std::uint8_t*>(p);
  while (n > 0) {
    // TCP may deliver a message in pieces, so the loop advances until n bytes are in. An orderly
    // close gives 0 and counts as failure, which is also how the raw peer learns that the client
    // is done.
    const ssize_t got = ::recv(fd, b, n, 0);
    if (got <= 0) return false;
    b += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool oWriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
  // would kill the benchmark. A short count is reported as failure, not resumed.
  return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

int iConnected(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  // Without TCP_NODELAY a small write could wait for the acknowledgement of earlier data, and that
  // delay would swamp the measured time.
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// A bare socket peer: reads requests of a fixed size and answers each with
// the same response bytes.
class CRawPeer {
 public:
  CRawPeer(std::size_t requestSize, std::vector<std::uint8_t> response) {
    miListen = rpctest::iLoopbackListener(muPort);
    // miListen is set before the thread starts, because the thread reads it at once. Size and
    // response are captured by value, as they must outlive the constructor.
    mThread = std::thread([this, requestSize, response = std::move(response)] {
      const int fd = ::accept(miListen, nullptr, nullptr);
      const int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      std::vector<std::uint8_t> request(requestSize);
      while (oReadAll(fd, request.data(), request.size()) && oWriteAll(fd, response)) {
      }
      ::close(fd);
    });
  }
  ~CRawPeer() {
    // The thread leaves its loop only when a read or write fails, so the client has to close its
    // socket first. RawRoundTrips does: it closes fd before peer goes out of scope.
    mThread.join();
    ::close(miListen);
  }
  std::uint16_t uPort() const { return muPort; }

 private:
  int miListen = -1;
  std::uint16_t muPort = 0;
  std::thread mThread;
};

void RawRoundTrips(benchmark::State& state, const std::vector<std::uint8_t>& request,
                   const std::vector<std::uint8_t>& response) {
  CRawPeer peer(request.size(), response);
  const int fd = iConnected(peer.uPort());
  std::vector<std::uint8_t> answer(response.size());
  for (auto _ : state) {
    if (!oWriteAll(fd, request) || !oReadAll(fd, answer.data(), answer.size())) state.SkipWithError("raw peer");
  }
  ::close(fd);
}

void RpcCalls(benchmark::State& state, std::uint16_t opnum, const std::vector<std::uint8_t>& stub) {
  CRpcServer server;
  // The position in the list is the opnum: 0 answers one boolean byte, 1 takes the large request
  // and answers with empty stub data.
  server.AddInterface({kInterface,
                       {[](CRpcServerCall&, CNdrReader&, CNdrWriter& out) { out.WriteBoolean(true); },
                        [](CRpcServerCall&, CNdrReader& in, CNdrWriter&) { benchmark::DoNotOptimize(in.uRemaining()); }}});
  server.Listen();
  RPC_CSTR text = nullptr;
  const std::string port = std::to_string(server.uPort());
  RpcStringBindingComposeA(nullptr, (RPC_CSTR) "ncacn_ip_tcp", (RPC_CSTR) "127.0.0.1", (RPC_CSTR)port.c_str(),
                           nullptr, &text);
  RPC_BINDING_HANDLE binding = nullptr;
  RpcBindingFromStringBindingA(text, &binding);
  const SRpcClientInterface iface{kInterface, {}};
  vRpcCall(binding, iface, opnum, stub);  // connect and bind before timing
  for (auto _ : state) benchmark::DoNotOptimize(vRpcCall(binding, iface, opnum, stub));
  RpcBindingFree(&binding);
  RpcStringFreeA(&text);
}

// The single byte 1 is what WriteBoolean(true) produces in the opnum 0 handler.
std::vector<std::uint8_t> vPingResponse() {
  const std::uint8_t yes = 1;
  return rpcpdu::vEncodeFragments(rpcpdu::ePduResponse, 2, 0, 0, std::span(&yes, 1), rpcpdu::kMaxFragment);
}

void BM_RpcPing(benchmark::State& state) { RpcCalls(state, 0, {}); }
void BM_RawPing(benchmark::State& state) {
  RawRoundTrips(state, rpcpdu::vEncodeFragments(rpcpdu::ePduRequest, 2, 0, 0, {}, rpcpdu::kMaxFragment),
                vPingResponse());
}

void BM_RpcRequest64KiB(benchmark::State& state) { RpcCalls(state, 1, std::vector<std::uint8_t>(kLargeRequest, 7)); }
// Sends the 65,536 stub bytes bare, without fragment headers, and gets back a response PDU with an
// empty stub.
void BM_RawRequest64KiB(benchmark::State& state) {
  RawRoundTrips(state, std::vector<std::uint8_t>(kLargeRequest, 7),
                rpcpdu::vEncodeFragments(rpcpdu::ePduResponse, 2, 0, 0, {}, rpcpdu::kMaxFragment));
}

// Twins share a fixed iteration count, so each pair does equal work.
BENCHMARK(BM_RpcPing)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawPing)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RpcRequest64KiB)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRequest64KiB)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
