// The log window driven by a worker thread through the dispatcher: the
// worker's closing report returns only after the user closed the window.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <atomic>
#include <thread>

#include "qt_app.h"
#include "quillon/base/globals.h"
#include "quillon/shell/frame_reports.h"
#include "quillon/tools/dlg_progress.h"
#include "quillon/toc/progress_windows.h"

namespace {

// The frame's windows as the reports need them: real progress windows, no owner.
class CWindowHost : public IFrameReportHost {
 public:
  std::unique_ptr<IProgressWindow> pCreateProgressWindow(const SProgressOpen& record) override {
    std::unique_ptr<CDlgProgress> window = pNewProgressWindow(nullptr, record.mbCancelAllowed, record.miKind);
    // The window is created before it is handed over, and mpWindow keeps a plain pointer to it.
    // The caller owns the window, so ProgressWindowClosed has to reset the pointer before anyone
    // uses it again.
    window->oCreate();
    mpWindow = window.get();
    return window;
  }
  void ProgressWindowClosed(const SProgressOpen&) override { mpWindow = nullptr; }
  int iShowOwnBox(const SWorkerQuestion&) override { return IDOK; }
  // Answers that no files are checked out and that the caller may go on.
  bool oAskCheckedOutFiles(bool& hasFiles) override {
    hasFiles = false;
    return true;
  }
  void CloseFrame() override {}
  CDlgProgress* mpWindow = nullptr;
};

class CProgressFromWorkerTest : public ::testing::Test {
 protected:
  // The Qt application has to exist before a report can create a window, so it is ensured before
  // the handler is registered.
  CProgressFromWorkerTest() {
    EnsureQtApp();
    SetWorkerReportHandler(&mReports);
  }
  // The handler is taken out while mReports still lives; members are destroyed after the
  // destructor's body.
  ~CProgressFromWorkerTest() override { SetWorkerReportHandler(nullptr); }
  // Runs the worker while the user-interface thread serves its reports.
  void RunWorker(const std::function<void()>& work) {
    // The flag is written by the worker and read here, hence atomic. The calling thread must not
    // simply join: the worker's reports are served by this event loop, and both threads would wait
    // for each other.
    std::atomic<bool> done{false};
    std::thread worker([&] {
      work();
      done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
  }
  CWindowHost mHost;
  // mReports works on mHost, so mHost has to be declared before it.
  CFrameReports mReports{mHost};
};

TEST_F(CProgressFromWorkerTest, AWarningHoldsTheWorkerUntilClose) {
  struct SCase {
    const wchar_t* warning;  // null: no finding
    bool waits;
  };
  for (const SCase& c : {SCase{nullptr, false}, SCase{L"Note 7 not matched", true}}) {
    std::atomic<bool> closed{false};
    bool sawWaiting = false;
    // Only the case with a warning gets a click. In the other one nobody closes the window, so
    // RunWorker returns only if the window closes by itself.
    if (c.waits)
      WhenReady([&] { return mHost.mpWindow && static_cast<CDlgProgressRich*>(mHost.mpWindow)->oIsWaiting(); },
                [&] {
                  sawWaiting = true;
                  // closed is set after the closing report returns, so it must still be false
                  // while the window waits for the click.
                  EXPECT_FALSE(closed) << "the worker waits while the window does";
                  QTest::mouseClick(mHost.mpWindow->pGetCancelButton(), Qt::LeftButton);
                });
    RunWorker([&] {
      // The record lies on the worker's stack and is passed by pointer, so it has to stay alive
      // until the report returns. Kind 1 gives the rich window that the cast above relies on.
      SProgressOpen record{L"Import", true, 1, nullptr};
      ReportToFrame(kReportOpenProgress, &record);
      ReportToFrame(kReportInfoLine, L"Import In-Process Reviews...");
      if (c.warning) ReportToFrame(kReportWarningLine, c.warning);
      // With a warning in the log this call blocks until the button is clicked; without one it
      // returns by itself.
      ReportToFrame(kReportCloseProgress, nullptr);
      closed = true;
    });
    EXPECT_EQ(sawWaiting, c.waits);
    // The host clears the pointer when it hears of the closing, so null shows that the notice
    // arrived in both cases.
    EXPECT_EQ(mHost.mpWindow, nullptr) << "the window was closed and destroyed";
  }
}

}  // namespace
