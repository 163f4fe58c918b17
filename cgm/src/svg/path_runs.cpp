#include "svg/path_runs.h"

namespace metafold_svg_path_runs {

SRunPlan SPlanRuns(const std::vector<SRunElement>& elements) {
  SRunPlan plan;
  bool inRun = false;  // a base is set
  bool merged = false;
  std::size_t base = 0;
  // The data of the base: its own until a path is merged into it, then the
  // merged text; and whether it holds a "z".
  std::string_view baseOwn;
  std::string baseData;
  bool baseClosed = false;
  // The merged data of a run, once, when the run ends.
  const auto endRun = [&]() {
    if (merged) plan.vNewData.emplace_back(base, std::move(baseData));
    merged = false;
    baseData.clear();
  };
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const SRunElement& element = elements[i];
    if (!element.oPath) {
      endRun();
      inRun = false;
      continue;
    }
    const std::string_view data = element.sData;
    const bool closed = data.find('z') != std::string_view::npos;
    // Only a path of the base's style and transform may join its run.
    if (inRun && !elements[base].sStyle.empty() && element.sStyle == elements[base].sStyle &&
        element.sTransform == elements[base].sTransform) {
      const std::string_view style = element.sStyle;
      const std::string_view current = merged ? std::string_view(baseData) : baseOwn;
      const bool open = style.find("fill:none") != std::string_view::npos;
      const bool shape =
          (!current.empty() && !data.empty() && style.find("fill-rule:evenodd") == std::string_view::npos) || open ||
          (!baseClosed && !closed);
      if (shape && current.size() + data.size() < kMaxPathData) {
        if (!merged) baseData.assign(baseOwn);
        baseData += data;
        baseClosed = baseClosed || closed;
        merged = true;
        plan.vRemoved.push_back(i);
        if (!open) plan.oLossless = false;
        continue;
      }
    }
    endRun();
    inRun = true;
    base = i;
    baseOwn = data;
    baseClosed = closed;
  }
  endRun();
  return plan;
}

}  // namespace metafold_svg_path_runs
