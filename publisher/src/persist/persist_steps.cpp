// Named steps of the persistence and the writer's debug text.
#include "persist/persist_steps.h"

#include <mutex>

#include "pressel/data_set.h"
#include "pressel/pubdb_rows.h"
#include "pressel/run.h"
#include "run/named_steps.h"

namespace pressel_persist {
using pressel::steps::NotBuiltYet;

std::vector<CTagRexDM*> vModRexDMs(const CMod&) {
  NotBuiltYet(L"CMod::rvGetRexDMs");
  return {};
}
std::vector<CTagXREF*> vModXREFs(const CMod&) {
  NotBuiltYet(L"CMod::rvGetXREFs");
  return {};
}
std::vector<CTagTable*> vModTables(const CMod&) {
  NotBuiltYet(L"CMod::rvGetTables");
  return {};
}
std::vector<CTagMedia*> vModMedias(const CMod&) {
  NotBuiltYet(L"CMod::rvGetMultimedias");
  return {};
}
std::vector<CTagFigure*> vModFigures(const CMod&) {
  NotBuiltYet(L"CMod::rvGetFigures");
  return {};
}
std::vector<CTagSymbol*> vModSymbols(const CMod&) {
  NotBuiltYet(L"CMod::rvGetSymbols");
  return {};
}
CTagApplic* pModApplic(const CMod&) {
  NotBuiltYet(L"CMod::pGetApplic");
  return nullptr;
}
std::vector<CTagApplic*> vModInlineApplics(const CMod&) {
  NotBuiltYet(L"CMod::rvGetApplicsInline");
  return {};
}
DWORD uApplGroupID(CTagApplic&, CDBOrmTableW&) {
  NotBuiltYet(L"CTagApplic::uGetDBApplGroupID");
  return 0;
}

namespace {
std::mutex gPersistDebugLock;
std::string gsPersistDebugText;
}  // namespace

void AppendDebugText(const std::string& line) {
  const std::lock_guard<std::mutex> lock(gPersistDebugLock);
  gsPersistDebugText += line;
}
std::string sTakeDebugText() {
  const std::lock_guard<std::mutex> lock(gPersistDebugLock);
  std::string text;
  text.swap(gsPersistDebugText);
  return text;
}

void PersistAct2File(CDBOrmTableBaseW& table, DWORD actId, DWORD frame, DWORD fileId, const std::wstring& grp,
                     const std::wstring& sel, const std::wstring& view) {
  CDBAct2File row;
  row.muActID = actId;
  row.muFrameID = frame;
  row.muPubFileID = fileId;
  row.msGrp = grp;
  row.msSel = sel;
  row.msFView = view;
  table.Persist(row);
}

CGraph* pFindGraphic(const CMod& module, const std::wstring& entity) {
  CPubDataSet* dataSet = pDataSet();
  return dataSet ? dataSet->pCFindGraphicNotConst(module.rsGetEntiFile(entity)) : nullptr;
}

CPubDataSet* pDataSet() { return gpCPubMain ? gpCPubMain->pCGetDataSet() : nullptr; }
}  // namespace pressel_persist
