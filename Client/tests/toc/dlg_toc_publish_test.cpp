// The in-process publishing page: messages sent from another thread, the
// end of a run, the follow-ups and the preview file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "../tools/qt_app.h"
#include "fundel/message_ids.h"
#include "pub_test_support.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/worker_reports.h"
#include "quillon/toc/dlg_toc_publish.h"

namespace {

using namespace pub_test;

// Drives the publishing page as a run would, by sending WM_PUB_MESSAGE records from a second
// thread while the test's thread serves events. The page turns the codes into log lines, progress
// and run state, and reports its follow-up through the worker report handler, where this class
// collects the codes. The fixture replaces the global handler, session and message boxes, so the
// page must be destroyed before the handler is removed. The last tests start the library itself on
// a copied sample job, whose run also changes the process's current folder.
class CRecordingReports : public IWorkerReportHandler {
 public:
  void OnWorkerReport(SWorkerReport& report) override { mvCodes.push_back(report.muCode); }
  std::vector<DWORD> mvCodes;
};

struct SMessage {
  DWORD code;
  std::wstring text;  // empty: a null text (code 14: the value)
  // Read for code 14 only; for the other codes the text pointer travels in the same field.
  std::uint64_t value = 0;
};

class CPublishPageTest : public ::testing::Test {
 protected:
  CPublishPageTest() {
    // Widgets need an application object, so this comes before the page is created.
    EnsureQtApp();
    SetPubDllLanguage(eLangEnglish);
    gSession.miLanguage = eLangEnglish;
    SetWorkerReportHandler(&mReports);
    mpPage = std::make_unique<CDlgTocPublishPubIETD>(nullptr, true);
    mpPage->oCreate();
  }
  ~CPublishPageTest() override {
    // The page goes first, while the handler it reports to is still installed.
    mpPage.reset();
    SetWorkerReportHandler(nullptr);
    gSession = SSessionContext{};
  }
  // Sends the messages from a thread of their own, as the run does; the
  // test's thread runs the event loop meanwhile.
  void SendFromThread(const std::vector<SMessage>& messages) {
    std::atomic<bool> done = false;
    // Fetched on this thread before the sender starts, so the sender uses only the handle and not
    // the widget.
    const HWND window = mpPage->hGetHandle();
    std::thread sender([&] {
      for (const SMessage& m : messages) {
        // The record and the text it points to live on this side. That is enough because
        // SendMessageW returns only after the page has handled the message.
        SPubWindowRecord record{m.code, m.code == 14 ? m.value : reinterpret_cast<std::uint64_t>(m.text.empty() ? nullptr : m.text.c_str())};
        SendMessageW(window, WM_PUB_MESSAGE, 0, reinterpret_cast<LPARAM>(&record));
      }
      done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    sender.join();
    // One more pass for events that handling the last message has queued.
    QCoreApplication::processEvents();
  }
  // The log's lines (without the first, fresh blank).
  std::vector<std::wstring> vLines() const {
    // Empty lines are removed at the end only: index 0 keeps the blank and the first message is at
    // index 1.
    std::vector<std::wstring> lines;
    for (QTextBlock b = mpPage->rGetLog().document()->begin(); b.isValid(); b = b.next())
      lines.push_back(b.text().toStdWString());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // Looks at the first line with exactly this text and at its first fragment, so a line with mixed
  // formats is judged by its beginning. A missing line fails the test and gives an invalid colour.
  QColor Colour(const std::wstring& line, bool* bold = nullptr) const {
    for (QTextBlock b = mpPage->rGetLog().document()->begin(); b.isValid(); b = b.next())
      if (b.text().toStdWString() == line) {
        const QTextCharFormat format = b.begin().fragment().charFormat();
        if (bold) *bold = format.fontWeight() == QFont::Bold;
        return format.foreground().color();
      }
    ADD_FAILURE() << "no line";
    return {};
  }
  int iBar() const { return mpPage->findChild<QProgressBar*>()->value(); }

  CRecordingReports mReports;
  toc_test::CScriptedBoxes mBoxes;
  CWorkingFolder mFolder;
  std::unique_ptr<CDlgTocPublishPubIETD> mpPage;
};

TEST_F(CPublishPageTest, TheCodesColourAndPlaceTheLines) {
  SendFromThread({{1, L"Start - Flow Trace"}, {2, L"info"}, {3, L"debug"}, {5, L"warn"}, {6, L"corr"}, {8, L"major"},
                  {11, L"step"}, {16, L"warn2"}});
  const std::vector<std::wstring> lines = vLines();
  // One leading blank, three lines for code 1 and one for each of the other seven messages make
  // 11.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[1], L"Start - Flow Trace");
  EXPECT_EQ(lines[2], L"by Veltrona");
  EXPECT_EQ(lines[3], L" ");
  bool bold = false;
  EXPECT_EQ(Colour(L"Start - Flow Trace", &bold), QColor(39, 121, 170));
  EXPECT_TRUE(bold);
  const std::pair<const wchar_t*, QColor> colours[] = {
      {L"info", Qt::black}, {L"debug", QColor(128, 128, 128)}, {L"warn", QColor(255, 128, 0)},
      {L"corr", QColor(0, 128, 0)}, {L"major", QColor(191, 0, 0)}, {L"step", QColor(39, 121, 170)},
      {L"warn2", QColor(255, 128, 0)},
  };
  for (const auto& [line, colour] : colours) EXPECT_EQ(Colour(line), colour) << QString::fromWCharArray(line).toStdString();
  // No code 14 was sent, so the 5 comes from the other messages.
  EXPECT_EQ(iBar(), 5);
  EXPECT_EQ(mpPage->pGetPercentText()->text(), QStringLiteral("5%"));
  EXPECT_FALSE(mpPage->pGetSaveButton()->isEnabled());
}

TEST_F(CPublishPageTest, FileLinesAreWrittenInPlace) {
  // Each file line overwrites the one before, so a and b vanish and the error then replaces c. The
  // critical line leaves d standing, and e gives way to the summary.
  SendFromThread({{2, L"before"}, {15, L"file a"}, {15, L"file b"}, {15, L"file c"}, {7, L"error line"},
                  {15, L"file d"}, {9, L"critical"}, {15, L"file e"}, {12, L"summary"}, {2, L"after"}});
  const std::vector<std::wstring> lines = vLines();
  // Nine lines remain of ten messages: four file lines are gone, while the critical line and the
  // summary bring three extra lines.
  const std::vector<std::wstring> tail(lines.end() - 9, lines.end());
  EXPECT_EQ(tail[0], L"before");
  EXPECT_EQ(tail[1], L"error line") << "the error took the file lines' place";
  EXPECT_EQ(tail[2], L"file d") << "a critical line goes below the file line";
  EXPECT_EQ(tail[3], L" ");
  EXPECT_EQ(tail[4], L"critical");
  EXPECT_EQ(tail[5], L" ") << "the summary's lines replace the file line";
  EXPECT_NE(tail[6].find(L"\u2015\u2015  "), std::wstring::npos) << "its time line";
  EXPECT_EQ(tail[7], L"summary");
  EXPECT_EQ(lines.back(), L"after");
  bool bold = false;
  EXPECT_EQ(Colour(L"critical", &bold), QColor(255, 0, 0));
  EXPECT_TRUE(bold);
  EXPECT_EQ(Colour(L"error line"), QColor(191, 0, 0));
}

TEST_F(CPublishPageTest, ProgressAndDetailTexts) {
  SendFromThread({{14, L"", 37}, {17, L"3 of 9 tasks"}});
  EXPECT_EQ(iBar(), 37);
  EXPECT_EQ(mpPage->pGetPercentText()->text(), QStringLiteral("37%"));
  EXPECT_EQ(mpPage->pGetDetailText()->text(), QStringLiteral("3 of 9 tasks"));
  // Zero is a valid position and must move the bar back from 37. The unknown code 99 leaves no
  // line, so "sub-step" stays last.
  SendFromThread({{14, L"", 0}, {10, L"sub-step"}, {99, L"ignored"}});
  EXPECT_EQ(iBar(), 0);
  EXPECT_EQ(mpPage->pGetPercentText()->text(), QStringLiteral("0%"));
  EXPECT_TRUE(mpPage->pGetDetailText()->text().isEmpty());
  EXPECT_EQ(vLines().back(), L"sub-step");
  // A message without a record must be ignored, not read through.
  SPubWindowRecord* none = nullptr;
  SendMessageW(mpPage->hGetHandle(), WM_PUB_MESSAGE, 0, reinterpret_cast<LPARAM>(none));  // ignored
}

TEST_F(CPublishPageTest, TheEndAndTheFollowUpOfEachKind) {
  struct SCase {
    eCreation kind;
    bool critical;
    DWORD followUp;
  };
  // Only a new publication that ended without a critical line offers the viewer. The last row is
  // of the same kind but critical, and just closes.
  const SCase cases[] = {
      {CREA_NEW, false, kReportOfferViewer}, {CREA_CHECK, false, kReportCloseProgress2},
      {CREA_DELETEALL, false, kReportCloseProgress2}, {CREA_NEW, true, kReportCloseProgress2},
  };
  for (const SCase& c : cases) {
    // Run state and log belong to the page, so each case gets a new one. The old page is destroyed
    // by this assignment, and the codes are cleared afterwards to drop anything it reported.
    mpPage = std::make_unique<CDlgTocPublishPubIETD>(nullptr, true);
    mpPage->oCreate();
    mReports.mvCodes.clear();
    mpPage->SetRunData(mFolder.Main().wstring(), c.kind, L"");
    std::vector<SMessage> messages{{1, L"Start"}};
    if (c.critical) messages.push_back({9, L"Termination by user"});
    // Code 13 ends the run, so it must come last.
    messages.push_back({13, L""});
    SendFromThread(messages);
    EXPECT_EQ(mpPage->uGetRunState(), c.critical ? CDlgTocPublishPubIETD::kCritical : 0u);
    EXPECT_EQ(iBar(), 100);
    EXPECT_EQ(mpPage->pGetPercentText()->text(), QStringLiteral("100%"));
    EXPECT_EQ(mpPage->pGetCancelButton()->text(), QStringLiteral("Close"));
    EXPECT_TRUE(mpPage->pGetSaveButton()->isEnabled());
    const std::vector<std::wstring> lines = vLines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(),
                        L"The program found a critical error. For details please read the publication log!") != lines.end(),
              c.critical);
    EXPECT_TRUE(mReports.mvCodes.empty()) << "no follow-up before the user closes";
    // At the end Escape closes the page, and only that sends the follow-up.
    QTest::keyClick(mpPage.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(mReports.mvCodes, std::vector<DWORD>{c.followUp}) << c.kind;
  }
}

TEST_F(CPublishPageTest, ThePreviewFileIsPicked) {
  struct SCase {
    std::vector<std::string> files;
    std::wstring given;
    std::string picked;  // empty: 39035 and the window stays
  };
  // A single file needs no name. With two, the given name decides; without one the page cannot
  // choose, lists both in a box and stays open.
  const SCase cases[] = {
      {{"DMC-ONE.xml"}, L"", "DMC-ONE.xml"},
      {{"DMC-A.xml", "DMC-B.xml"}, L"DMC-B.xml", "DMC-B.xml"},
      {{"DMC-A.xml", "DMC-B.xml"}, L"", ""},
  };
  int round = 0;
  for (const SCase& c : cases) {
    mpPage = std::make_unique<CDlgTocPublishPubIETD>(nullptr, true);
    mpPage->oCreate();
    mReports.mvCodes.clear();
    mBoxes.Clear();
    // A folder of its own for each round, otherwise files from an earlier round would count as
    // candidates.
    const fs::path job = mFolder.Path("job" + std::to_string(round++));
    // Each file contains its own name, so the content of Preview.xml tells which one was copied.
    for (const std::string& file : c.files) Write(job / "__Work" / "XML" / file, file);
    mpPage->SetRunData(job.wstring(), CREA_PrvwHTML, c.given);
    SendFromThread({{13, L""}});
    if (c.picked.empty()) {
      ASSERT_EQ(mBoxes.rvTexts().size(), 1u);
      EXPECT_NE(mBoxes.rvTexts()[0].find(L"found in output folder:\n - DMC-A.xml\n - DMC-B.xml"), std::wstring::npos);
      EXPECT_TRUE(mReports.mvCodes.empty());
    } else {
      EXPECT_EQ(sRead(job / "__Work" / "Preview.xml"), c.picked);
      EXPECT_EQ(mReports.mvCodes, std::vector<DWORD>{kReportOpenPreview}) << "closes by itself";
    }
  }
}

// A start whose run cannot be created.
class CFailingStartPage : public CDlgTocPublishPubIETD {
 public:
  using CDlgTocPublishPubIETD::CDlgTocPublishPubIETD;

 protected:
  // Throws inside oStartRun, which has to catch it and record the failure in the page.
  void StartLibraryRun() override { throw std::runtime_error("no engine"); }
};

TEST_F(CPublishPageTest, AFailedStartEndsCriticallySoThatCloseWorks) {
  mpPage = std::make_unique<CFailingStartPage>(nullptr, true);
  mpPage->oCreate();
  mpPage->SetRunData(mFolder.Main().wstring(), CREA_NEW, L"");
  // The job folder must exist, or oStartRun would stop earlier and return false, as in
  // AJobFolderWithoutLogStopsTheStart.
  fs::create_directories(mFolder.Main());
  // True although nothing runs: the failure shows in the run state and the log, not in the return
  // value.
  EXPECT_TRUE(mpPage->oStartRun());
  EXPECT_EQ(mpPage->uGetRunState(), CDlgTocPublishPubIETD::kCritical);
  const std::wstring last = vLines().back();
  // With position 0, rfind matches at the beginning only, so this is a test for a prefix.
  EXPECT_EQ(last.rfind(L"Unknown exception, ", 0), 0u) << std::string(last.begin(), last.end());
  EXPECT_NE(last.find(L", error=no engine"), std::wstring::npos);
  EXPECT_EQ(Colour(last), QColor(191, 0, 0));
  mpPage->OnCancel();
  QCoreApplication::processEvents();
  EXPECT_EQ(mReports.mvCodes, std::vector<DWORD>{kReportCloseProgress2}) << "closes, no viewer question";
}

TEST_F(CPublishPageTest, TheLogAndTheTrace) {
  // This folder is never created, so there is no log to show and the page must say so.
  mpPage->SetRunData(mFolder.Path("nojob").wstring(), CREA_CHECK, L"");
  mpPage->ShowPublicationLog();
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kPublicationLogMissing));
  SendFromThread({{2, L"line to save"}});
  const fs::path rtf = mFolder.Path("trace.rtf");
  ASSERT_TRUE(mpPage->oSaveFlowTraceTo(rtf.wstring()));
  EXPECT_EQ(sRead(rtf).rfind("{\\rtf", 0), 0u);
  EXPECT_NE(sRead(rtf).find("line to save"), std::string::npos);
}

TEST_F(CPublishPageTest, AJobFolderWithoutLogStopsTheStart) {
  // The parent folder is missing as well, so the log cannot be created there.
  mpPage->SetRunData(mFolder.Path("missing/job").wstring(), CREA_CHECK, L"");
  EXPECT_FALSE(mpPage->oStartRun());
  EXPECT_TRUE(mBoxes.oShown(fundel_msg::kFileCannotSaved));
  EXPECT_FALSE(mpPage->oHasRun());
}

}  // namespace

namespace {

using namespace pub_test;

// The sample check job of the publishing library, run in the page.
class CPublishRunTest : public CPublishPageTest {
 protected:
  fs::path PrepareJob() {
    const fs::path sample = QUILLON_PUBLISHER_SAMPLE;
    const fs::path job = mFolder.Path("job");
    // The job is copied because the run writes its Log.xml into the job folder; the sample stays
    // unchanged.
    fs::copy(sample / "job", job, fs::copy_options::recursive);
    // This folder becomes the current one during the run, so it must exist before the start.
    const fs::path work = mFolder.Main() / "__Publish" / "__WorkPublish";
    fs::create_directories(work);
    fs::copy_file(sample / "publish.xml", work / "publish.xml");
    return job;
  }
  // Runs the event loop until the run has ended (at most a minute).
  bool oWaitForEnd() {
    // 6000 rounds of 10 ms make the minute. The bit test binds tighter than &&, so the loop ends
    // as soon as the running bit is cleared; qWait serves the events that the run needs to get on.
    for (int i = 0; i < 6000 && mpPage->uGetRunState() & CDlgTocPublishPubIETD::kRunning; ++i)
      QTest::qWait(10);
    QCoreApplication::processEvents();
    // False after a timeout, since the running bit is still set.
    return !(mpPage->uGetRunState() & CDlgTocPublishPubIETD::kRunning);
  }
};

TEST_F(CPublishRunTest, ACheckJobRunsInThePageAndRestoresTheFolder) {
  const fs::path job = PrepareJob();
  // Taken before the start, because oStartRun changes the current folder of the whole process.
  const fs::path before = fs::current_path();
  mpPage->SetRunData(job.wstring(), CREA_CHECK, L"");
  ASSERT_TRUE(mpPage->oStartRun());
  EXPECT_EQ(fs::current_path(), mFolder.Main() / "__Publish" / "__WorkPublish");
  QTest::keyClick(mpPage.get(), Qt::Key_Return);
  EXPECT_TRUE(mReports.mvCodes.empty()) << "Return is swallowed while running";
  ASSERT_TRUE(oWaitForEnd());
  // The library read the job and its TOC (the sample's modules are not
  // part of the check's input here, so it ends with a critical line).
  EXPECT_NE(mpPage->rGetLog().sGetWindowText().find(L"TOC Code:   \tSAMPLE-00000-00001"), std::wstring::npos)
      << mpPage->rGetLog().sGetWindowText();
  EXPECT_GT(fs::file_size(job / "Log.xml"), 0u);
  EXPECT_EQ(mpPage->pGetCancelButton()->text(), QStringLiteral("Close"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(mpPage->oHasRun());
  // The folder is compared after the page is gone; later tests with relative paths depend on it
  // being back.
  mpPage.reset();
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(CPublishRunTest, AStopRequestEndsCritically) {
  const fs::path job = PrepareJob();
  mpPage->SetRunData(job.wstring(), CREA_CHECK, L"");
  ASSERT_TRUE(mpPage->oStartRun());
  // During a run this only requests a stop: the page stays open and is marked critical at once,
  // while the running bit remains until the library has ended.
  mpPage->OnCancel();
  EXPECT_TRUE(oGetPubDllStop());
  EXPECT_EQ(mpPage->uGetRunState(), CDlgTocPublishPubIETD::kRunning | CDlgTocPublishPubIETD::kCritical);
  ASSERT_TRUE(oWaitForEnd());
  EXPECT_EQ(mpPage->uGetRunState(), CDlgTocPublishPubIETD::kCritical);
  EXPECT_NE(mpPage->rGetLog().sGetWindowText().find(L"The program found a critical error."), std::wstring::npos);
  EXPECT_NE(mpPage->findChild<QProgressBar*>()->styleSheet().indexOf(QStringLiteral("#bf0000")), -1) << "red bar";
  // The run has ended, so the same call now closes the page and sends the follow-up.
  mpPage->OnCancel();
  QCoreApplication::processEvents();
  EXPECT_EQ(mReports.mvCodes, std::vector<DWORD>{kReportCloseProgress2});
}

}  // namespace
