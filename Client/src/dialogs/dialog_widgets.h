// What the document dialogs' windows share: tool buttons with icon and tip,
// a report list in the dialog, the list keys (Ctrl+P, Ctrl+A) and the list
// export with the choice remembered per dialog class.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "fundel/message_ids.h"

class QKeyEvent;
class QPushButton;
class QBoxLayout;

namespace quillon {

inline constexpr DWORD kDocDialogIcon = 353;
// "%1" and "Close" of the basic library.
inline constexpr DWORD kListExportHelp = 108;

// A push button with the icon of the kind and the tip (0: the kind's own).
QPushButton* pToolButton(CDialogVX& dialog, int id, eButCode code, DWORD tipId, CToolTipCtrl& tips);
// A push button with one of the client's own icons and the tip.
QPushButton* pClientIconButton(CDialogVX& dialog, int id, DWORD iconId, DWORD tipId, CToolTipCtrl& tips);
// A text button.
QPushButton* pTextButton(CDialogVX& dialog, int id, const QString& text);
// The button of the id in the map, null when there is none.
QPushButton* pButtonIn(const std::map<int, QPushButton*>& buttons, int id);
// A row at the end of the layout with a Close button (IDCANCEL) on the right.
QPushButton* pCloseRow(CDialogVX& dialog, QBoxLayout& layout);
// The report list of a dialog: full-row selection, label tips.
CSortListView* pReportList(CDialogVX& dialog, CSortListCtrl& list, int id, bool singleSelection);

// Ctrl+P exports the list to Excel, Ctrl+A selects every row (then
// selected runs); true when the key was one of them.
bool oListKey(QKeyEvent* event, CSortListCtrl& list, CSortListView* view, const std::function<void()>& selected);

// The list export dialog with the remembered file and format, kept on OK.
struct SListExportChoice {
  std::wstring msPath;
  unsigned long muFormat = 0;
};
void ExportList(CDialogVX& dialog, CSortListCtrl& list, SListExportChoice& choice);

// The wait cursor while it lives.
struct SDialogWaitCursor {
  SDialogWaitCursor();
  ~SDialogWaitCursor();
  SDialogWaitCursor(const SDialogWaitCursor&) = delete;
  SDialogWaitCursor& operator=(const SDialogWaitCursor&) = delete;
};

// Adds a row whose last (hidden) cell and item data are the record's index.
void AddIndexedRow(CSortListCtrl& list, std::vector<std::wstring> cells, std::size_t index);
// Sorts the list again by its sort column and shows it in the view.
void SortAndShow(CSortListCtrl& list, CSortListView& view);
// The selected rows' item data.
std::vector<std::size_t> vSelectedData(const CSortListCtrl& list);

}  // namespace quillon
