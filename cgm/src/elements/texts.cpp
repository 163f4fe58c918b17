// TEXT, RESTRICTED TEXT and APPEND TEXT.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "elements/attributes.h"
#include "elements/structures.h"
#include "fonts/text_metrics.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

// Adds the text to the innermost enclosing hotspot.
void AddToHotspot(CStructCGM* start, const std::string& text, bool separate) {
  // The walk begins with the start element itself and stops at the first hotspot, so with nested
  // hotspots only the inner one receives the text. Without an enclosing hotspot the text is
  // dropped silently.
  for (CStructCGM* e = start; e; e = e->pCGetParent()) {
    auto* structure = dynamic_cast<CStrctBegAppStr*>(e);
    if (structure && structure->oIsHotspot()) {
      structure->AddHSText(text, separate);
      return;
    }
  }
}


}  // namespace

CStrctText::CStrctText(const SInfo& info) : CStructPoint(info) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  // The point takes two VDC values, so with 4-byte VDCs the final flag sits at byte 8 and the
  // string at byte 10.
  moFinal = sGetEnumP(2 * v) != 0;
  msText = sGetStringP(2 * v + 2, 0, true);
  // The shared state goes on changing with later elements. A piece that will be continued
  // therefore keeps a snapshot of the attributes it was read with; a final piece has a null copy.
  if (!moFinal) mpSStateCopy = std::make_unique<SGlobalParams>(state);
}

CStrctText::CStrctText(const std::string& text, const SPoint& point, bool final, SGlobalParams& state)
    : CStructPoint(eCGMText, point, state, 2 + uGetSingleStrLen(text, state.oUtf16)), msText(text), moFinal(final) {
  const DWORD v = state.uGetVdcSize();
  // This length has to match the extra size given to the base constructor, because the flag and
  // string are written directly behind the point.
  std::string bytes(2 + uGetSingleStrLen(text, state.oUtf16), '\0');
  WriteEnum(bytes.data(), final ? 1 : 0);
  WriteString(bytes.data() + 2, text, state.oUtf16);
  WriteParamBytes(2 * v, bytes.data(), static_cast<DWORD>(bytes.size()));
  if (!moFinal) mpSStateCopy = std::make_unique<SGlobalParams>(state);
}

void CStrctText::PostConstructor() {
  // oContainsICN trims, upper-cases and may shorten its argument, so it works on a copy and the
  // hotspot still gets the text as written.
  std::string copy = msText;
  if (CStrctResText::oContainsICN(copy)) rState().setIcns.insert(copy);
  // TEXT joins its hotspot here and not in its constructors, unlike RESTRICTED TEXT and APPEND
  // TEXT. Adding it in a constructor as well would double the hotspot text.
  AddToHotspot(pCGetParent(), msText, true);
}

void CStrctText::HotspotLinkParent(const SInfo& info, const std::string& text, bool separate) {
  AddToHotspot(info.pCParent, text, separate);
}

// This is the character height in force at the time of the call, not the one at the time the text
// was read.
double CStrctText::dGetSvgHeight() const { return rState().dChrHeight; }

namespace {

// The unit vector of the current CHARACTER ORIENTATION's up direction; (0, 1)
// without one or for a zero vector.
SPoint SUpDirection(const SGlobalParams& state) {
  if (!state.pCChrOrien) return SPoint(0, 1);
  const SPoint& up = state.pCChrOrien->rSGetUp();
  const double length = std::hypot(up.x, up.y);
  // Only the direction matters to the callers: (3, 4) becomes (0.6, 0.8). The length test also
  // keeps a zero vector from causing a division by zero.
  return length > 0 ? SPoint(up.x / length, up.y / length) : SPoint(0, 1);
}

}  // namespace

SPoint CStrctText::SGetCornerPoint() const {
  const SGlobalParams& state = rState();
  // A positive share means the point lies above the baseline, a negative one below it. With height
  // 10, up (0, 1) and alignment 3, the shift is 5 and a point at y = 100 gives a baseline at y =
  // 95. Alignments not listed leave the point where it is.
  double share = 0;  // of the height, from the baseline to the point
  if (state.pCTxtAlign) {
    switch (state.pCTxtAlign->uGetVerAlign()) {
      case 1: share = 1.1; break;
      case 2: share = 1; break;
      case 3: share = 0.5; break;
      case 5: share = -0.25; break;
      case 6: share = -1.0 / 3; break;
      default: break;
    }
  }
  // The baseline lies below the point in the text's own up direction.
  const SPoint up = SUpDirection(state);
  const double shift = share * dGetSvgHeight();
  return SPoint(mSPoint.x - shift * up.x, mSPoint.y - shift * up.y);
}

void CStrctText::CalcTextHeight(const std::string& text, const std::string& font, double& width, double& height,
                                ITextMeasure& measure) {
  double w = 0, h = 0;
  // At most 31 characters of the font name reach the measurer. A failed measurement or a zero
  // width leaves both sizes untouched and avoids dividing by zero below.
  if (!measure.oMeasure(text, font.substr(0, 31), w, h) || w <= 0) return;
  const double r = h / w;
  // The larger side is kept and the smaller one derived from it. A text measured 200 by 50 has r =
  // 0.25, so width 100 gives height 25; with r = 2, height 10 gives width 5.
  if (r <= 1)
    height = r * width;
  else
    width = height / r;
}

namespace {

// One line at 512 pixels with the face of the name.
class CSystemTextMeasure : public ITextMeasure {
 public:
  bool oMeasure(const std::string& text, const std::string& font, double& width, double& height) override {
    // The fixed size does not show in the result, since CalcTextHeight uses only the ratio of the
    // two measured values.
    return fonts::oMeasureLine(text, font, 512, width, height);
  }
};

}  // namespace

void CStrctText::CalcTextHeight(const std::string& text, const std::string& font, double& width, double& height) {
  CSystemTextMeasure measure;
  CalcTextHeight(text, font, width, height, measure);
}

bool CStrctText::oIsBlank(const std::string& text) {
  // An empty text counts as blank too, because all_of is true for an empty range.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\xA0'; });
}

std::string CStrctText::sGetTxtScoreAttr(const SGlobalParams& state) {
  std::string words;
  // Joins the active decorations with single blanks into one property, as a second text-decoration
  // would override the first. Underline plus line-through gives "text-decoration:underline
  // line-through;".
  auto add = [&](bool on, const char* word) {
    if (!on) return;
    if (!words.empty()) words += ' ';
    words += word;
  };
  add(state.oUnderline, "underline");
  add(state.oOverline, "overline");
  add(state.oLineThrough, "line-through");
  std::string result;
  if (!words.empty()) result = "text-decoration:" + words + ";";
  if (state.oBold) result += "font-weight:bold;";
  return result;
}

CStrctResText::CStrctResText(const SInfo& info) : CStructCGM(info) {
  SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  // The box comes before the position in the record. With 4-byte VDCs the offsets are 0 and 4 for
  // the box, 8 and 12 for the point, 16 for the flag and 18 for the string.
  mdDeltaW = dGetVDCP(0);
  mdDeltaH = dGetVDCP(v);
  mSPoint = SPoint(dGetVDCP(2 * v), dGetVDCP(3 * v));
  moFinal = sGetEnumP(4 * v) != 0;
  msText = sGetStringP(4 * v + 2, 0, true);
  mpCTxtAlign = state.pCTxtAlign;
  if (!moFinal) mpSStateCopy = std::make_unique<SGlobalParams>(state);
  // The text is added before PostConstructor runs, whose displacement check is skipped while the
  // parent's hotspot text is empty.
  HotspotLinkParent(info, msText, true);
}

CStrctResText::CStrctResText(const std::string& text, double x, double y, double width, double height, bool final,
                             SGlobalParams& state)
    : CStructCGM(eCGMRestrictedText, state), msText(text), mSPoint(x, y), mdDeltaW(width), mdDeltaH(height),
      moFinal(final) {
  // The header is set for the full parameter length first; SetAll is then told that the buffer is
  // fresh and does not adjust its length. The alignment link stays null until PostConstructor.
  SetHeader(4 * state.uGetVdcSize() + 2 + uGetSingleStrLen(text, state.oUtf16));
  SetAll(text, x, y, width, height, true, final);
  if (!moFinal) mpSStateCopy = std::make_unique<SGlobalParams>(state);
}

CStrctResText::CStrctResText(const std::string& text, double x, double y, double width, double height, bool final,
                             SGlobalParams& state, const SInfo& info)
    : CStrctResText(text, x, y, width, height, final, state) {
  SetParent(info.pCParent);
  HotspotLinkParent(info, msText, true);
}

DWORD CStrctResText::uGetHorAlign() const { return mpCTxtAlign ? mpCTxtAlign->uGetHorAlign() : 0xFFFFFFFF; }

void CStrctResText::HotspotLinkParent(const SInfo& info, const std::string& text, bool separate) {
  AddToHotspot(info.pCParent, text, separate);
}

bool CStrctResText::oContainsICN(std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // A text of blanks and tabs only becomes empty and ends up returning false, as it has neither
  // the prefix nor a hyphen.
  if (first == std::string::npos) {
    text.clear();
  } else {
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  }
  // The cast to unsigned char is required: toupper is undefined for negative values, which bytes
  // above 127 can be where char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text.rfind("ICN-", 0) == 0) {
    text.erase(0, 4);
    return true;
  }
  // Without the prefix, exactly eight hyphens mark an ICN. The argument stays trimmed and
  // upper-cased even when the answer is false.
  return std::count(text.begin(), text.end(), '-') == 8;
}

SPoint CStrctResText::SGetEffectivePoint(double up) const {
  SPoint p = mSPoint;
  if (!mpCTxtAlign) return p;
  // Moves the point to the left edge, then to the lower edge of the box. For point (100, 50), box
  // 40 by 10 and both alignments at their middle values (2 and 3), the result is (80, 45), or (80,
  // 55) when up is -1.
  switch (mpCTxtAlign->uGetHorAlign()) {
    case 2: p.x -= mdDeltaW / 2; break;
    case 3: p.x -= mdDeltaW; break;
    default: break;
  }
  switch (mpCTxtAlign->uGetVerAlign()) {
    case 1: p.y -= up * 1.0666666666666667 * mdDeltaH; break;
    case 2: p.y -= up * mdDeltaH; break;
    case 3: p.y -= up * mdDeltaH / 2; break;
    case 5: p.y += up * 0.2 * mdDeltaH; break;
    default: break;
  }
  return p;
}

void CStrctResText::PostConstructor() {
  SGlobalParams& state = rState();
  std::string copy = msText;
  if (oContainsICN(copy)) state.setIcns.insert(copy);
  // An alignment linked earlier is kept when the state has none now.
  if (state.pCTxtAlign) mpCTxtAlign = state.pCTxtAlign;
  const auto* parent = dynamic_cast<const CStrctBegAppStr*>(pCGetParent());
  // Only the direct parent is checked, while AddToHotspot climbs further up. A region of fewer
  // than two points spans no area to compare with.
  if (!parent || parent->rvGetRegion().size() < 2 || parent->rsGetHSText().empty()) return;
  // A text turned upside down (up vector downwards, as in drawings whose VDC
  // runs top down) has its box below the point.
  const double up = SUpDirection(state).y < 0 ? -1 : 1;
  const SPoint a = SGetEffectivePoint(up);
  const SPoint b(a.x + mdDeltaW, a.y + up * mdDeltaH);
  // With up at -1, b lies below a, so the bounds must be sorted before the comparisons.
  const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
  const double minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
  const std::vector<SPoint>& region = parent->rvGetRegion();
  bool inside = false;
  // For an ellipse the first region point must lie within the text box; for other shapes the
  // centre of the text box must lie within the region's bounding rectangle. A region from (0, 0)
  // to (100, 50) and a text centred at (120, 20) lead to the message. Touching an edge counts as
  // outside.
  if (parent->iGetRegionType() == CStrctBegAppStr::HOTSPOT_TYPE_ELLIPSE) {
    const SPoint& c = region.front();
    inside = c.x > minX && c.x < maxX && c.y > minY && c.y < maxY;
  } else {
    double rx0 = region.front().x, rx1 = rx0, ry0 = region.front().y, ry1 = ry0;
    for (const SPoint& q : region) {
      rx0 = std::min(rx0, q.x);
      rx1 = std::max(rx1, q.x);
      ry0 = std::min(ry0, q.y);
      ry1 = std::max(ry1, q.y);
    }
    const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    inside = cx > rx0 && cx < rx1 && cy > ry0 && cy < ry1;
  }
  if (!inside) AddCgmMessage(state, metafold_msg::kHotspotIDNameSeemsDisplaced, parent->rsGetIdent().c_str(), parent->rsGetHSName().c_str());
}

CStrctAppText::CStrctAppText(const SInfo& info) : CStructEnum(info) {
  moFinal = miValue != 0;
  msText = sGetStringP(2, 0, true);
  if (!moFinal) mpSStateCopy = std::make_unique<SGlobalParams>(rState());
  // The text continues the piece before it, so it is joined without a separator.
  CStrctText::HotspotLinkParent(info, msText, false);
}

CStrctAppText::CStrctAppText(bool final, const std::string& text, SGlobalParams& state, const SInfo& info)
    : CStructEnum(eCGMAppendText, final ? 1 : 0, state, uGetSingleStrLen(text, state.oUtf16)), msText(text),
      moFinal(final) {
  std::string bytes(uGetSingleStrLen(text, state.oUtf16), '\0');
  WriteString(bytes.data(), text, state.oUtf16);
  // The base constructor handles the flag in the first two bytes, so the string begins at byte 2.
  WriteParamBytes(2, bytes.data(), static_cast<DWORD>(bytes.size()));
  if (!moFinal) mpSStateCopy = std::make_unique<SGlobalParams>(state);
  SetParent(info.pCParent);
  CStrctText::HotspotLinkParent(info, msText, false);
}

void CStrctResText::SetAll(const std::string& text, double x, double y, double width, double height,
                           bool freshBuffer, bool final) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  if (!freshBuffer) {
    // Resizes the record by the difference of the encoded lengths, for example +3 from 6 to 9
    // bytes. This must happen before msText is overwritten, because the old length is computed
    // from it.
    CopyData(static_cast<int>(uGetSingleStrLen(text, state.oUtf16)) -
             static_cast<int>(uGetSingleStrLen(msText, state.oUtf16)));
  }
  msText = text;
  mSPoint = SPoint(x, y);
  mdDeltaW = width;
  mdDeltaH = height;
  moFinal = final;
  std::string bytes(4 * v + 2 + uGetSingleStrLen(text, state.oUtf16), '\0');
  char* p = bytes.data();
  state.WriteVdc(p, width);
  state.WriteVdc(p + v, height);
  state.WriteVdc(p + 2 * v, x);
  state.WriteVdc(p + 3 * v, y);
  WriteEnum(p + 4 * v, final ? 1 : 0);
  WriteString(p + 4 * v + 2, text, state.oUtf16);
  WriteParamBytes(0, p, static_cast<DWORD>(bytes.size()));
}

void CStrctResText::SetText(const std::string& text) {
  const std::size_t oldLen = msText.size();
  // The width grows with the byte count: 4 bytes at width 40 replaced by 6 bytes give 60. If
  // either text is empty the width is kept, which also avoids dividing by zero.
  if (oldLen != 0 && !text.empty()) mdDeltaW *= static_cast<double>(text.size()) / static_cast<double>(oldLen);
  SetAll(text, mSPoint.x, mSPoint.y, mdDeltaW, mdDeltaH, false, moFinal);
}

void CStrctResText::SetHorAlign(DWORD value) {
  mSPoint.x += mdDeltaW;
  SetAll(msText, mSPoint.x, mSPoint.y, mdDeltaW, mdDeltaH, false, moFinal);
  // The alignment element is linked, not owned, so the change is visible to whatever else holds
  // the same pointer.
  if (mpCTxtAlign) const_cast<CStrctTxtAlign*>(mpCTxtAlign)->SetHorAlign(value);
}

void CStrctResText::Shift(double dx, double dy) {
  // Going through SetAll keeps the members and the encoded record in step; the text is the same,
  // so the record length does not change.
  SetAll(msText, mSPoint.x + dx, mSPoint.y + dy, mdDeltaW, mdDeltaH, false, moFinal);
}

void CStrctResText::GetExtent(SPoint* extent) {
  SPoint first = mSPoint, second = mSPoint;
  if (mpCTxtAlign) {
    switch (mpCTxtAlign->uGetHorAlign()) {
      case 0:
      case 1: second.x += mdDeltaW; break;
      case 2:
        first.x -= mdDeltaW / 2;
        second.x += mdDeltaW / 2;
        break;
      case 3: first.x -= mdDeltaW; break;
      default: break;
    }
    // Sets the lower edge as a share of the box height; the upper edge then follows at 0.9333 of
    // the height above it. For y = 100 and height 30, alignment 4 covers 94 to 122 and alignment 2
    // covers 72 to 100.
    switch (mpCTxtAlign->uGetVerAlign()) {
      case 0:
      case 4: first.y -= 0.2 * mdDeltaH; break;
      case 1: first.y -= mdDeltaH; break;
      case 2: first.y -= 0.9333333333333333 * mdDeltaH; break;
      case 3: first.y -= 0.5666666666666667 * mdDeltaH; break;
      default: break;
    }
  }
  second.y = first.y + 0.9333333333333333 * mdDeltaH;
  GetExtentPoint(first, extent);
  GetExtentPoint(second, extent);
}

namespace {

bool InBox(const SPoint& p, const SPoint* box) {
  // box[0] must hold the smaller coordinates and box[1] the larger ones; points on the border
  // count as inside.
  return p.x >= box[0].x && p.x <= box[1].x && p.y >= box[0].y && p.y <= box[1].y;
}

}  // namespace

bool CStrctResText::oIsInside(const SPoint* box) const {
  if (!mpCTxtAlign) return false;
  const DWORD h = mpCTxtAlign->uGetHorAlign();
  if (h != 1 && h != 3) return false;
  // Tests both ends of the line at the height of the point; the box height plays no part.
  // Alignments other than 1 and 3 have already been answered with false.
  const SPoint other(h == 1 ? mSPoint.x + mdDeltaW : mSPoint.x - mdDeltaW, mSPoint.y);
  return InBox(mSPoint, box) && InBox(other, box);
}

bool CStrctResText::oIsInsideRightBottom(const SPoint* box) const {
  if (!mpCTxtAlign) return false;
  const DWORD h = mpCTxtAlign->uGetHorAlign();
  // Only the right end is tested: the point itself for alignment 3, the point plus the width for
  // alignment 1.
  if (h == 3) return InBox(mSPoint, box);
  if (h == 1) return InBox(SPoint(mSPoint.x + mdDeltaW, mSPoint.y), box);
  return false;
}

bool CStrctResText::oIsInsideOfCanvas() {
  return oIsInsideOfCanvasPt(mSPoint, SPoint(mSPoint.x + mdDeltaW, mSPoint.y + mdDeltaH));
}

namespace {

const char* pcFinalWord(bool final) { return final ? "FINAL" : "NOTFINAL"; }

}  // namespace

void CStrctText::Out(eOutput, const char*, std::string& text) const {
  text += "Text=" + msText + " Point=";
  CStructPoint::Out(mSPoint, text);
  text += ' ';
  text += pcFinalWord(moFinal);
}

void CStrctResText::Out(eOutput, const char*, std::string& text) const {
  text += "Text=" + msText + " Point=";
  CStructPoint::Out(mSPoint, text);
  text += ", Delta=";
  CStructPoint::Out(SPoint(mdDeltaW, mdDeltaH), text);
  text += ' ';
  text += pcFinalWord(moFinal);
}

void CStrctAppText::Out(eOutput, const char*, std::string& text) const {
  text += "Text=" + msText + " ";
  text += pcFinalWord(moFinal);
}

CStructText::CStructText(const SInfo& info) : CStructCGM(info) {
  miFlag = sGetEnumP(0);
  msText = sGetStringP(2, 0, true);
}

CStructText::CStructText(eCGMElem type, const std::string& text, int flag, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), msText(text), miFlag(static_cast<short>(flag)) {
  const DWORD textLen = uGetSingleStrLen(text, state.oUtf16);
  std::string bytes(2 + textLen, '\0');
  WriteEnum(bytes.data(), flag);
  WriteString(bytes.data() + 2, text, state.oUtf16);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), extra);
}

void CStructText::PostConstructor() {
  const SGlobalParams& state = rState();
  // Colour, font and height are copied by value, so later state changes do not reach this element.
  // Until this call they are zero and the alignment link is null.
  miTextColor = state.iTextColor;
  miTextFontIndex = state.iTextFontIndex;
  mdChrHeight = state.dChrHeight;
  mpCTxtAlign = state.pCTxtAlign;
}
