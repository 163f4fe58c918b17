// The workflow dialogs' shared widgets.
#include "wf_widgets.h"

#include <QPushButton>

#include "fenestra/export_list.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"

QAbstractButton* pWfIconButton(CDialogVX& dialog, QAbstractButton* button, int id, QStyle::StandardPixmap icon,
                               DWORD tip, const QRect& place) {
  // The dialog becomes the Qt parent and so deletes the button with itself; the caller must not
  // delete it as well.
  button->setParent(&dialog);
  CWnd::SetDlgCtrlID(button, id);
  button->setIcon(dialog.style()->standardIcon(icon));
  // A tip of 0 means no tool tip, and no text is looked up.
  if (tip != 0) button->setToolTip(qWfText(sGetErrorTextW(eGetUserLanguage(), MsgId{tip})));
  button->setGeometry(dialog.MapDialogRect(place.x(), place.y(), place.width(), place.height()));
  // Qt makes push buttons in a QDialog auto-default, so Enter could click them. Other button
  // classes lack the property, hence the cast.
  if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
  return button;
}

CSortListView* pWfListWithButtons(CDialogVX& dialog, CSortListCtrl& list, int listId, const QRect& place,
                                  int exportId, int exportX, int y, std::wstring& file, unsigned long& format) {
  const bool german = eGetUserLanguage() == eLangGerman;
  auto* exporter = new QPushButton(QStringLiteral("Export"), &dialog);
  auto* close = new QPushButton(qWfText(german ? L"Schlie\u00dfen" : L"Close"), &dialog);
  // Export stands at exportX and Close at exportX + 57: a width of 55 and a gap of 2 dialog units.
  int x = exportX;
  for (auto [button, id] : {std::pair{exporter, exportId}, std::pair{close, int(IDOK)}}) {
    CWnd::SetDlgCtrlID(button, id);
    button->setGeometry(dialog.MapDialogRect(x, y, 55, 14));
    button->setAutoDefault(false);
    x += 57;
  }
  QObject::connect(close, &QAbstractButton::clicked, &dialog, [&dialog] { dialog.OnOK(); });
  // The click comes after this function has returned, so list, file and format, held by reference,
  // must live as long as the dialog.
  QObject::connect(exporter, &QAbstractButton::clicked, &dialog, [&dialog, &list, &file, &format] {
    CDlgExportList exportDialog(eGetUserLanguage(), list, file.c_str(), format, 108, 353, true, L"", &dialog);
    // Leaving the export dialog without OK keeps the former file name and format.
    if (exportDialog.DoModal() == IDOK) exportDialog.GetData(file, &format);
  });
  list.ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS);
  list.SetExtendedStyle(list.uGetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  auto* view = new CSortListView(list, &dialog);
  CWnd::SetDlgCtrlID(view, listId);
  view->setGeometry(dialog.MapDialogRect(place.x(), place.y(), place.width(), place.height()));
  return view;
}

eWfListKey WfListKey(QKeyEvent* event, CSortListCtrl& list, CSortListView* view,
                     const std::vector<SExportHidden>* extra) {
  // The modifiers must be exactly Ctrl: Ctrl+Shift+A gives None.
  if (event->modifiers() != Qt::ControlModifier) return eWfListKey::None;
  if (event->key() == Qt::Key_P) {
    list.ExcelExport(true, extra, nullptr);
    return eWfListKey::Exported;
  }
  if (event->key() != Qt::Key_A) return eWfListKey::None;
  list.MarkAll();
  // The view takes over the marks from the list, so MarkAll must come first.
  view->SyncFromList();
  view->setFocus();
  return eWfListKey::SelectedAll;
}
