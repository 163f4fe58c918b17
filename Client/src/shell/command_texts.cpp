/*
 * Builds the toolbar menu and the main menu as entry trees, each once on first call, and makes the
 * labels of the recent projects. The entries carry English and German texts side by side, so a
 * change of language needs no new tree.
 */
#include "quillon/shell/command_texts.h"

#include <algorithm>
#include <iterator>

#include "quillon/base/commands.h"
#include "quillon/base/menu_layout.h"
#include "quillon/tools/mru_projects.h"
#include "quillon/tools/recent_projects.h"

namespace {

using C = eCommand;

std::vector<SMenuEntry> RecentProjects() {
  std::vector<SMenuEntry> items;
  // The last id belongs to the block, hence the inclusive comparison.
  for (auto id = kRecentProjectBlock.uFirst(); id <= kRecentProjectBlock.uLast(); ++id)
    items.push_back(MenuItem(id));
  return items;
}

}  // namespace

const std::vector<SMenuEntry>& rGetToolbarMenu() {
  static const std::vector<SMenuEntry> menu = MenuEntriesOf(eMenu::kToolbars);
  return menu;
}

const std::vector<SMenuEntry>& rGetMainMenu() {
  struct STopMenu {
    eMenu meMenu;
    const wchar_t* mpcEnglish;
    const wchar_t* mpcGerman;
  };
  static constexpr STopMenu kTopMenus[] = {
      {eMenu::kProject, L"&Project", L"&Projekt"},
      {eMenu::kEdit, L"&Edit", L"&Bearbeiten"},
      {eMenu::kTools, L"&Tools", L"&Werkzeuge"},
      {eMenu::kS1000D, L"&S1000D", L"&S1000D"},
      {eMenu::kToc, L"T&OC", L"T&OC"},
      {eMenu::kView, L"&View", L"&Ansicht"},
      {eMenu::kWorkflow, L"&Workflow", L"&Workflow"},
      {eMenu::kAdministration, L"&Administration", L"&Administration"},
      {eMenu::kHelp, L"&?", L"&?"},
  };
  static const std::vector<SMenuEntry> menu = [] {
    // The toolbar popup takes a copy of the entries from rGetToolbarMenu, so both menus list the
    // same switches.
    const std::vector<SPlacedPopup> popups = {
        {kRecentProjectsPlace, MenuPopup(L"Recent &Projects", L"&Zuletzt geöffnete Projekte", RecentProjects())},
        {kToolbarsPlace, MenuPopup(L"&Toolbars", L"&Symbolleisten", rGetToolbarMenu())},
    };
    std::vector<SMenuEntry> bar;
    for (const STopMenu& top : kTopMenus)
      bar.push_back(MenuPopup(top.mpcEnglish, top.mpcGerman, MenuEntriesOf(top.meMenu, popups)));
    return bar;
  }();
  return menu;
}

std::wstring sRecentProjectLabel(int position, const std::wstring& name) {
  // Positions count from zero: 0 gives "&1" and 8 gives "&9". The tenth, position 9, puts the
  // mnemonic on the 0, as "&10" would claim the 1 again.
  const std::wstring number = position == 9 ? L"1&0" : L"&" + std::to_wstring(position + 1);
  return number + L" " + name + L"  ";
}

std::wstring sRecentProjectNameAt(int position) { return rGetMruProjects().sGetName(static_cast<DWORD>(position)); }
