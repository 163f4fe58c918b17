// The SVG of a hotspot: a group with the data attributes the viewer reads,
// an invisible region shape of class aps-region and a tooltip title.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/convert.h"
#include "fundel/find_replace.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "svg/svg.h"
#include "svg/svg_text.h"

namespace metafold_svg_hotspots {

using metafold_svg::sComp;

constexpr const char* kClass = " class=\"aps-region\"";
// A transparent fill still catches the pointer, which a fill of none would not, so the whole area
// reacts.
constexpr const char* kThick = "stroke-width:5;fill:transparent";
constexpr const char* kThin = "stroke-width:2;fill:transparent";

std::string sAttr(const char* name, const std::string& latin1) {
  // The result begins with a space, so attributes can be strung together directly after the tag
  // name.
  std::string value = sEncodeUTF8(latin1);
  ReplaceCharForXML(value, true, false);
  return std::string(" ") + name + "=\"" + value + "\"";
}

// The scheme of a link: the letters (digits, "+", "-", "." after the first)
// before its first ":"; empty for relative and fragment links.
std::string sLinkScheme(const std::string& link) {
  // "MailTo:a" gives "mailto", and "docs/a.htm" gives an empty text because it has no colon.
  const std::size_t colon = link.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(link[0]))) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // Latin-1 letters.
    const auto c = static_cast<unsigned char>(link[i]);
    // A slash before the colon, as in "a/b:c", means the colon belongs to a path and not to a
    // scheme.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    // Lower case lets the caller compare with fixed names whatever the spelling in the file.
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

// Gives empty text when a rectangle or ellipse has too few points or the type is not handled. The
// hotspot's group is then written without a shape.
std::string sRegionShape(const CStrctBegAppStr& structure, SGlobalParams& state) {
  const std::vector<SPoint>& points = structure.rvGetRegion();
  switch (structure.iGetRegionType()) {
    case CStrctBegAppStr::HOTSPOT_TYPE_RECTANGLE: {
      if (points.size() < 2) return {};
      const SPoint& p = points[0];
      const SPoint& q = points[1];
      // Measured in output units, because the choice of stroke below depends on them: a region 40
      // by 3 gets the thin stroke so that it does not grow far beyond its size.
      const double width = std::fabs(p.x - q.x) * state.dScale, height = std::fabs(p.y - q.y) * state.dScale;
      return "<rect x=\"" + sComp(state.dGetSvgX(std::min(p.x, q.x))) + "\" y=\"" +
             sComp(state.dGetSvgY(std::max(p.y, q.y))) + "\" width=\"" + sComp(width) + "\" height=\"" +
             sComp(height) + "\" style=\"" + (std::min(width, height) < 5 ? kThin : kThick) + "\"" + kClass +
             "/>\r\n";
    }
    case CStrctBegAppStr::HOTSPOT_TYPE_ELLIPSE: {
      if (points.size() < 3) return {};
      // The ellipse is drawn by its normal conversion, but with changed attributes. They are set
      // on a copy so that the elements that follow keep their own.
      SGlobalParams copy(state);
      copy.iInteriorStyle = 4;
      copy.iEdgeColor = static_cast<int>(0x80000000u);
      copy.iEdgeType = 1;
      copy.oEdgeVisible = true;
      // An edge width of 0 would leave the factor without effect, so 5 is used directly.
      copy.dEdgeWidth = state.dEdgeWidth == 0 ? 5 : 5 * state.dEdgeWidth;
      CStrctEllipse ellipse(points[0], points[1], points[2], copy);
      std::string text = ellipse.sConvertSVG();
      // The tag ends in a slash, a bracket, CR and LF. These four characters are cut off so that
      // the class can be added, and then written again. A shorter text means that nothing was
      // drawn.
      if (text.size() <= 4) return {};
      text.resize(text.size() - 4);
      return text + kClass + "/>\r\n";
    }
    case CStrctBegAppStr::HOTSPOT_TYPE_POLYGON: {
      // The limits start the wrong way round, so that the first point replaces all four.
      double minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
      std::string data = "M";
      for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = state.dGetSvgX(points[i].x), y = state.dGetSvgY(points[i].y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        if (i) data += "L";
        data += sComp(x) + "," + sComp(y);
      }
      const bool thin = std::min(maxX - minX, maxY - minY) < 5;
      return "<path d=\"" + data + "z\" style=\"" + (thin ? kThin : kThick) + "\"" + kClass + "/>\r\n";
    }
    case CStrctBegAppStr::HOTSPOT_TYPE_POLYBEZIER: {
      std::string data;
      // The first point gets "M", the second "C" and the others only a space, because one "C"
      // covers all control points that follow.
      for (std::size_t i = 0; i < points.size(); ++i) data += (i == 0 ? "M" : i == 1 ? "C" : " ") + state.sGetSvgPoint(points[i]);
      return "<path d=\"" + data + "\" style=\"" + kThick + "\"" + kClass + "/>\r\n";
    }
    default: return {};
  }
}

}  // namespace metafold_svg_hotspots

const std::string& CStrctBegAppStr::rsGetHSLink() const {
  // Returned by reference, so the empty answer has to outlive the call.
  static const std::string kNoLink;
  if (!mpCStrctLinkUri) return kNoLink;
  const CSDR& record = mpCStrctLinkUri->rCGetSDR();
  // The link is the first fixed string in the record; entries of other types before it are passed
  // over.
  for (DWORD i = 0; i < record.uGetValueLen(); ++i)
    if (record.eGetTypeAt(i) == CSDR::eSdrStringFixed) return record.rsGetValueAt(i);
  return kNoLink;
}

std::string CStrctBegAppStr::sConvertSVG() {
  using namespace metafold_svg_hotspots;
  if (!oIsHotspot()) return {};
  SGlobalParams& state = rState();
  // Kept as read for the messages, while link is the copy that is trimmed, encoded and possibly
  // emptied.
  const std::string& given = rsGetHSLink();
  std::string link = given;
  if (!link.empty()) {
    TrimBlanks(link, false);
    FindRepl(link, "'", "%27");
    // Only http, https, mailto and links without a scheme are written.
    const std::string scheme = sLinkScheme(link);
    if (!scheme.empty() && scheme != "http" && scheme != "https" && scheme != "mailto") {
      // Another scheme (script, file, data, ...) is never written.
      AddCgmMessage(state, metafold_msg::kFollowingExternalHotspotLinkSeems, given.c_str());
      // An empty link leaves out both the attribute and the URL line of the tooltip.
      link.clear();
    } else if (link.rfind("http://", 0) != 0 && link.rfind("https://", 0) != 0) {
      // Relative links and mailto are reported as well, but they are kept.
      AddCgmMessage(state, metafold_msg::kFollowingExternalHotspotLinkSeems, given.c_str());
    }
  }
  // The group is left open for the contents of the structure. The matching end element closes it
  // under the same hotspot test.
  std::string text = "<g";
  if (!rsGetHSName().empty()) text += sAttr("data-apsname", rsGetHSName());
  if (!msText.empty()) text += sAttr("data-apsid", msText) + sAttr("id", msText);
  if (!link.empty()) text += sAttr("data-linkuri", link);
  text += ">\r\n" + sRegionShape(*this, state);
  std::string tooltip = rsGetHSTooltip();
  if (!tooltip.empty() || !link.empty()) {
    sEscapeSvgText(tooltip, true);
    text += "<title>" + tooltip;
    // The blank line only separates the two parts, so it is left out when either is missing.
    if (!tooltip.empty() && !link.empty()) text += "\r\n\r\n";
    if (!link.empty()) {
      // Escaped on a copy of its own. The attribute above was built from the unescaped link, so
      // neither is escaped twice.
      std::string shown = link;
      sEscapeSvgText(shown, true);
      text += "URL: " + shown;
    }
    text += "</title>\r\n";
  }
  return text;
}
