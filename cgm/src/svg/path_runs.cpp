#include "svg/path_runs.h"

namespace metafold_svg_path_runs {

SRunPlan SPlanRuns(std::vector<SRunElement>& elements) {
  SRunPlan plan;
  bool inRun = false;  // a base is set
  bool merged = false;
  std::size_t base = 0;
  std::string baseData;
  // The merged data of a run, once, when the run ends.
  const auto endRun = [&]() {
    if (merged) plan.vNewData.emplace_back(base, std::move(baseData));
    merged = false;
  };
  for (std::size_t i = 0; i < elements.size(); ++i) {
    SRunElement& element = elements[i];
    if (!element.oPath) {
      endRun();
      inRun = false;
      baseData.clear();
      continue;
    }
    if (inRun && !elements[base].sStyle.empty()) {
      const std::string& style = element.sStyle;
      const std::string& data = element.sData;
      const bool open = style.find("fill:none") != std::string::npos;
      const bool shape = (!baseData.empty() && !data.empty() && style.find("fill-rule:evenodd") == std::string::npos) ||
                         open || (baseData.find('z') == std::string::npos && data.find('z') == std::string::npos);
      if (style == elements[base].sStyle && element.sTransform == elements[base].sTransform && shape &&
          baseData.size() + data.size() < kMaxPathData) {
        baseData += data;
        merged = true;
        plan.vRemoved.push_back(i);
        if (!open) plan.oLossless = false;
        continue;
      }
    }
    endRun();
    inRun = true;
    base = i;
    baseData = std::move(element.sData);
  }
  endRun();
  return plan;
}

}  // namespace metafold_svg_path_runs
