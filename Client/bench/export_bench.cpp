// An export of 10,000 cached graphics into a folder (the drag's form: no
// question, existing files overwritten), beside std::filesystem::copy_file
// of the same version copies into the same folder alone.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fenestra/messages.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/cache/file_set.h"
#include "quillon/cache/index_bytes.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/doc_export.h"
#include "win/utf8.h"

namespace export_bench {

constexpr DWORD kFiles = 10000;

std::wstring sName(DWORD id) { return L"g" + std::to_wstring(id) + L".cgm"; }

// Version 6 index of the graphics 1 to kFiles, each of 512 bytes.
std::string sIndex() {
  CIndexWriter out;
  out.WriteBytes("DCCT");
  out.WriteU32(6);
  out.WriteI32(7);
  out.WriteU32(kFiles);
  for (DWORD id = 1; id <= kFiles; ++id) out.WriteU32(id);
  for (DWORD id = 1; id <= kFiles; ++id) {
    const std::wstring name = sName(id);
    out.WriteU32(12 + 2 * DWORD(name.size()) + 16);
    out.WriteU8(2);
    out.WriteU32(id);
    out.WriteU32(512);
    out.WriteName(name);
    out.WriteU32(0);
    out.WriteU32(0);
    out.WriteU32(1);
    out.WriteU32(0);
  }
  return out.rsGetData();
}

class CQuietFrame : public IWorkerReportHandler {
 public:
  void OnWorkerReport(SWorkerReport&) override {}
};

int NoBox(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

struct SCacheFolder {
  SCacheFolder() {
    SetMessageBoxFunction(&NoBox);
    SetWorkerReportHandler(&frame);
    std::string pattern = sUtf16ToUtf8(sGetTempPathW()) + "/zeran-export-bench-XXXXXX";
    root = mkdtemp(pattern.data());
    const std::string versions = root + "/P/__Versions/Imgs";
    std::filesystem::create_directories(versions);
    std::filesystem::create_directories(root + "/target");
    std::filesystem::create_directories(root + "/plain");
    const std::string content(512, 'x');
    for (DWORD id = 1; id <= kFiles; ++id) {
      const std::string path = versions + "/g" + std::to_string(id) + "_" + std::to_string(id) + ".cgm";
      std::ofstream(path, std::ios::binary) << content;
      chmod(path.c_str(), 0444);
      sources.push_back(path);
    }
    std::ofstream(root + "/P/Cache.dat", std::ios::binary) << sIndex();
    cache.SetRootPath(sUtf8ToUtf16(root));
    cache.SetProjectName(L"P");
    cache.oLoad();
  }
  ~SCacheFolder() {
    SetWorkerReportHandler(nullptr);
    DeletePathComplete(root, false);
  }
  CQuietFrame frame;
  std::string root;
  std::vector<std::string> sources;
  CLocalCache cache;
};

SCacheFolder& Folder() {
  static SCacheFolder folder;
  return folder;
}

void BM_ExportCachedFiles(benchmark::State& state) {
  SCacheFolder& folder = Folder();
  std::vector<std::wstring> paths;
  for (auto _ : state) {
    auto* worker = new CThreadExportDocs(nullptr, nullptr, nullptr);
    for (DWORD id = 1; id <= kFiles; ++id) {
      auto item = std::make_unique<SFileItem>();
      item->msName = sName(id);
      item->miFileId = static_cast<std::int32_t>(id);
      item->miSize = 512;
      worker->mmapGraphicNames[item->miFileId] = item->msName;
      worker->mFileSet.mvGraphics.push_back(std::move(item));
    }
    worker->msGraphicFolder = worker->msDocFolder = sUtf8ToUtf16(folder.root + "/target");
    worker->moPathsReturned = true;
    worker->mpCache = &folder.cache;
    paths.clear();
    worker->mpPaths = &paths;
    worker->uRun();
    if (paths.size() != kFiles) state.SkipWithError("not every file was written");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ExportCachedFiles)->Unit(benchmark::kMillisecond);

void BM_CopyFileAlone(benchmark::State& state) {
  SCacheFolder& folder = Folder();
  for (auto _ : state) {
    for (std::size_t i = 0; i < folder.sources.size(); ++i) {
      const std::string target = folder.root + "/plain/g" + std::to_string(i + 1) + ".cgm";
      chmod(target.c_str(), 0644);
      std::filesystem::copy_file(folder.sources[i], target, std::filesystem::copy_options::overwrite_existing);
      chmod(target.c_str(), 0644);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_CopyFileAlone)->Unit(benchmark::kMillisecond);

}  // namespace export_bench
