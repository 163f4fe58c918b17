// Icons, tool tips and focus-safe buttons over the toolkit.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStyle>

#include "fenestra/buttons.h"
#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "startup/qt_text.h"

namespace {

// The icon theme's image, else the library's own, else the theme's
// symbolic one (some themes draw an icon such as "document-edit" only as
// "document-edit-symbolic"), else the generic image.
QIcon LibraryIcon(DWORD iconId) {
  // An id unknown to the library ends as a null icon, not as the generic image. oSetButtonIcon
  // turns that into false, and the two hGetIconRes functions hand it on as null.
  if (!oIsLibraryIcon(iconId)) return QIcon();
  const QString name = QString::fromStdString(sGetIconThemeName(iconId));
  if (!name.isEmpty()) {
    QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull()) return themed;
  }
  // The own file is named by the number alone, so icon 1012 is looked up as
  // :/fenestra/icons/1012.svg in the resources built into the program.
  const QString own = QStringLiteral(":/fenestra/icons/%1.svg").arg(iconId);
  if (QFile::exists(own)) return QIcon(own);
  if (!name.isEmpty()) {
    QIcon symbolic = QIcon::fromTheme(name + QStringLiteral("-symbolic"));
    if (!symbolic.isNull()) return symbolic;
  }
  return QIcon(QStringLiteral(":/fenestra/icons/generic.svg"));
}

// Set-up of an icon button: the icon at 16 x 16; the toolkit draws the
// disabled state greyed. A flat button for set-up A.
bool oSetButtonIcon(QAbstractButton* button, DWORD iconId, bool flat) {
  QIcon icon = LibraryIcon(iconId);
  // Returns before the first change, so the button keeps the icon and the frame it had.
  if (icon.isNull()) return false;
  button->setIcon(icon);
  button->setIconSize(QSize(16, 16));
  // Flatness is a property of QPushButton; another kind of button gets the icon and keeps its
  // frame. With flat false, an earlier flat state stays as it is.
  if (auto* push = qobject_cast<QPushButton*>(button); push && flat) push->setFlat(true);
  return true;
}

// Icon 0 means that no icon is wanted. The result says only that there was a button: an unknown
// icon or an absent tool tip control does not make it false.
bool oAddButton(QAbstractButton* button, DWORD iconId, DWORD textId, CToolTipCtrl* toolTip, eLanguage language,
                bool flat) {
  if (!button) return false;
  if (iconId != 0) oSetButtonIcon(button, iconId, flat);
  if (toolTip) toolTip->AddTool(button, sGetToolTipText(textId, language));
  return true;
}

// The tip comes from the caller's textId and is set before the code is looked up, so an unknown
// code returns false but leaves the button with its tip.
bool oAddButtonKind(QAbstractButton* button, eButCode code, DWORD textId, CToolTipCtrl* toolTip,
                    eLanguage language, bool flat) {
  if (!button) return false;
  if (toolTip) toolTip->AddTool(button, sGetToolTipText(textId, language));
  unsigned icon = 0, text = 0;
  if (!oGetButCodeRes(code, icon, text)) return false;
  oSetButtonIcon(button, icon, flat);
  return true;
}

// Icon and tip both come from the code here, so an unknown code returns before anything is set. A
// null button is caught in oAddButton.
bool oAddButtonOwnKind(QAbstractButton* button, eButCode code, CToolTipCtrl* toolTip, eLanguage language,
                       bool flat) {
  unsigned icon = 0, text = 0;
  if (!oGetButCodeRes(code, icon, text)) return false;
  return oAddButton(button, icon, text, toolTip, language, flat);
}

}  // namespace

QIcon hGetIconRes16(DWORD iconId) {
  QIcon icon = LibraryIcon(iconId);
  // Renders the icon once, so the result holds a pixmap of at most 16 x 16 instead of the scalable
  // source.
  return icon.isNull() ? icon : QIcon(icon.pixmap(16, 16));
}

QIcon hGetIconRes(DWORD iconId) {
  QIcon icon = LibraryIcon(iconId);
  if (icon.isNull()) return icon;
  // The style decides what a large icon is; 32 pixels serve when the application has no style.
  int size = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize) : 32;
  return QIcon(icon.pixmap(size, size));
}

bool CToolTipCtrl::oCreate(CWnd* window) {
  if (!window) return false;
  mpWindow = window;
  return true;
}

void CToolTipCtrl::AddTool(QWidget* control, const std::wstring& text) {
  // An empty text returns early, so it cannot clear an earlier tip. A second call with text
  // replaces the tip both in the map and on the widget.
  if (!control || text.empty()) return;
  mTools[control] = text;
  control->setToolTip(qsFromW(text));
}

// An empty result means that the control was not registered, since AddTool stores no empty text.
std::wstring CToolTipCtrl::sGetText(const QWidget* control) const {
  auto it = mTools.find(control);
  return it == mTools.end() ? std::wstring() : it->second;
}

// Can be called repeatedly: once the control has a window, the one passed here is ignored, even if
// it is null.
bool oInitToolTips(CWnd* window, CToolTipCtrl& toolTip) {
  return toolTip.oHasWindow() || toolTip.oCreate(window);
}

BOOL EnableWindowFocusSafe(QWidget* control, BOOL enable) {
  if (!control) return FALSE;
  // Read before the change, because the result tells the earlier state, as EnableWindow does on
  // Windows. A control under a disabled parent counts as disabled too.
  BOOL wasDisabled = control->isEnabled() ? FALSE : TRUE;
  if (!enable && control->isEnabled() && control->hasFocus()) {
    control->setEnabled(false);
    // Qt passes the focus on by itself when a focused widget is disabled. Setting it on the
    // top-level window afterwards keeps it from landing on a neighbouring control.
    if (QWidget* parent = control->window()) parent->setFocus();
    return wasDisabled;
  }
  control->setEnabled(enable != FALSE);
  return wasDisabled;
}

BOOL CButtonVX::EnableWindow(BOOL enable) { return EnableWindowFocusSafe(this, enable); }
BOOL CMFCButtonVX::EnableWindow(BOOL enable) { return EnableWindowFocusSafe(this, enable); }

// The oAddButtonITT functions ask for a flat button, the oAddButtonToolTips ones below leave the
// frame alone; otherwise the pairs are alike.
bool oAddButtonITT(QAbstractButton* button, DWORD iconId, DWORD textId, CToolTipCtrl* toolTip, eLanguage language) {
  return oAddButton(button, iconId, textId, toolTip, language, true);
}
bool oAddButtonITT(QAbstractButton* button, eButCode code, DWORD textId, CToolTipCtrl* toolTip, eLanguage language) {
  return oAddButtonKind(button, code, textId, toolTip, language, true);
}
bool oAddButtonITT(QAbstractButton* button, eButCode code, CToolTipCtrl* toolTip, eLanguage language) {
  return oAddButtonOwnKind(button, code, toolTip, language, true);
}
bool oAddButtonToolTips(QAbstractButton* button, DWORD iconId, DWORD textId, CToolTipCtrl* toolTip,
                        eLanguage language) {
  return oAddButton(button, iconId, textId, toolTip, language, false);
}
bool oAddButtonToolTips(QAbstractButton* button, eButCode code, DWORD textId, CToolTipCtrl* toolTip,
                        eLanguage language) {
  return oAddButtonKind(button, code, textId, toolTip, language, false);
}
bool oAddButtonToolTips(QAbstractButton* button, eButCode code, CToolTipCtrl* toolTip, eLanguage language) {
  return oAddButtonOwnKind(button, code, toolTip, language, false);
}

bool oAddToolTip(QLabel* label, DWORD textId, CToolTipCtrl* toolTip, eLanguage language) {
  // The result depends on the tool tip control alone; a null label still gives true.
  if (!toolTip) return false;
  if (label) toolTip->AddTool(label, sGetToolTipText(textId, language));
  return true;
}

bool oChangeButIcon(QAbstractButton* button, DWORD iconId) {
  if (!button) return false;
  // The result of the icon lookup is dropped: an id without an icon leaves the button as it was
  // and still gives true.
  oSetButtonIcon(button, iconId, true);
  return true;
}

bool oChangeButIcon(QAbstractButton* button, eButCode code) {
  unsigned icon = 0, text = 0;
  if (!button || !oGetButCodeRes(code, icon, text)) return false;
  oSetButtonIcon(button, icon, true);
  return true;
}

bool oChangeButton(QAbstractButton* button, eButCode code) {
  unsigned icon = 0, text = 0;
  if (!button || !oGetButCodeRes(code, icon, text)) return false;
  oSetButtonIcon(button, icon, false);
  return true;
}

bool oInitStandardButtonITT(QAbstractButton* newButton, QAbstractButton* editButton,
                            QAbstractButton* deleteButton, CWnd* window, eLanguage language,
                            CToolTipCtrl* toolTip) {
  const struct {
    QAbstractButton* button;
    DWORD icon;
    DWORD text;
  } buttons[] = {{newButton, 1012, 39065}, {editButton, 1006, 39072}, {deleteButton, 1003, 39071}};
  for (const auto& b : buttons)
    if (b.button) oSetButtonIcon(b.button, b.icon, true);
  // The icons are already set at this point, so a false result means that the tips are absent, not
  // that nothing was done.
  if (!toolTip || !oInitToolTips(window, *toolTip)) return false;
  for (const auto& b : buttons)
    if (b.button) toolTip->AddTool(b.button, sGetToolTipText(b.text, language));
  return true;
}

bool oInitStandardButtonITT(QAbstractButton* newButton, QAbstractButton* editButton,
                            QAbstractButton* deleteButton, CWnd* window, CToolTipCtrl* toolTip) {
  return oInitStandardButtonITT(newButton, editButton, deleteButton, window, eGetUserLanguage(), toolTip);
}
