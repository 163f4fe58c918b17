// A 100 MiB download with procedure 3 in a loop, against a bare loopback
// socket copy of the same bytes in the same run.
#include "devserver/dev_server.h"
#include "loopback_binding.h"
#include "fundel/cipher.h"
#include "rpcmain/rpcmain.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// Compares the throughput of a file download through the development server with that of a plain
// socket copy, both over loopback within this process. Both benchmarks use the one folder from
// Folder(), whose file has 104,857,600 bytes. Each iteration counts the bytes received, marks the
// run as failed when the total is wrong, and reports kBytes as processed.
constexpr std::size_t kBytes = 100u << 20;

struct SBenchFolder {
  SBenchFolder() {
    // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
    // modifiable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "zeran-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
    std::filesystem::create_directories(path / "Files");
    bytes.resize(kBytes);
    // The shifted term moves the pattern on by one every 4096 bytes, so neighbouring blocks
    // differ: byte 0 is 0 and byte 4096 is 1.
    for (std::size_t i = 0; i < kBytes; ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 12));
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before anyone opens it.
    std::ofstream(path / "Files" / "big.bin", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(kBytes));
  }
  ~SBenchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
  std::vector<char> bytes;
};

// Built on the first call and removed at program exit. Both benchmarks call it before their loops,
// which keeps the making of the file out of the timing.
SBenchFolder& Folder() {
  static SBenchFolder folder;
  return folder;
}

void DownloadWithProcedure3(benchmark::State& state) {
  constexpr const char* kPassword = "Bench-Secret-1";
  CDevServer server(Folder().path);
  server.oFillSample(kPassword);
  // Port 0 takes a free port, so the binding can be made only after Listen, from uPort().
  server.Listen(0);
  devtest::BindLoopback(server.uPort());
  // Downloads need a log-on over the binding's association.
  SContextHandle logon{};
  ZERAN_CreateLoginContext(&logon);
  const SSessionContext session{0, 0, 2, 0};
  std::int32_t userId = 0;
  wchar_t* refused = nullptr;
  if (!ZERAN_Login(logon, &session, L"admin", sEncodePassword(kPassword).c_str(), &userId, &refused))
    state.SkipWithError("log-on failed");
  std::free(refused);
  const STransferContext context{userId, 1, 1033};
  for (auto _ : state) {
    SContextHandle handle{};
    wchar_t* error = nullptr;
    std::size_t received = 0;
    if (!ZERAN_FileOpen(&handle, &context, L"big.bin", 0, &error)) state.SkipWithError("open failed");
    // Ends on a failed read or when no block comes back. The pointer is reset after each round
    // because its block has been freed by then.
    for (SByteBlock* block = nullptr; ZERAN_FileRead(handle, &block, &error) && block; block = nullptr) {
      received += static_cast<std::size_t>(block->miCount);
      std::free(block);
    }
    ZERAN_FileClose(&handle);
    // Also catches a read that failed midway, since the loop above ends without a message.
    if (received != kBytes) state.SkipWithError("short download");
  }
  ZERAN_ReleaseLoginContext(&logon);
  RpcBindingFree(&ghBinding);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void BareLoopbackCopy(benchmark::State& state) {
  const auto& bytes = Folder().bytes;
  for (auto _ : state) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0, so the system picks one; getsockname then puts it into address, which
    // the client connects to.
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // Listening starts before the thread does, so the client can connect even if accept has not
    // been reached yet.
    listen(listener, 1);
    std::thread sender([&] {
      const int peer = accept(listener, nullptr, nullptr);
      // The sender reads its file as the server does, then writes it.
      std::ifstream in(Folder().path / "Files" / "big.bin", std::ios::binary);
      std::vector<char> chunk(0x10000);
      // A last, partial chunk makes read fail but leaves gcount above 0. Here the size is exactly
      // 1600 chunks of 65,536 bytes, so the next read gets nothing and ends the loop.
      while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        for (std::streamsize sent = 0; sent < in.gcount();)
          sent += write(peer, chunk.data() + sent, static_cast<std::size_t>(in.gcount() - sent));
      }
      // Closing is what lets the client's read return 0; without it the receive loop would wait on
      // and never reach the join.
      close(peer);
    });
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    std::vector<char> buffer(0x10000);
    std::size_t received = 0;
    for (ssize_t n; (n = read(client, buffer.data(), buffer.size())) > 0;) received += static_cast<std::size_t>(n);
    sender.join();
    close(client);
    close(listener);
    if (received != bytes.size()) state.SkipWithError("short copy");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

}  // namespace

// Wall time, because much of the work is done on other threads, which the CPU time of the
// benchmark's own thread would leave out.
BENCHMARK(BareLoopbackCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DownloadWithProcedure3)->Unit(benchmark::kMillisecond)->UseRealTime();
