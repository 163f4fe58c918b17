// The menus that the command descriptors lay out: a menu's entries are its
// commands by group and order, a separator between two groups, and the
// layout's pop-ups that are no command at their own places.
#pragma once

#include <vector>

#include "quillon/base/commands.h"
#include "quillon/base/menu_entry.h"

// A pop-up that is no command, at its place among a menu's commands.
struct SPlacedPopup {
  SMenuPlace mPlace;
  SMenuEntry mPopup;
};

// The entries of the menu in order; the pop-ups of other menus are ignored.
std::vector<SMenuEntry> MenuEntriesOf(eMenu menu, const std::vector<SPlacedPopup>& popups = {});
