// The frame with real widgets on Qt's offscreen platform: pages in the
// stack, Back with its icon, messages from a worker thread that waits for
// them, and a silent flow pressed on by queued Next presses.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>

#include "../wizard/flow_host.h"
#include "messages/message_ids.h"
#include "start_wizard.h"
#include "description/language.h"
#include "pages/wizard_frame.h"
#include "pages/wizard_pages.h"
#include "ui/ui_application.h"

namespace {
// A page with every role, writing down what the frame hands it.
class CTestPage : public CDlgBase, public IRunPage, public IStartPage, public IErrorsPage {
 public:
  explicit CTestPage(const char* nextKey) : CDlgBase(nextKey ? nextKey : "") {}
  void SetStatus(const std::string& text) override { msStatus = text; }
  void SetProgress(int position) override { miProgress = position; }
  void MakeReady() override { moReady = true; }
  void InsertRow(const std::string& text) override { mvRows.insert(mvRows.begin(), text); }
  std::string msStatus;
  std::atomic<int> miProgress{-1};
  bool moReady = false;
  std::vector<std::string> mvRows;
};

std::vector<std::string> gvBuilt;
CDlgBase* pTestPage(const SPageKind& kind) {
  gvBuilt.push_back(kind.pcName);
  if (kind.eRole == ePageRole::Errors || std::string(kind.pcClass) == "CDlgClose") return pCreateWizardPage(kind);
  return new CTestPage(kind.eRole == ePageRole::Other ? kind.pcArg : nullptr);
}

// The real pages of this installer; the start and finish pages are test pages.
CDlgBase* pRealPage(const SPageKind& kind) {
  gvBuilt.push_back(kind.pcName);
  const std::string name = kind.pcClass;
  if (name == "CDlgStart" || name == "CDlgTerm") return new CTestPage(nullptr);
  return pCreateWizardPage(kind);
}

constexpr const char* gpcLanguage =
    "<Language><DlgButtonNext de='Weiter' en='Next'/><DlgButtonPrev de='Zur\xC3\xBC" "ck' en='Back'/>"
    "<DlgButtonCancel de='Abbrechen' en='Cancel'/><DlgButtonClose de='Schlie\xC3\x9F" "en' en='Close'/>"
    "<DlgCancelText2 de='Abgebrochen' en='Cancelled'/><DlgTermUnInstText2 de='Entfernt' en='Removed'/><DlgButtonInstall de='Installieren' en='Install'/>"
    "<DlgReadyToInstallText2 de='Alles bereit' en='All set'/>"
    "<DlgStartTitle de='Willkommen' en='Welcome'/><DlgReadyToInstallTitle de='Bereit' en='Ready'/></Language>";
constexpr const char* gpcDialogs =
    "<Dialogs><Start><First>DlgStart</First></Start><DlgStart><Next>DlgReadyToInstall</Next></DlgStart>"
    "<DlgReadyToInstall icon='fa-database'><Next>DlgRunInstall</Next></DlgReadyToInstall>"
    "<DlgRunInstall><Next>DlgTerm</Next><Cancel>DlgTermUnInst</Cancel></DlgRunInstall>"
    "<DlgErrors><OK>DlgCancel</OK></DlgErrors><DlgTerm><Next>ExitSetup</Next></DlgTerm></Dialogs>";

class MainFrameTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    gvBuilt.clear();
    SetPageFactory(pTestPage);
  }
  void TearDown() override {
    SetSetupFrame(nullptr);
    mpFrame.reset();
    SetPageFactory(nullptr);
    DialogsFixture::TearDown();
  }
  void Start(const char* language, bool silent = false) {
    LoadSetup(gpcDialogs, gpcLanguage);
    SetSilent(silent);
    mpFrame = pStartWizard(language);
    ASSERT_TRUE(mpFrame);
  }
  CTestPage& Page() const { return *dynamic_cast<CTestPage*>(mpFrame->pGetCurrentPage()); }

  CUiApplication mApplication{true};
  std::unique_ptr<setup::CMainFrame> mpFrame;
};

TEST_F(MainFrameTest, TextsByKeyInBothLanguagesAndBackRestoresThePageWithItsIcon) {
  struct SRow {
    const char* pcLanguage;
    const char* pcTitle;
    const char* pcBack;
    const char* pcInstall;
  };
  for (const SRow& row : {SRow{"de", "Willkommen", "Zur\xC3\xBC" "ck", "Installieren"},
                          SRow{"en", "Welcome", "Back", "Install"}}) {
    Start(row.pcLanguage);
    EXPECT_EQ(Page().rTitle().text().toStdString(), row.pcTitle);
    EXPECT_EQ(Page().rBack().text().toStdString(), row.pcBack);
    EXPECT_FALSE(Page().rBack().isEnabled());  // the first page of a run
    EXPECT_TRUE(Page().rHeadingIcon().isHidden());
    Page().rNext().click();
    EXPECT_STREQ(pcGetCurrentPage(), "DlgReadyToInstall");
    EXPECT_EQ(Page().rNext().text().toStdString(), row.pcInstall);  // the page's own Next key
    EXPECT_TRUE(Page().rBack().isEnabled());
    EXPECT_EQ(Page().uGetIcon(), uIconBitmapId("fa-database"));
    EXPECT_FALSE(Page().rHeadingIcon().isHidden());
    Page().rBack().click();
    EXPECT_STREQ(pcGetCurrentPage(), "DlgStart");
    EXPECT_FALSE(Page().rBack().isEnabled());
    Page().rNext().click();
    EXPECT_EQ(Page().uGetIcon(), uIconBitmapId("fa-database"));
    Page().rBack().click();
    EXPECT_EQ(Page().uGetIcon(), 0u);
    EXPECT_EQ(gvBuilt, (std::vector<std::string>{"DlgStart", "DlgReadyToInstall", "DlgStart", "DlgReadyToInstall",
                                                 "DlgStart"}));
    gvBuilt.clear();
  }
}

TEST_F(MainFrameTest, AWorkerThreadWaitsUntilTheFrameHandledItsMessage) {
  Start("en");
  Page().rNext().click();
  Page().rNext().click();
  ASSERT_STREQ(pcGetCurrentPage(), "DlgRunInstall");
  CTestPage& run = Page();
  std::atomic<bool> done = false;
  std::vector<int> seen;
  std::thread worker([&] {
    for (int position : {10, 30, 20, 40}) {
      mpFrame->SendFrameMessage(guWmProgress, position, "");
      seen.push_back(run.miProgress);  // handled before the call returned
    }
    mpFrame->SendFrameMessage(guWmStatusText, 0, "copying");
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  EXPECT_EQ(seen, (std::vector<int>{10, 30, 30, 40}));
  EXPECT_EQ(run.msStatus, "copying");
  // The end marker of a good run leaves the run page with Next.
  mpFrame->SendFrameMessage(guWmErrorReport, guSetupMsgEndMarker, "OK");
  EXPECT_STREQ(pcGetCurrentPage(), "DlgTerm");
}

TEST_F(MainFrameTest, AClosingFrameAnswersAWorkerThatWaitsAndRefusesLaterMessages) {
  Start("en");
  Page().rNext().click();
  Page().rNext().click();
  CTestPage& run = Page();
  std::atomic<int> sent = 0;
  std::thread worker([&] {
    // Its event loop has ended: no one handles the message but the closing.
    mpFrame->SendFrameMessage(guWmProgress, 10, "");
    ++sent;
    mpFrame->SendFrameMessage(guWmProgress, 20, "");
    ++sent;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(sent, 0);  // waiting for the frame
  mpFrame->BeginClose();
  worker.join();
  EXPECT_EQ(sent, 2);
  EXPECT_EQ(run.miProgress, -1);  // answered, not acted on
  mpFrame->SendFrameMessage(guWmErrorReport, guSetupMsgEndMarker, "OK");
  EXPECT_STREQ(pcGetCurrentPage(), "DlgRunInstall");
}

TEST_F(MainFrameTest, TheCloseBoxIsIgnoredUntilThePagesEndTheWizard) {
  Start("en");
  mpFrame->show();
  EXPECT_FALSE(mpFrame->close());
  EXPECT_TRUE(mpFrame->isVisible());
  SetUiRunning(false);  // as ExitSetup does before it closes the frame
  EXPECT_TRUE(mpFrame->close());
  EXPECT_FALSE(mpFrame->isVisible());
}

TEST_F(MainFrameTest, SilentModePressesNextOnEveryPageButTheRunPage) {
  Start("en", true);
  for (int turn = 0; turn < 200 && std::string(pcGetCurrentPage()) != "DlgRunInstall"; ++turn)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(gvBuilt, (std::vector<std::string>{"DlgStart", "DlgReadyToInstall", "DlgRunInstall"}));
  EXPECT_FALSE(mpFrame->isVisible());
  mpFrame->SendFrameMessage(guWmErrorReport, guSetupMsgEndMarker, "OK");
  for (int turn = 0; turn < 200 && oIsUiRunning(); ++turn) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(oIsUiRunning());  // DlgTerm's Next leads to ExitSetup
  EXPECT_EQ(gvBuilt.back(), "DlgTerm");
  EXPECT_EQ(iGetExitCode(), 0);
}
TEST_F(MainFrameTest, AFailedRunListsItsErrorsNewestFirstAndEndsOnTheCancelPage) {
  for (const char* language : {"de", "en"}) {
    Start(language);
    Page().rNext().click();
    Page().rNext().click();
    ASSERT_STREQ(pcGetCurrentPage(), "DlgRunInstall");
    SetErrorQueueing(true);
    for (const char* file : {"a", "b", "c"}) ReportError(msg::uWriteFailed, file);
    SetErrorQueueing(false);
    mpFrame->SendFrameMessage(guWmErrorReport, guSetupMsgEndMarker, "NOK");
    ASSERT_STREQ(pcGetCurrentPage(), "DlgErrors");
    auto& errors = dynamic_cast<CDlgErrors&>(*mpFrame->pGetCurrentPage());
    ASSERT_EQ(errors.rList().count(), 3);
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(errors.rList().item(row)->text(), sQt(sGetMsgText(msg::uWriteFailed, std::string(1, char('c' - row))).c_str()));
    EXPECT_EQ(errors.rNext().text(), "OK");
    EXPECT_FALSE(errors.rCancel().isEnabled());
    EXPECT_TRUE(errors.rBack().isHidden());
    EXPECT_EQ(iGetExitCode(), 40026);
    errors.rNext().click();
    ASSERT_STREQ(pcGetCurrentPage(), "DlgCancel");
    auto& close = dynamic_cast<CDlgClose&>(*mpFrame->pGetCurrentPage());
    EXPECT_EQ(close.uGetStateIcon(), CDlgClose::guCancelIcon);
    EXPECT_EQ(close.rText2().text(), std::string(language) == "de" ? "Abgebrochen" : "Cancelled");
    EXPECT_EQ(close.rCancel().text(), std::string(language) == "de" ? "Schlie\xC3\x9F" "en" : "Close");
    EXPECT_TRUE(close.rNext().isHidden());
    EXPECT_EQ(iGetExitCode(), 40026);  // the first stored code stays
    ResetExitCode();
  }
}

TEST_F(MainFrameTest, ARunFailingWithoutErrorsEndsOnTheRemovalPageWithTheLogPath) {
  Start("en");
  ASSERT_TRUE(oOpenVerboseLog(msSystem + "/verbose.log"));
  Page().rNext().click();
  Page().rNext().click();
  mpFrame->SendFrameMessage(guWmErrorReport, guSetupMsgEndMarker, "NOK");
  ASSERT_STREQ(pcGetCurrentPage(), "DlgTermUnInst");
  auto& close = dynamic_cast<CDlgClose&>(*mpFrame->pGetCurrentPage());
  EXPECT_EQ(close.uGetStateIcon(), CDlgClose::guSuccessIcon);
  EXPECT_EQ(close.rText2().text().toStdString(), "Logfile => " + gsVerboseLogPath);
  CloseVerboseLog();
}
TEST_F(MainFrameTest, TheReadyPageShowsItsTextsAndItsOwnNextButton) {
  SetPageFactory(pRealPage);
  Start("en");
  Page().rNext().click();
  auto& ready = dynamic_cast<CDlgReadyToX&>(*mpFrame->pGetCurrentPage());
  EXPECT_EQ(ready.rText2().text(), "All set");
  EXPECT_TRUE(ready.rText3().text().startsWith("Click")) << ready.rText3().text().toStdString();  // the base document
  EXPECT_EQ(ready.rNext().text(), "Install");
  EXPECT_TRUE(ready.rBack().isEnabled());
}
}  // namespace
