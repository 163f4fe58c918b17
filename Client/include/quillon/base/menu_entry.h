// One entry of a menu layout: a command, a separator or a pop-up with its
// own texts; what the main menu and the lists' context menus are built of.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "quillon/base/commands.h"

// A command (its id), a separator (id 0, no items) or a pop-up (id 0 with
// items and its own texts).
struct SMenuEntry {
  std::uint32_t muId = 0;
  const wchar_t* mpcEnglish = nullptr;
  const wchar_t* mpcGerman = nullptr;
  std::vector<SMenuEntry> mvItems;
  // The menu of the layout a pop-up opens; none for the others.
  eMenu meMenu = eMenu::kNone;
};

// Stands for a separator in a list of menu commands.
inline constexpr eCommand kMenuSeparator{0};

inline SMenuEntry MenuItem(std::uint32_t id) { return {id, nullptr, nullptr, {}}; }
inline SMenuEntry MenuItem(eCommand command) { return MenuItem(uCommandId(command)); }
inline SMenuEntry MenuSeparator() { return {}; }
inline SMenuEntry MenuPopup(const wchar_t* english, const wchar_t* german, std::vector<SMenuEntry> items) {
  return {0, english, german, std::move(items)};
}
// The commands in order, kMenuSeparator a separator.
inline std::vector<SMenuEntry> MenuItems(std::initializer_list<eCommand> commands) {
  std::vector<SMenuEntry> items;
  for (eCommand command : commands) items.push_back(command == kMenuSeparator ? MenuSeparator() : MenuItem(command));
  return items;
}
