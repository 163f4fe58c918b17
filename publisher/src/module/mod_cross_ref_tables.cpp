/*
 * Goes through the run's file list, opens the modules whose type is an applicability or condition
 * cross-reference table, and turns each one's XML into a plain record of codes and names.
 * ReadCrossRefTables picks the files and the item path for their kind, and oReadTable fills one
 * record, with ReadNames collecting the items. CCrossRefTablesOnce runs that pass behind a once
 * flag, so its callers share a single result that does not change afterwards.
 */
#include "module/mod_cross_ref_tables.h"

#include <memory>

#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "input/dmc.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "pressel/run_query.h"

namespace pressel_mod_products {
namespace {
// The code a reference below the table names ("...Ref/dmRef/dmRefIdent/dmCode").
std::wstring sReferencedDMC(const CXmlNode& table, const wchar_t* reference) {
  const std::unique_ptr<CDmc> code =
      CDmc::pCCreate(table.selectSingleNode(std::wstring(reference) + L"/dmRef/dmRefIdent/dmCode"));
  return code ? code->rsGetDMC() : std::wstring();
}

void ReadNames(const CXmlNode& table, const wchar_t* items, SCrossRefTable& read) {
  for (const CXmlNode& item : table.selectNodes(items)) {
    std::wstring id = item.sGetAttribute(L"id");
    const CXmlNode name = item.selectSingleNode(L"name");
    std::wstring text = name ? sTrimBlanks(name.sText(), true) : std::wstring();
    // An item with no id, or whose name is missing or blank, is dropped. Two items with the same
    // id both stay, so a lookup by id has to choose between them.
    if (!id.empty() && !text.empty()) read.vNames.emplace_back(std::move(id), std::move(text));
  }
}

// The table of the head's module with the names of its items, false when
// its file cannot be read or holds none.
bool oReadTable(const CFileHead& head, const wchar_t* items, SCrossRefTable& read) {
  CXmlDocument document = pCXMLCreateInstanceW();
  document.SetProhibitDTD(false);
  // Without validation a module that breaks its schema still gives its names; it only has to be
  // well formed.
  document.SetValidateOnParse(false);
  // A head that holds text is read from that text alone: if it does not parse, neither file is
  // tried. The input file is the fallback for a copy that does not load.
  const bool loaded = !head.rsGetText().empty()
                          ? document.loadXML(head.rsGetText())
                          : document.load(head.rsGetFileComplete()) || document.load(head.rsGetFileInput());
  if (!loaded || !document.documentElement()) return false;
  const CXmlNode table =
      document.documentElement().selectSingleNode(L"content/applicCrossRefTable | content/condCrossRefTable");
  if (!table) return false;
  read.sDMC = head.rsGetDMC();
  read.sProductTableRef = sReferencedDMC(table, L"productCrossRefTableRef");
  read.sCondTableRef = sReferencedDMC(table, L"condCrossRefTableRef");
  ReadNames(table, items, read);
  return true;
}
}  // namespace

SCrossRefTables ReadCrossRefTables(CPubMainBase* run) {
  SCrossRefTables tables;
  const CFileList* files = run != nullptr ? run->pCGetFileList() : nullptr;
  if (files == nullptr) return tables;
  for (const auto& [key, head] : files->rwGetDMLang2FH()) {
    if (head == nullptr) continue;
    const bool attributes = head->eGetModType() == APPLICCROSSREFTABLE;
    if (!attributes && head->eGetModType() != CONDCROSSREFTABLE) continue;
    SCrossRefTable read;
    // The record is new for each head, so what a failed read has filled in never reaches the
    // lists.
    if (oReadTable(*head, attributes ? L"productAttributeList/productAttribute" : L"condList/cond", read))
      (attributes ? tables.vAttributes : tables.vConditions).push_back(std::move(read));
  }
  return tables;
}

const SCrossRefTables& CCrossRefTablesOnce::rGet() {
  // If the read throws, the flag stays unset and the next caller tries again. After a read that
  // succeeded mTables is not written any more, so the returned reference can be used without a
  // lock for as long as this object lives.
  std::call_once(mRead, [this] { mTables = ReadCrossRefTables(mpRun); });
  return mTables;
}
}  // namespace pressel_mod_products

template <>
std::atomic<pressel_mod_products::CCrossRefTablesOnce*> CPublishedSlot<pressel_mod_products::CCrossRefTablesOnce>::gpObject{nullptr};
