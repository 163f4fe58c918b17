#include "quillon/shell/command_table.h"

#include <algorithm>
#include <iterator>

#include "quillon/base/commands.h"

namespace {

// The pane and toolbar commands of the main frame.
constexpr std::uint32_t kFrameCommands[] = {32904, 32905, 32906, 32907, 32908, 32910, 32911, 32913, 32914,
                                            32915, 32916, 32917, 32918, 32919, 32920, 59392, 59393};

bool oListed(const std::uint32_t* first, const std::uint32_t* last, std::uint32_t id) {
  return std::find(first, last, id) != last;
}

}  // namespace

bool oInRange(const SCommandRange& range, std::uint32_t id) { return id >= range.muFirst && id <= range.muLast; }

eCommandOwner eGetCommandOwner(std::uint32_t id) {
  if (oListed(std::begin(kFrameCommands), std::end(kFrameCommands), id)) return eCommandOwner::kFrame;
  if (id == 57664) return eCommandOwner::kApplication;
  if (id >= 32844 && id <= 32846) return eCommandOwner::kLanguageDialog;
  for (const SCommandRange& range : {kReadWithRange, kEditWithRange, kRecentProjectRange, kDocLanguageRange})
    if (oInRange(range, id)) return eCommandOwner::kView;
  if (pFindCommand(id) != nullptr) return eCommandOwner::kView;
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
