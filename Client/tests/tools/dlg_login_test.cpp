// The log-on dialog against the sample development server.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "access/logon_delays.h"
#include "dev_server_fixture.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "qt_app.h"
#include "quillon/base/globals.h"
#include "quillon/server/call_context.h"
#include "quillon/tools/dlg_login.h"
#include "server/server_test_support.h"

namespace {

// Drives the modal log-on dialog through its own widgets against a development server that holds
// the sample data. Each test hands its key strokes and checks to WhenReady before DoModal, because
// DoModal returns only when the dialog ends; the lambda then runs inside the dialog's event loop.
// Afterwards the test compares the dialog result with the global session and with the stored
// LastLogin. Those globals and that registry value outlive a test, so the fixture resets them
// before and after each one.
class CDlgLoginTest : public devtest::CDevServerTest {
 protected:
  CDlgLoginTest() {
    EnsureQtApp();
    ghLoginContext = SContextHandle{};
    gSession = {0, devtest::kSample, eLangGerman, 0};
    // A name left by an earlier run would fill the login edit and move the focus to the password,
    // which the first test excludes.
    oDelRegValue(HKEY_CURRENT_USER, sGetRegKeyClientSettings().c_str(), L"LastLogin");
  }
  ~CDlgLoginTest() override {
    gSession = {};
    oDelRegValue(HKEY_CURRENT_USER, sGetRegKeyClientSettings().c_str(), L"LastLogin");
  }
  // Types the password and presses OK.
  static void Submit(CDlgLogin& dialog, const char* password) {
    // setText replaces whatever the edit holds, so a second Submit in the same dialog does not
    // append to the rejected password.
    dialog.pGetPasswordEdit()->setText(QString::fromLatin1(password));
    QTest::keyClick(dialog.pGetPasswordEdit(), Qt::Key_Return);
  }
  server_test::CShownBoxes mShown{eLangGerman};
};

TEST_F(CDlgLoginTest, AWrongPasswordKeepsTheDialogThenTheRightOneLogsOn) {
  CDlgLogin dialog;
  bool checked = false;
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              EXPECT_EQ(dialog.focusWidget(), dialog.pGetLoginEdit()) << "no LastLogin: the focus is in the name";
              dialog.pGetLoginEdit()->setText(QStringLiteral("admin"));
              Submit(dialog, "wrong");
              EXPECT_TRUE(dialog.isVisible());
              ASSERT_EQ(mShown.rvShown().size(), 1u);
              EXPECT_FALSE(mShown.rvShown()[0].sText.empty());
              // The rejected password stays selected, so the user's next key stroke replaces it.
              EXPECT_EQ(dialog.pGetPasswordEdit()->selectedText(), QStringLiteral("wrong"));
              EXPECT_EQ(dialog.pGetLoginEdit()->text(), QStringLiteral("admin"));
              EXPECT_TRUE(sGetLastLogin().empty());
              // Proves that the lambda ran at all; without it the checks above could be skipped
              // unnoticed.
              checked = true;
              Submit(dialog, devtest::kSamplePassword);
            });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(checked);
  EXPECT_EQ(gSession.miUserId, devtest::kAdmin);
  EXPECT_EQ(sGetLastLogin(), L"admin");
  // Still the one box from the wrong password: the successful log-on adds none.
  EXPECT_EQ(mShown.rvShown().size(), 1u);
}

TEST_F(CDlgLoginTest, LastLoginFillsTheNameAndAFailureKeepsIt) {
  // A successful log-on stores its name as LastLogin, while the failed one as admin in the next
  // line must leave "author" in place.
  ASSERT_TRUE(oLogOnAs(L"author", L"Sample-Secret-7"));
  EXPECT_FALSE(oLogOnAs(L"admin", L"wrong"));
  EXPECT_EQ(sGetLastLogin(), L"author");
  const QFont* first = nullptr;
  // Two rounds are needed for the font check: the first remembers the address, and the second
  // compares it after the first dialog has been destroyed.
  for (int round = 0; round < 2; ++round) {
    CDlgLogin dialog;
    WhenReady([&] { return dialog.isVisible(); },
              [&] {
                EXPECT_EQ(dialog.pGetLoginEdit()->text(), QStringLiteral("author"));
                EXPECT_EQ(dialog.focusWidget(), dialog.pGetPasswordEdit());
                EXPECT_EQ(dialog.pGetTitle()->font(), CDlgLogin::rGetTitleFont());
                dialog.reject();
              });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    if (!first) first = &CDlgLogin::rGetTitleFont();
    EXPECT_EQ(first, &CDlgLogin::rGetTitleFont()) << "one font object for every dialog";
  }
  EXPECT_EQ(CDlgLogin::rGetTitleFont().pixelSize(), 14);
  EXPECT_TRUE(CDlgLogin::rGetTitleFont().bold());
}

TEST_F(CDlgLoginTest, AGivenUserNameWinsOverTheLastLogin) {
  // Stores "author" as LastLogin, so that the name passed to the dialog has something to win
  // against.
  ASSERT_TRUE(oLogOnAs(L"author", L"Sample-Secret-7"));
  CDlgLogin dialog(nullptr, L"admin");
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              EXPECT_EQ(dialog.pGetLoginEdit()->text(), QStringLiteral("admin")) << "the -u name, not LastLogin";
              EXPECT_EQ(dialog.focusWidget(), dialog.pGetPasswordEdit());
              Submit(dialog, devtest::kSamplePassword);
            });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(gSession.miUserId, devtest::kAdmin);
  EXPECT_EQ(sGetLastLogin(), L"admin");
}

TEST_F(CDlgLoginTest, TheEditsRefuseCharactersBeyondTheirLimits) {
  CDlgLogin dialog;
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              // One character more than each limit is typed: of 256 the login edit keeps 255, and
              // of 129 the password edit keeps 128.
              QTest::keyClicks(dialog.pGetLoginEdit(), QString(256, QLatin1Char('u')));
              QTest::keyClicks(dialog.pGetPasswordEdit(), QString(129, QLatin1Char('p')));
              EXPECT_EQ(dialog.pGetLoginEdit()->text().size(), 255);
              EXPECT_EQ(dialog.pGetPasswordEdit()->text().size(), 128);
              EXPECT_EQ(dialog.pGetPasswordEdit()->echoMode(), QLineEdit::Password);
              dialog.reject();
            });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(mShown.rvShown().empty()) << "Cancel never calls the server";
}

// After wrong passwords the server answers a log-on late: the dialog keeps
// painting meanwhile and says that it waits, and takes no second OK or Cancel.
TEST_F(CDlgLoginTest, ADelayedLogOnShowsThatTheDialogWaits) {
  // Uses up the failures that the server answers without delay, so the log-on from the dialog is
  // the first one to be held back. Taking the server's own constant keeps the test in step with
  // it.
  for (int attempt = 0; attempt < devserver::CLogonDelays::kFreeFailures; ++attempt) EXPECT_FALSE(oLogOnAs(L"admin", L"wrong"));
  CDlgLogin dialog(nullptr, L"admin");
  bool noticed = false;
  QTimer probe;
  probe.setInterval(50);
  // The probe can fire only if the event loop keeps turning during the log-on, so a dialog that
  // blocked would leave noticed false.
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (!dialog.pGetWaitNote()->isVisible()) return;
    noticed = true;
    dialog.reject();  // ignored while the log-on runs
    QTest::keyClick(dialog.pGetPasswordEdit(), Qt::Key_Return);
  });
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              EXPECT_FALSE(dialog.pGetWaitNote()->isVisible());
              // Started before Submit, so that the timer is already running when the log-on
              // begins.
              probe.start();
              Submit(dialog, devtest::kSamplePassword);
            });
  // IDOK also shows that the probe's reject calls were ignored; one that took effect would give
  // IDCANCEL.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(noticed) << "the wait was shown while the server delayed";
  EXPECT_FALSE(dialog.pGetWaitNote()->isVisible());
  EXPECT_EQ(gSession.miUserId, devtest::kAdmin);
}

}  // namespace
