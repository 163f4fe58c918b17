// 150 absolute paths of the forms business rules use ("//name[...]/...",
// "//@name", predicates) over a module-sized document of 3,000 elements:
// each evaluated by selectNodes (a walk of the whole document per path)
// against one walk for all their first steps and each path evaluated from
// the holders of its step.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "xml/document.h"
#include "xml/document_paths.h"

namespace {
constexpr int kNames = 50;

struct SBench {
  SBench() {
    std::wstring text = L"<dmodule><content><description>";
    for (int i = 0; i < 1000; ++i) {
      const std::wstring name = L"e" + std::to_wstring(i % kNames);
      text += L"<levelledPara><" + name + L" kind='k" + std::to_wstring(i % 3) + L"'><para>Text " +
              std::to_wstring(i) + L"</para></" + name + L"></levelledPara>";
    }
    text += L"</description></content></dmodule>";
    if (!doc.loadXML(text)) std::abort();
    for (int i = 0; i < kNames; ++i) {
      const std::wstring name = L"e" + std::to_wstring(i);
      paths.push_back(L"//" + name);
      paths.push_back(L"//" + name + L"[@kind = 'k1']/para[1]");
      paths.push_back(L"//@kind" + std::to_wstring(i));
    }
    for (const std::wstring& path : paths) steps.emplace_back(path);
    for (const CXmlFirstStep& step : steps) walked.push_back(&step);
  }
  CXmlDocument doc = CXmlDocument::create();
  std::vector<std::wstring> paths;
  std::vector<CXmlFirstStep> steps;
  std::vector<const CXmlFirstStep*> walked;
};

SBench& rBench() {
  static SBench bench;
  return bench;
}

void BM_RulePathsBySelectNodes(benchmark::State& state) {
  SBench& b = rBench();
  const CXmlNode root = b.doc.documentElement();
  for (auto _ : state)
    for (const std::wstring& path : b.paths) benchmark::DoNotOptimize(root.selectNodes(path).length());
}
BENCHMARK(BM_RulePathsBySelectNodes)->Unit(benchmark::kMicrosecond);

void BM_RulePathsFromTheHoldersOfOneWalk(benchmark::State& state) {
  SBench& b = rBench();
  const CXmlNode root = b.doc.documentElement();
  for (auto _ : state) {
    const CXmlDocumentPaths paths(root, b.walked);
    for (const CXmlFirstStep& step : b.steps)
      benchmark::DoNotOptimize(paths.select(step.rsPath(), step).length());
  }
}
BENCHMARK(BM_RulePathsFromTheHoldersOfOneWalk)->Unit(benchmark::kMicrosecond);
}  // namespace
