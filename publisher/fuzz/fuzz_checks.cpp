// Fuzz target over the figure and table checks: the input is loaded as a
// document (its first byte picks issue 2.3 or 4.1), its figures and tables
// are built as the module's builders build them, and both checks run over
// them. Every outcome must be messages and repairs, never a crash or a leak.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../tests/checks/checks_builders.h"
#include "input/file_head.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "tags/tag_figure.h"
#include "tags/tag_table.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/error.h"
#include "xml/node.h"

namespace pressel_fuzz_checks {

class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

class CFuzzMod : public CModDesc {
 public:
  explicit CFuzzMod(const CFileHead* head) { mpCFileHead = head; }
  using CMod::CheckFigures;
  using CMod::CheckTables;
};

void Build(CFuzzMod& module, const CXmlNode& root, std::vector<std::unique_ptr<CTagFigure>>& figures,
           std::vector<std::unique_ptr<CTagTable>>& tables) {
  const std::wstring& tableName = CTag::rsGet(CTag::eName(194), module.pGetFileHead());
  for (const CXmlNode& node : root.selectNodes(L"descendant-or-self::*")) {
    const std::wstring name = node.sBaseName();
    if (name == L"figure")
      figures.push_back(checks_build::pFigure(module, node, false));
    else if (name == tableName)
      tables.push_back(checks_build::pTable(module, node, static_cast<DWORD>(tables.size() + 1)));
  }
}

}  // namespace pressel_fuzz_checks

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pressel_fuzz_checks::CQuietListener listener;
  static const bool registered = (rCGetMsgInst().AddListener(&listener), true);
  (void)registered;
  if (size == 0) return 0;
  const double issue = data[0] % 2 == 0 ? 2.3 : 4.1;
  CFileHead head = CFileHead::create(DESCRIPT, issue);
  pressel_fuzz_checks::CFuzzMod module(&head);
  CXmlDocument document = CXmlDocument::create();
  if (!document.loadXML(sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data) + 1, size - 1)))) return 0;
  const CXmlNode root = document.documentElement();
  if (!root) return 0;
  std::vector<std::unique_ptr<CTagFigure>> figures;
  std::vector<std::unique_ptr<CTagTable>> tables;
  try {
    pressel_fuzz_checks::Build(module, root, figures, tables);
  } catch (const CXmlError&) {
    return 0;
  }
  std::vector<CTagFigure*> figurePointers;
  for (auto& figure : figures) figurePointers.push_back(figure.get());
  std::vector<CTagTable*> tablePointers;
  for (auto& table : tables) tablePointers.push_back(table.get());
  module.CheckFigures(figurePointers, data[0] % 4 < 2);
  module.CheckTables(tablePointers);
  return 0;
}
