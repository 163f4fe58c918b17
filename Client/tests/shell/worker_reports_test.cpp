// The dispatcher: reports without a frame, every code against a recording
// progress window and host, and the thread hops of workers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <thread>

#include "temp_dir.h"

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/dialog_done_event.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/worker_reports.h"
#include "quillon/shell/frame_reports.h"

namespace {

// Follows worker reports from ReportToFrame to their effect, in three settings: with no handler
// installed, with CFrameReports called directly, and with a handler reached from other threads.
// Message boxes are diverted to RecordBox, which stores style and text here, so nothing waits for
// a user. The recording host and its windows write into one shared log, which makes the order of
// calls across both comparable. The list of boxes outlives a test, so the fixture clears it in
// SetUp and puts the previous box function back in TearDown.
std::vector<std::wstring>& Boxes() {
  static std::vector<std::wstring> boxes;
  return boxes;
}

// An entry is the style number, a colon and the text: "48:w" is a warning icon, "16:e" an error
// icon. The answer is IDNO, so a question that returns IDNO has passed on the box's own result.
int RecordBox(const wchar_t* text, const wchar_t*, UINT style, LANGID) {
  Boxes().push_back(std::to_wstring(style) + L":" + text);
  return IDNO;
}

class CBoxRecorder : public ::testing::Test {
 protected:
  void SetUp() override {
    Boxes().clear();
    mpfnPrevious = SetMessageBoxFunction(RecordBox);
  }
  void TearDown() override { SetMessageBoxFunction(mpfnPrevious); }
  PFN_MessageBoxExW mpfnPrevious = nullptr;
};

// Writes into a log owned by the host, so the host must outlive the window.
class CRecordingWindow : public IProgressWindow {
 public:
  explicit CRecordingWindow(std::vector<std::wstring>& log, bool hasLog) : mrLog(log), mbHasLog(hasLog) {}
  void ResetProgress() override { mrLog.push_back(L"reset"); }
  void NextStep() override { mrLog.push_back(L"step"); }
  void NextSubStep() override { mrLog.push_back(L"substep"); }
  void SetStepHalfway() override { mrLog.push_back(L"halfway"); }
  void SetSteps(DWORD n) override { mrLog.push_back(L"steps " + std::to_wstring(n)); }
  void SetSubSteps(DWORD n) override { mrLog.push_back(L"substeps " + std::to_wstring(n)); }
  bool SetPosPerMille(int v) override { mrLog.push_back(L"permille " + std::to_wstring(v)); return true; }
  // Answers true, so a caller's flag that starts as false shows whether the window's answer
  // reached it.
  bool oIsCancelled() override { return true; }
  void SetText(const std::wstring& t) override { mrLog.push_back(L"text " + t); }
  void SetDetail(const std::wstring& t) override { mrLog.push_back(L"detail " + t); }
  bool oHasLog() override { return mbHasLog; }
  void LogInfo(const std::wstring& t) override { mrLog.push_back(L"info " + t); }
  void LogWarning(const std::wstring& t) override { mrLog.push_back(L"warning " + t); }
  void LogError(const std::wstring& t) override { mrLog.push_back(L"error " + t); }
  void Finish(bool keepOpen) override { mrLog.push_back(keepOpen ? L"finish keep" : L"finish"); }

 private:
  std::vector<std::wstring>& mrLog;
  bool mbHasLog;
};

class CRecordingHost : public IFrameReportHost {
 public:
  std::unique_ptr<IProgressWindow> pCreateProgressWindow(const SProgressOpen& r) override {
    mvLog.push_back(L"open " + std::to_wstring(r.miKind) + L" " + r.msTitle + (r.mbCancelAllowed ? L" cancel" : L""));
    // Only kind 1 gets a window with a log; for other kinds lines are handled as if there were
    // none.
    return std::make_unique<CRecordingWindow>(mvLog, r.miKind == 1);
  }
  void ProgressWindowClosed(const SProgressOpen&) override { mvLog.push_back(L"closed"); }
  int iShowOwnBox(const SWorkerQuestion& q) override {
    mvLog.push_back(L"own box " + std::to_wstring(q.miKind) + L" " + std::to_wstring(q.miNumber));
    return miOwnBoxAnswer;
  }
  // Two separate results: the return value tells whether the server answered, hasFiles what it
  // found.
  bool oAskCheckedOutFiles(bool& hasFiles) override {
    mvLog.push_back(L"ask server");
    hasFiles = mbHasFiles;
    return mbServerAnswers;
  }
  void CloseFrame() override { mvLog.push_back(L"close frame"); }

  std::vector<std::wstring> mvLog;
  int miOwnBoxAnswer = IDYES;
  // Empty: the folder question is cancelled.
  std::wstring msGraphicsFolder, msOfferedFolder;
  bool oChooseGraphicsFolder(std::wstring& folder) override {
    // Keeps the folder as it came in, before the choice overwrites it.
    msOfferedFolder = folder;
    if (msGraphicsFolder.empty()) return false;
    folder = msGraphicsFolder;
    return true;
  }
  bool mbHasFiles = true;
  bool mbServerAnswers = true;
  void FocusDocumentsList() override { mvLog.push_back(L"focus documents"); }
  bool oOpenInBrowser(const std::wstring& address) override {
    mvLog.push_back(L"browser " + address);
    return mbBrowserOpens;
  }
  bool mbBrowserOpens = true;
};

using Log = std::vector<std::wstring>;

TEST_F(CBoxRecorder, WithoutAFrameTextsGoToAnErrorBoxAndOthersAreDropped) {
  // Precondition: a handler left installed by another test would take the reports away from the
  // boxes.
  ASSERT_EQ(pGetWorkerReportHandler(), nullptr);
  ReportToFrame(kReportWarningLine, std::wstring(L"lost line"));
  ReportToFrame(kReportInfoLine, std::wstring(L"info"));
  bool cancelled = false;
  ReportToFrame(kReportCancelQuery, &cancelled);  // not a text: never read as one
  // A null text produces no box.
  ReportToFrame(kReportErrorLine, nullptr);
  // Without a handler even the info line becomes an error box (16). With CFrameReports and no
  // window it is dropped instead.
  EXPECT_EQ(Boxes(), (Log{L"16:lost line", L"16:info"}));
}

class CFrameReportsTest : public CBoxRecorder {
 protected:
  CRecordingHost mHost;
  // Declared after mHost because it refers to it. Members are destroyed in reverse order, so a
  // window still open here goes before the log it writes to.
  CFrameReports mReports{mHost};
  // Calls the handler on the test's own thread, without the dispatcher, so the effects are there
  // on return.
  void Report(DWORD code, void* payload = nullptr) {
    SWorkerReport report{code, payload};
    mReports.OnWorkerReport(report);
  }
  // Needed for literals: a const wchar_t pointer does not convert to void*. Texts arrive as plain
  // character pointers, whereas the graphics folder is passed as a std::wstring.
  void Report(DWORD code, const wchar_t* text) { Report(code, static_cast<void*>(const_cast<wchar_t*>(text))); }
};

TEST_F(CFrameReportsTest, WithoutAProgressWindowCodesDoNothingButLinesBecomeBoxes) {
  DWORD steps = 4;
  SProgressQuery query{500, false};
  bool cancelled = false;
  // Sent with a null payload; none of them may reach the host or read through the pointer.
  for (DWORD code : {1u, 2u, 5u, 18u, 27u, 31u, 1000u}) Report(code);
  Report(kReportNextStep, L"x");
  Report(kReportStepCount, &steps);
  Report(kReportServerProgress, &query);
  Report(kReportCancelQuery, &cancelled);
  Report(kReportMainText, L"main");
  Report(kReportInfoLine, L"dropped");
  Report(kReportWarningLine, L"w");
  Report(kReportIndentedWarning, L"iw");
  Report(kReportErrorLine, L"e");
  Report(kReportIndentedError, L"ie");
  Report(kReportErrorLine);
  EXPECT_TRUE(mHost.mvLog.empty());
  EXPECT_FALSE(query.mbCancelled);
  EXPECT_FALSE(cancelled);
  // The indented lines carry no tab in a box; the error line without text gives no entry.
  EXPECT_EQ(Boxes(), (Log{L"48:w", L"48:iw", L"16:e", L"16:ie"}));
}

TEST_F(CFrameReportsTest, PlainProgressWindowFollowsTheCodes) {
  // Set beforehand so that the reset done by opening a window can be seen.
  gbCancelRequested = true;
  // No payload is allowed here: the window opens as kind 0 with an empty title and no cancel,
  // logged as "open 0 ".
  Report(kReportOpenProgress);
  EXPECT_FALSE(gbCancelRequested);
  DWORD steps = 3, subSteps = 7;
  SProgressQuery query{250, false};
  bool cancelled = false;
  Report(kReportStepCount, &steps);
  Report(kReportSubStepCount, &subSteps);
  Report(kReportRestartBar);
  // A step with a text gives two calls, "step" and then "detail first"; the next one, without a
  // text, gives only "step".
  Report(kReportNextStep, L"first");
  Report(kReportNextStep);
  Report(kReportNextSubStep, L"sub");
  Report(kReportStepHalfway);
  Report(kReportServerProgress, &query);
  Report(kReportCancelQuery, &cancelled);
  Report(kReportMainText, L"main");
  Report(kReportDetailText, L"detail");
  Report(kReportInfoLine, L"no log: dropped");
  Report(kReportCloseProgress);
  // No window is left for the second close, so "finish" and "closed" appear once.
  Report(kReportCloseProgress);
  EXPECT_EQ(mHost.mvLog, (Log{L"open 0 ", L"steps 3", L"substeps 7", L"reset", L"step", L"detail first", L"step",
                              L"substep", L"detail sub", L"halfway", L"permille 250", L"text main",
                              L"detail detail", L"finish", L"closed"}));
  EXPECT_TRUE(query.mbCancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CFrameReportsTest, LogWindowTakesLinesIndentedAndASecondWindowClosesTheFirst) {
  SProgressOpen plain{L"first", false, 0, nullptr};
  SProgressOpen rich{L"Import", true, 1, nullptr};
  Report(kReportOpenProgress, &plain);
  // The first window is finished and reported closed before the second is created, so two are
  // never open together.
  Report(kReportOpenProgress, &rich);
  Report(kReportInfoLine, L"i");
  Report(kReportWarningLine, L"w");
  Report(kReportIndentedWarning, L"iw");
  Report(kReportErrorLine, L"e");
  Report(kReportIndentedError, L"ie");
  // An indented line without text adds nothing, not even a lone tab.
  Report(kReportIndentedError);
  // The waiting variant passes keepOpen as true, hence "finish keep"; the host is still told that
  // the window closed.
  Report(kReportCloseProgressWait);
  EXPECT_EQ(mHost.mvLog, (Log{L"open 0 first", L"finish", L"closed", L"open 1 Import cancel", L"info i",
                              L"warning w", L"warning \tiw", L"error e", L"error \tie", L"finish keep", L"closed"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CFrameReportsTest, QuestionsAnswerByKind) {
  struct SCase {
    SWorkerQuestion question;
    int answer;
    Log boxes;
    Log host;
  };
  // The own-box rows reach the host for kind 4 only and take its answer; kind 2 gives IDCANCEL
  // without showing anything. Kind 17 is used directly as the box style and returns RecordBox's
  // IDNO. With message 39035 and kind 0 the answer is IDOK although the box said IDNO, and the
  // number picks the icon: 0 gives 16, 64 gives 64.
  const SCase cases[] = {
      {{4, 0, L"own", L"", L"", L"", 996, true, 0}, IDYES, {}, {L"own box 4 996"}},
      {{2, 0, L"own", L"", L"", L"", 996, true, 0}, IDCANCEL, {}, {}},
      {{17, 0, L"styled", L"", L"", L"", 0, false, 0}, IDNO, {L"17:styled"}, {}},
      {{0, 39035, L"p1", L"", L"", L"", 0, false, 0}, IDOK, {L"16:p1"}, {}},
      {{0, 39035, L"p1", L"", L"", L"", 64, false, 0}, IDOK, {L"64:p1"}, {}},
      {{2, 39035, L"p1", L"", L"", L"", 0, false, 0}, IDCANCEL, {}, {}},
  };
  for (const auto& c : cases) {
    Boxes().clear();
    mHost.mvLog.clear();
    // The answer is written into the question itself, so a copy is sent and the table stays
    // constant.
    SWorkerQuestion question = c.question;
    Report(kReportQuestion, &question);
    EXPECT_EQ(question.miAnswer, c.answer) << question.miKind;
    EXPECT_EQ(Boxes(), c.boxes) << question.miKind;
    EXPECT_EQ(mHost.mvLog, c.host) << question.miKind;
  }
}

TEST_F(CFrameReportsTest, ClosingAsksOnlyWhenFilesAreCheckedOut) {
  struct SCase {
    bool closeOnFilesCO, serverAnswers, hasFiles;
    int answer;
    Log log;
  };
  // The option closes at once without asking the server. A server that does not answer closes as
  // well, even though hasFiles is true. Only a definite yes from the server brings up the box, and
  // then IDYES alone closes the frame.
  const SCase cases[] = {
      {true, true, true, IDNO, {L"close frame"}},
      {false, false, true, IDNO, {L"ask server", L"close frame"}},
      {false, true, false, IDNO, {L"ask server", L"close frame"}},
      {false, true, true, IDNO, {L"ask server", L"own box 4 363"}},
      {false, true, true, IDYES, {L"ask server", L"own box 4 363", L"close frame"}},
  };
  // The options are global. The loop holds only EXPECT checks, which do not leave the test, so the
  // restore below is reached.
  const SClientOptions saved = gOptions;
  for (const auto& c : cases) {
    gOptions.mbCloseOnFilesCO = c.closeOnFilesCO;
    mHost.mvLog.clear();
    mHost.mbServerAnswers = c.serverAnswers;
    mHost.mbHasFiles = c.hasFiles;
    mHost.miOwnBoxAnswer = c.answer;
    Report(kReportCloseClient);
    EXPECT_EQ(mHost.mvLog, c.log);
  }
  gOptions = saved;
}

TEST_F(CFrameReportsTest, GraphicsFolderWithoutItsDialogAnswersLikeCancel) {
  std::wstring folder = L"/doc/folder";
  Report(kReportGraphicsFolder, &folder);
  // An empty folder is the answer for cancel; the folder sent in must not survive as if it had
  // been chosen.
  EXPECT_TRUE(folder.empty());
}

TEST_F(CFrameReportsTest, GraphicsFolderTakesTheHostsChoice) {
  mHost.msGraphicsFolder = L"/chosen";
  std::wstring folder = L"/doc/folder";
  Report(kReportGraphicsFolder, &folder);
  EXPECT_EQ(folder, L"/chosen");
  // The host is offered the sender's folder as the starting point.
  EXPECT_EQ(mHost.msOfferedFolder, L"/doc/folder");
}

// The follow-ups of a viewer publication and of a module preview.
class CPublishFollowUpTest : public CFrameReportsTest {
 protected:
  void SetUp() override {
    CFrameReportsTest::SetUp();
    // Language, cache root and developer mode are globals, kept here and restored in TearDown so
    // that later tests see the old values.
    mPreviousLanguage = gSession.miLanguage;
    mPreviousCacheRoot = gsCacheRoot;
    mbPreviousDeveloper = gbDeveloperMode;
    // The expected address contains Lang=en, so the language is fixed here and not inherited from
    // an earlier test.
    gSession.miLanguage = 2;
    gsCacheRoot = std::filesystem::path(mCache.sPath("")).parent_path().wstring();
  }
  void TearDown() override {
    gSession.miLanguage = mPreviousLanguage;
    gsCacheRoot = mPreviousCacheRoot;
    gbDeveloperMode = mbPreviousDeveloper;
    CFrameReportsTest::TearDown();
  }
  CTempDir mCache;
  std::int32_t mPreviousLanguage = 0;
  std::wstring mPreviousCacheRoot;
  bool mbPreviousDeveloper = false;
};

TEST_F(CPublishFollowUpTest, TheViewerQuestionOpensThePublicationOnTheLocalServer) {
  const std::wstring address = L"browser http://localhost:8080/lumo/?Lang=en&ShowPub=Latest";
  const std::wstring sorry = L"0:Sorry! Could not open URL...";
  struct Case {
    int answer;
    bool developer, browserOpens;
    Log log;
    std::vector<std::wstring> boxes;
  } cases[] = {
      {IDNO, true, true, {L"own box 4 225"}, {}},
      {IDYES, true, true, {L"own box 4 225", address}, {}},
      {IDYES, true, false, {L"own box 4 225", address}, {sorry}},
      // No viewer installed: no port, so no address to open.
      {IDYES, false, true, {L"own box 4 225"}, {sorry}},
  };
  for (const Case& c : cases) {
    mHost.mvLog.clear();
    Boxes().clear();
    mHost.miOwnBoxAnswer = c.answer;
    mHost.mbBrowserOpens = c.browserOpens;
    gbDeveloperMode = c.developer;
    Report(kReportOpenProgress);
    // Drops the "open" entry, so the log compared below starts with the follow-up. It must close
    // the window first, then focus the documents, then ask.
    mHost.mvLog.clear();
    Report(kReportOfferViewer);
    Log expected{L"finish", L"closed", L"focus documents"};
    expected.insert(expected.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(mHost.mvLog, expected) << c.answer << c.developer << c.browserOpens;
    EXPECT_EQ(Boxes(), c.boxes);
  }
}

TEST_F(CPublishFollowUpTest, ThePreviewFileOpensWhenThePublisherLeftIt) {
  // The preview file does not exist yet: the list still gets the focus, but an error box takes the
  // place of the browser.
  Report(kReportOpenPreview);
  EXPECT_EQ(mHost.mvLog, (Log{L"focus documents"}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes().front().find(sGetErrorTextW(geBasicLanguage, quillon_msg::kCouldNotOpenDataModule)), std::wstring::npos);

  // Built from the same gsCacheRoot that the fixture points at its temporary folder, so the
  // handler looks in this place.
  const std::filesystem::path preview =
      std::filesystem::path(gsCacheRoot) / "__Publish" / "Leafscope" / "Publisher_Tmp" / "__Work" / "Preview.xml";
  std::filesystem::create_directories(preview.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // report is sent.
  std::ofstream(preview) << "<dmodule/>";
  mHost.mvLog.clear();
  Boxes().clear();
  Report(kReportOpenPreview);
  EXPECT_EQ(mHost.mvLog, (Log{L"focus documents", L"browser " + preview.wstring()}));
  EXPECT_TRUE(Boxes().empty());
}

// A handler that notes the thread it ran on and writes an answer.
class CThreadHandler : public IWorkerReportHandler {
 public:
  // The code alone decides the type behind the payload, so a wrong pairing would write through a
  // bad cast. Other codes are only counted and may come with null.
  void OnWorkerReport(SWorkerReport& report) override {
    mbOnUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    ++miHandled;
    if (report.muCode == kReportCancelQuery) *static_cast<bool*>(report.mpPayload) = true;
    if (report.muCode == kReportGraphicsFolder) *static_cast<std::wstring*>(report.mpPayload) = L"chosen";
  }
  // Atomic because the reports and the checks can run on different threads.
  std::atomic<bool> mbOnUiThread{false};
  std::atomic<int> miHandled{0};
};

class CDispatcherThreads : public ::testing::Test {
 protected:
  void SetUp() override { SetWorkerReportHandler(&mHandler); }
  // The handler is a member of the fixture, so the global pointer must be cleared before it is
  // destroyed.
  void TearDown() override { SetWorkerReportHandler(nullptr); }
  // Runs the worker while this thread serves the event loop.
  template <class F>
  void RunWorker(F work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      work();
      done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
  }
  // QCoreApplication keeps references to argc and argv, so these members are declared before mApp
  // and outlive it.
  int miArgc = 1;
  char mArg0[8] = "quillon";
  char* mArgv[2] = {mArg0, nullptr};
  QCoreApplication mApp{miArgc, mArgv};
  CThreadHandler mHandler;
};

TEST_F(CDispatcherThreads, WorkerReportsRunOnTheUserInterfaceThreadWithOutValues) {
  bool cancelled = false;
  std::wstring folder = L"docs";
  RunWorker([&] {
    ReportToFrame(kReportCancelQuery, &cancelled);
    EXPECT_TRUE(cancelled);  // written before the call returned
    ReportToFrame(kReportGraphicsFolder, &folder);
    EXPECT_EQ(folder, L"chosen");
  });
  EXPECT_TRUE(mHandler.mbOnUiThread);
  EXPECT_EQ(mHandler.miHandled, 2);
  // The event must be set again once the folder report is finished, or the next one would find it
  // still pending.
  EXPECT_TRUE(ghDialogDoneEvent.oIsSet());
}

TEST_F(CDispatcherThreads, PostedReportsFromTheUserInterfaceThreadRunDirectly) {
  std::wstring folder;
  // The sender is the thread that would serve the event loop, so waiting for a posted event would
  // never end. The call runs directly and the answer is there without processEvents.
  ReportToFrame(kReportGraphicsFolder, &folder);
  ReportToFrame(kReportMetadataValues, nullptr);
  EXPECT_EQ(folder, L"chosen");
  EXPECT_EQ(mHandler.miHandled, 2);
}

TEST_F(CDispatcherThreads, PostedReportsOfSeveralWorkersAreServedOneByOne) {
  // Sized before the threads start: each holds a reference to an element, which a growing vector
  // would invalidate.
  std::vector<std::wstring> folders(4);
  RunWorker([&] {
    // The four senders are started and joined inside the worker, which keeps the test's thread
    // free to serve their reports.
    std::vector<std::thread> workers;
    for (auto& folder : folders) workers.emplace_back([&folder] { ReportToFrame(kReportGraphicsFolder, &folder); });
    for (auto& w : workers) w.join();
  });
  for (const auto& folder : folders) EXPECT_EQ(folder, L"chosen");
  // Four folders and four calls: no report was lost or handled twice while they competed.
  EXPECT_EQ(mHandler.miHandled, 4);
}

}  // namespace
