// The wiring collector's applicability.
#include "pressel/electric.h"

#include "pressel/tag.h"
#include "pressel/tag_elec.h"
#include "tags/tag_values.h"
#include "xml/node.h"

void CElectric::AddApplic(CMod* module, const CXmlNode& node, std::vector<const CDBElecAppRangeConfig*>& links,
                          std::set<std::wstring>& reported) {
  using pressel_tag_values::rsName;
  const std::wstring path = rsName(module, 267) + L"/" + rsName(module, 266);
  std::vector<CXmlNode> applics;
  for (const CXmlNode& found : node.selectNodes(path)) applics.push_back(found);
  if (applics.empty()) {
    CTagElecApplicInl().AddRangeConfigs(*this, links);
    return;
  }
  for (const CXmlNode& applic : applics) CTagElecApplicInl(module, applic, reported).AddRangeConfigs(*this, links);
}

void CElectric::SplitApplicRanges() {
  for (CDBElecApplic* applic : mApplics) applic->SplitRanges();
}

void CElectric::CleanUp() {
  mApplics.clear();
  mAppConfigs.clear();
}
