// The progress windows as their user meets them: Cancel, Shift+Cancel, Enter,
// the log window's wait for Close, its colours and the RTF it saves.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "qt_app.h"
#include "quillon/base/globals.h"
#include "quillon/tools/dlg_progress.h"

namespace {

// Runs the plain progress window and its logging variant through finishing, cancelling, waiting
// and saving. The plain window ends in Finish at once, whereas the logging one stays inside Finish
// while it has warnings or errors to show, so tests queue the closing action with WhenReady before
// they call it. Both report a cancel through their own state, and the plain window's tests also
// watch the global gbCancelRequested. The fixture clears that flag on both sides of each test,
// since a leftover request would reach the next window.
class CDlgProgressTest : public ::testing::Test {
 protected:
  CDlgProgressTest() {
    EnsureQtApp();
    gbCancelRequested = false;
  }
  ~CDlgProgressTest() override { gbCancelRequested = false; }
  // The process id in front of the name keeps test processes that run at the same time off each
  // other's files.
  static std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + name);
  }
  // Looks the bar up among the window's children; the bar's colour is part of its style sheet.
  static QString BarStyle(const CDlgProgress& window) { return window.findChild<QProgressBar*>()->styleSheet(); }
};

TEST_F(CDlgProgressTest, PlainFinishShowsReadyOnlyAfterEveryStep) {
  // Two steps are announced. With both done, Finish shows a text and moves the bar to 1000; with
  // one done, it clears the text and leaves the bar where it stood.
  for (DWORD done : {2u, 1u}) {
    CDlgProgress window(nullptr, true);
    window.oCreate();
    window.SetSteps(2);
    window.ResetProgress();
    window.SetText(L"Importing");
    window.SetDetail(L"file.xml");
    for (DWORD i = 0; i < done; ++i) window.NextStep();
    const int before = window.iGetBarPos();
    // Set by hand to show that Finish withdraws a pending request, whether or not the steps were
    // completed.
    gbCancelRequested = true;
    window.Finish(false);
    const auto* text = window.findChild<QLabel*>();
    EXPECT_EQ(text->text().isEmpty(), done == 1) << done;
    EXPECT_EQ(window.iGetBarPos(), done == 2 ? 1000 : before) << done;
    EXPECT_FALSE(gbCancelRequested);
  }
}

TEST_F(CDlgProgressTest, CancelRequestsAndShiftDismisses) {
  for (bool shift : {false, true}) {
    CDlgProgress window(nullptr, true);
    window.oCreate();
    ASSERT_TRUE(window.pGetCancelButton()->isEnabled());
    QTest::keyClick(&window, Qt::Key_Escape, shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_TRUE(window.oIsCancelled());
    EXPECT_TRUE(gbCancelRequested);
    EXPECT_FALSE(window.pGetCancelButton()->isEnabled());
    // Plain Escape only requests the cancel and leaves the window up for the running work; with
    // Shift the window goes away as well.
    EXPECT_EQ(window.isVisible(), !shift) << shift;
    // The flag is global, so the second round would otherwise pass its check on the first round's
    // request.
    gbCancelRequested = false;
  }
}

TEST_F(CDlgProgressTest, EnterDoesNotCloseThePlainWindow) {
  CDlgProgress window(nullptr, true);
  window.oCreate();
  QTest::keyClick(&window, Qt::Key_Return);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.oIsCancelled());
}

TEST_F(CDlgProgressTest, LogWindowWithoutFindingsEndsAtOnce) {
  CDlgProgressRich window(nullptr, false);
  window.oCreate();
  // An information line is no finding, so Finish returns without waiting for Close.
  window.LogInfo(L"one line");
  window.Finish(false);
  EXPECT_FALSE(window.oIsWaiting());
  EXPECT_EQ(window.iGetBarPos(), 1000);
}

TEST_F(CDlgProgressTest, LogWindowWaitsForCloseColouredByTheWorstLine) {
  struct SCase {
    bool warning, error;
    const char* colour;
  };
  // The second case logs a warning and an error, and the error's colour must win.
  for (const SCase& c : {SCase{true, false, "#ff7f00"}, SCase{true, true, "#bf0000"}}) {
    CDlgProgressRich window(nullptr, false);
    window.oCreate();
    if (c.warning) window.LogWarning(L"a warning");
    if (c.error) window.LogError(L"an error");
    bool sawWaiting = false;
    // Has to be queued before Finish, which does not return until something ends the wait.
    WhenReady([&] { return window.oIsWaiting(); },
              [&] {
                sawWaiting = true;
                EXPECT_TRUE(BarStyle(window).contains(QLatin1String(c.colour))) << c.colour;
                EXPECT_TRUE(window.pGetSaveButton()->isEnabled());
                // While the window waits, the cancel button serves as Close, so it must be
                // enabled.
                EXPECT_TRUE(window.pGetCancelButton()->isEnabled());
                QTest::mouseClick(window.pGetCancelButton(), Qt::LeftButton);
              });
    window.Finish(false);  // returns only after the click
    EXPECT_TRUE(sawWaiting) << c.colour;
    EXPECT_FALSE(window.oIsWaiting());
    EXPECT_FALSE(window.isVisible());
  }
}

TEST_F(CDlgProgressTest, WhileWaitingEnterClosesAndTheCloseBoxOnlyEndsTheWait) {
  // Enter ends the wait and hides the window; the close box ends the wait but leaves the window
  // visible.
  for (bool enter : {true, false}) {
    CDlgProgressRich window(nullptr, true);
    window.oCreate();
    WhenReady([&] { return window.oIsWaiting(); },
              [&] {
                if (enter)
                  QTest::keyClick(&window, Qt::Key_Return);
                else
                  window.close();
              });
    window.Finish(true);
    EXPECT_FALSE(window.oIsWaiting());
    EXPECT_EQ(window.isVisible(), !enter) << enter;
  }
}

TEST_F(CDlgProgressTest, LogLinesBeforeTheEndAndCancelWhileRunning) {
  CDlgProgressRich window(nullptr, true);
  window.oCreate();
  window.SetText(L"Import");
  window.SetDetail(L"a.xml");
  window.SetText(L"");
  window.SetDetail(L"b.xml");
  // A text and its detail share one line, joined by a colon. With an empty text the detail stands
  // alone, so the second pair gives just "b.xml".
  EXPECT_EQ(window.rGetLog().toPlainText().toStdWString(), L"Import: a.xml\nb.xml\n");
  window.close();  // changes nothing before the end
  EXPECT_TRUE(window.isVisible());
  QTest::mouseClick(window.pGetCancelButton(), Qt::LeftButton);
  EXPECT_TRUE(window.oIsCancelled());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(CDlgProgressTest, SaveWritesRtfThatReadsBackWithItsColours) {
  const auto file = TempFile("progress_log.rtf");
  CDlgProgressRich window(nullptr, false);
  window.oCreate();
  window.LogWarning(L"careful");
  window.LogError(L"broken");
  ASSERT_TRUE(window.oSaveLog(file.wstring()));
  // Reading the file back through the control checks the text and colours that survive, not the
  // exact RTF bytes.
  CRichEditCtrlEx reader;
  ASSERT_TRUE(reader.oReadLOGFile(true, file.wstring().c_str()));
  EXPECT_TRUE(reader.toPlainText().contains(QStringLiteral("careful")));
  const QString html = reader.toHtml();
  EXPECT_TRUE(html.contains(QStringLiteral("#ff7f00"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("#bf0000")));

  // A target locked by another holder gets nothing.
  const auto locked = TempFile("progress_locked.rtf");
  // A file left by an earlier run could have content, and the size check below relies on starting
  // from zero.
  std::filesystem::remove(locked);
  const int fd = open(locked.c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(fd, 0);
  // An flock lock belongs to the open file description, so it also holds against another open of
  // the file in this same process.
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_FALSE(window.oSaveLog(locked.wstring()));
  // The refused save must leave the file as it was, without a partial log.
  EXPECT_EQ(std::filesystem::file_size(locked), 0u);
  close(fd);
  std::filesystem::remove(locked);
  std::filesystem::remove(file);
}

}  // namespace
