/*
 * Creates the buttons and report lists of the dialogs and handles their list keys, sorting and
 * export. Widgets get the dialog as their Qt parent, which deletes them, so the returned pointers
 * are not the caller's to free. Records are followed by index: AddIndexedRow stores it as item
 * data and vSelectedData reads it back, whatever order sorting has given the rows. The list
 * control holds the state and the view shows it, so SortAndShow and oListKey change the list first
 * and then synchronise the view.
 */
#include "dialogs/dialog_widgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "fenestra/export_list.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "quillon/tools/client_resources.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

QPushButton* pToolButton(CDialogVX& dialog, int id, eButCode code, DWORD tipId, CToolTipCtrl& tips) {
  auto* button = new QPushButton(&dialog);
  CWnd::SetDlgCtrlID(button, id);
  // The tip window is shared by the dialog's buttons and created with the first one; it has to
  // exist before a tip is added.
  if (!tips.oHasWindow()) oInitToolTips(&dialog, tips);
  if (tipId != 0)
    oAddButtonITT(button, code, tipId, &tips, eGetUserLanguage());
  else
    oAddButtonITT(button, code, &tips, eGetUserLanguage());
  // Read back from the tip control, so this must follow the call that registered the text there.
  button->setToolTip(QString::fromStdWString(tips.sGetText(button)));
  return button;
}

QPushButton* pClientIconButton(CDialogVX& dialog, int id, DWORD iconId, DWORD tipId, CToolTipCtrl& tips) {
  auto* button = new QPushButton(&dialog);
  CWnd::SetDlgCtrlID(button, id);
  if (!tips.oHasWindow()) oInitToolTips(&dialog, tips);
  button->setIcon(hGetClientIcon(iconId));
  button->setIconSize(QSize(16, 16));
  oAddButtonToolTips(button, DWORD{0}, tipId, &tips, eGetUserLanguage());
  button->setToolTip(QString::fromStdWString(tips.sGetText(button)));
  return button;
}

QPushButton* pTextButton(CDialogVX& dialog, int id, const QString& text) {
  auto* button = new QPushButton(text, &dialog);
  CWnd::SetDlgCtrlID(button, id);
  return button;
}

QPushButton* pButtonIn(const std::map<int, QPushButton*>& buttons, int id) {
  const auto found = buttons.find(id);
  return found == buttons.end() ? nullptr : found->second;
}

// The stretch in front takes up the free width and pushes the button to the right. The outer
// layout takes ownership of the row.
QPushButton* pCloseRow(CDialogVX& dialog, QBoxLayout& layout) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* close = pTextButton(dialog, IDCANCEL, qsToolText(fundel_msg::kClose));
  row->addWidget(close);
  layout.addLayout(row);
  return close;
}

// The cells come by value, so the caller's vector does not get the extra one. Index 7 adds a cell
// "7" and item data 7, set on the row that AddItem reports.
void AddIndexedRow(CSortListCtrl& list, std::vector<std::wstring> cells, std::size_t index) {
  cells.push_back(std::to_wstring(index));
  const int row = list.AddItem(cells);
  list.SetItemData(row, static_cast<std::uint64_t>(index));
}

void SortAndShow(CSortListCtrl& list, CSortListView& view) {
  list.SortAgain(list.uGetSortCol(), list.oGetSortAscending());
  view.SyncFromList();
}

CSortListView* pReportList(CDialogVX& dialog, CSortListCtrl& list, int id, bool singleSelection) {
  list.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  list.ModifyStyle(0, LVS_SHOWSELALWAYS | (singleSelection ? LVS_SINGLESEL : 0));
  auto* view = new CSortListView(list, &dialog);
  CWnd::SetDlgCtrlID(view, id);
  return view;
}

bool oListKey(QKeyEvent* event, CSortListCtrl& list, CSortListView* view, const std::function<void()>& selected) {
  // Only these three modifiers count, so the keypad flag does not matter, while Ctrl+Shift+A is
  // left to others.
  const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (modifiers != Qt::ControlModifier) return false;
  if (event->key() == Qt::Key_P) {
    // Caught here because Qt does not support exceptions leaving an event handler. The key counts
    // as handled even when the export fails.
    try {
      list.ExcelExport(true, nullptr, nullptr);
    } catch (const CVXExceptionW& error) {
      oErrorMsg(error);
    }
    return true;
  }
  if (event->key() == Qt::Key_A) {
    list.MarkAll();
    if (view != nullptr) {
      view->SyncFromList();
      view->setFocus();
    }
    // Runs after list and view agree, so the callback sees the new selection. It may be empty, and
    // the view may be null.
    if (selected) selected();
    return true;
  }
  return false;
}

void ExportList(CDialogVX& dialog, CSortListCtrl& list, SListExportChoice& choice) {
  CDlgExportList exporter(eGetUserLanguage(), list, choice.msPath.c_str(), choice.muFormat, kListExportHelp,
                          kDocDialogIcon, false, L"", &dialog);
  // After a cancel the remembered path and format stay as they were.
  if (exporter.DoModal() == IDOK) exporter.GetData(choice.msPath, &choice.muFormat);
}

// Qt keeps override cursors on a stack, so nested objects work as long as each constructor is
// matched by its destructor.
SDialogWaitCursor::SDialogWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
SDialogWaitCursor::~SDialogWaitCursor() { QApplication::restoreOverrideCursor(); }

// Row numbers change with sorting, so they are turned into the stored record indices before they
// leave this function. No selection gives an empty vector.
std::vector<std::size_t> vSelectedData(const CSortListCtrl& list) {
  std::vector<DWORD> rows;
  list.GetSelectedItems(rows);
  std::vector<std::size_t> data;
  for (const DWORD row : rows) data.push_back(static_cast<std::size_t>(list.GetItemData(static_cast<int>(row))));
  return data;
}

}  // namespace quillon
