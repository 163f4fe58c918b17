// Every *.cgm of the folder named by METAFOLD_BENCH_CGM_DIR converted to an
// SVG file beside it (run by bench/office_import.sh with 200 files), and the
// same folder handled as the publisher handles its figures: the hotspot read
// of each file, then its conversion with the SVG optimiser; and the
// optimiser alone on the texts the conversion writes for those files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <map>
#include <set>
#include <vector>

#include "metafold/file.h"
#include "svg/svg_optimizer.h"
#include "../src/svg/optimizer_text.h"

namespace {

// Runs convert over every *.cgm of METAFOLD_BENCH_CGM_DIR (in name order) at
// each iteration, counting the files it threw for; skipped when the variable
// names no folder.
template <class Convert>
void RunOverFolder(benchmark::State& state, Convert convert) {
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
        convert(input, std::filesystem::path(input).replace_extension(".svg").string());
      } catch (const std::exception&) {
        ++failed;
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * inputs.size()));
  state.counters["files"] = static_cast<double>(inputs.size());
  state.counters["failed"] = static_cast<double>(failed);
}

}  // namespace

static void BM_ConvertFolderToSvg(benchmark::State& state) {
  RunOverFolder(state, [](const std::filesystem::path& input, const std::string& output) {
    CFileCGM file(input.string());
    file.Parse(CStructCGM::eOutSaveSvg, nullptr);
    file.SaveFile(output, CStructCGM::eOutSaveSvg, nullptr);
  });
}
BENCHMARK(BM_ConvertFolderToSvg)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the publisher's parse of a figure reads of a CGM.
static void ReadHotspots(const std::filesystem::path& input) {
  std::set<std::string> names;
  std::map<std::string, std::string> ids;
  CFileCGM hotspots(input.string());
  hotspots.SetSvgOptimizer(false);
  hotspots.Parse(CStructCGM::eOutParseHotspots, nullptr);
  hotspots.GetHotspotNames(names);
  hotspots.GetHotspotIdNames(ids);
}

static void BM_HotspotReadOfFolder(benchmark::State& state) {
  RunOverFolder(state, [](const std::filesystem::path& input, const std::string&) { ReadHotspots(input); });
}
BENCHMARK(BM_HotspotReadOfFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PublisherFigures(benchmark::State& state) {
  RunOverFolder(state, [](const std::filesystem::path& input, const std::string& output) {
    ReadHotspots(input);
    std::set<std::string> texts;
    CFileCGM file(input.string());
    file.SetSvgOptimizer(true);
    file.Parse(CStructCGM::eOutSaveSvg, &texts);
    file.SaveFile(output, CStructCGM::eOutSaveSvg, nullptr);
  });
}
BENCHMARK(BM_PublisherFigures)->Unit(benchmark::kMillisecond)->UseRealTime();

// The optimiser over the SVG text the conversion writes for each file (made
// once, before the timing), as a file saved with the optimiser gets it: from
// the text alone or with the paths the conversion wrote.
static void BM_OptimizeFolderTexts(benchmark::State& state) {
  const char* folder = std::getenv("METAFOLD_BENCH_CGM_DIR");
  if (!folder || !std::filesystem::is_directory(folder)) {
    state.SkipWithError("METAFOLD_BENCH_CGM_DIR names no folder");
    return;
  }
  std::vector<std::string> texts;
  std::size_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".cgm") continue;
    try {
      CFileCGM file(entry.path().string());
      file.Parse(CStructCGM::eOutSaveSvg, nullptr);
      std::string text;
      file.SaveFile(CStructCGM::eOutSaveSvg, &text);
      bytes += text.size();
      texts.push_back(std::move(text));
    } catch (const std::exception&) {
    }
  }
  const bool written = state.range(0) != 0;
  for (auto _ : state) {
    for (const std::string& text : texts) {
      std::vector<CSvgOptimizer::SWrittenPath> paths;
      if (written) {
        // The paths as the conversion records them after each element.
        for (std::size_t at = text.find("<path d=\""); at != std::string::npos; at = text.find("<path d=\"", at + 1))
          if (paths.empty() || paths.back().uGetEnd() <= at) metafold_svg_text_merge::RecordWrittenPaths(text, at, paths);
      }
      CSvgOptimizer optimizer = written ? CSvgOptimizer(text, std::move(paths))
                                        : CSvgOptimizer(text, CSvgOptimizer::eSource::eText);
      optimizer.Optimize();
      if (optimizer.oIsOptimized()) optimizer.Save();
      benchmark::DoNotOptimize(optimizer.rsGetSvg().data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["files"] = static_cast<double>(texts.size());
}
// 0: the texts alone; 1: with the paths the conversion wrote, recorded in the timing.
BENCHMARK(BM_OptimizeFolderTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
