// Message text with four parameters against building the same text by
// plain std::wstring concatenation.
#include <benchmark/benchmark.h>

#include "fundel/message_ids.h"
#include "fundel/messages.h"

// Times sGetErrorTextW with four parameters, then a concatenation of the same four values as the
// baseline. Both build a new string in each iteration.
static void BM_GetErrorTextW_FourParams(benchmark::State& state) {
  for (auto _ : state) {
    std::wstring text = sGetErrorTextW(eLangEnglish, fundel_msg::kParserErrorSourceFileLine, L"unexpected end tag", L"<para>",
                                       L"/data/modules/DMC-A-00-00-00-00A-040A-A.xml", L"1234");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_GetErrorTextW_FourParams);

static void BM_WstringConcatenation_FourParams(benchmark::State& state) {
  // Made before the loop, so the joining is timed and not the construction of the parameters.
  const std::wstring p1 = L"unexpected end tag", p2 = L"<para>",
                     p3 = L"/data/modules/DMC-A-00-00-00-00A-040A-A.xml", p4 = L"1234";
  for (auto _ : state) {
    std::wstring text = L"Parser error:\n" + p1 + L"\nSource: " + p2 + L"\nFile:   " + p3 + L" (Line " + p4 + L")";
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_WstringConcatenation_FourParams);
