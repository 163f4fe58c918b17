// The menus built from the places in the command descriptors.
#include "quillon/base/menu_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Every menu the descriptors lay out.
std::vector<eMenu> Menus() {
  std::vector<eMenu> menus;
  for (auto menu = std::uint8_t(eMenu::kProject); menu <= std::uint8_t(eMenu::kTreeEditWith); ++menu)
    menus.push_back(eMenu(menu));
  return menus;
}

// The command's place in the menu; null when it has none there.
const SMenuPlace* pPlaceIn(const SCommandDescriptor& command, eMenu menu) {
  for (const SMenuPlace& place : command.mvMenus)
    if (place.meMenu == menu) return &place;
  return nullptr;
}

bool oSeparator(const SMenuEntry& entry) { return entry.muId == 0 && entry.mvItems.empty(); }

// A menu entry stands where its descriptor places it and shows a text; a
// separator parts two groups, and never stands first, last or twice.
TEST(MenuLayout, CommandsStandByGroupAndOrderWithASeparatorBetweenGroups) {
  for (eMenu menu : Menus()) {
    const std::vector<SMenuEntry> entries = MenuEntriesOf(menu);
    ASSERT_FALSE(entries.empty()) << int(menu);
    EXPECT_FALSE(oSeparator(entries.front())) << int(menu);
    EXPECT_FALSE(oSeparator(entries.back())) << int(menu);
    const SMenuPlace* previous = nullptr;
    bool separated = false;
    for (const SMenuEntry& entry : entries) {
      if (oSeparator(entry)) {
        EXPECT_FALSE(separated) << int(menu);
        separated = true;
        continue;
      }
      const SCommandDescriptor* command = pFindCommand(entry.muId);
      ASSERT_NE(command, nullptr) << entry.muId;
      const SMenuPlace* place = pPlaceIn(*command, menu);
      ASSERT_NE(place, nullptr) << entry.muId;
      EXPECT_NE(command->mpcEnglish, nullptr) << entry.muId;
      if (previous != nullptr) {
        EXPECT_LT(std::tie(previous->muGroup, previous->muOrder), std::tie(place->muGroup, place->muOrder))
            << entry.muId;
        EXPECT_EQ(separated, previous->muGroup != place->muGroup) << entry.muId;
      }
      previous = place;
      separated = false;
    }
  }
}

// Every command with a place is in that menu once.
TEST(MenuLayout, EveryPlacedCommandIsInItsMenusOnce) {
  for (const SCommandDescriptor& command : CommandDescriptors())
    for (const SMenuPlace& place : command.mvMenus) {
      if (place.meMenu == eMenu::kNone) continue;
      int count = 0;
      for (const SMenuEntry& entry : MenuEntriesOf(place.meMenu)) count += entry.muId == uCommandId(command.meId);
      EXPECT_EQ(count, 1) << uCommandId(command.meId) << " in " << int(place.meMenu);
    }
}

// A command has its texts of the TOC tree's menu exactly when it has a
// place there, in both languages.
TEST(MenuLayout, TreeEntriesHaveTheirTreeTexts) {
  for (const SCommandDescriptor& command : CommandDescriptors()) {
    bool inTree = false;
    for (const SMenuPlace& place : command.mvMenus) inTree |= place.meMenu >= eMenu::kTreeNoElement;
    EXPECT_EQ(command.mpcTreeEnglish != nullptr, inTree) << uCommandId(command.meId);
    EXPECT_EQ(command.mpcTreeGerman != nullptr, inTree) << uCommandId(command.meId);
  }
}

// A pop-up of the layout stands at its place among the commands, opening a
// group of its own when its group has no command; another menu's is not there.
TEST(MenuLayout, PopupsStandAtTheirPlaces) {
  struct SCase {
    SMenuPlace place;
    // In the Project menu: Open | Refresh | New Login, Change Password, Settings | Exit.
    std::size_t position;
    bool separatorBefore, separatorAfter;
  };
  const SCase cases[] = {
      {{eMenu::kProject, 0, 1}, 1, false, true},
      {{eMenu::kProject, 1, 1}, 3, false, true},
      {{eMenu::kProject, 9, 0}, 10, true, false},
  };
  for (const SCase& c : cases) {
    const SMenuEntry popup = MenuPopup(L"Popup", L"Popup", {MenuItem(eCommand::kExit)});
    const std::vector<SMenuEntry> entries =
        MenuEntriesOf(eMenu::kProject, {{c.place, popup}, {{eMenu::kEdit, 0, 5}, MenuPopup(L"Other", L"Other", {})}});
    ASSERT_LT(c.position, entries.size()) << c.position;
    EXPECT_STREQ(entries[c.position].mpcEnglish, L"Popup") << c.position;
    EXPECT_EQ(entries[c.position].mvItems.size(), 1u);
    EXPECT_EQ(oSeparator(entries[c.position - 1]), c.separatorBefore) << c.position;
    if (c.position + 1 < entries.size()) EXPECT_EQ(oSeparator(entries[c.position + 1]), c.separatorAfter) << c.position;
    for (const SMenuEntry& entry : entries)
      EXPECT_TRUE(entry.mpcEnglish == nullptr || std::wstring(entry.mpcEnglish) != L"Other");
  }
}

}  // namespace
