// Style sheets: parsing a 1 MiB sheet (against compiling the same text with
// libsass when it is installed) and evaluating 100,000 elements with two
// classes and a style attribute (against bare lookups of their keys).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "folivo/styles.h"
#include "fundel/xml_dom.h"

#ifdef ZERAN_FOLIVO_HAVE_SASS
#include <sass.h>
#endif

namespace {

// Measures style sheets in two ways: parsing a large generated sheet, and evaluating the styles of
// many elements against a small one. The large sheet is a string built once and shared with the
// libsass comparison, so both get the same bytes. The small sheet and its elements sit in one
// static object, which the evaluation and the bare lookups share, so the difference between those
// two is the cost beyond finding the rules.
const std::string& rsStylesBenchSheet() {
  static const std::string sheet = [] {
    std::string s;
    // The size is tested before a pair of rules is added, so the sheet ends at most one pair above
    // 1 MiB.
    for (int i = 0; s.size() < (1u << 20); ++i)
      s += "p.c" + std::to_string(i) + " {color: red; margin: 5px; font-size: 12pt; border: 1px solid #abc}\n"
           ".d" + std::to_string(i) + " {padding: 1em 2px; font-family: Times New Roman} /* note */\n";
    return s;
  }();
  return sheet;
}

void BM_StylesParse(benchmark::State& state) {
  for (auto _ : state) {
    // A new object per iteration, so rules of earlier rounds do not pile up in it.
    CPDFCSS css;
    css.Parse(rsStylesBenchSheet(), false);
    benchmark::DoNotOptimize(css.oIsEmpty());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rsStylesBenchSheet().size()));
}
BENCHMARK(BM_StylesParse)->Unit(benchmark::kMillisecond);

#ifdef ZERAN_FOLIVO_HAVE_SASS
void BM_StylesSassCompile(benchmark::State& state) {
  for (auto _ : state) {
    // libsass takes ownership of the source string and frees it with the context, so it needs a
    // malloc'ed copy and not the shared sheet's own buffer.
    Sass_Data_Context* context = sass_make_data_context(strdup(rsStylesBenchSheet().c_str()));
    const int status = sass_compile_data_context(context);
    benchmark::DoNotOptimize(status);
    sass_delete_data_context(context);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rsStylesBenchSheet().size()));
}
BENCHMARK(BM_StylesSassCompile)->Unit(benchmark::kMillisecond);
#endif

struct SStylesBenchDom {
  CPDFCSS css;
  CXmlDocument doc = pCXMLCreateInstanceA();
  std::vector<CXmlNode> vElements;
  SStylesBenchDom() {
    css.Parse("p {color: blue; margin: 2px} .a {font-size: 12pt} p.a {line-height: 14pt} .b {height: 3} "
              "p.b {text-align: center}",
              false);
    std::wstring xml = L"<r>";
    for (int i = 0; i < 100000; ++i) xml += L"<p class='a b' style='color: red'/>";
    xml += L"</r>";
    doc.loadXML(xml);
    // Collected up front, so the timed loops run over a vector and do not walk the DOM.
    for (CXmlNode n = doc.documentElement().firstChild(); n; n = n.nextSibling()) vElements.push_back(n);
  }
};

SStylesBenchDom& rStylesBenchDom() {
  static SStylesBenchDom dom;
  return dom;
}

void BM_StylesEval(benchmark::State& state) {
  SStylesBenchDom& d = rStylesBenchDom();
  for (auto _ : state) {
    for (const CXmlNode& e : d.vElements) {
      CPDFBlkFormat block;
      CPDFInlFormat inl;
      d.css.EvalStyle(e, &block, &inl, nullptr, "p", false);
      benchmark::DoNotOptimize(inl.muTextColor);
    }
  }
}
BENCHMARK(BM_StylesEval)->Unit(benchmark::kMillisecond);

void BM_StylesBareLookups(benchmark::State& state) {
  SStylesBenchDom& d = rStylesBenchDom();
  // Element and class of the five rules in the small sheet. An element p with the classes a and b
  // matches all of them, so one iteration makes 500,000 lookups.
  static const std::string keys[5][2] = {{"p", ""}, {"", "a"}, {"p", "a"}, {"", "b"}, {"p", "b"}};
  for (auto _ : state) {
    for (std::size_t i = 0; i < d.vElements.size(); ++i)
      for (const auto& k : keys) benchmark::DoNotOptimize(d.css.pCGetList(k[0], k[1]));
  }
}
BENCHMARK(BM_StylesBareLookups)->Unit(benchmark::kMillisecond);

}  // namespace
