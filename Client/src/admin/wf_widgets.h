// What the workflow dialogs' widgets share: texts, icon buttons, the list
// with its Export and Close buttons, and the list keys.
#pragma once

#include <QAbstractButton>
#include <QKeyEvent>
#include <QString>
#include <QStyle>

#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"

class CSortListView;

inline QString qWfText(const std::wstring& text) { return QString::fromStdWString(text); }
inline std::wstring sWfText(const wchar_t* text) { return text ? text : L""; }

// The button as a child of the dialog with its id, icon, tool tip (text id)
// and place in dialog units.
QAbstractButton* pWfIconButton(CDialogVX& dialog, QAbstractButton* button, int id, QStyle::StandardPixmap icon,
                               DWORD tip, const QRect& place);

// The list's view at place (dialog units) and, on the line y, the buttons
// Export (exportId, at exportX) and Close (IDOK) beside it; the export
// keeps its file name and format in file and format.
CSortListView* pWfListWithButtons(CDialogVX& dialog, CSortListCtrl& list, int listId, const QRect& place,
                                  int exportId, int exportX, int y, std::wstring& file, unsigned long& format);

// Ctrl+P (the Excel export with the extra cells) and Ctrl+A (every row
// selected, the list focused): true when the key was one of them.
enum class eWfListKey { None, Exported, SelectedAll };
eWfListKey WfListKey(QKeyEvent* event, CSortListCtrl& list, CSortListView* view,
                     const std::vector<SExportHidden>* extra = nullptr);
