// The server restarted under a logged-on client and met by one action of the
// user after another: the restart is told once and the log-on offered once;
// the other refusals of the ended log-on say nothing, and after the new
// log-on nothing more is shown and the lists fill again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <set>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "quillon/base/commands.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/shell/logon.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/tools/dlg_login.h"
#include "quillon/tools/dlg_progress.h"
#include "shell_server_fixture.h"

namespace {

constexpr std::wstring_view kRestarted = L"The server was restarted; your log-on there has ended. Log on again";
constexpr std::wstring_view kOffer = L"Log on again now?";
constexpr std::wstring_view kNotLoggedOn = L"You are not logged on.";

std::vector<std::wstring>& rvSeen() {
  static std::vector<std::wstring> seen;
  return seen;
}
int giOfferAnswer = IDYES;

// Every box the user would see; the offer to log on again answered as the
// round says.
int AnswerBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  const std::wstring shown = text ? text : L"";
  rvSeen().push_back(shown);
  return shown.find(kOffer) != std::wstring::npos ? giOfferAnswer : IDOK;
}

std::string sNarrow(const std::vector<std::wstring>& texts) {
  std::string all;
  for (const std::wstring& text : texts) all += std::string(text.begin(), text.end()) + " | ";
  return all;
}

class CRestartLogOnTest : public shelltest::CShellServerTest {
 protected:
  CRestartLogOnTest() : mpfnBoxes(SetMessageBoxFunction(AnswerBox)) {
    rvSeen().clear();
    // The log-on dialog, whenever it comes up, is filled in and confirmed
    // once; a progress window that waits for its Close with findings has
    // its lines read as seen, and is closed.
    mUser.setInterval(5);
    QObject::connect(&mUser, &QTimer::timeout, [] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<CDlgProgressRich*>(window);
        if (progress == nullptr || !progress->oIsWaiting()) continue;
        for (QTextBlock b = progress->rGetLog().document()->begin(); b.isValid(); b = b.next())
          if (!b.text().isEmpty()) rvSeen().push_back(b.text().toStdWString());
        progress->OnCancel();
      }
      auto* dialog = qobject_cast<CDlgLogin*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog->property("typed").toBool()) return;
      dialog->setProperty("typed", true);
      dialog->pGetLoginEdit()->setText(QStringLiteral("author"));
      dialog->pGetPasswordEdit()->setText(QString::fromLatin1(devtest::kSamplePassword));
      QTest::keyClick(dialog->pGetPasswordEdit(), Qt::Key_Return);
    });
    mUser.start();
  }
  ~CRestartLogOnTest() override {
    mUser.stop();
    SetMessageBoxFunction(mpfnBoxes);
  }

  CDocumListCtrl& Documents() { return *rGetListPanes().pMainList(true); }
  // Marks only the row given in the focused documents list, at once rather
  // than after the selection delay.
  void MarkOnly(int row) {
    QApplication::setActiveWindow(&Frame());
    Documents().pGetView()->setFocus();
    QCoreApplication::processEvents();
    for (int i = 0; i < Documents().rGetInner().GetItemCount(); ++i) Documents().rGetInner().SetItemSelected(i, i == row);
    Documents().OnTimer();
  }
  // Runs the window thread until the offer has been answered and every
  // worker has ended, or ten seconds have passed.
  void DeliverUntilOffered() {
    QElapsedTimer clock;
    clock.start();
    const auto offered = [] {
      for (const std::wstring& text : rvSeen())
        if (text.find(kOffer) != std::wstring::npos) return true;
      return false;
    };
    // The offer's answer and its log-on run inside one delivery.
    while (clock.elapsed() < 10000 && !(offered() && oWaitForWorkers(std::chrono::milliseconds(0))))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // The window thread a while longer: selection timers, queued refreshes.
  static void Deliver(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  int iFirstRowNotCheckedOut() {
    for (int row = 0; row < Documents().rGetInner().GetItemCount(); ++row) {
      CDocum record;
      Documents().GetRow(record, row);
      if (record.miCheckOutUser == 0) return row;
    }
    ADD_FAILURE() << "every row is checked out";
    return 0;
  }
  // The versions pane's caption names a file only while the pane shows that
  // file's versions.
  void ExpectVersionsCaptionFollowsRows(const char* step) {
    CDocumListCtrl& versions = *rGetListPanes().pVersionsList();
    const std::wstring caption = Frame().pGetPane(CMainFrame::kPaneVersions)->windowTitle().toStdWString();
    std::set<std::wstring> shown;
    for (const auto& [id, row] : versions.rmapGetRows()) shown.insert(row->msFileName);
    for (int row = 0; row < Documents().rGetInner().GetItemCount(); ++row) {
      CDocum record;
      Documents().GetRow(record, row);
      EXPECT_EQ(caption.find(L"- " + record.msFileName) != std::wstring::npos, shown.contains(record.msFileName))
          << step << ": caption \"" << std::string(caption.begin(), caption.end()) << "\", "
          << shown.size() << " files shown";
    }
  }
  std::int64_t iCheckedOut() const { return iQuery("SELECT COUNT(*) FROM files WHERE checked_out_by IS NOT NULL"); }

  PFN_MessageBoxExW mpfnBoxes;
  QTimer mUser;
};

TEST_F(CRestartLogOnTest, EachActionThatMeetsTheRestartTellsItOnceAndNothingAfterTheNewLogOn) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(devtest::kSample, L"Sample"));
  ASSERT_GT(Documents().rGetInner().GetItemCount(), 1);
  const struct {
    const char* pcName;
    std::function<void()> action;
    std::function<void()> before;  // before the restart
  } kActions[] = {
      {"every pane refreshes", [this] { View().RefreshProjectViews(true); }, {}},
      {"every pane refreshes with a row marked", [this] { View().RefreshProjectViews(true); }, [this] { MarkOnly(1); }},
      {"the documents list fills", [this] { Documents().oFill(false, false); }, {}},
      {"another marked row fills the versions, references and note", [this] { MarkOnly(1); }, {}},
      {"a check-out on its worker",
       [this] { View().OnCommand(uCommandId(eCommand::kCheckOut)); },
       [this] { MarkOnly(iFirstRowNotCheckedOut()); }},
  };
  for (const auto& [name, action, before] : kActions) {
    SCOPED_TRACE(name);
    if (before) before();
    const std::int64_t checkedOut = iCheckedOut();
    mServer.Kill();
    mServer.Restart();
    rvSeen().clear();
    giOfferAnswer = IDYES;
    action();
    DeliverUntilOffered();
    Deliver(200);
    ASSERT_EQ(rvSeen().size(), 2u) << sNarrow(rvSeen());
    EXPECT_EQ(rvSeen()[0].find(kRestarted), 0u) << sNarrow(rvSeen());
    EXPECT_NE(rvSeen()[1].find(kOffer), std::wstring::npos) << sNarrow(rvSeen());
    EXPECT_EQ(iCheckedOut(), checkedOut) << "nothing was done with the ended log-on";
    ExpectVersionsCaptionFollowsRows("after the notice");
    // Logged on again: the lists fill and the panes follow a marked row, silently.
    View().RefreshProjectViews(true);
    ExpectVersionsCaptionFollowsRows("after the refresh");
    EXPECT_GT(Documents().rGetInner().GetItemCount(), 0);
    MarkOnly(0);
    Deliver(100);
    EXPECT_EQ(rvSeen().size(), 2u) << sNarrow(rvSeen());
    ExpectVersionsCaptionFollowsRows("a row marked");
    EXPECT_FALSE(rGetListPanes().pVersionsList()->rmapGetRows().empty()) << "the marked row's versions";
  }
}

// Declining the offer: a later action says plainly that the log-on is
// missing, and Project > New Login logs on again.
TEST_F(CRestartLogOnTest, ADeclinedOfferLeavesPlainRefusalsUntilNewLogin) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(devtest::kSample, L"Sample"));
  mServer.Kill();
  mServer.Restart();
  giOfferAnswer = IDNO;
  View().RefreshProjectViews(true);
  DeliverUntilOffered();
  ASSERT_EQ(rvSeen().size(), 2u) << sNarrow(rvSeen());
  EXPECT_EQ(rvSeen()[0].find(kRestarted), 0u);

  rvSeen().clear();
  EXPECT_FALSE(Documents().oFill(false, false));
  ASSERT_FALSE(rvSeen().empty());
  for (const std::wstring& text : rvSeen()) EXPECT_EQ(text, kNotLoggedOn) << sNarrow(rvSeen());

  rvSeen().clear();
  StartLogon();
  EXPECT_TRUE(Documents().oFill(false, false));
  EXPECT_GT(Documents().rGetInner().GetItemCount(), 0);
  EXPECT_TRUE(rvSeen().empty()) << sNarrow(rvSeen());
}

// A row marked after the restart: its versions cannot come, and the
// versions pane's caption names no file while the pane shows none; after
// the new log-on it names the marked row with its versions.
TEST_F(CRestartLogOnTest, TheVersionsCaptionFollowsWhatThePaneShows) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(devtest::kSample, L"Sample"));
  ASSERT_GT(Documents().rGetInner().GetItemCount(), 1);
  MarkOnly(0);
  ASSERT_FALSE(rGetListPanes().pVersionsList()->rmapGetRows().empty());
  ExpectVersionsCaptionFollowsRows("before the restart");
  mServer.Kill();
  mServer.Restart();
  giOfferAnswer = IDNO;
  MarkOnly(1);
  DeliverUntilOffered();
  ASSERT_EQ(rvSeen().size(), 2u) << sNarrow(rvSeen());
  EXPECT_TRUE(rGetListPanes().pVersionsList()->rmapGetRows().empty());
  ExpectVersionsCaptionFollowsRows("after the notice");
  StartLogon();
  MarkOnly(0);
  MarkOnly(1);
  EXPECT_FALSE(rGetListPanes().pVersionsList()->rmapGetRows().empty());
  ExpectVersionsCaptionFollowsRows("after the new log-on");
}

// A New Login made before the offer comes up: the offer is not made.
TEST_F(CRestartLogOnTest, ANewLoginBeforeTheOfferTakesItsPlace) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(devtest::kSample, L"Sample"));
  mServer.Kill();
  mServer.Restart();
  View().RefreshProjectViews(true);
  ASSERT_EQ(rvSeen().size(), 1u) << sNarrow(rvSeen());
  EXPECT_EQ(rvSeen()[0].find(kRestarted), 0u);
  StartLogon();
  Deliver(300);
  EXPECT_EQ(rvSeen().size(), 1u) << sNarrow(rvSeen());
  EXPECT_TRUE(Documents().oFill(false, false));
  EXPECT_EQ(rvSeen().size(), 1u) << sNarrow(rvSeen());
}

}  // namespace
