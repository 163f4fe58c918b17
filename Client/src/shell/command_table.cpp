#include "quillon/shell/command_table.h"

#include "quillon/base/commands.h"

namespace {
using C = eCommand;
}  // namespace

bool oInRange(const SCommandRange& range, std::uint32_t id) { return id >= range.muFirst && id <= range.muLast; }

eCommandOwner eGetCommandOwner(std::uint32_t id) {
  if (const SCommandDescriptor* command = pFindCommand(id)) return command->meOwner;
  for (const SCommandRange& range : {kReadWithRange, kEditWithRange, kRecentProjectRange, kDocLanguageRange})
    if (oInRange(range, id)) return eCommandOwner::kView;
  return eCommandOwner::kNone;
}

const std::vector<SAccelerator>& rGetAccelerators() {
  static const std::vector<SAccelerator> table = {
      {"Ctrl+0", uCommandId(C::kClearCache), L"Clear the cache of the open project",
       L"Cache des offenen Projekts leeren"},
      {"Ctrl+Alt+L", uCommandId(C::kSwitchLanguage), L"Switch the user-interface language",
       L"Sprache der Oberfl\u00e4che umschalten"},
      {"Ctrl+Shift+O", uCommandId(C::kOpenProject), nullptr, nullptr},
      {"Ctrl+Shift+M", uCommandId(C::kAdministration), nullptr, nullptr},
      {"Ctrl+W", uCommandId(C::kArrangeWindows), nullptr, nullptr},
      {"Ctrl+F6", uCommandId(C::kNextPane), L"Focus to the next pane", L"Fokus in den n\u00e4chsten Bereich"},
      {"Ctrl+Tab", uCommandId(C::kNextPane), L"Focus to the next pane", L"Fokus in den n\u00e4chsten Bereich"},
      {"Ctrl+Shift+F6", uCommandId(C::kPreviousPane), L"Focus to the previous pane", L"Fokus in den vorigen Bereich"},
      {"Ctrl+Shift+Tab", uCommandId(C::kPreviousPane), L"Focus to the previous pane",
       L"Fokus in den vorigen Bereich"},
      {"Alt+Return", uCommandId(C::kMarkedProperties), L"Properties of the marked file or of the TOC",
       L"Eigenschaften der markierten Datei oder des TOC"},
      {"F5", uCommandId(C::kRefresh), nullptr, nullptr},
  };
  return table;
}
