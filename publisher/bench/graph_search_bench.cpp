// The graphics search of a run: each module registers its figures' files,
// every file searched by name without case in the one graphics folder, on
// 1, 2, 4 and 8 threads at once. BM_GraphicSearch goes through the kept
// folder listings; BM_GraphicSearchFolderRead reads the folder for every
// search, as the search did before the listings were kept.
// ZERAN_BENCH_FILES sets the files of the folder (300).
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fundel/strings.h"
#include "input/graph_search.h"
#include "win/utf8.h"

namespace graph_search_bench {

struct SFolder {
  SFolder() {
    const char* files = std::getenv("ZERAN_BENCH_FILES");
    const int count = files != nullptr ? std::atoi(files) : 300;
    path = (std::filesystem::temp_directory_path() / ("zeran_graph_search_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(path);
    for (int i = 0; i < count; ++i) {
      names.push_back(L"ICN-GEN-A-" + std::to_wstring(10000 + i) + L"-A-00001-A-01-1.CGM");
      std::ofstream(path + "/" + sUtf16ToUtf8(names.back())) << "x";
    }
  }
  ~SFolder() { std::filesystem::remove_all(path); }
  std::string path;
  std::vector<std::wstring> names;
};

const SFolder& rFolder() {
  static const SFolder folder;
  return folder;
}

// The search reading the folder: the names equal without case.
std::size_t uFoundByReading(const std::string& folder, const std::wstring& lowerName) {
  std::size_t found = 0;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return 0;
  while (const dirent* entry = readdir(listing))
    if (entry->d_type == DT_REG && sToLower(sUtf8ToUtf16(entry->d_name)) == lowerName) ++found;
  closedir(listing);
  return found;
}

void Run(benchmark::State& state, bool read) {
  const SFolder& folder = rFolder();
  const std::wstring shown = sUtf8ToUtf16(folder.path);
  const auto threads = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t)
      workers.emplace_back([&, t] {
        for (std::size_t i = t; i < folder.names.size(); i += threads) {
          if (read)
            benchmark::DoNotOptimize(uFoundByReading(folder.path, sToLower(folder.names[i])));
          else
            benchmark::DoNotOptimize(pressel_input::vFindInputFiles(shown + L"/" + folder.names[i], false));
        }
      });
    for (std::thread& worker : workers) worker.join();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * folder.names.size()));
}

void BM_GraphicSearch(benchmark::State& state) { Run(state, false); }
void BM_GraphicSearchFolderRead(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_GraphicSearch)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GraphicSearchFolderRead)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace graph_search_bench
