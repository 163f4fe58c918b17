// Application structures and their hotspot model.
#include <algorithm>
#include <cctype>
#include <string>

#include "elements/structures.h"
#include "fundel/exception.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

std::string LowerCopy(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The bytes of the string parameter at data (count bytes included).
DWORD EncodedStringBytes(const char* data, DWORD avail) {
  if (avail == 0) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  if (p[0] != 255) return 1u + p[0];
  if (avail < 3) return avail;
  return 3u + ((static_cast<DWORD>(p[1]) << 8) | p[2]);
}

}  // namespace

void CCgmRegionBase::Fill(const CSDR& record) {
  const DWORD count = record.uGetValueLen();
  try {
    miType = record.iGetValueAt(0);
    for (DWORD i = 2; i < count; i += 2) mvSPoints.emplace_back(record.dGetValueAt(i - 1), record.dGetValueAt(i));
  } catch (const CVXExceptionA&) {
    ThrowCgm(guCgmErrSdrLength);
  }
}

void CCgmRegionBase::Fill(const CStrctAppStrAttr* attribute) {
  if (attribute) Fill(attribute->rCGetSDR());
}

CStrctBegAppStr::CStrctBegAppStr(const SInfo& info) : CStructString(info, true) {
  const DWORD bytes = uGetParamBytes();
  const DWORD identLen = EncodedStringBytes(pcGetParams(), bytes);
  if (identLen < bytes) {
    msType = sGetStringP(identLen, 0, true);
    const DWORD typeLen = EncodedStringBytes(pcGetParams() + identLen, bytes - identLen);
    if (identLen + typeLen + 2 <= bytes) miInheritance = sGetShortP(identLen + typeLen);
  }
  moGrObject = msType == "grobject";
  CheckAndIncreaseIsoStructure();
}

CStrctBegAppStr::CStrctBegAppStr(const std::string& ident, const std::string& type, int inheritance,
                                 SGlobalParams& state)
    : CStructString(true, eCGMBeginApplicationStructure, ident, state), msType(type), miInheritance(inheritance) {
  const DWORD identLen = uGetSingleStrLen(ident, state.oUtf16);
  const DWORD typeLen = uGetSingleStrLen(type, state.oUtf16);
  std::string bytes(identLen + typeLen + 2, '\0');
  WriteString(bytes.data(), ident, state.oUtf16);
  WriteString(bytes.data() + identLen, type, state.oUtf16);
  WriteShort(bytes.data() + identLen + typeLen, inheritance);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
  moGrObject = msType == "grobject";
  CheckAndIncreaseIsoStructure();
}

const std::string& CStrctBegAppStr::rsGetHSName() const {
  static const std::string kNoName;
  return mpCStrctName ? mpCStrctName->rsGetValue() : kNoName;
}

const std::string& CStrctBegAppStr::rsGetHSTooltip() const {
  static const std::string kNoTip;
  return mpCStrctScreenTip ? mpCStrctScreenTip->rsGetValue() : kNoTip;
}

const std::vector<SPoint>& CStrctBegAppStr::rvGetRegion() const {
  return mpCRegion ? mpCRegion->rvGetRegion() : gvEmptyPoints;
}

void CStrctBegAppStr::AddHSText(const std::string& text, bool separate) {
  if (separate && !msHSText.empty()) msHSText += ' ';
  msHSText += text;
}

void CStrctBegAppStr::CheckAndIncreaseIsoStructure() const {
  if (!oIsIsoStructure(this)) return;
  SGlobalParams& state = rState();
  state.mpColorTable[1] = 0;
  state.iLineColor = state.iEdgeColor = state.oDirectColor ? 0 : 1;
  ++state.iIsoStructDepth;
}

bool CStrctBegAppStr::oHasIsoKeyword() const {
  const std::string& id = msText;
  if (StartsWith(id, "IsoG") || StartsWith(id, "IsoL") || StartsWith(id, "IsoT")) return true;
  if (StartsWith(id, "IsoStructure")) return true;
  return id.size() >= 5 && LowerCopy(id.substr(0, 5)) == "isovp";
}

bool CStrctBegAppStr::oIsHotspot() const {
  if ((mpCStrctLinkUri || mpCRegion) && !(moGrObject && oHasIsoKeyword())) return true;
  return oIsParentHotspot();
}

bool CStrctBegAppStr::oIsParentHotspot() const {
  const auto* parent = dynamic_cast<const CStrctBegAppStr*>(pCGetParent());
  return parent && parent->oIsHotspot();
}

bool CStrctBegAppStr::oIsSingleChar() const {
  return msHSText.size() == 1 && msHSText[0] >= 'A' && msHSText[0] <= 'Z';
}

bool CStrctBegAppStr::oCompareNameText(int compareType) const {
  const std::string name = rsGetHSName();
  switch (compareType) {
    case 1: return name != msHSText;
    case 2: return name != msHSText || oIsSingleChar();
    case 3: return name != (oIsSingleChar() ? "$_$" + msHSText : msHSText);
    default: return true;
  }
}

bool CStrctBegAppStr::oCorrectHotspot() {
  if (!mpCStrctName) return true;
  mpCStrctName->SetValue(oIsSingleChar() ? "$_$" + msHSText : msHSText);
  return true;
}

void CStrctBegAppStr::SetVisibility(std::string value) {
  value = LowerCopy(value);
  if (value == "on") {
    moVisible = true;
  } else if (value == "off") {
    moVisible = false;
  } else if (value == "inherit") {
    if (const auto* parent = dynamic_cast<const CStrctBegAppStr*>(pCGetParent())) moVisible = parent->oIsVisible();
  } else {
    AddCgmMessage(rState(), metafold_msg::kInvalidParameterAllowedValues, "BegApsAttr", "Param 1 (String)", "{on | off | inherit}");
  }
}

template <class F>
void CStrctBegAppStr::Walk(F visit) const {
  const CFileCGM* file = rState().pCFileCGM;
  if (!moHasIterator || !file) return;
  const auto end = file->rGetElements().end();
  for (auto it = std::next(mIterator); it != end; ++it) {
    CStructCGM* e = *it;
    if (e && e->eGetType() == eCGMEndApplicationStructure && e->pCGetParent() == this) return;
    if (e) visit(e);
  }
}

void CStrctBegAppStr::GetElements(std::vector<CStructCGM*>& elements) const {
  Walk([&](CStructCGM* e) { elements.push_back(e); });
}

void CStrctBegAppStr::GetGraphElements(std::vector<CStructCGM*>& elements) const {
  Walk([&](CStructCGM* e) {
    const eCGMElem type = e->eGetType();
    const SElem* row = pSGetCGMElement(static_cast<DWORD>(type));
    const auto* attr = dynamic_cast<const CStrctAppStrAttr*>(e);
    if ((row && row->iClass == 4) || (attr && attr->oIsScrew()) || type == eCGMBeginTileArray)
      elements.push_back(e);
  });
}

CStrctBegAppStr::Iterator CStrctBegAppStr::GetLastIterator() const {
  CFileCGM* file = rState().pCFileCGM;
  if (!moHasIterator || !file) return mIterator;
  auto& list = const_cast<TCgmElementList&>(file->rGetElements());
  for (auto it = std::next(mIterator); it != list.end(); ++it)
    if (*it && (*it)->eGetType() == eCGMEndApplicationStructure && (*it)->pCGetParent() == this) return it;
  return list.end();
}

void CStrctBegAppStr::LinkAttribute(const std::string& name, CStrctAppStrAttr* attribute) {
  if (name == "name") mpCStrctName = attribute;
  if (name == "info") mpCStrctInfo = attribute;
  if (name == "linkuri") mpCStrctLinkUri = attribute;
  if (name == "screentip") mpCStrctScreenTip = attribute;
  if (name == "region") mpCStrctRegion = attribute;
}

CCgmRegionBase& CStrctBegAppStr::rCNewRegion() {
  mpCRegion = std::make_unique<CCgmRegionBase>();
  return *mpCRegion;
}

CStrctAppStrAttr::CStrctAppStrAttr(const SInfo& info) : CStructString(info, true) {
  const DWORD bytes = uGetParamBytes();
  const DWORD nameLen = EncodedStringBytes(pcGetParams(), bytes);
  const DWORD rest = bytes > nameLen ? bytes - nameLen : 0;
  if (rest > 0) {
    mpCSDR = std::make_unique<CSDR>(pcGetParams() + nameLen, rest, rState());
  } else {
    mpCSDR = std::make_unique<CSDR>(true, rState());
  }
  HotspotLinkParent();
}

CStrctAppStrAttr::CStrctAppStrAttr(const std::string& name, const std::string& value, SGlobalParams& state)
    : CStructString(true, eCGMApplicationStructureAttribute, name, state),
      mpCSDR(std::make_unique<CSDR>(value, state)) {
  if (name == "name" || name == "layer" || name == "visibility") msValue = value;
  WriteSDR(true);
}

CStrctAppStrAttr::CStrctAppStrAttr(const std::string& name, const CSDR& record, SGlobalParams& state)
    : CStructString(true, eCGMApplicationStructureAttribute, name, state), mpCSDR(std::make_unique<CSDR>(record)) {
  WriteSDR(true);
}

CStrctAppStrAttr::CStrctAppStrAttr(const std::string& name, const CSDR& record, SGlobalParams& state,
                                   const SInfo& info)
    : CStrctAppStrAttr(name, record, state) {
  SetParent(info.pCParent);
  HotspotLinkParent();
}

CStrctAppStrAttr::CStrctAppStrAttr(const std::string& name, const std::vector<SPoint>& points, SGlobalParams& state)
    : CStrctAppStrAttr(name, CSDR(points, state), state) {}

CStrctAppStrAttr::CStrctAppStrAttr(const std::string& name, int a, int b, int c, int d, SGlobalParams& state)
    : CStrctAppStrAttr(name, CSDR(a, b, c, d, state), state) {}

CStrctAppStrAttr::CStrctAppStrAttr(const std::string& name, double x1, double y1, double x2, double y2,
                                   SGlobalParams& state)
    : CStrctAppStrAttr(name, CSDR(x1, y1, x2, y2, state), state) {}

bool CStrctAppStrAttr::oIsScrew() const {
  if (!mpCSDR || mpCSDR->eGetTypeAt(0) != CSDR::eSdrIF16) return false;
  const int value = mpCSDR->iGetValueAt(0);
  return value == 6 || value == 7;
}

void CStrctAppStrAttr::SetValue(const std::string& text) {
  msValue = text;
  if (mpCSDR->uGetValueLen() == 0)
    mpCSDR = std::make_unique<CSDR>(text, rState());
  else
    mpCSDR->SetValueAt(0, text);
  WriteSDR(true);
}

void CStrctAppStrAttr::SetValueSDR(DWORD index, const std::string& text) {
  mpCSDR->SetValueAt(index, text);
  WriteSDR(false);
}

void CStrctAppStrAttr::SetValueSDR(DWORD index, double value) {
  mpCSDR->SetValueAt(index, value);
  WriteSDR(false);
}

void CStrctAppStrAttr::Shift(double dx, double dy) {
  if (!oIsScrew()) return;
  mpCSDR->SetValueAt(1, mpCSDR->dGetValueAt(1) + dx);
  mpCSDR->SetValueAt(2, mpCSDR->dGetValueAt(2) + dy);
  WriteSDR(false);
}

void CStrctAppStrAttr::HotspotLinkParent() {
  const std::string& name = msText;
  if (name == "layer" || name == "name" || name == "screentip" || name == "visibility") {
    msValue.clear();
    if (mpCSDR->uGetValueLen() > 0) {
      if (mpCSDR->eGetTypeAt(0) == CSDR::eSdrStringFixed) {
        msValue = mpCSDR->rsGetValueAt(0);
      } else {
        std::string text;
        mpCSDR->Out(text);
        const auto blank = text.find(' ');
        msValue = blank == std::string::npos ? text : text.substr(0, blank);
      }
    }
  }
  auto* parent = dynamic_cast<CStrctBegAppStr*>(pCGetParent());
  if (!parent) return;
  if (name == "visibility") {
    parent->SetVisibility(msValue);
    return;
  }
  parent->LinkAttribute(name, this);
  if (name != "region") return;
  CCgmRegionBase& region = parent->rCNewRegion();
  region.Fill(*mpCSDR);
  const int type = region.iGetRegionType();
  if (type < CStrctBegAppStr::HOTSPOT_TYPE_MIN || type > CStrctBegAppStr::HOTSPOT_TYPE_MAX)
    AddCgmMessage(rState(), metafold_msg::kHotspotIDInvalidRegionType, parent->rsGetIdent().c_str(), std::to_string(type).c_str(), "1", "4");
}

void CStrctAppStrAttr::WriteSDR(bool withName) {
  const SGlobalParams& state = rState();
  const DWORD nameLen = uGetSingleStrLen(msText, state.oUtf16);
  const DWORD recordLen = mpCSDR->uGetLen();
  std::string bytes(nameLen + recordLen, '\0');
  if (withName) {
    WriteString(bytes.data(), msText, state.oUtf16);
  } else {
    bytes.replace(0, nameLen, pcGetParams(), nameLen);
  }
  mpCSDR->Out(bytes.data() + nameLen);
  SetHeader(static_cast<DWORD>(bytes.size()));
  WriteParamBytes(0, bytes.data(), static_cast<DWORD>(bytes.size()));
}

void CStrctBegAppStr::Out(eOutput, const char*, std::string& text) const {
  text += "Ident=" + msText + " Type=" + msType + " Flag=" + std::to_string(miInheritance);
}

void CStrctAppStrAttr::Out(eOutput, const char*, std::string& text) const {
  text += msText + " Data=";
  if (mpCSDR) mpCSDR->Out(text);
}
