// The language of a 10,000-word module against a bare loop of
// std::unordered_set lookups of the same words.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "helpers/language.h"
#include "xml/document.h"
#include "xml/node.h"

namespace language_bench {
// Builds the word list and the XML from the same draws, 500 paragraphs of 20 words, so the loop
// over vWords and the detection over mNodes get the same 10,000 words.
struct SModule {
  std::vector<std::wstring> vWords;
  CXmlDocument mDoc = CXmlDocument::create();
  CXmlNodeList mNodes;
  std::unordered_set<std::wstring> mSet;
  SModule() {
    const wchar_t* pool[] = {L"Die", L"Schraube", L"und", L"der", L"Mutter", L"festziehen", L"mit", L"Drehmoment",
                             L"the", L"bolt", L"pr\u00FCfen", L"Ventil"};
    // The seed is fixed and the standard prescribes what mt19937 yields, so the text is the same
    // in each run.
    std::mt19937 random(7);
    std::wstring xml = L"<dmodule><content>";
    for (int para = 0; para < 500; ++para) {
      xml += L"<para>";
      for (int i = 0; i < 20; ++i) {
        vWords.push_back(pool[random() % std::size(pool)]);
        // A full stop follows the words at i = 4, 9, 14 and 19, which makes four sentences of five
        // words per paragraph.
        xml += vWords.back() + (i % 5 == 4 ? L". " : L" ");
      }
      xml += L"</para>";
    }
    xml += L"</content></dmodule>";
    mDoc.loadXML(xml);
    mNodes = mDoc.documentElement().selectNodes(L"//para");
    mSet.insert(gsetStopWordsDE().begin(), gsetStopWordsDE().end());
  }
};

// Built on the first call, which each benchmark makes before its timed loop, so the setup is not
// measured.
const SModule& rModule() {
  static const SModule module;
  return module;
}

void BM_BareUnorderedSetLoop(benchmark::State& state) {
  const SModule& m = rModule();
  for (auto _ : state) {
    unsigned hits = 0;
    for (const std::wstring& word : m.vWords) hits += static_cast<unsigned>(m.mSet.count(word));
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_BareUnorderedSetLoop);

void BM_DetectLanguageOfWords(benchmark::State& state) {
  const SModule& m = rModule();
  for (auto _ : state) benchmark::DoNotOptimize(uDetectLanguage(m.vWords));
}
BENCHMARK(BM_DetectLanguageOfWords);

void BM_DetectCultureOfModule(benchmark::State& state) {
  const SModule& m = rModule();
  for (auto _ : state) benchmark::DoNotOptimize(sDetectCulture(m.mNodes, true));
}
BENCHMARK(BM_DetectCultureOfModule);
}  // namespace language_bench
