// The start, run, files-in-use and finish pages in the real frame on Qt's
// offscreen platform, over a temporary system: the run page runs a real
// install, the start page a real preparation.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include "../run_fixture.h"
#include "messages/message_ids.h"
#include "start_wizard.h"
#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/processes.h"
#include "fundel/registry.h"
#include "probes/detect.h"
#include "description/language.h"
#include "system/system_cmds.h"
#include "pages/wizard_frame.h"
#include "pages/wizard_pages.h"
#include "ui/ui_application.h"

namespace {
// Answers every box with the given button and notes its title and whether
// the run was paused while it was open.
struct SBoxAnswer {
  // The members are static because the box hook is a plain function without an object. SetUp
  // clears the two lists but not the answer, so a test that depends on the answer sets it before
  // the click.
  static inline int giAnswer = IDYES;
  static inline std::vector<std::wstring> gvTitles;
  static inline std::vector<LANGID> gvLanguages;
  static inline bool goRunPaused = false;
  static int Answer(const wchar_t*, const wchar_t* caption, UINT, LANGID language) {
    gvTitles.push_back(caption);
    gvLanguages.push_back(language);
    goRunPaused = oIsRunPaused();
    return giAnswer;
  }
};

// The page graph that the tests walk. An installation goes DlgStart, DlgReadyToInstall,
// DlgRunInstall, DlgTerm; a cancelled run ends on DlgTermUnInst instead. With SetupType UnInst,
// Next on DlgStart leads to DlgReadyToUninst, DlgRunUninstall and DlgTermUnInst. No page leads to
// DlgFilesInUse, so tests show that page with SendShowPage.
constexpr const char* gpcPageDialogs =
    "<Dialogs><Start><First><Test SetupType=\"\"/>DlgStart</First></Start>"
    "<DlgStart><Next>DlgReadyToInstall<Removal SetupType=\"UnInst\">DlgReadyToUninst</Removal></Next>"
    "<Cancel>DlgCancel</Cancel></DlgStart>"
    "<DlgReadyToUninst><Next>DlgRunUninstall</Next></DlgReadyToUninst>"
    "<DlgRunUninstall><Next>DlgTermUnInst</Next><Cancel>DlgTermUnInst</Cancel></DlgRunUninstall>"
    "<DlgTermUnInst><Next>ExitSetup</Next><Cancel>ExitSetup</Cancel></DlgTermUnInst>"
    "<DlgReadyToInstall><Next>DlgRunInstall</Next><Cancel>DlgCancel</Cancel></DlgReadyToInstall>"
    "<DlgRunInstall><Next>DlgTerm</Next><Cancel>DlgTermUnInst</Cancel></DlgRunInstall>"
    "<DlgFilesInUse><Next>DlgReadyToInstall</Next><Retry>DlgFilesInUse</Retry></DlgFilesInUse>"
    "<DlgFilesInUseUninst><Retry>DlgTermUnInst</Retry></DlgFilesInUseUninst>"
    "<DlgTerm><Next>ExitSetup</Next><Cancel>ExitSetup</Cancel></DlgTerm></Dialogs>";

class WizardPagesTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    RegisterSystemProbes();  // the flow asks SetupType; other suites empty the table
    ResetPageState();
    SetPageFactory(nullptr);
    msRecord = sWriteInstallerMedia();
    SBoxAnswer::gvTitles.clear();
    SBoxAnswer::gvLanguages.clear();
    mpPreviousBox = SetMessageBoxFunction(SBoxAnswer::Answer);
  }
  void TearDown() override {
    // The frame and the run thread end while the recording box is still in place, so a late
    // question cannot open a real box that nobody answers.
    CloseFrame();
    SetMessageBoxFunction(mpPreviousBox);
    ResetPageState();
    unsetenv("FAKE_PURGO_RECORD");
    RunFixture::TearDown();
  }
  // The end of the user-interface thread: the frame answers a worker still
  // sending, the worker ends, the frame goes.
  void CloseFrame() {
    // The order matters: joining first would wait for a worker that itself waits for the frame's
    // answer. A second call, as from TearDown after a test has closed the frame, finds no frame
    // and skips this step.
    if (mpFrame) mpFrame->BeginClose();
    JoinRunThread();
    // The set-up is pointed back to the fixture's own frame before the wizard's frame is
    // destroyed, so it keeps no pointer to a dead one.
    SetSetupFrame(&mFrame);
    mpFrame.reset();
  }
  // Writes a description around the given install commands, then opens the wizard on it. Calling
  // it again in one test takes CloseFrame and the resets first. A failed ASSERT leaves only this
  // helper, not the calling test.
  void Start(const std::string& install, const std::string& language = "en", bool silent = false) {
    WriteMedia("res/Setup.xml",
               "<Setup><Product>Zeran</Product><Company>C</Company><Version>8.2</Version>"
               "<Default><InstPath>/opt/Zeran</InstPath><Languages>de,en,nl</Languages></Default>"
               "<Install>" + install + "</Install>" + gpcPageDialogs + "</Setup>");
    ASSERT_TRUE(oInitSetup());
    SetSilent(silent);
    mpFrame = pStartWizard(language.c_str());
    ASSERT_TRUE(mpFrame);
  }
  template <class Page>
  Page& rPage() const {
    // The cast to a reference throws std::bad_cast when another kind of page is showing, so each
    // use also checks the page's type.
    return dynamic_cast<Page&>(*mpFrame->pGetCurrentPage());
  }
  template <class Done>
  void Pump(Done done) {
    // No Qt event loop runs in the tests; what the worker sends is handled only while events are
    // processed here. After 30 seconds the loop ends without an error, which is why the callers
    // check their condition once more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void PumpUntilPage(const char* page) {
    Pump([page] { return std::string(pcGetCurrentPage()) == page; });
    ASSERT_STREQ(pcGetCurrentPage(), page);
  }
  void PumpUntilStartReady() {
    Pump([this] { return rPage<CDlgStart>().oIsReady(); });
    ASSERT_TRUE(rPage<CDlgStart>().oIsReady());
  }
  // The helper of a removal, once it ran (its record).
  void AwaitHelper() {
    // Waits at most 200 times 20 ms, 4 seconds, for the record file. A helper that never ran does
    // not fail here but in the comparison of the trees that follows.
    for (int wait = 0; wait < 200 && !std::filesystem::exists(msRecord); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Without the record gone, the next wait would end at once on the old one.
    std::filesystem::remove(msRecord);
  }

  // Declared before mpFrame and so destroyed after it: widgets must not outlive the Qt
  // application.
  CUiApplication mApplication{true};
  std::unique_ptr<setup::CMainFrame> mpFrame;
  std::string msRecord;
  PFN_MessageBoxExW mpPreviousBox = nullptr;
};

// One folder and one file give a rollback something to undo, and the two messages give the run
// something that the frame has to handle before the run can end.
const std::string gsPageCommands =
    "<Cmd>NewFolder \"/opt/Zeran/data\"</Cmd><Cmd>CopyFileLog \"./payload.txt\" \"/opt/Zeran/data\"</Cmd>"
    "<Cmd>Message \"one\"</Cmd><Cmd>Message \"two\"</Cmd>";
}  // namespace

TEST_F(WizardPagesTest, TheStartPageOffersItsLanguagesAndSwitchesEveryTextAtOnce) {
  Start(gsPageCommands, "de");
  auto& start = rPage<CDlgStart>();
  EXPECT_EQ(start.rTitle().text(), QString::fromUtf8("Willkommen beim Installationsprogramm f\xC3\xBCr"));
  EXPECT_EQ(start.rVersion().text(), sQt(sGetMsgText(msg::uVersionWord, "", "de").c_str()) + " 8.2");
  EXPECT_EQ(start.rInfo(0).text(), "Impressum");
  // nl has no row; every row keeps the index of its own code.
  QTreeWidget& list = start.rLanguageList();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(list.topLevelItem(1)->text(0), "English");
  EXPECT_EQ(list.topLevelItem(1)->data(0, Qt::UserRole).toInt(), 1);
  EXPECT_TRUE(list.topLevelItem(0)->isSelected());
  EXPECT_FALSE(list.topLevelItem(0)->icon(0).isNull());
  // 24 of the 200 are kept free. The count is that of the offered codes, three, although the list
  // shows only two rows.
  EXPECT_EQ(start.iLanguageColumnWidth(200), 176);  // three codes offered: room for a scroll bar
  // English is selected before German is cleared, so the list is at no moment without a selected
  // row.
  list.topLevelItem(1)->setSelected(true);
  list.topLevelItem(0)->setSelected(false);
  // No events are pumped in between: variable and texts must have changed by the time the calls on
  // the list return.
  EXPECT_EQ(sGetSetupVar("Language"), "en");
  EXPECT_EQ(start.rTitle().text(), "Welcome to the installation program for");
  EXPECT_EQ(start.rInfo(0).text(), "Legal notice");
  EXPECT_EQ(start.rCancel().text(), "&Cancel");
  // The patch number takes the second version line.
  gProductData.sPatchNo = "3";
  // The page was filled before the patch number was set, so its texts are set once more.
  start.SetTexts();
  EXPECT_EQ(start.rVersion2().text(), "Patch 3");
  EXPECT_TRUE(start.rNotice().isHidden());
  EXPECT_TRUE(start.rLink().isHidden());
}

TEST_F(WizardPagesTest, TheStartPageWaitsForThePreparationAndIsReadyAtOnceWhenShownAgain) {
  Start(gsPageCommands);
  // Checked before any events are pumped, while the preparation's result has not yet been taken
  // in.
  EXPECT_FALSE(rPage<CDlgStart>().rNext().isEnabled());
  PumpUntilStartReady();
  auto& start = rPage<CDlgStart>();
  EXPECT_TRUE(start.rNext().isEnabled());
  EXPECT_TRUE(start.rProgress().isHidden());
  EXPECT_EQ(start.rProgress().value(), 100);
  EXPECT_TRUE(start.rReadMe().isHidden());  // no _ReadMe_ beside the program
  start.rNext().click();
  ASSERT_STREQ(pcGetCurrentPage(), "DlgReadyToInstall");
  // From here on the page is fetched anew after each change, because the reference taken above
  // belongs to a page that has been left.
  rPage<CDlgReadyToX>().rBack().click();
  ASSERT_STREQ(pcGetCurrentPage(), "DlgStart");
  // Nothing is pumped after Back: the page must come up ready by itself, without waiting for a
  // second preparation.
  EXPECT_TRUE(rPage<CDlgStart>().oIsReady());
  EXPECT_TRUE(rPage<CDlgStart>().rNext().isEnabled());
  EXPECT_TRUE(rPage<CDlgStart>().rProgress().isHidden());
}

TEST_F(WizardPagesTest, ABlockedInstallLeavesTheStartPageWithCancelOnly) {
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Veltrona\\Zeran"));
  // Written before Start, since the page must already be blocked when it first appears.
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Veltrona\\Zeran", "SetupBlockInstall", DWORD{1}));
  Start(gsPageCommands);
  auto& start = rPage<CDlgStart>();
  EXPECT_TRUE(start.rNext().isHidden());
  EXPECT_TRUE(start.rProgress().isHidden());
  EXPECT_FALSE(start.oIsReady());
  EXPECT_TRUE(start.rCancel().isEnabled());
  // The exit code is set although nobody has pressed anything yet.
  EXPECT_EQ(iGetExitCode(), 40129);
  // A silent run has nobody to press Cancel: it takes the Cancel path itself.
  CloseFrame();
  // The registry value stays, so the second start is blocked too; only the state of the first
  // wizard is reset.
  ResetInstallerState();
  ResetPageState();
  Start(gsPageCommands, "en", true);
  PumpUntilPage("DlgCancel");
  EXPECT_EQ(iGetExitCode(), 40129);
}

TEST_F(WizardPagesTest, CancelOnTheRunPageAsksWhileTheRunIsPausedAndYesRollsItBack) {
  // The box speaks the wizard's language, its buttons too.
  struct SRow {
    // Yes takes the Cancel entry of DlgRunInstall to DlgTermUnInst, No lets the run finish and
    // take Next to DlgTerm. 1031 and 1033 are the Windows language ids of German and of American
    // English.
    int iAnswer;
    const char* pcEndPage;
    const char* pcLanguage;
    const wchar_t* pcTitle;
    LANGID uLanguage;
  };
  for (const SRow& row : {SRow{IDYES, "DlgTermUnInst", "de", L"Abbrechen", 1031},
                          SRow{IDNO, "DlgTerm", "en", L"Abort", 1033}}) {
    SCOPED_TRACE(row.pcEndPage);
    SBoxAnswer::gvTitles.clear();
    SBoxAnswer::gvLanguages.clear();
    // Taken before the installation starts, as the state that the rollback has to restore exactly.
    const auto treeBefore = mTree();
    Start(gsPageCommands, row.pcLanguage);
    PumpUntilStartReady();
    rPage<CDlgStart>().rNext().click();
    rPage<CDlgReadyToX>().rNext().click();
    auto& run = rPage<CDlgRunInstall>();
    EXPECT_FALSE(run.rNext().isEnabled());
    if (row.uLanguage == 1033) {
      EXPECT_EQ(run.rText2().text(), "Please wait while the files are installed.");
    }
    // The run waits for its first message to be handled: the question comes
    // before it ends.
    SBoxAnswer::giAnswer = row.iAnswer;
    // The click returns only after the box has been answered, so everything below can be checked
    // without pumping.
    run.rCancel().click();
    ASSERT_EQ(SBoxAnswer::gvTitles.size(), 1u);
    EXPECT_EQ(SBoxAnswer::gvTitles[0], row.pcTitle);
    EXPECT_EQ(SBoxAnswer::gvLanguages[0], row.uLanguage);
    EXPECT_TRUE(SBoxAnswer::goRunPaused);
    // The pause ends with either answer: the worker has to go on, be it to install the rest or to
    // roll back.
    EXPECT_FALSE(oIsRunPaused());
    // After Yes the run is already on its way back, so Cancel cannot be pressed a second time.
    EXPECT_EQ(run.rCancel().isEnabled(), row.iAnswer == IDNO);
    if (row.iAnswer == IDYES) {
      // Escape with Cancel disabled asks nothing.
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      // sendEvent hands the key to the page directly and returns when it has been handled, so a
      // second box would already be counted on the next line.
      QCoreApplication::sendEvent(&run, &escape);
      EXPECT_EQ(SBoxAnswer::gvTitles.size(), 1u);
    }
    PumpUntilPage(row.pcEndPage);
    EXPECT_EQ(iGetExitCode(), 0);
    CloseFrame();
    if (row.iAnswer == IDYES) {
      // The helper is a separate process that can still be at work when the last page shows;
      // comparing earlier could find files it has yet to remove.
      AwaitHelper();
      EXPECT_EQ(mTree(), treeBefore);
    } else {
      EXPECT_EQ(sReadAll(sRoot() + "/opt/Zeran/data/payload.txt"), "payload-1");
    }
    SBoxAnswer::gvTitles.clear();
    // After No the installed files stay on the temporary system. Without this a following row
    // would find them and no longer start as a new installation.
    std::filesystem::remove_all(sRoot() + "/opt");
    ResetInstallerState();
    ResetRunSlots();
    ResetPageState();
  }
}

// Return presses the page's default button: Install on the ready page,
// Close on the last one. The removal's run page says that it removes.
TEST_F(WizardPagesTest, ReturnPressesInstallAndCloseAndTheRemovalPageSaysItRemoves) {
  // Compared only at the very end: the first round installs, the second removes, and together they
  // must leave nothing behind.
  const auto treeBefore = mTree();
  const auto pressReturn = [this] {
    // The key goes to the frame and not to a button, so the frame itself has to find the page's
    // default button.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(mpFrame.get(), &press);
  };
  // The order of the two rounds counts. What the first one installs is left in place, and this
  // makes the second start a removal, with SetupType UnInst and DlgReadyToUninst as the next page.
  // Clearing /opt between the rounds would break the test.
  for (const char* ready : {"DlgReadyToInstall", "DlgReadyToUninst"}) {
    SCOPED_TRACE(ready);
    Start(gsPageCommands);
    PumpUntilStartReady();
    pressReturn();
    ASSERT_STREQ(pcGetCurrentPage(), ready);
    // The focus starts on the default button, not on Back.
    EXPECT_EQ(rPage<CDlgReadyToX>().focusWidget(), &rPage<CDlgReadyToX>().rNext());
    pressReturn();
    const bool removal = std::string(ready) == "DlgReadyToUninst";
    ASSERT_STREQ(pcGetCurrentPage(), removal ? "DlgRunUninstall" : "DlgRunInstall");
    EXPECT_EQ(rPage<CDlgRunInstall>().rText2().text(), removal ? "Please wait while the files are removed."
                                                                 : "Please wait while the files are installed.");
    PumpUntilPage(removal ? "DlgTermUnInst" : "DlgTerm");
    pressReturn();
    // Next on both last pages leads to ExitSetup, which ends the user interface within the key
    // press.
    EXPECT_FALSE(oIsUiRunning());
    EXPECT_EQ(iGetExitCode(), 0);
    CloseFrame();
    ResetInstallerState();
    ResetRunSlots();
    ResetPageState();
  }
  AwaitHelper();
  EXPECT_EQ(mTree(), treeBefore);
}

TEST_F(WizardPagesTest, TheFilesInUsePageListsTheHoldersAndAsksBeforeARestart) {
  WriteSystem("/opt/Zeran/held.so", "held");
  const std::string held = sRoot() + "/opt/Zeran/held.so";
  // The child program holds held.so open, so that a real process is found as the file's user.
  std::vector<std::string> arguments = {ZERAN_TEST_CHILD, "20000", held};
  std::vector<char*> argv;
  // posix_spawn wants writable pointers with a null at the end. They point into the strings of
  // arguments, which must not change or go before the call.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  const std::string command = "<Cmd>InUse \"/opt/Zeran/held.so\"</Cmd>";
  Start(command);
  // The child needs a moment to open the file: up to 200 checks, 10 ms apart, about 2 seconds. The
  // check comes after Start because the InUse command in the description names the file.
  for (int wait = 0; wait < 200 && !oCheckFilesInUse(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(oCheckFilesInUse());
  SendShowPage({"DlgFilesInUse", 0});
  auto& page = rPage<CDlgFilesInUse>();
  ASSERT_EQ(page.rPrograms().count(), 1);
  EXPECT_EQ(page.rPrograms().item(0)->text(), "zeran-test-child");
  EXPECT_EQ(page.rPrograms().font(), gCFontFixed());
  EXPECT_EQ(page.rRetry().text(), "&Retry");
  EXPECT_FALSE(page.rRetry().isHidden());
  EXPECT_EQ(page.rText1a().text(), "Close these programs and click 'Retry':");
  // Still held: the question, titled plainly; Cancel stays, OK accepts the restart.
  SBoxAnswer::giAnswer = IDCANCEL;
  // Next checks the file again and asks because the child still holds it; Cancel leaves the page
  // as it is.
  page.rNext().click();
  ASSERT_EQ(SBoxAnswer::gvTitles, std::vector<std::wstring>{L"Setup"});
  ASSERT_STREQ(pcGetCurrentPage(), "DlgFilesInUse");
  SBoxAnswer::giAnswer = IDOK;
  page.rNext().click();
  EXPECT_TRUE(oGetReplaceAtReboot());
  ASSERT_STREQ(pcGetCurrentPage(), "DlgReadyToInstall");
  // A silent run asks nobody and goes on as with OK.
  ResetRunChecks();
  SetSilent(true);
  SendShowPage({"DlgFilesInUse", 0});
  rPage<CDlgFilesInUse>().OnNext();
  // Still the two boxes of the Cancel and OK rounds: the silent run added none.
  EXPECT_EQ(SBoxAnswer::gvTitles.size(), 2u);
  EXPECT_TRUE(oGetReplaceAtReboot());
  ASSERT_STREQ(pcGetCurrentPage(), "DlgReadyToInstall");
  SetSilent(false);
  // The holder closed: Next goes on without a question.
  kill(child, SIGTERM);
  // Waiting for the child's end makes sure that the file is free before Next checks it.
  waitpid(child, nullptr, 0);
  SBoxAnswer::gvTitles.clear();
  SendShowPage({"DlgFilesInUse", 0});
  EXPECT_EQ(rPage<CDlgFilesInUse>().rPrograms().count(), 1);  // the list of the last check
  // The page still lists one program, but Next goes by a new check, finds no holder and asks
  // nothing.
  rPage<CDlgFilesInUse>().rNext().click();
  EXPECT_TRUE(SBoxAnswer::gvTitles.empty());
  EXPECT_STREQ(pcGetCurrentPage(), "DlgReadyToInstall");
  // In a removal the Next place retries.
  SendShowPage({"DlgFilesInUseUninst", 0});
  auto& removal = rPage<CDlgFilesInUse>();
  EXPECT_TRUE(removal.rRetry().isHidden());
  EXPECT_EQ(removal.rNext().text(), "&Retry");
  // DlgFilesInUseUninst has only a Retry entry in the page graph, so the Next button must follow
  // that one to reach DlgTermUnInst.
  removal.rNext().click();
  EXPECT_STREQ(pcGetCurrentPage(), "DlgTermUnInst");
}

TEST_F(WizardPagesTest, TheFinishPageShowsTheRestartLinesAndTheCleanUpChoice) {
  using Vars = std::vector<std::pair<const char*, const char*>>;
  struct SRow {
    Vars vVars;
    bool oReboot;
    bool oBoxShown;
    bool oBoxChecked;
  };
  // The box shows only when SFX is set, in whatever case the name is written, and then starts
  // checked unless InstallerFiles says keep. In the second row delete has no effect, because
  // without SFX there is no box.
  for (const SRow& row : {SRow{{}, false, false, false},
                          SRow{{{"InstallerFiles", "delete"}}, true, false, false},
                          SRow{{{"SFX", "1"}}, false, true, true},
                          SRow{{{"sfx", "1"}, {"InstallerFiles", "DELETE"}}, false, true, true},
                          SRow{{{"SFX", "1"}, {"InstallerFiles", "keep"}}, true, true, false}}) {
    SCOPED_TRACE(testing::PrintToString(row.vVars));
    Start(gsPageCommands);
    // Set after Start and before the page is shown, so that the page finds them when it decides on
    // the box.
    for (const auto& [name, value] : row.vVars) pGetSetupVars()->SetVar(name, value, false, false);
    if (row.oReboot) SetRestartNeeded();
    SendShowPage({"DlgTerm", 0});
    auto& term = rPage<CDlgTerm>();
    EXPECT_EQ(term.rRebootTitle().isHidden(), !row.oReboot);
    if (row.oReboot) {
      EXPECT_EQ(term.rReboot().text(), "The computer must be restarted to complete the installation.");
    }
    EXPECT_EQ(term.rCleanUp().isHidden(), !row.oBoxShown);
    EXPECT_EQ(term.rCleanUp().isChecked(), row.oBoxChecked);
    EXPECT_EQ(term.rCancel().text(), sQt(pcGetText("DlgButtonClose")));
    EXPECT_TRUE(term.rNext().isHidden());
    // Leaving: the clean-up of the test program's own folder is never started.
    term.rCleanUp().setChecked(false);
    bool restarted = false;
    // The function holds a reference to the local flag, so it is taken out again below before the
    // flag's scope ends. The assignment also yields the true that it returns.
    SetRebootRequest([&] { return restarted = true; });
    // Next is hidden on this page, so its handler is called directly instead of through a click.
    term.OnNext();
    EXPECT_EQ(restarted, row.oReboot);
    EXPECT_FALSE(oIsUiRunning());
    SetRebootRequest(nullptr);
    CloseFrame();
    ResetRunChecks();
    ResetInstallerState();
    ResetPageState();
  }
}

// The real helper run with the clean-up's arguments over a medium that
// holds the user's files beside and below the installer's.
TEST(CleanUpArguments, TheHelperRemovesOnlyTheInstallersOwnFiles) {
  CTempFolder folder;
  const std::string top = folder / "setup";
  std::filesystem::create_directories(top + "/res");
  std::filesystem::create_directories(top + "/notes");
  // The first six belong to the installer, the last three to the user; res holds files of both.
  for (const char* file : {"zeran-setup", "libSetup.so", "purgo", "res/Setup.xml", "res/Language.xml", "res/Appl.ico",
                           "notes/mine.txt", "report.odt", "res/user.txt"})
    std::ofstream(top + "/" + file) << file;
  std::vector<std::string> arguments = vCleanUpArguments(ZERAN_PURGO, top);
  arguments[2] = "no-such-program";  // nothing to wait for here
  // A value that the helper would not return, so the 0 below must have come from it.
  DWORD status = 9999;
  std::vector<std::wstring> wide;
  // Starts at 1 because the program itself, arguments[0], is passed separately.
  for (std::size_t index = 1; index < arguments.size(); ++index) wide.push_back(sToWString(arguments[index]));
  ASSERT_TRUE(oRunProcessAndWait(sToWString(arguments[0]), wide, folder.Wide(), status));
  EXPECT_EQ(status, 0u);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
    left.push_back(entry.path().string().substr(top.size()));
  // The directory iterator promises no order, so the paths are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"/notes", "/notes/mine.txt", "/report.odt", "/res", "/res/user.txt"}));
  // A medium holding only the installer's files goes whole; its parent stays.
  std::filesystem::remove_all(top + "/notes");
  std::filesystem::remove(top + "/report.odt");
  std::filesystem::remove(top + "/res/user.txt");
  // One installer file is put back, so the second run has work to do and meets the other names
  // already gone.
  std::ofstream(top + "/zeran-setup") << "z";
  ASSERT_TRUE(oRunProcessAndWait(sToWString(arguments[0]), wide, folder.Wide(), status));
  EXPECT_FALSE(std::filesystem::exists(top));
  EXPECT_TRUE(std::filesystem::exists(folder.Path()));
}
