// Tables, multimedia, symbols, graphic files and parts-data links of a
// module act.
#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "fundel/paths.h"
#include "fundel/special_chars.h"
#include "helpers/dm_key.h"
#include "input/graph.h"
#include "module/mod.h"
#include "persist/persist_steps.h"
#include "persist/toc_db_props.h"
#include "pressel/creation.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"
#include "tags/tag_techrep.h"

namespace pressel_persist_items {
std::wstring sResolved(std::wstring text) {
  ReplaceCharSGML(text, false);
  return text;
}
std::wstring sImagesFolder(const CPubMainBase* run) {
  return sGetDraftReleaseDir(run != nullptr && run->oIsCreaDRAFT(), true) + L"Images";
}
std::wstring sWorkImages(CPubMainBase* run) { return (run ? run->rsGetPathWork() : std::wstring()) + L"/Images"; }
std::wstring sNameOf(const std::wstring& file) {
  std::wstring name;
  SplitPath(file, nullptr, &name, nullptr);
  return name;
}
}  // namespace pressel_persist_items

void CMod::PersistTable(CDBTabs& tabs, const CTagTable& table, const CTocDBProps& toc, const CDBAct& act,
                        DWORD pubFileId) {
  using namespace pressel_persist_items;
  const std::wstring title = table.mpTitle ? table.mpTitle->rsGetText() : std::wstring();
  if (!table.moTocEntry || title.empty()) return;
  const std::wstring resolved = sResolved(title);
  CDBAct row;
  row.muApplicID = act.muApplicID;
  row.muTitleTocID = toc.muTitleTocID;
  row.muTitleChapID = toc.uGetLastActID();
  row.muTitleModID = act.muTitleModID;
  row.muTitleSubType = 2;
  row.msTitleSub = resolved;
  row.mpModGrp = &act;
  row.mpFigGrp = &act;
  row.muActType = 3;
  row.muCntxt = 3;
  tabs.mCAct.Persist(row);
  pressel_persist::PersistAct2File(tabs.mCAct2File, row.uGetID(), 4, pubFileId, L"", table.rsGetId().empty() ? table.rsGetVXId() : table.rsGetId(), L"");
  CDBCont cont;
  cont.muContGrpID = toc.muContGrpID;
  cont.msTxtNum = std::to_wstring(table.muNum);
  cont.msTxt = resolved;
  cont.muActID = row.uGetID();
  cont.muLayoutID = 1;
  cont.muViewID = 2;
  tabs.mCCont.Persist(cont);
}

void CMod::PersistMultimedia(CPubMainBase* run, CDBTabs& tabs, const CTagMedia& media, const CTocDBProps& toc,
                             const CDBAct& act, DWORD pubFileId, DWORD, TFileHashPair& hashes) {
  using namespace pressel_persist_items;
  const std::wstring resolved = sResolved(media.rsGetTitle());
  auto newAct = [&](CDBAct& row) {
    row.muApplicID = act.muApplicID;
    row.muTitleTocID = toc.muTitleTocID;
    row.muTitleChapID = toc.uGetLastActID();
    row.muTitleModID = act.muTitleModID;
    row.muTitleSubType = 4;
    row.msTitleSub = resolved;
    row.mpModGrp = &act;
    row.muActType = 8;
    row.muCntxt = 1;
    tabs.mCAct.Persist(row);
  };
  CDBAct mediaAct;
  newAct(mediaAct);
  pressel_persist::PersistAct2File(tabs.mCAct2File, mediaAct.uGetID(), 8, pubFileId, L"", media.rsGetVXId(), L"");
  CDBMedia row;
  row.muActID = mediaAct.uGetID();
  row.msMediaIdent = media.rsGetId();
  row.msVXIdent = media.rsGetVXId();
  row.muMedNum = media.uGetMedNum();
  row.msMedTitle = media.rsGetTitle();
  tabs.mCMedia.Persist(row);
  CPubDataSet* dataSet = pressel_persist::pDataSet(run);
  for (const std::unique_ptr<CTagMediaObj>& object : media.rvGetObjects()) {
    CMedia* file = dataSet ? dataSet->pCFindMediaNotConst(rsGetEntiFile(object->rsGetICN())) : nullptr;
    if (file == nullptr) continue;
    if (file->uGetDBFileID() == 0) {
      DWORD id = 1;
      if (file->oExists() && !file->oIsDefect()) {
        const std::wstring folder = sImagesFolder(run);
        const std::wstring name = sNameOf(file->rsGetFile());
        const std::wstring hash =
            sGetFileHashMD5(file->rsGetFileComplete(), folder, name, file->rsGetFileExt(), hashes);
        CDBFile pubFile(12, folder, name, file->rsGetFileExt(), L"", hash, hashes.first, nullptr);
        tabs.mCPubFile.Persist(pubFile);
        id = pubFile.uGetID();
      }
      file->SetDBFileID(id);
    }
    if (file->uGetDBFileID() == 1) continue;
    CDBAct objectAct;
    newAct(objectAct);
    pressel_persist::PersistAct2File(tabs.mCAct2File, objectAct.uGetID(), 8, pubFileId, L"", media.rsGetVXId(), L"");
    CDBMediaObj mediaObj;
    mediaObj.muActID = objectAct.uGetID();
    mediaObj.muMediaID = row.uGetID();
    mediaObj.msBoardno = object->rsGetICN();
    mediaObj.msVXIdent = object->rsGetVXId();
    mediaObj.muPubFileID = file->uGetDBFileID();
    tabs.mCMediaObj.Persist(mediaObj);
  }
}

void CMod::PersistPubFile4Graphic(CPubMainBase* run, CGraph* graphic, DWORD fileType, CDBTabs& tabs,
                                  TFileHashPair& hashes) {
  using namespace pressel_persist_items;
  if (graphic == nullptr || graphic->uGetDBFileID() != 0) return;
  const std::wstring folder = sImagesFolder(run);
  DWORD id = 1;
  if (graphic->oExists() && !graphic->oIsDefect()) {
    const std::wstring name = sNameOf(graphic->rsGetFile());
    const std::wstring& ext = graphic->rsGetFileExt();
    auto persist = [&](DWORD type, const std::wstring& path, const std::wstring& pfExt, const std::wstring& extOrg,
                       const std::wstring& full) {
      const std::wstring hash = sGetFileHashMD5(full, path, name, pfExt, hashes);
      CDBFile row(type, path, name, pfExt, extOrg, hash, hashes.first, nullptr);
      tabs.mCPubFile.Persist(row);
      id = row.uGetID();
    };
    if (graphic->oIsParsable() && !graphic->rsGetSVGFile().empty())
      persist(10, folder + L"/SVG", L"svg", ext, sWorkImages(run) + L"/SVG/" + name + L".svg");
    else if (!graphic->rsGetPNGFile().empty())
      persist(10, folder + L"/PNG", L"png", ext, sWorkImages(run) + L"/PNG/" + name + L".png");
    else
      persist(fileType, folder, ext, L"", graphic->rsGetFileComplete());
  }
  graphic->SetDBFileID(id);
}

void CMod::PersistSymbol(CPubMainBase* run, CDBTabs& tabs, const CTagSymbol& symbol, const CDBAct& act, DWORD,
                         TFileHashPair& hashes) {
  CGraph* graphic = pressel_persist::pFindGraphic(run, *this, symbol.rsGetICN());
  PersistPubFile4Graphic(run, graphic, 8, tabs, hashes);
  if (graphic == nullptr || graphic->uGetDBFileID() == 1) return;
  CDBSymbol row;
  row.muActID = act.uGetID();
  row.muPubFileID = graphic->uGetDBFileID();
  row.msSymbolIdent = symbol.rsGetId();
  row.msVXIdent = symbol.rsGetVXId();
  row.msBoardno = symbol.rsGetICN();
  tabs.mCSymbol.Persist(row);
}

void CMod::PersistIPCLinks(CDBTabs& tabs, DWORD pubFileId, DWORD actId, const std::vector<CTagIPCLink*>& links,
                           SIPCKeys& keys) {
  for (const CTagIPCLink* link : links) PersistIPCLink(tabs, pubFileId, actId, *link, keys, 0);
}

void CMod::PersistIPCLink(CDBTabs& tabs, DWORD pubFileId, DWORD actId, const CTagIPCLink& link, SIPCKeys& keys,
                          DWORD suSuSpaId) {
  const std::wstring act = std::to_wstring(actId);
  const std::wstring suSuSpa = std::to_wstring(suSuSpaId);
  auto write = [&](DWORD type, const std::wstring& t1, const std::wstring& t2, const std::wstring& t3) {
    CDBFile2IPCLink row;
    row.muPubFileID = pubFileId;
    row.muActID = actId;
    row.muRefType = type;
    row.msT01 = t1.substr(0, 64);
    row.msT02 = t2.substr(0, 64);
    row.msT03 = t3.substr(0, 64);
    row.muDMSuSuSpaID = suSuSpaId;
    tabs.mCFile2IPCLink.Persist(row);
  };
  for (const CTagCSNRef* csn : link.rvGetCSNRefs())
    if (!csn->msCSN.empty() && InsertTabKey(keys.msetCSN, act, csn->msIPP, csn->msCSN, csn->msISN, suSuSpa))
      write(11, csn->msIPP, csn->msCSN, csn->msISN);
  for (const std::unique_ptr<CTagNSN>& nsn : link.rvGetNSNs())
    if (!nsn->rsGetNSN().empty() && InsertTabKey(keys.msetNSN, act, nsn->rsGetNSN(), suSuSpa))
      write(12, nsn->rsGetNSN(), L"", L"");
  const std::wstring none;
  for (const CTagTRRef* reference : link.rvGetTRRefs()) {
    const auto* ident = dynamic_cast<const CTagIdentno*>(reference);
    if (ident == nullptr) continue;
    const std::wstring& mfc = ident->msMfc;
    if (ident->mvParts.empty()) {
      if (!mfc.empty() && InsertTabKey(keys.msetIdent, act, mfc, none, none, suSuSpa))
        write(13, mfc, none, none);
      continue;
    }
    for (const SIdentPart& part : ident->mvParts) {
      if (part.mvSerials.empty()) {
        if ((!mfc.empty() || !part.msPnr.empty()) &&
            InsertTabKey(keys.msetIdent, act, mfc, part.msPnr, none, suSuSpa))
          write(13, mfc, part.msPnr, none);
        continue;
      }
      for (const SRange& range : part.mvSerials) {
        if (range.msFrom.empty() || range.msTo.empty()) continue;
        const std::wstring serials = range.msFrom + L"~" + range.msTo;
        if (InsertTabKey(keys.msetIdent, act, mfc, part.msPnr, serials, suSuSpa))
          write(13, mfc, part.msPnr, serials);
      }
    }
  }
}

void CMod::PersistSuSuSpa(CDBTabs& tabs, DWORD pubFileId, DWORD actId, const std::vector<CTagIPCLink*>& entries,
                          bool withRows, SIPCKeys& keys) {
  for (const CTagIPCLink* entry : entries) {
    DWORD id = 0;
    if (withRows) {
      CDBDMSuSuSpa row;
      row.muPubFileID = pubFileId;
      const eTagType type = entry->eGetType();
      row.muType = type == eTagSupequi ? 1 : type == eTagSupply ? 2 : type == eTagSpare ? 3 : 0;
      row.msNomen = entry->msNomen;
      if (const auto* item = dynamic_cast<const CTagSuSuSpa*>(entry)) {
        row.muQtyInt = item->miQty < 0 ? 0xFFFFFFFFu : static_cast<DWORD>(item->miQty);
        row.msQtyStr = item->msQty;
        row.msUOM = item->msUnit;
      }
      tabs.mCDMSuSuSpa.Persist(row);
      id = row.uGetID();
    }
    PersistIPCLink(tabs, pubFileId, actId, *entry, keys, id);
  }
}

void CMod::PersistReqPers(CDBTabs& tabs, DWORD pubFileId, const std::vector<CTagReqPers*>& persons) {
  for (const CTagReqPers* person : persons) {
    CDBDMReqPers row;
    row.muPubFileID = pubFileId;
    row.moNoPerson = person->moAsRequired;
    if (!person->moAsRequired) row.msPerson = person->msMan;
    row.msPerscat = person->msCategory;
    row.msPerskill = person->msSkill;
    row.msTrade = person->msTrade;
    row.muEsttimeInt = person->miMinutes < 0 ? 0xFFFFFFFFu : static_cast<DWORD>(person->miMinutes);
    row.msEsttimeStr = person->msEstTime;
    tabs.mCDMReqPers.Persist(row);
  }
}
