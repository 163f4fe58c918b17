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

// The arc an elliptical arc and its closed form share: radii in output
// units, flags, start, end and centre in VDC, rotation in radians.
struct SArc {
  // Stays false until the last step of SGetArc, so a caller must test it before it uses the other
  // fields.
  bool oDrawn = false;
  double dRx = 0, dRy = 0;
  bool oLarge = false, oClockwise = false;
  SPoint SStart, SEnd, SCentre;
  double dRotation = 0;
};

// The arc of an ellipse between two vectors, in the ellipse's axis frame.
SArc SGetArc(const CStructPoint3V4& element, const SGlobalParams& state) {
  SArc arc;
  // Works in the ellipse's own frame: the two vectors are turned so that the axes lie along x and
  // y, then scaled onto the curve. The start and end stay in that frame, so the path needs
  // AppendTransform to turn it back about the centre.
  const SPoint& centre = element.rSGetPoint(0);
  const SPoint points[3] = {centre, element.rSGetPoint(1), element.rSGetPoint(2)};
  double rx = 0, ry = 0;
  CStrctEllipse::ConvertCDP2Ellipse(points, rx, ry, arc.dRotation, false);
  SPoint p = element.rSGetStartVector(), q = element.rSGetEndVector();
  // A zero semi-axis or vector has no point on the ellipse.
  if (!(rx > 0) || !(ry > 0) || p.oZeroPoint() || q.oZeroPoint()) return arc;
  // The factor k makes (x/rx)² + (y/ry)² equal 1 along the same direction. With rx 4, ry 2 and a
  // turned vector (4, 2) the sum is 2, k is about 0.707 and the point becomes (2.83, 1.41).
  for (SPoint* v : {&p, &q}) {
    v->RotateAngle(arc.dRotation);
    const double k = 1 / std::sqrt((v->x / rx) * (v->x / rx) + (v->y / ry) * (v->y / ry));
    *v = *v * k;
  }
  double sweep = 0;
  // Whether the way from p to q is the large one, before the direction of the ellipse is known.
  arc.oLarge = CStructPoint3::oo_LargeCircle_RightRotation(p, q, sweep).first;
  // Called again for the sweep from the first diameter end to the second, which overwrites the
  // value from p and q. That sweep decides in which direction the arc is drawn.
  CStructPoint3::oo_LargeCircle_RightRotation(element.rSGetPoint(1) - centre, element.rSGetPoint(2) - centre, sweep);
  // More than half a turn between the diameter ends means the arc runs the other way round. The
  // same two points then bound the complementary arc, so both flags change: a quarter arc becomes
  // three quarters.
  if (sweep > kPi) {
    arc.oLarge = !arc.oLarge;
    arc.oClockwise = true;
  }
  // Only the radii are scaled here. The points stay in VDC because AppendSvgPoint converts them
  // when the text is written.
  arc.dRx = rx * state.dScale;
  arc.dRy = ry * state.dScale;
  arc.SStart = centre + p;
  arc.SEnd = centre + q;
  arc.SCentre = centre;
  arc.oDrawn = true;
  return arc;
}

// Appends start "A" rx "," ry " 0 " large "," sweep " " end.
void AppendArcData(std::string& out, const SArc& arc, const SGlobalParams& state) {
  // Writes no command letter before the start point. The caller must have put an "M" or "L" there.
  state.AppendSvgPoint(out, arc.SStart);
  out += 'A';
  AppendFixedCompact(out, arc.dRx);
  out += ',';
  AppendFixedCompact(out, arc.dRy);
  // The leading 0 is the arc's own axis rotation. It can stay 0 because the whole path is turned
  // by the transform attribute.
  out += arc.oLarge ? " 0 1," : " 0 0,";
  out += arc.oClockwise ? "1 " : "0 ";
  state.AppendSvgPoint(out, arc.SEnd);
}

// Appends the turn about the centre as an attribute; nothing where the
// angle shows as 0.
void AppendTransform(std::string& out, const SArc& arc, const SGlobalParams& state) {
  // Remembered so that the half-written attribute can be cut off again when no turn is needed.
  const std::size_t begin = out.size();
  out += " transform=\"rotate(";
  const std::size_t angle = out.size();
  AppendFixedCompact(out, arc.dRotation * 180 / kPi);
  // Compares the formatted text, not the number, so a tiny angle that rounds to 0 leaves no
  // attribute either.
  if (out.compare(angle, std::string::npos, "0") == 0) {
    out.resize(begin);
    return;
  }
  out += ", ";
  state.AppendSvgPoint(out, arc.SCentre);
  out += ")\"";
}

}  // namespace metafold_svg_ellipses

// Gives one of four results: empty text when all three points coincide, a line when an axis is
// nearly 0, a circle when the axes are nearly equal, and otherwise an ellipse with an optional
// rotation.
std::string CStrctEllipse::sConvertSVG() {
  using metafold_svg::sComp;
  SGlobalParams& state = rState();
  const SPoint& centre = maSPoints[0];
  if (centre == maSPoints[1] && centre == maSPoints[2]) {
    AddCgmMessage(state, metafold_msg::kGeometricDegeneracyEllipseNotWell);
    return {};
  }
  double rx = 0, ry = 0, rotation = 0;
  // With true the rotation comes in degrees and goes into the transform as it is. SGetArc passes
  // false and converts from radians itself.
  ConvertCDP2Ellipse(rx, ry, rotation, true);
  // The limit applies to the semi-axes before dScale, so it does not depend on the output size.
  if (rx < 1e-4 || ry < 1e-4) {
    // Flat: a line along the first diameter (the second when the first is 0).
    SPoint direction = maSPoints[1] - centre;
    // The test for coinciding points has already returned, so one of the two diameter ends differs
    // from the centre.
    if (direction.oZeroPoint()) direction = maSPoints[2] - centre;
    direction = direction / direction.dNorm();
    // The line reaches the longer semi-axis on both sides of the centre. With centre (10, 10),
    // direction (1, 0) and semi-axes 5 and 0 it runs from (5, 10) to (15, 10).
    const double m = std::max(rx, ry);
    const SPoint points[2] = {centre - direction * m, centre + direction * m};
    CStrctPolyline line(points, 2, state);
    AddCgmMessage(state, metafold_msg::kGeometricDegeneracyEllipseNotWellDefined);
    return line.sConvertSVG();
  }
  const std::string cx = sComp(state.dGetSvgX(centre.x)), cy = sComp(state.dGetSvgY(centre.y));
  const std::string width = sComp(state.dGetSvgEdgeWidth());
  const std::string fill = state.sGetSvgFill(nullptr, &rotation);
  // A width that formats as 0 is left out, and the SVG default width of 1 then applies.
  std::string style = width == "0" ? "" : "stroke-width:" + width + ";";
  style += "stroke:" + (state.oEdgeVisible ? state.sGetSvgEdgeColor() : std::string("#000"));
  if (state.oEdgeVisible) style += metafold_svg::sPiece("stroke-dasharray", state.sGetSvgDashArray(0));
  // Black is the SVG default fill, so it need not be written.
  if (fill != "#000") style += ";fill:" + fill;
  // Axes within 0.1 percent of each other count as equal, and the rotation is dropped because it
  // would not show. Semi-axes 100 and 99.95 give a circle of radius 100; 100 and 99.8 give an
  // ellipse.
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
  std::string text;
  AppendSVG(text, nullptr);
  return text;
}

void CStrctEllipArc::AppendSVG(std::string& out, std::vector<SSvgWrittenPath>* /*written*/) {
  using namespace metafold_svg_ellipses;
  SGlobalParams& state = rState();
  const SArc arc = SGetArc(*this, state);
  // Leaves out untouched when the arc has no usable geometry, so no empty path is written.
  if (!arc.oDrawn) return;
  const std::string stroke = state.sGetSvgStrokeColor(false);
  out += "<path d=\"M";
  AppendArcData(out, arc, state);
  out += "\" style=\"fill:none;stroke:";
  out += stroke;
  out += ";stroke-width:";
  AppendFixedCompact(out, state.dGetSvgLineWidth());
  out += '"';
  AppendTransform(out, arc, state);
  out += "/>\r\n";
}

std::string CStrctEllipArcClose::sConvertSVG() {
  using namespace metafold_svg_ellipses;
  SGlobalParams& state = rState();
  const SArc arc = SGetArc(*this, state);
  if (!arc.oDrawn) return {};
  // Used for the fill only; AppendTransform works from the unchanged arc.dRotation. The value is
  // brought above 0, so 0 becomes 360 and -30 becomes 330.
  double rotation = arc.dRotation * 180 / kPi;
  if (!(rotation > 0)) rotation += 360;
  const std::string fill = state.sGetSvgFill(nullptr, &rotation);
  std::string text = "<path d=\"M";
  // With 0 the path starts at the centre and goes to the arc's start, and the final "z" returns to
  // the centre: a pie. With another value it starts on the arc and "z" draws the chord.
  if (miClose == 0) {
    state.AppendSvgPoint(text, maSPoints[0]);
    text += 'L';
  }
  AppendArcData(text, arc, state);
  text += "z\" style=\"fill:";
  text += fill;
  text += ";stroke:";
  text += state.sGetSvgEdgeColor();
  text += ";stroke-width:";
  AppendFixedCompact(text, state.dGetSvgEdgeWidth());
  text += '"';
  AppendTransform(text, arc, state);
  text += "/>\r\n";
  return text;
}

std::string CStrctParabolicArc::sConvertSVG() {
  using metafold_svg::sPiece;
  SGlobalParams& state = rState();
  const std::string dashes = state.sGetSvgDashArray(state.iLineType != 0 ? 1 : 0);
  const std::string width = metafold_svg::sComp(state.dGetSvgLineWidth());
  const std::string ends = sPiece("stroke-linecap", state.sGetSvgLineCap()) +
                           sPiece("stroke-linejoin", state.sGetSvgLineJoin());
  // An arc of a parabola is exactly a quadratic Bezier curve. Point 0 is its control point, and
  // the curve runs from point 1 to point 2.
  const std::string data = "M" + state.sGetSvgPoint(maSPoints[1]) + "Q" + state.sGetSvgPoint(maSPoints[0]) + " " +
                           state.sGetSvgPoint(maSPoints[2]);
  std::string text;
  // In opaque mode a solid path in the auxiliary colour goes below the dashed one, so that colour
  // shows in the gaps. It must come first because later SVG elements paint over earlier ones. Line
  // type 1 gets no such underlay.
  if (!state.oTransparency && state.iLineType != 1)
    text = metafold_svg::sPath(data, "fill:none" + ends + ";stroke:" +
                                         CStructColor::sGetRGBHexColor(state, static_cast<DWORD>(state.iAuxColor)) +
                                         ";stroke-width:" + width);
  return text + metafold_svg::sPath(data, "fill:none" + ends + ";stroke:" + state.sGetSvgStrokeColor(oIsFigure()) +
                                              sPiece("stroke-dasharray", dashes) + ";stroke-width:" + width);
}
