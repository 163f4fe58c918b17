// oDownloadServerFolder of a DTD folder of 200 files of 20 KiB from the
// development server in this process, against the same files fetched with
// bare oRpcDownloadFile calls in the same run; the frame's stand-in drops
// the progress reports.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_server.h"
#include "quillon/server/file_transfer.h"
#include "quillon/tools/dtd_transfer.h"

namespace {

constexpr int kFiles = 200;
constexpr std::size_t kDtdFileBytes = 20u << 10;

struct SDtdBenchServer : SBenchSampleServer {
  SDtdBenchServer() : SBenchSampleServer(L"author") {
    const std::filesystem::path dtd = folder / "data" / "DTDs" / "Bench";
    std::filesystem::create_directories(dtd);
    const std::string bytes(kDtdFileBytes, 'd');
    for (int i = 0; i < kFiles; ++i) std::ofstream(dtd / ("f" + std::to_string(i) + ".ent"), std::ios::binary) << bytes;
    local = folder / "local";
  }
  std::filesystem::path local;
  CDroppingFrame frame;
};

void DownloadServerFolder(benchmark::State& state) {
  SDtdBenchServer server;
  for (auto _ : state)
    if (!oDownloadServerFolder(server.local.wstring(), L"..\\DTDs\\Bench")) state.SkipWithError("download failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * static_cast<std::int64_t>(kDtdFileBytes));
}

void BareDownloads(benchmark::State& state) {
  SDtdBenchServer server;
  std::filesystem::create_directories(server.local);
  for (auto _ : state)
    for (int i = 0; i < kFiles; ++i) {
      const std::wstring name = L"f" + std::to_wstring(i) + L".ent";
      if (!oRpcDownloadFile((server.local / name).wstring().c_str(), (L"..\\DTDs\\Bench\\" + name).c_str(), 0, true))
        state.SkipWithError("download failed");
    }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * static_cast<std::int64_t>(kDtdFileBytes));
}

}  // namespace

BENCHMARK(DownloadServerFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BareDownloads)->Unit(benchmark::kMillisecond);
