// The edge cases of the removal and the replays, the uninstall entry's
// version values, the forced uninstall of a damaged log, and the refusal of
// a log that others could have written.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "commands/sections.h"
#include "files/user_edits.h"
#include "fundel/registry.h"
#include "run_fixture.h"
#include "text/file_content.h"

namespace {
const std::string gsLogHead = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<InstLog>\r\n";

class UninstallRunTest : public RunFixture {
 protected:
  // An install log below the root (mode 0600) for a removal of /opt/P.
  std::string sLog(const std::string& entries, unsigned mode = 0600) {
    WriteSystem("/opt/P/InstLog.xml", gsLogHead + entries + "</InstLog>\r\n");
    chmod(sOnDisk("/opt/P/InstLog.xml").c_str(), mode);
    rGetSetupInfo().sInstLogPath = "/opt/P/InstLog.xml";
    CreateSetupVarStore().SetVar("InstPath", "/opt/P", false, false);
    SetInstState(eInstState::Installed);
    return sOnDisk("/opt/P/InstLog.xml");
  }
};
}  // namespace

TEST_F(UninstallRunTest, RemovalEdgeCases) {
  // No entries: nothing removed, the bar at its start, the helper started
  // (here it cannot be, as it may not run: 40068 with its path and reason).
  const std::string log0 = sLog("");
  WriteSystem("/opt/P/purgo", "not a program");
  chmod(sOnDisk("/opt/P/purgo").c_str(), 0644);
  EXPECT_FALSE(oRunUninstall(log0));
  EXPECT_EQ(mFrame.mvMessages.front(), (CRecordingFrame::SMessage{guWmProgress, 0, ""}));
  EXPECT_EQ(sReportText(40068), sOnDisk("/opt/P/purgo") + "\tPermission denied (ErrorID #13)\t13");
  std::filesystem::remove(sOnDisk("/opt/P/purgo"));
  // A failing entry fails the removal; every other entry is still undone.
  ResetSetupState();
  SetSetupFrame(&mFrame);
  mFrame.mvMessages.clear();
  WriteSystem("/opt/P/a.txt", "a");
  WriteSystem("/opt/P/b.txt", "b");
  const std::string log = sLog(
      "<Cmd>File \"/opt/P/a.txt\"</Cmd>\r\n<Cmd>RegKey HKEY_NOWHERE \"K\"</Cmd>\r\n"
      "<Cmd>File \"/opt/P/b.txt\"</Cmd>\r\n<Cmd>File \"/opt/P/InstLog.xml\"</Cmd>\r\n");
  std::filesystem::copy_file(ZERAN_FAKE_PURGO, sOnDisk("/opt/P/purgo"));
  EXPECT_FALSE(oRunUninstall(log));
  EXPECT_FALSE(std::filesystem::exists(sOnDisk("/opt/P/a.txt")));
  EXPECT_FALSE(std::filesystem::exists(sOnDisk("/opt/P/b.txt")));
  EXPECT_FALSE(std::filesystem::exists(sOnDisk("/opt/P/InstLog.xml")));
  EXPECT_EQ(sReportText(40075), "HKEY_NOWHERE");  // an unknown root
  // The helper is not started when the folder is gone, and the log that is
  // gone removes nothing.
  std::filesystem::remove_all(sOnDisk("/opt/P"));
  mFrame.mvMessages.clear();
  EXPECT_FALSE(oRunUninstall(sOnDisk("/opt/P/InstLog.xml")));
  EXPECT_TRUE(vReported().empty());
}

TEST_F(UninstallRunTest, ALogOthersCouldWriteIsNotRun) {
  WriteSystem("/opt/P/keep.txt", "k");
  for (unsigned mode : {0664u, 0606u}) {
    mFrame.mvMessages.clear();
    const std::string log = sLog("<Cmd>File \"/opt/P/keep.txt\"</Cmd>\r\n", mode);
    EXPECT_FALSE(oRunUninstall(log));
    EXPECT_EQ(sReportText(40142), log + "\t0\tunsafe file permissions");
    EXPECT_TRUE(std::filesystem::exists(sOnDisk("/opt/P/keep.txt")));
    EXPECT_FALSE(oReplayLog(log));
  }
  // An included log is held to the same rule.
  WriteSystem("/opt/S/InstLog.xml", gsLogHead + "<Cmd>File \"/opt/P/keep.txt\"</Cmd>\r\n</InstLog>\r\n");
  chmod(sOnDisk("/opt/S/InstLog.xml").c_str(), 0666);
  mFrame.mvMessages.clear();
  std::filesystem::copy_file(ZERAN_FAKE_PURGO, sOnDisk("/opt/P/purgo"));
  setenv("FAKE_PURGO_RECORD", (msSystem + "/record").c_str(), 1);
  oRunUninstall(sLog("<Include>/opt/S/InstLog.xml</Include>\r\n"));
  unsetenv("FAKE_PURGO_RECORD");
  EXPECT_EQ(sReportText(40142), sOnDisk("/opt/S/InstLog.xml") + "\t0\tunsafe file permissions");
  EXPECT_TRUE(std::filesystem::exists(sOnDisk("/opt/P/keep.txt")));
}

TEST_F(UninstallRunTest, UpdateLogReplays) {
  SetInstState(eInstState::Update);
  CreateSetupVarStore();
  rGetSetupInfo().sInstLogPath = "/opt/P/InstLog.xml";
  WriteSystem("/opt/P/new.txt", "n");
  const std::string replay = rsTestTempFolder() + "/replay.xml";
  WriteSystem("/replay.xml", gsLogHead + "<Cmd>File \"/opt/P/new.txt\"</Cmd>\r\n");  // cut off: repaired
  std::filesystem::copy_file(sOnDisk("/replay.xml"), replay, std::filesystem::copy_options::overwrite_existing);
  chmod(replay.c_str(), 0600);
  EXPECT_TRUE(oReplayLog(replay));
  EXPECT_FALSE(std::filesystem::exists(sOnDisk("/opt/P/new.txt")));
  EXPECT_TRUE(oReplayLog(rsTestTempFolder() + "/none.xml"));  // nothing was logged
  // A replayed log that does not parse is reported under the install log's
  // path, which for InstLog.xml is the forced-uninstall offer.
  std::ofstream(replay) << "<InstLog><Cmd></InstLog>";
  EXPECT_FALSE(oReplayLog(replay));
  EXPECT_EQ(vReported(), std::vector<DWORD>{40143});
}

// The rollback of an update that replaced the installer's description in
// place: the undo of its new entry leaves the file where it is (the entry
// reads it at every moment), and the rollback log's rename puts the installed
// bytes back over it, whether the kill came after the rename (two files) or
// before it (the kept bytes a second name of the file still in place).
TEST_F(UninstallRunTest, AnOwnFileReplacedInPlaceIsNeverMissingInTheRollback) {
  SetInstState(eInstState::Update);
  CreateSetupVarStore().SetVar("InstPath", "/opt/P", false, false);
  rGetSetupInfo().sInstLogPath = "/opt/P/InstLog.xml";
  const std::string file = "/opt/P/res/Setup.xml", aside = file + ".tmprs";
  for (const bool renamed : {true, false}) {
    SCOPED_TRACE(renamed ? "killed after the rename" : "killed before the rename");
    WriteSystem(aside, "installed");
    std::filesystem::remove(sOnDisk(file));
    if (renamed)
      WriteSystem(file, "new");
    else
      std::filesystem::create_hard_link(sOnDisk(aside), sOnDisk(file));
    const std::string update = rsTestTempFolder() + "/update.xml", rollback = rsTestTempFolder() + "/rollback.xml";
    std::ofstream(update) << gsLogHead << "<Cmd>File \"" << file << "\" \"" << sMd5Hex("new") << "\"</Cmd>\r\n</InstLog>\r\n";
    std::ofstream(rollback) << gsLogHead << "<Cmd>RenameFile \"" << aside << "\" \"" << file << "\"</Cmd>\r\n<Cmd>File \""
                            << file << ".zeran-new\"</Cmd>\r\n</InstLog>\r\n";
    chmod(update.c_str(), 0600);
    chmod(rollback.c_str(), 0600);
    const std::size_t kept = vGetKeptFiles().size();
    EXPECT_TRUE(oReplayLog(update));
    EXPECT_EQ(sReadAll(sOnDisk(file)), renamed ? "new" : "installed");
    EXPECT_EQ(vGetKeptFiles().size(), kept);  // not taken for a file the user changed
    EXPECT_TRUE(oReplayLog(rollback));
    EXPECT_EQ(sReadAll(sOnDisk(file)), "installed");
    EXPECT_FALSE(std::filesystem::exists(sOnDisk(aside)));
  }
}

TEST_F(UninstallRunTest, ForcedUninstallOffersTheLastScript) {
  // The scripts lie beside the running program; these tests' program folder
  // has none.
  CBoxRecorder boxes;
  CBoxRecorder::gsText.clear();
  EXPECT_FALSE(oOfferForcedUninstall());
  EXPECT_EQ(sReportText(40143), "");
  EXPECT_TRUE(CBoxRecorder::gsText.empty());
}

TEST_F(UninstallRunTest, UninstallEntryVersionsAndExistingKeys) {
  struct SCase {
    const char* pcVersion;
    const char* pcMajor;
    const char* pcMinor;
  } cases[] = {{"8", "8", "0"}, {"8.2", "8", "2"}, {"8.2.7", "8", "2"}, {"x.9", "x", "9"}};
  const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\P";
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pcVersion);
    SetInstState(eInstState::Install);
    oDelRegKey(HKEY_LOCAL_MACHINE, key.c_str());
    ASSERT_TRUE(oWriteUninstallInfo("P", "Product", "/opt/P/zeran-setup", "Pub", c.pcVersion, "u", "m"));
    std::string major, minor;
    DWORD majorNumber = 99, minorNumber = 99;
    oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), "MajorVersion", major);
    oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), "MinorVersion", minor);
    oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), "VersionMajor", majorNumber);
    oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), "VersionMinor", minorNumber);
    EXPECT_EQ(major, c.pcMajor);
    EXPECT_EQ(minor, c.pcMinor);
    EXPECT_EQ(majorNumber, static_cast<DWORD>(std::atoi(c.pcMajor)));
    EXPECT_EQ(minorNumber, static_cast<DWORD>(std::atoi(c.pcMinor)));
  }
  // Over an existing entry only a start without its log may install.
  EXPECT_FALSE(oWriteUninstallInfo("P", "Product", "/opt/P/zeran-setup", "Pub", "1", "u", "m"));
  EXPECT_EQ(sReportText(40094), "P");
  SetInstState(eInstState::LogMissing);
  EXPECT_TRUE(oWriteUninstallInfo("P", "Product", "/opt/P/zeran-setup", "Pub", "1", "u", "m"));
  // The entry's icon and version: the version is completed by ".0".
  const std::string version = "9";
  EXPECT_TRUE(oWriteUninstallEntry("P", nullptr, "/opt/P/res/Appl.ico", &version));
  std::string minor;
  oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), "MinorVersion", minor);
  EXPECT_EQ(minor, "0");
  EXPECT_FALSE(oWriteUninstallEntry("Missing", nullptr, "/i", nullptr));
  EXPECT_EQ(sReportText(40095), "Missing");
}
