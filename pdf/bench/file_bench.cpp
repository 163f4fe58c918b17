// A 500-page document (60 lines of text a page, a link on each page, a note
// every ten pages) written through PrintClose, against libqpdf writing the
// same content streams, annotations and fonts with QPDFWriter; compressed
// and not.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "folivo/objects.h"

#ifdef ZERAN_FOLIVO_HAVE_QPDF
// qpdf_reference.cpp
void FolivoQpdfWrite(const std::vector<std::string>& contents, const std::string& path, bool compress);
#endif

namespace {

constexpr int kFolivoBenchPages = 500;

// The process id in the name keeps two benchmark runs at the same time from writing to one file.
std::string sFolivoBenchPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("folivo-bench-") + name + "-" +
                                                    std::to_string(getpid()) + ".pdf"))
      .string();
}

// The operators of one page: 60 lines of Helvetica.
const std::vector<std::string>& rvFolivoPageTexts() {
  // Built on the first call and then kept, so both writers get the very same operators and the
  // cost of making them falls outside the loops, which start after the first call.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    CPDFObjFont font(0, CPDFObjFont::eHelvetica, 0);
    for (int p = 0; p < kFolivoBenchPages; ++p) {
      CPDFObjContent content(2);
      content.StartText(10, &font, 12);
      for (int line = 0; line < 60; ++line)
        content.AddTextAbs("Page " + std::to_string(p + 1) + ", line " + std::to_string(line + 1) +
                               ": the quick brown fox jumps over the lazy dog",
                           40, 800 - 12.5 * line);
      content.EndText();
      // Only the finished operator text is kept; the content object and the font are not needed
      // afterwards.
      out.push_back(content.rsGetStreamTxt());
    }
    return out;
  }();
  return texts;
}

// An iteration covers the life of a whole document: opening the file, adding pages and
// annotations, and writing it out. The argument 0 or 1 switches compression.
void BM_FolivoWriteDocument(benchmark::State& state) {
  const bool compress = state.range(0) != 0;
  const auto& texts = rvFolivoPageTexts();
  const std::string path = sFolivoBenchPath("folivo");
  for (auto _ : state) {
    CPDFMain doc;
    // Compression is chosen before the file is opened and before any page exists.
    if (compress) doc.SetCompress();
    if (!doc.oPrintOpen(path)) state.SkipWithError("cannot open");
    doc.pCAddFont(CPDFObjFont::eHelvetica);
    for (int p = 0; p < kFolivoBenchPages; ++p) {
      CPDFObjPage* page = doc.pCAddPage(nullptr);
      // The prepared operators are added as they are, so formatting text is not part of the time
      // and the comparison is about writing the document.
      page->AddStreamTxt(texts[static_cast<std::size_t>(p)]);
      page->AnnotFrame(40, 800, 200, 12, false, 1);
      // Pages 0, 10 and so on up to 490 get a note, 50 in all.
      if (p % 10 == 0) page->NoteIcon(300, 700, new SNote(L"20240101120000+0100", L"", L"", L"Ann", L"Note text"));
    }
    doc.PrintClose();
  }
  // Every iteration writes to the same path, so one removal after the loop is enough.
  std::remove(path.c_str());
  // With kIsRate the total number of pages is divided by the measured time: 10 iterations count as
  // 5,000 pages.
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFolivoBenchPages,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FolivoWriteDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef ZERAN_FOLIVO_HAVE_QPDF
// The reference run takes the same texts and the same compression argument, but its own file name,
// so the two outputs do not overwrite each other. It is built only where libqpdf is available.
void BM_FolivoQpdfWriteDocument(benchmark::State& state) {
  const bool compress = state.range(0) != 0;
  const auto& texts = rvFolivoPageTexts();
  const std::string path = sFolivoBenchPath("qpdf");
  for (auto _ : state) {
    FolivoQpdfWrite(texts, path, compress);
  }
  std::remove(path.c_str());
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFolivoBenchPages,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FolivoQpdfWriteDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
