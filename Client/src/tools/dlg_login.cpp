#include "quillon/tools/dlg_login.h"

#include <thread>
#include <utility>

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fundel/cipher.h"
#include "quillon/base/globals.h"
#include "quillon/server/session_calls.h"
#include "quillon/tools/client_resources.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace {

constexpr UINT kTemplateLogin = 545;
constexpr DWORD kHelpLogin = 65;
constexpr DWORD kNoIcon = 0xFFFFFFFFu;
constexpr const wchar_t* kLastLogin = L"LastLogin";
constexpr int kWaitNoticeMs = 500;

}  // namespace

namespace {

// The server's log-on from the session given; the user's session in reached.
// Reads no global, so that it may run beside the dialog.
bool oCallLogOn(const SSessionContext& from, const std::wstring& user, const std::wstring& password,
                SSessionContext& reached) {
  reached = from;
  return oRpcLogin(from, user.c_str(), sEncodePassword(password).c_str(), reached);
}

// The session reached becomes the process's; on the user-interface thread.
void TakeLogOn(const SSessionContext& reached, const std::wstring& user) {
  gSession = reached;
  oWriteClientSetting(kLastLogin, user);
}

}  // namespace

bool oLogOnAs(const std::wstring& user, const std::wstring& password) {
  SSessionContext reached{};
  if (!oCallLogOn(gSession, user, password, reached)) return false;
  TakeLogOn(reached, user);
  return true;
}

std::wstring sGetLastLogin() { return sGetClientSetting(kLastLogin); }

const QFont& CDlgLogin::rGetTitleFont() {
  static const QFont font = [] {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(14);
    f.setWeight(QFont::Bold);
    return f;
  }();
  return font;
}

CDlgLogin::CDlgLogin(CWnd* parent, std::wstring givenUser)
    : CDialogVX(kTemplateLogin, kHelpLogin, kNoIcon, parent), msGivenUser(std::move(givenUser)) {
  setWindowTitle(qsTemplateText(L"Anmeldung", L"Registration"));
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(hGetClientIcon(kIdiApplication).pixmap(32, 32));
  mpTitle = new QLabel(QString::fromWCharArray(L"V e l t r o n a \u00ae   Z E R A N"), this);
  SetDlgCtrlID(mpTitle, 1189);
  head->addWidget(icon);
  head->addWidget(mpTitle, 1);
  layout->addLayout(head);
  auto* fields = new QGridLayout;
  mpLoginEdit = new QLineEdit(this);
  mpPasswordEdit = new QLineEdit(this);
  mpPasswordEdit->setEchoMode(QLineEdit::Password);
  SetDlgCtrlID(mpLoginEdit, 1320);
  SetDlgCtrlID(mpPasswordEdit, 1325);
  fields->addWidget(new QLabel(QStringLiteral("Login:"), this), 0, 0);
  fields->addWidget(mpLoginEdit, 0, 1);
  fields->addWidget(new QLabel(qsTemplateText(L"Passwort:", L"Password:"), this), 1, 0);
  fields->addWidget(mpPasswordEdit, 1, 1);
  layout->addLayout(fields);
  mpWaitNote = new QLabel(qsTemplateText(L"Warten auf die Antwort des Servers \u2026",
                                         L"Waiting for the server to answer \u2026"),
                          this);
  mpWaitNote->hide();
  layout->addWidget(mpWaitNote);
  pAddOkCancelRow(this, layout);
  SetTemplateSize(228, 89);
}

BOOL CDlgLogin::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpLoginEdit->setMaxLength(kMaxUser);
  mpPasswordEdit->setMaxLength(kMaxPassword);
  mpTitle->setFont(rGetTitleFont());
  msLogin = msGivenUser.empty() ? sGetLastLogin() : msGivenUser;
  DoDataExchange(false);
  if (!msLogin.empty()) {
    mpPasswordEdit->setFocus();
    return FALSE;
  }
  mpLoginEdit->setFocus();
  return TRUE;
}

void CDlgLogin::DoDataExchange(bool save) {
  if (save) {
    msLogin = mpLoginEdit->text().toStdWString();
    msPassword = mpPasswordEdit->text().toStdWString();
    return;
  }
  mpLoginEdit->setText(QString::fromStdWString(msLogin));
  mpPasswordEdit->setText(QString::fromStdWString(msPassword));
}

void CDlgLogin::OnCancel() {
  if (!mbLoggingOn) CDialogVX::OnCancel();
}

void CDlgLogin::OnOK() {
  // A second OK while the log-on runs leaves the fields it reads alone.
  if (mbLoggingOn) return;
  DoDataExchange(true);
  mbLoggingOn = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The log-on runs beside the dialog, which stays painted and, when the
  // server takes its time (it delays log-ons after wrong passwords), says
  // that it waits.
  bool loggedOn = false;
  QEventLoop loop;
  QTimer notice;
  notice.setSingleShot(true);
  connect(&notice, &QTimer::timeout, mpWaitNote, &QWidget::show);
  notice.start(kWaitNoticeMs);
  const SSessionContext from = gSession;
  const std::wstring login = msLogin, password = msPassword;
  SSessionContext reached{};
  std::thread worker([&] {
    loggedOn = oCallLogOn(from, login, password, reached);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  if (loggedOn) TakeLogOn(reached, login);
  notice.stop();
  mpWaitNote->hide();
  mbLoggingOn = false;
  QApplication::restoreOverrideCursor();
  if (loggedOn) {
    CDialogVX::OnOK();
    return;
  }
  mpPasswordEdit->setFocus();
  mpPasswordEdit->selectAll();
}

bool oRunLoginDialog(std::wstring& user) {
  CDlgLogin dialog(nullptr, user);
  if (dialog.DoModal() != IDOK) return false;
  user = dialog.rsGetLogin();
  return true;
}
