// The graphics passes against bare loops of the libraries they stand on:
// the hotspots of 1,000 SVGs through CGraphHotspotsSVG on the worker pool
// against a bare libxml2 parse with the same three XPath selections, and 200
// TIFFs through oIMG2PNG against a bare image-facade decode-and-save loop,
// both on as many threads as the machine has.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fundel/thread_pool.h"
#include "input/graph.h"
#include "pictavo/image_api.h"
#include "pressel/messages.h"
#include "win/utf8.h"

namespace graph_bench {
// Times two graphics jobs, each once through the worker pool and once through plain threads that
// draw file indexes from an atomic counter. All four benchmarks take their input from one SFiles
// object, made at the first rFiles call and kept until exit, which also keeps a silent listener on
// the message hub for as long as it lives. The pool side builds new graph objects for each
// iteration with the clock stopped, lets RunPool work on them and then checks the first; the bare
// side opens the files inside its threads.
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

unsigned uThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Writes 60 groups with a data-apsname, and for every tenth a layer group and a text, 6 of each.
// The bare queries therefore select 66 groups, 6 texts and 1 link in a file, while the pool side
// expects 60 hotspots. Names differ between files because g stays below 100: index 2 gives N200 to
// N259.
std::string sSvg(int index) {
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\">\n";
  for (int g = 0; g < 60; ++g) {
    text += "<g id=\"h" + std::to_string(g) + "\" data-apsname=\"N" + std::to_string(index * 100 + g) +
            "\"><rect class=\"hotspot-region\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
            "<path d=\"M 0 0 L 10 10 L 20 0 Z\" stroke=\"black\"/></g>\n";
    if (g % 10 == 0) text += "<g class=\"layer\" id=\"l" + std::to_string(g) + "\"/><text>ICN-A-" + std::to_string(g) + "</text>\n";
  }
  return text + "<g data-linkuri=\"https://example.org/x\"/></svg>\n";
}

struct SFiles {
  SFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-bench-graph-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    msFolder = pattern;
    std::filesystem::create_directories(msFolder + "/svg");
    std::filesystem::create_directories(msFolder + "/tif");
    std::filesystem::create_directories(msFolder + "/png");
    std::filesystem::create_directories(msFolder + "/bare");
    for (int i = 0; i < 1000; ++i) {
      const std::string path = msFolder + "/svg/g" + std::to_string(i) + ".svg";
      std::ofstream(path, std::ios::binary) << sSvg(i);
      mvsSvgs.push_back(path);
    }
    for (int i = 0; i < 200; ++i) {
      CxImageAPI image(640, 480, 24, 6);
      // Colours every third pixel in both directions. The image number goes into the colour so
      // that the pictures differ: x 3, y 6 in image 2 gives 21 + 78 + 2 = 101.
      for (LONG y = 0; y < 480; y += 3)
        for (LONG x = 0; x < 640; x += 3) image.SetPixel(x, y, static_cast<COLORREF>((x * 7 + y * 13 + i) & 0xFFFFFF));
      const std::string path = msFolder + "/tif/t" + std::to_string(i) + ".tif";
      if (!image.Save(path.c_str(), 6)) std::abort();
      mvsTiffs.push_back(path);
    }
    // The hub is given the address of a member, so this object must stay where it is while
    // registered; the destructor takes the listener off again before the member goes.
    rCGetMsgInst().AddListener(&mListener);
  }
  ~SFiles() {
    rCGetMsgInst().RemoveListener(&mListener);
    std::error_code ec;
    std::filesystem::remove_all(msFolder, ec);
  }
  std::string msFolder;
  std::vector<std::string> mvsSvgs;
  std::vector<std::string> mvsTiffs;
  CQuietListener mListener;
};

SFiles& rFiles() {
  static SFiles files;
  return files;
}

// T must be CGraph or derive from it, since the pool and the operation work on CGraph pointers.
// The objects stay owned by the caller, which can read their results after the run.
template <class T>
void RunPool(std::vector<std::unique_ptr<T>>& owned, bool (*operation)(CGraph*)) {
  std::vector<CGraph*> items;
  for (auto& item : owned) items.push_back(item.get());
  CThreadPool<CGraph> pool(items);
  pool.SetMaxThreads(uThreads());
  pool.Run(operation);
}

void BM_SvgHotspotsPool(benchmark::State& state) {
  SFiles& files = rFiles();
  // The cast names the exact signature RunPool takes, a plain function on a CGraph pointer.
  const auto parse = static_cast<bool (*)(CGraph*)>(&CGraph::oParse);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<CGraphHotspotsSVG>> owned;
    for (const std::string& path : files.mvsSvgs)
      owned.push_back(std::make_unique<CGraphHotspotsSVG>(sUtf8ToUtf16(path), SGraphRun()));
    state.ResumeTiming();
    RunPool(owned, parse);
    state.PauseTiming();
    // 60 is the number of data-apsname groups sSvg writes; a change there has to be followed here.
    if (owned.front()->rvGetHotspots().size() != 60) state.SkipWithError("hotspots missing");
    // The clock must run again before the loop head, which stops it itself after the last
    // iteration.
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_SvgBareLibxml2(benchmark::State& state) {
  SFiles& files = rFiles();
  const char* const queries[] = {"//svg:g[@id or @name or @data-apsid or @data-apsname]", "//svg:text",
                                 "//svg:g[@data-linkuri or @cgm-linkuri]"};
  for (auto _ : state) {
    std::atomic<std::size_t> next {0};
    std::atomic<std::size_t> found {0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < uThreads(); ++t)
      threads.emplace_back([&] {
        for (std::size_t i = next++; i < files.mvsSvgs.size(); i = next++) {
          xmlDocPtr doc = xmlReadFile(files.mvsSvgs[i].c_str(), nullptr, XML_PARSE_NONET);
          xmlXPathContextPtr context = xmlXPathNewContext(doc);
          // The files use a default namespace, and XPath matches unprefixed names only outside any
          // namespace. Without this prefix the queries would not find the SVG elements.
          xmlXPathRegisterNs(context, BAD_CAST "svg", BAD_CAST "http://www.w3.org/2000/svg");
          for (const char* query : queries) {
            xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST query, context);
            // libxml2 may leave nodesetval null for an empty selection. The sum is atomic because
            // all threads add to it.
            if (result != nullptr && result->nodesetval != nullptr) found += result->nodesetval->nodeNr;
            xmlXPathFreeObject(result);
          }
          // The context refers to the document, so it is freed first.
          xmlXPathFreeContext(context);
          xmlFreeDoc(doc);
        }
      });
    for (std::thread& thread : threads) thread.join();
    benchmark::DoNotOptimize(found.load());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_TiffToPngPool(benchmark::State& state) {
  SFiles& files = rFiles();
  CGraph::SetDstPathPNG(sUtf8ToUtf16(files.msFolder + "/png"));
  const auto convert = static_cast<bool (*)(CGraph*)>(&CGraph::oIMG2PNG);
  for (auto _ : state) {
    state.PauseTiming();
    // The target folder is set on the class and not on one graph, so it has to be in place before
    // the workers start.
    CGraph::SetDstPathPNG(sUtf8ToUtf16(files.msFolder + "/png"));
    std::vector<std::unique_ptr<CGraph>> owned;
    for (const std::string& path : files.mvsTiffs)
      owned.push_back(std::make_unique<CGraph>(sUtf8ToUtf16(path), SGraphRun()));
    state.ResumeTiming();
    RunPool(owned, convert);
    state.PauseTiming();
    if (owned.front()->oIsDefect()) state.SkipWithError("conversion failed");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}

void BM_TiffToPngBareFacade(benchmark::State& state) {
  SFiles& files = rFiles();
  for (auto _ : state) {
    std::atomic<std::size_t> next {0};
    std::atomic<int> failed {0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < uThreads(); ++t)
      threads.emplace_back([&] {
        for (std::size_t i = next++; i < files.mvsTiffs.size(); i = next++) {
          CxImageAPI image(files.mvsTiffs[i].c_str(), 6);
          // A folder of its own keeps these PNGs apart from those of the pool side; later
          // iterations write to the same names.
          const std::string target = files.msFolder + "/bare/t" + std::to_string(i) + ".png";
          // An image that did not load is counted without trying to save it. The threads only
          // count, and the state is told after the join.
          if (!image.IsValid() || !image.Save(target.c_str(), 4)) ++failed;
        }
      });
    for (std::thread& thread : threads) thread.join();
    if (failed != 0) state.SkipWithError("conversion failed");
  }
  state.SetItemsProcessed(state.iterations() * 200);
}

// Fixed iteration counts replace the library's own choice: 5 passes over 1000 files make 5000
// items.
BENCHMARK(BM_SvgHotspotsPool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SvgBareLibxml2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_TiffToPngPool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TiffToPngBareFacade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}  // namespace graph_bench
