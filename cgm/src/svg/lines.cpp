// SVG of the open line primitives and of markers.
#include <initializer_list>

#include "elements/primitives.h"
#include "fundel/numbers.h"
#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "svg/svg_text.h"

namespace metafold_svg_lines {

// Turns the points and line state of polylines, separate segments, Bezier curves and markers into
// SVG text. The line converters build path data first and then a style from the state's colour,
// width and dash pieces. When transparency is off and the line type is not 1, polylines and
// separate segments are written twice, first in the auxiliary colour and then in the stroke
// colour. SVG paints in document order, so the second path lies on top. Points that cannot make a
// line yield no text, and odd input is reported through AddCgmMessage.
bool oAuxPathDue(const SGlobalParams& state) { return !state.oTransparency && state.iLineType != 1; }

std::string sAuxColor(const SGlobalParams& state) {
  return CStructColor::sGetRGBHexColor(state, static_cast<DWORD>(state.iAuxColor));
}

}  // namespace metafold_svg_lines

std::string CStrctPolyline::sConvertSVG() {
  std::string text;
  AppendSVG(text, nullptr);
  return text;
}

// Without a path under it, the line is written in place, as AppendPath
// writes it, and noted as a written path: its data are the conversion's
// numbers, its style the state's keywords, numbers and colours.
void CStrctPolyline::AppendSVG(std::string& out, std::vector<SSvgWrittenPath>* written) {
  using namespace metafold_svg_lines;
  using metafold_svg::AppendPath;
  using metafold_svg::AppendPiece;
  using metafold_svg::sPiece;
  if (oIsFigure() || mvSPoints.size() < 2) return;
  SGlobalParams& state = rState();
  // Kept so that a line found to have zero width can be cut off again, leaving what the caller
  // already had in out.
  const std::size_t start = out.size();
  const bool auxiliary = oAuxPathDue(state);
  std::string auxiliaryData;
  // With an auxiliary path the same data are needed twice, so they are gathered apart; otherwise
  // data is out itself and the points go straight behind the opened attribute.
  std::string& data = auxiliary ? auxiliaryData : out;
  // About the length of a point's text, as the conversion writes it.
  data.reserve(data.size() + mvSPoints.size() * 16 + (auxiliary ? 0 : 96));
  if (!auxiliary) out += "<path d=\"";
  data += 'M';
  state.AppendSvgPoint(data, mvSPoints[0]);
  bool redundant = false;
  for (std::size_t i = 1; i < mvSPoints.size(); ++i) {
    // A point equal to the one before it adds no segment: A, A, B gives M A L B. The flag makes
    // one message do for the whole line, however many points repeat.
    if (mvSPoints[i] == mvSPoints[i - 1]) {
      redundant = true;
      continue;
    }
    data += 'L';
    state.AppendSvgPoint(data, mvSPoints[i]);
  }
  // The last point is still written before the z, so A, B, C, A gives M A L B L C L A z; the z
  // makes the ends meet in a join instead of two caps.
  if (mvSPoints.front() == mvSPoints.back()) data += "z";
  const std::size_t dataEnd = data.size();
  if (redundant) AddCgmMessage(state, metafold_msg::kStructureContainsRedundantPointsWhich, "Polyline");
  const double width = state.dGetSvgLineWidth();
  if (width == 0) {
    AddCgmMessage(state, metafold_msg::kStructureBecomeInvisibleDueIsoDraw, "Polyline");
    out.resize(start);
    return;
  }
  const std::string widthText = sGetStrDblCompA(width);
  // A width that shows as 0 is left out.
  const std::string_view widthName = widthText == "0" ? "" : ";stroke-width:";
  const std::string_view widthValue = widthText == "0" ? "" : std::string_view(widthText);
  // The line's shape pieces, written straight behind the path's data where
  // the line has no path under it.
  const std::string cap = state.sGetSvgLineCap(), join = state.sGetSvgLineJoin();
  const std::string mitre = state.sGetSvgMitreLimit(mvSPoints);
  const auto appendShape = [&](std::string& to) {
    AppendPiece(to, "stroke-linecap", cap);
    AppendPiece(to, "stroke-linejoin", join);
    AppendPiece(to, "stroke-miterlimit", mitre);
  };
  const std::string stroke = state.sGetSvgStrokeColor(false);
  const std::string dashes = sPiece("stroke-dasharray", state.sGetSvgDashArray(1));
  if (auxiliary) {
    std::string shape;
    appendShape(shape);
    AppendPath(out, data, {"fill:none", shape, ";stroke:", sAuxColor(state), widthName, widthValue});
    // Only this upper path carries the dash pattern, so the auxiliary colour of the path below
    // shows through the gaps.
    AppendPath(out, data, {"fill:none", shape, ";stroke:", stroke, dashes, widthName, widthValue});
    return;
  }
  out += "\" style=\"";
  out += "fill:none";
  appendShape(out);
  for (std::string_view piece : {std::string_view(";stroke:"), std::string_view(stroke), std::string_view(dashes),
                                 widthName, widthValue})
    out += piece;
  // Taken before the closing quote is added: dataEnd and styleEnd are the positions in out of the
  // quotes that end the two values, and the text merge cuts the values out by them.
  const std::size_t styleEnd = out.size();
  out += "\"/>\r\n";
  metafold_svg::NoteWrittenPath(written, start, dataEnd, styleEnd, out.size());
}

std::string CStrctDisjointPolyline::sConvertSVG() {
  using namespace metafold_svg_lines;
  using metafold_svg::sPath;
  using metafold_svg::sPiece;
  if (mvSPoints.size() < 2) return {};
  SGlobalParams& state = rState();
  std::string data;
  for (std::size_t i = 0; i < mvSPoints.size(); ++i) {
    // Points go in pairs, an even index moving and an odd one drawing. With five points the last
    // one is only a move and draws nothing.
    data += i % 2 ? 'L' : 'M';
    state.AppendSvgPoint(data, mvSPoints[i]);
  }
  const std::string width = ";stroke-width:" + sGetStrDblCompA(state.dGetSvgLineWidth());
  const std::string cap = sPiece("stroke-linecap", state.sGetSvgLineCap());
  std::string text;
  if (oAuxPathDue(state)) text = sPath(data, "fill:none;stroke:" + sAuxColor(state) + cap + width);
  text += sPath(data, "fill:none;stroke:" + state.sGetSvgStrokeColor(oIsFigure()) +
                          sPiece("stroke-dasharray", state.sGetSvgDashArray(1)) + cap + width);
  return text;
}

std::string CStrctPolyBezier::sConvertSVG() {
  using namespace metafold_svg_lines;
  using metafold_svg::sPath;
  using metafold_svg::sPiece;
  const std::vector<SPoint>& p = mvSPoints;
  const std::size_t n = p.size();
  if (oIsFigure() || n < 2) return {};
  SGlobalParams& state = rState();
  const bool continuous = miValue == 2;
  // Continuous curves share their end points, so k curves take 3k + 1 points; separate ones take
  // 4k. Nine points leave 8 % 3 = 2 over in the first case, with 7 used, and 9 % 4 = 1 in the
  // second, with 8 used.
  const std::size_t rest = continuous ? (n - 1) % 3 : n % 4;
  const std::size_t used = n - rest;
  if (rest != 0) AddCgmMessage(state, metafold_msg::kStructureInvalidNumberPointsUnnecessary, "Polybezier");

  bool straight = false;
  // A curve whose control points coincide with its ends is a straight line. The outer ends are
  // tested here, the inner joints in the loops below, where the control points on both sides must
  // equal the joint. For separate curves this also requires each one to start where the one before
  // ended.
  if (n >= 3 && p[0] == p[1] && p[n - 1] == p[n - 2]) {
    straight = true;
    if (continuous) {
      for (std::size_t i = 2; i + 2 < n && straight; i += 3) straight = p[i] == p[i + 1] && p[i + 1] == p[i + 2];
    } else if (n >= 6) {
      for (std::size_t i = 3; i + 2 < n && straight; i += 4)
        straight = p[i - 1] == p[i] && p[i] == p[i + 1] && p[i + 1] == p[i + 2];
    }
  }
  std::string data;
  if (straight) {
    const std::size_t step = continuous ? 3 : 4;
    data = "M" + state.sGetSvgPoint(p[1]);
    // Picks one point per joint: seven continuous points give M p1 L p4 L p6, eight separate ones
    // M p1 L p5 L p7.
    for (std::size_t l = 1 + step; l < n; l += step) data += "L" + state.sGetSvgPoint(p[l]);
    data += "L" + state.sGetSvgPoint(p[n - 1]);
    AddCgmMessage(state, metafold_msg::kGeometricDegeneracyBZierCurve);
  } else if (n < 4) {
    // No complete curve: the straight path through the points.
    data = "M" + state.sGetSvgPoint(p[0]);
    for (std::size_t i = 1; i < n; ++i) {
      data += 'L';
      state.AppendSvgPoint(data, p[i]);
    }
  } else {
    data = "M" + state.sGetSvgPoint(p[0]) + "C";
    for (std::size_t i = 1; i < used; ++i) {
      // Index 4, 8 and so on starts a new separate curve. If it equals the end of the last curve,
      // the running C command simply goes on with the next control points; otherwise a move and a
      // new C are needed.
      if (!continuous && i % 4 == 0) {
        if (p[i] != p[i - 1]) data += "M" + state.sGetSvgPoint(p[i]) + "C";
        continue;
      }
      if (data.back() != 'C') data += ' ';
      state.AppendSvgPoint(data, p[i]);
    }
  }
  return sPath(data, "fill:none;stroke:" + state.sGetSvgStrokeColor(false) +
                         ";stroke-width:" + sGetStrDblCompA(state.dGetSvgLineWidth()) +
                         sPiece("stroke-dasharray", state.sGetSvgDashArray(1)));
}

std::string CStrctPolymarker::sConvertSVG() {
  const SGlobalParams& state = rState();
  std::string text;
  for (const SPoint& point : mvSPoints) text += state.sGetSvgMarker(state.dGetSvgX(point.x), state.dGetSvgY(point.y));
  return text;
}
