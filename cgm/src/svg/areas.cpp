// SVG of polygons, polygon sets and rectangles.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "elements/primitives.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "svg/svg_text.h"

std::string CStrctPolygon::sConvertSVG() {
  using metafold_svg::sComp;
  using metafold_svg::sPath;
  using metafold_svg::sPiece;
  if (mvSPoints.size() < 2) return {};
  SGlobalParams& state = rState();
  if (mvSPoints.back() != mvSPoints.front()) AddPoint(SPoint(mvSPoints.front()));
  std::string data = "M" + state.sGetSvgPoint(mvSPoints[0]);
  bool redundant = false;
  for (std::size_t i = 1; i < mvSPoints.size(); ++i) {
    if (mvSPoints[i] == mvSPoints[i - 1]) {
      redundant = true;
      continue;
    }
    data += 'L';
    state.AppendSvgPoint(data, mvSPoints[i]);
  }
  data += "z";
  if (redundant) AddCgmMessage(state, metafold_msg::kStructureContainsRedundantPointsWhich, "Polygon");
  const std::string fill = state.sGetSvgFill();
  const double width = state.dGetSvgEdgeWidth();
  std::string style = (fill == "#000" ? std::string() : ";fill:" + fill) + ";fill-rule:evenodd";
  if (width != 0) style += ";stroke-width:" + sComp(width);
  const std::string edge = state.sGetSvgEdgeStroke();
  if (!edge.empty()) style += ";" + edge;
  style += sPiece("stroke-miterlimit", state.sGetSvgMitreLimit(mvSPoints));
  return sPath(data, style.substr(1));
}

namespace metafold_svg_areas {

constexpr int kEdgeVisible = 1;
constexpr int kEdgeClose = 2;

}  // namespace metafold_svg_areas

std::string CStrctPolygonSet::sConvertSVG() {
  using metafold_svg::sComp;
  using metafold_svg::sPath;
  using metafold_svg::sPiece;
  using metafold_svg_areas::kEdgeClose;
  using metafold_svg_areas::kEdgeVisible;
  const std::pmr::vector<SPoint>& p = mvSPoints;
  const std::size_t n = p.size();
  if (n < 2) return {};
  SGlobalParams& state = rState();
  const auto flag = [&](std::size_t i) { return i < mviFlags.size() ? mviFlags[i] : kEdgeVisible; };
  const double width = state.dGetSvgEdgeWidth();
  const std::string edge = state.sGetSvgEdgeStroke();
  const std::string edgeStyle =
      "fill:none" + (width != 0 ? ";stroke-width:" + sComp(width) : std::string()) + (edge.empty() ? "" : ";" + edge);

  SPoint start = p[0];
  for (std::size_t i = 1; i < n && (flag(i) & kEdgeClose); ++i) start = p[i];
  std::string data = "M" + state.sGetSvgPoint(start);
  std::vector<std::vector<SPoint>> runs(1, std::vector<SPoint>(1, start));
  std::vector<long long> indices(1, 0);
  for (std::size_t i = 1; i < n; ++i) {
    const int g = flag(i - 1);
    if (g & kEdgeClose) {
      data += "z";
      if (!(g & kEdgeVisible)) runs.emplace_back();
      runs.back().push_back(start);
      indices.push_back(static_cast<long long>(runs.size()) - 1);
      start = p[i];
      data += 'M';
      state.AppendSvgPoint(data, p[i]);
    } else {
      data += 'L';
      state.AppendSvgPoint(data, p[i]);
    }
    if (!(g & kEdgeVisible) || (g & kEdgeClose)) runs.emplace_back();
    runs.back().push_back(p[i]);
  }
  const int last = flag(n - 1);
  data += (last & kEdgeClose) ? std::string("z") : "L" + state.sGetSvgPoint(start);
  if (last & kEdgeVisible) runs.back().push_back(start);
  std::string text = sPath(data, "fill:" + state.sGetSvgFill() + ";fill-rule:evenodd");

  std::erase_if(runs, [](const std::vector<SPoint>& run) { return run.size() < 2 || run[0] == run[1]; });
  const auto valid = [&](long long k) { return k >= 0 && k < static_cast<long long>(runs.size()); };
  for (std::size_t j = 1; j < runs.size() && j < indices.size();) {
    const long long a = indices[j - 1], b = indices[j];
    if (a != b && valid(a) && valid(b) && !runs[a].empty() && !runs[b].empty() && runs[a].front() == runs[b].back()) {
      runs[b].insert(runs[b].end(), runs[a].begin() + 1, runs[a].end());
      runs.erase(runs.begin() + a);
      indices.erase(indices.begin() + static_cast<long long>(j) - 1);
      for (std::size_t k = j - 1; k < indices.size(); ++k) --indices[k];
      continue;
    }
    ++j;
  }
  for (const std::vector<SPoint>& run : runs) {
    if (run.empty()) continue;
    std::string path = "M" + state.sGetSvgPoint(run[0]);
    for (std::size_t k = 1; k < run.size(); ++k) {
      path += 'L';
      state.AppendSvgPoint(path, run[k]);
    }
    if (run.front() == run.back()) path += "z";
    text += sPath(path, edgeStyle + sPiece("stroke-miterlimit", state.sGetSvgMitreLimit(run)));
  }
  return text;
}

std::string CStrctRectangle::sConvertSVG() {
  using metafold_svg::sComp;
  if (oIsFigure()) return {};
  SGlobalParams& state = rState();
  if (sGetBegApsID(pCGetParent(), true).rfind("isovp", 0) == 0) {
    AddCgmMessage(state, metafold_msg::kCautionIsoViewBugReproducedIsoVP);
    return {};
  }
  const SPoint& a = mSFirst;
  const SPoint& b = mSSecond;
  const double x = state.dGetSvgX(std::min(a.x, b.x));
  const double y = state.dGetSvgY(std::max(a.y, b.y));
  const double width = std::fabs(a.x - b.x) * state.dScale;
  const double height = std::fabs(a.y - b.y) * state.dScale;
  if (width < 0.0001 || height < 0.0001) {
    SGlobalParams copy(state);
    copy.dLineWidth = copy.dEdgeWidth;
    copy.iLineColor = copy.iEdgeColor;
    copy.iLineWidthMode = copy.iEdgeWidthMode;
    CStrctDisjointPolyline line(a, b, copy);
    AddCgmMessage(state, metafold_msg::kGeometricDegeneracyRectangleNotWell);
    return line.sConvertSVG();
  }
  const std::string fill = state.sGetSvgFill();
  const std::string widthText = sComp(state.dGetSvgEdgeWidth());
  std::string style = state.sGetSvgEdgeStroke();
  if (widthText != "0") style += ";stroke-width:" + widthText;
  if (fill != "#000") style += ";fill:" + fill;
  if (!style.empty() && style[0] == ';') style.erase(0, 1);
  return "<rect x=\"" + sComp(x) + "\" y=\"" + sComp(y) + "\" width=\"" + sComp(width) + "\" height=\"" +
         sComp(height) + "\"" + metafold_svg::sStyleAttr(style) + "/>\r\n";
}
