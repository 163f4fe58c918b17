/*
 * Forwards calls of the element objects to the data set of the run, which each function looks up
 * anew, so that a missing data set gives a null module, false or no action.
 */
#include "tags/tag_steps.h"

#include "dataset/data_set.h"
#include "pressel/run_query.h"

namespace pressel_tags {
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

void DataSetAddTR(CPubMainBase* run, unsigned kind, const std::wstring& key, CModTechRep* module) {
  using FAdd = void (CPubDataSet::*)(const std::wstring&, CModTechRep*);
  // The order must follow the kinds 81 to 89, because kind - 81 is the index: 87 picks entry 6,
  // AddTRPart. Other kinds are ignored without a message.
  static const FAdd kAdds[] = {&CPubDataSet::AddTRAccpnl,     &CPubDataSet::AddTREin,  &CPubDataSet::AddTRCb,
                               &CPubDataSet::AddTRConsupply,  &CPubDataSet::AddTRCon,  &CPubDataSet::AddTROrganization,
                               &CPubDataSet::AddTRPart,       &CPubDataSet::AddTRTool, &CPubDataSet::AddTRZone};
  CPubDataSet* dataSet = pCDataSetOf(run);
  if (dataSet != nullptr && kind >= 81 && kind <= 89) (dataSet->*kAdds[kind - 81])(key, module);
}
}  // namespace pressel_tags
