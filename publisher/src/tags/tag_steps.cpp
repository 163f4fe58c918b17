#include "tags/tag_steps.h"

#include "pressel/data_set.h"
#include "pressel/run.h"
#include "pressel/tag_refs.h"
#include "pressel/tag_table.h"
#include "run/named_steps.h"

namespace pressel_tags {
CTagXREF* pAddXREF(CMod*, const CXmlNode&) {
  pressel::steps::NotBuiltYet(L"CMod::pAddXREF");
  return nullptr;
}
CTagRexDM* pAddRefDM(CMod*, const CXmlNode&) {
  pressel::steps::NotBuiltYet(L"CMod::pAddRefDM");
  return nullptr;
}
CTagCSNRef* pAddCSNRef(CMod*, const CXmlNode&) {
  pressel::steps::NotBuiltYet(L"CMod::pAddCSNRef");
  return nullptr;
}
CTagTRRef* pAddTRRef(CMod*, const CXmlNode&) {
  pressel::steps::NotBuiltYet(L"CMod::pAddTRRef");
  return nullptr;
}
void AddColSpecs(CMod*, CTagElement*, const CXmlNode&, std::vector<std::unique_ptr<CTagColSpec>>&,
                 std::map<std::wstring, DWORD>&, const std::wstring&) {
  pressel::steps::NotBuiltYet(L"CMod::AddColSpecs");
}
void AddSpanSpecs(CMod*, CTagElement*, const CXmlNode&, std::vector<std::unique_ptr<CTagSpanSpec>>&,
                  std::map<std::wstring, DWORD>&, const std::wstring&) {
  pressel::steps::NotBuiltYet(L"CMod::AddSpanSpecs");
}
// The run's data set; null outside a run.
CPubDataSet* pCRunDataSet() { return gpCPubMain != nullptr ? gpCPubMain->pCGetDataSet() : nullptr; }
CMod* pCFindModuleByDMCNotConst(const std::wstring& key) {
  CPubDataSet* dataSet = pCRunDataSet();
  return dataSet != nullptr ? dataSet->pCFindModuleByDMCNotConst(key) : nullptr;
}
CMod* pCAddModule(const CFileHead* head) {
  CPubDataSet* dataSet = pCRunDataSet();
  return dataSet != nullptr ? dataSet->pCAddModule(head, nullptr) : nullptr;
}
bool oInsertMissingDM(const std::wstring& code) {
  CPubDataSet* dataSet = pCRunDataSet();
  return dataSet != nullptr && dataSet->oInsertMissingDM(code);
}
}  // namespace pressel_tags

namespace pressel_tags {
void AddTR(CModTechRep*, CTagTechRep*) { pressel::steps::NotBuiltYet(L"CModTechRep::AddTR"); }

void DataSetAddTR(unsigned kind, const std::wstring&, const CMod*) {
  static const wchar_t* const kNames[] = {L"CPubDataSet::AddTRAccpnl",     L"CPubDataSet::AddTREin",
                                          L"CPubDataSet::AddTRCb",         L"CPubDataSet::AddTRConsupply",
                                          L"CPubDataSet::AddTRCon",        L"CPubDataSet::AddTROrganization",
                                          L"CPubDataSet::AddTRPart",       L"CPubDataSet::AddTRTool",
                                          L"CPubDataSet::AddTRZone"};
  if (kind >= 81 && kind <= 89) pressel::steps::NotBuiltYet(kNames[kind - 81]);
}

const CTagIPP* pCGetModuleIPP(CMod*) {
  pressel::steps::NotBuiltYet(L"CModIPC::pGetIPP");
  return nullptr;
}
}  // namespace pressel_tags
