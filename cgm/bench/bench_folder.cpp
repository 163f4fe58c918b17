// Every *.cgm of the folder named by METAFOLD_BENCH_CGM_DIR converted to an
// SVG file beside it (run by bench/office_import.sh with 200 files).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "metafold/file.h"

static void BM_ConvertFolderToSvg(benchmark::State& state) {
  const char* folder = std::getenv("METAFOLD_BENCH_CGM_DIR");
  if (!folder || !std::filesystem::is_directory(folder)) {
    state.SkipWithError("METAFOLD_BENCH_CGM_DIR names no folder");
    return;
  }
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".cgm") inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  std::size_t failed = 0;
  for (auto _ : state) {
    failed = 0;
    for (const auto& input : inputs) {
      try {
        CFileCGM file(input.string());
        file.Parse(CStructCGM::eOutSaveSvg, nullptr);
        file.SaveFile(std::filesystem::path(input).replace_extension(".svg").string(), CStructCGM::eOutSaveSvg,
                      nullptr);
      } catch (const std::exception&) {
        ++failed;
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * inputs.size()));
  state.counters["files"] = static_cast<double>(inputs.size());
  state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_ConvertFolderToSvg)->Unit(benchmark::kMillisecond)->UseRealTime();
