// The administration dialogs' shared widgets.
#include "dlg_server_admin_widgets.h"

#include <QPushButton>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"

std::wstring sAdminMessage(DWORD id) { return sGetErrorTextW(eGetUserLanguage(), MsgId{id}); }

CSortListView* pAdminListView(CDialogVX& dialog, CSortListCtrl& list, int listId, const QRect& place) {
  list.ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS);
  list.SetExtendedStyle(list.uGetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  auto* view = new CSortListView(list, &dialog);
  CWnd::SetDlgCtrlID(view, listId);
  view->setGeometry(dialog.MapDialogRect(place.x(), place.y(), place.width(), place.height()));
  return view;
}

QAbstractButton* pAdminCloseButton(CDialogVX& dialog, const QRect& place) {
  auto* close = new QPushButton(qAdminText(eGetUserLanguage() == eLangGerman ? L"Schlie\u00dfen" : L"Close"), &dialog);
  CWnd::SetDlgCtrlID(close, IDCANCEL);
  close->setGeometry(dialog.MapDialogRect(place.x(), place.y(), place.width(), place.height()));
  close->setAutoDefault(false);
  QObject::connect(close, &QAbstractButton::clicked, &dialog, [&dialog] { dialog.OnCancel(); });
  return close;
}

bool oAdminListKey(QKeyEvent* event, CSortListCtrl& list) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return true;
  if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
    list.ExcelExport(true, nullptr, nullptr);
    return true;
  }
  return false;
}

int iAdminSelectedIndex(const CSortListCtrl& list, int hiddenCell) {
  std::vector<DWORD> rows;
  list.GetSelectedItems(rows);
  if (rows.empty()) return -1;
  return std::stoi(L"0" + list.GetItemText(static_cast<int>(rows.front()), hiddenCell));
}
