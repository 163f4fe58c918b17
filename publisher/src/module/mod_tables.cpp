// Tables with their groups, column and span specifications and graphics.
#include <memory>
#include <string>

#include "fundel/messages.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/mod_internal.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_table.h"
#include "xml/node.h"

namespace pressel_mod_tables {
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }

// The object's enclosing element; the caller's object when no ancestor has one.
void SetParentOrCaller(CMod* module, CTagElement* object, const CXmlNode& node, CTagElement* caller) {
  // The search among the ancestors comes first, since the next line reads its result to decide
  // whether the caller's object is needed.
  object->SetParentTagElement(module, node);
  if (object->pGetParentTagElement() == nullptr) object->SetParent(caller);
}
}  // namespace pressel_mod_tables

void CMod::ParseTables(const CXmlNode& typeElement) {
  const CXmlNodeList tables = vDescendants(typeElement, pressel_mod_tables::rsName(194, mpCFileHead));
  // Tables are numbered from 1 in the order found; the number also names a table without id in
  // messages.
  for (LONG i = 0; i < tables.length(); ++i) AddTable(tables.item(i), static_cast<DWORD>(i + 1));
}

// Enters the table in the module's list, then adds its groups and its graphics.
void CMod::AddTable(const CXmlNode& node, DWORD number) {
  using pressel_mod_tables::rsName;
  const CFileHead* head = mpCFileHead;
  CTagTable* table = new CTagTable(this, node, number);
  mvpCTables.push_back(table);
  table->SetParentTagElement(this, node);
  table->SetXREFType(eXREFTable);
  // Messages about the groups name the table by this label: its id, or "<No. 3>" for a third table
  // without one.
  const std::wstring label = table->rsGetId().empty() ? L"<No. " + std::to_wstring(number) + L">" : table->rsGetId();
  for (const CXmlNode& group : node.selectNodes(rsName(202, head))) table->pAddTGroup(this, group, label);
  const CXmlNodeList graphics = node.selectNodes(rsName(170, head));
  for (const CXmlNode& graphic : graphics) AddTabGraph(graphic, table);
  // One log line is written per table, however many graphics it holds. The head is tested because
  // sLogCode takes it by reference.
  if (graphics.length() > 0 && head != nullptr)
    CPubMainBase::gmVXInternalLog.WritePubLine(
        pressel_mod::sLogCode(*head), sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kTableGraphic, node.sGetAttribute(rsName(3, head))));
}

// The table creates the graphic, and the module then records it through AddUsage under its ICN and
// through AddImageToMap.
void CMod::AddTabGraph(const CXmlNode& node, CTagTable* table) {
  CTagGraphBase* graphic = table->pAddTabGraphic(this, node);
  AddUsage(graphic->rsGetICN(), 4);
  AddImageToMap(graphic);
}

// Builds a specification for every column element and maps its name to a number. Repeated names
// keep their own object in specs but not a number.
void CMod::AddColSpecs(CTagElement* parent, const CXmlNode& node, std::vector<std::unique_ptr<CTagColSpec>>& specs,
                       std::map<std::wstring, DWORD>& numbers, const std::wstring& label) {
  DWORD index = 0;
  for (const CXmlNode& child : node.selectNodes(pressel_mod_tables::rsName(204, mpCFileHead))) {
    specs.push_back(std::make_unique<CTagColSpec>(this, child));
    CTagColSpec* spec = specs.back().get();
    pressel_mod_tables::SetParentOrCaller(this, spec, child, parent);
    const int added = iAddSpecName(numbers, index, spec->msColName);
    // The index moves on only for a newly mapped name. The names a, b, a, c give a 0, b 1 and c 2,
    // with an error for the second a.
    if (added == 1) ++index;
    if (added == 2) rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kTableColnameUsedMultipleTimes36218, label, spec->msColName);
  }
}

// Works like AddColSpecs except for the numbering.
void CMod::AddSpanSpecs(CTagElement* parent, const CXmlNode& node, std::vector<std::unique_ptr<CTagSpanSpec>>& specs,
                        std::map<std::wstring, DWORD>& numbers, const std::wstring& label) {
  DWORD position = 0;
  for (const CXmlNode& child : node.selectNodes(pressel_mod_tables::rsName(207, mpCFileHead))) {
    specs.push_back(std::make_unique<CTagSpanSpec>(this, child));
    CTagSpanSpec* spec = specs.back().get();
    pressel_mod_tables::SetParentOrCaller(this, spec, child, parent);
    if (iAddSpecName(numbers, position, spec->msSpanName) == 2)
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kTableSpannameAssignedMultipleTimes, label, spec->msSpanName);
    // The position counts every specification, also a repeated one: a, a, b gives a 0 and b 2.
    ++position;
  }
}
