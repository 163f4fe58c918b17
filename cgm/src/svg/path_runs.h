// The runs of sibling paths the SVG optimiser merges: of one style and
// transform, within the size limit of path data, closed even-odd shapes
// kept apart; planned over the element children of the root in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace metafold_svg_path_runs {

// Path data of a merged path stays below this size.
constexpr std::size_t kMaxPathData = 32768;

// One element child of the root; style, transform and data for paths only,
// held by the caller while the runs are planned.
struct SRunElement {
  bool oPath = false;
  std::string_view sStyle, sTransform, sData;
};

struct SRunPlan {
  std::vector<std::size_t> vRemoved;                         // elements merged into the path before them
  std::vector<std::pair<std::size_t, std::string>> vNewData;  // each base of a run and its merged data
  bool oLossless = true;  // cleared when paths that fill were merged
};

// The plan over the elements.
SRunPlan SPlanRuns(const std::vector<SRunElement>& elements);

}  // namespace metafold_svg_path_runs
