// The products cross-reference table: the names that the run's applicability
// and condition cross-reference tables give its product attributes and
// conditions, so that its columns are headed by name, not identifier.
#include <string>
#include <vector>

#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "input/dmc.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "module/mod_types.h"
#include "pressel/run_query.h"
#include "pressel/tag.h"

namespace pressel_mod_products {
// A cross-reference table module of the run, read: its own declarations, not
// anything outside it; the rewritten text or copy the run reads, else the
// input file as found (a module the run does not print has no copy).
struct STable {
  std::wstring sDMC;
  CXmlNode oContent;
  CXmlDocument oDocument;
};
std::vector<STable> vTables(CPubMainBase* run, eModType type) {
  std::vector<STable> tables;
  const CFileList* files = run != nullptr ? run->pCGetFileList() : nullptr;
  if (files == nullptr) return tables;
  for (const auto& [key, head] : files->rwGetDMLang2FH()) {
    if (head == nullptr || head->eGetModType() != type) continue;
    CXmlDocument document = pCXMLCreateInstanceW();
    document.SetProhibitDTD(false);
    document.SetValidateOnParse(false);
    const bool loaded = !head->rsGetText().empty()
                            ? document.loadXML(head->rsGetText())
                            : document.load(head->rsGetFileComplete()) || document.load(head->rsGetFileInput());
    if (!loaded || !document.documentElement()) continue;
    const CXmlNode content =
        document.documentElement().selectSingleNode(L"content/applicCrossRefTable | content/condCrossRefTable");
    if (content) tables.push_back({head->rsGetDMC(), content, document});
  }
  return tables;
}

// The code a reference below the element names ("...Ref/dmRef/dmRefIdent/dmCode").
std::wstring sReferencedDMC(const CXmlNode& element, const wchar_t* reference) {
  const std::unique_ptr<CDmc> code =
      CDmc::pCCreate(element.selectSingleNode(std::wstring(reference) + L"/dmRef/dmRefIdent/dmCode"));
  return code ? code->rsGetDMC() : std::wstring();
}

// The tables that name the code in the reference (none without one); else
// those of its model; else all.
std::vector<const STable*> vChosen(const std::vector<STable>& tables, const wchar_t* reference,
                                   const std::wstring& dmc) {
  std::vector<const STable*> naming, model;
  const std::wstring prefix = dmc.substr(0, dmc.find(L'-') + 1);
  for (const STable& table : tables) {
    if (reference != nullptr && sReferencedDMC(table.oContent, reference) == dmc) naming.push_back(&table);
    if (!prefix.empty() && table.sDMC.rfind(prefix, 0) == 0) model.push_back(&table);
  }
  if (!naming.empty()) return naming;
  if (!model.empty()) return model;
  std::vector<const STable*> all;
  for (const STable& table : tables) all.push_back(&table);
  return all;
}

void AddNames(const CXmlNode& content, const wchar_t* items, std::map<std::wstring, std::wstring>& names) {
  for (const CXmlNode& item : content.selectNodes(items)) {
    const std::wstring id = item.sGetAttribute(L"id");
    const CXmlNode name = item.selectSingleNode(L"name");
    const std::wstring text = name ? sTrimBlanks(name.sText(), true) : std::wstring();
    if (!id.empty() && !text.empty()) names.emplace(id, text);
  }
}
}  // namespace pressel_mod_products

void CModPrdCRT::ParseExtended(const CXmlNode& /*typeElement*/) {
  using namespace pressel_mod_products;
  if (mpCFileHead == nullptr) return;
  const std::vector<STable> attributes = vTables(mpRun, APPLICCROSSREFTABLE);
  const std::vector<STable> conditions = vTables(mpRun, CONDCROSSREFTABLE);
  std::wstring conditionsDMC;
  for (const STable* table : vChosen(attributes, L"productCrossRefTableRef", mpCFileHead->rsGetDMC())) {
    AddNames(table->oContent, L"productAttributeList/productAttribute", mmNames);
    if (conditionsDMC.empty()) conditionsDMC = sReferencedDMC(table->oContent, L"condCrossRefTableRef");
  }
  std::vector<const STable*> chosen;
  for (const STable& table : conditions)
    if (table.sDMC == conditionsDMC) chosen.push_back(&table);
  if (chosen.empty()) chosen = vChosen(conditions, nullptr, mpCFileHead->rsGetDMC());
  for (const STable* table : chosen) AddNames(table->oContent, L"condList/cond", mmNames);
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
