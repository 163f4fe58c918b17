// The SGML event reader: IPC rows and supply records.
#include "fundel/strings.h"
#include "sgml/sgml_reader.h"

namespace {

// Builds supply records and the CSN and ISN field maps from tags and text. A supply is opened by
// StartSupply, may receive a reference through StartCsnRef and text through oSupplyData, and is
// filed under its ID by EndSupply. For IPC rows, StartCsn reads the attribute fields and StartIsn
// queues the definitions; MatchIsnFields then selects the field for an element and EndIsnField
// finishes it. The work records are single members, so each start must be followed by its end
// before the next one of its kind.
struct SSupplyKindName {
  const char* pcName;
  DWORD uKind;
};
// The names are compared exactly, so callers pass them in upper case. LRU and SRU share kind 5.
const SSupplyKindName kSgmlSupplyKinds[] = {{"SPARE", 1}, {"SUPPLY", 2}, {"SUPEQUI", 3},
                                            {"EQUIP", 4}, {"LRU", 5},    {"SRU", 5}};

void TrimTabsBlanks(std::string& text) { TrimBlanks(text, false); }

}  // namespace

bool CQuirevoReadXML::oIsSupplyKind(const std::string& name) {
  for (const SSupplyKindName& kind : kSgmlSupplyKinds)
    if (name == kind.pcName) return true;
  return false;
}

bool CQuirevoReadXML::oHaveIpcDefs() const { return mpIpcDefs != nullptr && !mpIpcDefs->empty(); }

void CQuirevoReadXML::StartSupply(const StartElementEvent&, const std::string& name, const std::string& id) {
  for (const SSupplyKindName& kind : kSgmlSupplyKinds)
    if (name == kind.pcName) mSupply.muKind = kind.uKind;
  mSupply.msName.clear();
  mSupply.msPnr.clear();
  mSupply.msMfc.clear();
  mSupply.msQty.clear();
  mSupply.mCsnRef = SCsnRef{};
  msSupplyId = id;
  msSupplyText.clear();
  miTextMode = 13;
}

void CQuirevoReadXML::StartCsnRef(const StartElementEvent& event, const std::string& id) {
  mCsnRef = SCsnRef{};
  mCsnRef.msRefIpp = sAttr(event, "REFIPP");
  mCsnRef.msRefCsn = sAttr(event, "REFCSN");
  // Padding gives keys of fixed width: a REFISN of "01" becomes "01" and one blank, while a
  // missing one stays empty.
  CQuirevoReadBase::AppendBlanks(mCsnRef.msRefCsn, 13);
  mCsnRef.msRefIsn = sAttr(event, "REFISN");
  CQuirevoReadBase::AppendBlanks(mCsnRef.msRefIsn, 3);
  msCsnRefKey = id;
  // Inside a supply with an ID the reference belongs to that supply. The cleared key then keeps
  // EndCsnRef from filing it a second time.
  if (!msSupplyId.empty()) {
    mSupply.mCsnRef = mCsnRef;
    mCsnRef = SCsnRef{};
    msCsnRefKey.clear();
  }
}

void CQuirevoReadXML::EndCsnRef() {
  if (!msCsnRefKey.empty())
    mmCsnRefs[msCsnRefKey] = mCsnRef;
  else if (msSupplyId.empty())
    ++muCsnRefsWithoutId;
}

void CQuirevoReadXML::EndSupply() {
  if (msSupplyId.empty()) {
    ++muItemsWithoutId;
    return;
  }
  // A later item with the same ID replaces the earlier one.
  mmSupplyItems[msSupplyId] = mSupply;
  // Without this, a later CSNREF would still be taken as part of the closed supply.
  msSupplyId.clear();
}

// Text of a direct child is tested first, then that of a grandchild, so PNR and MFC count only one
// level deeper than NOMEN and QTY. The result is true even when no field takes the text, which
// keeps AppendData from also filing it by mode.
bool CQuirevoReadXML::oSupplyData(const std::string& element, const std::string& parent,
                                  const std::string& grandParent, const std::string& text) {
  if (oIsSupplyKind(parent)) {
    if (element == "NOMEN") {
      mSupply.msName += text;
      // The name is also the title of the supply's target.
      if (miTextMode == 13) msSupplyText += text;
    }
    if (element == "QTY") mSupply.msQty += text;
    return true;
  }
  if (oIsSupplyKind(grandParent)) {
    if (element == "PNR") mSupply.msPnr += text;
    if (element == "MFC") mSupply.msMfc += text;
    return true;
  }
  return false;
}

void CQuirevoReadXML::StartIpp(const StartElementEvent& event) {
  msIppn = sAttr(event, "IPPN");
  msFid = sAttr(event, "FID");
  msIps = sAttr(event, "IPS");
  msLge = sAttr(event, "LGE");
}

void CQuirevoReadXML::StartCsn(const StartElementEvent& event) {
  miTextMode = 12;
  // The pointer is used unchecked here and in StartIsn, so definitions must have been set through
  // Init; oHaveIpcDefs tells whether they are.
  const auto& defs = (*mpIpcDefs)["CSN"];
  if (mvpCsnDefs.empty())
    for (const auto& entry : defs) mvpCsnDefs.push_back(&entry.second);
  mCsnRow = SCsnRow{};
  std::string csn = sAttrCase(event, "CSN");
  CQuirevoReadBase::AppendBlanks(csn, 13);
  mvsIds.push_back(mbSGML ? sToUpper(csn) : csn);
  for (const SIpcFieldDef* def : mvpCsnDefs) {
    // Only locations that begin with @ name an attribute of the CSN itself; the rest are passed
    // over here.
    if (def->msLocation.empty() || def->msLocation[0] != '@') continue;
    std::string value = sAttrCase(event, def->msLocation.substr(1));
    // Kinds 3 and 4 are padded to 13 characters; trimming them would remove the very blanks that
    // the width needs.
    if (def->miKind == 3 || def->miKind == 4)
      CQuirevoReadBase::AppendBlanks(value, 13);
    else
      TrimTabsBlanks(value);
    mCsnRow.mmFields[def->miIndex] = value;
  }
}

void CQuirevoReadXML::StartIsn() {
  miPartIndex = 16;
  // MatchIsnFields builds its paths from this stack index on, so they are relative to the ISN.
  muIsnDepth = mvsElements.size();
  for (const auto& entry : (*mpIpcDefs)["ISN"]) mvpPendingIsnDefs.push_back(&entry.second);
  mmIsnFields.clear();
}

void CQuirevoReadXML::MatchIsnFields(const StartElementEvent& event, bool bIsnItself) {
  std::string path;
  // Open elements A and B from that depth on give the path "A/B".
  for (std::size_t i = muIsnDepth; i < mvsElements.size(); ++i) path += (path.empty() ? "" : "/") + mvsElements[i];
  miFieldIndex = -1;
  miFieldKind = 0;
  for (const SIpcFieldDef* def : mvpPendingIsnDefs) {
    const std::string& location = def->msLocation;
    const std::size_t at = location.find('@');
    std::string defPath, attribute;
    if (at == std::string::npos) {
      defPath = location;
    } else {
      attribute = location.substr(at + 1);
      // The character before @ is dropped as separator, so "A/B/@X" gives the path "A/B" and the
      // attribute X.
      defPath = at == 0 ? attribute : location.substr(0, at - 1);
    }
    if (!bIsnItself && defPath != path) continue;
    // A definition without @ takes the element's text: its index tells AppendData where to add,
    // and the search ends. Attribute definitions let the loop go on, so one element can fill
    // several fields.
    if (at == std::string::npos) {
      miFieldIndex = def->miIndex;
      miFieldKind = def->miKind;
      mmIsnFields[def->miIndex].clear();
      break;
    }
    std::string value = sAttrCase(event, attribute);
    if (def->miKind == 3 || def->miKind == 4) {
      CQuirevoReadBase::AppendBlanks(value, 3);
    } else if (attribute == "ISN" || attribute == "isn") {
      CQuirevoReadBase::AppendBlanks(value, 3);
    } else if (def->miKind == 5 || def->miKind == 6) {
      // For these kinds the attribute decides the width, 13 for a CSN and 3 for an ISN; other
      // attributes are stored as read.
      if (attribute == "REFCSN" || attribute == "refcsn") CQuirevoReadBase::AppendBlanks(value, 13);
      if (attribute == "REFISN" || attribute == "refisn") CQuirevoReadBase::AppendBlanks(value, 3);
    } else {
      TrimTabsBlanks(value);
    }
    mmIsnFields[def->miIndex] = value;
  }
}

void CQuirevoReadXML::EndIsnField(const std::string&) {
  if (miFieldIndex == -1) return;
  for (auto it = mvpPendingIsnDefs.begin(); it != mvpPendingIsnDefs.end(); ++it) {
    if ((*it)->miIndex != miFieldIndex) continue;
    // Kind 7 keeps its outer blanks and tabs.
    if (miFieldKind != 7) TrimTabsBlanks(mmIsnFields[miFieldIndex]);
    // Removing the definition means a repeated element cannot match it again, and so cannot clear
    // the finished text, until the next ISN. The erase invalidates the iterator, so the method
    // returns at once.
    mvpPendingIsnDefs.erase(it);
    return;
  }
}
