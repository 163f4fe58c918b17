// References to other modules, cross references and the references of
// hotspots as database links; references to modules outside the
// publication as ExternalRef rows.
#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "fundel/strings.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "input/graph.h"
#include "module/mod.h"
#include "module/wiring_mod.h"
#include "persist/persist_steps.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pubdb/db_publish.h"
#include "tags/tag_figure.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"

namespace pressel_persist_refs {
std::wstring sBaseTitle(const CMod& module) { return module.rsGetTechname() + L" - " + module.rsGetInfoname(); }
// Looks at the direct parent only; a reference nested deeper inside a hotspot is not recognised.
bool oIsHotspotChild(const CTagElement& element) {
  const CTagElement* parent = element.pGetParentTagElement();
  return parent != nullptr && parent->eGetType() == eTagHotspot;
}
const std::wstring& rsDMCText(const CTagRexDM& reference) {
  // The function returns a reference, so the empty text has to outlive the call.
  static const std::wstring empty;
  return reference.mpDmc ? reference.mpDmc->rsGetDMC() : empty;
}
// The run sets the message hub's debug flag from its own.
bool oDebug() { return rCGetMsgInst().oIsDebug(); }
// Gives one character per input character: codes below 256 are kept as one byte, anything above
// becomes a question mark.
std::string sNarrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 256 ? static_cast<char>(c) : '?';
  return out;
}
void DebugLine(int tag, const CTagRexDM& reference, DWORD linkId, DWORD singleId, DWORD groupId, bool group) {
  // Leaves before the line is built, so a run without debugging pays nothing for the string work.
  if (!oDebug()) return;
  pressel_persist::AppendDebugText("[ModWrite::PersistRefDMs." + std::to_string(tag) + "]" +
                                   " RefDM=" + sNarrow(rsDMCText(reference)) + ", LinkID=" + std::to_string(linkId) +
                                   ", SingleLinkID=" + std::to_string(singleId) +
                                   ", LinkGrpID=" + std::to_string(groupId) +
                                   ", oHasLinkGrp = " + (group ? "true" : "false") + "\r\n");
}
// The key of a cross reference: its target id, "|VX|" and the referred
// fragment, or for a hotspot target its application-structure name.
std::wstring sXrefKey(const CTagXREF& reference, const CTagElement* target) {
  // Id "fig1" with fragment "hs2" gives "fig1|VX|hs2". The fragment wins over the hotspot name,
  // and a null target is allowed, leaving just the id.
  std::wstring key = reference.msRefId;
  if (!reference.msTarget.empty())
    key += L"|VX|" + reference.msTarget;
  else if (target != nullptr && target->eGetType() == eTagHotspot)
    key += L"|VX|" + static_cast<const CTagHotspot*>(target)->msApsName;
  return key;
}
// The bits of the procedure groups the reference lies in.
DWORD uContextBits(const CTagElement& reference, const CFileHead* head) {
  const std::wstring& reqconds = CTag::rsGet(static_cast<CTag::eName>(222), head);
  const std::wstring& mainfunc = CTag::rsGet(static_cast<CTag::eName>(44), head);
  const std::wstring& closereqs = CTag::rsGet(static_cast<CTag::eName>(238), head);
  const bool older = head == nullptr || head->uGetSchemaMajor() < 4;
  // Climbs from the parent outwards and stops at the first matching ancestor, so the innermost
  // group decides and one call returns a single bit or 0. The caller combines the bits of several
  // references.
  for (const CTagElement* up = reference.pGetParentTagElement(); up != nullptr; up = up->pGetParentTagElement()) {
    const std::wstring& name = up->rsGetName();
    if (name == reqconds) return 1;
    if (name == mainfunc) return 2;
    // The literal name "closeup" is accepted only for schema majors below 4, or when there is no
    // file head to ask.
    if (name == closereqs || (older && name == L"closeup")) return 4;
  }
  return 0;
}
}  // namespace pressel_persist_refs

// Adds what one act of the holder contributes to a link. Callers with several acts call it once
// per act index with the same containers, so entries for further acts accumulate in targets.
// Figure parts and legend elements are handed on to GetFigGraphTrgt; other elements get a title
// here and their id as the selection.
void CMod::GetInfos4DBLink(const CTagElement& referrer, const CTagElement& referenced, const CMod& holder,
                           DWORD actIndex, TLinkTargets& targets, TSelection& selection) const {
  const eTagType type = referenced.eGetType();
  if ((type >= eTagFigure && type <= eTagHotspot) || type == eTagLegTerm || type == eTagLegDef) {
    holder.GetFigGraphTrgt(referrer, referenced, actIndex, targets, selection);
    return;
  }
  // The link texts of tables and cascades are read, never changed.
  CTagElement& element = const_cast<CTagElement&>(referenced);
  std::wstring title;
  if (type == eTagTable || type == eTagCascade) {
    // A table with link number "3" and title "Bolts" gives "DBT_TAB,3 DBT_BRAKES,Bolts"; without a
    // title it stays "DBT_TAB,3".
    title = (type == eTagTable ? L"DBT_TAB," : L"DBT_PARA,") + element.sGetLinkNum();
    const std::wstring text = element.sGetLinkTitle();
    if (!text.empty()) title += L" DBT_BRAKES," + text;
  } else {
    title = L"DBT_NOTITLE";
  }
  // An act index beyond the holder's acts adds no target, but the selection is still set.
  if (actIndex < holder.uGetDBActNum()) targets[holder.uGetDBActID(actIndex)] = title;
  selection[8] = referenced.rsGetId();
}

// Fills actIds and titles in step: entry i of one belongs to entry i of the other. A container
// yields the acts of its usable alternatives, a found fragment the acts its element leads to,
// anything else every act of the target. Only the fragment case touches selection.
void CMod::GetRefDMAct2Title(const CTagRexDM& reference, const CMod& target, TSelection& selection,
                             std::vector<DWORD>& actIds, std::vector<std::wstring>& titles) {
  using pressel_persist_refs::sBaseTitle;
  if (target.oIsContainer()) {
    for (const CTagRexDM* alternative : pressel_persist::vModRexDMs(target)) {
      if (alternative->miLinkState == 1 || alternative->miLinkState == 2 || !alternative->mpTargetMod) continue;
      for (DWORD act : alternative->mpTargetMod->rvuGetDBActIDs()) {
        actIds.push_back(act);
        titles.push_back(sBaseTitle(*alternative->mpTargetMod));
      }
    }
    return;
  }
  const std::wstring base = sBaseTitle(target);
  const CTagElement* element = reference.msTarget.empty() ? nullptr : target.pGetTagElementById(reference.msTarget);
  if (element != nullptr) {
    // Collecting by act first means that an act reached more than once yields one entry, not
    // several links.
    TLinkTargets local;
    TSelection localSel;
    for (DWORD i = 0; i < target.uGetDBActNum(); ++i)
      target.GetInfos4DBLink(reference, *element, target, i, local, localSel);
    selection = localSel;
    for (const auto& [act, title] : local) {
      actIds.push_back(act);
      // The module title comes first and the element's title after the slash, as in "Pump -
      // Removal / DBT_TAB,3".
      titles.push_back(base + L" / " + (title.empty() ? std::wstring(L"DBT_NOTITLE") : title));
    }
    return;
  }
  for (DWORD act : target.rvuGetDBActIDs()) {
    actIds.push_back(act);
    titles.push_back(base);
  }
}

// Keeps one ExternalRef row per key for as long as externalRefs lives. The first reference writes
// the row and stores its id; later ones with the same key only take that id over.
void CMod::PersistREFDMsUnavail(CDBTabs& tabs, TExternalRefs& externalRefs, DWORD pubFileId,
                                const std::wstring& supRef, CTagRexDM& reference) {
  const std::wstring& code = pressel_persist_refs::rsDMCText(reference);
  std::wstring key;
  // The file id enters the key only together with a supRef. Without one the row is written for
  // file 1 whatever pubFileId says, so references from different modules to the same code and
  // target share it.
  if (!supRef.empty()) key = std::to_wstring(pubFileId) + L"\t" + supRef;
  key += code + L"\t" + reference.msTarget;
  DWORD id = 0;
  const auto found = externalRefs.find(key);
  if (found == externalRefs.end()) {
    CDBExternalRef row;
    row.muContID = 1;
    row.muPubFileID = supRef.empty() ? 1 : pubFileId;
    row.msSupRefIdent = supRef;
    row.msMCode = code;
    row.msRefTarget = reference.msTarget;
    row.muRefState = 1;
    tabs.mCExternalRef.Persist(row);
    id = row.uGetID();
    externalRefs.emplace(key, id);
  } else {
    id = found->second;
  }
  // Set on a hit as well as after a new row, so every reference that comes through here knows its
  // id.
  reference.muDBId = id;
  if (pressel_persist_refs::oDebug())
    pressel_persist::AppendDebugText("[ModWrite::PersistRefDMsUnavail] RefDM=" + pressel_persist_refs::sNarrow(code) +
                                     ", LinkID=" + std::to_string(id) + ", ExternalRef\r\n");
}

void CMod::PersistREFDMs(CPubMainBase* run, CDBTabs& tabs, TExternalRefs& externalRefs) {
  PersistREFDMsOf(run, tabs, externalRefs, pressel_persist::vModRexDMs(*this));
}

// Works in two passes. The first sorts out references that need no link and groups the rest by
// target key; the second writes the links once per group, taken from its first reference, and then
// the File2DMLink rows that point to them. Doing it per reference would repeat the links for each
// mention of the same target.
void CMod::PersistREFDMsOf(CPubMainBase* run, CDBTabs& tabs, TExternalRefs& externalRefs,
                           const std::vector<CTagRexDM*>& references) {
  using namespace pressel_persist_refs;
  std::map<std::wstring, std::vector<CTagRexDM*>> groups;
  for (CTagRexDM* reference : references) {
    const int state = reference->miLinkState;
    // Direct children of hotspots are left to PersistRefInHotspot, which stores them under the
    // graphic's file id instead of the module's.
    if (oIsHotspotChild(*reference) || state == 2 || state == 4 || state == 6) continue;
    if (state == 1) {
      PersistREFDMsUnavail(tabs, externalRefs, muDBFileID, std::wstring(), *reference);
      continue;
    }
    // Has to come before the key is built, since the fragment lookup and the second pass both
    // dereference the target module.
    if (reference->mpTargetMod == nullptr) continue;
    std::wstring key = rsDMCText(*reference);
    // The fragment joins the key only when the target module holds it. A reference to an unknown
    // fragment therefore falls into the same group as one to the whole module.
    if (!reference->msTarget.empty() && reference->mpTargetMod->pGetTagElementById(reference->msTarget))
      key += L"|VX|" + reference->msTarget;
    groups[key].push_back(reference);
  }
  const bool wiring = run != nullptr && run->oIsCreateElectric() && oIsWiringMod(this);
  const DWORD mainAct = run && run->pCGetDBPublish() ? run->pCGetDBPublish()->uGetMainActID() : 0;
  for (const auto& entry : groups) {
    const std::wstring& key = entry.first;
    const std::vector<CTagRexDM*>& group = entry.second;
    CTagRexDM& first = *group.front();
    const CMod& target = *first.mpTargetMod;
    DWORD context = 0;
    // The context stays 0 unless both ends have type 57. A container counts as such a target as
    // soon as one of its alternatives with a known module has that type.
    if (eGetTypeTag() == 57) {
      bool procedural = target.eGetTypeTag() == 57;
      if (target.oIsContainer()) {
        procedural = false;
        for (const CTagRexDM* alternative : pressel_persist::vModRexDMs(target))
          procedural = procedural || (alternative->mpTargetMod && alternative->mpTargetMod->eGetTypeTag() == 57);
      }
      if (procedural)
        for (const CTagRexDM* reference : group) context |= uContextBits(*reference, mpCFileHead);
    }
    const bool hasElement = !first.msTarget.empty() && target.pGetTagElementById(first.msTarget) != nullptr;
    TSelection selection;
    std::vector<DWORD> acts;
    std::vector<std::wstring> titles;
    GetRefDMAct2Title(first, target, selection, acts, titles);
    const std::size_t n = acts.size();
    // Tested before any id is taken, so a target without acts leaves neither rows nor an unused
    // group id.
    if (n == 0) continue;
    const DWORD groupId = n >= 2 ? static_cast<DWORD>(iPersistNewInx(tabs.mCInxLinkGrp)) : 0;
    const DWORD selGrp = hasElement ? DoSelGrpEntry(tabs, selection) : 0;
    // 20 stands for a reference without a target text; otherwise the tag name of the target
    // decides.
    const DWORD refType = first.msTarget.empty() ? 20 : uGetDBRefTypeByRefTag(first);
    DWORD single = 0;
    for (std::size_t i = 0; i < n; ++i) {
      CDBLink link;
      link.muActID = acts[i];
      link.muSelGrpID = selGrp;
      link.muRefType = refType;
      link.msRefTitle = titles[i];
      tabs.mCLink.Persist(link);
      // The first reference collects the id of every link written for the group, not just the last
      // one.
      first.msetuDBIds.insert(link.uGetID());
      if (n == 1) {
        single = link.uGetID();
      } else {
        CDBLinkGrp member;
        member.muLinkGrpID = groupId;
        member.muLinkID = link.uGetID();
        tabs.mCLinkGrp.Persist(member);
      }
      DebugLine(1, first, link.uGetID(), n == 1 ? link.uGetID() : 0, groupId, n > 1);
    }
    const DWORD linkValue = n == 1 ? single : groupId;
    // Writes the row and the map entry together so they agree. Of the two id columns one is always
    // 0: a single link fills muLinkID, two or more fill muLinkGrpID.
    auto writeFile2DM = [&](DWORD fileId, DWORD actId, DWORD contextTag) {
      CDBFile2DMLink row;
      row.muPubFileID = fileId;
      row.muActID = actId;
      row.msRefIdent = key;
      row.muLinkID = n == 1 ? single : 0;
      row.muLinkGrpID = n == 1 ? 0 : groupId;
      row.muContextTag = contextTag;
      tabs.mCFile2DMLink.Persist(row);
      AddDBLink(fileId, actId, key, linkValue, n > 1);
    };
    const int tag = wiring ? 2 : 3;
    if (wiring) {
      // A wiring module's links are stored once, under file 1 and the main act, while other
      // modules get one row per act of their own file.
      writeFile2DM(1, mainAct, 0);
    } else {
      for (DWORD act : mvuDBActIDs) writeFile2DM(muDBFileID, act, context);
    }
    for (std::size_t i = 1; i < group.size(); ++i) {
      // The later references share the rows already written. With several links single is 0, so
      // nothing is added to their id sets here.
      if (single != 0) group[i]->msetuDBIds.insert(single);
      DebugLine(tag, *group[i], linkValue, single, groupId, n > 1);
    }
  }
}

// Handles one reference for one act; the caller supplies the act index. All checks that can end
// the call without output stand before the first row is written.
void CMod::PersistXREFs(CDBTabs& tabs, const CTagXREF& reference, DWORD actIndex) {
  if (reference.miCheckState == 1 || reference.miCheckState == 2) return;
  if (pressel_persist_refs::oIsHotspotChild(reference)) return;
  // Guards the indexing of mvuDBActIDs just below.
  if (actIndex >= uGetDBActNum()) return;
  const DWORD file = muDBFileID;
  const DWORD act = mvuDBActIDs[actIndex];
  const CTagElement* target = pGetTagElementById(reference.msRefId);
  if (target == nullptr) return;
  const std::wstring key = pressel_persist_refs::sXrefKey(reference, target);
  // A second reference with the same key in the same act finds the first one's entry and writes
  // nothing.
  if (uHasDBLink(file, act, key) != 0) return;
  TLinkTargets targets;
  TSelection selection;
  GetInfos4DBLink(reference, *target, *this, actIndex, targets, selection);
  const std::size_t n = targets.size();
  DWORD selGrp = 0, groupId = 0, last = 0;
  bool first = true;
  for (const auto& [targetAct, title] : targets) {
    if (targetAct == act) return;
    // The selection group is written with the first link and its id reused for the rest; an empty
    // selection leaves it 0.
    if (first && !selection.empty()) selGrp = DoSelGrpEntry(tabs, selection);
    CDBLink link;
    link.muActID = targetAct;
    link.muSelGrpID = selGrp;
    link.muRefType = uGetDBRefTypeByXref(reference);
    link.msRefTitle = title;
    tabs.mCLink.Persist(link);
    last = link.uGetID();
    if (n > 1) {
      // The group id is taken once, with the first of several links; the later members reuse it.
      if (first) groupId = static_cast<DWORD>(iPersistNewInx(tabs.mCInxLinkGrp));
      CDBLinkGrp member;
      member.muLinkGrpID = groupId;
      member.muLinkID = last;
      tabs.mCLinkGrp.Persist(member);
    }
    first = false;
  }
  CDBFile2InLink row;
  row.muPubFileID = file;
  row.muActID = act;
  row.msRefIdent = key;
  row.msDesTitle = reference.msDestTitle;
  // With no target at all, last is still 0, so the row is written with both ids 0.
  row.muLinkID = n <= 1 ? last : 0;
  row.muLinkGrpID = n <= 1 ? 0 : groupId;
  tabs.mCFile2InLink.Persist(row);
  AddDBLink(file, act, key, last, n > 1);
}

void CMod::PersistRefsInHotspots(CPubMainBase* run, CDBTabs& tabs, TExternalRefs& externalRefs) {
  // Without an act no link row can be written.
  if (mvuDBActIDs.empty()) return;
  for (const CTagFigure* figure : pressel_persist::vModFigures(*this))
    for (const std::unique_ptr<CTagFigGraph>& graphic : figure->rvGetFigGraphs()) {
      const CGraph* file = pressel_persist::pFindGraphic(run, *this, graphic->rsGetICN());
      // Graphics the data set does not know, and those whose file id is 0 or 1, contribute no
      // hotspot links.
      if (file == nullptr || file->uGetDBFileID() <= 1) continue;
      for (const std::unique_ptr<CTagHotspot>& hotspot : graphic->rvGetHotspots())
        for (const CTagElement* reference : hotspot->mvpCRefs)
          PersistRefInHotspot(tabs, *reference, *hotspot, file->uGetDBFileID(), externalRefs);
    }
}

void CMod::PersistRefInHotspot(CDBTabs& tabs, const CTagElement& reference, const CTagHotspot& hotspot,
                               DWORD graphicFileId, TExternalRefs& externalRefs) {
  const std::wstring& aps = hotspot.msApsName;
  // The hotspot name becomes part of the map key and the row's msSupRefIdent, and the first act is
  // read below, so neither may be missing.
  if (aps.empty() || mvuDBActIDs.empty()) return;
  auto linkValue = [](bool group, DWORD linkId, DWORD groupId) { return group ? groupId : linkId; };
  if (reference.eGetType() == eTagXREF) {
    const auto& xref = static_cast<const CTagXREF&>(reference);
    if (xref.miCheckState == 1 || xref.miCheckState == 2) return;
    const CTagElement* target = pGetTagElementById(xref.msRefId);
    if (target == nullptr) return;
    // A hotspot that points to the item carrying its own name would only link to itself. The item
    // is compared after sTrimZeros.
    if (target->eGetType() == eTagCSN && sTrimZeros(static_cast<const CTagCSN*>(target)->msItem) == aps) return;
    const std::wstring key = pressel_persist_refs::sXrefKey(xref, target);
    // The map key has the hotspot name in front, so another hotspot of the same graphic can link
    // to the same target. The row keeps the two parts in separate columns.
    const std::wstring link = aps + key;
    if (uHasDBLink(graphicFileId, mvuDBActIDs.front(), link) != 0) return;
    // The targets depend on the act, so links are made anew for each one; an act without targets
    // is passed over.
    for (DWORD i = 0; i < uGetDBActNum(); ++i) {
      TLinkTargets targets;
      TSelection selection;
      GetInfos4DBLink(xref, *target, *this, i, targets, selection);
      if (targets.empty()) continue;
      DWORD linkId = 0, groupId = 0;
      const bool group = oDoLinkEntries(tabs, targets, selection, uGetDBRefTypeByXref(xref), linkId, groupId);
      CDBFile2InLink row;
      row.muPubFileID = graphicFileId;
      row.muActID = mvuDBActIDs[i];
      row.msSupRefIdent = aps;
      row.msRefIdent = key;
      row.msDesTitle = xref.msDestTitle;
      row.muLinkID = group ? 0 : linkId;
      row.muLinkGrpID = group ? groupId : 0;
      tabs.mCFile2InLink.Persist(row);
      AddDBLink(graphicFileId, mvuDBActIDs[i], link, linkValue(group, linkId, groupId), group);
    }
    return;
  }
  if (reference.eGetType() != eTagRexDM) return;
  // The reference object keeps its ExternalRef id for the wiring writer.
  auto& refDM = const_cast<CTagRexDM&>(static_cast<const CTagRexDM&>(reference));
  const int state = refDM.miLinkState;
  if (state == 2 || state == 4 || state == 6) return;
  if (state == 1) {
    PersistREFDMsUnavail(tabs, externalRefs, graphicFileId, aps, refDM);
    return;
  }
  // Unlike the references outside hotspots, these also need their target module to be in the table
  // of contents.
  if (refDM.mpTargetMod == nullptr || !refDM.mpTargetMod->oIsInToc()) return;
  std::wstring key = pressel_persist_refs::rsDMCText(refDM);
  // The fragment is added without asking whether the target module holds it, which differs from
  // the key PersistREFDMsOf builds.
  if (!refDM.msTarget.empty()) key += L"|VX|" + refDM.msTarget;
  const std::wstring link = aps + key;
  // Testing the first act is enough, because the loop at the end registers all acts of the module
  // under this key in one go.
  if (uHasDBLink(graphicFileId, mvuDBActIDs.front(), link) != 0) return;
  TSelection selection;
  std::vector<DWORD> acts;
  std::vector<std::wstring> titles;
  GetRefDMAct2Title(refDM, *refDM.mpTargetMod, selection, acts, titles);
  TLinkTargets targets;
  // Turns the parallel lists into a map by act, as oDoLinkEntries expects; if an act occurs twice,
  // its last title stays.
  for (std::size_t i = 0; i < acts.size(); ++i) targets[acts[i]] = titles[i];
  const DWORD refType = refDM.msTarget.empty() ? 20 : uGetDBRefTypeByRefTag(refDM);
  DWORD linkId = 0, groupId = 0;
  const bool group = oDoLinkEntries(tabs, targets, selection, refType, linkId, groupId);
  // The links were written once above; each act of the module gets its own row pointing to that
  // same link or group.
  for (DWORD act : mvuDBActIDs) {
    CDBFile2DMLink row;
    row.muPubFileID = graphicFileId;
    row.muActID = act;
    row.msSupRefIdent = aps;
    row.msRefIdent = key;
    row.muLinkID = group ? 0 : linkId;
    row.muLinkGrpID = group ? groupId : 0;
    tabs.mCFile2DMLink.Persist(row);
    AddDBLink(graphicFileId, act, link, linkValue(group, linkId, groupId), group);
  }
}
