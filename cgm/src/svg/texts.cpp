// The SVG of TEXT, RESTRICTED TEXT and APPEND TEXT.
#include <cmath>
#include <string>
#include <vector>

#include "elements/attributes.h"
#include "elements/structures.h"
#include "fundel/convert.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "svg/svg.h"
#include "svg/svg_text.h"

namespace metafold_svg_texts {

using metafold_svg::sComp;

constexpr double kPi = 3.14159265358979323846;

// The order of the factors keeps quarter turns exact: pi / 2 gives 0.25 * 360 = 90, and
// oOrientation compares its result with 90 and 270.
double dDeg(double radians) { return radians * 0.5 / kPi * 360; }

// A font name from the file as a style value: UTF-8, markup characters as
// entities, no ";" that could end the declaration.
std::string sFontValue(const std::string& latin1) {
  std::string value = sEncodeUTF8(latin1);
  std::string kept;
  for (char c : value)
    if (c != ';') kept += c;
  // The escaping has to follow the removal of ";", because the entities it writes end in one
  // themselves.
  ReplaceCharForXML(kept, true, false);
  return kept;
}

// The style pieces of font, weight and slant, each only when set.
std::string sFontPieces(const std::string& font, bool bold, bool italic) {
  // Each piece starts with ";", so the caller must already have a declaration in front of it; here
  // that is font-size.
  std::string text;
  if (!font.empty()) text += ";font-family:" + sFontValue(font);
  if (italic) text += ";font-style:italic";
  if (bold) text += ";font-weight:bold";
  return text;
}

// The transform value of a non-canonic CHARACTER ORIENTATION (without the
// translation); false for parallel vectors.
bool oOrientation(const CStrctChrOrien& orientation, double expansion, std::string& value) {
  const SPoint& up = orientation.rSGetUp();
  const SPoint& base = orientation.rSGetBase();
  const double d = up.dGetWinkel() - base.dGetWinkel();
  // Vectors within 0.0001 of the same or the opposite direction span no area to draw in. value is
  // left untouched then, and the caller writes no text.
  if (std::fabs(d) < 0.0001 || std::fabs(std::fabs(d) - kPi) < 0.0001) return false;
  // Tells on which side of the base the up vector lies. For base (1,0) and up (0,-1) the
  // difference is -90 or 270 degrees, depending on how the angle is counted, and both count as
  // turned; mirrored follows, and the result is a scale of 1, -1.
  const bool turned = d < 0 || d > kPi;
  const bool mirrored = base.x >= 0 ? turned : !turned;
  // The font size carries the character height, so only the ratio of width to height goes into the
  // scale: expansion 1 with a base length of 2 and an up length of 1 gives 2.
  double e = expansion;
  if (orientation.dGetBaseLength() != 1) e *= orientation.dGetBaseLength();
  if (orientation.dGetUpLength() != 1) e /= orientation.dGetUpLength();
  const bool perpendicular = orientation.oPerpendicular();
  if (orientation.oBaseHorizontal()) {
    // An upright up vector has 90 degrees and needs no skew. Up (1,1) has 45, which gives
    // skewX(-45); as y runs downwards in SVG, the tops lean to the right.
    if (!perpendicular) value += "skewX(" + sComp(dDeg(std::atan2(up.y, up.x)) - 90) + ") ";
    if (e != 1 || base.x < 0 || mirrored)
      value += "scale(" + sComp(base.x < 0 ? -e : e) + ", " + (mirrored ? "-" : "") + "1)";
  } else if (orientation.oUpVertical() && !perpendicular) {
    // Up is vertical and the base is slanted. Base (1,1) with up (0,2) gives skewY(-45) and a
    // horizontal factor of 0.5.
    const double inverse = std::fabs(1 / up.y);
    std::string scale;
    if (inverse != 1 || base.x < 0 || up.y < 0)
      scale = " scale(" + sComp((base.x < 0 ? -1 : 1) * inverse) + "," + sComp(up.y < 0 ? -1 : 1) + ")";
    value += "skewY(" + sComp(-dDeg(std::atan2(base.y, base.x))) + ")" + scale;
  } else if (!perpendicular) {
    value = "rotate(" + sComp(turned ? 90 : -90) + ") skewY(" + sComp(90 - dDeg(base.dGetWinkel())) + ")";
    const double tangent = std::tan(base.dGetWinkel());
    // The skew alone sends the unit step along the line to (1, 1 / tangent), which grows without
    // limit for flat bases. The scale is put in front, so it is applied last and brings the longer
    // part back to 1. A base of 30 degrees gives skewY(60) with a factor of about 0.577.
    if (std::fabs(tangent) < 1) value = "scale(" + sComp(tangent) + ", " + sComp(tangent) + ") " + value;
  } else {
    const double a = dDeg(base.dGetWinkel());
    // Base (0,1) with up (-1,0) is a plain quarter turn, rotate(-90). With up (1,0) the text is
    // mirrored as well, and scale(1,-1) is added.
    const bool flip = (a == 90 && mirrored) || (a == 270 && up.x < 0);
    value = "rotate(" + sComp(-a) + ")";
    if (flip)
      value += " scale(" + (e != 1 ? sComp(e) : std::string("1")) + ",-1)";
    else if (e != 1)
      value += " scale(" + sComp(e) + ",1)";
  }
  return true;
}

}  // namespace metafold_svg_texts

// Text that is not final gives nothing here; the closing APPEND TEXT collects it later. The start
// point is written either as x and y or inside the transform, and emptied sx and sy mark the
// second case.
std::string CStrctText::sConvertSVG() {
  using metafold_svg::sComp;
  if (oIsBlank(msText) || !moFinal) return {};
  SGlobalParams& state = rState();
  std::string sx = sComp(state.dGetSvgX(dGetCornerX())), sy = sComp(state.dGetSvgY(dGetCornerY()));
  const std::string colour = state.sGetTextColorHex();
  std::string font;
  bool bold = false, italic = false;
  state.GetFontNameAndStyle(font, bold, italic);
  const int path = state.iTextPath;
  const std::string anchor = state.sGetSvgTextAnchor(path == 1 || path == 2);
  const std::string spacing = state.dChrSpacing != 0 ? sComp(state.dChrSpacing) + "ex" : "";
  std::string text = msText;
  // The reversal has to come before the escaping, or the entities would be reversed too.
  if (path == 1 || path == 2) text = sReverseStr(text);
  const bool vertical = path == 2 || path == 3;
  std::string transform;
  // The whole line is turned to run downwards, while the separate rotate attribute turns each
  // glyph back upright. Path 2 is also reversed above, so it reads from bottom to top.
  if (vertical) transform = " transform=\"rotate(90 " + sx + " " + sy + ")\" rotate=\"-90\"";
  const CStrctChrOrien* orientation = state.pCChrOrien;
  if (!orientation || orientation->oCanonic()) {
    if (state.dChrExpansion != 1 && transform.empty()) {
      // The origin is moved to the start point first, because scaling around the page origin would
      // shift the text sideways.
      transform = " transform=\"translate(" + sx + "," + sy + ") scale(" + sComp(state.dChrExpansion) + ",1)\"";
      sx.clear();
      sy.clear();
    }
  } else {
    std::string value;
    if (!metafold_svg_texts::oOrientation(*orientation, state.dChrExpansion, value)) {
      AddCgmMessage(state, metafold_msg::kTextHeightZeroCanThus);
      return {};
    }
    // A vertical text path turns inside the orientation's value.
    transform = " transform=\"translate(" + sx + ", " + sy + ") " + value + (vertical ? " rotate(90)\" rotate=\"-90\"" : "\"");
    sx.clear();
    sy.clear();
  }
  // Must stay ahead of the font pieces, as it may shorten the font name.
  sEscapeSvgText(text, true, &font);
  std::string style = "font-size:" + sComp(state.dScale * state.dChrHeight) + "pt";
  // Black is the initial fill in SVG and needs no declaration.
  if (colour != "#000") style += ";fill:" + colour;
  style += metafold_svg_texts::sFontPieces(font, bold, italic);
  if (!anchor.empty()) style += ";text-anchor:" + anchor;
  if (!spacing.empty()) style += ";letter-spacing:" + spacing;
  const std::string score = sGetTxtScoreAttr(state);
  if (!score.empty()) style += ";" + score;
  const std::string position = sx.empty() && sy.empty() ? "" : " x=\"" + sx + "\" y=\"" + sy + "\"";
  return "<text" + position + " style=\"" + style + "\"" + transform + ">" + text + "</text>\r\n";
}

// Fits the text into a box of width w. The vertical alignment is resolved into a baseline shift
// here, and rotation and skew are arranged so that the text's point stays where it is.
std::string CStrctResText::sConvertSVG() {
  using metafold_svg::sComp;
  using metafold_svg_texts::dDeg;
  if (CStrctText::oIsBlank(msText) || !moFinal) return {};
  SGlobalParams& state = rState();
  const double x = state.dGetSvgX(mSPoint.x), y = state.dGetSvgY(mSPoint.y);
  double h = mdDeltaH * state.dScale, w = mdDeltaW * state.dScale;
  const std::string colour = state.sGetTextColorHex();
  std::string font;
  bool bold = false, italic = false;
  state.GetFontNameAndStyle(font, bold, italic);
  std::string text = msText;
  sEscapeSvgText(text, true, &font);
  const int type = state.uGetResTextType();
  const std::string anchor = state.sGetSvgTextAnchor(false);
  // The height has to be final before the switch below, which takes the baseline shift as a share
  // of h.
  if (type == 2) h *= 1.4;
  if (type == 4 || type == 5 || type == 6) CStrctText::CalcTextHeight(msText, font, w, h);
  const DWORD vertical = state.pCTxtAlign ? state.pCTxtAlign->uGetVerAlign() : 0;
  const CStrctChrOrien* orientation = state.pCChrOrien;
  std::string transform;
  double shifted = y;
  {
    // Without an orientation these defaults give neither rotation nor skew, so the text gets plain
    // x and y attributes.
    const SPoint base = orientation ? orientation->rSGetBase() : SPoint(1, 0);
    const SPoint up = orientation ? orientation->rSGetUp() : SPoint(0, 1);
    // From the point to the baseline, in the text's own frame (negative:
    // down): top at the ascent, cap at the capital height, half halfway
    // between, bottom at the descent; normal and base stay on the baseline.
    double q = 0;
    switch (vertical) {
      case 1: q = -0.9 * h; break;
      case 2: q = -0.75 * h; break;
      case 3: q = -0.375 * h; break;
      case 5: q = 0.2 * h; break;
      default: break;
    }
    // y runs downwards, so a negative q lowers the baseline: with h = 10, case 1 gives q = -9 and
    // a baseline 9 below the point, case 5 gives q = 2 and one 2 above it.
    shifted = y - q;
    // The departure of the angle between base and up from a right angle; 0 means no skew.
    const double delta = SPoint::dAngleBetweenDir(base, up) - metafold_svg_texts::kPi / 2;
    const bool rotated = std::fabs(base.dGetWinkel()) > 0.0001;
    const bool skewed = std::fabs(dDeg(delta)) > 0.0001;
    if (rotated || skewed) {
      // offset and centre add up to (0, q), and shifted + q is y, so the rotation always turns
      // around (x, y). The skew and scale below take the local point (0, q) to centre as well,
      // which keeps the text's point fixed under both.
      const SPoint offset = skewed ? SPoint(-std::sin(delta) * q, (1 - std::cos(delta)) * q) : SPoint(0, 0);
      const SPoint centre = skewed ? SPoint(std::sin(delta) * q, std::cos(delta) * q) : SPoint(0, q);
      std::string value = "translate(" + sComp(x + offset.x) + " " + sComp(shifted + offset.y) + ")";
      if (rotated)
        value += " rotate(" + sComp(-dDeg(base.dGetWinkel())) +
                 (centre.oZeroPoint() ? std::string() : " " + centre.sGetPoint(",")) + ")";
      // Together these take a unit step along y to (sin, cos) of delta, so the slanted glyphs keep
      // their length along the up direction.
      if (skewed) value += " skewX(" + sComp(dDeg(delta)) + ") scale(1 " + sComp(std::cos(delta)) + ")";
      transform = " transform=\"" + value + "\"";
    }
  }
  std::string style = "font-size:" + sComp(h) + "px" + metafold_svg_texts::sFontPieces(font, bold, italic);
  if (colour != "#000") style += ";fill:" + colour;
  if (!anchor.empty()) style += ";text-anchor:" + anchor;
  const std::string score = CStrctText::sGetTxtScoreAttr(state);
  if (!score.empty()) style += ";" + score;
  // With a transform the position is already in its translate, and x and y stay at their default
  // of 0.
  const std::string position = transform.empty() ? " x=\"" + sComp(x) + "\" y=\"" + sComp(shifted) + "\"" : "";
  return "<text" + position + " style=\"" + style + "\" textLength=\"" + sComp(w) +
         "\" lengthAdjust=\"spacingAndGlyphs\"" + transform + ">" + text + "</text>\r\n";
}

// Only the final piece writes output: it walks back to the TEXT or RESTRICTED TEXT that began the
// string and writes all pieces as spans of one text element.
std::string CStrctAppText::sConvertSVG() {
  using metafold_svg::sComp;
  if (CStrctText::oIsBlank(msText) || !moFinal) return {};
  SGlobalParams& state = rState();
  std::vector<const CStructCGM*> pieces = {this};
  // Counts this element as the first final one. Further final pieces only cause a message; the
  // conversion goes on.
  int finals = 1;
  const CStructCGM* head = nullptr;
  // Collects from the newest piece to the oldest and passes over other elements, such as attribute
  // changes between the pieces. The first head met ends the walk.
  for (const CStructCGM* e = pCGetPrev(); e; e = e->pCGetPrev()) {
    const eCGMElem type = e->eGetType();
    if (type == eCGMAppendText) {
      pieces.push_back(e);
      if (static_cast<const CStrctAppText*>(e)->oIsFinal()) ++finals;
    } else if (type == eCGMText || type == eCGMRestrictedText) {
      head = e;
      pieces.push_back(e);
      const bool final = type == eCGMText ? static_cast<const CStrctText*>(e)->oIsFinal()
                                          : static_cast<const CStrctResText*>(e)->oIsFinal();
      if (final) ++finals;
      break;
    }
  }
  if (finals > 1) AddCgmMessage(state, metafold_msg::kStructureAppendTextMultiplePrecedingElements);
  // The code below dereferences head and relies on this call not returning.
  if (!head) ThrowCgm(metafold_msg::kGraphicCannotParsed, "APNDTEXT has no corresponding TEXT / RESTRTEXT");
  // Exactly one of restricted and plain is set from here on.
  const auto* restricted = head->eGetType() == eCGMRestrictedText ? static_cast<const CStrctResText*>(head) : nullptr;
  const auto* plain = restricted ? nullptr : static_cast<const CStrctText*>(head);
  const double x = restricted ? restricted->rSGetPoint().x : plain->dGetCornerX();
  const double y = restricted ? restricted->rSGetPoint().y : plain->dGetCornerY();
  std::string sx = sComp(state.dGetSvgX(x)), sy = sComp(state.dGetSvgY(y));
  const std::string anchor = state.sGetSvgTextAnchor(state.iTextPath == 1 || state.iTextPath == 2);
  std::string extra;
  // The width belongs to the text element and so covers all spans together.
  if (restricted)
    extra = " textLength=\"" + sComp(state.dScale * restricted->dGetDeltaW()) + "\" lengthAdjust=\"spacingAndGlyphs\"";
  if (state.dChrExpansion != 1) {
    extra += " transform=\"translate(" + sx + "," + sy + ") scale(" + sComp(state.dChrExpansion) + ",1)\"";
    sx.clear();
    sy.clear();
  }
  std::string open = "<text";
  if (!sx.empty() || !sy.empty()) open += " x=\"" + sx + "\" y=\"" + sy + "\"";
  if (!anchor.empty()) open += " style=\"text-anchor:" + anchor + "\"";
  open += extra + ">\r\n";
  std::string lines;
  // Runs backwards to restore the order of the file. The spans carry no position, so each
  // continues where the one before ended.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    const CStructCGM* piece = *it;
    const SGlobalParams* pieceState = nullptr;
    const std::string* pieceText = nullptr;
    if (piece == this) {
      pieceState = &state;
      pieceText = &msText;
    } else if (piece->eGetType() == eCGMAppendText) {
      // Earlier pieces are styled from the state kept with them, since font, colour or height may
      // have changed since.
      pieceState = static_cast<const CStrctAppText*>(piece)->pSGetStateCopy();
      pieceText = &static_cast<const CStrctAppText*>(piece)->rsGetText();
    } else if (piece == restricted) {
      pieceState = restricted->pSGetStateCopy();
      pieceText = &restricted->rsGetText();
    } else {
      pieceState = plain->pSGetStateCopy();
      pieceText = &plain->rsGetText();
    }
    // Tested before the state, so an empty piece without a state copy does not discard the whole
    // text.
    if (pieceText->empty()) continue;
    if (!pieceState) return {};
    std::string font;
    bool bold = false, italic = false;
    pieceState->GetFontNameAndStyle(font, bold, italic);
    const std::string colour = pieceState->sGetTextColorHex();
    std::string text = *pieceText;
    sEscapeSvgText(text, true);
    // The scale comes from the current state, the character height from the piece's own.
    std::string style = "font-size:" + sComp(state.dScale * pieceState->dChrHeight) + "pt" +
                        metafold_svg_texts::sFontPieces(font, bold, italic);
    if (colour != "#000") style += ";fill:" + colour;
    if (pieceState->dChrSpacing != 0) style += ";letter-spacing:" + sComp(pieceState->dChrSpacing) + "ex";
    lines += "<tspan style=\"" + style + "\">" + text + "</tspan>\r\n";
  }
  if (lines.empty()) return {};
  return open + lines + "</text>\r\n";
}
