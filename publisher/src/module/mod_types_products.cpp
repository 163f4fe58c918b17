// The products cross-reference table: the names that the run's applicability
// and condition cross-reference tables give its product attributes and
// conditions, so that its columns are headed by name, not identifier.
#include <string>
#include <vector>

#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "module/mod_cross_ref_tables.h"
#include "module/mod_types.h"
#include "pressel/tag.h"

namespace pressel_mod_products {
// The tables that name the code in their products table reference (with
// one); else those of its model; else all.
std::vector<const SCrossRefTable*> vChosen(const std::vector<SCrossRefTable>& tables, bool byReference,
                                           const std::wstring& dmc) {
  std::vector<const SCrossRefTable*> naming, model;
  const std::wstring prefix = dmc.substr(0, dmc.find(L'-') + 1);
  for (const SCrossRefTable& table : tables) {
    if (byReference && table.sProductTableRef == dmc) naming.push_back(&table);
    if (!prefix.empty() && table.sDMC.rfind(prefix, 0) == 0) model.push_back(&table);
  }
  if (!naming.empty()) return naming;
  if (!model.empty()) return model;
  std::vector<const SCrossRefTable*> all;
  for (const SCrossRefTable& table : tables) all.push_back(&table);
  return all;
}

void AddNames(const SCrossRefTable& table, std::map<std::wstring, std::wstring>& names) {
  for (const auto& [id, name] : table.vNames) names.emplace(id, name);
}
}  // namespace pressel_mod_products

void CModPrdCRT::ParseExtended(const CXmlNode& /*typeElement*/) {
  using namespace pressel_mod_products;
  if (mpCFileHead == nullptr) return;
  // The tables read for the phase's parse when it reads this run's, else here.
  CCrossRefTablesOnce* published = CPublishedCrossRefTables::pGet();
  if (published != nullptr && published->pGetRun() != mpRun) published = nullptr;
  const SCrossRefTables own = published == nullptr ? ReadCrossRefTables(mpRun) : SCrossRefTables();
  const SCrossRefTables& tables = published != nullptr ? published->rGet() : own;
  std::wstring conditionsDMC;
  for (const SCrossRefTable* table : vChosen(tables.vAttributes, true, mpCFileHead->rsGetDMC())) {
    AddNames(*table, mmNames);
    if (conditionsDMC.empty()) conditionsDMC = table->sCondTableRef;
  }
  std::vector<const SCrossRefTable*> chosen;
  for (const SCrossRefTable& table : tables.vConditions)
    if (table.sDMC == conditionsDMC) chosen.push_back(&table);
  if (chosen.empty()) chosen = vChosen(tables.vConditions, false, mpCFileHead->rsGetDMC());
  for (const SCrossRefTable* table : chosen) AddNames(*table, mmNames);
}

void CModPrdCRT::WriteExtended(CXmlDocument document, CXmlNode node) {
  for (const CXmlNode& assign : node.selectNodes(L".//assign")) {
    const auto found = mmNames.find(assign.sGetAttribute(L"applicPropertyIdent"));
    if (found == mmNames.end()) continue;
    CXmlNode link = pXMLInsertFirstChild(document, assign, CTag::rsGet(CTag::eVXName(10)));
    link.SetAttribute(CTag::rsGet(CTag::eVXName(11)), L"assign");
    link.SetAttribute(CTag::rsGet(CTag::eVXName(13)), found->second);
  }
}
