// The menus that the command descriptors lay out: a menu's entries are its
// commands by group and order, a separator between two groups, and the
// layout's pop-ups that are no command at their own places.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "quillon/base/commands.h"
#include "quillon/base/menu_entry.h"

// A pop-up that is no command, at its place among a menu's commands.
struct SPlacedPopup {
  SMenuPlace mPlace;
  SMenuEntry mPopup;
};

// Whether the entry at the place stays in its menu.
using FnKeepPlace = std::function<bool(const SMenuPlace& place)>;

// The entries of the menu in order; the pop-ups of other menus are ignored.
// With keep, only the entries it keeps, a separator only between two groups
// that keep one.
std::vector<SMenuEntry> MenuEntriesOf(eMenu menu, const std::vector<SPlacedPopup>& popups = {},
                                      const FnKeepPlace& keep = {});

// The texts of a context menu's pop-up, or of the menu itself, by its menu.
struct SPopupText {
  eMenu meMenu;
  const wchar_t* mpcEnglish;
  const wchar_t* mpcGerman;
};
// A context menu or pop-up of the menu: its commands and, at their places,
// the pop-ups of kContextPopups it holds, each with its texts (null when
// texts has none); with keep only the entries it keeps.
SMenuEntry ContextPopup(eMenu menu, std::span<const SPopupText> texts, const FnKeepPlace& keep = {});
