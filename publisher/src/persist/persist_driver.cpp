// The module's acts: title, act, module file, act-to-file row, status row
// and applicability links, then the persistence of its content.
#include <cctype>

#include "brex/brex.h"
#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "input/dmc.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "persist/persist_steps.h"
#include "persist/toc_db_props.h"
#include "pressel/creation.h"
#include "pressel/run_query.h"
#include "tags/tag_applic.h"

void CTocDBProps::GetChapTitlePath(std::wstring& path) const {
  if (mvsChapTitles.empty()) return;
  std::wstring joined;
  for (std::size_t i = 0; i < mvsChapTitles.size(); ++i) {
    if (i) joined += L" / ";
    joined += mvsChapTitles[i];
  }
  path = joined;
}

namespace pressel_persist_driver {
std::wstring sModTitle(const CMod& module) { return module.rsGetTechname() + L" - " + module.rsGetInfoname(); }

DWORD uPersistTitle(CDBTabs& tabs, const CMod& module) {
  CDBTitleMod title;
  title.msTxt = sModTitle(module);
  tabs.mCTitleMod.Persist(title);
  return title.uGetID();
}

std::wstring sUpper(std::wstring text) {
  for (wchar_t& c : text)
    if (c < 128) c = static_cast<wchar_t>(std::toupper(static_cast<int>(c)));
  return text;
}
std::wstring sLower(std::wstring text) {
  for (wchar_t& c : text)
    if (c < 128) c = static_cast<wchar_t>(std::tolower(static_cast<int>(c)));
  return text;
}
}  // namespace pressel_persist_driver

void CMod::Persist(CPubMainBase* run, CDBTabs& tabs, const CTocDBProps& toc, TFileHashPair& hashes, DWORD tocActId,
                   DWORD parentActId, DWORD applicId) {
  using namespace pressel_persist_driver;
  const DWORD titleId = uPersistTitle(tabs, *this);
  const CTag::eRelPath type = eGetTypeTag();
  CDBAct act;
  act.muApplicID = applicId;
  act.muTitleTocID = toc.muTitleTocID;
  act.muTitleChapID = toc.uGetLastActID();
  act.muTitleModID = titleId;
  act.muTitleSubType = 1;
  act.muActType = type == 58 ? 4 : type == 68 ? 5 : 1;
  act.muCntxt = 1;
  tabs.mCAct.Persist(act);
  const DWORD actId = act.uGetID();
  mvuDBActIDs.push_back(actId);

  if (muDBFileID == 0 && mpCFileHead != nullptr) {
    std::wstring folder, name, ext;
    SplitPath(mpCFileHead->rsGetFile(), &folder, &name, &ext);
    if (!ext.empty() && ext[0] == L'.') ext.erase(0, 1);
    const std::wstring relative = sGetDraftReleaseDir(run != nullptr && run->oIsCreaDRAFT(), true) + L"XML";
    const std::wstring work = run ? run->rsGetPathWork() : std::wstring();
    const std::wstring full = work + L"/XML/" + name + (ext.empty() ? L"" : L"." + ext);
    const std::wstring hash = sGetFileHashMD5(full, relative, name, ext, hashes);
    CDBFile file(2, relative, name, ext, ext, hash, hashes.first, nullptr);
    tabs.mCPubFile.Persist(file);
    muDBFileID = file.uGetID();
  }
  pressel_persist::PersistAct2File(tabs.mCAct2File, actId, 4, muDBFileID, L"", L"", L"");
  auto servlet = std::make_unique<CDBAct2Servlet>();
  servlet->muActID = actId;
  mvpCAct2Servlets.push_back(std::move(servlet));
  PersistDMStatus(tabs.mCStatusInfo, tabs.mCStatusInfoEx, muDBFileID, actId, tocActId, parentActId, type);

  if (type != 66 && type != 71 && mpCFileHead != nullptr && mpCFileHead->eGetIssType() != 3 &&
      mpCFileHead->uGetSchemaMajor() <= 2)
    PersistApplics(run, tabs, pressel_persist::pModApplic(*this), pressel_persist::vModInlineApplics(*this));

  const DWORD index = uGetDBActNum() - 1;
  for (CTagTable* table : pressel_persist::vModTables(*this)) PersistTable(tabs, *table, toc, act, muDBFileID);
  for (CTagMedia* media : pressel_persist::vModMedias(*this))
    PersistMultimedia(run, tabs, *media, toc, act, muDBFileID, index, hashes);
  for (CTagFigure* figure : pressel_persist::vModFigures(*this))
    PersistFigure(run, tabs, *figure, toc, act, muDBFileID, index, hashes);
  for (CTagSymbol* symbol : pressel_persist::vModSymbols(*this)) PersistSymbol(run, tabs, *symbol, act, index, hashes);
  for (CTagXREF* reference : pressel_persist::vModXREFs(*this)) PersistXREFs(tabs, *reference, index);
  PersistExtended(tabs, index);
}

void CMod::PersistApplics(CPubMainBase* run, CDBTabs& tabs, CTagApplic* applic,
                          const std::vector<CTagApplic*>& inlines) {
  const CPubDataSet* dataSet = pressel_persist::pDataSet(run);
  bool linked = applic != nullptr;
  if (linked && !(dataSet && dataSet->oIsApplClassic())) {
    linked = !applic->oIsStateDefect();
    for (const CTagApplic* element : inlines) linked = linked && !element->oIsStateDefect();
    if (!linked) applic->SetStateDefect();
  }
  if (applic) PersistApplGroup2SI(tabs, pressel_persist::uApplGroupID(run, *applic, tabs.mCApplGroup), muDBSIID);
  for (CTagApplic* element : inlines)
    PersistApplGroup2SI(tabs, pressel_persist::uApplGroupID(run, *element, tabs.mCApplGroup), muDBSIID);
  if (applic) {
    PersistApplModel2SI(tabs, *applic, muDBSIID);
    if (linked)
      for (const CTagApplic* element : inlines) PersistApplModel2SI(tabs, *element, muDBSIID);
  }
}

void CMod::PersistContainer(CDBTabs& tabs, const CTocDBProps& toc, DWORD tocActId) {
  using namespace pressel_persist_driver;
  const DWORD titleId = uPersistTitle(tabs, *this);
  CDBAct act;
  act.muTitleTocID = toc.muTitleTocID;
  act.muTitleChapID = toc.uGetLastActID();
  act.muTitleModID = titleId;
  act.muTitleSubType = 1;
  act.muActType = 6;
  act.muCntxt = 0;
  tabs.mCAct.Persist(act);
  const DWORD actId = act.uGetID();
  mvuDBActIDs.push_back(actId);
  // The container has no file of its own: the seeded placeholder rows stand in.
  pressel_persist::PersistAct2File(tabs.mCAct2File, actId, 4, 4, L"", L"", L"");
  auto servlet = std::make_unique<CDBAct2Servlet>();
  servlet->muActID = actId;
  mvpCAct2Servlets.push_back(std::move(servlet));
  PersistDMStatus(tabs.mCStatusInfo, tabs.mCStatusInfoEx, 2, actId, tocActId, tocActId, eGetTypeTag());
}

void CMod::PersistAct2Conts(CDBOrmTableBaseW& table, DWORD groupId, DWORD contentId) {
  for (const std::unique_ptr<CDBAct2Servlet>& row : mvpCAct2Servlets) {
    if (!row->msSel.empty()) continue;
    row->muGrpID = groupId;
    row->msSel = std::to_wstring(contentId);
    table.Persist(*row);
  }
}

void CMod::PersistDMStatus(CDBOrmTableW& status, CDBOrmTableBaseW& statusEx, DWORD pubFileId, DWORD actId,
                           DWORD tocActId, DWORD parentActId, CTag::eRelPath typeTag) {
  if (mpCFileHead == nullptr) return;
  muDBSIID = uPersistDMStatusStatic(status, statusEx, pubFileId, actId, tocActId, parentActId, typeTag,
                                    *mpCFileHead, mCStatus, eGetDBModTypeSub());
}

DWORD CMod::uPersistDMStatusStatic(CDBOrmTableW& status, CDBOrmTableBaseW& statusEx, DWORD pubFileId, DWORD actId,
                                   DWORD tocActId, DWORD parentActId, CTag::eRelPath typeTag, const CFileHead& head,
                                   const CDMStatus& record, DWORD modTypeSub) {
  using pressel_persist_driver::sLower;
  using pressel_persist_driver::sUpper;
  const std::wstring& version = head.rsGetSchemaVersion();
  const CDmc* code = head.pCGetDmc();
  const bool age = code != nullptr && code->eGetType() == CDmc::eDmcType10;
  const bool issueOne = !version.empty() && version[0] == L'1';
  CDBStatusInfo row(actId, pubFileId, code ? sUpper(code->rsGetDMC()) : std::wstring(), nullptr);
  row.SetTypes(uGetSpecVersNum(version), issueOne ? (age ? 2 : 1) : (age ? 5 : 4),
               uGetRelPathDBModType(static_cast<DWORD>(typeTag)));
  if (!issueOne) row.SetDMEParts(head.rsGetDmeProd(), head.rsGetDmeCode());
  if (code) {
    row.mvsCodes.assign(10, std::wstring());
    for (DWORD i = 1; i <= 10; ++i) {
      DWORD slot = i - 1;
      if (age && i >= 4) {
        if (i == 10) break;
        slot = i;  // the ten-part code has no fourth part: P4..P9 fill DMC05..DMC10
      }
      row.mvsCodes[slot] = sUpper(code->rsGetPart(i));
    }
  }
  row.SetIssue(head.rsGetIssNo(), head.rsGetInWork(), static_cast<DWORD>(head.eGetIssType()), record.uGetIssDate());
  row.SetLangCountry(sLower(record.rsGetLanguage()), sUpper(record.rsGetCountry()));
  row.SetNames(code ? sUpper(code->rsGetPart(0)) : std::wstring(), record.rsGetTechname(), record.rsGetInfoname());
  row.SetSecurity(record.uGetQA(), record.rsGetSecurity(), record.rsGetRpc(), record.rsGetOrig(),
                  record.rsGetFicSbc(), record.rsGetRfu(), record.rsGetRemarks());
  row.muTocActID = tocActId;
  row.muParentActID = parentActId;
  status.Persist(row);
  if (modTypeSub != 0) {
    CDBStatusInfoEx ex;
    ex.muStatusInfoID = row.uGetID();
    ex.muModTypeSub = modTypeSub;
    statusEx.Persist(ex);
  }
  return row.uGetID();
}

void CMod::PersistApplGroup2SI(CDBTabs& tabs, DWORD applGroupId, DWORD statusInfoId) {
  if (applGroupId == 0 || statusInfoId == 0) return;
  CDBApplGroup2SI row;
  row.muApplGroupID = applGroupId;
  row.muStatusInfoID = statusInfoId;
  tabs.mCApplGroup2SI.Persist(row);
}

void CMod::PersistApplModel2SI(CDBTabs& tabs, const CTagApplic& applic, DWORD statusInfoId) {
  for (const CTagModel* model : applic.rvGetModels()) {
    const CTagApplic* parent = model->pCGetParent();
    if (parent != nullptr && parent->oIsStateDefect()) continue;
    if (model->uGetDBModelID() == 0 || statusInfoId == 0) continue;
    CDBApplModel2SI row;
    row.muApplModelID = model->uGetDBModelID();
    row.muStatusInfoID = statusInfoId;
    tabs.mCApplModel2SI.Persist(row);
  }
}
