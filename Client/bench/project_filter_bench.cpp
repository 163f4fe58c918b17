// Filtering 20,000 projects by the name filter "*an?al*" through the open
// dialog's rows against std::regex_search with the equivalent expression
// written by hand, over the same records.
#include <benchmark/benchmark.h>

#include <regex>
#include <string>
#include <vector>

#include "quillon/admin/project_filter.h"

namespace {

// Times selecting projects by name, once with the dialog's filter and once with a regular
// expression. Both benchmarks share one set of records that is built on first use, and both
// compile their pattern inside the loop, so that cost is counted on each side.
constexpr int kProjects = 20000;

struct SProjects {
  SProjects() {
    // Every seventh name starts with "Manual", which the filter matches; that gives 2,858 hits in
    // 20,000.
    for (int i = 0; i < kProjects; ++i)
      names.push_back((i % 7 == 0 ? L"Manual " : L"Catalogue ") + std::to_wstring(i) + L" of the fleet");
    // The records point into the names, so they are made after that vector has stopped growing.
    for (int i = 0; i < kProjects; ++i)
      projects.push_back(SProject{i + 1, 0, 0, names[static_cast<std::size_t>(i)].data(), nullptr, nullptr, 1, false});
  }
  std::vector<std::wstring> names;
  std::vector<SProject> projects;
};

const SProjects& Projects() {
  static const SProjects projects;
  return projects;
}

void BM_OpenDialogRows(benchmark::State& state) {
  const SProjects& data = Projects();
  for (auto _ : state) {
    std::array<std::wstring, 3> typed{L"*an?al*", L"", L""};
    const CProjectFilter filter(typed);
    benchmark::DoNotOptimize(vOpenDialogRows(data.projects.data(), kProjects, kClassAll, filter));
  }
}
BENCHMARK(BM_OpenDialogRows)->Unit(benchmark::kMillisecond);

void BM_HandWrittenSearch(benchmark::State& state) {
  const SProjects& data = Projects();
  for (auto _ : state) {
    // regex_search looks anywhere in the name, so the outer stars fall away and the question mark
    // becomes a dot.
    const std::wregex pattern(L"an.al", std::regex_constants::ECMAScript | std::regex_constants::icase |
                                            std::regex_constants::optimize);
    std::vector<int> rows;
    for (int i = 0; i < kProjects; ++i)
      if (std::regex_search(data.projects[static_cast<std::size_t>(i)].mpwName, pattern)) rows.push_back(i);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_HandWrittenSearch)->Unit(benchmark::kMillisecond);

}  // namespace
