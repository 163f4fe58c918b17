// The element-name table, the visibility test, the painting setters and the
// root, rect, polyline, circle, ellipse and line elements.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "folivo/formats.h"
#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "library/globals.h"
#include "styles/css_values.h"
#include "svg/svg_draw.h"

namespace folivo_svg_shapes {

// Distance of a control point from its end point as a share of the radius, for one cubic curve per
// quarter; a radius of 100 gives 55.1784.
constexpr double kBezierCircle = 0.551784;

// Red, green and blue of the colour, blanks between.
void AppendColourText(DWORD colour, std::string& out) {
  // Red sits in the lowest byte: 0x0000FF gives the components 1, 0, 0 and 0xFF0000 gives 0, 0, 1.
  AppendSvgNumber((colour & 0xFF) / 255.0, out);
  out += ' ';
  AppendSvgNumber(((colour >> 8) & 0xFF) / 255.0, out);
  out += ' ';
  AppendSvgNumber(((colour >> 16) & 0xFF) / 255.0, out);
}

void AppendPoint(double x, double y, std::string& out) {
  AppendSvgNumber(x, out);
  out += ' ';
  AppendSvgNumber(y, out);
}

}  // namespace folivo_svg_shapes

// PDF has no notation for infinity or NaN, so such a value is written as 0 and the stream stays
// readable.
void AppendSvgNumber(double value, std::string& out) {
  CPDFObjBaseStream::AppendFormat(std::isfinite(value) ? value : 0.0, out);
}

// Checks each coordinate by itself: a bad x becomes 0 and leaves y as it is. CSvgPathText::Point
// falls back on this for pairs its buffer cannot take.
void AppendSvgPoint(double x, double y, std::string& out) {
  CPDFObjBaseStream::AppendFormatPair(std::isfinite(x) ? x : 0.0, std::isfinite(y) ? y : 0.0, out);
}

// Must run before the first lookup. The ids start at 1 because uGetSvgElementId returns 0 for a
// name that is not in the table.
void InitSvgShapeTable(SFolivoGlobals& globals) {
  globals.mSvgShapes = {{"svg", 1},  {"circle", 2},   {"ellipse", 3}, {"g", 4},     {"image", 5},
                        {"line", 6}, {"path", 7}, {"polyline", 8}, {"rect", 9}, {"text", 10}};
}

DWORD CPDFSvgDraw::uGetSvgElementId(const std::string& name) {
  const auto& table = rSGetFolivoGlobals().mSvgShapes;
  const auto found = table.find(name);
  return found == table.end() ? 0 : found->second;
}

// One failed test is enough to hide the element. The class test looks for a part of the text, so a
// class such as "x-noprint" hides it too.
bool CPDFSvgDraw::oIsVisible() const {
  if (sAttrib("class").find("noprint") != std::string::npos) return false;
  if (sToLower(sAttrib("visibility")) == "hidden") return false;
  if (mpFormat->mdOpacity == 0) return false;
  return mpFormat->moDisplay;
}

// Like the other setters, compares what the element wants (mpFormat) with what the stream was last
// told (mpState) and writes only a difference. Whoever writes such an operator elsewhere must keep
// mpState in step.
void CPDFSvgDraw::SetDash() {
  const std::vector<double>& want = mpFormat->mvDashArray;
  const std::vector<double>& have = mpState->mvDashArray;
  bool same = want.size() == have.size();
  // The tolerance is measured against the pattern last written, so small differences cannot add up
  // unnoticed from element to element.
  for (std::size_t i = 0; same && i < want.size(); ++i) same = std::fabs(want[i] - have[i]) <= 0.01;
  if (same) return;
  std::string& out = *mpsOut;
  // An empty array gives "[] 0 d", the solid line. Lengths are scaled on output only: {4, 2} with
  // mdSx = 1.5 is written as 6 and 3.
  out += '[';
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (i > 0) out += ' ';
    AppendSvgNumber(want[i] * mdSx, out);
  }
  out += "] 0 d\r\n";
  // Stored unscaled, as the comparison above uses unscaled values.
  mpState->mvDashArray = want;
}

void CPDFSvgDraw::SetFill() {
  const DWORD fill = mpFormat->muFillColor;
  // No colour means no operator and no change of state: the colour in force stays known for the
  // next element.
  if (fill == mpState->muFillColor || fill == guColorNone) return;
  // A set top bit marks a pattern, whose number is the negated value: 0xFFFFFFFD becomes /P3. The
  // pattern colour space has to be chosen before scn.
  if (static_cast<std::int32_t>(fill) < 0) {
    *mpsOut += "/Pattern cs\r\n/P" + std::to_string(0u - fill) + " scn\r\n";
  } else {
    folivo_svg_shapes::AppendColourText(fill, *mpsOut);
    *mpsOut += " rg\r\n";
  }
  mpState->muFillColor = fill;
}

void CPDFSvgDraw::SetStrokeColor() {
  const DWORD stroke = mpFormat->muStrokeColor;
  if (stroke == mpState->muStrokeColor || stroke == guColorNone) return;
  folivo_svg_shapes::AppendColourText(stroke, *mpsOut);
  *mpsOut += " RG\r\n";
  mpState->muStrokeColor = stroke;
}

void CPDFSvgDraw::SetLineWidth() {
  const double width = mpFormat->mdStrokeWidth;
  // Written as !(width > 0) so that NaN is turned away along with zero and negative widths.
  if (std::fabs(width - mpState->mdStrokeWidth) < 0.01 || !(width > 0)) return;
  AppendSvgNumber(width * mdSx, *mpsOut);
  *mpsOut += " w\r\n";
  mpState->mdStrokeWidth = width;
}

void CPDFSvgDraw::SetLineCap() {
  if (mpFormat->muLineCap == mpState->muLineCap) return;
  *mpsOut += std::to_string(mpFormat->muLineCap) + " J\r\n";
  mpState->muLineCap = mpFormat->muLineCap;
}

void CPDFSvgDraw::SetMiterLimit() {
  // The limit never goes below 1: 0.5 becomes 1, and so does NaN, because std::max keeps its first
  // argument when the comparison fails. Infinity passes through here and is stopped by the next
  // line.
  const double limit = std::max(1.0, mpFormat->mdMiterLimit);
  if (limit == mpState->mdMiterLimit || !std::isfinite(limit)) return;
  AppendFixed(*mpsOut, limit, 5);
  *mpsOut += " M\r\n";
  mpState->mdMiterLimit = limit;
}

void CPDFSvgDraw::SetLineJoin() {
  // Comes before the early return, since the limit can change while the join stays the same.
  SetMiterLimit();
  if (mpFormat->muLineJoin == mpState->muLineJoin) return;
  *mpsOut += std::to_string(mpFormat->muLineJoin) + " j\r\n";
  mpState->muLineJoin = mpFormat->muLineJoin;
}

std::string CPDFSvgDraw::sGetPaintOp(bool closed) const {
  // The index adds 4 for closed, 2 for fill and 1 for stroke: a closed shape with both is 7, "b*".
  // f* stands in both halves because filling closes open subpaths by itself.
  static const char* const kOps[8] = {"n", "S", "f*", "B*", "h", "s", "f*", "b*"};
  return kOps[(closed ? 4 : 0) + (mpFormat->oHasFill() ? 2 : 0) + (mpFormat->oHasStroke() ? 1 : 0)];
}

// The angle is in radians and counts anticlockwise with y upwards: (10, 0) about (0, 0) by pi / 2
// gives (0, 10).
std::string CPDFSvgDraw::sFormatRotatedPoint(double x, double y, double cx, double cy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  std::string out;
  folivo_svg_shapes::AppendPoint(c * (x - cx) - s * (y - cy) + cx, s * (x - cx) + c * (y - cy) + cy, out);
  return out;
}

void CPDFSvgDraw::DrawSvgRoot() {
  // Only the outermost svg element sets up the drawing; a nested one leaves here.
  if (!(mpNode == mpRoot)) return;
  DWORD background = 0xFFFFFF;
  const std::string style = sToLower(sAttrib("style"));
  if (const std::size_t at = style.find("background-color:"); at != std::string::npos) {
    // "background-color:" is 17 characters long. The value runs to the next semicolon or, without
    // one, to the end of the style.
    const std::size_t begin = at + 17;
    const std::size_t end = style.find(';', begin + 1);
    background = uGetColorFromTextA(style.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
  }
  std::string& out = *mpsOut;
  // No Q follows in this method, so the clip set below holds for the elements drawn afterwards,
  // until the graphics state is restored.
  out += "q % Begin SVG Image\r\n";
  folivo_svg_shapes::AppendColourText(background, out);
  out += " rg\r\n";
  folivo_svg_shapes::AppendPoint(mdX, mdY, out);
  out += ' ';
  folivo_svg_shapes::AppendPoint(mdW, mdH, out);
  // The same rectangle is clip and background: W marks it as the clip, f fills it and ends the
  // path. Both colours then return to black.
  out += " re W f\r\n0 0 0 RG\r\n0 0 0 rg\r\n";
  ReadSvgPatterns(mpRoot, pCGetDoc(), mdSx, *mpsPath);
}

// Has to run before the first path operator, because PDF allows no state operators between
// building a path and painting it. Returns the paint operator for the caller to write after the
// path.
std::string CPDFSvgDraw::sPaintPrologue(bool closed, bool full) {
  SetDash();
  SetFill();
  SetLineWidth();
  SetStrokeColor();
  std::string op = sGetPaintOp(closed);
  // Neither operator paints, so an empty text tells the caller to write no path at all. What the
  // setters wrote stays valid, as mpState has followed.
  if (op == "n" || op == "h") return {};
  if (full) {
    SetLineCap();
    SetLineJoin();
  }
  return op;
}

void CPDFSvgDraw::DrawRect() {
  const std::string op = sPaintPrologue(true, true);
  if (op.empty()) return;
  const double x = dGetLengthAttrib(mpNode, "x"), y = dGetLengthAttrib(mpNode, "y");
  const double w = dGetLengthAttrib(mpNode, "width"), h = dGetLengthAttrib(mpNode, "height");
  std::string& out = *mpsOut;
  // re starts at the lower left corner, hence the height is subtracted as well: mdH = 200, y = 30
  // and h = 50 give 120 at scale 1 without offsets.
  folivo_svg_shapes::AppendPoint(x * mdSx + mdX + mdTx, mdY + mdH - y * mdSy - mdTy - h * mdSy, out);
  out += ' ';
  folivo_svg_shapes::AppendPoint(w * mdSx, h * mdSy, out);
  out += " re " + op + "\r\n";
}

void CPDFSvgDraw::DrawPolyline() {
  // The path counts as open: a stroke does not join the last point to the first.
  const std::string op = sPaintPrologue(false, true);
  if (op.empty()) return;
  const std::string points = sAttrib("points");
  std::vector<double> numbers;
  bool relative = false;
  for (std::size_t begin = kSvgNumberRun.uFindIn(points); begin != std::string::npos;
       begin = kSvgNumberRun.uFindIn(points, begin)) {
    const std::size_t end = uSvgNumberEnd(points, begin);
    numbers.push_back(dGetLength(points.substr(begin, end - begin), &relative, true));
    // The next search goes on behind this number; the loop ends only if uSvgNumberEnd returns a
    // place after begin.
    begin = end;
  }
  std::string& out = *mpsOut;
  if (numbers.size() >= 2) {
    // Takes whole pairs only: "10,20 30,40 50" gives one m and one l, and the single 50 is
    // dropped.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
      folivo_svg_shapes::AppendPoint(numbers[i] * mdSx + mdTx + mdX, mdY + mdH - numbers[i + 1] * mdSy - mdTy, out);
      out += i == 0 ? " m " : " l ";
    }
  }
  out += op + "\r\n";
}

void CPDFSvgDraw::DrawCircle() {
  const std::string op = sPaintPrologue(true, false);
  if (op.empty()) return;
  // Both radii use mdSx, so the circle stays round even if mdSy differs.
  const double r = dGetLengthAttrib(mpNode, "r") * mdSx;
  WriteEllipse(r, r, 0, op);
}

void CPDFSvgDraw::DrawEllipse() {
  const std::string op = sPaintPrologue(true, false);
  if (op.empty()) return;
  double theta = 0;
  const std::string transform = sAttrib("transform");
  if (const std::size_t at = transform.find("rotate("); at != std::string::npos)
    theta = -dCssNumber(transform.substr(at + 7, 64)) * 3.141592653589793 / 180;
  WriteEllipse(dGetLengthAttrib(mpNode, "rx") * mdSx, dGetLengthAttrib(mpNode, "ry") * mdSy, theta, op);
}

// Draws four cubic curves through 13 points, the start and three for each quarter. The radii
// arrive scaled, while the centre is read from the node and mapped here.
void CPDFSvgDraw::WriteEllipse(double rx, double ry, double theta, const std::string& op) {
  const double cx = dGetLengthAttrib(mpNode, "cx") * mdSx + mdTx + mdX;
  const double cy = mdH - (dGetLengthAttrib(mpNode, "cy") * mdSy + mdTy) + mdY;
  const double kx = rx * folivo_svg_shapes::kBezierCircle, ky = ry * folivo_svg_shapes::kBezierCircle;
  // From the left over the top, the right and the bottom back to the left.
  const double points[13][2] = {{cx - rx, cy},      {cx - rx, cy + ky}, {cx - kx, cy + ry}, {cx, cy + ry},
                                {cx + kx, cy + ry}, {cx + rx, cy + ky}, {cx + rx, cy},      {cx + rx, cy - ky},
                                {cx + kx, cy - ry}, {cx, cy - ry},      {cx - kx, cy - ry}, {cx - rx, cy - ky},
                                {cx - rx, cy}};
  std::string& out = *mpsOut;
  for (int i = 0; i < 13; ++i) {
    if (theta != 0)
      out += sFormatRotatedPoint(points[i][0], points[i][1], cx, cy, theta);
    else
      folivo_svg_shapes::AppendPoint(points[i][0], points[i][1], out);
    // Each third point ends a curve, so c follows the points 3, 6, 9 and 12.
    out += i == 0 ? " m " : (i % 3 == 0 ? " c " : " ");
  }
  out += op + "\r\n";
}

void CPDFSvgDraw::DrawLine() {
  // A line has no area, so without a stroke there is nothing to draw. The setters are called
  // directly instead of through sPaintPrologue, which leaves the fill colour alone.
  if (!mpFormat->oHasStroke()) return;
  SetDash();
  SetLineCap();
  SetLineJoin();
  SetStrokeColor();
  SetLineWidth();
  std::string& out = *mpsOut;
  folivo_svg_shapes::AppendPoint(dGetLengthAttrib(mpNode, "x1") * mdSx + mdX + mdTx,
                                 mdY + mdH - dGetLengthAttrib(mpNode, "y1") * mdSy - mdTy, out);
  out += " m ";
  folivo_svg_shapes::AppendPoint(dGetLengthAttrib(mpNode, "x2") * mdSx + mdX + mdTx,
                                 mdY + mdH - dGetLengthAttrib(mpNode, "y2") * mdSy - mdTy, out);
  out += " l S\r\n";
}
