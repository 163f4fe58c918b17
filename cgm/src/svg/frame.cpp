// The SVG document frame: the root and its end with the definitions, layers,
// segments, clipping, protection regions, the ends of application structures
// and closed figures.
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/convert.h"
#include "fundel/special_chars.h"
#include "fundel/versions.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "svg/svg.h"
#include "svg/svg_text.h"

namespace metafold_svg_frame {


constexpr double kPi = 3.14159265358979323846;

// A name read from the file (Latin-1) as an attribute value.
std::string sAttrValue(const std::string& latin1) {
  // Encoded first and escaped after, so the XML escaping works on the UTF-8 text that is written.
  std::string value = sEncodeUTF8(latin1);
  ReplaceCharForXML(value, true, false);
  return value;
}

std::string sUnsigned(int value) { return sGetStrA(static_cast<DWORD>(value)); }

bool oMoreThanOnePicture(const SGlobalParams& state) {
  // Decides for both the begin and the end of a picture whether there is a layer group, which
  // keeps the two tags paired.
  return state.pCFileCGM && state.pCFileCGM->uCountPictures() > 1;
}

const CStructConnectable* pCConnectable(const CStructCGM* element) {
  // Gives null for a null element as well as for one that is not connectable, so callers need no
  // test of their own.
  return dynamic_cast<const CStructConnectable*>(element);
}

}  // namespace metafold_svg_frame

std::string sGetSvgGeneratorText() {
  // The version record of the library's own file, read once: it is the same
  // for every figure the process converts.
  static const std::string kVersion = [] {
    // Finds the file that holds this function. If that fails, the version is empty and the text
    // ends after the fixed words.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&sGetSvgGeneratorText), &info) != 0 && info.dli_fname)
      return sGetFileVersionA(info.dli_fname);
    return std::string();
  }();
  return "Converted with Veltrona Plotmorph Converter " + kVersion;
}

std::string CStrctBegMetaFile::sConvertSVG() {
  SGlobalParams& state = rState();
  // The cast cuts off the fraction, so an extent of 210.7 at scale 1 gives 210 in the viewBox.
  const auto width = static_cast<DWORD>(std::fabs(state.aSVdcExtent[0].x - state.aSVdcExtent[1].x) * state.dScale);
  const auto height = static_cast<DWORD>(std::fabs(state.aSVdcExtent[0].y - state.aSVdcExtent[1].y) * state.dScale);
  // Keeps the proportions of the extent: 800 by 600 with a canvas width of 400 gives a height of
  // 300. CStrctCopySeg reads this height, so the metafile's begin must be converted before its
  // segment copies.
  state.uCanvasHeight =
      width == 0 ? 0 : static_cast<DWORD>(static_cast<double>(height) / width * state.uCanvasWidth);
  std::string text = "<?xml version=\"1.0\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\" style=\"background-color:" +
                     state.sGetBackgroundColor() + ";font-family:Arial\" viewBox=\"0 0 " + sGetStrA(width) + " " +
                     sGetStrA(height) + "\">\r\n";
  if (!msText.empty()) {
    // Escaping changes the string in place, so it works on a copy and msText stays as read. The
    // descriptions below are copied by the loop for the same reason.
    std::string title = msText;
    sEscapeSvgText(title, false);
    text += "<title>" + title + "</title>\r\n";
  }
  for (std::string description : state.vsMfDescriptions) {
    if (description.empty()) continue;
    sEscapeSvgText(description, false);
    text += "<desc>" + description + "</desc>\r\n";
  }
  if (state.pCFileCGM && state.pCFileCGM->oWritePlotmorphGeneratorStr())
    text += "<desc>" + sGetSvgGeneratorText() + "</desc>\r\n";
  // This group stays open over the whole drawing. CStrctEndMetaFile closes it on the same two
  // flags, which must not change in between.
  if (state.oMirrorX || state.oMirrorY)
    text += std::string("<g transform=\"scale(") + (state.oMirrorX ? "-1" : "1") + ", " + (state.oMirrorY ? "-1" : "1") +
            ")\">\r\n";
  return text;
}

std::string CStrctEndMetaFile::sConvertSVG() {
  SGlobalParams& state = rState();
  std::string text = state.oMirrorX || state.oMirrorY ? "</g>\r\n" : "";
  // The closing tags of inner groups go in front of the one for the mirror group, since that was
  // opened first.
  if (state.oProtGroupOpen) text = "</g>" + text;
  if (state.oClipGroupOpen) text = "</g>" + text;
  state.oProtGroupOpen = state.oClipGroupOpen = false;
  state.iProtRegion = 0;
  // Patterns and clip paths are gathered while the elements are converted, so they are complete
  // only here. SVG lets an element refer to a definition that follows it.
  if (!state.mpSvgPatterns.empty() || !state.vSvgClipPaths.empty()) {
    text += "\r\n<defs>\r\n";
    for (const auto& entry : state.mpSvgPatterns) text += entry.second + "\r\n";
    // The number is the place in the list, counted from 1. The references use the size of the list
    // right after a rectangle is added, so the order of the list must not change.
    int number = 0;
    for (const SSvgClipPath& clip : state.vSvgClipPaths) {
      // SVG wants the top left corner. Output y grows downwards, so that corner has the smaller x
      // and the larger VDC y.
      text += "<clipPath id=\"clip" + std::to_string(++number) + "\"><rect x=\"" +
              metafold_svg::sComp(state.dGetSvgX(std::min(clip.SFirst.x, clip.SSecond.x))) + "\" y=\"" +
              metafold_svg::sComp(state.dGetSvgY(std::max(clip.SFirst.y, clip.SSecond.y))) + "\" width=\"" +
              metafold_svg::sComp(std::fabs(clip.SFirst.x - clip.SSecond.x) * state.dScale) + "\" height=\"" +
              metafold_svg::sComp(std::fabs(clip.SFirst.y - clip.SSecond.y) * state.dScale) + "\"/></clipPath>\r\n";
    }
    text += "\r\n</defs>\r\n";
  }
  return text + "</svg>";
}

std::string CStrctBegPicture::sConvertSVG() {
  if (!metafold_svg_frame::oMoreThanOnePicture(rState())) return {};
  return "<g id=\"" + metafold_svg_frame::sAttrValue(msText) + "\" class=\"layer\">\r\n";
}

// The id is the target that CStrctCopySeg refers to, so both must build it in the same way.
std::string CStrctBegSeg::sConvertSVG() { return "\r\n<g id=\"segment_" + std::to_string(miValue) + "\">\r\n"; }

std::string CStrctCopySeg::sConvertSVG() {
  using metafold_svg::sComp;
  const SGlobalParams& state = rState();
  std::string transform;
  if (moApply) {
    // Point 0 holds the diagonal of the matrix, point 1 the other two terms and point 2 the shift.
    const double a11 = maSPoints[0].x, a22 = maSPoints[0].y, a12 = maSPoints[1].x, a21 = maSPoints[1].y;
    const double s = state.dScale, w = state.uCanvasWidth, h = state.uCanvasHeight;
    // The shift in y changes sign because output y runs downwards. Each mirrored axis turns its
    // sign once more.
    double x = s * maSPoints[2].x, y = -(s * maSPoints[2].y);
    if (state.oMirrorX) x = -x;
    if (state.oMirrorY) y = -y;
    // A matrix that neither scales nor turns needs only the shift.
    if (a11 == 1 && a22 == 1 && a12 == 0 && a21 == 0) {
      transform = " transform=\"translate(" + metafold_svg::sComp(x) + " " + metafold_svg::sComp(y) + ")\"";
    } else if (a12 != 0 || a21 != 0) {
      const double angle = SPoint(a12, a21).dGetWinkel();
      const double k = a12 / std::cos(angle);
      transform = " transform=\"translate(" + metafold_svg::sComp(x - w * a12) + " " + metafold_svg::sComp(h - a12 * h + y) + ") scale(" +
                  metafold_svg::sComp(k) + ") rotate(" + metafold_svg::sComp(angle * 0.5 / metafold_svg_frame::kPi * 360) + ")\"";
    } else {
      // SVG scales about the top left corner, while here the bottom edge has to stay in place.
      // With height 600 and factor 0.5 the extra shift is 300, and the bottom lands at 600 * 0.5 +
      // 300 = 600 again. Under mirroring in x the right edge is kept in the same way, and
      // mirroring in y needs no extra shift.
      const double tx = state.oMirrorX ? x + w * (1 - a11) : x;
      const double ty = state.oMirrorY ? y : y + h * (1 - a22);
      transform = " transform=\"translate(" + metafold_svg::sComp(tx) + " " + metafold_svg::sComp(ty) + ") scale(" + metafold_svg::sComp(a11) + " " +
                  metafold_svg::sComp(a22) + ")\"";
    }
  }
  return "<use x=\"0\" y=\"0\" href=\"#segment_" + std::to_string(miSegment) + "\"" + transform + "/>\r\n";
}

bool CStrctClipRectangle::oIgnoreClippingByCgmFilter() const {
  SGlobalParams& state = rState();
  // Both conditions must hold: metafile version 4 and a filter version of at least 1.40. Clip
  // rectangles are then dropped with a message.
  return state.iMfVersion == 4 && state.oIsFilterVersionAtLeast(1, 40);
}

std::string CStrctClipRectangle::sConvertSVG() {
  SGlobalParams& state = rState();
  if (oIgnoreClippingByCgmFilter()) {
    AddCgmMessage(state, metafold_msg::kClippingAreaIgnoredDueApplied);
    return {};
  }
  if (!state.vSvgClipPaths.empty()) {
    const SSvgClipPath& last = state.vSvgClipPaths.back();
    if (last.SFirst == mSFirst || last.SSecond == mSSecond) {
      AddCgmMessage(state, metafold_msg::kClippingRectangleRedefined);
      return {};
    }
  }
  // Stored even while clipping is off, so that a later clip indicator can switch this rectangle
  // on.
  state.vSvgClipPaths.push_back(SSvgClipPath{mSFirst, mSSecond});
  // Only one clip group is open at a time, so the group of the previous rectangle ends before the
  // new one starts.
  std::string text = state.oClipGroupOpen ? "</g>\r\n" : "";
  state.oClipGroupOpen = state.oClipIndicator;
  if (state.oClipIndicator)
    text += "<g clip-path=\"url(#clip" + std::to_string(state.vSvgClipPaths.size()) + ")\">\r\n";
  return text;
}

std::string CStrctOnOffIndic::sConvertSVG() {
  // The class serves other on/off elements too; only the clip indicator has groups to open and
  // close.
  if (eGetType() != eCGMClipIndicator) return CStructEnum::sConvertSVG();
  SGlobalParams& state = rState();
  const bool on = miValue != 0;
  if (on == state.oClipIndicator) return {};
  // Recorded before the test for an empty list. If no rectangle is known yet, the next one reads
  // this flag and opens its group itself.
  state.oClipIndicator = on;
  if (state.vSvgClipPaths.empty()) return {};
  // The size of the list is the number of the newest rectangle, which is the one that applies.
  if (on && !state.oClipGroupOpen) {
    state.oClipGroupOpen = true;
    return "<g clip-path=\"url(#clip" + std::to_string(state.vSvgClipPaths.size()) + ")\">\r\n";
  }
  if (!on && state.oClipGroupOpen) {
    state.oClipGroupOpen = false;
    return "</g>\r\n";
  }
  return {};
}

std::string CStrctProtRegion::sConvertSVG() {
  SGlobalParams& state = rState();
  // A region number that was never defined would refer to a clip path that does not exist.
  if (!state.mpProtRegions.count(miValue)) return {};
  const int active = state.iProtRegion;
  // True when the region that is already active is switched on again. With region 5 active, an
  // indicator of 2 gives true == true and is reported; an indicator of 1 gives true == false and
  // goes on to close the group.
  if (active == miValue && (active != 0) == (miSecond != 1)) {
    AddCgmMessage(state, metafold_msg::kProtectionRegionIndicatorRedefined);
    return {};
  }
  // An indicator of 1 switches protection off, which is kept as region 0.
  state.iProtRegion = miSecond == 1 ? 0 : miValue;
  std::string text = state.oProtGroupOpen ? "</g>\r\n" : "";
  state.oProtGroupOpen = miSecond != 1;
  if (miSecond != 1) text += "<g clip-path=\"url(#prot" + metafold_svg_frame::sUnsigned(miValue) + ")\">\r\n";
  return text;
}

std::string CStructCGMZero::sConvertSVG() {
  if (!SElemInfo.oValid) return {};
  SGlobalParams& state = rState();
  switch (eGetType()) {
    case eCGMEndPicture: {
      // Clip and protection groups belong to their picture.
      std::string text;
      if (state.oClipGroupOpen) text += "</g>\r\n";
      if (state.oProtGroupOpen) text += "</g>\r\n";
      // Reset here so that neither the next picture nor the end of the metafile closes these
      // groups a second time.
      state.oClipGroupOpen = state.oProtGroupOpen = false;
      state.iProtRegion = 0;
      // The layer group was opened first, by CStrctBegPicture, so it is closed last.
      if (metafold_svg_frame::oMoreThanOnePicture(state)) text += "</g>\r\n";
      return text;
    }
    // A group whose start was not written (its begin element lies in a
    // structure whose visibility is off) is not closed either.
    case eCGMEndSegment: return oIsVisible(mpCStruct) ? "</g>\r\n\r\n" : "";
    case eCGMEndProtectionRegion: return oIsVisible(mpCStruct) ? "</clipPath>\r\n" : "";
    case eCGMEndApplicationStructure: {
      const auto* begin = dynamic_cast<const CStrctBegAppStr*>(mpCStruct);
      if (!begin) return {};
      // The depth is lowered whether or not the structure is a hotspot, and it never goes below 0.
      if (oIsIsoStructure(begin) && state.iIsoStructDepth > 0) --state.iIsoStructDepth;
      // CStrctBegAppStr writes a group for hotspots only, so other structures have nothing to
      // close.
      return begin->oIsHotspot() && oIsVisible(begin) ? "</g>\r\n" : "";
    }
    // A missing begin element is let through on purpose, so that sConvertEndFigure can raise the
    // error for it.
    case eCGMEndFigure: return !mpCStruct || oIsVisible(mpCStruct) ? sConvertEndFigure() : "";
    default: return {};
  }
}

std::string CStructCGMZero::sConvertEndFigure() const {
  SGlobalParams& state = rState();
  const CStructCGM* begin = mpCStruct;
  // Nothing lies between begin and end. This is reported and skipped, and is not an error.
  if (pCGetPrev() && pCGetPrev() == begin && begin) {
    AddCgmMessage(state, metafold_msg::kEmptyFigureFoundSkipped);
    return {};
  }
  if (!begin) ThrowCgm(metafold_msg::kGraphicCannotParsed, "no opening BEGFIGURE for a specifig ENDFIGURE");
  using metafold_svg_frame::pCConnectable;
  SPoint first, current;
  bool hasFirst = false, hasCurrent = false;
  std::string data, done;
  // Walks the elements between the begin and this end. Their outlines are joined in data, while
  // first and current follow the connectable ones, so that closing lines and curves can attach to
  // them.
  for (const CStructCGM* e = begin->pCGetNext(); e && e != this; e = e->pCGetNext()) {
    bool jumped = false;
    switch (e->eGetType()) {
      case eCGMNewRegion:
        // The region so far becomes a path of its own, and data starts afresh for the next one.
        done += sBuildFigureTag(data, hasFirst ? &first : nullptr, hasCurrent ? &current : nullptr);
        data.clear();
        break;
      case eCGMPolyline: {
        const auto& points = static_cast<const CStrctPolyline*>(e)->rvGetPoints();
        for (std::size_t i = 0; i < points.size(); ++i) {
          data += i ? 'L' : 'M';
          state.AppendSvgPoint(data, points[i]);
        }
        break;
      }
      case eCGMRectangle: {
        const auto* r = static_cast<const CStrctRectangle*>(e);
        const SPoint& a = r->rSGetPoint1();
        const SPoint& b = r->rSGetPoint2();
        data += "M" + state.sGetSvgPoint(a) + "L" + state.sGetSvgPoint(SPoint(b.x, a.y)) + "L" +
                state.sGetSvgPoint(b) + "L" + state.sGetSvgPoint(SPoint(a.x, b.y)) + "L" + state.sGetSvgPoint(a);
        break;
      }
      case eCGMCircle: {
        const auto* c = static_cast<const CStrctCircle*>(e);
        // Two half circles, because a single arc cannot end where it starts. The radii of 1 only
        // give the proportion: SVG enlarges radii that are too small until they span the end
        // points. Radius 3 at scale 2 gives d = 12, one arc 12 to the right and one 12 back.
        const std::string d = metafold_svg::sComp(2 * c->dGetRadius() * state.dScale);
        data += "M" + state.sGetSvgPoint(SPoint(c->rSGetPoint().x - c->dGetRadius(), c->rSGetPoint().y)) +
                "a1,1 0 1,1 " + d + ",0a1,1 0 1,1 -" + d + ",0";
        break;
      }
      case eCGMCircularArcPoint: data += static_cast<const CStrctCircArcPoint*>(e)->sGetSvgPath(); break;
      case eCGMPolybezier: {
        const auto& points = static_cast<const CStrctPolyBezier*>(e)->rvGetPoints();
        if (points.empty()) break;
        // A curve that begins at the current point continues the path. An "M" here would start a
        // new part and break the outline.
        if (!hasCurrent || points[0] != current) data += "M" + state.sGetSvgPoint(points[0]);
        // One "C" serves all following points, as SVG repeats the command for each further group
        // of three.
        for (std::size_t i = 1; i < points.size(); ++i) {
          data += i == 1 ? 'C' : ' ';
          state.AppendSvgPoint(data, points[i]);
        }
        break;
      }
      case eCGMConnectingEdge: {
        // The edge starts at the end of the element directly before it, so that element must have
        // one.
        if (!pCConnectable(e->pCGetPrev())) {
          AddCgmMessage(state, metafold_msg::kStructureConnEdgeCannotAppliedSincePrevious);
          break;
        }
        // Looks for the next connectable element after the edge. If there is none before the end,
        // the search starts again at the beginning of the figure, so a final edge leads back to
        // the first element and closes the outline.
        const CStructConnectable* target = nullptr;
        const CStructCGM* from = e->pCGetNext();
        for (; from && from != this; from = from->pCGetNext())
          if ((target = pCConnectable(from)) != nullptr) break;
        if (!from) break;  // the chain ended
        if (!target) {
          for (from = begin->pCGetNext(); from && from != this; from = from->pCGetNext())
            if ((target = pCConnectable(from)) != nullptr) break;
          if (!from) break;
        }
        if (!target) {
          AddCgmMessage(state, metafold_msg::kStructureConnEdgeCannotAppliedSince);
          break;
        }
        data += "L" + state.sGetSvgPoint(target->rSGetFirstPoint());
        // The edge ends on the target's first point. A Bezier curve starting there then finds
        // itself at the current point and writes no "M".
        current = target->rSGetFirstPoint();
        hasCurrent = jumped = true;
        break;
      }
      default: break;
    }
    const CStructConnectable* connectable = pCConnectable(e);
    if (connectable && !jumped) {
      // Set once, from the first connectable element, while the current point moves on with each
      // one.
      if (!hasFirst) first = connectable->rSGetFirstPoint();
      hasFirst = true;
      current = connectable->rSGetLastPoint();
      hasCurrent = true;
    }
  }
  return done + sBuildFigureTag(data, hasFirst ? &first : nullptr, hasCurrent ? &current : nullptr);
}

std::string CStructCGMZero::sBuildFigureTag(std::string data, const SPoint* first, const SPoint* last) const {
  if (data.empty()) return {};
  SGlobalParams& state = rState();
  // Looks for an "M" after the opening one, which means the outline has several separate parts.
  const bool multiPart = data.size() > 2 && data.find('M', 2) != std::string::npos;
  // Only a single part whose ends meet is closed. This gives the last corner a proper join in
  // place of two line ends.
  if (!multiPart && first && last && *first == *last) data += 'z';
  if (data[0] == ' ') data.erase(0, 1);
  const bool filled = state.iInteriorStyle != 0 && state.iInteriorStyle != 4;
  // A figure with neither fill nor visible edge would not show at all, so it gets an outline in
  // line colour and width.
  const bool stroke = state.oEdgeVisible || !filled;
  const std::string fill = state.sGetSvgFill();
  std::string strokeColor, strokeWidth;
  if (state.oEdgeVisible) {
    strokeColor = ";stroke:" + state.sGetSvgEdgeColor();
    strokeWidth = ";stroke-width:" + metafold_svg::sComp(state.dGetSvgEdgeWidth());
  } else if (!filled) {
    strokeColor = ";stroke:" + state.sGetSvgStrokeColor(true);
    strokeWidth = ";stroke-width:" + metafold_svg::sComp(state.dGetSvgLineWidth());
  }
  std::string text;
  // Filled and outlined apart. The first path joins all parts with lines so that they enclose one
  // area: "M0,0L4,0M4,4L0,4" becomes "M0,0L4,0L4,4L0,4". The second draws the outline with its
  // gaps intact.
  if (multiPart && !strokeColor.empty() && fill != "none") {
    std::string joined = data;
    // Starts at 1 to keep the opening "M", which a path needs.
    for (std::size_t i = 1; i < joined.size(); ++i)
      if (joined[i] == 'M') joined[i] = 'L';
    text = "<path d=\"" + joined + "\" style=\"fill:" + fill + ";stroke:none" + strokeWidth +
           ";fill-rule:evenodd\"/>\r\n";
  }
  // When the outline is drawn separately, this path must not fill, or it would paint over the area
  // a second time. Without an outline it carries the fill itself.
  return text + "<path d=\"" + data + "\" style=\"fill:" + (multiPart && stroke ? std::string("none") : fill) +
         strokeColor + strokeWidth + ";fill-rule:evenodd\"/>\r\n";
}
