// What an administrator's machine holds besides the installation: a folder
// moved elsewhere and linked back. The run refuses to work through the link
// and its helper too: nothing outside the system root goes, and the exit
// code says the removal failed.
#include <gtest/gtest.h>

#include "sample_run.h"

namespace {
class HostileTreeTest : public SampleRunTest {
 protected:
  // Every entry below the folder, as the tree of the system root lists it.
  static std::map<std::string, std::string> mFilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      files[entry.path().string().substr(folder.size())] =
          entry.is_directory() ? std::string("/") : sReadAll(entry.path().string());
    return files;
  }
};
}  // namespace

TEST_F(HostileTreeTest, AFolderMovedOutOfTheRootAndLinkedBackIsNotRemovedThroughTheLink) {
  ASSERT_EQ(Install().sCode, "0");
  const std::string moved = msSystem + "/elsewhere/ZeranSample";
  std::filesystem::create_directories(msSystem + "/elsewhere");
  std::filesystem::rename(sInstalled(), moved);
  std::filesystem::create_directory_symlink(moved, sInstalled());
  const auto before = mFilesBelow(moved);
  ASSERT_TRUE(before.count("/purgo") && before.count("/libSetup.so") && before.count("/res/Setup.xml"));
  const SSampleRun removal = Remove();
  EXPECT_EQ(removal.iStatus, 1) << removal.sStderr;  // a code above 255 exits as 1
  EXPECT_EQ(removal.sCode, "40033") << removal.sStderr;
  EXPECT_NE(removal.sStderr.find("a link leads out of the system root"), std::string::npos) << removal.sStderr;
  EXPECT_TRUE(oAwaitNoHelper());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a helper would have begun by now
  EXPECT_EQ(mFilesBelow(moved), before);
}

// A file left or planted at the name of the update's merged log, beside an
// installation without a journal, is no journal: the update runs as ever
// (the file replaced, a link's target untouched), and the product stays
// removable.
TEST_F(HostileTreeTest, AStrayMergedLogIsNoJournal) {
  MakeUpdateMedium();
  const SState start = State();
  const std::string outside = msSystem + "/outside.xml";
  struct SCase {
    const char* pcName;
    std::function<void(const std::string&)> plant;
  };
  const SCase cases[] = {
      {"a plain file", [](const std::string& stray) { std::ofstream(stray) << "<InstLog>\r\n</InstLog>\r\n"; }},
      {"a copy of the log", [&](const std::string& stray) { std::filesystem::copy_file(sInstalled() + "/InstLog.xml", stray); }},
      {"a link", [&](const std::string& stray) {
         std::ofstream(outside) << "not the installer's";
         std::filesystem::create_symlink(outside, stray);
       }},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pcName);
    ASSERT_EQ(Install().sCode, "0");
    const std::string log = sReadAll(sInstalled() + "/InstLog.xml");
    test.plant(sInstalled() + "/InstLog.xml.new");
    const SSampleRun update = Update();
    EXPECT_EQ(update.sCode, "0") << update.sStderr;
    EXPECT_EQ(update.sStderr.find("interrupted"), std::string::npos) << update.sStderr;
    EXPECT_FALSE(std::filesystem::exists(sInstalled() + "/InstLog.xml.new"));
    EXPECT_NE(sReadAll(sInstalled() + "/InstLog.xml").find(log.substr(0, log.rfind("</InstLog>"))), std::string::npos);
    if (std::filesystem::exists(outside)) EXPECT_EQ(sReadAll(outside), "not the installer's");
    ExpectRemovedToTheStart(start);
    if (HasFailure()) return;
  }
}

// Installers on two system roots at once with one temporary folder (the
// default is one per machine): each keeps its own temporary logs, both
// install logs hold their head and records, and both removals leave their
// roots as they were. Twenty rounds.
TEST_F(HostileTreeTest, TwoRootsAtOnceWithOneTemporaryFolderKeepTheirOwnLogs) {
  const std::string otherSystem = msSystem + "/second", otherRoot = otherSystem + "/root";
  std::filesystem::create_directories(otherRoot + "/etc/systemd/system");
  std::filesystem::create_directories(otherSystem + "/registry");
  const SState start = State();
  const auto otherStart = mFilesBelow(otherRoot);
  const std::string root = sRoot(), registry = msSystem + "/registry";
  // The second installer's run: its own root and store, the same TMPDIR.
  const auto startOther = [&](const std::string& program, const std::string& folder) {
    setenv("ZERAN_SETUP_ROOT", otherRoot.c_str(), 1);
    setenv("ZERAN_REGISTRY_DIR", (otherSystem + "/registry").c_str(), 1);
    const pid_t pid = iSpawn(program, {"-q"}, folder, otherSystem + "/stderr.txt");
    setenv("ZERAN_SETUP_ROOT", root.c_str(), 1);
    setenv("ZERAN_REGISTRY_DIR", registry.c_str(), 1);
    return pid;
  };
  const auto waitFor = [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const std::string otherInstalled = otherRoot + "/opt/ZeranSample";
  for (int round = 1; round <= 20 && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t other = startOther(msMedia + "/zeran-setup", msMedia);
    const SSampleRun install = Install();
    EXPECT_EQ(waitFor(other), 0) << sReadAll(otherSystem + "/stderr.txt");
    EXPECT_EQ(install.sCode, "0") << install.sStderr;
    for (const std::string& log : {sInstalled() + "/InstLog.xml", otherInstalled + "/InstLog.xml"}) {
      const std::string text = sReadAll(log);
      EXPECT_EQ(text.rfind("<?xml", 0), 0u) << log;
      EXPECT_NE(text.find("<SetupParams"), std::string::npos) << log;
      EXPECT_NE(text.find("<Cmd>Path \""), std::string::npos) << log;
    }
    const pid_t otherRemoval = startOther(otherInstalled + "/zeran-setup", otherInstalled);
    const SSampleRun removal = Remove();
    EXPECT_EQ(waitFor(otherRemoval), 0) << sReadAll(otherSystem + "/stderr.txt");
    EXPECT_EQ(removal.sCode, "0") << removal.sStderr;
    ExpectTheStart(start);
    EXPECT_TRUE(oAwait([&] { return !std::filesystem::exists(otherInstalled); }));
    EXPECT_EQ(mFilesBelow(otherRoot), otherStart);
  }
}
