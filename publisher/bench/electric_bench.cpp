// The splitting of 100,000 applicability ranges in 1,000 rows, against a
// bare std::sort and sweep over the same bounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "pubdb/pubdb_rows_wiring.h"

namespace electric_bench {
// Measures how long CDBElecApplic takes to split overlapping ranges, next to a plain sort that
// cuts the same bounds into pieces. Both benchmarks draw on one static set of bounds, generated on
// first use. The first has to build its row objects again for each iteration and does so with the
// timer paused, while the second works on copies and times them too.
constexpr int kRows = 1000;
constexpr int kRangesPerRow = 100;

// The bounds of every row: overlapping ranges of a few hundred values.
const std::vector<std::vector<std::pair<int, int>>>& rvBounds() {
  static const std::vector<std::vector<std::pair<int, int>>> bounds = [] {
    // The fixed seed gives both benchmarks and repeated runs of the same build the same bounds. A
    // length of 0 is possible, so some ranges may cover a single value.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> start(0, 20000), length(0, 300);
    std::vector<std::vector<std::pair<int, int>>> rows(kRows);
    for (auto& row : rows)
      for (int i = 0; i < kRangesPerRow; ++i) {
        const int from = start(random);
        row.emplace_back(from, from + length(random));
      }
    return rows;
  }();
  return bounds;
}

void BM_ElectricSplitRanges(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<CDBElecApplic>> rows;
    for (const auto& bounds : rvBounds()) {
      rows.push_back(std::make_unique<CDBElecApplic>(L"T", L"M", L"V"));
      for (const auto& [from, to] : bounds) rows.back()->pCAddRangeConfig(rows.back()->pCAddRange(from, to), nullptr);
    }
    state.ResumeTiming();
    for (auto& row : rows) row->SplitRanges();
    benchmark::DoNotOptimize(rows.back()->rvGetRangesSplit().size());
    state.PauseTiming();
    // The rows are destroyed while the timer is paused, so only the splitting counts.
    rows.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ElectricSplitRanges)->Unit(benchmark::kMillisecond);

// Sorting the bounds and sweeping them into disjoint pieces.
void BM_BareSortAndSweep(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t pieces = 0;
    for (const auto& bounds : rvBounds()) {
      std::vector<std::pair<int, int>> sorted = bounds;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> points;
      points.reserve(sorted.size() * 2);
      for (const auto& [from, to] : sorted) {
        points.push_back(from);
        points.push_back(to);
      }
      std::sort(points.begin(), points.end());
      points.erase(std::unique(points.begin(), points.end()), points.end());
      std::vector<std::pair<int, int>> split;
      // Neighbouring points become pieces: 5-10 and 8-20 give the points 5, 8, 10, 20 and the
      // pieces 5-8, 8-10, 10-20. Writing i + 1 on the left avoids an unsigned underflow when there
      // are no points.
      for (std::size_t i = 0; i + 1 < points.size(); ++i) split.emplace_back(points[i], points[i + 1]);
      pieces += split.size();
    }
    benchmark::DoNotOptimize(pieces);
  }
}
BENCHMARK(BM_BareSortAndSweep)->Unit(benchmark::kMillisecond);
}  // namespace electric_bench
