// What the user, DTD and server administration dialogs share: the wait
// cursor, the list with its view, the Close button and the list keys.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>

#include <string>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"

class CSortListView;

struct SAdminWaitCursor {
  SAdminWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~SAdminWaitCursor() { QApplication::restoreOverrideCursor(); }
  SAdminWaitCursor(const SAdminWaitCursor&) = delete;
  SAdminWaitCursor& operator=(const SAdminWaitCursor&) = delete;
};

inline QString qAdminText(const std::wstring& text) { return QString::fromStdWString(text); }
inline std::wstring sAdminText(const wchar_t* text) { return text ? text : L""; }
// The message's text in the user's language.
std::wstring sAdminMessage(DWORD id);

// The list (full-row selection, label tips, selection always shown) and its
// view at place (dialog units).
CSortListView* pAdminListView(CDialogVX& dialog, CSortListCtrl& list, int listId, const QRect& place);
// The Close button (IDCANCEL: Escape closes, Enter does not) at place.
QAbstractButton* pAdminCloseButton(CDialogVX& dialog, const QRect& place);

// The keys of an administration list dialog: Ctrl+P (without Shift and Alt)
// exports the list to Excel, Enter is swallowed; true when handled.
bool oAdminListKey(QKeyEvent* event, CSortListCtrl& list);
// The record index kept in the hidden cell of the first selected row; -1
// without a selection.
int iAdminSelectedIndex(const CSortListCtrl& list, int hiddenCell);
