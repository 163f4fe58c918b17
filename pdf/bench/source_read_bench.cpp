// The reading of a run's page sources (73 sources of a few dozen kB, as a
// publication of that size gives): their costs for the workers' order on
// the one thread before the layout, then each one's load. Read from the
// file for the cost and again for the load, against once (the bytes read
// for the cost kept for the load) and against the bytes handed over by the
// caller, no file read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "fundel/files.h"
#include "run/run_steps.h"
#include "run/source_cost.h"
#include "run/source_load.h"

namespace {

constexpr int kFolivoReadSources = 73;

struct SFolivoReadBenchFiles {
  std::filesystem::path folder;
  std::vector<std::string> sources;
  std::vector<std::string> texts;
  SFolivoReadBenchFiles() {
    folder = std::filesystem::temp_directory_path() / ("folivo-read-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::mt19937 random(20261220);
    for (int s = 0; s < kFolivoReadSources; ++s) {
      std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html><body>";
      for (int i = std::uniform_int_distribution<int>(100, 900)(random); i > 0; --i)
        text += "<p class='ClsText'>Paragraph " + std::to_string(i) + " with some text &amp; more</p>\n";
      text += "<img src='none.svg'/></body></html>";
      const std::filesystem::path path = folder / ("s" + std::to_string(s) + ".xml");
      std::ofstream(path, std::ios::binary) << text;
      sources.push_back(path.string());
      texts.push_back(text);
    }
  }
  ~SFolivoReadBenchFiles() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
};

const SFolivoReadBenchFiles& rFolivoReadFiles() {
  static const SFolivoReadBenchFiles files;
  return files;
}

// mode 0: read twice; 1: read once; 2: bytes handed over.
void BM_FolivoSourcesCostAndLoad(benchmark::State& state) {
  const SFolivoReadBenchFiles& files = rFolivoReadFiles();
  const int mode = static_cast<int>(state.range(0));
  CPDFMain doc;
  for (auto _ : state) {
    std::vector<std::string> texts(files.sources.size());
    if (mode == 2) texts = files.texts;
    std::uint64_t costs = 0;
    for (std::size_t i = 0; i < files.sources.size(); ++i) {
      if (mode == 0) {
        costs += uFolivoSourceCost(doc, files.sources[i]);
        continue;
      }
      if (mode == 1) ReadFile(files.sources[i].c_str(), texts[i]);
      costs += uFolivoSourceTextCost(doc, texts[i]);
    }
    benchmark::DoNotOptimize(costs);
    for (std::size_t i = 0; i < files.sources.size(); ++i) {
      CXmlDocument dom = FolivoNewSourceDom();
      benchmark::DoNotOptimize(oFolivoLoadSource(dom, files.sources[i], texts[i]));
    }
  }
}
BENCHMARK(BM_FolivoSourcesCostAndLoad)->ArgName("twice_once_handed")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The one-thread part alone: the costs before the layout starts.
void BM_FolivoSourceCosts(benchmark::State& state) {
  const SFolivoReadBenchFiles& files = rFolivoReadFiles();
  const bool handed = state.range(0) != 0;
  CPDFMain doc;
  for (auto _ : state) {
    std::uint64_t costs = 0;
    for (std::size_t i = 0; i < files.sources.size(); ++i)
      costs += handed ? uFolivoSourceTextCost(doc, files.texts[i]) : uFolivoSourceCost(doc, files.sources[i]);
    benchmark::DoNotOptimize(costs);
  }
}
BENCHMARK(BM_FolivoSourceCosts)->ArgName("handed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
