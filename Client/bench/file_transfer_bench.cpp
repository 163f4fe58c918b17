// oRpcDownloadFile and oRpcUploadFile of a 100 MiB file against the
// development server in this process, each against the bare procedures 2 to
// 5 in a loop over the same file in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench_server.h"
#include "quillon/server/file_transfer.h"
#include "rpcmain/rpcmain.h"
#include "win/utf8.h"

namespace {

// Measures the throughput of a 100 MiB transfer in both directions, once through the client's
// transfer functions and once by calling the ZERAN_File procedures directly. Each benchmark builds
// its own server and test file before the timed loop, so the setup is not counted. The bare
// versions fill a context from gSession, then open, move blocks until the data ends, and close,
// all inside one iteration. Local files lie directly in the server's folder.
constexpr std::size_t kTransferBytes = 100u << 20;

// The sample server logged on as "author", with the file on both sides.
struct STransferBenchServer : SBenchSampleServer {
  STransferBenchServer() : SBenchSampleServer(L"author"), path(folder) {
    std::vector<char> bytes(kTransferBytes);
    // The low byte of i * 131 alone repeats every 256 bytes. Adding i >> 12 shifts the pattern by
    // one every 4 KiB: byte 0 is 0 and byte 4096 is 1, so neighbouring pages differ.
    for (std::size_t i = 0; i < kTransferBytes; ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 12));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before copy_file reads it.
    std::ofstream(path / "big.bin", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(kTransferBytes));
    std::filesystem::create_directories(path / "data" / "Files");
    std::filesystem::copy_file(path / "big.bin", path / "data" / "Files" / "big.bin");
  }
  std::filesystem::path path;
};

void DownloadFile(benchmark::State& state) {
  STransferBenchServer server;
  const std::wstring local = (server.path / "down.bin").wstring();
  for (auto _ : state)
    if (!oRpcDownloadFile(local.c_str(), L"big.bin", 0, true)) state.SkipWithError("download failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTransferBytes));
}

void BareDownloadStubs(benchmark::State& state) {
  STransferBenchServer server;
  const std::string local = (server.path / "bare-down.bin").string();
  const STransferContext context{gSession.miUserId, gSession.miProjectId, gSession.miLanguage};
  for (auto _ : state) {
    SContextHandle handle{};
    wchar_t* error = nullptr;
    // Opened inside the loop, so every iteration starts from an empty file and the closing flush
    // is timed too.
    std::ofstream out(local, std::ios::binary | std::ios::trunc);
    if (!ZERAN_FileOpen(&handle, &context, L"big.bin", 0, &error)) state.SkipWithError("open failed");
    // The loop ends on a failed read or on a null block. The pointer is reset after each round
    // because the block it named has just been freed.
    for (SByteBlock* block = nullptr; ZERAN_FileRead(handle, &block, &error) && block; block = nullptr) {
      out.write(reinterpret_cast<const char*>(block->pItems()), block->miCount);
      std::free(block);
    }
    ZERAN_FileClose(&handle);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTransferBytes));
}

void UploadFile(benchmark::State& state) {
  STransferBenchServer server;
  const std::wstring local = (server.path / "big.bin").wstring();
  for (auto _ : state)
    if (!oRpcUploadFile(local.c_str(), L"up.bin")) state.SkipWithError("upload failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTransferBytes));
}

void BareUploadStubs(benchmark::State& state) {
  STransferBenchServer server;
  const STransferContext context{gSession.miUserId, gSession.miProjectId, gSession.miLanguage};
  // One block of 64 KiB capacity serves all iterations, so the loop allocates no blocks; 100 MiB
  // makes 1,600 full writes.
  auto* block = static_cast<SByteBlock*>(std::malloc(RpcListBytes<std::uint8_t>(0x10000)));
  for (auto _ : state) {
    SContextHandle handle{};
    wchar_t* error = nullptr;
    std::ifstream in(server.path / "big.bin", std::ios::binary);
    if (!ZERAN_FileOpen(&handle, &context, L"bare-up.bin", 1, &error)) state.SkipWithError("open failed");
    // A short last read sets the stream's fail state but leaves gcount above zero, so the tail
    // would still be sent. With this size the 1,601st read returns nothing and ends the loop.
    while (in.read(reinterpret_cast<char*>(block->pItems()), 0x10000) || in.gcount() > 0) {
      block->miCount = static_cast<std::int32_t>(in.gcount());
      ZERAN_FileWrite(handle, block, &error);
    }
    ZERAN_FileClose(&handle);
  }
  std::free(block);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTransferBytes));
}

}  // namespace

// Wall time is reported because the CPU time of the benchmark thread leaves out waiting and work
// done on other threads.
BENCHMARK(DownloadFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareDownloadStubs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UploadFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareUploadStubs)->Unit(benchmark::kMillisecond)->UseRealTime();
