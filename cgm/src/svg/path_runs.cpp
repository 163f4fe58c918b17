#include "svg/path_runs.h"

namespace metafold_svg_path_runs {

SRunPlan SPlanRuns(const std::vector<SRunElement>& elements) {
  SRunPlan plan;
  bool inRun = false;  // a base is set
  std::size_t base = 0;
  // The size of the base's data, its own or merged so far, and whether it
  // holds a "z"; the paths merged into it. The paths of a run share the
  // base's style: whether it leaves them open or fills them even-odd is
  // looked up once, at the base, and the data are searched for a "z" only
  // where the style fills.
  std::size_t baseSize = 0;
  bool baseClosed = false, baseOpen = false, baseEvenOdd = false;
  std::size_t removedAtBase = 0;
  const auto endRun = [&]() {
    if (inRun && plan.vRemoved.size() > removedAtBase)
      plan.vRuns.push_back({base, removedAtBase, plan.vRemoved.size() - removedAtBase});
  };
  const auto closed = [](std::string_view data) { return data.find('z') != std::string_view::npos; };
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const SRunElement& element = elements[i];
    if (!element.oPath) {
      endRun();
      inRun = false;
      continue;
    }
    const std::string_view data = element.sData;
    // Only a path of the base's style and transform may join its run.
    if (inRun && !elements[base].sStyle.empty() && element.sStyle == elements[base].sStyle &&
        element.sTransform == elements[base].sTransform) {
      const bool shape = baseOpen || (baseSize != 0 && !data.empty() && !baseEvenOdd) ||
                         (!baseClosed && !closed(data));
      if (shape && baseSize + data.size() < kMaxPathData) {
        baseSize += data.size();
        if (!baseOpen) {
          baseClosed = baseClosed || closed(data);
          plan.oLossless = false;
        }
        plan.vRemoved.push_back(i);
        continue;
      }
    }
    endRun();
    inRun = true;
    base = i;
    baseSize = data.size();
    baseOpen = element.sStyle.find("fill:none") != std::string_view::npos;
    baseEvenOdd = element.sStyle.find("fill-rule:evenodd") != std::string_view::npos;
    baseClosed = !baseOpen && closed(data);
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
