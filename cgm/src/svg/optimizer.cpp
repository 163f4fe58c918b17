// The SVG optimiser over the XML document layer.
#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "fundel/convert.h"
#include "fundel/files.h"
#include "svg/optimizer_text.h"
#include "svg/path_runs.h"
#include "svg/svg_optimizer.h"
#include "xml/error.h"

namespace metafold_svg_optimizer {

// Merges paths of an SVG root that the run plan groups together, keeping one base path per run
// with the joined data and dropping the others. Optimize first tries the merge directly on text
// held in memory, and goes through the XML document when that declines or when sSvg names a file.
// Save then writes whichever result was made, so it comes after Optimize. Node counts and sizes
// noted on the way feed the two compression ratios.
std::uint64_t uCountChildren(const CXmlNode& node) {
  return static_cast<std::uint64_t>(node.childNodes().length());
}

}  // namespace metafold_svg_optimizer

void CSvgOptimizer::Optimize() {
  // Only a run that merged something sets this flag; after one that found nothing, a further call
  // does the work again.
  if (oOptimized) return;
  oWrittenAsText = oWrittenInSvg = false;
  if (oText || sSvg.compare(0, 5, "<?xml") == 0) {
    metafold_svg_text_merge::STextMerge merge;
    const bool merged = metafold_svg_text_merge::oMergeInText(sSvg, merge, vWritten);
    // The recorded positions hold for the text as it was read, and Save may later swap other text
    // into sSvg, so they serve one merge only.
    vWritten = {};
    if (merged) {
      oInMemory = oWrittenAsText = true;
      pDocument = CXmlDocument();
      pRoot = CXmlNode();
      uSizeBefore = sSvg.size();
      uNodesBefore = merge.uNodesBefore;
      uNodesAfter = merge.uNodesAfter;
      if (!merge.oLossless) oLossless = false;
      oOptimized = merge.oMerged;
      sWritten = std::move(merge.sText);
      return;
    }
  }
  if (oLoadSvgDomRoot()) oOptimized = oCombineSameStyledPaths();
}

bool CSvgOptimizer::oLoadSvgDomRoot() {
  pRoot = CXmlNode();
  pDocument = CXmlDocument::create();
  if (!pDocument) return false;
  pDocument.SetValidateOnParse(false);
  pDocument.SetResolveExternals(false);
  pDocument.SetPreserveWhiteSpace(false);
  oInMemory = oText || sSvg.compare(0, 5, "<?xml") == 0;
  bool loaded = false;
  try {
    loaded = oInMemory ? pDocument.loadXMLUtf8(sSvg) : pDocument.load(sMultiByteToWString(sSvg));
  } catch (const CXmlError&) {
    loaded = false;
  }
  if (!loaded) return false;
  // A negative file size is clamped first: cast to unsigned, -1 would become an enormous size. The
  // resulting 0 makes the size ratio fall back to 1.
  uSizeBefore = oInMemory ? sSvg.size() : static_cast<std::uint64_t>(std::max<std::int64_t>(0, iGetFileSize(sSvg)));
  pRoot = pDocument.documentElement();
  return static_cast<bool>(pRoot);
}

bool CSvgOptimizer::oCombineSameStyledPaths() {
  using namespace metafold_svg_path_runs;
  uNodesBefore = metafold_svg_optimizer::uCountChildren(pRoot);
  std::vector<CXmlNode> nodes;
  std::vector<SRunElement> elements;
  // A deque keeps its strings in place as it grows. In a vector, growth would move them and leave
  // the elements' views dangling.
  std::deque<std::string> values;  // what the elements' views show
  for (CXmlNode node = pRoot.firstChild(); node; node = node.nextSibling()) {
    if (node.eType() != eXmlElement) continue;
    SRunElement element;
    element.oPath = node.sBaseNameUtf8() == "path";
    if (element.oPath) {
      element.sStyle = values.emplace_back(node.sGetAttributeUtf8("style"));
      element.sTransform = values.emplace_back(node.sGetAttributeUtf8("transform"));
      element.sData = values.emplace_back(node.sGetAttributeUtf8("d"));
    }
    // Elements other than paths are added too, with empty views, so that an index in the plan
    // means the same entry in both lists.
    nodes.push_back(node);
    elements.push_back(element);
  }
  const SRunPlan plan = SPlanRuns(elements);
  if (!plan.oLossless) oLossless = false;
  // The node handles were collected beforehand, so removing children does not shift the indices,
  // and the joined data come from the copied values.
  for (std::size_t index : plan.vRemoved) pRoot.removeChild(nodes[index]);
  for (const SRun& run : plan.vRuns) nodes[run.uBase].SetAttributeUtf8("d", sRunData(plan, run, elements));
  uNodesAfter = metafold_svg_optimizer::uCountChildren(pRoot);
  return !plan.vRemoved.empty();
}

void CSvgOptimizer::Save(std::string& target) {
  if (oWrittenAsText) {
    // Saved over the text read, the merged text takes its place without a
    // copy; the text read is kept as long as the optimiser, as a copy kept it.
    if (&target == &sSvg && !oWrittenInSvg) {
      // After the swap sSvg holds the merged text and sWritten the text read, which is why a later
      // save to another target must choose its source by oWrittenInSvg.
      sSvg.swap(sWritten);
      oWrittenInSvg = true;
    } else if (&target != &sSvg) {
      target = oWrittenInSvg ? sSvg : sWritten;
    }
    uSizeAfter = target.size();
    return;
  }
  if (!pDocument) throw CXmlError(E_POINTER, L"No SVG document is loaded.");
  if (oInMemory) {
    target = pDocument.sXmlUtf8();
    uSizeAfter = target.size();
    return;
  }
  // Here target is the name of the file to write, not a buffer for the text.
  pDocument.save(sMultiByteToWString(target));
  uSizeAfter = static_cast<std::uint64_t>(std::max<std::int64_t>(0, iGetFileSize(target)));
}

double CSvgOptimizer::dCompressionElemCnt() const {
  // Without both counts there is no ratio, and 1 stands for unchanged. 100 nodes before and 40
  // after give 0.4.
  if (uNodesAfter == 0 || uNodesBefore == 0) return 1;
  return static_cast<double>(uNodesAfter) / static_cast<double>(uNodesBefore);
}

double CSvgOptimizer::dCompressionFileSize() const {
  if (uSizeAfter == 0 || uSizeBefore == 0) return 1;
  return static_cast<double>(uSizeAfter) / static_cast<double>(uSizeBefore);
}
