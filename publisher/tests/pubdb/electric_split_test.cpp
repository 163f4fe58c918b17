// The pieces of a wiring applicability's sorted ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

#include "pubdb/pubdb_wiring_split.h"

namespace electric_split_test {
using pressel_pubdb_wiring::Bounds;
using pressel_pubdb_wiring::vSplitPieces;

// The splitting as first written: per cluster the sorted distinct froms, tos
// and bounds, looked up one by one, then all pieces sorted and mended.
std::vector<Bounds> vSplitByLookups(const std::vector<Bounds>& ranges) {
  std::vector<Bounds> raw;
  std::vector<std::int32_t> froms, tos, points;
  auto has = [](const std::vector<std::int32_t>& values, std::int32_t v) {
    return std::binary_search(values.begin(), values.end(), v);
  };
  auto transfer = [&] {
    for (std::vector<std::int32_t>* values : {&froms, &tos, &points}) {
      std::sort(values->begin(), values->end());
      values->erase(std::unique(values->begin(), values->end()), values->end());
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::int32_t v = points[i];
      if (has(froms, v) && has(tos, v)) raw.emplace_back(v, v);
      if (i + 1 == points.size()) continue;
      const std::int32_t e = points[i + 1];
      if (has(froms, e)) raw.emplace_back(v, e - 1);
      else if (has(tos, v)) raw.emplace_back(v + 1, e);
      else raw.emplace_back(v, e);
    }
    froms.clear();
    tos.clear();
    points.clear();
  };
  std::int64_t reach = std::numeric_limits<std::int32_t>::min();
  for (const auto& [from, to] : ranges) {
    if (from > reach && !points.empty()) {
      transfer();
      reach = std::numeric_limits<std::int32_t>::min();
    }
    froms.push_back(from);
    tos.push_back(to);
    points.push_back(from);
    points.push_back(to);
    reach = std::max<std::int64_t>(reach, to);
  }
  if (!points.empty()) transfer();
  std::sort(raw.begin(), raw.end());
  raw.erase(std::unique(raw.begin(), raw.end()), raw.end());
  std::vector<Bounds> out;
  for (auto [from, to] : raw) {
    if (!out.empty() && from == out.back().second) {
      if (from == to) continue;
      ++from;
    }
    out.emplace_back(from, to);
  }
  return out;
}

TEST(ElectricSplit, PiecesOfSortedRanges) {
  const struct {
    const char* what;
    std::vector<Bounds> ranges, pieces;
  } cases[] = {
      {"none", {}, {}},
      {"one", {{3, 9}}, {{3, 9}}},
      {"one value", {{4, 4}}, {{4, 4}}},
      {"overlapping", {{1, 10}, {5, 20}}, {{1, 4}, {5, 10}, {11, 20}}},
      {"touching at a bound", {{1, 5}, {5, 9}}, {{1, 4}, {5, 5}, {6, 9}}},
      {"next to each other", {{1, 5}, {6, 9}}, {{1, 5}, {6, 9}}},
      {"apart", {{1, 2}, {7, 9}}, {{1, 2}, {7, 9}}},
      {"nested", {{1, 20}, {5, 10}}, {{1, 4}, {5, 10}, {11, 20}}},
      {"nested at the start", {{1, 5}, {1, 20}}, {{1, 5}, {6, 20}}},
      {"nested at the end", {{1, 20}, {15, 20}}, {{1, 14}, {15, 20}}},
      {"a value inside", {{1, 10}, {4, 4}}, {{1, 3}, {4, 4}, {5, 10}}},
      {"a value at the start", {{3, 3}, {3, 8}}, {{3, 3}, {4, 8}}},
      {"a value at the end", {{1, 10}, {10, 10}}, {{1, 9}, {10, 10}}},
      {"three deep", {{1, 30}, {5, 20}, {10, 12}}, {{1, 4}, {5, 9}, {10, 12}, {13, 20}, {21, 30}}},
      {"chain", {{1, 4}, {3, 6}, {5, 8}}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
      {"negative", {{-5, -1}, {-3, 2}}, {{-5, -4}, {-3, -1}, {0, 2}}},
      {"missing range", {{-1, -1}}, {{-1, -1}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vSplitPieces(c.ranges), c.pieces) << c.what;
    EXPECT_EQ(vSplitByLookups(c.ranges), c.pieces) << c.what << " (as first written)";
  }
}

// Random sorted, distinct ranges, some reversed, against the first form.
TEST(ElectricSplit, AgreesWithTheFirstForm) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> count(0, 40), kind(0, 9), length(0, 30);
  for (int round = 0; round < 3000; ++round) {
    const int span = round % 3 == 0 ? 50 : round % 3 == 1 ? 500 : 2000000000;
    std::uniform_int_distribution<int> start(-span / 2, span / 2);
    std::set<Bounds> distinct;
    for (int i = count(random); i > 0; --i) {
      const int from = start(random), k = kind(random);
      const int to = k == 0 ? from : k == 1 ? from - length(random) : from + length(random);
      distinct.emplace(from, to);
    }
    const std::vector<Bounds> ranges(distinct.begin(), distinct.end());
    ASSERT_EQ(vSplitPieces(ranges), vSplitByLookups(ranges)) << "round " << round;
  }
}
}  // namespace electric_split_test
