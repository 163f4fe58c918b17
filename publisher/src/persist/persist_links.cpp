// The module's database links: the link map, selection groups, links and
// link groups, and the link types of references.
#include "database/pubdb_rows.h"
#include "database/pubdb_tables.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/tag.h"
#include "tags/tag_refs.h"

// The key keeps the two numbers apart, so that (12, 3) and (1, 23) stay two links.
void CMod::AddDBLink(DWORD pubFileId, DWORD actId, const std::wstring& text, DWORD linkId, bool hasLinkGrp) {
  // Index assignment replaces an entry already held under the same key, so a second call for the
  // same file, act and text leaves only the newer id and flag.
  mmapDBLinks[TDBLinkKey(pubFileId, actId, text)] = SDBLink{linkId, hasLinkGrp};
}

// Callers read 0 as "not written yet", so an entry stored with id 0 looks the same as a missing
// one.
DWORD CMod::uHasDBLink(DWORD pubFileId, DWORD actId, const std::wstring& text) const {
  const auto found = mmapDBLinks.find(TDBLinkKey(pubFileId, actId, text));
  return found == mmapDBLinks.end() ? 0 : found->second.muLinkID;
}

// One new id is shared by a row per frame. An empty selection uses up no id and yields 0, which
// the links then carry as their group.
DWORD CMod::DoSelGrpEntry(CDBTabs& tabs, const TSelection& selection) {
  if (selection.empty()) return 0;
  const DWORD id = static_cast<DWORD>(iPersistNewInx(tabs.mCInxSelGrp));
  for (const auto& [frame, text] : selection) {
    CDBSelGrp row;
    row.muSelGrpID = id;
    row.muFrameID = frame;
    row.msSel = text;
    tabs.mCSelGrp.Persist(row);
  }
  return id;
}

// Writes one link per target, all sharing one selection group. For acts 5 and 9 it takes a group
// id, writes two links and two members, leaves linkId at the last link and returns true. A single
// target gives linkGrpId 0 and false; no target leaves both ids 0.
bool CMod::oDoLinkEntries(CDBTabs& tabs, const TLinkTargets& targets, const TSelection& selection, DWORD refType,
                          DWORD& linkId, DWORD& linkGrpId) {
  const DWORD selGrp = DoSelGrpEntry(tabs, selection);
  const bool group = targets.size() > 1;
  linkGrpId = group ? static_cast<DWORD>(iPersistNewInx(tabs.mCInxLinkGrp)) : 0;
  linkId = 0;
  for (const auto& [act, title] : targets) {
    CDBLink link;
    link.muActID = act;
    link.muSelGrpID = selGrp;
    link.muRefType = refType;
    link.msRefTitle = title;
    tabs.mCLink.Persist(link);
    linkId = link.uGetID();
    if (group) {
      CDBLinkGrp member;
      member.muLinkGrpID = linkGrpId;
      member.muLinkID = linkId;
      tabs.mCLinkGrp.Persist(member);
    }
  }
  return group;
}

namespace pressel_persist_links {
const std::wstring& rsName(unsigned id, const CFileHead* head) {
  return CTag::rsGet(static_cast<CTag::eName>(id), head);
}
// A name the head leaves empty must match nothing, or a reference without target text would take
// its type.
bool oIsName(const std::wstring& tag, unsigned id, const CFileHead* head) {
  const std::wstring& name = rsName(id, head);
  return !name.empty() && tag == name;
}
}  // namespace pressel_persist_links

DWORD CMod::uGetDBRefTypeByRefTag(const CTagRexDM& reference) const {
  using pressel_persist_links::oIsName;
  const std::wstring& tag = reference.msTargetText;
  const CFileHead* head = mpCFileHead;
  if (oIsName(tag, 194, head)) return 21;
  if (oIsName(tag, 165, head)) return 22;
  // Name 170 counts only when name 167 is empty for this head; otherwise a tag equal to 170 falls
  // through to the later tests.
  if (!pressel_persist_links::rsName(167, head).empty() ? oIsName(tag, 167, head) : oIsName(tag, 170, head))
    return 23;
  if (oIsName(tag, 171, head)) return 24;
  if (oIsName(tag, 43, head)) return 25;
  if (oIsName(tag, 232, head)) return 27;
  if (oIsName(tag, 234, head)) return 28;
  if (oIsName(tag, 236, head)) return 29;
  if (oIsName(tag, 78, head)) return 26;
  if (tag == L"cascade") return 36;
  if (oIsName(tag, 166, head)) return 35;
  return 33;
}

// The target type is itself the result except in two cases: 5 with the text "cascade" becomes 16,
// and 13 with name 166 becomes 15.
DWORD CMod::uGetDBRefTypeByXref(const CTagXREF& reference) const {
  const DWORD type = static_cast<DWORD>(reference.meTargetType);
  if (type == 5 && reference.msTargetText == L"cascade") return 16;
  if (type == 13 && pressel_persist_links::oIsName(reference.msTargetText, 166, mpCFileHead)) return 15;
  return type;
}
