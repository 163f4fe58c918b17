// A generated book of 200 components of 500 elements each, imported
// through the chain with the blank-text filter and the book builder
// against the same import through an empty chain; a third run leaves out
// the passes (which open, save and close every component) to show the
// handlers' cost per event.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "book/book_build_handler.h"
#include "chain/conv_handler_chain.h"
#include "fdk/client.h"
#include "fdk/host_control.h"
#include "filter/blank_text_filter.h"

namespace {

// 200 components of 500 elements make 100,000 elements per import.
constexpr int kComponents = 200;
constexpr int kElementsPerComponent = 500;

// Writes the book and its components to a temporary folder and removes the folder in the
// destructor.
struct SGeneratedBook {
  SGeneratedBook() {
    char pattern[] = "/tmp/quillonfm-bench-XXXXXX";
    folder = mkdtemp(pattern);
    std::string book = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<!DOCTYPE Book [\n";
    for (int i = 1; i <= kComponents; ++i)
      book += "<!ENTITY bkc" + std::to_string(i) + " SYSTEM \"c" + std::to_string(i) + ".fxml\">\n";
    book += "]>\n<Book>\n<?Fm Quillon-Ident?>\n<?Fm Quillon-DTD=S1000D?>\n<?Fm Quillon-Variable: 'Title'='Bench'?>\n";
    for (int i = 1; i <= kComponents; ++i) {
      // Chapters span ten components: one opens before 1, 11, 21 and so on and closes after 10,
      // 20, 30. The last one is closed only because 200 is a multiple of ten.
      if (i % 10 == 1) book += "<?Fm QuillonKap: Page=S:C:N Name=Chapter " + std::to_string(i) + "?>";
      book += "&bkc" + std::to_string(i) + ";\n";
      if (i % 10 == 0) book += "<?Fm /QuillonKap?>\n";
    }
    book += "</Book>\n";
    std::ofstream(folder / "bench.book") << book;
    // Each component: a module of lists, items and paragraphs, 500 elements.
    std::string module = "<?Fm Document c.fm?>\n<DMODULE ID=\"DMC-BENCH\"><ISSNO ISSNO=\"002\" TYPE=\"changed\"/>\n";
    // Starts at 2 for DMODULE and ISSNO. Each block adds five elements (RANDLIST, ITEM, PARA,
    // EMPH, PARA) until 497, as another would pass 499; the second loop then adds three single
    // paragraphs to reach exactly 500.
    int elements = 2;
    while (elements + 5 <= kElementsPerComponent - 1) {
      module += "<RANDLIST>\n <ITEM>\n  <PARA>An item with <EMPH>bold</EMPH> text</PARA>\n </ITEM>\n</RANDLIST>\n"
                "<PARA>A paragraph of text\n  over two lines</PARA>\n";
      elements += 5;
    }
    while (elements < kElementsPerComponent) {
      module += "<PARA>x</PARA>\n";
      ++elements;
    }
    module += "</DMODULE>\n";
    for (int i = 1; i <= kComponents; ++i) std::ofstream(folder / ("c" + std::to_string(i) + ".fxml")) << module;
  }
  ~SGeneratedBook() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

SGeneratedBook& rBook() {
  // Built on first use and destroyed at program exit, so all benchmarks import the same files and
  // none pays for generating them in its timed part.
  static SGeneratedBook book;
  return book;
}

// The book builder without its passes: what the handlers cost per event.
class CBookBuilderWithoutPasses : public CBookBuildHandler {
 public:
  bool oWantsPass1() const override { return false; }
  bool oWantsPass2() const override { return false; }
};

enum eChain { eEmpty, eBoth, eBothWithoutPasses };

// Sets up the client, the sinks and the global chain, times the imports, then takes the chain down
// again so that the next benchmark starts without handlers from this one.
void RunImport(benchmark::State& state, eChain chain) {
  const std::string path = (rBook().folder / "bench.book").string();
  SFdkClientEntries entries;
  entries.pReaderHook = ReaderEventHook;
  FdkRegisterClient(entries);
  // Empty sinks, here and for alerts below, keep output from adding to the measured time.
  FdkSetConsoleSink([](const std::string&) {});
  FdkSetApplication((rBook().folder / "none.rules").string(), "");
  FdkSetAlertSink([](int, const std::string&) {});
  gpConvHandlerChain = new CConvHandlerChain;
  // The filter is added before the book builder, so it comes first in the chain.
  if (chain != eEmpty) gpConvHandlerChain->AddHandler(std::make_unique<CBlankTextFilterHandler>());
  if (chain == eBoth) gpConvHandlerChain->AddHandler(std::make_unique<CBookBuildHandler>());
  if (chain == eBothWithoutPasses) gpConvHandlerChain->AddHandler(std::make_unique<CBookBuilderWithoutPasses>());
  for (auto _ : state) {
    state.PauseTiming();
    // Each import starts from a reset host, and the reset itself stays out of the measurement.
    FdkResetHost();
    state.ResumeTiming();
    benchmark::DoNotOptimize(oFdkImport(path));
  }
  delete gpConvHandlerChain;
  gpConvHandlerChain = nullptr;
  // Empty entries replace the hook registered above, since the chain has just been deleted.
  FdkRegisterClient({});
  FdkResetHost();
}

void BM_ImportEmptyChain(benchmark::State& state) { RunImport(state, eEmpty); }
void BM_ImportBothHandlers(benchmark::State& state) { RunImport(state, eBoth); }
void BM_ImportBothHandlersWithoutPasses(benchmark::State& state) { RunImport(state, eBothWithoutPasses); }

}  // namespace

// Each benchmark repeats its import until at least two seconds have been measured, which steadies
// the mean of a slow operation.
BENCHMARK(BM_ImportEmptyChain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ImportBothHandlers)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ImportBothHandlersWithoutPasses)->Unit(benchmark::kMillisecond)->MinTime(2.0);
