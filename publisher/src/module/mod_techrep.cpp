// The technical repository module: its items of one kind, their numbers
// per kind over the publication, their annotation and their list-item rows.
#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_rows.h"
#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "library/message_ids.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "tags/tag_proc.h"
#include "tags/tag_techrep.h"
#include "xml/node.h"

namespace pressel_mod_techrep {
// The item kinds by their element entries 81-89, in the order of comparison.
struct SKind {
  // Entry of the element name, which SetTRTypeByTagName compares with the name found in the
  // document.
  unsigned uEntry;
  eTagType eType;
  // Number that eGetDBModTypeSub returns for a module of this kind.
  DWORD uModTypeSub;
  // Selects the counter of the data set from which CreateNum takes the module's number.
  CPubDataSet::eTRKind eCounter;
};
// Everything that depends on the kind in a plain lookup sits in this table. A new kind needs a row
// here, and also a case in PersistExtended to have its items written.
const SKind kKinds[] = {
    {81, eTagTRAccpnl, 1105, CPubDataSet::eTRAccpnl},
    {82, eTagTREin, 1101, CPubDataSet::eTREin},
    {83, eTagTRCb, 1102, CPubDataSet::eTRCb},
    {85, eTagTRCon, 1109, CPubDataSet::eTRCon},
    {84, eTagTRConsupply, 1108, CPubDataSet::eTRConsupply},
    {86, eTagTROrganization, 1107, CPubDataSet::eTROrganization},
    {87, eTagTRPart, 1103, CPubDataSet::eTRPart},
    {88, eTagTRTool, 1106, CPubDataSet::eTRTool},
    {89, eTagTRZone, 1104, CPubDataSet::eTRZone},
};

// Null means that the type is in no row, as for a module whose kind has not been recognised, so
// callers must test the result.
const SKind* pKindOf(eTagType type) {
  for (const SKind& kind : kKinds)
    if (kind.eType == type) return &kind;
  return nullptr;
}

CPubDataSet* pRunDataSet(CPubMainBase* run) { return run != nullptr ? run->pCGetDataSet() : nullptr; }
}  // namespace pressel_mod_techrep

CModTechRep::CModTechRep() = default;

CModTechRep::~CModTechRep() {
  // The map only refers to the items by id, so it is emptied before the list of the items
  // themselves.
  mmapTRInfo.clear();
  mvpCTRInfo.clear();
  for (CTagCascade* cascade : mvpCCascade) delete cascade;
}

// Gives 0 as long as no kind from the table is set.
DWORD CModTechRep::eGetDBModTypeSub() const {
  const pressel_mod_techrep::SKind* kind = pressel_mod_techrep::pKindOf(meTRType);
  return kind != nullptr ? kind->uModTypeSub : 0;
}

// Takes the first row whose element name fits. A name that fits none leaves the type as it was.
void CModTechRep::SetTRTypeByTagName(const std::wstring& name) {
  for (const pressel_mod_techrep::SKind& kind : pressel_mod_techrep::kKinds) {
    const std::wstring& element = CTag::rsGet(CTag::eName(kind.uEntry), mpCFileHead);
    // A kind the issue does not have has an empty name and must not match.
    if (!element.empty() && element == name) {
      meTRType = kind.eType;
      return;
    }
  }
}

// The first item with an id stays the one that pGetTRInfoById finds. A repeat is reported and not
// entered in the map.
void CModTechRep::AddTR(const std::wstring& id, CTagTechRep* item) {
  if (!mmapTRInfo.emplace(id, item).second) rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kTechRepIDNotUniqueData, id);
}

CTagTechRep* CModTechRep::pGetTRInfoById(const std::wstring& id) const {
  const auto found = mmapTRInfo.find(id);
  return found != mmapTRInfo.end() ? found->second : nullptr;
}

void CModTechRep::ParseCascade(const CXmlNode& typeElement) {
  AddCasc(typeElement, CTag::eName(80), mpCRoot, 0, eXREFPara, mvpCCascade, false);
}

// Finds the items, sets the module's kind and builds one object per item. CreateNum, WriteExtended
// and PersistExtended work on the list filled here, so they have to come later.
void CModTechRep::ParseExtended(const CXmlNode& typeElement) {
  // Issue 4 has no item path: such a module selects nothing.
  const std::wstring& path = CTag::rsGet(CTag::eName(80), mpCFileHead);
  if (path.empty() || !typeElement) return;
  const CXmlNodeList items = typeElement.selectNodes(path);
  if (items.length() == 0) return;
  // The first item decides the kind for the whole module, and all other nodes are built as that
  // same kind.
  const std::wstring name = items.item(0).sBaseName();
  SetTRTypeByTagName(name);
  const CTag::eName kind = CTag::eGetCascElemName(name, mpCFileHead);
  // A name that belongs to no known entry yields no items.
  if (kind == CTag::eNameCount) return;
  for (const CXmlNode& node : items) {
    CTagTechRep* item = pCreateTRItem(node, kind);
    // Nodes for which no object was made leave no gap in the list, so the numbers of CreateNum
    // stay consecutive.
    if (item != nullptr) mvpCTRInfo.push_back(item);
  }
}

// Gives each item a link number made of the module's number and its place in the list. If the
// counter gives 2, three items become 2.1, 2.2 and 2.3.
void CModTechRep::CreateNum() {
  const pressel_mod_techrep::SKind* kind = pressel_mod_techrep::pKindOf(meTRType);
  CPubDataSet* dataSet = pressel_mod_techrep::pRunDataSet(mpRun);
  if (kind == nullptr || dataSet == nullptr) return;
  // The counter is asked once, ahead of the loop, so that all items share the leading number.
  // Without a kind or data set this point is not reached and the items keep the link number they
  // had.
  const std::wstring module = std::to_wstring(dataSet->uGetCntTR(kind->eCounter)) + L".";
  std::size_t position = 0;
  for (CTagTechRep* item : mvpCTRInfo) item->SetLinkNum(module + std::to_wstring(++position));
}

// The cascades are written first, then the information of each item in list order.
void CModTechRep::WriteExtended(CXmlDocument document, CXmlNode node) {
  WriteCascs(document, node, mvpCCascade);
  for (const CTagTechRep* item : mvpCTRInfo) Write_vxinfo(document, node, item);
}

namespace pressel_mod_techrep {
// One record per item of the kind's class, filled by the function.
template <class TItem, class TElem, class FFill>
void FillElems(const autovector<CTagTechRep*>& items, autovector<TElem*>& elems, FFill fill) {
  // Items of another class are passed over, so the result can be shorter than the list but keeps
  // its order.
  for (const CTagTechRep* item : items) {
    const auto* typed = dynamic_cast<const TItem*>(item);
    if (typed == nullptr) continue;
    auto* elem = new TElem();
    // The record enters the list before it is filled, so it already has a holder if the fill
    // function throws.
    elems.push_back(elem);
    fill(*typed, *elem);
  }
}

// The alternatives of an item with the text the function gives each.
template <class TAlt, class TElem, class FText>
void FillAlts(const std::vector<std::unique_ptr<CTagTRAlt>>& alts, TElem& elem, FText text) {
  // Every alternative is kept with its ids. One of another class than expected gets an empty text
  // instead of being dropped.
  for (const std::unique_ptr<CTagTRAlt>& alt : alts) {
    const auto* typed = dynamic_cast<const TAlt*>(alt.get());
    elem.mvAlts.push_back({alt->msAltId, alt->msApplicRefId, typed != nullptr ? text(*typed) : std::wstring()});
  }
}

// Stands in as the text function for kinds whose alternatives are listed by their ids alone.
template <class TAlt>
std::wstring sNoText(const TAlt&) {
  return {};
}
}  // namespace pressel_mod_techrep

// The function for each kind decides what a row shows: here the number as identifier and
// alternatives without text.
void CModTechRep::FillTRElemsAccpnl(autovector<STRElem*>& elems) const {
  using namespace pressel_mod_techrep;
  FillElems<CTagTRAccpnl>(mvpCTRInfo, elems, [](const CTagTRAccpnl& item, STRElem& elem) {
    elem.msIdent = item.msNumber;
    FillAlts<CTagTRAccpnlAlt>(item.mvAlts, elem, sNoText<CTagTRAccpnlAlt>);
  });
}

void CModTechRep::FillTRElemsEin(autovector<STRElem*>& elems) const {
  using namespace pressel_mod_techrep;
  // The item's own name becomes the text of the row, and each alternative brings a name of its
  // own.
  FillElems<CTagTREin>(mvpCTRInfo, elems, [](const CTagTREin& item, STRElem& elem) {
    elem.msIdent = item.msNumber;
    elem.msText = item.msName;
    FillAlts<CTagTREinAlt>(item.mvAlts, elem, [](const CTagTREinAlt& alt) { return alt.msName; });
  });
}

void CModTechRep::FillTRElemsCb(autovector<STRElem*>& elems) const {
  using namespace pressel_mod_techrep;
  FillElems<CTagTRCb>(mvpCTRInfo, elems, [](const CTagTRCb& item, STRElem& elem) {
    elem.msIdent = item.msNumber;
    elem.msText = item.msName;
    FillAlts<CTagTRCbAlt>(item.mvAlts, elem, [](const CTagTRCbAlt& alt) { return alt.msName; });
  });
}

void CModTechRep::FillTRElemsConsupply(autovector<STRElem*>& elems) const {
  using namespace pressel_mod_techrep;
  // Only the number is taken over, so these rows have an empty text and no alternatives.
  FillElems<CTagTRConsupply>(mvpCTRInfo, elems,
                             [](const CTagTRConsupply& item, STRElem& elem) { elem.msIdent = item.msNumber; });
}

void CModTechRep::FillTRElemsCon(autovector<STRElem*>& elems) const {
  using namespace pressel_mod_techrep;
  // The record itself gets no text here; the names come from the alternatives.
  FillElems<CTagTRCon>(mvpCTRInfo, elems, [](const CTagTRCon& item, STRElem& elem) {
    elem.msIdent = item.msNumber;
    FillAlts<CTagTRConAlt>(item.mvAlts, elem, [](const CTagTRConAlt& alt) { return alt.msName; });
  });
}

void CModTechRep::FillTRElemsOrganization(autovector<STRElem*>& elems) const {
  using namespace pressel_mod_techrep;
  FillElems<CTagTROrganization>(mvpCTRInfo, elems, [](const CTagTROrganization& item, STRElem& elem) {
    elem.msIdent = item.msMfc;
    // The text shows the first name and hints at more: A alone gives "A", A and B give "A,...".
    // All names, the first included, follow as alternatives.
    if (!item.vsNames.empty()) elem.msText = item.vsNames.front() + (item.vsNames.size() >= 2 ? L",..." : L"");
    // A name has no ids of its own, so both id fields stay empty.
    for (const std::wstring& name : item.vsNames) elem.mvAlts.push_back({std::wstring(), std::wstring(), name});
  });
}

void CModTechRep::FillTRElemsPart(autovector<STRElem*>& elems) const {
  using namespace pressel_mod_techrep;
  // A part is listed under its key: part number, "_", manufacturer code.
  FillElems<CTagTRPart>(mvpCTRInfo, elems, [](const CTagTRPart& item, STRElem& elem) {
    elem.msIdent = item.msId;
    elem.msText = item.msName;
  });
}

void CModTechRep::FillTRElemsTool(autovector<STRElem*>& elems) const {
  using namespace pressel_mod_techrep;
  FillElems<CTagTRTool>(mvpCTRInfo, elems, [](const CTagTRTool& item, STRElem& elem) {
    elem.msIdent = item.msNumber;
    elem.msText = item.msName;
    // Unlike the kinds listed by name, the alternatives of a tool bring their description as text.
    FillAlts<CTagTRToolAlt>(item.mvAlts, elem, [](const CTagTRToolAlt& alt) { return alt.msDescr; });
  });
}

void CModTechRep::FillTRElemsZone(autovector<STRElem*>& elems) const {
  using namespace pressel_mod_techrep;
  FillElems<CTagTRZone>(mvpCTRInfo, elems, [](const CTagTRZone& item, STRElem& elem) {
    elem.msIdent = item.msNumber;
    FillAlts<CTagTRZoneAlt>(item.mvAlts, elem, [](const CTagTRZoneAlt& alt) { return alt.msDescr; });
  });
}

// Turns the items into plain records by kind and hands them to PersistExtendedFinalize, which
// needs no knowledge of the item classes.
void CModTechRep::PersistExtended(CDBTabs& tables, DWORD id) {
  autovector<STRElem*> elems;
  switch (static_cast<int>(meTRType)) {
    case eTagTRAccpnl: FillTRElemsAccpnl(elems); break;
    case eTagTREin: FillTRElemsEin(elems); break;
    case eTagTRCb: FillTRElemsCb(elems); break;
    case eTagTRConsupply: FillTRElemsConsupply(elems); break;
    case eTagTRCon: FillTRElemsCon(elems); break;
    case eTagTROrganization: FillTRElemsOrganization(elems); break;
    case eTagTRPart: FillTRElemsPart(elems); break;
    case eTagTRTool: FillTRElemsTool(elems); break;
    case eTagTRZone: FillTRElemsZone(elems); break;
    // A module without a recognised kind writes no rows at all.
    default: return;
  }
  PersistExtendedFinalize(tables, elems, id);
}

// Writes one list-item row per record and one row for each of its alternatives, all under the same
// kind number.
void CModTechRep::PersistExtendedFinalize(CDBTabs& tables, const autovector<STRElem*>& elems, DWORD id) const {
  const DWORD actId = uGetDBActID(id);
  const DWORD kind = uGetTRTypeDBNum(static_cast<DWORD>(meTRType));
  for (const STRElem* elem : elems) {
    CDBListItem item(actId, elem->msIdent, kind, nullptr);
    item.mvsTexts = {elem->msText};
    // The item is persisted ahead of its alternatives, whose rows refer to it through uGetID.
    tables.mCListItem.Persist(item);
    for (const STRElem::SAlt& alt : elem->mvAlts) {
      CDBListItemAlt row(kind, item.uGetID(), alt.msIdent);
      row.mvsTexts = {alt.msText};
      tables.mCListItemAlt.Persist(row);
    }
  }
}
