// The main menu and the toolbar menu, built from the places in the command
// descriptors (quillon/base/commands.h), and the recent projects' texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quillon/base/menu_entry.h"


// The main menu: Project, Edit, Tools, S1000D, TOC, View, Workflow,
// Administration and "?", each with the commands the descriptors place in
// it; the recent projects (34161 to 34170) and the toolbar menu stand at
// their own places.
const std::vector<SMenuEntry>& rGetMainMenu();
// The toolbar menu: the toolbar switches, a separator and 32904.
const std::vector<SMenuEntry>& rGetToolbarMenu();

// The menu text of the recent project at a position (0 to 9): "&1" to "&9"
// and "1&0", a blank, the name and two blanks.
std::wstring sRecentProjectLabel(int position, const std::wstring& name);
// The name of the recent project at the position; empty when none.
std::wstring sRecentProjectNameAt(int position);
