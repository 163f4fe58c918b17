// The run of 48 sources (each 400 paragraphs, a linked and an embedded
// style sheet) with 1, 2, 4 ... used cores; the reference is one core. And
// a written document of 32 sources of a few paragraphs, a raster picture and
// an SVG drawing each, the drawings growing with the source's number (the
// costliest come last in the given order). And the end of a document of 60
// sources of two or three pages, each page with its number and the page
// count in its head: the page numbers filled on a pool of their own before
// the closing streams are made on another (0), or beside them on one (1),
// with every processor. And the outline title of a
// laid-out source (its title near the top of 3000 elements with an id)
// against the XPath lookup of the same element.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "fundel/machine.h"
#include "pictavo/image_api.h"
#include "run/run_steps.h"

namespace {

constexpr int kFolivoRunSources = 48;

// A folder of the process's own under the temporary folder, removed with it.
struct SFolivoBenchFolder {
  std::filesystem::path folder;
  explicit SFolivoBenchFolder(const std::string& name)
      : folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder);
  }
  SFolivoBenchFolder(const SFolivoBenchFolder&) = delete;
  SFolivoBenchFolder& operator=(const SFolivoBenchFolder&) = delete;
  ~SFolivoBenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

struct SFolivoRunBenchFiles : SFolivoBenchFolder {
  std::vector<std::string> sources;
  SFolivoRunBenchFiles() : SFolivoBenchFolder("folivo-run-bench") {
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

constexpr int kFolivoPictureSources = 32;

struct SFolivoPictureBenchFiles : SFolivoBenchFolder {
  std::vector<std::string> sources;
  SFolivoPictureBenchFiles() : SFolivoBenchFolder("folivo-picture-bench") {
    for (int s = 0; s < kFolivoPictureSources; ++s) {
      const std::string name = "s" + std::to_string(s);
      CxImageAPI picture(400, 300, 24, 4);
      for (LONG y = 0; y < 300; ++y)
        for (LONG x = 0; x < 400; ++x)
          picture.SetPixel(x, y, static_cast<COLORREF>(((x * (s + 3)) % 256) | (((y * 7 + s) % 256) << 8) |
                                                       (((x ^ y) % 256) << 16)));
      picture.Save((folder / (name + ".png")).string().c_str(), 4);
      std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='300' viewBox='0 0 400 300'>";
      for (int i = 0; i < 40 * (s + 1); ++i) {
        const int x = (i * 37) % 380, y = (i * 53) % 280;
        svg += "<path fill='none' stroke='#203040' stroke-width='0.5' d='M" + std::to_string(x) + "." +
               std::to_string(i % 10) + " " + std::to_string(y) + " L" + std::to_string(x + 15) + " " +
               std::to_string(y + 9) + " A6 6 0 0 1 " + std::to_string(x + 3) + ".25 " + std::to_string(y + 17) +
               " C" + std::to_string(x + 1) + " 2 " + std::to_string(y) + " 4 5 6Z'/>";
      }
      std::ofstream(folder / (name + ".svg")) << svg << "</svg>";
      std::string body;
      for (int i = 0; i < 40; ++i) body += "<p>Paragraph " + std::to_string(i) + " of the source, long enough to wrap.</p>";
      const std::string path = (folder / (name + ".xml")).string();
      std::ofstream(path) << "<html><head/><body>" << body << "<img src='" << name << ".png'/><img src='" << name
                          << ".svg'/>" << body << "</body></html>";
      sources.push_back(path);
    }
  }
};

void BM_FolivoWritePictureSources(benchmark::State& state) {
  static SFolivoPictureBenchFiles files;
  const std::string pdf = (files.folder / "out.pdf").string();
  for (auto _ : state) {
    CPDFMain doc;
    doc.SetUsedCores(static_cast<DWORD>(state.range(0)));
    doc.SetImagePath(files.folder.string());
    doc.SetStandardSizeParams();
    doc.SetCompress();
    if (!doc.oPrintOpen(pdf)) state.SkipWithError("no file");
    doc.GoFiles(files.sources, nullptr);
    doc.PrintClose();
  }
  state.SetItemsProcessed(state.iterations() * kFolivoPictureSources);
}

constexpr int kFolivoNumberedSources = 60;

struct SFolivoNumberedBenchFiles : SFolivoBenchFolder {
  std::vector<std::string> sources;
  SFolivoNumberedBenchFiles() : SFolivoBenchFolder("folivo-numbered-bench") {
    for (int s = 0; s < kFolivoNumberedSources; ++s) {
      std::string text =
          "<html><head/><body><headfoot><header><line><cell pos='right'>Page <pagenum/> of <pagecount/>"
          "</cell></line></header><footer><line><cell pos='left'>Source " +
          std::to_string(s) + ", page <pagenum/></cell></line></footer></headfoot>";
      for (int i = 0; i < 70 + 35 * (s % 2); ++i)
        text += "<p>Paragraph " + std::to_string(i) + " of the source, long enough to wrap once on the page.</p>";
      const std::string path = (folder / ("s" + std::to_string(s) + ".xml")).string();
      std::ofstream(path) << text << "</body></html>";
      sources.push_back(path);
    }
  }
};

void BM_FolivoNumberedDocument(benchmark::State& state) {
  static SFolivoNumberedBenchFiles files;
  const std::string pdf = (files.folder / "out.pdf").string();
  for (auto _ : state) {
    CPDFMain doc;
    doc.SetUsedCores(uGetNumberOfProcessors());
    if (state.range(0) != 0) doc.SetLastSources();
    doc.SetStandardSizeParams();
    doc.SetCompress();
    if (!doc.oPrintOpen(pdf)) state.SkipWithError("no file");
    doc.GoFiles(files.sources, nullptr);
    doc.PrintClose();
  }
  state.SetItemsProcessed(state.iterations() * kFolivoNumberedSources);
}

// A source as the transformation writes it: the title in the page head, then
// sections of paragraphs that all carry an id.
CXmlDocument FolivoTitledSource() {
  std::wstring xml = L"<html><head><title>t</title></head><body><div id='head'><h1 id='DocTitle'>Sample unit "
                     L"\u2013 removal</h1></div>";
  for (int section = 0; section < 100; ++section) {
    xml += L"<div id='s" + std::to_wstring(section) + L"'>";
    for (int i = 0; i < 29; ++i) xml += L"<p id='p" + std::to_wstring(section * 29 + i) + L"'>Text of the step</p>";
    xml += L"</div>";
  }
  CXmlDocument dom = FolivoNewSourceDom();
  dom.loadXML(xml + L"</body></html>");
  return dom;
}

void BM_FolivoOutlineTitle(benchmark::State& state) {
  const CXmlDocument dom = FolivoTitledSource();
  for (auto _ : state) benchmark::DoNotOptimize(sFolivoOutlineTitle(dom.documentElement()));
}

void BM_FolivoOutlineTitleByXPath(benchmark::State& state) {
  const CXmlDocument dom = FolivoTitledSource();
  for (auto _ : state)
    benchmark::DoNotOptimize(dom.documentElement().selectSingleNode(L"//*[@id='DocTitle']"));
}

}  // namespace

BENCHMARK(BM_FolivoWritePictureSources)->Apply(FolivoRunCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FolivoNumberedDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FolivoRunSources)->Apply(FolivoRunCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FolivoOutlineTitle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FolivoOutlineTitleByXPath)->Unit(benchmark::kMicrosecond);
