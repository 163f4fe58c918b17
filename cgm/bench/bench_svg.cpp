// SaveFile (SVG) into a string of a generated 50 MiB polyline CGM against
// formatting the same output numbers with sGetStrDblCompA alone; the SVG
// optimiser on a 20 MiB SVG (merged as text, and through the document
// layer) against libxml2's bare parse and serialisation;
// the SVG of a CGM with a 4000 x 3000 T6 tile against decoding, PNG
// encoding and Base64 done directly.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "creator/cgm_creator.h"
#include "elements/primitives.h"
#include "fundel/base64.h"
#include "fundel/numbers.h"
#include "metafold/file.h"
#include "pictavo/image_api.h"
#include "svg/svg_optimizer.h"

namespace metafold_svg_bench {

std::string Word(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

// BEGIN METAFILE, VDC EXTENT 0..32767, one picture of polylines of 100 points.
struct SPolylineFile {
  std::string Path;
  std::vector<int> Coordinates;  // of one polyline
  std::size_t uLines = 0;
  SPolylineFile() {
    std::string points;
    for (int k = 0; k < 100; ++k) {
      Coordinates.push_back(k * 7 % 30000 + 1);
      Coordinates.push_back(k * 13 % 20000);
    }
    for (int v : Coordinates) points += Word(v);
    const std::string line = Word((4 << 12) | (1 << 5) | 31) + Word(static_cast<int>(points.size())) + points;
    std::string bytes = Word((0 << 12) | (1 << 5) | 2) + std::string("\1m") + Word((1 << 12) | (1 << 5) | 2) + Word(1) +
                        Word((0 << 12) | (3 << 5) | 2) + std::string("\1p") + Word((0 << 12) | (4 << 5));
    while (bytes.size() < 50u * 1024 * 1024) {
      bytes += line;
      ++uLines;
    }
    bytes += Word((0 << 12) | (5 << 5)) + Word((0 << 12) | (2 << 5));
    Path = (std::filesystem::temp_directory_path() / "metafold-bench-svg.cgm").string();
    FILE* f = std::fopen(Path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~SPolylineFile() { std::filesystem::remove(Path); }
};

SPolylineFile& rPolylineFile() {
  static SPolylineFile file;
  return file;
}

// A 20 MiB SVG of runs of paths with one style.
const std::string& rsLargeSvg() {
  static const std::string svg = [] {
    std::string text = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"800\">";
    int i = 0;
    while (text.size() < 20u * 1024 * 1024) {
      const std::string style = i % 50 == 0 ? "fill:none;stroke:#F00;stroke-width:2" : "fill:none;stroke:#000";
      text += "<path d=\"M" + std::to_string(i % 800) + ",10L20.5,30.25L" + std::to_string(i % 700) +
              ",40\" style=\"" + style + "\"/>\r\n";
      ++i;
    }
    return text + "</svg>";
  }();
  return svg;
}

}  // namespace metafold_svg_bench

static void BM_SaveSvgString(benchmark::State& state) {
  CFileCGM file(metafold_svg_bench::rPolylineFile().Path);
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  for (auto _ : state) {
    std::string svg;
    file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
    benchmark::DoNotOptimize(svg.data());
  }
}
BENCHMARK(BM_SaveSvgString)->Unit(benchmark::kMillisecond);

// The numbers the conversion writes, alone: the output x and y of every point.
static void BM_NumbersReference(benchmark::State& state) {
  const auto& file = metafold_svg_bench::rPolylineFile();
  const double scale = 800.0 / 32767.0;
  for (auto _ : state) {
    std::string out;
    for (std::size_t line = 0; line < file.uLines; ++line)
      for (std::size_t k = 0; k < file.Coordinates.size(); k += 2) {
        out += sGetStrDblCompA(file.Coordinates[k] * scale);
        out += sGetStrDblCompA(-file.Coordinates[k + 1] * scale);
      }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_NumbersReference)->Unit(benchmark::kMillisecond);

static void BM_OptimizeSvg(benchmark::State& state) {
  const std::string& svg = metafold_svg_bench::rsLargeSvg();
  for (auto _ : state) {
    CSvgOptimizer optimizer(svg);
    optimizer.Optimize();
    optimizer.Save();
    benchmark::DoNotOptimize(optimizer.rsGetSvg().data());
  }
}
BENCHMARK(BM_OptimizeSvg)->Unit(benchmark::kMillisecond);

// The same text behind a byte-order mark, which the merge over the text
// leaves to the document layer.
static void BM_OptimizeSvgThroughDocument(benchmark::State& state) {
  const std::string svg = "\xEF\xBB\xBF" + metafold_svg_bench::rsLargeSvg();
  for (auto _ : state) {
    CSvgOptimizer optimizer(svg, CSvgOptimizer::eSource::eText);
    optimizer.Optimize();
    optimizer.Save();
    benchmark::DoNotOptimize(optimizer.rsGetSvg().data());
  }
}
BENCHMARK(BM_OptimizeSvgThroughDocument)->Unit(benchmark::kMillisecond);

static void BM_Libxml2ParseSerialise(benchmark::State& state) {
  const std::string& svg = metafold_svg_bench::rsLargeSvg();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), nullptr, nullptr, XML_PARSE_NOBLANKS);
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc, &out, &size);
    benchmark::DoNotOptimize(out);
    xmlFree(out);
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_Libxml2ParseSerialise)->Unit(benchmark::kMillisecond);

// The SVG of a CGM holding a 4000 x 3000 T6 tile (made by the creator)
// against its decoding, PNG encoding and Base64 done directly.
namespace metafold_svg_bench {

struct STileFile {
  std::string Path;
  std::string Fax;  // the tile's compressed bytes
  STileFile() {
    const auto folder = std::filesystem::temp_directory_path();
    const std::string image = (folder / "metafold-bench-tile.png").string();
    Path = (folder / "metafold-bench-tile.cgm").string();
    CxImageAPI source(4000, 3000, 1, 1);
    source.SetPaletteColor(0, 255, 255, 255);
    source.SetPaletteColor(1, 0, 0, 0);
    for (LONG y = 0; y < 3000; ++y)
      for (LONG x = 0; x < 4000; ++x) source.SetPixel(x, y, ((x / 40) + (y / 30)) % 2 == 0);
    source.Save(image.c_str(), 4);
    CCgmCreator(image, Path).Work(true);
    std::filesystem::remove(image);
    CFileCGM file(Path);
    file.Parse(CStructCGM::eOutSaveSvg, nullptr);
    for (const CStructCGM* e : file.rGetElements())
      if (e->eGetType() == eCGMBitonalTile) {
        const auto* tile = dynamic_cast<const CStructBaseTile*>(e);
        std::unique_ptr<unsigned char[]> data(tile->pbGetFaxData());
        Fax.assign(reinterpret_cast<const char*>(data.get()), tile->uGetFaxLength());
      }
  }
  ~STileFile() { std::filesystem::remove(Path); }
};

STileFile& rTileFile() {
  static STileFile file;
  return file;
}

}  // namespace metafold_svg_bench

static void BM_SaveSvgTile(benchmark::State& state) {
  CFileCGM file(metafold_svg_bench::rTileFile().Path);
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  for (auto _ : state) {
    std::string svg;
    file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
    benchmark::DoNotOptimize(svg.data());
  }
}
BENCHMARK(BM_SaveSvgTile)->Unit(benchmark::kMillisecond);

static void BM_TileDecodeReference(benchmark::State& state) {
  const std::string& fax = metafold_svg_bench::rTileFile().Fax;
  const auto* data = reinterpret_cast<const unsigned char*>(fax.data());
  for (auto _ : state) {
    unsigned char* tiff = nullptr;
    unsigned long length = 0;
    CCgmCreator::FaxData2TifStream(data, data + fax.size(), 4000, 3000, 2, &tiff, length);
    CxImageAPI image(tiff, length, 6);
    delete[] tiff;
    unsigned char* png = nullptr;
    LONG size = 0;
    image.Encode(png, size, 4);
    std::string text = sEncodeBase64(reinterpret_cast<const char*>(png), static_cast<std::size_t>(size));
    std::free(png);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_TileDecodeReference)->Unit(benchmark::kMillisecond);
