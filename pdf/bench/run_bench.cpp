// The run of 48 sources (each 400 paragraphs, a linked and an embedded
// style sheet) with 1, 2, 4 ... used cores; the reference is one core.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "fundel/machine.h"

namespace {

constexpr int kFolivoRunSources = 48;

struct SFolivoRunBenchFiles {
  std::filesystem::path folder;
  std::vector<std::string> sources;
  SFolivoRunBenchFiles() {
    folder = std::filesystem::temp_directory_path() / ("folivo-run-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "a.css") << "p{font-size:10pt}";
    std::string body;
    for (int i = 0; i < 400; ++i)
      body += "<p id='p" + std::to_string(i) + "'>Paragraph " + std::to_string(i) + " with some text &amp; more</p>\n";
    for (int s = 0; s < kFolivoRunSources; ++s) {
      const std::filesystem::path path = folder / ("s" + std::to_string(s) + ".xml");
      std::ofstream(path) << "<html><head><link rel='stylesheet' href='a.css'/><style>p{}</style></head><body>"
                          << body << "</body></html>";
      sources.push_back(path.string());
    }
  }
  ~SFolivoRunBenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_FolivoRunSources(benchmark::State& state) {
  static SFolivoRunBenchFiles files;
  CNoteInfos notes;
  for (const std::string& source : files.sources) notes.AddNote(source, "d", "", "p399", "au", "t");
  for (auto _ : state) {
    CPDFMain doc;
    doc.SetUsedCores(static_cast<DWORD>(state.range(0)));
    doc.SetStylePath(files.folder.string());
    doc.SetNoteInfos(&notes);
    doc.GoFiles(files.sources, nullptr);
    benchmark::DoNotOptimize(doc.rvGetSources().size());
  }
  state.SetItemsProcessed(state.iterations() * kFolivoRunSources);
}

void FolivoRunCores(benchmark::internal::Benchmark* bench) {
  const long processors = static_cast<long>(uGetNumberOfProcessors());
  for (long cores = 1; cores < processors; cores *= 2) bench->Arg(cores);
  bench->Arg(processors);
}

}  // namespace

BENCHMARK(BM_FolivoRunSources)->Apply(FolivoRunCores)->Unit(benchmark::kMillisecond)->UseRealTime();
