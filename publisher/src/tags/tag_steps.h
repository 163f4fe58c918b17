// Calls of the element objects into the run's data set.
#pragma once

#include <string>

class CFileHead;
class CMod;
class CModTechRep;
class CPubMainBase;

namespace pressel_tags {
// The run's data set (nothing without a run): the module of a reference key
// (with its fallbacks), adding an input module to the publication, recording
// a missing module.
CMod* pCFindModuleByDMCNotConst(CPubMainBase* run, const std::wstring& key);
CMod* pCAddModule(CPubMainBase* run, const CFileHead* head);
bool oInsertMissingDM(CPubMainBase* run, const std::wstring& code);
// The registry of items of the kind entry in the run's data set (36198 for
// a key any module registered already); nothing without a run.
void DataSetAddTR(CPubMainBase* run, unsigned kind, const std::wstring& key, CModTechRep* module);
}  // namespace pressel_tags
