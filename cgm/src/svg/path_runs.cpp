#include "svg/path_runs.h"

namespace metafold_svg_path_runs {

SRunPlan SPlanRuns(const std::vector<SRunElement>& elements) {
  SRunPlan plan;
  bool inRun = false;  // a base is set
  std::size_t base = 0;
  // The size of the base's data, its own or merged so far, and whether it
  // holds a "z"; the paths merged into it.
  std::size_t baseSize = 0;
  bool baseClosed = false;
  std::size_t removedAtBase = 0;
  const auto endRun = [&]() {
    if (inRun && plan.vRemoved.size() > removedAtBase)
      plan.vRuns.push_back({base, removedAtBase, plan.vRemoved.size() - removedAtBase});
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
      const bool open = style.find("fill:none") != std::string_view::npos;
      const bool shape = (baseSize != 0 && !data.empty() && style.find("fill-rule:evenodd") == std::string_view::npos) ||
                         open || (!baseClosed && !closed);
      if (shape && baseSize + data.size() < kMaxPathData) {
        baseSize += data.size();
        baseClosed = baseClosed || closed;
        plan.vRemoved.push_back(i);
        if (!open) plan.oLossless = false;
        continue;
      }
    }
    endRun();
    inRun = true;
    base = i;
    baseSize = data.size();
    baseClosed = closed;
    removedAtBase = plan.vRemoved.size();
  }
  endRun();
  return plan;
}

std::string sRunData(const SRunPlan& plan, const SRun& run, const std::vector<SRunElement>& elements) {
  std::string data(elements[run.uBase].sData);
  for (std::size_t k = run.uFirstRemoved; k < run.uFirstRemoved + run.uRemovedCount; ++k)
    data += elements[plan.vRemoved[k]].sData;
  return data;
}

}  // namespace metafold_svg_path_runs
