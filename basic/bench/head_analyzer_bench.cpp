// Head analysis of many module files; the folder comes from
// ZERAN_HEAD_BENCH_DIR (see head_bench.sh, which also times head -c 4096).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fundel/file_head_analyzer.h"

namespace {

// Times CFileHeadAnalyzer over the entries of one folder. The paths are listed once before the
// timed loop, so reading the directory is not measured; an iteration then builds a new analyzer
// for each path and calls Go on it.
void BM_HeadAnalyzer(benchmark::State& state) {
  const char* dir = std::getenv("ZERAN_HEAD_BENCH_DIR");
  if (dir == nullptr) {
    state.SkipWithError("ZERAN_HEAD_BENCH_DIR is not set");
    return;
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path().string());
  for (auto _ : state) {
    std::size_t found = 0;
    for (const auto& f : files) {
      CFileHeadAnalyzer a(f);
      std::string root;
      bool schema = false;
      DWORD issue = 0;
      a.Go(root, &schema, &issue);
      // Summing the lengths gives DoNotOptimize a value that depends on the results.
      found += root.size();
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["files"] = static_cast<double>(files.size());
}

BENCHMARK(BM_HeadAnalyzer)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
