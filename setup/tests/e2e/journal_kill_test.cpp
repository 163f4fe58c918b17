// Runs killed at every step of their journal (the installer's test hook
// kills itself at the step asked for): an install, an update from 1.0 to
// 1.1 and a removal. After the next run the tree below the system root and
// the registry are exactly those of one version, the settings the user
// edited kept, and the uninstall entry then removes everything.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sample_run.h"

namespace {
class JournalKillTest : public SampleRunTest {
 protected:
  void SetUp() override {
    SampleRunTest::SetUp();
    MakeUpdateMedium();
  }
  void TearDown() override {
    unsetenv("ZERAN_SETUP_KILL_AT_STEP");
    SampleRunTest::TearDown();
  }
  // 1.0 installed and its settings edited by the user.
  void InstallAndEdit() {
    ASSERT_EQ(Install().sCode, "0");
    std::ofstream(sInstalled() + "/settings.ini") << "[zeran]\nlevel=7\n";
  }
  // A run killed at the step; the environment of the other runs stays clean.
  SSampleRun KilledAt(int step, const std::function<SSampleRun()>& run) {
    setenv("ZERAN_SETUP_KILL_AT_STEP", std::to_string(step).c_str(), 1);
    SSampleRun killed = run();
    unsetenv("ZERAN_SETUP_KILL_AT_STEP");
    return killed;
  }
};

constexpr int giMostSteps = 60;
}  // namespace

TEST_F(JournalKillTest, AnUpdateKilledAtEveryStepIsUndoneOrFinishedByTheNextRun) {
  const SState start = State();
  InstallAndEdit();
  const SState installed = State();
  const SSampleRun update = Update();
  ASSERT_EQ(update.sCode, "0");
  const SState updated = State();
  ASSERT_NE(installed.first, updated.first);
  // The user's settings stay, the new ones lie beside them; the log says so.
  EXPECT_EQ(sReadAll(sInstalled() + "/settings.ini"), "[zeran]\nlevel=7\n");
  EXPECT_EQ(sReadAll(sInstalled() + "/settings.ini.new"), "[zeran]\nlevel=2\ncolour=blue\n");
  EXPECT_EQ(sReadAll(sInstalled() + "/readme.txt"), "the read-me of 1.1");
  EXPECT_NE(update.sVerbose.find("Kept the file the user changed: /opt/ZeranSample/settings.ini; the new one is "
                                 "/opt/ZeranSample/settings.ini.new"),
            std::string::npos)
      << update.sVerbose;
  ExpectRemovedToTheStart(start);
  bool sawRollback = false, sawFinish = false;
  for (int step = 1; step <= giMostSteps && !HasFailure(); ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    InstallAndEdit();
    const SSampleRun killed = KilledAt(step, [&] { return Update(); });
    if (killed.iSignal != SIGKILL) {  // past the last step: the update ran to its end
      EXPECT_EQ(killed.sCode, "0") << killed.sVerbose;
      EXPECT_EQ(State(), updated);
      EXPECT_TRUE(sawRollback && sawFinish);
      ExpectRemovedToTheStart(start);
      return;
    }
    const SSampleRun next = Update();
    EXPECT_EQ(next.sCode, "40092") << next.sVerbose;
    const SState after = State();
    if (next.sStderr.find("This run has undone it") != std::string::npos) {
      sawRollback = true;
      EXPECT_EQ(after, installed) << next.sStderr;
    } else {
      sawFinish = true;
      EXPECT_NE(next.sStderr.find("This run has finished it"), std::string::npos) << next.sStderr;
      EXPECT_EQ(after, updated) << next.sStderr;
    }
    ExpectRemovedToTheStart(start);
  }
  FAIL() << "the update did not end within " << giMostSteps << " steps";
}

// The uninstall entry, run on what a killed update left, brings it back to
// one version too; run again, it removes everything.
TEST_F(JournalKillTest, TheUninstallEntryWorksAfterAKilledUpdate) {
  const SState start = State();
  InstallAndEdit();
  const SState installed = State();
  ASSERT_EQ(KilledAt(3, [&] { return Update(); }).iSignal, SIGKILL);
  const SSampleRun entry = Remove();
  EXPECT_EQ(entry.sCode, "40092") << entry.sVerbose;
  EXPECT_EQ(State(), installed);
  ExpectRemovedToTheStart(start);
}

TEST_F(JournalKillTest, AnInstallOrARemovalKilledAtEveryStepIsFinishedByTheNextRemoval) {
  const SState start = State();
  struct SCase {
    const char* pcName;
    std::function<void()> prepare;  // the state the run starts from
    std::function<SSampleRun()> run;
  };
  const SCase cases[] = {{"install", [] {}, [&] { return Install(); }},
                         {"removal", [&] { ASSERT_EQ(Install().sCode, "0"); }, [&] { return Remove(); }}};
  for (const SCase& test : cases) {
    for (int step = 1;; ++step) {
      SCOPED_TRACE(std::string(test.pcName) + " killed at step " + std::to_string(step));
      ASSERT_LE(step, giMostSteps) << "the run did not end";
      test.prepare();
      const SSampleRun killed = KilledAt(step, test.run);
      if (killed.iSignal != SIGKILL) {  // past the last step
        EXPECT_EQ(killed.sCode, "0") << killed.sVerbose;
        if (std::string(test.pcName) == "install") ExpectRemovedToTheStart(start);
        ExpectTheStart(start);
        break;
      }
      // The next run: the uninstall entry while it is there, else the
      // medium, which finds what the killed run left and undoes it.
      const bool entry = std::filesystem::exists(sInstalled() + "/zeran-setup") &&
                         std::filesystem::exists(sInstalled() + "/res/Setup.xml");
      const SSampleRun next = entry ? Remove() : Install();
      if (!entry && next.sCode == "0") {
        ExpectRemovedToTheStart(start);  // nothing was left: the medium installed anew
      } else {
        EXPECT_TRUE(next.sCode == "0" || next.sCode == "40092") << next.sCode << "\n" << next.sVerbose;
        ExpectTheStart(start, next.sVerbose);
      }
      if (HasFailure()) return;
    }
  }
}
