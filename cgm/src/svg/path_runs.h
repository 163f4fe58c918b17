// The runs of sibling paths the SVG optimiser merges: of one style and
// transform, within the size limit of path data, closed even-odd shapes
// kept apart; planned over the element children of the root in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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

// A base and the paths merged into it: the entries vRemoved[uFirstRemoved]
// on, uRemovedCount of them; its merged data is the base's data followed by
// theirs, in order.
struct SRun {
  std::size_t uBase = 0;
  std::size_t uFirstRemoved = 0, uRemovedCount = 0;
};

struct SRunPlan {
  std::vector<std::size_t> vRemoved;  // elements merged into the path before them, in order
  std::vector<SRun> vRuns;            // the bases that took paths, in order
  bool oLossless = true;              // cleared when paths that fill were merged
};

// The plan over the elements.
SRunPlan SPlanRuns(const std::vector<SRunElement>& elements);

// The merged data of a run: the data views of its elements joined.
std::string sRunData(const SRunPlan& plan, const SRun& run, const std::vector<SRunElement>& elements);

}  // namespace metafold_svg_path_runs
