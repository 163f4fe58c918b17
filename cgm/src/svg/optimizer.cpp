// The SVG optimiser over the XML document layer.
#include <algorithm>
#include <map>
#include <vector>

#include "fundel/convert.h"
#include "fundel/files.h"
#include "metafold/svg_optimizer.h"
#include "xml/error.h"

namespace metafold_svg_optimizer {

constexpr std::size_t kMaxPathData = 32768;

std::uint64_t uCountChildren(const CXmlNode& node) {
  return static_cast<std::uint64_t>(node.childNodes().length());
}

}  // namespace metafold_svg_optimizer

void CSvgOptimizer::Optimize() {
  if (oOptimized) return;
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
  uSizeBefore = oInMemory ? sSvg.size() : static_cast<std::uint64_t>(std::max<std::int64_t>(0, iGetFileSize(sSvg)));
  pRoot = pDocument.documentElement();
  return static_cast<bool>(pRoot);
}

bool CSvgOptimizer::oCombineSameStyledPaths() {
  uNodesBefore = metafold_svg_optimizer::uCountChildren(pRoot);
  CXmlNode base;
  std::string baseStyle, baseTransform, baseData;
  std::vector<CXmlNode> removed;
  std::vector<std::pair<CXmlNode, std::string>> newData;
  const auto record = [&]() {
    if (!newData.empty() && newData.back().first == base)
      newData.back().second = baseData;
    else
      newData.emplace_back(base, baseData);
  };
  for (CXmlNode node = pRoot.firstChild(); node; node = node.nextSibling()) {
    if (node.eType() != eXmlElement) continue;
    if (node.sBaseNameUtf8() != "path") {
      base = CXmlNode();
      baseStyle.clear();
      baseTransform.clear();
      baseData.clear();
      continue;
    }
    std::string style = node.sGetAttributeUtf8("style");
    std::string transform = node.sGetAttributeUtf8("transform");
    std::string data = node.sGetAttributeUtf8("d");
    if (base && !baseStyle.empty()) {
      const bool open = style.find("fill:none") != std::string::npos;
      const bool shape = (!baseData.empty() && !data.empty() && style.find("fill-rule:evenodd") == std::string::npos) ||
                         open ||
                         (baseData.find('z') == std::string::npos && data.find('z') == std::string::npos);
      if (style == baseStyle && transform == baseTransform && shape &&
          baseData.size() + data.size() < metafold_svg_optimizer::kMaxPathData) {
        baseData += data;
        record();
        removed.push_back(node);
        if (!open) oLossless = false;
        continue;
      }
    }
    base = node;
    baseStyle = std::move(style);
    baseTransform = std::move(transform);
    baseData = std::move(data);
  }
  for (const CXmlNode& node : removed) pRoot.removeChild(node);
  for (auto& entry : newData) entry.first.SetAttributeUtf8("d", entry.second);
  uNodesAfter = metafold_svg_optimizer::uCountChildren(pRoot);
  return !removed.empty();
}

void CSvgOptimizer::Save(std::string& target) {
  if (!pDocument) throw CXmlError(E_POINTER, L"No SVG document is loaded.");
  if (oInMemory) {
    target = pDocument.sXmlUtf8();
    uSizeAfter = target.size();
    return;
  }
  pDocument.save(sMultiByteToWString(target));
  uSizeAfter = static_cast<std::uint64_t>(std::max<std::int64_t>(0, iGetFileSize(target)));
}

double CSvgOptimizer::dCompressionElemCnt() const {
  if (uNodesAfter == 0 || uNodesBefore == 0) return 1;
  return static_cast<double>(uNodesAfter) / static_cast<double>(uNodesBefore);
}

double CSvgOptimizer::dCompressionFileSize() const {
  if (uSizeAfter == 0 || uSizeBefore == 0) return 1;
  return static_cast<double>(uSizeAfter) / static_cast<double>(uSizeBefore);
}
