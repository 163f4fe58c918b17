// Install, removal, rollback, update and patch runs in a temporary system
// with a recording frame; the removal leaves the tree and the registry store
// as they were before the install.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "commands/commands.h"
#include "commands/sections.h"
#include "entry/entry.h"
#include "fundel/registry.h"
#include "messages/messages.h"
#include "run_fixture.h"

namespace {
// The install log without the digests of its File entries (the bytes each
// copy installed), which the tests of the digests check on their own.
std::string sLogWithoutDigests(const std::string& path) {
  // Matches a quoted run of exactly 32 lower-case hex digits that stands right before the closing
  // tag, so `File "/a" "<digest>"` is compared as `File "/a"` while entries without a digest pass
  // unchanged.
  static const std::regex digest(" \"[0-9a-f]{32}\"</Cmd>");
  return std::regex_replace(sReadAll(path), digest, "</Cmd>");
}
}  // namespace

namespace {
const std::string gsRunUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zeran";

// Both arguments go into the text unescaped: sections has to be well-formed XML and stands after
// Default, directly below Setup.
std::string sZeranSetupXml(const std::string& version, const std::string& sections) {
  return "<Setup><Product>Zeran</Product><ProductName>Zeran Suite</ProductName><Company>C</Company>"
         "<URLInfoAbout>https://example.org/</URLInfoAbout><SupportMail>help@example.org</SupportMail>"
         "<Version>" +
         version + "</Version><Default><InstPath>/opt/Zeran</InstPath></Default>" + sections + "</Setup>";
}

std::string sRunRegString(const std::string& key, const char* name) {
  // The marker tells a value that could not be read from one stored empty; the checks of
  // SnapshotVersion and DataPath expect "" and would mean nothing without it.
  std::string text = "<none>";
  oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), name, text);
  return text;
}
DWORD uRunRegNumber(const std::string& key, const char* name) {
  // A number no test expects, standing for "not read"; the EstimatedSize check compares against
  // exactly this one.
  DWORD number = 12345;
  oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), name, number);
  return number;
}

class InstallRunTest : public RunFixture {
 protected:
  void SetUp() override {
    // The base comes first because the medium is written into the system it sets up.
    RunFixture::SetUp();
    msRecord = sWriteInstallerMedia();
  }
  void TearDown() override {
    // The environment belongs to the whole process, so the variable would otherwise still be set
    // for the next test.
    unsetenv("FAKE_PURGO_RECORD");
    RunFixture::TearDown();
  }
  // A new start of the installer on the same system, from the medium.
  void Restart() {
    ResetInstallerState();
    ResetRunSlots();
    // The commands name their sources relative to the medium, as in ./payload.txt, so the working
    // folder has to be the medium again before the next run.
    std::filesystem::current_path(msSystem + "/media");
    // sRun and oProgressSent search the whole list; a marker or position left from the run before
    // would satisfy them.
    mFrame.mvMessages.clear();
    SetSetupFrame(&mFrame);
  }
  // Initialises and runs as the run page does; the end marker the run sent.
  std::string sRun() {
    // EXPECT is used because gtest's ASSERT macros need a function that returns void. On failure
    // the message shows the reported numbers and the text of the first one.
    EXPECT_TRUE(oInitSetup()) << testing::PrintToString(vReported())
                              << sReportText(vReported().empty() ? 0 : vReported()[0]);
    StartRunThread();
    JoinRunThread();
    std::string marker = "<none>";
    for (const auto& message : mFrame.mvMessages)
      if (message.uMessage == guWmErrorReport && message.uId == guSetupMsgEndMarker) marker = message.sText;
    return marker;
  }
  // The arguments the helper was started with, once it has finished.
  std::vector<std::string> vHelperArguments() {
    // The helper is a process of its own, so its end is seen by its record: it writes a .part file
    // and renames it after its deletions, so a record that exists is complete. The wait ends after
    // 1200 * 50 ms = 60 s; without a record the list stays empty.
    for (int wait = 0; wait < 1200 && !std::filesystem::exists(msRecord); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> lines;
    std::ifstream in(msRecord);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Removed so that a later wait in the same test cannot be met by this record.
    std::filesystem::remove(msRecord);
    return lines;
  }
  std::vector<std::string> vExpectedHelperArguments() const {
    // The order matters: files go before their folder, and purgo last of the files, since a folder
    // is removed only when empty. The second -c leaves the install folder for the root, from where
    // "opt/Zeran" is removed level by level: opt/Zeran, then opt, then nothing is left of the
    // name.
    const std::string folder = sRoot() + "/opt/Zeran";
    // The log, the removal's journal and res/ go with the installer's files.
    return {folder + "/purgo", "-w", "zeran-setup", "-b", sRoot(), "-c", folder,
            "-f", "zeran-setup", "-f", "res/Language.xml", "-f", "res/Setup.xml", "-f", "libSetup.so",
            "-f", "res/Appl.ico", "-f", "InstLog.xml", "-f", "VXLogFileRemoval.$$$", "-d", "res",
            "-f", "purgo", "-c", sRoot() + "/", "-d", "opt/Zeran"};  // /opt was made too: both go, the root stays
  }
  // Installs the fixture's section; true when it succeeded.
  void Install(const std::string& commands) {
    WriteMedia("res/Setup.xml", sZeranSetupXml("8.2.1", "<Install>" + commands + "</Install>"));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sRun(), "OK");
    ASSERT_EQ(eGetInstState(), eInstState::Install);
  }
  // A progress message carries its position in uId, so this finds whether the bar was ever set to
  // exactly that position.
  bool oProgressSent(DWORD position) const {
    for (const auto& message : mFrame.mvMessages)
      if (message.uMessage == guWmProgress && message.uId == position) return true;
    return false;
  }

  // Path of the file the helper writes its arguments into, set in SetUp; its existence is the sign
  // that the helper has finished.
  std::string msRecord;
};

// Covers a nested folder, a logged file and an entry added by hand. NewFolder yields two entries,
// data and data/deep. The doubled bars of ||InstPath|| reach the log as |InstPath|, so that entry
// keeps the variable's name instead of /opt/Zeran.
const std::string gsRunCommands =
    "<Cmd>NewFolder \"/opt/Zeran/data/deep\"</Cmd>"
    "<Cmd>CopyFileLog \"./payload.txt\" \"/opt/Zeran/data\"</Cmd>"
    "<Cmd>AddCommand \"Path\" \"||InstPath||/extra\"</Cmd>";
}  // namespace

TEST_F(InstallRunTest, InstallThenRemoveLeavesTheSystemAsItWas) {
  // Both snapshots are taken before the first run and compared after the removal, so anything the
  // install adds and the removal forgets shows up.
  const auto treeBefore = mTree();
  const auto registryBefore = mRegistryDump();
  WriteMedia("res/Setup.xml", sZeranSetupXml("8.2.1", "<Install>" + gsRunCommands + "</Install>"));
  ASSERT_TRUE(oInitSetup());
  // Variables can be set only between the initialisation and the run, which is why sRun is not
  // used here. Both values contain "secret", the word the log is searched for below; one name is
  // Password itself, the other has it in the middle.
  pGetSetupVars()->SetVar("Password", "secret-1", false, false);
  pGetSetupVars()->SetVar("DbPassword2", "secret-2", false, false);
  StartRunThread();
  JoinRunThread();
  // Stricter than sRun, which accepts the marker anywhere: here it has to be the last message of
  // all.
  EXPECT_EQ(mFrame.mvMessages.back(), (CRecordingFrame::SMessage{guWmErrorReport, guSetupMsgEndMarker, "OK"}));
  EXPECT_EQ(iGetExitCode(), 0);

  const std::string log = sLogWithoutDigests(sOnDisk("/opt/Zeran/InstLog.xml"));
  // The mode matters to the later removal, which refuses a log that its group or others may write.
  EXPECT_EQ(uModeOf(sOnDisk("/opt/Zeran/InstLog.xml")), 0600u);
  // rfind with position 0 can match only at the start, so this tests the log's beginning.
  EXPECT_EQ(log.rfind("<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<InstLog>\r\n<SetupParams ", 0), 0u) << log;
  EXPECT_EQ(log.find("secret"), std::string::npos) << log;
  // A fragment of several lines checks order as well as presence: each folder's entry stands
  // directly before what was put into it. The last fragment includes the end tag, so EstimatedSize
  // has to be the final entry.
  for (const char* entry :
       {"<Cmd>Path \"/opt\"</Cmd>\r\n<Cmd>Path \"/opt/Zeran\"</Cmd>\r\n<Cmd>File \"/opt/Zeran/InstLog.xml\"</Cmd>\r\n",
        "<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zeran\"</Cmd>",
        "<Cmd>RegValue HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zeran\" "
        "\"DisplayName\"</Cmd>",
        "<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\Veltrona\\Zeran\\8.2.1\"</Cmd>",
        "<Cmd>Path \"/opt/Zeran/res\"</Cmd>\r\n<Cmd>File \"/opt/Zeran/res/Language.xml\"</Cmd>\r\n"
        "<Cmd>File \"/opt/Zeran/res/Setup.xml\"</Cmd>\r\n",
        "<Cmd>Path \"/opt/Zeran/prereq\"</Cmd>\r\n<Cmd>File \"/opt/Zeran/prereq/prereq64.ini\"</Cmd>\r\n",
        "<Cmd>Path \"/opt/Zeran/data\"</Cmd>\r\n<Cmd>Path \"/opt/Zeran/data/deep\"</Cmd>\r\n"
        "<Cmd>File \"/opt/Zeran/data/payload.txt\"</Cmd>\r\n<Cmd>Path \"|InstPath|/extra\"</Cmd>\r\n",
        "\"EstimatedSize\"</Cmd>\r\n</InstLog>\r\n"})
    EXPECT_NE(log.find(entry), std::string::npos) << entry << "\n" << log;
  // The installer's own program and library are left to the helper.
  EXPECT_EQ(log.find("File \"/opt/Zeran/zeran-setup\""), std::string::npos);
  EXPECT_EQ(log.find("File \"/opt/Zeran/libSetup.so\""), std::string::npos);
  EXPECT_EQ(sReadAll(sOnDisk("/opt/Zeran/data/payload.txt")), "payload-1");
  EXPECT_EQ(sReadAll(sOnDisk("/opt/Zeran/prereq/prereq64.ini")), "");

  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "DisplayName"), "Zeran Suite");
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "InstallLocation"), "/opt/Zeran");
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "UninstallString"), "/opt/Zeran/zeran-setup");
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "Publisher"), "Veltrona GmbH & Co. KG");
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "DisplayVersion"), "8.2.1");
  // The version is stored in two forms, MajorVersion and MinorVersion as text, VersionMajor and
  // VersionMinor as numbers. From 8.2.1 both take 8 and 2; the third part appears only in
  // DisplayVersion.
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "MajorVersion"), "8");
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "MinorVersion"), "2");
  EXPECT_EQ(uRunRegNumber(gsRunUninstallKey, "VersionMajor"), 8u);
  EXPECT_EQ(uRunRegNumber(gsRunUninstallKey, "VersionMinor"), 2u);
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "URLInfoAbout"), "https://example.org/");
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "Contact"), "help@example.org");
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "DisplayIcon"), "/opt/Zeran/res/Appl.ico");
  EXPECT_EQ(uRunRegNumber(gsRunUninstallKey, "NoModify"), 1u);
  // The size depends on the files installed, so only its presence is checked.
  EXPECT_NE(uRunRegNumber(gsRunUninstallKey, "EstimatedSize"), 12345u);
  EXPECT_EQ(sRunRegString("SOFTWARE\\Veltrona\\Zeran", "CurrentVersion"), "8.2.1");
  EXPECT_EQ(sRunRegString("SOFTWARE\\Veltrona\\Zeran", "SnapshotVersion"), "");
  EXPECT_EQ(sRunRegString("SOFTWARE\\Veltrona\\Zeran\\8.2.1", "InstPath"), "/opt/Zeran");
  EXPECT_EQ(sRunRegString("SOFTWARE\\Veltrona\\Zeran\\8.2.1", "DataPath"), "");

  // The medium is unchanged; that the product is now installed is what turns this second run into
  // a removal.
  Restart();
  EXPECT_EQ(sRun(), "NOK");  // a removal always ends so
  EXPECT_EQ(eGetInstState(), eInstState::Installed);
  EXPECT_TRUE(oProgressSent(0));
  // This also waits for the helper, which deletes the remaining files; comparing the tree earlier
  // would race with it.
  EXPECT_EQ(vHelperArguments(), vExpectedHelperArguments());
  EXPECT_EQ(mTree(), treeBefore);
  EXPECT_EQ(mRegistryDump(), registryBefore);
}

TEST_F(InstallRunTest, AFailingCommandRollsTheInstallBack) {
  const auto treeBefore = mTree();
  const auto registryBefore = mRegistryDump();
  // The failing copy stands last, so the folder, the file and the added entry exist by then and
  // have to be undone.
  WriteMedia("res/Setup.xml",
             sZeranSetupXml("8.2.1", "<Install>" + gsRunCommands +
                                         "<Cmd>CopyFile \"./missing.txt\" \"/opt/Zeran\"</Cmd></Install>"));
  EXPECT_EQ(sRun(), "NOK");
  // A failed command ends with 2000 plus its id, here 2000 + 41.
  EXPECT_EQ(iGetExitCode(), 2041);
  EXPECT_EQ(uGetFirstQueuedError(), 0u);  // every entry was undone without a report
  EXPECT_EQ(vHelperArguments(), vExpectedHelperArguments());
  EXPECT_EQ(mTree(), treeBefore);
  EXPECT_EQ(mRegistryDump(), registryBefore);
}

TEST_F(InstallRunTest, ACancelDuringTheLastCommandRollsBack) {
  const auto treeBefore = mTree();
  WriteMedia("res/Setup.xml",
             sZeranSetupXml("8.2.1", "<Install>" + gsRunCommands + "<Cmd>Message \"last\"</Cmd></Install>"));
  std::thread answer;
  // Called for each message with that message already recorded, so back() is the current one. Only
  // the status text of the last command triggers the cancel, when the other commands are done.
  mFrame.mOnMessage = [&] {
    const auto& message = mFrame.mvMessages.back();
    if (message.uMessage != guWmStatusText || message.sText != "last") return;
    // The run page's Cancel: the run waits at its next safe point while the
    // question is open; Yes stops it.
    SuspendRunThread();
    // The run can reach its pause only after this callback returns, so the waiting is done on
    // another thread.
    answer = std::thread([] {
      // If the pause never comes, the check fails after 60 s and the stop is still sent, so the
      // test does not wait for ever.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!oIsRunPaused() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(oIsRunPaused());
      StopAndResumeRunThread();
    });
  };
  EXPECT_EQ(sRun(), "NOK");
  answer.join();
  // The callback refers to the local thread object and must not outlive it in the frame, which
  // belongs to the fixture.
  mFrame.mOnMessage = nullptr;
  EXPECT_EQ(iGetExitCode(), 0);  // a cancel stores no code of its own
  // Called for its wait alone: the tree is final only when the helper is done.
  vHelperArguments();
  EXPECT_EQ(mTree(), treeBefore);
}

// Four runs on one system, each starting from what the one before left: install 8.2.1, failed
// update, update to 8.3, patch of 8.3.
TEST_F(InstallRunTest, UpdatesAndPatches) {
  Install(gsRunCommands);
  const auto treeInstalled = mTree();
  const std::string logInstalled = sLogWithoutDigests(sOnDisk("/opt/Zeran/InstLog.xml"));

  // A failing update puts the moved-aside copy back.
  Restart();
  WriteMedia("payload.txt", "payload-2");
  const std::string update = "<Cmd>CopyFileLog \"./payload.txt\" \"/opt/Zeran/data\"</Cmd>";
  // The first copy replaces the payload before the second fails, so the rollback has an old file
  // to restore.
  WriteMedia("res/Setup.xml",
             sZeranSetupXml("8.3", "<Update>" + update + "<Cmd>CopyFile \"./missing\" \"/opt\"</Cmd></Update>"));
  EXPECT_EQ(sRun(), "NOK");
  EXPECT_EQ(eGetInstState(), eInstState::Update);
  EXPECT_EQ(iGetExitCode(), 2041);
  EXPECT_EQ(sReadAll(sOnDisk("/opt/Zeran/data/payload.txt")), "payload-1");
  EXPECT_EQ(mTree(), treeInstalled);
  EXPECT_FALSE(std::filesystem::exists(pcGetTempLogPath()));

  // A successful one appends its log and removes the copies.
  Restart();
  // The failed update left 2041 as the exit code; this start begins without it.
  ResetExitCode();
  WriteMedia("res/Setup.xml", sZeranSetupXml("8.3", "<Update>" + update + "</Update>"));
  EXPECT_EQ(sRun(), "OK");
  EXPECT_EQ(sReadAll(sOnDisk("/opt/Zeran/data/payload.txt")), "payload-2");
  EXPECT_FALSE(std::filesystem::exists(sOnDisk("/opt/Zeran/data/payload.txt.tmprs")));
  const std::string log = sLogWithoutDigests(sOnDisk("/opt/Zeran/InstLog.xml"));
  // The 12 characters cut off are the end tag, 10, and its line break, 2. All entries of the
  // install have to stay in front, with the update's entries added before the end tag.
  EXPECT_EQ(log.substr(0, logInstalled.size() - 12), logInstalled.substr(0, logInstalled.size() - 12));
  EXPECT_NE(log.find("<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\Veltrona\\Zeran\\8.3\"</Cmd>"), std::string::npos);
  EXPECT_TRUE(log.ends_with("<Cmd>File \"/opt/Zeran/res/Setup.xml\"</Cmd>\r\n</InstLog>\r\n")) << log;
  EXPECT_EQ(sRunRegString("SOFTWARE\\Veltrona\\Zeran", "CurrentVersion"), "8.3");
  EXPECT_EQ(sRunRegString(gsRunUninstallKey, "DisplayVersion"), "8.3");
  for (const char* path : {pcGetTempLogPath(), pcGetCommitLogPath(), pcGetRollbackLogPath()})
    EXPECT_FALSE(std::filesystem::exists(path)) << path;

  // A patch of the installed version writes no product key and leaves the log.
  Restart();
  // Read with its digests, since a patch has to leave the log the same byte for byte.
  const std::string logBefore = sReadAll(sOnDisk("/opt/Zeran/InstLog.xml"));
  const auto registryBefore = mRegistryDump();
  WriteMedia("res/Setup.xml", sZeranSetupXml("8.3", "<Patch><Cmd>NewFolder \"/opt/Zeran/patch\"</Cmd></Patch>"));
  EXPECT_EQ(sRun(), "OK");
  EXPECT_EQ(eGetInstState(), eInstState::Patch);
  EXPECT_TRUE(std::filesystem::is_directory(sOnDisk("/opt/Zeran/patch")));
  EXPECT_EQ(sReadAll(sOnDisk("/opt/Zeran/InstLog.xml")), logBefore);
  EXPECT_EQ(mRegistryDump(), registryBefore);
}

TEST_F(InstallRunTest, ThePreReadThreadWeighsTheSectionAndEnds) {
  WriteMedia("res/Setup.xml", sZeranSetupXml("8.2.1", "<Install>" + gsRunCommands + "</Install>"));
  ASSERT_TRUE(oInitSetup());
  StartPreReadThread();
  JoinRunThread();
  // The position 100 shows that the whole section was weighed, although no command ran.
  EXPECT_TRUE(oProgressSent(100));
  // The flag stays set after the thread was joined, so it does not tell whether a thread is still
  // alive.
  EXPECT_TRUE(rGetRunState().oRunning);
  EXPECT_TRUE(mTree().empty());  // reading installs nothing
}
