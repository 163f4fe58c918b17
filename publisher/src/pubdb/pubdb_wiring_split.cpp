// The pieces of sorted ranges: clusters swept over their merged bounds.
#include "pubdb/pubdb_wiring_split.h"

#include <algorithm>
#include <limits>

namespace pressel_pubdb_wiring {
namespace {

// One distinct bound of a cluster and whether it starts or ends a range.
struct SPoint {
  std::int32_t value;
  bool from;
  bool to;
};

// The cluster's distinct bounds from its froms (sorted, as the ranges are)
// and its tos (sorted here).
void MergeBounds(const std::vector<std::int32_t>& froms, std::vector<std::int32_t>& tos,
                 std::vector<SPoint>& points) {
  std::sort(tos.begin(), tos.end());
  points.clear();
  std::size_t f = 0, t = 0;
  while (f < froms.size() || t < tos.size()) {
    const bool takeFrom = t == tos.size() || (f < froms.size() && froms[f] <= tos[t]);
    const std::int32_t value = takeFrom ? froms[f] : tos[t];
    if (points.empty() || points.back().value != value) points.push_back({value, false, false});
    if (takeFrom) {
      points.back().from = true;
      ++f;
    } else {
      points.back().to = true;
      ++t;
    }
  }
}

// The raw pieces between the cluster's bounds.
void AddPieces(const std::vector<SPoint>& points, std::vector<Bounds>& pieces) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SPoint& v = points[i];
    if (v.from && v.to) pieces.emplace_back(v.value, v.value);
    if (i + 1 == points.size()) continue;
    const SPoint& e = points[i + 1];
    if (e.from) pieces.emplace_back(v.value, e.value - 1);
    else if (v.to) pieces.emplace_back(v.value + 1, e.value);
    else pieces.emplace_back(v.value, e.value);
  }
}

}  // namespace

std::vector<Bounds> vSplitPieces(const std::vector<Bounds>& ranges) {
  std::vector<Bounds> pieces;
  SplitPieces(ranges, pieces);
  return pieces;
}

void SplitPieces(const std::vector<Bounds>& ranges, std::vector<Bounds>& pieces) {
  thread_local std::vector<Bounds> raw;
  thread_local std::vector<std::int32_t> froms, tos;
  thread_local std::vector<SPoint> points;
  raw.clear();
  raw.reserve(ranges.size() * 3);
  froms.clear();
  tos.clear();
  auto closeCluster = [&] {
    MergeBounds(froms, tos, points);
    AddPieces(points, raw);
    froms.clear();
    tos.clear();
  };
  std::int64_t reach = std::numeric_limits<std::int32_t>::min();
  for (const auto& [from, to] : ranges) {
    if (from > reach && !froms.empty()) {
      closeCluster();
      reach = std::numeric_limits<std::int32_t>::min();
    }
    froms.push_back(from);
    tos.push_back(to);
    reach = std::max<std::int64_t>(reach, to);
  }
  if (!froms.empty()) closeCluster();
  // Clusters of ranges that run forwards come in order already.
  if (!std::is_sorted(raw.begin(), raw.end())) std::sort(raw.begin(), raw.end());
  raw.erase(std::unique(raw.begin(), raw.end()), raw.end());
  pieces.clear();
  pieces.reserve(raw.size());
  for (auto [from, to] : raw) {
    if (!pieces.empty() && from == pieces.back().second) {
      if (from == to) continue;
      ++from;
    }
    pieces.emplace_back(from, to);
  }
}
}  // namespace pressel_pubdb_wiring
