// SVG style texts of the metafile state: colours, strokes, dash arrays, fills
// with their hatch patterns, markers and the values of text and mitre.
#include <cmath>
#include <cstdio>

#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "fundel/numbers.h"
#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace metafold_svg_styles {

constexpr double kPi = 3.14159265358979323846;

std::string sComp(double value) { return sGetStrDblCompA(value); }

// The tile and the hatch lines of the built-in hatches 1 to 6.
struct SBuiltinHatch {
  // Both members are fragments that fit around text from sGetSvgFill: pcTile starts with the quote
  // that closes the id, and pcLines continues the style right after the stroke colour and closes
  // the group and the pattern.
  const char* pcTile;
  const char* pcLines;
};

constexpr const char* kTile5 = "\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"5\" height=\"5\"";
constexpr const char* kTile7 = "\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"7\" height=\"7\"";
constexpr SBuiltinHatch kBuiltinHatches[6] = {
    {kTile5, ";stroke-width:1\">\r\n<path d=\"M0,0l5,0\"/>\r\n</g>\r\n</pattern>\r\n"},
    {kTile5, ";stroke-width:1\">\r\n<path d=\"M0,0l0,5\"/>\r\n</g>\r\n</pattern>\r\n"},
    {kTile7, ";stroke-width:.5\">\r\n<path d=\"M7,0l-7,7\"/>\r\n</g>\r\n</pattern>\r\n"},
    {kTile7, ";stroke-width:.5\">\r\n<path d=\"M0,0l7,7\"/>\r\n</g>\r\n</pattern>\r\n"},
    {kTile5, ";stroke-width:1\">\r\n<path d=\"M0,0l5,0\"/>\r\n<path d=\"M0,0l0,5\"/>\r\n</g>\r\n</pattern>\r\n"},
    {kTile7, ";stroke-width:.5\">\r\n<path d=\"M0,0l7,7\"/>\r\n<path d=\"M7,0l-7,7\"/>\r\n</g>\r\n</pattern>\r\n"},
};

}  // namespace metafold_svg_styles

using metafold_svg_styles::sComp;

std::string SGlobalParams::sGetSvgIndexColor(DWORD index) const { return CStructColor::sGetRGBHexColor(*this, index); }

std::string SGlobalParams::sGetSvgEdgeColor() const {
  return CStructColor::sGetRGBHexColor(*this, static_cast<DWORD>(iEdgeColor));
}

// Inside a figure with hidden edges the line takes the fill colour, so that it blends into a solid
// interior.
std::string SGlobalParams::sGetSvgStrokeColor(bool insideFigure) const {
  const int color = insideFigure && !oEdgeVisible ? iFillColor : iLineColor;
  return CStructColor::sGetRGBHexColor(*this, static_cast<DWORD>(color));
}

// Only 3 and 4 have a text; an empty result means that there is nothing to write and the SVG
// default applies.
std::string SGlobalParams::sGetSvgLineCap() const {
  if (iLineCap == 3) return "round";
  if (iLineCap == 4) return "square";
  return {};
}

std::string SGlobalParams::sGetSvgLineJoin() const {
  if (iLineJoin == 3) return "round";
  if (iLineJoin == 4) return "bevel";
  return {};
}

std::string SGlobalParams::sGetSvgDashArray(unsigned char forLine) const {
  const int type = forLine ? iLineType : iEdgeType;
  // Negative types are user definitions. One that is not found, or is null, falls through to the
  // range check below and so counts as solid.
  if (type < 0) {
    const auto found = mpLineEdgeTypeDefs.find(type);
    if (found != mpLineEdgeTypeDefs.end() && found->second)
      return static_cast<const CStrctLineEdgeDef*>(found->second)->sGetSvgDashArray(forLine != 0);
  }
  static const std::vector<double> patterns[4] = {
      {2.5, 1.5}, {1, 1}, {2, 1, .5, 1}, {2, 1, .5, 1, .5, 1}};
  // Types 2 to 5 select patterns 0 to 3; all others have no dashes.
  if (type < 2 || type > 5) return {};
  // Pattern lengths are scaled by dScale / dMetricScale, or by 2 when no metric scale is set. Type
  // 2 with scales 4 and 2 gives a dash of 5 and a gap of 3.
  const double unit = dMetricScale != 0 ? dScale / dMetricScale : 2;
  std::string text;
  for (double value : patterns[type - 2]) {
    if (!text.empty()) text += ',';
    text += sComp(value * unit);
  }
  return text;
}

std::string SGlobalParams::sGetSvgEdgeStroke() const {
  // Without visible edges, interior styles 0 and 4 still get a black outline; the others get no
  // stroke.
  if (!oEdgeVisible) return iInteriorStyle == 0 || iInteriorStyle == 4 ? "stroke:#000" : "";
  std::string text = "stroke:" + sGetSvgEdgeColor();
  const std::string dashes = sGetSvgDashArray(0);
  // The cap is written for dashed edges only, whereas the join below applies to solid ones as
  // well.
  if (!dashes.empty()) {
    text += ";stroke-dasharray:" + dashes;
    if (iEdgeCap == 1 || iEdgeCap == 3 || iEdgeCap == 5)
      text += ";stroke-linecap:round";
    else if (iEdgeCap == 4)
      text += ";stroke-linecap:square";
  }
  if (iEdgeJoin == 3)
    text += ";stroke-linejoin:round";
  else if (iEdgeJoin == 4)
    text += ";stroke-linejoin:bevel";
  return text;
}

// Returns a plain colour, a keyword or a reference to a hatch pattern. A hatch is added to
// mpSvgPatterns on its first use, which is why this method changes the state while its neighbours
// are const.
std::string SGlobalParams::sGetSvgFill(const DWORD* color, const double* angle) {
  const DWORD value = color ? *color : static_cast<DWORD>(iFillColor);
  const std::string colorText = CStructColor::sGetRGBHexColor(*this, value);
  // A colour passed in wins over the interior style; without one, only style 1 is filled solid.
  if (color || iInteriorStyle == 1) return colorText;
  if (iInteriorStyle == 4) return "transparent";
  if (iInteriorStyle != 2 && iInteriorStyle != 3) return "none";

  // The id is both the name in the document and the key in mpSvgPatterns, so it has to carry what
  // makes patterns differ: hatch index, colour index, rotation and auxiliary colour. Index 3,
  // colour 5 and auxiliary colour 7 give hatch_hix3_cix5_aux7; index -3 starts hatch_hix_3.
  std::string id = "hatch_hix";
  if (iHatchIndex < 0) id += '_';
  id += std::to_string(std::abs(static_cast<long long>(iHatchIndex)));
  id += "_cix" + std::to_string(static_cast<int>(value));
  std::string transform;
  if (angle) {
    id += "_rot";
    if (*angle < 0) id += '_';
    id += sComp(*angle);
    // The sign is turned because positive SVG angles run clockwise on screen: 30 becomes
    // rotate(-30).
    transform = " patternTransform=\"rotate(" + sComp(-*angle) + ")\"";
  }
  std::string background;
  // An opaque hatch gets a rect of the auxiliary colour beneath its lines. It must precede them in
  // the pattern, as later elements paint over earlier ones.
  if (!oTransparency) {
    background = "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" style=\"fill:" +
                 CStructColor::sGetRGBHexColor(*this, static_cast<DWORD>(iAuxColor)) + "\"/>\r\n";
    id += "_aux" + std::to_string(static_cast<DWORD>(iAuxColor));
  }
  // The definition is built once per id; later uses return just the reference.
  if (mpSvgPatterns.find(id) == mpSvgPatterns.end()) {
    std::string definition;
    if (iHatchIndex >= 1 && iHatchIndex <= 6) {
      const auto& hatch = metafold_svg_styles::kBuiltinHatches[iHatchIndex - 1];
      definition = "<pattern id=\"" + id + hatch.pcTile + transform + ">\r\n" + background +
                   "<g style=\"fill:none;stroke:" + colorText + hatch.pcLines;
    } else {
      definition = sGetSvgHatchPattern(iHatchIndex, id, transform, background, colorText);
      // An empty definition means that the hatch index is not defined. Nothing is stored, so the
      // next use of the index reports it again.
      if (definition.empty()) {
        const std::string param = "Param 1, HatchIndex=" + std::to_string(iHatchIndex);
        const std::string allowed =
            iHatchIndex < 0 ? "UserDefined=[" + sGetHatchIndexList() + "]"
                            : "Specified: [1] horizontal, [2] vertical, [3] positive slope, [4] negative slope, [5] "
                              "horizontal/vertical crosshatch, [6] positive/negative slope crosshatch}";
        AddCgmMessage(*this, metafold_msg::kInvalidParameterAllowedValues, "HATCH INDEX", param.c_str(), allowed.c_str());
        return "none";
      }
    }
    mpSvgPatterns.emplace(id, std::move(definition));
  }
  return "url(#" + id + ")";
}

// Builds the pattern of a user-defined hatch from its definition. An empty result means that there
// is none, which sGetSvgFill turns into a message. The transform is taken by value because a skew
// may be added to it here.
std::string SGlobalParams::sGetSvgHatchPattern(int index, const std::string& id, std::string transform,
                                               const std::string& background, const std::string& color) const {
  const auto found = mpHatchStyleDefs.find(index);
  if (found == mpHatchStyleDefs.end() || !found->second) return {};
  const auto* def = static_cast<const CStrctHatchStyleDef*>(found->second);
  // Side of the square pattern tile, which also sets the length of the lines and enters their
  // width.
  const double f = def->dGetDutyCycle() * dScale;
  // Gaps that sum to 0 count as 1, so the width stays a number.
  const DWORD gaps = def->uGetSumOfGaps();
  const double s = gaps == 0 ? 1.0 : static_cast<double>(gaps);
  SPoint p = def->rSGetHatchDir1().SToSize(f);
  SPoint q = def->rSGetHatchDir2().SToSize(f);
  // Must be taken before p is turned around below, since the crossing line and the skew are
  // measured from the original direction.
  const SPoint r = p.SRotateAngle(metafold_svg_styles::kPi / 2);
  // Reversing a whole vector keeps the slope of its line and makes it point towards positive x.
  if (p.x < 0) p = p * -1.0;
  if (q.x < 0) q = q * -1.0;
  const bool cross = def->oIsCrossHatch();
  if (cross && !p.oIsPerpendicularTo(q)) {
    // Half a turn is pi, so the factor 0.5 / pi * 360 converts radians to degrees: pi / 6 gives
    // 30.
    const double phi = SPoint::dAngleBetweenDir(r, q) * 0.5 / metafold_svg_styles::kPi * 360;
    // An existing transform ends in the closing quote of its attribute. That quote becomes a blank
    // so that skewX joins the same attribute, and a new quote closes it; without a transform the
    // attribute is opened here.
    if (!transform.empty())
      transform.back() = ' ';
    else
      transform = " patternTransform=\"";
    transform += "skewX(" + sComp(phi) + ")\"";
  }
  std::string text = "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" + sComp(f) +
                     "\" height=\"" + sComp(f) + "\"" + transform + ">\r\n" + background +
                     "<g style=\"fill:none;stroke:" + color + ";stroke-width:" + sComp(2 * f / s) + "\">\r\n" +
                     "<path d=\"M0,0L" + p.sGetPoint(",") + "\"/>\r\n";
  // The second line is drawn perpendicular to the first; for other crossing angles the skew in the
  // transform leans it.
  if (cross) text += "<path d=\"M0,0L" + r.sGetPoint(",") + "\"/>\r\n";
  text += "</g>\r\n</pattern>\r\n";
  return text;
}

std::string SGlobalParams::sGetHatchIndexList() const {
  std::string text;
  for (const auto& entry : mpHatchStyleDefs) {
    if (!text.empty()) text += ", ";
    text += std::to_string(entry.first);
  }
  return text;
}

// r is half the marker size and the stroke a tenth of that: size 20 gives r = 10 and a stroke of
// 1.
std::string SGlobalParams::sGetSvgMarker(double x, double y) const {
  const double r = dGetSvgMarkerSize() * 0.5;
  const std::string w = sComp(r / 10);
  const std::string c = sGetMarkerColorHex();
  const std::string xs = sComp(x), ys = sComp(y);
  const std::string pathStyle = "\" style=\"stroke:" + c + ";stroke-width:" + w + ";stroke-linecap:round\"/>\r\n";
  switch (iMarkerType) {
    case 1: {
      std::string text = "<circle cx=\"" + xs + "\" cy=\"" + ys + "\" r=\"" + sComp(r) + "\"";
      // Black is the SVG default fill, so it is not written.
      if (c != "#000") text += " style=\"fill:" + c + "\"";
      text += "/>\r\n";
      AddCgmMessage(*this, metafold_msg::kUsageMarkerTypeDotDiscouraged);
      return text;
    }
    case 2:
      return "<path d=\"M" + xs + "," + sComp(y - r) + "L" + xs + "," + sComp(y + r) + "M" + sComp(x - r) + "," + ys +
             "L" + sComp(x + r) + "," + ys + pathStyle;
    case 4:
      return "<circle cx=\"" + xs + "\" cy=\"" + ys + "\" r=\"" + sComp(r) + "\" style=\"stroke:" + c +
             ";stroke-width:" + w + ";fill:none\"/>\r\n";
    case 5:
      return "<path d=\"M" + sComp(x - r) + "," + sComp(y - r) + "L" + sComp(x + r) + "," + sComp(y + r) + "M" +
             sComp(x - r) + "," + sComp(y + r) + "L" + sComp(x + r) + "," + sComp(y - r) + pathStyle;
    // Type 3 and unknown types are drawn as an asterisk: one vertical stroke and two at 30 degrees
    // to the horizontal. For r = 10 their ends lie about 8.66 to the side and 5 up or down.
    default: {
      const double a = r * std::cos(0.5235987755982988), b = r * std::sin(0.5235987755982988);
      return "<path d=\"M" + xs + "," + sComp(y - r) + "L" + xs + "," + sComp(y + r) + "M" + sComp(x - a) + "," +
             sComp(y - b) + "L" + sComp(x + a) + "," + sComp(y + b) + "M" + sComp(x - a) + "," + sComp(y + b) + "L" +
             sComp(x + a) + "," + sComp(y - b) + pathStyle;
    }
  }
}

std::string SGlobalParams::sGetTextColorHex() const {
  return CStructColor::sGetRGBHexColor(*this, static_cast<DWORD>(iTextColor));
}

std::string SGlobalParams::sGetMarkerColorHex() const {
  return CStructColor::sGetRGBHexColor(*this, static_cast<DWORD>(iMarkerColor));
}

// Only joins 1 and 2 are mitred. An empty result means that the SVG default limit of 4 will do.
std::string SGlobalParams::sGetSvgMitreLimit(std::span<const SPoint> points) const {
  if (iLineJoin != 1 && iLineJoin != 2) return {};
  if (dScale == 0) return {};
  // The width is taken back from SVG units, since it is compared with the points and dMitreLimit
  // in metafile units. The zero checks around it protect the divisions.
  const double lw = dGetSvgLineWidth() / dScale;
  const double half = lw * 0.5;
  if (half == 0) return {};
  const double m = CStrctPolyline::dGetMaxMitreLen(lw, points);
  const double ratio = m / half, limit = dMitreLimit / half;
  // A limit is written when the longest mitre passes the SVG default or the metafile's own limit,
  // and is held between 1 and 10. With half = 1, m = 6 and dMitreLimit = 8 the result is 8; a
  // dMitreLimit of 30 gives 10.
  if (ratio > 4 || ratio > limit) return sComp(std::max(1.0, std::min(limit, 10.0)));
  return {};
}

std::string SGlobalParams::sGetSvgPoint(const SPoint& point) const {
  std::string text;
  AppendSvgPoint(text, point);
  return text;
}

// Converts both coordinates to SVG space and appends to the caller's text, so a long path can grow
// in one string.
void SGlobalParams::AppendSvgPoint(std::string& out, const SPoint& point) const {
  SPoint(dGetSvgX(point.x), dGetSvgY(point.y)).AppendPoint(out, ",");
}

std::string SGlobalParams::sGetSvgTextAnchor(bool reversed) const {
  // Without an alignment object the value counts as 0, the same as start.
  const DWORD h = pCTxtAlign ? pCTxtAlign->uGetHorAlign() : 0;
  switch (h) {
    case 0:
    case 1:
    // Reversed text swaps start and end while the middle stays. Start is the SVG default and is
    // returned as an empty text.
    case 4: return reversed ? "end" : "";
    case 2: return "middle";
    case 3: return reversed ? "" : "end";
    default: ThrowCgm(metafold_msg::kInvalidParameter, "TEXTALIGN, Param 2 (Enum), Invalid Value = " + std::to_string(h));
  }
}

// An explicit type wins; 0 means not set, and the metafile version then decides: 2 below version
// 3, otherwise 1.
int SGlobalParams::uGetResTextType() const {
  if (iRestrTextType != 0) return iRestrTextType;
  return iMfVersion < 3 ? 2 : 1;
}
