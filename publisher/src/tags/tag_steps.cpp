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
