#include "tags/tag_steps.h"

#include "dataset/data_set.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "pressel/run_query.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"
#include "tags/tag_techrep.h"

namespace pressel_tags {
CTagXREF* pAddXREF(CMod* module, const CXmlNode& node) { return module->pAddXREF(node); }
CTagRexDM* pAddRefDM(CMod* module, const CXmlNode& node) { return module->pAddRefDM(node); }
CTagCSNRef* pAddCSNRef(CMod* module, const CXmlNode& node) { return module->pAddCSNRef(node); }
CTagTRRef* pAddTRRef(CMod* module, const CXmlNode& node) { return module->pAddTRRef(node); }
void AddColSpecs(CMod* module, CTagElement* parent, const CXmlNode& node, std::vector<std::unique_ptr<CTagColSpec>>& specs,
                 std::map<std::wstring, DWORD>& numbers, const std::wstring& label) {
  module->AddColSpecs(parent, node, specs, numbers, label);
}
void AddSpanSpecs(CMod* module, CTagElement* parent, const CXmlNode& node, std::vector<std::unique_ptr<CTagSpanSpec>>& specs,
                  std::map<std::wstring, DWORD>& numbers, const std::wstring& label) {
  module->AddSpanSpecs(parent, node, specs, numbers, label);
}
CMod* pCFindModuleByDMCNotConst(CPubMainBase* run, const std::wstring& key) {
  CPubDataSet* dataSet = pCDataSetOf(run);
  return dataSet != nullptr ? dataSet->pCFindModuleByDMCNotConst(key) : nullptr;
}
CMod* pCAddModule(CPubMainBase* run, const CFileHead* head) {
  CPubDataSet* dataSet = pCDataSetOf(run);
  return dataSet != nullptr ? dataSet->pCAddModule(head, nullptr) : nullptr;
}
bool oInsertMissingDM(CPubMainBase* run, const std::wstring& code) {
  CPubDataSet* dataSet = pCDataSetOf(run);
  return dataSet != nullptr && dataSet->oInsertMissingDM(code);
}
}  // namespace pressel_tags

namespace pressel_tags {
void AddTR(CModTechRep* module, CTagTechRep* item) { module->AddTR(item->msId, item); }

void DataSetAddTR(unsigned kind, const std::wstring& key, CModTechRep* module) {
  using FAdd = void (CPubDataSet::*)(const std::wstring&, CModTechRep*);
  static const FAdd kAdds[] = {&CPubDataSet::AddTRAccpnl,     &CPubDataSet::AddTREin,  &CPubDataSet::AddTRCb,
                               &CPubDataSet::AddTRConsupply,  &CPubDataSet::AddTRCon,  &CPubDataSet::AddTROrganization,
                               &CPubDataSet::AddTRPart,       &CPubDataSet::AddTRTool, &CPubDataSet::AddTRZone};
  CPubDataSet* dataSet = pCDataSetOf(module->pGetRun());
  if (dataSet != nullptr && kind >= 81 && kind <= 89) (dataSet->*kAdds[kind - 81])(key, module);
}

const CTagIPP* pCGetModuleIPP(CMod* module) {
  const auto* ipc = dynamic_cast<const CModIPC*>(module);
  return ipc != nullptr ? ipc->pGetIPP() : nullptr;
}
}  // namespace pressel_tags
