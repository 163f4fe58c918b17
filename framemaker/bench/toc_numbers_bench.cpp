// Reading 2,000 modules' numbers from a table of contents of 2,000 entries
// on 100 pages, against one pass over the same items into a map from title
// to number (the least any reader must do).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "book/toc_numbers.h"

namespace {

constexpr int kPages = 100;
constexpr int kEntriesPerPage = 20;

CTocFrames vFrames() {
  CTocFrames frames(kPages);
  for (int page = 0; page < kPages; ++page)
    for (int entry = 0; entry < kEntriesPerPage; ++entry) {
      const int n = page * kEntriesPerPage + entry;
      frames[page].insert(frames[page].end(), {std::to_string(n + 1) + "\t", "Module title " + std::to_string(n),
                                               std::to_string(page + 1) + "\x08"});
    }
  return frames;
}

void ReadTocNumbers2000(benchmark::State& state) {
  const CTocFrames frames = vFrames();
  for (auto _ : state) {
    state.PauseTiming();
    CBookNodeList modules(CBookNodeList::eModules);
    for (int n = 0; n < kPages * kEntriesPerPage; ++n) {
      auto module = std::make_unique<CModuleEntry>();
      module->msTitle = "Module title " + std::to_string(n);
      modules.Append(std::move(module));
    }
    state.ResumeTiming();
    AssignTocNumbers(frames, modules, false);
    benchmark::DoNotOptimize(modules.pFirst());
  }
}
BENCHMARK(ReadTocNumbers2000);

void OnePassIntoAMap(benchmark::State& state) {
  const CTocFrames frames = vFrames();
  for (auto _ : state) {
    std::unordered_map<std::string, std::string> numbers;
    for (const auto& frame : frames)
      for (std::size_t i = 0; i + 2 < frame.size(); i += 3) numbers.emplace(frame[i + 1], frame[i]);
    benchmark::DoNotOptimize(numbers.size());
  }
}
BENCHMARK(OnePassIntoAMap);

}  // namespace
