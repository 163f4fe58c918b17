// The splitting of a wiring applicability's numeric ranges into pieces.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace pressel_pubdb_wiring {
using Bounds = std::pair<std::int32_t, std::int32_t>;

// The pieces of ranges given in (from, to) order, in order and each once:
// ranges that overlap or touch form a cluster, cut at every bound of its
// ranges (a bound that starts one range and ends another is a piece of its
// own), and a piece that starts where the one before ends starts one later,
// or is left out when it is that single value.
std::vector<Bounds> vSplitPieces(const std::vector<Bounds>& ranges);
// As vSplitPieces, into pieces (emptied first); the sweep's scratch is kept
// per thread from one call to the next.
void SplitPieces(const std::vector<Bounds>& ranges, std::vector<Bounds>& pieces);
}  // namespace pressel_pubdb_wiring
