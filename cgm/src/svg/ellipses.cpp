// The SVG of ellipses, elliptical arcs and parabolic arcs.
#include <algorithm>
#include <cmath>
#include <string>

#include "elements/primitives.h"
#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "svg/svg_text.h"

namespace metafold_svg_ellipses {

using metafold_svg::sComp;

constexpr double kPi = 3.14159265358979323846;

// The pieces an elliptical arc and its closed form share.
struct SArc {
  bool oDrawn = false;
  std::string sRadii;      // rx "," ry
  std::string sFlags;      // " 0 " large "," sweep " "
  std::string sStart, sEnd, sTransform;
  double dRotation = 0;    // radians
};

// The arc of an ellipse between two vectors, in the ellipse's axis frame.
SArc SGetArc(const CStructPoint3V4& element, SGlobalParams& state) {
  SArc arc;
  const SPoint& centre = element.rSGetPoint(0);
  CStrctEllipse ellipse(centre, element.rSGetPoint(1), element.rSGetPoint(2), state);
  double rx = 0, ry = 0;
  ellipse.ConvertCDP2Ellipse(rx, ry, arc.dRotation, false);
  SPoint p = element.rSGetStartVector(), q = element.rSGetEndVector();
  // A zero semi-axis or vector has no point on the ellipse.
  if (!(rx > 0) || !(ry > 0) || p.oZeroPoint() || q.oZeroPoint()) return arc;
  for (SPoint* v : {&p, &q}) {
    v->RotateAngle(arc.dRotation);
    const double k = 1 / std::sqrt((v->x / rx) * (v->x / rx) + (v->y / ry) * (v->y / ry));
    *v = *v * k;
  }
  double sweep = 0;
  bool large = CStructPoint3::oo_LargeCircle_RightRotation(p, q, sweep).first;
  bool clockwise = false;
  CStructPoint3::oo_LargeCircle_RightRotation(element.rSGetPoint(1) - centre, element.rSGetPoint(2) - centre, sweep);
  if (sweep > kPi) {
    large = !large;
    clockwise = true;
  }
  arc.sRadii = sComp(rx * state.dScale) + "," + sComp(ry * state.dScale);
  arc.sFlags = std::string(" 0 ") + (large ? "1" : "0") + "," + (clockwise ? "1" : "0") + " ";
  arc.sStart = state.sGetSvgPoint(centre + p);
  arc.sEnd = state.sGetSvgPoint(centre + q);
  const std::string angle = sComp(arc.dRotation * 180 / kPi);
  if (angle != "0") arc.sTransform = " transform=\"rotate(" + angle + ", " + state.sGetSvgPoint(centre) + ")\"";
  arc.oDrawn = true;
  return arc;
}

}  // namespace metafold_svg_ellipses

std::string CStrctEllipse::sConvertSVG() {
  using metafold_svg::sComp;
  SGlobalParams& state = rState();
  const SPoint& centre = maSPoints[0];
  if (centre == maSPoints[1] && centre == maSPoints[2]) {
    AddCgmMessage(state, metafold_msg::kGeometricDegeneracyEllipseNotWell);
    return {};
  }
  double rx = 0, ry = 0, rotation = 0;
  ConvertCDP2Ellipse(rx, ry, rotation, true);
  if (rx < 1e-4 || ry < 1e-4) {
    // Flat: a line along the first diameter (the second when the first is 0).
    SPoint direction = maSPoints[1] - centre;
    if (direction.oZeroPoint()) direction = maSPoints[2] - centre;
    direction = direction / direction.dNorm();
    const double m = std::max(rx, ry);
    const SPoint points[2] = {centre - direction * m, centre + direction * m};
    CStrctPolyline line(points, 2, state);
    AddCgmMessage(state, metafold_msg::kGeometricDegeneracyEllipseNotWellDefined);
    return line.sConvertSVG();
  }
  const std::string cx = sComp(state.dGetSvgX(centre.x)), cy = sComp(state.dGetSvgY(centre.y));
  const std::string width = sComp(state.dGetSvgEdgeWidth());
  const std::string fill = state.sGetSvgFill(nullptr, &rotation);
  std::string style = width == "0" ? "" : "stroke-width:" + width + ";";
  style += "stroke:" + (state.oEdgeVisible ? state.sGetSvgEdgeColor() : std::string("#000"));
  if (state.oEdgeVisible) style += metafold_svg::sPiece("stroke-dasharray", state.sGetSvgDashArray(0));
  if (fill != "#000") style += ";fill:" + fill;
  if (ry * state.dScale != 0 && std::fabs(rx / ry - 1) < 0.001)
    return "<circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"" + sComp(rx * state.dScale) + "\" style=\"" + style +
           "\"/>\r\n";
  const std::string angle = sComp(rotation);
  const std::string transform =
      angle == "0" ? "" : " transform=\"rotate(" + angle + ", " + cx + ", " + cy + ")\"";
  return "<ellipse cx=\"" + cx + "\" cy=\"" + cy + "\" rx=\"" + sComp(rx * state.dScale) + "\" ry=\"" +
         sComp(ry * state.dScale) + "\"" + transform + " style=\"" + style + "\"/>\r\n";
}

std::string CStrctEllipArc::sConvertSVG() {
  SGlobalParams& state = rState();
  const metafold_svg_ellipses::SArc arc = metafold_svg_ellipses::SGetArc(*this, state);
  if (!arc.oDrawn) return {};
  return "<path d=\"M" + arc.sStart + "A" + arc.sRadii + arc.sFlags + arc.sEnd + "\" style=\"fill:none;stroke:" +
         state.sGetSvgStrokeColor(false) + ";stroke-width:" + metafold_svg::sComp(state.dGetSvgLineWidth()) + "\"" +
         arc.sTransform + "/>\r\n";
}

std::string CStrctEllipArcClose::sConvertSVG() {
  SGlobalParams& state = rState();
  const metafold_svg_ellipses::SArc arc = metafold_svg_ellipses::SGetArc(*this, state);
  if (!arc.oDrawn) return {};
  double rotation = arc.dRotation * 180 / metafold_svg_ellipses::kPi;
  if (!(rotation > 0)) rotation += 360;
  const std::string fill = state.sGetSvgFill(nullptr, &rotation);
  const std::string start = miClose == 0 ? "M" + state.sGetSvgPoint(maSPoints[0]) + "L" : "M";
  return "<path d=\"" + start + arc.sStart + "A" + arc.sRadii + arc.sFlags + arc.sEnd + "z\" style=\"fill:" + fill +
         ";stroke:" + state.sGetSvgEdgeColor() + ";stroke-width:" + metafold_svg::sComp(state.dGetSvgEdgeWidth()) +
         "\"" + arc.sTransform + "/>\r\n";
}

std::string CStrctParabolicArc::sConvertSVG() {
  using metafold_svg::sPiece;
  SGlobalParams& state = rState();
  const std::string dashes = state.sGetSvgDashArray(state.iLineType != 0 ? 1 : 0);
  const std::string width = metafold_svg::sComp(state.dGetSvgLineWidth());
  const std::string ends = sPiece("stroke-linecap", state.sGetSvgLineCap()) +
                           sPiece("stroke-linejoin", state.sGetSvgLineJoin());
  const std::string data = "M" + state.sGetSvgPoint(maSPoints[1]) + "Q" + state.sGetSvgPoint(maSPoints[0]) + " " +
                           state.sGetSvgPoint(maSPoints[2]);
  std::string text;
  if (!state.oTransparency && state.iLineType != 1)
    text = metafold_svg::sPath(data, "fill:none" + ends + ";stroke:" +
                                         CStructColor::sGetRGBHexColor(state, static_cast<DWORD>(state.iAuxColor)) +
                                         ";stroke-width:" + width);
  return text + metafold_svg::sPath(data, "fill:none" + ends + ";stroke:" + state.sGetSvgStrokeColor(oIsFigure()) +
                                              sPiece("stroke-dasharray", dashes) + ";stroke-width:" + width);
}
