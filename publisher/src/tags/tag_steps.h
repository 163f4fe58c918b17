// Calls of the element objects into the module classes and the data set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

class CFileHead;
class CMod;
class CPubMainBase;
class CTagColSpec;
class CTagCSNRef;
class CTagElement;
class CTagRexDM;
class CTagSpanSpec;
class CTagTRRef;
class CTagXREF;
class CXmlNode;

namespace pressel_tags {
// The module's reference builders.
CTagXREF* pAddXREF(CMod* module, const CXmlNode& node);
CTagRexDM* pAddRefDM(CMod* module, const CXmlNode& node);
CTagCSNRef* pAddCSNRef(CMod* module, const CXmlNode& node);
CTagTRRef* pAddTRRef(CMod* module, const CXmlNode& node);
// The module's builders of column and span specifications of a table part.
void AddColSpecs(CMod* module, CTagElement* parent, const CXmlNode& node, std::vector<std::unique_ptr<CTagColSpec>>& specs,
                 std::map<std::wstring, DWORD>& numbers, const std::wstring& label);
void AddSpanSpecs(CMod* module, CTagElement* parent, const CXmlNode& node, std::vector<std::unique_ptr<CTagSpanSpec>>& specs,
                  std::map<std::wstring, DWORD>& numbers, const std::wstring& label);
// The run's data set (nothing without a run): the module of a reference key
// (with its fallbacks), adding an input module to the publication, recording
// a missing module.
CMod* pCFindModuleByDMCNotConst(CPubMainBase* run, const std::wstring& key);
CMod* pCAddModule(CPubMainBase* run, const CFileHead* head);
bool oInsertMissingDM(CPubMainBase* run, const std::wstring& code);
}  // namespace pressel_tags

class CModTechRep;
class CTagIPP;
class CTagTechRep;
namespace pressel_tags {
// The repository module's map of items (36150 for a key it holds already).
void AddTR(CModTechRep* module, CTagTechRep* item);
// The registry of items of the kind entry in the data set of the module's
// run (36198 for a key any module registered already); nothing without a run.
void DataSetAddTR(unsigned kind, const std::wstring& key, CModTechRep* module);
// The provisioning project of an IPC module.
const CTagIPP* pCGetModuleIPP(CMod* module);
}  // namespace pressel_tags
