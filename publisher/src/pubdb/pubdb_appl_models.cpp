// The applicability models of a version: an ApplModel row per model of the
// data set and its ApplInfo rows.
#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "fundel/numbers.h"
#include "helpers/output_helpers.h"
#include "pubdb/db_publish.h"
#include "tags/tag_applic.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"

namespace pressel_pubdb_appl_models {
bool oIsAllNoCase(const std::wstring& text) {
  if (text.size() != 3) return false;
  return std::towlower(text[0]) == L'a' && std::towlower(text[1]) == L'l' && std::towlower(text[2]) == L'l';
}

void PersistInfo(CDBOrmTableW& table, DWORD modelId, DWORD type, const std::wstring& t1, const std::wstring& t2,
                 const std::wstring& t3, DWORD group = 0) {
  CDBApplInfo row;
  row.muApplModelID = modelId;
  row.muInfoType = type;
  row.msT01 = t1;
  row.msT02 = t2;
  row.msT03 = t3;
  row.muGrp = group;
  table.Persist(row);
}

void PersistIdentNos(CDBOrmTableW& table, DWORD modelId, const CTagModel& model) {
  for (const auto& ident : model.rvGetIdentNos()) {
    if (ident->mvParts.empty()) {
      if (!ident->msMfc.empty()) PersistInfo(table, modelId, 13, ident->msMfc, std::wstring(), std::wstring());
      continue;
    }
    for (const SIdentPart& part : ident->mvParts) {
      if (part.mvSerials.empty()) {
        if (!ident->msMfc.empty() || !part.msPnr.empty())
          PersistInfo(table, modelId, 13, ident->msMfc, part.msPnr, std::wstring());
        continue;
      }
      for (const SRange& serial : part.mvSerials)
        if (!serial.msFrom.empty() && !serial.msTo.empty())
          PersistInfo(table, modelId, 13, ident->msMfc, part.msPnr, serial.msFrom + L"~" + serial.msTo);
    }
  }
}
}  // namespace pressel_pubdb_appl_models

void CDBPublish::PersistApplModels(CPubDataSet& dataSet) {
  std::vector<CTagModel*> models, inlineModels;
  for (const auto& entry : dataSet.rwGetApplModelsNotConst()) models.push_back(entry.second);
  for (const auto& entry : dataSet.rwGetInlineApplModelsNotConst()) inlineModels.push_back(entry.second);
  std::sort(models.begin(), models.end(), SLessTagModelDB());
  std::sort(inlineModels.begin(), inlineModels.end(), SLessTagModelDB());
  PersistApplModelList(models, false);
  PersistApplModelList(inlineModels, true);
}

void CDBPublish::PersistApplModelList(const std::vector<CTagModel*>& models, bool isInline) {
  for (CTagModel* model : models)
    if (model != nullptr && !model->oSkipDB()) PersistApplModel(*model, isInline);
}

void CDBPublish::PersistApplModel(CTagModel& model, bool isInline) {
  using namespace pressel_pubdb_appl_models;
  if (model.uGetDBModelID() != 0) return;
  CDBTabs& t = *mpCTabs;
  const DWORD groupId = model.uGetDBApplGroupID(&t.mCApplGroup, uGetPubVersionID());
  const CTagApplic* applic = model.pCGetParent();
  if (applic != nullptr && applic->oIsStateDefect()) return;

  // An and-model without row is written right after this one, so its id is
  // the one after this row's; a defective one is never written.
  CTagModel* andModel = model.pCGetAndModel();
  DWORD andModelId = 0;
  bool writeAndModel = false;
  if (andModel != nullptr && andModel != &model) {
    if (andModel->uGetDBModelID() != 0) {
      andModelId = andModel->uGetDBModelID();
    } else if (andModel->pCGetParent() == nullptr || !andModel->pCGetParent()->oIsStateDefect()) {
      andModelId = t.mCApplModel.uGetNextID() + 1;
      writeAndModel = true;
    }
  }

  CDBApplModel row;
  row.msApplType = model.rsGetApplType();
  row.muModelInt = static_cast<DWORD>(uGetApplModelDBNum(model.uGetModelInt()));
  row.muPubVersionID = muPubVersionID;
  row.moInline = isInline;
  row.muAndModelID = andModelId;
  row.muApplGroupID = groupId;
  t.mCApplModel.Persist(row);
  const DWORD id = row.uGetID();
  model.SetDBModelID(id);

  CDBOrmTableW& infos = t.mCApplInfo;
  const std::wstring none;
  if (!model.rsGetModel().empty() && row.muModelInt == 0) PersistInfo(infos, id, 22, model.rsGetModel(), none, none);
  for (const auto& version : model.rvGetVersions()) {
    if (row.muModelInt == 3 && oIsAllNoCase(version->msVersion)) continue;
    if (version->mvSRanges.empty()) {
      if (!version->msVersion.empty()) PersistInfo(infos, id, 14, version->msVersion, none, none);
      continue;
    }
    for (const SRange& range : version->mvSRanges)
      if (!range.msFrom.empty() && !range.msTo.empty())
        PersistInfo(infos, id, 14, version->msVersion, range.msFrom, range.msTo);
  }
  for (const auto& csn : model.rvGetCSNRefs())
    if (!csn->msCSN.empty()) PersistInfo(infos, id, 11, csn->msIPP, csn->msCSN, csn->msISN);
  for (const auto& nsn : model.rvGetNSNs())
    if (!nsn->rsGetNSN().empty()) PersistInfo(infos, id, 12, nsn->rsGetNSN(), none, none);
  PersistIdentNos(infos, id, model);
  for (const auto& group : model.rvGetTechconds())
    for (const auto& item : group->mvpTechconds)
      PersistInfo(infos, id, 15, item->msTcNo, sGetStrW(static_cast<DWORD>(item->meType)), none, item->muGroup);
  for (const auto& group : model.rvGetOpconds())
    for (const auto& item : group->mvpOpconds)
      if (!item->msOpcNo.empty() || !item->msOpcCode.empty() || !item->msConfirmed.empty())
        PersistInfo(infos, id, 16, item->msOpcNo, item->msOpcCode, item->msConfirmed, item->muGroup);
  for (const SRange& batch : model.rvSGetBatchNos()) PersistInfo(infos, id, 17, batch.msFrom, batch.msTo, none);
  PersistApplInfoTexts(id, model.rvsGetModuleNos(), 18);
  PersistApplInfoTexts(id, model.rvsGetCustomers(), 19);
  PersistApplInfoTexts(id, model.rvsGetSoftProgs(), 20);
  PersistApplInfoTexts(id, model.rvsGetMaintlevels(), 21);

  if (writeAndModel) PersistApplModel(*andModel, isInline);
}

void CDBPublish::PersistApplInfoTexts(DWORD applModelId, const std::vector<std::wstring>& texts, DWORD infoType) {
  for (const std::wstring& text : texts)
    if (!text.empty())
      pressel_pubdb_appl_models::PersistInfo(mpCTabs->mCApplInfo, applModelId, infoType, text, std::wstring(),
                                             std::wstring());
}
