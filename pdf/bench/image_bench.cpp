// Writing a 2000 x 1500 24-bit BMP as an image XObject, against the same
// decoding, JPEG encoding, row swap and compression called directly; the
// analysis of the same picture as a JPEG, against its whole decode; and
// replaying 200,000 recorded operations over about 500 pages, against the
// same calls made on the pages directly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "images/image.h"
#include "layout/operators.h"
#include "objects/flate.h"
#include "pictavo/image_api.h"

namespace {

// The picture is made on the first call; later calls only return its path.
const std::string& rsFolivoBenchBmp() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("folivo-bench-" + std::to_string(getpid()) + ".bmp")).string();
    CxImageAPI image(2000, 1500, 24, 1);
    // Gives slow gradients in all three channels instead of one flat colour. The pixel x = 70, y =
    // 50 gets red 70/7 = 10, green 50/5 = 10 and blue 120/11 = 10; red is the lowest byte.
    for (LONG y = 0; y < 1500; ++y)
      for (LONG x = 0; x < 2000; ++x)
        image.SetPixel(x, y, static_cast<COLORREF>((x / 7 % 256) | ((y / 5 % 256) << 8) | (((x + y) / 11 % 256) << 16)));
    image.Save(file.c_str(), 1);
    std::atexit([] { std::filesystem::remove(rsFolivoBenchBmp()); });
    return file;
  }();
  return path;
}

// The same picture as a JPEG.
const std::string& rsFolivoBenchJpeg() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("folivo-bench-" + std::to_string(getpid()) + ".jpg")).string();
    // Made from the BMP, so a first call also creates that file; both benchmarks on the JPEG then
    // read the same picture.
    CxImageAPI(rsFolivoBenchBmp().c_str(), 1u, false).Save(file.c_str(), 3);
    std::atexit([] { std::filesystem::remove(rsFolivoBenchJpeg()); });
    return file;
  }();
  return path;
}

// The analysis of a JPEG (its data checked, not decoded), against the whole
// decode it once made.
void BM_FolivoAnalyseJpeg(benchmark::State& state) {
  for (auto _ : state) {
    // A new object per iteration makes the analysis start from the file again and not from an
    // earlier result.
    CPDFObjImage image(rsFolivoBenchJpeg(), 0, nullptr);
    benchmark::DoNotOptimize(image.oAnalyse());
  }
}
BENCHMARK(BM_FolivoAnalyseJpeg)->Unit(benchmark::kMillisecond);

void BM_FolivoDecodeJpeg(benchmark::State& state) {
  for (auto _ : state) {
    // The constructor loads the file, which is the work measured here; reading the width just
    // keeps the result in use.
    CxImageAPI image(rsFolivoBenchJpeg().c_str(), 0u, false);
    benchmark::DoNotOptimize(image.GetWidth());
  }
}
BENCHMARK(BM_FolivoDecodeJpeg)->Unit(benchmark::kMillisecond);

void BM_FolivoPrintBmp(benchmark::State& state) {
  // The object is made and analysed once outside the loop, so only Print is timed.
  CPDFObjImage image(rsFolivoBenchBmp(), 0, nullptr);
  if (!image.oAnalyse()) state.SkipWithError("no picture");
  for (auto _ : state) {
    // The position starts from zero each time, so every iteration prints under the same
    // conditions.
    std::uint64_t position = 0;
    image.Print(nullptr, position);
    benchmark::DoNotOptimize(position);
  }
}
BENCHMARK(BM_FolivoPrintBmp)->Unit(benchmark::kMillisecond);

// Does by hand what printing the BMP involves, in this order: load, fill transparency with white,
// check for pure black and white, encode as JPEG, bring the pixels into order and deflate them.
void BM_FolivoDirectBmp(benchmark::State& state) {
  for (auto _ : state) {
    CxImageAPI image(rsFolivoBenchBmp().c_str(), 0, false);
    image.FillTransparency(255, 255, 255);
    (void)image.oHasOnlyBlackWhite();
    // Encode sets the pointer to a buffer that belongs to the caller and is freed at the end of
    // the iteration. The JPEG itself is not used, only its cost counts.
    unsigned char* jpeg = nullptr;
    LONG jpegSize = 0;
    image.Encode(jpeg, jpegSize, 3);
    const std::size_t w = image.GetWidth(), h = image.GetHeight();
    // The rows are packed without padding: 2000 x 1500 x 3 gives 9,000,000 bytes.
    std::string raw(w * h * 3, '\0');
    for (std::size_t row = 0; row < h; ++row) {
      // The bitmap stores its bottom row first, while the output starts at the top: output row 0
      // comes from bitmap row 1499.
      const BYTE* bits = image.GetBits(static_cast<DWORD>(h - 1 - row));
      char* out = raw.data() + row * w * 3;
      for (std::size_t x = 0; x < w; ++x) {
        // The bitmap holds blue, green, red; the output needs red, green, blue, so the outer two
        // bytes change places.
        out[3 * x] = static_cast<char>(bits[3 * x + 2]);
        out[3 * x + 1] = static_cast<char>(bits[3 * x + 1]);
        out[3 * x + 2] = static_cast<char>(bits[3 * x]);
      }
    }
    std::string packed;
    benchmark::DoNotOptimize(oFolivoDeflate(raw.data(), raw.size(), raw.size(), packed));
    std::free(jpeg);
  }
}
BENCHMARK(BM_FolivoDirectBmp)->Unit(benchmark::kMillisecond);

constexpr int kFolivoBenchOps = 200000;

// Moves down one line of 4 points. oGetHeight reports the same 4 as OutTo uses; the two have to
// agree, or the replay would count on a height that is not the one written.
class CFolivoBenchLine : public CPDFOper {
 public:
  void OutTo(CPDFObjBase& target) override { target.StartNewLine(4, 0); }
  bool oGetHeight(double& height) const override {
    height = 4;
    return true;
  }
};

// Adds text without a height of its own and reports itself as a break position.
class CFolivoBenchText : public CPDFOper {
 public:
  void OutTo(CPDFObjBase& target) override { target.AddText("Sample text", true); }
  bool oIsBreakPos() const override { return true; }
};

// Supplies plain pages and ignores the arguments. It keeps only a reference, so the document has
// to outlive it.
class CFolivoBenchCreator : public CPDFNewPageCreator {
 public:
  explicit CFolivoBenchCreator(CPDFMain& doc) : mrDoc(doc) {}
  CPDFObjPage* pCNextPage(double, const CPDFObjFont*, double) override { return mrDoc.pCAddPage(nullptr); }

 private:
  CPDFMain& mrDoc;
};

// A text area of 800 points: 200 lines of 4 points a page, 500 pages.
void BM_FolivoReplayOps(benchmark::State& state) {
  // owned keeps the operations alive, while ops lists them in the same order as the plain pointers
  // that pCOutOps takes. Both are built once, and each iteration replays the same objects into a
  // new document.
  std::vector<std::unique_ptr<CPDFOper>> owned;
  std::vector<CPDFOper*> ops;
  for (int i = 0; i < kFolivoBenchOps / 2; ++i) {
    owned.push_back(std::make_unique<CFolivoBenchLine>());
    owned.push_back(std::make_unique<CFolivoBenchText>());
  }
  for (auto& op : owned) ops.push_back(op.get());
  for (auto _ : state) {
    // render and creator refer to the document and are declared after it, so they are destroyed
    // before it.
    CPDFMain doc;
    doc.SetPageSize(595, 890);
    doc.SetStandardSizeParams();
    CPDFSource* source = doc.pCAddSource("bench.xml");
    CPDFRender render(doc, *source);
    CFolivoBenchCreator creator(doc);
    render.SetPageCreator(&creator);
    CPDFObjPage* page = doc.pCAddPage(nullptr);
    page->SetRender(&render);
    benchmark::DoNotOptimize(page->pCOutOps(ops, nullptr));
    // Reports the page count so that a reader can see whether the replay really came to about 500
    // pages.
    state.counters["pages"] = static_cast<double>(doc.uGetPageCount());
  }
}
BENCHMARK(BM_FolivoReplayOps)->Unit(benchmark::kMillisecond);

void BM_FolivoDirectOps(benchmark::State& state) {
  for (auto _ : state) {
    CPDFMain doc;
    CPDFObjPage* page = doc.pCAddPage(nullptr);
    for (int i = 0; i < kFolivoBenchOps / 2; ++i) {
      // Breaks pages by hand where the replay is expected to: at i = 200, 400 and so on up to
      // 99,800, which adds 499 pages to the first one. Leaving out i = 0 avoids an empty page at
      // the start.
      if (i > 0 && i % 200 == 0) page = doc.pCAddPage(nullptr);
      page->StartNewLine(4, 0);
      page->AddText("Sample text", true);
    }
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_FolivoDirectOps)->Unit(benchmark::kMillisecond);

}  // namespace
