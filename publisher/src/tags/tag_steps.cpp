#include "tags/tag_steps.h"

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
CMod* pCFindModuleByDMCNotConst(const std::wstring&) {
  pressel::steps::NotBuiltYet(L"CPubDataSet::pCFindModuleByDMCNotConst");
  return nullptr;
}
CMod* pCAddModule(const CFileHead*) {
  pressel::steps::NotBuiltYet(L"CPubDataSet::pCAddModule");
  return nullptr;
}
bool oInsertMissingDM(const std::wstring&) {
  pressel::steps::NotBuiltYet(L"CPubDataSet::oInsertMissingDM");
  return false;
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
}  // namespace pressel_tags
