// What the administration dialogs share: their texts in the user's
// language, the shown form of multi-line cell texts, and the class icons of
// the project lists.
#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <string>

#include "quillon/server/session.h"

#include "win/types.h"

class CMFCButtonVX;
class CSortListCtrl;
class QKeyEvent;
class QWidget;

// The class buttons of the project lists, in their order (ids 1776 to 1778).
inline constexpr unsigned kProjectClassBits[3] = {1, 2, 4};

bool oAdminEnglish();
// The English or the German text as the user-interface language wants it.
QString qAdminText(const wchar_t* english, const wchar_t* german);
// The message text of the id in the user-interface language.
std::wstring sAdminText(DWORD id, const std::wstring& parameter = {});
// A cell text with line breaks as the pilcrow sign and tabs as blanks; null gives "".
std::wstring sShownText(const wchar_t* text);
// Gives a button the standard style's icon (the client's icon resources
// are not drawn here).
void SetStyleIcon(class QAbstractButton* button, int standardPixmap);
// The session record of the call context with the page's project.
SSessionContext ProjectContext(int projectId);
// The keys of a page with one list: Ctrl+P exports the list, Delete runs
// onDelete; true when the key was taken.
bool oListPageKey(const QKeyEvent& event, const CSortListCtrl& list, const std::function<void()>& onDelete);
// The icon of a class button (bit 1 no DTD, 2 simple DTD, 4 S1000D), drawn.
QIcon ProjectClassIcon(unsigned classBit);
// The icon of the switch for projects without user groups, drawn.
QIcon NoGroupIcon();
// The class button of that place (0 to 2): checkable, with its icon and tool tip.
CMFCButtonVX* pMakeClassButton(QWidget* parent, int place);
