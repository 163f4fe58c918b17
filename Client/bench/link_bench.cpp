// The link server's two paths, each against its bare reference in the same
// run: a link resolved through the request function (its display dropped)
// against the bare resolution call on the same development server, and a
// 1 MiB file of the web root fetched over loopback against one write of the
// same bytes into a socket pair.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench_server.h"
#include "fundel/cipher.h"
#include "quillon/server/file_calls.h"
#include "quillon/tools/link_server.h"
#include "rpcmain/free.h"

namespace {

// Times link resolution and file delivery, with a cheaper reference for each. The two link
// benchmarks ask for file 1002 on a sample server and call the code directly, without a socket.
// The file benchmark starts a real link server on a loopback port and opens a new connection per
// iteration, while its reference sends the same number of bytes through a socket pair to a reader
// thread. Both of these count what arrives with uDrain.
constexpr std::size_t kFileBytes = 1u << 20;

void LinkThroughRequest(benchmark::State& state) {
  const SBenchSampleServer server(L"author");
  const CDroppingFrame frame;
  const CThreadZeranLink link(server.folder.string(), 8283);
  // The request is built before the loop, so encoding the link text is not timed.
  const std::string request = "GET /ZERAN-Link/" + sEncodeText("1|en|1002") + " HTTP/1.1\r\n\r\n";
  for (auto _ : state) {
    const std::string reply = link.sHandleRequest(request);
    // The first 12 characters cover the protocol and the status code, so any status other than 200
    // stops the benchmark with an error. A shorter reply fails the comparison too.
    if (reply.compare(0, 12, "HTTP/1.1 200") != 0) state.SkipWithError("link not resolved");
    benchmark::DoNotOptimize(reply.data());
  }
}

void BareResolveLink(benchmark::State& state) {
  const SBenchSampleServer server(L"author");
  for (auto _ : state) {
    SLinkTarget target{};
    if (!oRpcResolveLink(server.session, SFileLangKey{true, 1002, 2}, target) || target.miFileId != 1002)
      state.SkipWithError("link not resolved");
    // The target is released in every iteration, so the reference includes the cost of freeing the
    // result.
    FreeRpcLinkTarget(target);
  }
}

// The port in the address is left at 0, so the system picks a free one and getsockname reads it
// back. The socket is closed before returning so that the server can bind the port itself.
std::uint16_t uFreePort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return ntohs(address.sin_port);
}

// Reads from the socket until the peer closes it; the number of bytes.
std::size_t uDrain(int socket) {
  // Each thread has its own buffer, and its 64 KiB stay off the stack.
  static thread_local char buffer[1 << 16];
  std::size_t total = 0;
  // A read of 0 means the peer has closed, and a negative one is an error; both end the count.
  for (ssize_t got; (got = ::read(socket, buffer, sizeof(buffer))) > 0;) total += static_cast<std::size_t>(got);
  return total;
}

int iConnect(std::uint16_t port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  // The server may not be listening yet when the first client comes, so connecting is tried up to
  // 200 times with 10 ms between, about two seconds in all.
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return socket;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(socket);
  return -1;
}

void StaticFileOverLoopback(benchmark::State& state) {
  // mkdtemp replaces the six X in place, so the pattern must be a modifiable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "zeran-bench-XXXXXX").string();
  const std::filesystem::path root = mkdtemp(pattern.data());
  std::ofstream(root / "big.bin", std::ios::binary) << std::string(kFileBytes, 'z');
  const std::uint16_t port = uFreePort();
  StartZeranLink(std::make_unique<CThreadZeranLink>(root.string(), port));
  const std::string request =
      "GET /big.bin HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
  for (auto _ : state) {
    const int socket = iConnect(port);
    if (socket < 0 || ::write(socket, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
      state.SkipWithError("no link server");
      break;
    }
    // The count includes the response headers, so a complete reply is longer than the file and
    // only a smaller total is an error. The drain returns once the server closes the connection.
    if (uDrain(socket) < kFileBytes) state.SkipWithError("file cut short");
    ::close(socket);
  }
  // The server is stopped before its web root is deleted.
  StopZeranLink();
  std::filesystem::remove_all(root);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}

void BareSocketPairWrite(benchmark::State& state) {
  const std::string bytes(kFileBytes, 'z');
  for (auto _ : state) {
    int pair[2];
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
    std::size_t read = 0;
    // The reader must run at the same time: once the socket buffer is full, write blocks until
    // somebody reads.
    std::thread reader([&] { read = uDrain(pair[1]); });
    std::size_t written = 0;
    // One write may take only part of the bytes, so the rest is offered again from the new offset.
    while (written < bytes.size()) {
      const ssize_t put = ::write(pair[0], bytes.data() + written, bytes.size() - written);
      if (put <= 0) break;
      written += static_cast<std::size_t>(put);
    }
    ::close(pair[0]);
    // The writing end is already closed, which gives the reader its end of data; otherwise this
    // join would wait forever. The join also makes it valid to look at the count afterwards.
    reader.join();
    ::close(pair[1]);
    if (read != kFileBytes) state.SkipWithError("bytes lost");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}

}  // namespace

BENCHMARK(BareResolveLink)->Iterations(2000)->UseRealTime();
BENCHMARK(LinkThroughRequest)->Iterations(2000)->UseRealTime();
BENCHMARK(BareSocketPairWrite)->UseRealTime();
BENCHMARK(StaticFileOverLoopback)->UseRealTime();
