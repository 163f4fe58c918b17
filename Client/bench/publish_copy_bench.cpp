// The publishing worker's copy step over 2,000 cached documents of 50 kB
// (target below the folder, overwriting, progress and cancel query per
// file), beside std::filesystem::copy_file of the same files in a loop.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quillon/base/worker_reports.h"
#include "quillon/cache/local_cache.h"
#include "quillon/toc/publish_worker.h"
#include "rpcmain/codec.h"

namespace publish_copy_bench {

namespace fs = std::filesystem;
// Copies the same 2,000 cached files with the publishing worker's function and with a plain loop.
// The shared SCachedFiles writes the cache once, describes it in a file reference list and
// installs a frame that answers the worker's reports. Each benchmark has its own target folder,
// which stays between iterations, so after the first pass the files are overwritten. One pass
// moves about 102 MB.
constexpr int kFiles = 2000;
constexpr std::size_t kBytes = 50 * 1024;

// A frame that takes the progress reports and never cancels.
class CQuietFrame : public IWorkerReportHandler {
 public:
  void OnWorkerReport(SWorkerReport& report) override {
    // The query passes a bool to be filled in, and false lets the copying go on. Other reports are
    // ignored.
    if (report.muCode == kReportCancelQuery) *static_cast<bool*>(report.mpPayload) = false;
  }
};

struct SCachedFiles {
  // The process id keeps the folders of two runs at the same time apart.
  SCachedFiles() : root(fs::temp_directory_path() / ("publish_copy_bench_" + std::to_string(::getpid()))) {
    SetWorkerReportHandler(&frame);
    cache.SetRootPath((root / "cache").wstring());
    cache.SetProjectName(L"Bench");
    const std::string content(kBytes, 'x');
    refs = static_cast<SFileRefList*>(rpcmain::pAllocateZeroed(RpcListBytes<SFileRef>(kFiles)));
    refs->miCount = kFiles;
    for (int i = 0; i < kFiles; ++i) {
      names.push_back(L"DMC-BENCH-" + std::to_wstring(i) + L".XML");
      // The same name, i + 1 and 2 go into the record below, so that the cache path and the record
      // describe one file.
      const std::wstring source = cache.sGetCachePath(true, names.back(), static_cast<DWORD>(i + 1), 2, 0);
      // An output stream creates no folders, so the parent must exist first.
      fs::create_directories(fs::path(source).parent_path());
      std::ofstream(fs::path(source), std::ios::binary) << content;
      sources.push_back(source);
      refs->pItems()[i] = SFileRef{nullptr, names.back().data(), nullptr, nullptr, static_cast<std::int32_t>(kBytes),
                                   i + 1, 1, 2};
    }
  }
  ~SCachedFiles() {
    // The handler is cleared first because the frame it points to is about to be destroyed.
    SetWorkerReportHandler(nullptr);
    std::free(refs);
    std::error_code error;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root, error);
  }
  CQuietFrame frame;
  fs::path root;
  CLocalCache cache;
  std::vector<std::wstring> names, sources;
  SFileRefList* refs = nullptr;
};

SCachedFiles& rFiles() {
  // Built on the first call and removed at the end of the process, so neither benchmark times the
  // writing of the source files.
  static SCachedFiles files;
  return files;
}

void BM_WorkerCopyStep(benchmark::State& state) {
  SCachedFiles& files = rFiles();
  const std::wstring target = (files.root / "target").wstring();
  for (auto _ : state) {
    if (!quillon::oCopyPublicationFiles(files.cache, files.refs, nullptr, target, false)) state.SkipWithError("copy failed");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_WorkerCopyStep)->Unit(benchmark::kMillisecond);

void BM_CopyFileLoop(benchmark::State& state) {
  SCachedFiles& files = rFiles();
  const fs::path target = files.root / "plain";
  fs::create_directories(target);
  for (auto _ : state) {
    // Without overwrite_existing the second iteration would fail on files that are already there.
    for (int i = 0; i < kFiles; ++i)
      fs::copy_file(files.sources[static_cast<std::size_t>(i)], target / files.names[static_cast<std::size_t>(i)],
                    fs::copy_options::overwrite_existing);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_CopyFileLoop)->Unit(benchmark::kMillisecond);

}  // namespace publish_copy_bench
