#include "quillon/shell/command_table.h"

#include "quillon/base/commands.h"

bool oInRange(const SCommandRange& range, std::uint32_t id) { return id >= range.muFirst && id <= range.muLast; }

eCommandOwner eGetCommandOwner(std::uint32_t id) {
  if (const SCommandDescriptor* command = pFindCommand(id)) return command->meOwner;
  for (const SCommandRange& range : {kReadWithRange, kEditWithRange, kRecentProjectRange, kDocLanguageRange})
    if (oInRange(range, id)) return eCommandOwner::kView;
  return eCommandOwner::kNone;
}

const std::vector<SAccelerator>& rGetAccelerators() {
  static const std::vector<SAccelerator> table = {
      {"Ctrl+0", 32772, L"Clear the cache of the open project", L"Cache des offenen Projekts leeren"},
      {"Ctrl+Alt+L", 32812, L"Switch the user-interface language", L"Sprache der Oberfl\u00e4che umschalten"},
      {"Ctrl+Shift+O", 32866, nullptr, nullptr},
      {"Ctrl+Shift+M", 32865, nullptr, nullptr},
      {"Ctrl+W", 32914, nullptr, nullptr},
      {"Ctrl+F6", 32863, L"Focus to the next pane", L"Fokus in den n\u00e4chsten Bereich"},
      {"Ctrl+Tab", 32863, L"Focus to the next pane", L"Fokus in den n\u00e4chsten Bereich"},
      {"Ctrl+Shift+F6", 32864, L"Focus to the previous pane", L"Fokus in den vorigen Bereich"},
      {"Ctrl+Shift+Tab", 32864, L"Focus to the previous pane", L"Fokus in den vorigen Bereich"},
      {"Alt+Return", 32867, L"Properties of the marked file or of the TOC", L"Eigenschaften der markierten Datei oder des TOC"},
      {"F5", 32912, nullptr, nullptr},
  };
  return table;
}
