// The input pages in the real frame on Qt's offscreen platform: the fields
// show the variables (read-only ones disabled), Next writes them and moves
// on with the flow's SetVar applied, a refusal keeps the page, and a silent
// run with a bad preset ends with the page's message id.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <filesystem>

#include "../wizard/flow_host.h"
#include "fenestra/edits.h"
#include "fundel/cipher.h"
#include "fenestra/wnd.h"
#include "pages/input_pages.h"
#include "description/language.h"
#include "text/system.h"
#include "entry/verbose_log.h"
#include "pages/wizard_frame.h"
#include "temp_folder.h"
#include "ui/ui_application.h"

namespace {
// Answers every message box with `giAnswer` and keeps its text.
class CBoxAnswer {
 public:
  // Swaps in the recording function and remembers the one before it. Answer and texts are static,
  // so a new object resets them for the whole process. Two objects alive at once share them, and
  // the later one decides the answer.
  explicit CBoxAnswer(int answer) : mpPrevious(SetMessageBoxFunction(Record)) {
    giAnswer = answer;
    gvTexts.clear();
  }
  // Puts back the earlier function. Objects must therefore end in the reverse order of their
  // creation, which block scope ensures.
  ~CBoxAnswer() { SetMessageBoxFunction(mpPrevious); }
  // Static because the message box hook is a plain function pointer and carries no object.
  static inline int giAnswer = IDOK;
  static inline std::vector<std::wstring> gvTexts;

 private:
  static int Record(const wchar_t* text, const wchar_t*, UINT, LANGID) {
    gvTexts.push_back(text);
    return giAnswer;
  }
  PFN_MessageBoxExW mpPrevious;
};

// Every page of this family leads on to the ready page through a group
// that marks which page was left.
std::string sDialogs() {
  // Builds the flow for the pages under test. Each page gets the same group under Next and under
  // OK, since DlgSelectTargetDir labels its Next button "OK". For DlgIpHost, the group sets Left
  // to "DlgIpHost" and then goes to DlgReadyToInstall, so Left tells a test which page was left
  // and that the group really ran.
  std::string dialogs = "<Dialogs>";
  for (const char* page :
       {"DlgInstallType", "DlgCDSetup", "DlgSelectDBType", "DlgSelectDBTypeASD", "DlgTargetDir", "DlgTargetDirData",
        "DlgSelectTargetDir", "DlgPathClient", "DlgDatabaseConf", "DlgSelectPortSvr", "DlgHttpConfig",
        "DlgHttpConfigNoCheck", "DlgIpHost", "DlgIpClient", "DlgFilename", "DlgFilenamePassw", "DlgSelectPortCL",
        "DlgSelectPortCL2", "DlgUserPassw"})
    for (const char* button : {"Next", "OK"})
      dialogs += std::string("<") + page + "><" + button + "><Go><SetVar name='Left'>" + page +
                 "</SetVar>DlgReadyToInstall</Go></" + button + "></" + page + ">";
  // Next on the ready page ends the setup. The silent test relies on this to see the run finish
  // without a refusal.
  return dialogs + "<DlgReadyToInstall><Next>ExitSetup</Next></DlgReadyToInstall></Dialogs>";
}

// Runs the pages in a real main frame. A test sets variables, opens a page with Show, works its
// fields and presses Next through oNextLeaves, then reads the variables back. The variable store,
// the current page and the frame are shared process state, so SetUp and TearDown must stay paired.
class InputPagesTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    SetPageFactory(nullptr);
    // The server port page remembers ports beyond the life of a page. Without this reset, a port
    // confirmed in one test would be offered in the next.
    CDlgChPortS::ResetPortMemory();
    LoadSetup(sDialogs());
    // The language is chosen before the language files are loaded, because the tests compare
    // English labels.
    pGetSetupVars()->SetVar("Language", "en", false, false);
    ASSERT_TRUE(oLoadLanguageFiles());
    mpFrame = std::make_unique<setup::CMainFrame>();
    SetSetupFrame(mpFrame.get());
    SetUiRunning(true);
  }
  // The global frame pointer is cleared before the frame is destroyed, so nothing can reach a dead
  // frame. The base class comes last, as it was set up first.
  void TearDown() override {
    SetSetupFrame(nullptr);
    mpFrame.reset();
    DialogsFixture::TearDown();
  }
  template <class TPage>
  TPage& Show(const char* name) {
    // Returns to a neutral start page first, so that showing the same page twice in a test is a
    // real change each time and the page reads the variables again.
    SetCurrentPage({"Start", 0});
    mpFrame->SendFrameMessage(guWmShowPage, 0, name);
    auto* page = dynamic_cast<TPage*>(mpFrame->pGetCurrentPage());
    EXPECT_NE(page, nullptr) << name;
    return *page;
  }
  static void Set(const std::string& name, const std::string& value, bool readOnly = false) {
    pGetSetupVars()->SetVar(name, value, readOnly, false);
  }
  static std::string Get(const std::string& name) { return sGetSetupVar(name); }
  // True when Next left the page for the ready page.
  bool oNextLeaves(CDlgBase& page) {
    // Cleared first, so that a value found in Left afterwards comes from this press and not from
    // an earlier page.
    Set("Left", "");
    page.rNext().click();
    return std::string(pcGetCurrentPage()) == "DlgReadyToInstall";
  }

  // Declared before the frame, so it is constructed first and destroyed last: Qt widgets need a
  // living application object.
  CUiApplication mApplication{true};
  std::unique_ptr<setup::CMainFrame> mpFrame;
};
}  // namespace

TEST_F(InputPagesTest, EveryPageNameBuildsItsPage) {
  struct SRow {
    const char* pcName;
    // A test for the page's class; lambdas without captures convert to this plain pointer. Several
    // names share a class, such as DlgTargetDirData and DlgTargetDir, so the class and not the
    // name is what counts here.
    bool (*pfIs)(CDlgBase*);
  };
  const SRow rows[] = {
      {"DlgInstallType", [](CDlgBase* p) { return dynamic_cast<CDlgInstallType*>(p) != nullptr; }},
      {"DlgCDSetup", [](CDlgBase* p) { return dynamic_cast<CDlgCDSetup*>(p) != nullptr; }},
      {"DlgSelectDBType", [](CDlgBase* p) { return dynamic_cast<CDlgSelectOpts*>(p) != nullptr; }},
      {"DlgTargetDirData", [](CDlgBase* p) { return dynamic_cast<CDlgTargetDir*>(p) != nullptr; }},
      {"DlgSelectTargetDirData", [](CDlgBase* p) { return dynamic_cast<CDlgSelectTargetDir*>(p) != nullptr; }},
      {"DlgPathClient", [](CDlgBase* p) { return dynamic_cast<CDlgPathClient*>(p) != nullptr; }},
      {"DlgDatabaseConf", [](CDlgBase* p) { return dynamic_cast<CDlgDatabaseConf*>(p) != nullptr; }},
      {"DlgSelectPortSvr", [](CDlgBase* p) { return dynamic_cast<CDlgChPortS*>(p) != nullptr; }},
      {"DlgHttpConfigNoCheck", [](CDlgBase* p) { return dynamic_cast<CDlgHttpConfig*>(p) != nullptr; }},
      {"DlgIpClient", [](CDlgBase* p) { return dynamic_cast<CDlgIpAddress*>(p) != nullptr; }},
      {"DlgFilenamePassw", [](CDlgBase* p) { return dynamic_cast<CDlgFilenamePassw*>(p) != nullptr; }},
      {"DlgSelectPortCL2", [](CDlgBase* p) { return dynamic_cast<CDlgSelPortCL*>(p) != nullptr; }},
      {"DlgUserPassw", [](CDlgBase* p) { return dynamic_cast<CDlgSelUserPassw*>(p) != nullptr; }},
  };
  for (const SRow& row : rows) {
    SetCurrentPage({"Start", 0});
    mpFrame->SendFrameMessage(guWmShowPage, 0, row.pcName);
    EXPECT_TRUE(row.pfIs(mpFrame->pGetCurrentPage())) << row.pcName;
  }
}

TEST_F(InputPagesTest, RadioPagesShowTheExactValueAndStoreAClickAtOnce) {
  // "Server" belongs to the third button, index 2. The value must match in case as well, as the
  // second part of the test shows.
  Set("InstType", "Server");
  auto& type = Show<CDlgInstallType>("DlgInstallType");
  EXPECT_TRUE(type.rRadio(2).isChecked());
  EXPECT_FALSE(type.rRadio(0).isChecked());
  EXPECT_EQ(type.rRadio(2).text(), "&Server");
  EXPECT_EQ(type.rExplanation(2).text(), "A server serves the clients of the network.");
  // A click writes the variable at once: the value is checked here before Next is pressed.
  type.rRadio(0).click();
  EXPECT_EQ(Get("InstType"), "Workstation");
  EXPECT_FALSE(type.rRadio(2).isChecked());
  EXPECT_TRUE(oNextLeaves(type));
  EXPECT_EQ(Get("Left"), "DlgInstallType");  // the flow's SetVar

  Set("InstType", "server");  // other case: nothing checked, Next passes unchanged
  auto& again = Show<CDlgInstallType>("DlgInstallType");
  for (std::size_t index = 0; index < 3; ++index) EXPECT_FALSE(again.rRadio(index).isChecked());
  EXPECT_TRUE(oNextLeaves(again));
  EXPECT_EQ(Get("InstType"), "server");

  Set("SelectDBType", "MSSQL");
  // "MSSQL" is no value of the two-option form, so neither button is checked and the variable
  // stays until a click.
  auto& two = Show<CDlgSelectOpts>("DlgSelectDBType");
  EXPECT_FALSE(two.rRadio(0).isChecked());
  EXPECT_FALSE(two.rRadio(1).isChecked());
  EXPECT_THROW(two.rRadio(2), std::out_of_range);  // the two-option form has no third button
  two.rRadio(1).click();
  EXPECT_EQ(Get("SelectDBType"), "DB2");
  // The click above left "DB2" in the variable. That is index 1 in the two-option form but index 2
  // here, where the SQL server stands in between; an index must not be carried from one form to
  // the other.
  auto& three = Show<CDlgSelectOpts>("DlgSelectDBTypeASD");
  EXPECT_TRUE(three.rRadio(2).isChecked());
  EXPECT_EQ(three.rRadio(1).text(), "&SQL server");
}

TEST_F(InputPagesTest, DatabasePageShowsPresetsDisablesReadOnlyFieldsAndStoresOnNext) {
  Set("SelectDBType", "DB2");
  // Server and port are set read-only, which is what disables their fields below; the name is not,
  // and can be edited.
  Set("DbServer", "dbhost", true);
  Set("DbPort", "50000", true);
  Set("DbName", "ZERANDB", false);
  Set("DbUser", "db2admin");
  // Password variables hold enciphered text, so a preset has to be encoded before it is stored.
  // The field then shows the decoded "geheim".
  Set("DbPassword", sEncodeText("geheim"));
  auto& page = Show<CDlgDatabaseConf>("DlgDatabaseConf");
  EXPECT_EQ(page.rServer().text(), "dbhost");
  EXPECT_FALSE(page.rServer().isEnabled());
  EXPECT_FALSE(page.rPort().isEnabled());
  EXPECT_TRUE(page.rName().isEnabled());
  EXPECT_EQ(page.rPassword().text(), "geheim");  // DbPassword without DbPassword2 fills both
  EXPECT_EQ(page.rRepeat().text(), "geheim");
  EXPECT_EQ(page.rPassword().echoMode(), QLineEdit::Password);
  EXPECT_EQ(page.rName().maxLength(), 8);
  page.rName().setText("ZERAN");
  // Makes the repetition differ from the password, which is the only fault on the page, so the
  // refusal can come from nothing else.
  page.rRepeat().setText("other");
  // Must exist before Next is pressed: the refusal shows a message box, and this object answers
  // it.
  CBoxAnswer boxes(IDOK);
  page.rNext().click();
  EXPECT_STREQ(pcGetCurrentPage(), "DlgDatabaseConf");  // 40109 keeps the page
  // The exit code records the refusal even though the user may correct the field and go on.
  EXPECT_EQ(iGetExitCode(), 40109);
  page.rRepeat().setText("geheim");
  EXPECT_TRUE(oNextLeaves(page));
  EXPECT_EQ(Get("DbName"), "ZERAN");
  // The repetition is stored enciphered too, so it is compared through the decoding reader.
  EXPECT_EQ(sReadPasswordVar("DbPassword2"), "geheim");
}

TEST_F(InputPagesTest, AnsweringYesToTheForbiddenNameTakesThisComputersName) {
  // The two names differ only in case, so the test also shows that the comparison ignores it.
  Set("ForbiddenServerName", "oldhost");
  Set("HostName", "OldHost");
  Set("HttpPort", "80");
  Set("HttpsPort", "443");
  auto& page = Show<CDlgHttpConfig>("DlgHttpConfigNoCheck");
  {
    // Answering No leaves both the page and the typed name as they are. The block ends this object
    // before the one answering Yes takes over.
    CBoxAnswer no(IDNO);
    page.rNext().click();
    EXPECT_EQ(page.rHost().text(), "OldHost");
    ASSERT_EQ(CBoxAnswer::gvTexts.size(), 1u);
    EXPECT_NE(CBoxAnswer::gvTexts[0].find(L"prohibited"), std::wstring::npos);
  }
  CBoxAnswer yes(IDYES);
  // Yes puts the computer's name into the field but does not leave the page. Only the second Next,
  // now with a permitted name, moves on and stores it.
  page.rNext().click();
  EXPECT_STREQ(pcGetCurrentPage(), "DlgHttpConfigNoCheck");  // the user confirms with Next again
  EXPECT_EQ(page.rHost().text().toStdString(), sGetComputerName());
  EXPECT_TRUE(oNextLeaves(page));
  EXPECT_EQ(Get("HostName"), sGetComputerName());
}

TEST_F(InputPagesTest, HostAddressListSelectsThePresetAndTypedAddressMayBeEmpty) {
  Set("IpAddress", "10.20.30.40");
  auto& host = Show<CDlgIpAddress>("DlgIpHost");
  ASSERT_NE(host.pChoices(), nullptr);
  EXPECT_EQ(host.pChoices()->currentText(), "10.20.30.40");  // never silently "localhost"
  EXPECT_GE(host.pChoices()->findText("localhost"), 0);
  EXPECT_TRUE(oNextLeaves(host));
  EXPECT_EQ(Get("IpAddress"), "10.20.30.40");

  // The client page works on the same variable, so it is emptied to get an empty field.
  Set("IpAddress", "");
  auto& client = Show<CDlgIpAddress>("DlgIpClient");
  CBoxAnswer boxes(IDOK);
  client.rNext().click();
  EXPECT_EQ(iGetExitCode(), 40106);  // empty without MayBeEmpty
  EXPECT_STREQ(pcGetCurrentPage(), "DlgIpClient");
}

TEST_F(InputPagesTest, FilePagesTakeTheFieldAndThePasswordEnciphered) {
  // The preset is stored encoded, as for the database page; the field shows it decoded.
  Set("Password1", sEncodeText("zip-pw"));
  auto& page = Show<CDlgFilenamePassw>("DlgFilenamePassw");
  EXPECT_EQ(page.rPassword().text(), "zip-pw");
  EXPECT_EQ(page.rPassword().maxLength(), 16);
  {
    // A missing file name is a question, not a refusal: Cancel stays on the page, while OK, at the
    // end of this test, accepts the empty name.
    CBoxAnswer cancel(IDCANCEL);
    page.rNext().click();  // no file: the warning's Cancel stays
    EXPECT_STREQ(pcGetCurrentPage(), "DlgFilenamePassw");
  }
  page.rFile().setText("/data/import.zip");
  EXPECT_TRUE(oNextLeaves(page));
  EXPECT_EQ(Get("Filename1"), "/data/import.zip");
  // The stored value must differ from the typed password and still decode to it, which the next
  // line checks.
  EXPECT_NE(Get("Password1"), "zip-pw");
  EXPECT_EQ(sReadPasswordVar("Password1"), "zip-pw");

  Set("Filename1", "/old.zip");
  // Both file pages share the variable Filename1, so the plain page shows the value set just
  // above.
  auto& plain = Show<CDlgFilename>("DlgFilename");
  EXPECT_EQ(plain.rFile().text(), "/old.zip");
  plain.rFile().clear();
  CBoxAnswer ok(IDOK);
  EXPECT_TRUE(oNextLeaves(plain));
  EXPECT_EQ(Get("Filename1"), "");  // an empty name confirmed with OK is stored
}

TEST_F(InputPagesTest, TargetPageListsTheMountsAndTheFolderPageStoresWithTheOwnFolder) {
  Set("InstPath", "/opt/Vendor/Product");
  Set("InstPathExt", "Product");
  auto& target = Show<CDlgTargetDir>("DlgTargetDir");
  EXPECT_EQ(target.rPath().text(), "/opt/Vendor/Product");
  // The list has one line for each mount, which keeps a line's index usable as the mount's index.
  EXPECT_EQ(target.rSpaceList().count(), static_cast<int>(target.rMounts().size()));
  EXPECT_GE(target.rSpaceList().count(), 1);
  // The heading is padded with blanks to fit the columns, so empty parts are skipped and only the
  // words are compared. "Mount point" counts as two.
  EXPECT_EQ(target.rSpaceHeading().text().split(u' ', Qt::SkipEmptyParts),
            (QStringList{"Mount", "point", "Free", "Needed"}));
  EXPECT_TRUE(oNextLeaves(target));

  auto& folder = Show<CDlgSelectTargetDir>("DlgSelectTargetDir");
  // The page shows the parent folder, because the product's own folder is added again on Next.
  // Showing the full path would double it.
  EXPECT_EQ(folder.rPathField().text(), "/opt/Vendor");
  EXPECT_EQ(folder.rNext().text(), "OK");
  EXPECT_TRUE(folder.rBack().isHidden());
  // The trailing slash is dropped before InstPathExt is appended: "/opt/Other/" becomes
  // "/opt/Other/Product".
  folder.rPathField().setText("/opt/Other/");
  EXPECT_TRUE(oNextLeaves(folder));
  EXPECT_EQ(Get("InstPath"), "/opt/Other/Product");
}

// Folder and field pages show the UTF-8 values as their characters and store
// what was typed as UTF-8; a value an older install stored as Latin-1 bytes
// is shown as its characters and stored back as UTF-8.
TEST_F(InputPagesTest, FolderAndFieldPagesTakeAndGiveUtf8Names) {
  struct SName {
    std::string sStored;  // the variable's bytes
    std::string sUtf8;    // its characters as UTF-8
  };
  // In the first five rows, stored bytes and UTF-8 are the same. In the last one, the byte E9 is
  // followed by a blank, which cannot be valid UTF-8, so the value can be recognised as Latin-1
  // and E9 becomes C3 A9.
  const SName names[] = {
      {"Zeran S\xC3\xA4mple", "Zeran S\xC3\xA4mple"},                      // accents
      {"\xE8\xA3\xBD\xE5\x93\x81 \xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80",  // CJK
       "\xE8\xA3\xBD\xE5\x93\x81 \xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80"},
      {"\xF0\x9F\x93\x81 files", "\xF0\x9F\x93\x81 files"},                  // beyond U+FFFF
      {"Say \"Hi\" & it's", "Say \"Hi\" & it's"},                            // quotes
      {"  two  blanks ", "  two  blanks "},                                   // blanks
      {"Caf\xE9 \xC0 la carte", "Caf\xC3\xA9 \xC3\x80 la carte"},           // Latin-1 of an older install
  };
  CBoxAnswer boxes(IDOK);  // a refusal fails the test without waiting for an answer
  for (const SName& name : names) {
    SCOPED_TRACE(name.sUtf8);
    const QString shown = QString::fromUtf8(name.sUtf8);
    // Preset with the stored bytes, whereas the expectations use the UTF-8 form; in the Latin-1
    // row this checks the conversion on the way to the field.
    Set("InstPath", "/opt/" + name.sStored + "/Product");
    Set("InstPathExt", "Product");
    auto& target = Show<CDlgTargetDir>("DlgTargetDir");
    EXPECT_EQ(target.rPath().text(), "/opt/" + shown + "/Product");

    auto& folder = Show<CDlgSelectTargetDir>("DlgSelectTargetDir");
    EXPECT_EQ(folder.rPathField().text(), "/opt/" + shown);
    // The added "x" changes the value, so the result checked below must come from the field and
    // not from the untouched variable.
    folder.rPathField().setText("/opt/" + shown + "x/");
    EXPECT_TRUE(oNextLeaves(folder));
    EXPECT_EQ(Get("InstPath"), "/opt/" + name.sUtf8 + "x/Product");

    // The client folder is found in the tree (of the real "/") and read back
    // from it; the check looks below the system root.
    const std::string client = msSystem + "/" + name.sUtf8;
    std::filesystem::create_directories(client);
    std::filesystem::create_directories(sSystemPath(client));
    // The host file is needed only below the system root, where the check looks. Its content plays
    // no part, so it is empty.
    PutFile(sSystemPath(client) + "/host.ini", "");
    Set("FileHost", "host.ini");
    Set("PathHost", client);
    auto& path = Show<CDlgPathClient>("DlgPathClient");
    EXPECT_EQ(path.rPathField().text(), QString::fromUtf8(client));
    // The tree must have selected the preset folder, and its index must give back the same bytes
    // as the variable.
    EXPECT_EQ(path.GetActPath(path.rTree().currentIndex()), client);
    EXPECT_TRUE(oNextLeaves(path));
    EXPECT_EQ(Get("PathHost"), client);

    Set("Filename1", "/data/" + name.sStored + ".zip");
    auto& file = Show<CDlgFilename>("DlgFilename");
    EXPECT_EQ(file.rFile().text(), "/data/" + shown + ".zip");
    // The field is not edited here: Next alone rewrites an old Latin-1 name as UTF-8.
    EXPECT_TRUE(oNextLeaves(file));
    EXPECT_EQ(Get("Filename1"), "/data/" + name.sUtf8 + ".zip");
  }
  // The texts were cleared when `boxes` was created, so this covers every name in the loop: none
  // of them caused a message.
  EXPECT_TRUE(CBoxAnswer::gvTexts.empty());
}

TEST_F(InputPagesTest, PasswordsStayOutOfTheVerboseLog) {
  // Opened before the page is shown, so that whatever the page logs while it stores the password
  // is caught.
  ASSERT_TRUE(oOpenVerboseLog(msSystem + "/verbose.log"));
  auto& page = Show<CDlgSelUserPassw>("DlgUserPassw");
  page.rUser().setText("svc");
  page.rPassword().setText("Top-Secret-1");
  page.rRepeat().setText("Top-Secret-1");
  EXPECT_TRUE(oNextLeaves(page));
  std::string log;
  // The XML form of the variables is checked together with the log, since it is another way for a
  // password to get out.
  pGetSetupVars()->AppendAsXml(log);
  CloseVerboseLog();
  // The log is read from its recorded path if there is one, otherwise from the path given above.
  log += GetFile(gsVerboseLogPath.empty() ? msSystem + "/verbose.log" : gsVerboseLogPath);
  EXPECT_EQ(log.find("Top-Secret-1"), std::string::npos);
  // The enciphered form must not appear either. An empty variable would fail here too, because an
  // empty string is found in any text, so the line also shows that a password was stored.
  EXPECT_EQ(log.find(Get("Password")), std::string::npos);
}

TEST_F(InputPagesTest, ASilentRunWithABadPresetEndsWithThePagesMessage) {
  struct SRow {
    const char* pcPage;
    const char* pcVar;
    std::string sValue;
    int iCode;
  };
  // A password of 64 characters is too long for the page. It is encoded like a valid one, so that
  // only its length is at fault.
  const std::string longPassword = sEncodeText(std::string(64, 'p'));
  for (const SRow& row : {SRow{"DlgDatabaseConf", "DbName", "my db", 40159},
                          SRow{"DlgDatabaseConf", "DbPassword", longPassword, 40092},  // refused, not cut
                          SRow{"DlgSelectPortCL", "Port", "0", 40107},
                          SRow{"DlgSelectPortSvr", "Port", "0", 40092},  // a language text: "%1"
                          SRow{"DlgSelectPortSvr", "Port", "8a", 40092},
                          SRow{"DlgDatabaseConf", "DbName", "ZERAN", 0}}) {
    SCOPED_TRACE(std::string(row.pcPage) + " " + row.sValue);
    // Exit code and running state outlast a row: the previous one ended the run and may have left
    // its message number.
    ResetExitCode();
    SetUiRunning(true);
    SetSilent(true);
    // Every row starts from valid presets and then overwrites one of them. In the first row,
    // DbName goes from "ZERAN" to "my db", so the expected code can be traced to that value alone.
    for (const auto& [name, value] : {std::pair<const char*, const char*>{"DbServer", "db"}, {"DbPort", "50000"},
                                      {"DbName", "ZERAN"}, {"DbUser", "u"}, {"IpAddress", "srv"}, {"Port", "8001"}})
      Set(name, value);
    Set("DbPassword", sEncodeText("pw"));
    Set(row.pcVar, row.sValue);
    Set("Left", "");
    SetCurrentPage({"Start", 0});
    mpFrame->SendFrameMessage(guWmShowPage, 0, row.pcPage);
    // The press is only queued here. It takes effect while the loop below processes events, which
    // stands in for the application's own event loop and ends after 100 turns even if the setup
    // never does.
    mpFrame->PostNextPress();
    for (int turn = 0; turn < 100; ++turn) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(iGetExitCode(), row.iCode);
    EXPECT_FALSE(oIsUiRunning());  // ended by the refusal, or by ExitSetup after the ready page
    // A refused page never runs its group, so Left stays empty; in the last row it names the page
    // that was left.
    EXPECT_EQ(Get("Left"), row.iCode ? "" : row.pcPage);
    // Silent mode is global and would otherwise carry over into later tests.
    SetSilent(false);
  }
}

TEST_F(InputPagesTest, TheServerPortOfTheFirstVisitIsKeptOnceAPortWasConfirmed) {
  // findText gives -1 for a text that is not in the list and an index from 0 on otherwise.
  auto offered = [](const CDlgChPortS& page, const char* port) { return page.rPort().findText(port) >= 0; };
  Set("Port", "8123");
  // This visit ends without Next, so 8123 is not confirmed and the next visit no longer offers it.
  EXPECT_TRUE(offered(Show<CDlgChPortS>("DlgSelectPortSvr"), "8123"));
  Set("Port", "8124");  // no port confirmed yet: the next visit reads it anew
  auto& second = Show<CDlgChPortS>("DlgSelectPortSvr");
  EXPECT_FALSE(offered(second, "8123"));
  EXPECT_EQ(second.rPort().currentText(), "8124");
  // Confirms 8124. From now on that port is remembered: the third visit offers it beside the
  // variable's new value 8125, which is the one selected.
  EXPECT_TRUE(oNextLeaves(second));
  Set("Port", "8125");
  auto& third = Show<CDlgChPortS>("DlgSelectPortSvr");
  EXPECT_TRUE(offered(third, "8124"));
  EXPECT_TRUE(offered(third, "8125"));
  EXPECT_EQ(third.rPort().currentText(), "8125");
  // Typed into the editable list, 0 lies just below the valid range. The refusal shows the page's
  // text and leaves the variable at 8125.
  third.rPort().setEditText("0");
  CBoxAnswer boxes(IDOK);
  third.rNext().click();
  ASSERT_EQ(CBoxAnswer::gvTexts.size(), 1u);
  EXPECT_EQ(CBoxAnswer::gvTexts[0], L"The port is invalid. Valid ports lie between 1 and 65535.");
  EXPECT_EQ(Get("Port"), "8125");
}

