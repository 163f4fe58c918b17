// The sample installed silently by the installer as a process into a
// temporary system root, removed again by the installed copy, a failing
// command undone: the tree and the registry store end as they began. A
// silent run never waits for anybody, also when its removal fails.
#include <gtest/gtest.h>

#include "sample_run.h"
#include "fundel/registry.h"

namespace {
using SilentRunTest = SampleRunTest;
}  // namespace

TEST_F(SilentRunTest, InstallsTheSampleAndTheInstalledCopyRemovesItAgain) {
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  SSampleRun run = Install();
  ASSERT_EQ(run.sCode, "0") << run.sVerbose;
  const std::string folder = sInstalled();
  EXPECT_EQ(sReadAll(folder + "/bin/zeran-hello"), sReadAll(msMedia + "/payload/zeran-hello"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/InstLog.xml"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/purgo"));
  const std::string unit = sReadAll(sRoot() + "/etc/systemd/system/zeran-sample.service");
  EXPECT_NE(unit.find("Description=Zeran Sample"), std::string::npos) << unit;
  EXPECT_TRUE(std::filesystem::exists(sRoot() + "/usr/share/applications/Zeran Sample.desktop"));
  std::string installed;
  EXPECT_TRUE(oGetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Veltrona\\ZeranSample\\1.0", "InstPath", installed));

  // The installed copy finds its installation and removes it; the helper
  // takes the folder once the installer has ended.
  run = Remove();
  ASSERT_EQ(run.sCode, "0") << run.sVerbose;
  EXPECT_TRUE(oAwaitRemoved(folder));
  EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
  EXPECT_EQ(mRegistryDump(), storeBefore);
}

TEST_F(SilentRunTest, AFailingCommandEndsWithItsReportAndIsUndone) {
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  InsertInstallCommand("CopyFile \"./payload/missing\" \"/opt/ZeranSample\"");
  // The command's own report comes first and is the code that stays; the
  // message reaches standard error in the run's language.
  SSampleRun run = Install();
  EXPECT_EQ(run.sCode, "40020") << run.sVerbose;
  EXPECT_NE(run.sStderr.find("zeran-setup: 40020: "), std::string::npos) << run.sStderr;
  EXPECT_TRUE(oAwaitRemoved(sInstalled()));
  EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
  EXPECT_EQ(mRegistryDump(), storeBefore);
}

// The same silent install again changes nothing: it says that the version
// is installed (standard error, verbose log, its own code) and ends, the
// product and the user's edited files as they were. Only -Remove makes it
// the removal that the wizard offers on an installed version, which says
// so and removes all but the file the user changed, which stays.
TEST_F(SilentRunTest, ASecondSilentInstallRemovesTheProductOnlyWhenAskedTo) {
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  ASSERT_EQ(Install().sCode, "0");
  std::ofstream(sInstalled() + "/readme.txt") << "the user's notes";
  const auto installedTree = mTree();
  const auto installedStore = mRegistryDump();
  for (const std::vector<std::string>& options : {std::vector<std::string>{"-q"}, {"-q", "-Language", "de"}}) {
    const SSampleRun second = Run(msMedia + "/zeran-setup", msMedia, options);
    EXPECT_EQ(second.sCode, "40166") << second.sVerbose;
    EXPECT_EQ(second.iStatus, 1);
    EXPECT_NE(second.sStderr.find("zeran-setup: 40166: Zeran Sample 1.0 "), std::string::npos) << second.sStderr;
    EXPECT_NE(second.sVerbose.find("40166"), std::string::npos) << second.sVerbose;
    EXPECT_EQ(mTree(), installedTree);
    EXPECT_EQ(mRegistryDump(), installedStore);
  }
  const SSampleRun removal = Run(msMedia + "/zeran-setup", msMedia, {"-q", "-Remove"});
  EXPECT_EQ(removal.sCode, "40092") << removal.sVerbose;
  EXPECT_NE(removal.sStderr.find("is installed in /opt/ZeranSample already"), std::string::npos) << removal.sStderr;
  EXPECT_NE(removal.sVerbose.find("this silent run removes it"), std::string::npos);
  EXPECT_TRUE(oAwaitRemoved(sInstalled() + "/bin"));
  // The read-me the user changed stays where it was; the log says so.
  EXPECT_TRUE(oAwaitNoHelper());
  EXPECT_EQ(sReadAll(sInstalled() + "/readme.txt"), "the user's notes");
  EXPECT_NE(removal.sVerbose.find("Kept the file the user changed: /opt/ZeranSample/readme.txt"), std::string::npos)
      << removal.sVerbose;
  EXPECT_FALSE(std::filesystem::exists(sInstalled() + "/zeran-setup"));
}

// A removal whose helper is gone ends on its own: the code file names the
// failure, the message its reason.
TEST_F(SilentRunTest, ARemovalWithoutItsHelperEndsWithTheReasonAndNeverWaits) {
  ASSERT_EQ(Install().sCode, "0");
  std::filesystem::remove(sInstalled() + "/purgo");
  const SSampleRun run = Remove();
  EXPECT_EQ(run.sCode, "40068") << run.sVerbose;
  EXPECT_NE(run.sStderr.find(sInstalled() + "/purgo"), std::string::npos) << run.sStderr;
  EXPECT_NE(run.sStderr.find("No such file or directory (ErrorID #2)"), std::string::npos) << run.sStderr;
  EXPECT_FALSE(std::filesystem::exists(sInstalled() + "/bin/zeran-hello"));
}

// An error before the language file is read (a cut-off description) is in
// the run's language, in UTF-8, on standard error and in the code file.
TEST_F(SilentRunTest, AnEarlyErrorSpeaksTheRunsLanguageOnStandardError) {
  const std::string setup = sReadAll(msMedia + "/res/Setup.xml");
  std::ofstream(msMedia + "/res/Setup.xml") << setup.substr(0, setup.size() / 2);
  struct SRow {
    const char* pcLanguage;
    const char* pcText;
  };
  for (const SRow& row : {SRow{"en", "Oooops! This should not have happened"},
                          SRow{"de", "Hoppla! Das h\xc3\xa4tte nicht passieren d\xc3\xbcrfen"}}) {
    SCOPED_TRACE(row.pcLanguage);
    const SSampleRun run = Run(msMedia + "/zeran-setup", msMedia, {"-q", "-Language", row.pcLanguage});
    EXPECT_EQ(run.sCode, "40142");
    EXPECT_NE(run.sStderr.find(std::string("zeran-setup: 40142: ") + row.pcText), std::string::npos) << run.sStderr;
  }
}

// A system root, media folder and code file whose names are beyond ASCII:
// the installation, its menu entry and the code file reach the names as
// written, and the installed copy removes the product again.
TEST_F(SilentRunTest, NamesBeyondAsciiInstallAndRemoveAsWritten) {
  const std::string root = msSystem + "/rööt Ж", media = msSystem + "/média 客", code = msSystem + "/códe Ж.txt";
  std::filesystem::create_directories(root + "/etc/systemd/system");
  std::filesystem::copy(msMedia, media, std::filesystem::copy_options::recursive);
  setenv("ZERAN_SETUP_ROOT", root.c_str(), 1);
  const auto runIn = [&](const std::string& folder) {
    std::filesystem::remove(code);
    const pid_t pid = iSpawn(folder + "/zeran-setup", {"-q", "-logFile", code}, folder, sStderrFile());
    int status = -1;
    waitpid(pid, &status, 0);
    return sReadAll(code);
  };
  EXPECT_EQ(runIn(media), "0") << sReadAll(sStderrFile());
  EXPECT_TRUE(std::filesystem::exists(root + "/usr/share/applications/Zeran Sample.desktop"));
  EXPECT_EQ(sReadAll(root + "/opt/ZeranSample/readme.txt"), sReadAll(media + "/payload/readme.txt"));
  EXPECT_EQ(runIn(root + "/opt/ZeranSample"), "0") << sReadAll(sStderrFile());
  EXPECT_TRUE(oAwaitRemoved(root + "/opt/ZeranSample"));
  EXPECT_FALSE(std::filesystem::exists(root + "/usr/share/applications/Zeran Sample.desktop"));
  setenv("ZERAN_SETUP_ROOT", sRoot().c_str(), 1);
}
