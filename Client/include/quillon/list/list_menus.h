// The context menus of the document lists without widgets: the seven
// pop-ups of menu 129, built from the places in the command descriptors
// (quillon/base/menu_layout.h), which pop-up a
// list kind shows, the trimming by project, rights and marked rows, the
// header flags of the column menu and the text of the filter item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quillon/operations/doc_list_kinds.h"
#include "quillon/base/menu_entry.h"

class CDocum;
class CReadEditWith;

enum eListMenu : int { kMenuDoc, kMenuImg, kMenuVers, kMenuRefs, kMenuFindCO, kMenuReact, kMenuHeader };

// The pop-up as the resource holds it (separators: id 0 without items).
const SMenuEntry& rGetListMenu(eListMenu menu);
eListMenu eListMenuOfKind(eDocListKind kind);

// Read-with and edit-with are possible for the marked rows.
struct SReadEditWith {
  bool mbRead = false;
  bool mbEdit = false;
};
SReadEditWith ReadEditWithOf(eListMenu menu, const std::vector<CDocum*>& marked, std::int32_t sessionUser,
                             bool readFlag, bool editFlag, bool labelView);

// What the trimming reads.
struct SMenuTrim {
  eDocListKind meKind = eDocListDocuments;
  std::int32_t miProjectFlags = 0;
  std::int32_t miOptions1 = 0;
  std::int32_t miOptions2 = 0;
  SReadEditWith mReadEdit;
  bool mbOneMarkedWithNote = false;
  // The text of item 32805 (empty: the command's own).
  std::wstring msFilterItemText;
};
// The pop-up with the items the project and the marked rows do not allow
// removed and the texts of the note and filter items set.
SMenuEntry TrimmedListMenu(eListMenu menu, const SMenuTrim& trim);

// Item 32805's text for a column: message 50485 with the header text cut
// to 10 characters and "..." when longer.
std::wstring sFilterItemText(const std::wstring& header);

// The view's header-menu flags 70 to 76 for a list of the kind.
void SetHeaderMenuFlags(eDocListKind kind, bool cleared, std::uint8_t* flags);

// The default item: 32827 (read) for the double-click setting 0, else 32799 (edit).
std::uint32_t uDefaultMenuItem(int doubleClickSetting);

// The first item of the command, searched through the pop-ups; null when none.
const SMenuEntry* pFindMenuItem(const SMenuEntry& menu, std::uint32_t id);

// The program chooser of the lists' "Read With" and "Edit With" pop-ups
// (read ids 34001 to 34030, edit ids 34031 to 34060).
CReadEditWith& rGetProgramChooser();
