/*
 * Starts and ends the client. InitInstance sets up language and message texts, reads the command
 * line, connects to the server, brings the user's settings up to date and only then builds the
 * main frame. A false result means that no frame was opened, be it after an error or after showing
 * the help. The logon waits for the event loop, where OnIdle starts it through StartView.
 */
#include "quillon/shell/zeran_app.h"

#include "quillon/base/session_snapshot.h"
#include "quillon/shell/help_documents.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <clocale>
#include <cwchar>

#include "fenestra/help.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "junctor/names.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/server/binding.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/logon.h"
#include "quillon/shell/qt_translations.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/startup.h"
#include "quillon/shell/window_profiles.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/tools/update_check.h"
#include "registry/registry.h"
#include "win/utf8.h"

// Constructed before main runs, when no Qt application object exists yet, so the widgets are
// created later, in ShowSplash and InitInstance.
CZeranApp theApp;

namespace {

constexpr const wchar_t* kBoxTitle = L"Veltrona\u00ae ZERAN";

}  // namespace

// Needs the session language and the Qt application object to be set up first. Language 1 gives
// ../Help/de/ZERAN.qch beside the program folder, any other value the "en" folder.
void InitHelpFile() {
  const std::string language = rSession().miLanguage == 1 ? "de" : "en";
  const std::string folder = QCoreApplication::applicationDirPath().toStdString() + "/../Help/";
  SetHelpFilename((folder + language + "/ZERAN.qch").c_str());
}

CZeranSplash::CZeranSplash(const std::wstring& text)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), msText(text) {
  setWindowTitle(QString::fromStdWString(kBoxTitle));
  setFixedSize(480, 280);
  setCursor(Qt::WaitCursor);
}

void CZeranSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, width(), height());
  gradient.setColorAt(0, QColor(0, 58, 115));
  gradient.setColorAt(1, QColor(20, 110, 170));
  painter.setBrush(gradient);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(rect(), 36, 36);
  painter.setPen(Qt::white);
  QFont font(QStringLiteral("Calibri"));
  font.setPixelSize(44);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(40, 150, width() - 40, 60), Qt::AlignLeft, QStringLiteral("ZERAN"));
  font.setPixelSize(16);
  font.setBold(false);
  painter.setFont(font);
  // The rectangle runs from (119, 80) to the right and bottom edges, 361 by 200 pixels in the 480
  // by 280 window.
  painter.drawText(QRect(119, 80, width() - 119, height() - 80), Qt::AlignLeft, QString::fromStdWString(msText));
}

CZeranApp::CZeranApp() = default;

CZeranApp::~CZeranApp() { ExitInstance(); }

// May run twice, once by a call and once from the destructor; resetting an empty pointer does
// nothing. Dropping the frame also destroys the CZeranView inside it, whose destructor ends the
// server connection.
int CZeranApp::ExitInstance() {
  mpFrame.reset();
  mpSplash.reset();
  return 0;
}

std::wstring CZeranApp::sProgramVersion() {
  QString version = QCoreApplication::applicationVersion();
  return version.isEmpty() ? L"1.0.0.0" : version.toStdWString();
}

void CZeranApp::EnableSplash(bool enabled) { mbSplashEnabled = enabled; }

// The splash window is created at the first real showing and afterwards only hidden, not
// destroyed. While the splash is disabled, a call with true hides it as well.
void CZeranApp::ShowSplash(bool show) {
  if (!show || !mbSplashEnabled) {
    if (mpSplash) mpSplash->hide();
    return;
  }
  if (!mpSplash) mpSplash = std::make_unique<CZeranSplash>(sSplashText(sProgramVersion()));
  if (QScreen* screen = QGuiApplication::primaryScreen())
    mpSplash->move(screen->geometry().center() - mpSplash->rect().center());
  mpSplash->show();
  // Paints at once: the start goes on without returning to the event loop, so a merely scheduled
  // paint would come too late.
  mpSplash->repaint();
}

int CZeranApp::AbortStart() {
  ShowSplash(false);
  return 0;
}

// "Software\Org\App" has its backslashes at 8 and 12, so the organisation is the 3 characters from
// 9 and the application is the rest from 13. A key with fewer than two backslashes leaves the
// names unchanged.
void SetApplicationNamesFromKey(const std::wstring& key) {
  // "Software\<organisation>\<application>"
  const std::size_t last = key.rfind(L'\\');
  // With last at 0, last - 1 would wrap round to the largest value and search the whole string,
  // hence the separate test.
  const std::size_t before = last == std::wstring::npos || last == 0 ? std::wstring::npos : key.rfind(L'\\', last - 1);
  if (before == std::wstring::npos) return;
  QCoreApplication::setOrganizationName(QString::fromStdWString(key.substr(before + 1, last - before - 1)));
  QCoreApplication::setApplicationName(QString::fromStdWString(key.substr(last + 1)));
}

bool CZeranApp::InitInstance(const std::vector<std::wstring>& arguments) {
  const std::wstring line = sJoinCommandLine(arguments);
  const std::string search = sStartupSearchText(line);
  // Drops the program name; an empty argument list has none, and begin() + 1 would be out of
  // range.
  const std::vector<std::wstring> rest(arguments.empty() ? arguments.begin() : arguments.begin() + 1, arguments.end());
  const std::wstring afterProgram = sJoinCommandLine(rest);
  SetRegDeveloper(sUtf16ToUtf8(afterProgram).c_str());
  gbDeveloperMode = oGetRegDeveloper();
  SetApplicationNamesFromKey(sGetRegKeyClient());

  gSession.miLanguage = iReadUserLanguage();
  SetUILanguage(static_cast<DWORD>(rSession().miLanguage));
  SetUserLanguage(static_cast<eLanguage>(rSession().miLanguage), true);
  oInstallQtTranslations(rSession().miLanguage);
  SetMsgBoxTitle(kBoxTitle);

  // A request for help ends the start here, before the splash, the server address and the
  // connection matter.
  if (oStartupWantsHelp(search)) {
    OpenInstalledDocument(pcHelpDocumentName(eDocStartParameters));
    return false;
  }
  EnableSplash(!oStartupNoSplash(search));
  ShowSplash(true);

  // A command line that cannot be parsed and one without a server address end in the same error.
  // The option tests further down and SelectWindowProfile read the gCmdLine filled here.
  const std::optional<SServerAddress> server =
      oParseCommandLine(gCmdLine, afterProgram.c_str(), L'-') ? oGetServerAddress(gCmdLine) : std::nullopt;
  if (!server) {
    // The splash stays on top of other windows, so it is taken down before the error box opens.
    AbortStart();
    oErrorMsg(quillon_msg::kNoServerNamePortGiven);
    return false;
  }
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const int scale = iDisplayScalePercent(screen->logicalDotsPerInch());
    if (scale != 100 && !gCmdLine.mmapOptions.contains(L"SupressScaleWarning"))
      oErrorMsg(quillon_msg::kTTENT, std::to_wstring(scale));
  }
  if (gCmdLine.mmapOptions.contains(L"whatsNew")) ShowNewFeatures();

  gsServerHost = server->msHost;
  if (!oRpcConnect(sUtf16ToUtf8(server->msHost).c_str(), sUtf16ToUtf8(server->msPort).c_str())) {
    AbortStart();
    return false;
  }
  // The order matters: OnVersionChange may rename the old toolbar key to WindowProfile1 before
  // SelectWindowProfile settles on a profile, and all three come before the frame exists.
  MigrateSettings();
  OnVersionChange();
  SelectWindowProfile();
  std::setlocale(LC_ALL, "C");
  if (!oCheckForUpdate(sProgramVersion(), arguments)) {
    AbortStart();
    return false;
  }

  InitCommandLists();
  mpFrame = std::make_unique<CMainFrame>();
  // The frame takes ownership of its central widget, so the view is not deleted by hand.
  mpFrame->setCentralWidget(new CZeranView(mpFrame.get()));
  const QScreen* screen = QGuiApplication::primaryScreen();
  mpFrame->resize(FirstWindowSize(screen ? screen->availableSize() : QSize()));
  mpFrame->show();
  ShowSplash(false);
  // Fires once the event loop runs, after the window is shown. The frame as context object cancels
  // the call if it is destroyed first.
  QTimer::singleShot(0, mpFrame.get(), [this] { OnIdle(); });
  return true;
}

void CZeranApp::OnIdle() {
  if (mbStarted) return;
  mbStarted = true;
  StartView();
}
