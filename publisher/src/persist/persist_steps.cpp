// Named steps of the persistence and the writer's debug text.
#include "persist/persist_steps.h"

#include <mutex>

#include "checks/check_steps.h"
#include "database/pubdb_rows.h"
#include "dataset/data_set.h"
#include "pressel/run_query.h"
#include "tags/tag_applic.h"

namespace pressel_persist {

// The module's lists, as the checks read them.
std::vector<CTagRexDM*> vModRexDMs(const CMod& module) { return pressel_checks::vModRexDMs(module); }
std::vector<CTagXREF*> vModXREFs(const CMod& module) { return pressel_checks::vModXREFs(module); }
std::vector<CTagTable*> vModTables(const CMod& module) { return pressel_checks::vModTables(module); }
std::vector<CTagMedia*> vModMedias(const CMod& module) { return pressel_checks::vModMultimedias(module); }
std::vector<CTagFigure*> vModFigures(const CMod& module) { return pressel_checks::vModFigures(module); }
std::vector<CTagSymbol*> vModSymbols(const CMod& module) { return pressel_checks::vModSymbols(module); }
CTagApplic* pModApplic(const CMod& module) { return pressel_checks::pModApplic(module); }
std::vector<CTagApplic*> vModInlineApplics(const CMod& module) { return pressel_checks::vModInlineApplics(module); }
// A null run turns into a null table and version 0, so callers need not test the run themselves.
DWORD uApplGroupID(CPubMainBase* run, CTagApplic& applic, CDBOrmTableW& groups) {
  return run != nullptr ? applic.uGetDBApplGroupID(&groups, run->uGetPubVersID())
                        : applic.uGetDBApplGroupID(nullptr, 0);
}

namespace {
// Guards gsPersistDebugText; both functions that touch the text take it, so lines appended from
// several threads never mix.
std::mutex gPersistDebugLock;
std::string gsPersistDebugText;
}  // namespace

void AppendDebugText(const std::string& line) {
  const std::lock_guard<std::mutex> lock(gPersistDebugLock);
  gsPersistDebugText += line;
}
// Hands out the collected text and empties the buffer under a single lock. A line appended at the
// same time lands either in this result or in the next one, and none is returned twice.
std::string sTakeDebugText() {
  const std::lock_guard<std::mutex> lock(gPersistDebugLock);
  std::string text;
  text.swap(gsPersistDebugText);
  return text;
}

// Builds a fresh row for each call and persists it at once; the caller does not get the row's id
// back.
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

// The entity is first resolved to its file through the module, and that file is then looked up in
// the data set. Both the run and its data set may be null.
CGraph* pFindGraphic(CPubMainBase* run, const CMod& module, const std::wstring& entity) {
  CPubDataSet* dataSet = pDataSet(run);
  return dataSet ? dataSet->pCFindGraphicNotConst(module.rsGetEntiFile(entity)) : nullptr;
}

CPubDataSet* pDataSet(CPubMainBase* run) { return run ? run->pCGetDataSet() : nullptr; }
}  // namespace pressel_persist
