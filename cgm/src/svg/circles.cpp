// SVG of circles and circular arcs.
#include <cmath>
#include <initializer_list>

#include "elements/primitives.h"
#include "metafold/state.h"
#include "svg/svg_text.h"

namespace metafold_svg_circles {

constexpr double kPi = 3.14159265358979323846;

bool oFinite(const SPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The style of a closed arc: fill, edge stroke and edge width.
std::string sClosedArcStyle(SGlobalParams& state) {
  const std::string fill = state.sGetSvgFill();
  const std::string width = metafold_svg::sComp(state.dGetSvgEdgeWidth());
  return metafold_svg::sJoinStyle({fill == "#000" ? std::string() : "fill:" + fill, state.sGetSvgEdgeStroke(),
                                   width == "0" ? std::string() : "stroke-width:" + width});
}

// Arc data of three output points: centre, radius and both flags; false
// when the points lie on no circle.
struct SArc3 {
  SPoint aP[3];
  SPoint SCentre;
  double dRadius = 0;
  bool oLarge = false;
  bool oSweep = false;

  SArc3(const SGlobalParams& state, const SPoint* points) {
    for (int i = 0; i < 3; ++i) aP[i] = SPoint(state.dGetSvgX(points[i].x), state.dGetSvgY(points[i].y));
    SCentre = CStructPoint3::SGetCenter(aP[0], aP[1], aP[2]);
    dRadius = (aP[0] - SCentre).dNorm();
    if (!oOnCircle()) return;
    const double whole = CStructPoint3::dGetAngle(aP[0], SCentre, aP[2]);
    const double parts =
        CStructPoint3::dGetAngle(aP[0], SCentre, aP[1]) + CStructPoint3::dGetAngle(aP[1], SCentre, aP[2]);
    oLarge = std::fabs(whole - parts) > 1e-4;
    oSweep = CStructPoint3::oIsRightRotation(aP[0], SCentre, aP[1], aP[2], oLarge);
  }
  bool oOnCircle() const { return oFinite(SCentre) && std::isfinite(dRadius); }
  // "a" r "," r " 0 " large "," sweep " " and the chord to the end.
  std::string sArc() const {
    const std::string r = metafold_svg::sComp(dRadius);
    return "a" + r + "," + r + " 0 " + (oLarge ? "1" : "0") + "," + (oSweep ? "1" : "0") + " " +
           (aP[2] - aP[0]).sGetPoint(",");
  }
  // The straight path through the three points.
  std::string sStraight() const {
    return "M" + aP[0].sGetPoint(",") + "L" + aP[1].sGetPoint(",") + "L" + aP[2].sGetPoint(",");
  }
};

}  // namespace metafold_svg_circles

std::string CStrctCircle::sConvertSVG() {
  using metafold_svg::sComp;
  SGlobalParams& state = rState();
  if (oIsFigure() || (mdRadius == 0 && !state.oEdgeVisible)) return {};
  const double w = state.dGetSvgEdgeWidth();
  double r = mdRadius * state.dScale;
  const std::string fill = state.sGetSvgFill();
  const std::string dashes = state.oEdgeVisible ? state.sGetSvgDashArray(0) : std::string();
  const std::string color = state.oEdgeVisible ? state.sGetSvgEdgeColor() : std::string();
  std::string width = sComp(w);
  if (mdRadius == 0) {
    width = sComp(w * 0.5);
    r = w * 0.25;
  }
  const std::string style = metafold_svg::sJoinStyle(
      {width == "0" ? std::string() : "stroke-width:" + width, fill == "#000" ? std::string() : "fill:" + fill,
       color.empty() ? std::string() : "stroke:" + color, dashes.empty() ? std::string() : "stroke-dasharray:" + dashes});
  return "<circle cx=\"" + sComp(state.dGetSvgX(mSPoint.x)) + "\" cy=\"" + sComp(state.dGetSvgY(mSPoint.y)) +
         "\" r=\"" + sComp(r) + "\"" + metafold_svg::sStyleAttr(style) + "/>\r\n";
}

std::string CStrctCircArcCenter::sConvertSVG() {
  std::string text;
  AppendSVG(text, nullptr);
  return text;
}

void CStrctCircArcCenter::AppendSVG(std::string& out, std::vector<SSvgWrittenPath>* written) {
  SGlobalParams& state = rState();
  const SPoint startVector(mdStartDx, mdStartDy), endVector(mdEndDx, mdEndDy);
  // A zero vector has no direction: nothing to draw.
  if (startVector.oZeroPoint() || endVector.oZeroPoint()) return;
  const SPoint p = startVector.SToSize(mdRadius), q = endVector.SToSize(mdRadius);
  const SPoint start = mSPoint + p;
  const SPoint chord = (mSPoint + q) - start;
  double angle = 0;
  CStructPoint3::oo_LargeCircle_RightRotation(startVector, endVector, angle);
  if (angle < 1e-4) {
    SGlobalParams copy(state);
    copy.oEdgeVisible = true;
    copy.iInteriorStyle = 0;
    copy.iEdgeColor = copy.iLineColor;
    copy.dEdgeWidth = copy.dLineWidth;
    CStrctCircle circle(mSPoint, mdRadius, copy);
    out += circle.sConvertSVG();
    return;
  }
  const bool large = moReversed ? !(angle > metafold_svg_circles::kPi) : angle > metafold_svg_circles::kPi;
  const double s = state.dScale;
  const std::string stroke = state.sGetSvgStrokeColor(oIsFigure());
  const std::size_t begin = out.size();
  out += "<path d=\"M";
  state.AppendSvgPoint(out, start);
  out += 'a';
  // The radius twice, written once.
  const std::size_t radius = out.size();
  AppendFixedCompact(out, mdRadius * s);
  const std::size_t radiusLength = out.size() - radius;
  out += ',';
  out.append(out, radius, radiusLength);
  out += large ? " 0 1," : " 0 0,";
  out += moReversed ? "1 " : "0 ";
  AppendFixedCompact(out, s * chord.x);
  out += ',';
  AppendFixedCompact(out, -s * chord.y);
  const std::size_t dataEnd = out.size();
  out += "\" style=\"fill:none;stroke:";
  out += stroke;
  out += ";stroke-width:";
  AppendFixedCompact(out, state.dGetSvgLineWidth());
  const std::size_t styleEnd = out.size();
  out += "\"/>\r\n";
  metafold_svg::NoteWrittenPath(written, begin, dataEnd, styleEnd, out.size());
}

std::string CStrctCircArcCenterClose::sConvertSVG() {
  using metafold_svg::sComp;
  SGlobalParams& state = rState();
  const SPoint startVector(mdStartDx, mdStartDy), endVector(mdEndDx, mdEndDy);
  if (startVector.oZeroPoint() || endVector.oZeroPoint()) return {};
  const double s = state.dScale;
  const SPoint centre(state.dGetSvgX(mSPoint.x), state.dGetSvgY(mSPoint.y));
  const double radius = mdRadius * s;
  const SPoint u1 = SPoint(mdStartDx, -mdStartDy).SNormalise(), u2 = SPoint(mdEndDx, -mdEndDy).SNormalise();
  const SPoint start = centre + u1 * radius, end = centre + u2 * radius;
  double angle = 0;
  CStructPoint3::oo_LargeCircle_RightRotation(startVector, endVector, angle);
  const bool large = angle > metafold_svg_circles::kPi;
  const bool pie = miClose == 0;
  const std::string head = pie ? "M" + centre.sGetPoint(",") + "l" + (start - centre).sGetPoint(",")
                               : "M" + start.sGetPoint(",");
  const std::string tail = pie ? "z" : "l" + (start - end).sGetPoint(",");
  const std::string r = sComp(radius);
  const std::string data =
      head + "a" + r + "," + r + " 0 " + (large ? "1" : "0") + ",0 " + (end - start).sGetPoint(",") + tail;
  const std::string style = metafold_svg_circles::sClosedArcStyle(state);
  return "<path d=\"" + data + "\"" + metafold_svg::sStyleAttr(style) + "/>\r\n";
}

std::string CStrctCircArcPoint::sGetSvgPath() const {
  const metafold_svg_circles::SArc3 arc(rState(), maSPoints);
  if (!arc.oOnCircle()) return arc.sStraight();
  return "M" + arc.aP[0].sGetPoint(",") + arc.sArc();
}

std::string CStrctCircArcPoint::sConvertSVG() {
  if (oIsFigure()) return {};
  SGlobalParams& state = rState();
  return metafold_svg::sPath(sGetSvgPath(), "fill:none;stroke:" + state.sGetSvgStrokeColor(false) +
                                                ";stroke-width:" + metafold_svg::sComp(state.dGetSvgLineWidth()));
}

std::string CStrctCircArcPointClose::sConvertSVG() {
  SGlobalParams& state = rState();
  const metafold_svg_circles::SArc3 arc(state, maSPoints);
  std::string data;
  if (!arc.oOnCircle()) {
    data = arc.sStraight() + "z";
  } else if (miClose == 0) {
    data = "M" + arc.SCentre.sGetPoint(",") + "l" + (arc.aP[0] - arc.SCentre).sGetPoint(",") + arc.sArc() + "z";
  } else {
    data = "M" + arc.aP[0].sGetPoint(",") + arc.sArc() + "l" + (arc.aP[0] - arc.aP[2]).sGetPoint(",");
  }
  const std::string style = metafold_svg_circles::sClosedArcStyle(state);
  return "<path d=\"" + data + "\"" + metafold_svg::sStyleAttr(style) + "/>\r\n";
}
