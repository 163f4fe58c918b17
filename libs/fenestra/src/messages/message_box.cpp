// The standard box over QMessageBox, and balloons over the system tray.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>

#include <atomic>
#include <cstdio>
#include <map>

#include "box_kind.h"
#include "fenestra/buttons.h"
#include "fenestra/messages.h"
#include "startup/qt_text.h"
#include "startup/ui_thread.h"
#include "win/utf8.h"

namespace {
// Replacement for the standard box; null selects the Qt box. It is atomic because the setter and
// MessageBoxExW may run on different threads.
std::atomic<PFN_MessageBoxExW> gpfnMessageBox{nullptr};

QMessageBox::Icon BoxIcon(eBoxIcon icon) {
  switch (icon) {
    case eBoxIcon::Error: return QMessageBox::Critical;
    case eBoxIcon::Question: return QMessageBox::Question;
    case eBoxIcon::Warning: return QMessageBox::Warning;
    case eBoxIcon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Runs the box modally and maps the clicked button back to its code. It creates widgets, so it has
// to run on the UI thread; MessageBoxExW takes care of that.
int iRunBox(const QString& text, const QString& caption, const SBoxKind& kind) {
  QMessageBox box(BoxIcon(kind.eIcon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
  std::map<QAbstractButton*, int> codes;
  for (const SBoxButton& b : kind.buttons) {
    // The buttons share one role, so Qt cannot tell from it which one answers Escape; the default
    // and Escape buttons are set explicitly below.
    QPushButton* button = box.addButton(qsFromW(b.sCaption), QMessageBox::ActionRole);
    codes[button] = b.iCode;
    if (b.iCode == kind.iDefault) box.setDefaultButton(button);
    if (b.iCode == kind.iEscape) box.setEscapeButton(button);
  }
  // A box that cannot be escaped must not close through its frame either.
  if (kind.iEscape == 0) box.setWindowFlag(Qt::WindowCloseButtonHint, false);
  // With no Escape code, the box is shown again until one of its own buttons was clicked. Other
  // boxes leave after one round, and a dismissal without a known button returns iEscape.
  do {
    box.exec();
  } while (!codes.count(box.clickedButton()) && kind.iEscape == 0);
  auto it = codes.find(box.clickedButton());
  return it == codes.end() ? kind.iEscape : it->second;
}
}  // namespace

// Returns the previous function, so a caller can put it back later; passing null restores the Qt
// box.
PFN_MessageBoxExW SetMessageBoxFunction(PFN_MessageBoxExW function) { return gpfnMessageBox.exchange(function); }

int MessageBoxExW(const wchar_t* text, const wchar_t* caption, UINT style, LANGID language) {
  // The replacement is loaded once and called before the application check, so it also works
  // without a widget application.
  if (PFN_MessageBoxExW replaced = gpfnMessageBox.load()) return replaced(text, caption, style, language);
  SBoxKind kind = DescribeBox(style, language);
  if (!oHaveWidgetApp()) {
    // Without widgets the text goes to stderr as UTF-8, without its caption, and the caller gets
    // the unattended answer, such as IDNO for a Yes/No box.
    std::string line = sUtf16ToUtf8(text ? text : L"");
    line.push_back('\n');
    std::fputs(line.c_str(), stderr);
    return kind.iUnattended;
  }
  int result = 0;
  QString qText = qsFromW(text), qCaption = qsFromW(caption);
  // The lambda writes to a local by reference, so this relies on RunOnUiThread returning after the
  // lambda has finished.
  RunOnUiThread([&] { result = iRunBox(qText, qCaption, kind); });
  return result;
}

namespace {
// One tray icon per window. The pointer serves as a key and is not dereferenced here.
std::map<CWnd*, QSystemTrayIcon*>& TrayIcons() {
  static std::map<CWnd*, QSystemTrayIcon*> icons;
  return icons;
}

QString qsCut(const wchar_t* text, qsizetype limit) { return qsFromW(text).left(limit); }
}  // namespace

void ShowBalloon(CWnd* window, const QIcon& icon, const wchar_t* title, const wchar_t* text, const wchar_t* tip,
                 DWORD infoFlags, const QIcon& balloonIcon) {
  if (!oHaveWidgetApp() || !QSystemTrayIcon::isSystemTrayAvailable()) return;
  RunOnUiThread([&] {
    // A reference to the map slot: a new window gets a null entry, and the assignment below stores
    // the icon in the map itself. Icon and tip are applied just at that creation.
    QSystemTrayIcon*& tray = TrayIcons()[window];
    if (!tray) {
      // Kept for the process, as the notification icon is never removed.
      tray = new QSystemTrayIcon(icon, qApp);
      if (tip) tray->setToolTip(qsCut(tip, 127));
      tray->show();
    }
    QString qTitle = qsCut(title, 63), qText = qsCut(text, 255);
    // A balloon icon takes precedence over infoFlags.
    if (!balloonIcon.isNull()) {
      tray->showMessage(qTitle, qText, balloonIcon, 0);
      return;
    }
    QSystemTrayIcon::MessageIcon kind = infoFlags == NIIF_INFO      ? QSystemTrayIcon::Information
                                        : infoFlags == NIIF_WARNING ? QSystemTrayIcon::Warning
                                        : infoFlags == NIIF_ERROR   ? QSystemTrayIcon::Critical
                                                                    : QSystemTrayIcon::NoIcon;
    tray->showMessage(qTitle, qText, kind, 0);
  });
}

void ShowBalloon(CWnd* window, DWORD iconId, const wchar_t* title, const wchar_t* text, const wchar_t* tip,
                 DWORD infoFlags, DWORD balloonIconId) {
  // Id 0 becomes a null icon; for the balloon this makes the other overload choose its symbol from
  // infoFlags.
  QIcon icon = iconId ? hGetIconRes(iconId) : QIcon();
  QIcon balloon = balloonIconId ? hGetIconRes(balloonIconId) : QIcon();
  ShowBalloon(window, icon, title, text, tip, infoFlags, balloon);
}
