// The wiring element rows: reading equipment, harnesses and wires from a
// module's XML, and their values, applicability links and references.
#include <cwchar>
#include <cwctype>
#include <limits>

#include "database/pubdb_rows.h"
#include "fundel/special_chars.h"
#include "module/mod.h"
#include "pubdb/electric.h"
#include "pubdb/pubdb_rows_wiring.h"
#include "pubdb/pubdb_wiring_values.h"
#include "tags/tag_refs.h"
#include "tags/tag_values.h"

namespace pressel_pubdb_elems {
using pressel_tag_values::rsName;

// The text of the first node the entry selects below the node.
std::wstring sText(const CMod* module, const CXmlNode& node, unsigned id) {
  return pressel_tag_values::sTextOf(pressel_tag_values::Select(node, rsName(module, id)));
}
// Wires read most of their single texts through this, while equipment, harnesses and wire ends
// keep the dashes as they stand in the XML.
std::wstring sDashText(const CMod* module, const CXmlNode& node, unsigned id) {
  std::wstring text = sText(module, node, id);
  NormalizeDashesW(text);
  return text;
}
// Callers test the returned node before reading below it, so an absent child leaves the fields
// that depend on it at their defaults.
CXmlNode Child(const CMod* module, const CXmlNode& node, unsigned id) {
  return pressel_tag_values::Select(node, rsName(module, id));
}
// The number of the leading digits after optional white space and a sign; 0
// without digits; saturated at the 32-bit bounds.
std::int64_t iLeadingNumber(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && std::iswspace(text[i])) ++i;
  bool negative = false;
  // One sign at most is consumed: "-12a" gives -12, and "--5" gives 0 because the second sign is
  // not a digit.
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    // Stopping at the first value above 4294967295 keeps the next multiplication from overflowing
    // on long digit runs; the value never exceeds 42949672959.
    if (value > std::numeric_limits<std::uint32_t>::max()) break;
  }
  return negative ? -value : value;
}
// Clamps to the signed range instead of wrapping: "3000000000" gives 2147483647, and a text
// without digits gives 0.
std::int32_t iIntValue(const std::wstring& text) {
  const std::int64_t value = iLeadingNumber(text);
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}
using pressel_pubdb_wiring::AddSigned;
void AddRunIds(CDBOrmTableBaseW& table) {
  table.AddValue(pressel_pubdb_rows::uRunPubID());
  table.AddValue(pressel_pubdb_rows::uRunPubVersionID());
}
// Keeps one entry per selected node, empty texts included, because SElecWireEnd::Parse relies on
// both the count and the positions.
std::vector<std::wstring> vTexts(const CMod* module, const CXmlNode& node, unsigned id) {
  std::vector<std::wstring> texts;
  for (const CXmlNode& found : pressel_tag_values::vSelect(node, rsName(module, id))) texts.push_back(found.sText());
  return texts;
}
// Empty texts keep their separator, so positions survive: "a", "", "b" becomes a, two tabs, b. An
// empty list gives an empty text.
std::wstring sJoinTab(const std::vector<std::wstring>& texts) {
  std::wstring out;
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i > 0 ? L"\t" : L"") + texts[i];
  return out;
}
eElecChgInfo eChgInfo(const CMod* module, const CXmlNode& node) {
  return CTag::eGetAttrElecChgInfo(pressel_tag_values::sAttrRaw(module, node, 322), module->pGetFileHead());
}
}  // namespace pressel_pubdb_elems

void CDBElecBase::CDBTripleID::PersistObj(CDBOrmTableBaseW& table) {
  table.AddValue(muElemID);
  table.AddValue(muRangeID);
  table.AddValue(muConfigID);
}

// The run ids come first here, whereas the element rows write them just before their own id.
// AddValue takes no column name, so the order of the calls is what places each value.
void CDBElecBase::CDBElecRefDM::PersistObj(CDBOrmTableBaseW& table) {
  pressel_pubdb_elems::AddRunIds(table);
  table.AddValue(muElemID);
  table.AddValue(muRefType);
  pressel_pubdb_rows::AddOrNull(table, muExtRefID, 0);
  pressel_pubdb_rows::AddOrNull(table, muLinkID, 0);
}

// Fills mvRangeConfs, which MoveRanges later translates to split ranges. The row holds plain
// pointers and does not own the links.
void CDBElecBase::AddApplic(const CXmlNode& node, CElectric& electric, std::set<std::wstring>& reported) {
  electric.AddApplic(mpCMod, node, mvRangeConfs, reported);
}

void CDBElecBase::AddRefDMs(const CXmlNode& node, std::int32_t kind, CTag::eRelPath path) {
  const std::wstring& text = CTag::rsGet(path, mpCMod->pGetFileHead());
  // An empty path text means there is nothing to select for this file head; a null node is
  // accepted as well, so callers may pass an optional child.
  if (text.empty() || !node) return;
  for (const CXmlNode& found : node.selectNodes(text))
    if (CTagRexDM* ref = mpCMod->pAddRefDM(found)) mvRefDMs.push_back(SRefDM{kind, ref});
}

// Goes from each link through its range to the owning applicability, which must have been split
// already. The target is a set, so a split link reached from two overlapping ranges is kept once.
// Its pointers lead into the applicability's split block, so splitting again afterwards would
// leave them dangling.
void CDBElecBase::MoveRanges() {
  for (const CDBElecAppRangeConfig* link : mvRangeConfs)
    if (link != nullptr && link->pCGetRange() != nullptr && link->pCGetRange()->pCGetParent() != nullptr)
      link->pCGetRange()->pCGetParent()->MoveRanges(link, mRangeConfsSplit);
}

// Ids are read at this point, so the element, its split ranges and the configurations need their
// ids before this runs.
void CDBElecBase::PersistRanges(CDBOrmTableBaseW& table) {
  for (const CDBElecAppRangeConfig* link : mRangeConfsSplit) {
    CDBTripleID row;
    row.muElemID = uGetID();
    row.muRangeID = link->pCGetRange() != nullptr ? link->pCGetRange()->uGetID() : 0;
    // Id 1 stands for "no configuration", the same convention that ElecAppRng2Conf uses; the two
    // must agree for the rows to match.
    row.muConfigID = link->pCGetConfig() != nullptr ? link->pCGetConfig()->uGetID() : 1;
    table.Persist(row);
  }
}

// Link state and ids are read from the shared reference objects only now, so references must be
// resolved before this call.
void CDBElecBase::PersistRefDMs(CDBOrmTableBaseW& table) {
  for (const SRefDM& record : mvRefDMs) {
    if (record.mpRef == nullptr) continue;
    CDBElecRefDM row;
    row.muElemID = uGetID();
    row.muRefType = static_cast<DWORD>(record.miKind);
    const int state = record.mpRef->miLinkState;
    if (state == 1) {
      row.muExtRefID = record.mpRef->muDBId;
      table.Persist(row);
    } else if (state == 0 || state == 4) {
      for (DWORD link : record.mpRef->msetuDBIds) {
        // A zero id would be written as NULL and yield a row without a target. Ids 0, 7 and 9
        // therefore give two rows, for 7 and 9.
        if (link == 0) continue;
        row.muLinkID = link;
        table.Persist(row);
      }
    }
  }
}

std::wstring CDBElecEquip::sGetType() const { return CTag::rsGet(CTag::eName(317), mpCMod->pGetFileHead()); }
std::wstring CDBElecHarness::sGetType() const { return CTag::rsGet(CTag::eName(321), mpCMod->pGetFileHead()); }
std::wstring CDBElecWire::sGetType() const { return CTag::rsGet(CTag::eName(319), mpCMod->pGetFileHead()); }

void CDBElecEquip::Parse(const CXmlNode& node, CElectric& electric, std::set<std::wstring>& reported) {
  using pressel_pubdb_elems::sText;
  meChgInfo = pressel_pubdb_elems::eChgInfo(mpCMod, node);
  // Wire ends read the same entry in the same way, without changing dashes, so equal designators
  // in the XML stay equal in both rows.
  msRFD = sText(mpCMod, node, 253);
  msName = sText(mpCMod, node, 323);
  msPNR = sText(mpCMod, node, 263);
  msRPC = sText(mpCMod, node, 324);
  msInstLoc = sText(mpCMod, node, 325);
  msSibPlug = sText(mpCMod, node, 326);
  msNextHigher = sText(mpCMod, node, 328);
  miCLC = pressel_pubdb_elems::iIntValue(sText(mpCMod, node, 327));
  AddApplic(node, electric, reported);
  // The second argument is stored as the reference type. Equipment uses 1 and 2, wire ends 3 to 6,
  // and 7 and 8 are common to all three element kinds.
  AddRefDMs(node, 1, CTag::eRelPath(86));
  AddRefDMs(node, 2, CTag::eRelPath(87));
  AddRefDMs(node, 7, CTag::eRelPath(90));
  AddRefDMs(node, 8, CTag::eRelPath(91));
}

// The order of the calls must match the table's columns; a text moved within the list would land
// in another column without any error here.
void CDBElecEquip::PersistObj(CDBOrmTableBaseW& table) {
  table.AddValue(static_cast<DWORD>(meChgInfo));
  for (const std::wstring* text : {&msRFD, &msName, &msPNR, &msRPC, &msInstLoc, &msSibPlug, &msNextHigher})
    table.AddValue(*text);
  pressel_pubdb_elems::AddSigned(table, miCLC);
  pressel_pubdb_elems::AddRunIds(table);
  table.AddValue(uGetID());
}

void CDBElecHarness::Parse(const CXmlNode& node, CElectric& electric, std::set<std::wstring>& reported) {
  using pressel_pubdb_elems::sText;
  meChgInfo = pressel_pubdb_elems::eChgInfo(mpCMod, node);
  msName = sText(mpCMod, node, 339);
  msRPC = sText(mpCMod, node, 324);
  // Variant, issue and part number sit one level deeper, below this child; without it all three
  // stay empty.
  if (const CXmlNode info = pressel_pubdb_elems::Child(mpCMod, node, 350)) {
    msVari = sText(mpCMod, info, 351);
    msIssue = sText(mpCMod, info, 352);
    msPNR = sText(mpCMod, info, 263);
  }
  AddApplic(node, electric, reported);
  AddRefDMs(node, 7, CTag::eRelPath(90));
  AddRefDMs(node, 8, CTag::eRelPath(91));
}

void CDBElecHarness::PersistObj(CDBOrmTableBaseW& table) {
  table.AddValue(static_cast<DWORD>(meChgInfo));
  for (const std::wstring* text : {&msName, &msRPC, &msVari, &msIssue, &msPNR}) table.AddValue(*text);
  pressel_pubdb_elems::AddRunIds(table);
  table.AddValue(uGetID());
}

void SElecWireEnd::Parse(const CMod* module, const CXmlNode& node) {
  using pressel_pubdb_elems::sText;
  msRFD = sText(module, node, 253);
  if (const CXmlNode info = pressel_pubdb_elems::Child(module, node, 353)) {
    miNetAnaCode = pressel_pubdb_elems::iIntValue(sText(module, info, 355));
    msWCC = sText(module, info, 356);
    if (const CXmlNode contact = pressel_pubdb_elems::Child(module, info, 354)) {
      msCont = pressel_tag_values::sAttrRaw(module, contact, 329);
      msFunc = pressel_tag_values::sAttrRaw(module, contact, 330);
    }
  }
  const std::vector<std::wstring> screens = pressel_pubdb_elems::vTexts(module, node, 346);
  // Screen data counts only as a complete group of four. With any other number of texts the type
  // stays 0 and the screen text empty.
  if (screens.size() != 4) return;
  // Masking keeps the number clear of the flag bits above it. Texts "12" and "I3" in second and
  // third place give 0x1000C; "65537" would leave 1.
  muScrType = static_cast<DWORD>(pressel_pubdb_elems::iLeadingNumber(screens[1])) & 0xFFFFu;
  if (screens[2] == L"I3") muScrType |= 0x10000u;
  else if (screens[2] == L"O3") muScrType |= 0x20000u;
  msScreen = screens[3];
}

void CDBElecWire::Parse(const CXmlNode& node, CElectric& electric, std::set<std::wstring>& reported) {
  using pressel_pubdb_elems::Child;
  using pressel_pubdb_elems::sDashText;
  meChgInfo = pressel_pubdb_elems::eChgInfo(mpCMod, node);
  meState = CTag::eGetAttrElecWireState(pressel_tag_values::sAttrRaw(mpCMod, node, 331), mpCMod->pGetFileHead());
  if (const CXmlNode id = Child(mpCMod, node, 332)) {
    msNameSys = sDashText(mpCMod, id, 336);
    msNameNo = sDashText(mpCMod, id, 337);
    msNameSec = sDashText(mpCMod, id, 338);
  }
  // Declared outside the block because the references of both ends are collected further down,
  // after the applicability.
  CXmlNode from, to;
  if (const CXmlNode connection = Child(mpCMod, node, 333)) {
    from = Child(mpCMod, connection, 348);
    to = Child(mpCMod, connection, 349);
    if (from) mCFrom.Parse(mpCMod, from);
    if (to) mCTo.Parse(mpCMod, to);
  }
  const CXmlNode info = Child(mpCMod, node, 334);
  if (info) {
    msHarn = sDashText(mpCMod, info, 339);
    msEMC = sDashText(mpCMod, info, 342);
    msColor = sDashText(mpCMod, info, 343);
    msLength = sDashText(mpCMod, info, 344);
    msRoute = sDashText(mpCMod, info, 345);
    // These are the screens of the wire itself, joined into one text; each end reads the same
    // entry below its own node.
    msScreen = pressel_pubdb_elems::sJoinTab(pressel_pubdb_elems::vTexts(mpCMod, info, 346));
    msTwist = pressel_pubdb_elems::sJoinTab(pressel_pubdb_elems::vTexts(mpCMod, info, 347));
    if (const CXmlNode code = Child(mpCMod, info, 335)) {
      msType = sDashText(mpCMod, code, 340);
      msWSize = sDashText(mpCMod, code, 341);
    }
  }
  AddApplic(node, electric, reported);
  // Both ends use the same two paths, so only the type number tells them apart: 3 and 4 for the
  // from end, 5 and 6 for the to end.
  if (from) {
    AddRefDMs(from, 3, CTag::eRelPath(88));
    AddRefDMs(from, 4, CTag::eRelPath(89));
  }
  if (to) {
    AddRefDMs(to, 5, CTag::eRelPath(88));
    AddRefDMs(to, 6, CTag::eRelPath(89));
  }
  // Paths 90 and 91 are applied below the information child here, but below the element itself for
  // equipment and harnesses.
  if (info) {
    AddRefDMs(info, 7, CTag::eRelPath(90));
    AddRefDMs(info, 8, CTag::eRelPath(91));
  }
}

void CDBElecWire::PersistObj(CDBOrmTableBaseW& table) {
  table.AddValue(static_cast<DWORD>(meChgInfo));
  table.AddValue(static_cast<DWORD>(meState));
  for (const std::wstring* text : {&msNameSys, &msNameNo, &msNameSec, &msHarn, &msType, &msWSize, &msEMC, &msColor,
                                   &msLength, &msRoute, &msScreen, &msTwist})
    table.AddValue(*text);
  // The from end writes its whole block of values before the to end starts. A missing end still
  // writes its defaults, which keeps the later columns in place.
  for (const SElecWireEnd* end : {&mCFrom, &mCTo}) {
    for (const std::wstring* text : {&end->msRFD, &end->msCont, &end->msFunc, &end->msScreen, &end->msWCC})
      table.AddValue(*text);
    table.AddValue(end->muScrType);
    pressel_pubdb_elems::AddSigned(table, end->miNetAnaCode);
  }
  pressel_pubdb_elems::AddRunIds(table);
  table.AddValue(uGetID());
}
