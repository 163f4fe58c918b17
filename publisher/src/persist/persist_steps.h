// What the persistence reads of the module model and the run; the writer's
// debug text of the reference persistence.
#pragma once

#include <string>
#include <vector>

#include "module/mod.h"

class CPubDataSet;
class CPubMainBase;

namespace pressel_persist {
std::vector<CTagRexDM*> vModRexDMs(const CMod& module);
std::vector<CTagXREF*> vModXREFs(const CMod& module);
std::vector<CTagTable*> vModTables(const CMod& module);
std::vector<CTagMedia*> vModMedias(const CMod& module);
std::vector<CTagFigure*> vModFigures(const CMod& module);
std::vector<CTagSymbol*> vModSymbols(const CMod& module);
CTagApplic* pModApplic(const CMod& module);
std::vector<CTagApplic*> vModInlineApplics(const CMod& module);
// The statement's ApplGroup id for the run's publication version; not
// written without a run.
DWORD uApplGroupID(CPubMainBase* run, CTagApplic& applic, CDBOrmTableW& groups);

// One Act2File row.
void PersistAct2File(CDBOrmTableBaseW& table, DWORD actId, DWORD frame, DWORD fileId, const std::wstring& grp,
                     const std::wstring& sel, const std::wstring& view);
// The graphic file of the entity in the run's data set; null when the run
// (or no run) knows none.
CGraph* pFindGraphic(CPubMainBase* run, const CMod& module, const std::wstring& entity);
// The run's data set; null without a run.
CPubDataSet* pDataSet(CPubMainBase* run);

// The debug text of the database writer: 8-bit lines ending in "\r\n".
void AppendDebugText(const std::string& line);
std::string sTakeDebugText();
}  // namespace pressel_persist
