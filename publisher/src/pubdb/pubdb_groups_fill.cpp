// Content rows the fill builds itself: chapters of module groups with their
// modules and container alternatives, chapters of sub-TOC groups with each
// sub-TOC's title, act, content group and status rows, and file entries.
#include <memory>
#include <string>
#include <vector>

#include "folivo/helper.h"
#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/files.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "helpers/dm_key.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/wiring_mod.h"
#include "persist/persist_steps.h"
#include "persist/toc_db_props.h"
#include "pressel/creation.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_cont_row.h"
#include "database/pubdb_rows.h"
#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "tags/tag_refs.h"

namespace pressel_pubdb_groups_fill {
// A content row of the group with its next sequence number; its id.
DWORD uPersistCont(CDBTabs& t, CTocDBProps& props, DWORD level, DWORD act, DWORD parent, DWORD layout,
                   const std::wstring& number, const std::wstring& text, const std::wstring& tooltip = {}) {
  return pressel_pubdb_toc::uPersistCont(t, props, ++props.muSeq, level, act, parent, layout, number, text, tooltip);
}

// A chapter's TitleChap row, recorded in the group's chapter lists.
void PersistChapter(CDBTabs& t, CTocDBProps& props, const std::wstring& title) {
  CDBTitleChap chapter;
  chapter.msTxt = title;
  t.mCTitleChap.Persist(chapter);
  props.PushTitle(title, 0, chapter.uGetID());
}

std::wstring sModTitle(const CMod& module) { return module.rsGetTechname() + L" - " + module.rsGetInfoname(); }

void PersistMissingRef(CDBTabs& t, DWORD contId, const std::wstring& code) {
  CDBExternalRef ref;
  ref.muContID = contId;
  ref.muPubFileID = 1;
  ref.msMCode = code;
  ref.muRefState = 1;
  t.mCExternalRef.Persist(ref);
}

// The titles of the stack's TOCs that hold the entry, each followed by " / ".
std::wstring sTitlePath(const std::vector<std::unique_ptr<CTocDBProps>>& groups, const CTocEntry& entry) {
  std::wstring path;
  for (const auto& record : groups) {
    bool above = record.get() == groups.front().get();
    for (const CTocEntry* parent = entry.pCGetParent(); !above && parent != nullptr; parent = parent->pCGetParent())
      above = parent == record->mpCTocEntry;
    if (above) path += (record->mpCTocEntry ? record->mpCTocEntry->rsGetTitle() : std::wstring()) + L" / ";
  }
  return path + entry.rsGetTitle();
}

}  // namespace pressel_pubdb_groups_fill

void CDBPublish::PersistModGroups(const std::vector<CMod*>& mods, TFileHashPair& hashes, CTocDBProps& props,
                                  DWORD parentContId, const std::wstring& numPrefix, bool groupSorted, DWORD level,
                                  DWORD& count) {
  using namespace pressel_pubdb_groups_fill;
  CMessage& hub = rCGetMsgInst();
  CDBTabs& t = *mpCTabs;
  CDBModList list;
  list.assign(mods.begin(), mods.end());
  TModGroupMap groups;
  list.GroupModsBySNS(groupSorted, groups);
  const std::wstring total = sGetStrW(static_cast<DWORD>(mods.size()));
  DWORD chapter = 0;
  for (auto& [key, members] : groups) {
    const std::wstring number = numPrefix + sGetStrW(++chapter);
    const std::wstring groupTitle = sGetModGroupTitle(members, true);
    const std::wstring title = key + (groupTitle.empty() ? std::wstring(L" ...") : groupTitle);
    PersistChapter(t, props, title);
    const DWORD chapterCont = uPersistCont(t, props, level, 1, parentContId, 1, number, title);
    if (groupTitle.empty() && groupSorted) {
      PersistModGroups(members, hashes, props, chapterCont, number + L".", false, level + 1, count);
      continue;
    }
    DWORD position = 0;
    for (CMod* module : members) {
      const std::wstring modNumber = number + L"." + sGetStrW(++position);
      hub.Write(MSG_POOL_PROGRESS, pressel_msg::kProgressText, sGetStrW(position) + L"/" + total);
      hub.Write(MSG_FILE, pressel_msg::kCreateDatabaseEntriesDataModule36574, module->rsGetDsFile(), modNumber);
      DWORD act = 0, contId = 0;
      if (module->oIsContainer()) {
        module->PersistContainer(t, props, 1);
        act = module->rvuGetDBActIDs().empty() ? 0 : module->uGetLastDBActID();
        contId = uPersistCont(t, props, level + 1, act, chapterCont, 11, modNumber, sModTitle(*module));
        PersistContainerRefs(*module, props, hashes, 1, act, level + 2, contId);
      } else {
        act = uPersistModule(*module, props, hashes, 1, 1, 0);
        if (act != 0) contId = uPersistCont(t, props, level + 1, act, chapterCont, 1, modNumber, sModTitle(*module));
      }
      if (act != 0) module->PersistAct2Conts(t.mCAct2Servlet, props.muContGrpID, contId);
      ++count;
    }
  }
}

void CDBPublish::PersistContainerRefs(const CMod& container, CTocDBProps& props, TFileHashPair& hashes, DWORD tocActId,
                                      DWORD parentActId, DWORD level, DWORD parentContId) {
  using namespace pressel_pubdb_groups_fill;
  CDBTabs& t = *mpCTabs;
  CPubMainBase* run = mpRun;
  const bool electric = run != nullptr && run->oIsCreateElectric();
  for (const CTagRexDM* alternative : pressel_persist::vModRexDMs(container)) {
    CMod* module = alternative->miLinkState == 2 ? nullptr : alternative->mpTargetMod;
    if (module != nullptr) {
      if (electric && oIsWiringMod(module)) continue;
      const DWORD act = uPersistModule(*module, props, hashes, tocActId, parentActId, 0);
      const DWORD contId = uPersistCont(t, props, level, act, parentContId, 1, std::wstring(), sModTitle(*module));
      module->PersistAct2Conts(t.mCAct2Servlet, props.muContGrpID, contId);
    } else if (!alternative->rsGetDMC().empty()) {
      const DWORD contId = uPersistCont(t, props, level, 2, parentContId, 1, std::wstring(),
                                        L"DBT_NO_MOD," + alternative->rsGetDMC());
      PersistMissingRef(t, contId, alternative->rsGetDMC());
    } else {
      uPersistCont(t, props, level, 2, parentContId, 16, std::wstring(), L"DBT_NO_MOD," + container.rsGetDMC());
    }
  }
}

void CDBPublish::PersistTocGroups(const std::vector<CTocEntryTOC*>& tocs, TFileHashPair& hashes,
                                  std::vector<std::unique_ptr<CTocDBProps>>& groups, const std::wstring& numPrefix,
                                  bool groupSorted, DWORD level, DWORD& count) {
  using namespace pressel_pubdb_groups_fill;
  if (groups.empty()) return;
  CMessage& hub = rCGetMsgInst();
  CDBTabs& t = *mpCTabs;
  CDBTocList list;
  list.assign(tocs.begin(), tocs.end());
  TTocGroupMap byCode;
  list.GroupTocsByCode(groupSorted, byCode);
  const std::wstring total = sGetStrW(static_cast<DWORD>(tocs.size()));
  DWORD chapter = 0;
  for (auto& [key, members] : byCode) {
    CTocDBProps& main = *groups.front();
    const std::wstring number = numPrefix + sGetStrW(++chapter);
    const std::wstring groupTitle = sGetTocGroupTitle(members, true);
    const std::wstring title = key + (groupTitle.empty() ? std::wstring(L" ...") : groupTitle);
    PersistChapter(t, main, title);
    // The group chapters hang below the version's root content row.
    const DWORD root = main.mpCTocEntry != nullptr ? main.mpCTocEntry->uGetDBContID() : 0;
    const DWORD chapterCont = uPersistCont(t, main, level, 1, root, 1, number, title);
    if (groupTitle.empty() && groupSorted) {
      PersistTocGroups(members, hashes, groups, number + L".", false, level + 1, count);
      continue;
    }
    DWORD position = 0;
    for (CTocEntryTOC* sub : members) {
      hub.Write(MSG_POOL_PROGRESS, pressel_msg::kProgressText, sGetStrW(++position) + L"/" + total);
      hub.Write(MSG_FILE, pressel_msg::kCreateDatabaseEntriesSubToc, sub->rsGetFile());
      DWORD titleTocId = 0;
      const DWORD actId = pressel_pubdb_toc::uPersistSubTocAct(t, *sub, sTitlePath(groups, *sub), titleTocId);
      // Every sub-TOC hands its act to its entries, the first of a group too.
      sub->SetDBTocActIDToChildren(actId);
      const DWORD subNumber = position;
      sub->SetDBContID(uPersistCont(t, main, level + sub->uGetLevel() + 1, actId, chapterCont, 10,
                                    number + L"." + sGetStrW(subNumber), sub->rsGetLinkTitle()));
      auto record = std::make_unique<CTocDBProps>();
      record->muMainActID = actId;
      record->muContGrpID = static_cast<DWORD>(iPersistNewInx(t.mCInxContGrp));
      record->muTitleTocID = titleTocId;
      record->mpCTocEntry = sub;
      CDBAct2Servlet servlet;
      servlet.muActID = actId;
      servlet.muGrpID = record->muContGrpID;
      t.mCAct2Servlet.Persist(servlet);
      CDBAct2File frame;
      frame.muActID = actId;
      frame.muFrameID = 4;
      frame.muPubFileID = 4;
      t.mCAct2File.Persist(frame);
      groups.push_back(std::move(record));
      PersistTocStatus(t.mCStatusInfo, 2, actId, sub->rsGetCode(), sub);
      count += uFillTocContent(*sub, hashes, groups, level + sub->uGetLevel() + 1,
                               number + L"." + sGetStrW(subNumber) + L".");
    }
  }
}

void CDBPublish::PersistTocFileEntry(CTocEntryFile& entry, CTocDBProps& props, TFileHashPair& hashes) {
  using namespace pressel_pubdb_groups_fill;
  CDBTabs& t = *mpCTabs;
  CPubMainBase* run = mpRun;
  DWORD actId = 2;
  std::wstring prefix;
  if (!entry.oIsFlagExist()) {
    prefix = L"DBT_NO_MOD,";
  } else if (entry.oIsFlagPDF()) {
    const std::wstring path = (run != nullptr ? run->rsGetPathInModule() : std::wstring()) + L"/" + entry.rsGetFile();
    double created = 0, modified = 0;
    std::string author, title;
    std::string narrow = sToString(path);
    CPDFHelper::oGetMetadata(narrow, &created, &modified, &author, &title, nullptr);
    CDBTitleMod titleMod;
    titleMod.msTxt = entry.rsGetTitle();
    t.mCTitleMod.Persist(titleMod);
    CDBAct act;
    act.muTitleTocID = props.muTitleTocID;
    act.muTitleChapID = props.uGetLastActID();
    act.muTitleModID = titleMod.uGetID();
    act.muTitleSubType = 1;
    act.msTitleSub = entry.rsGetTitle();
    act.muCntxt = 1;
    act.muActType = 9;
    t.mCAct.Persist(act);
    actId = act.uGetID();
    std::wstring name, ext;
    SplitPath(entry.sGetFullName(), nullptr, &name, &ext);
    const std::wstring folder = sGetDraftReleaseDir(run != nullptr && run->oIsCreaDRAFT(), true) + L"XML";
    CDBFile file(13, folder, name, ext, ext, sGetFileHashMD5(path, folder, name, ext, hashes), hashes.first, nullptr);
    t.mCPubFile.Persist(file);
    const double fileTime = dGetTimeUTC(iGetFileTime(path, 0));
    CDBStatusInfo status(actId, file.uGetID(), entry.rsGetFile(), nullptr);
    status.SetTypes(0, 9, 1);
    status.SetNames(msModelic, entry.rsGetTitle(), std::wstring());
    status.SetIssue(L"001", L"00", 1, static_cast<DWORD>(dGetPdfDbDate(modified, created, fileTime)));
    status.SetSecurity(0, L"00", std::wstring(), std::wstring(), std::wstring(), std::wstring(),
                       sToWString(sGetPdfDescription(title, author)));
    t.mCStatusInfo.Persist(status);
    CDBAct2File frame;
    frame.muActID = actId;
    frame.muFrameID = 4;
    frame.muPubFileID = file.uGetID();
    t.mCAct2File.Persist(frame);
    CDBAct2Servlet servlet;
    servlet.muActID = actId;
    servlet.muGrpID = muContGrpID;
    t.mCAct2Servlet.Persist(servlet);
  } else {
    CPubMainBase::gmVXInternalLog.WritePubLine(entry.rsGetFile(), L"file type not implemented yet!");
    prefix = L"DBT_NO_MOD,";
  }
  const DWORD parent = entry.pCGetParent() != nullptr ? entry.pCGetParent()->uGetDBContID() : 0;
  entry.SetDBContID(uPersistCont(t, props, entry.uGetLevel(), actId, parent, entry.oIsFlagExist() ? 1 : 16,
                                 std::wstring(), prefix + entry.rsGetTitle(), entry.rsGetFile()));
}
