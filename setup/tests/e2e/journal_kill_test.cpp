// Runs killed at every step of their journal (the installer's test hook
// kills itself at the step asked for): an install, an update from 1.0 to
// 1.1 and a removal. At every step the uninstall entry is complete (its
// program, description and log) or nothing of the installation is left;
// after the next run, the entry's or the medium's, the tree below the system
// root and the registry are exactly those of one version, the settings the
// user edited kept, the message names the run that was interrupted, and the
// uninstall entry then removes everything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "sample_run.h"

namespace {
class JournalKillTest : public SampleRunTest {
 protected:
  void SetUp() override {
    SampleRunTest::SetUp();
    MakeUpdateMedium();
    // Every one of the installer's own files differs in 1.1 (bytes after the
    // end of a program or library change nothing of what it does), so that
    // the update replaces each of them.
    for (const char* name : gpcOwnFiles) std::ofstream(msUpdate + "/" + name, std::ios::app) << "\n<!-- 1.1 -->\n";
  }
  // The installer's own files in the installation folder, in the order the
  // update replaces them.
  static constexpr const char* gpcOwnFiles[] = {"purgo",         "zeran-setup", "res/Language.xml",
                                                "res/Setup.xml", "libSetup.so", "res/Appl.ico"};
  // The uninstall entry can start: its program, description and log are
  // there (none missing for a moment of an update). Notes which of the
  // moments of replacing an own file the kill met: the installed bytes kept
  // aside while still at their path, the new copy written beside them.
  void ExpectTheEntryThere(const SState& installed, std::set<std::string>& moments) {
    EXPECT_EQ(access((sInstalled() + "/zeran-setup").c_str(), X_OK), 0);
    EXPECT_TRUE(std::filesystem::exists(sInstalled() + "/InstLog.xml"));
    const auto now = mTree();
    for (const char* name : gpcOwnFiles) {
      const std::string path = sInstalled() + "/" + name;
      EXPECT_TRUE(std::filesystem::exists(path)) << name;
      if (std::filesystem::exists(path + ".zeran-new")) moments.insert(name + std::string(": the new copy beside it"));
      const auto before = installed.first.find(path.substr(sRoot().size()));
      if (std::filesystem::exists(path + ".tmprs") && before != installed.first.end() &&
          now.at(path.substr(sRoot().size())) == before->second)
        moments.insert(name + std::string(": kept aside, still in place"));
    }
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

// The install and the removal on their own: each suite runs in its own time.
class RunKillTest : public JournalKillTest {};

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
  for (const char* name : gpcOwnFiles)
    EXPECT_EQ(sReadAll(sInstalled() + "/" + name), sReadAll(msUpdate + "/" + name)) << name;
  ExpectRemovedToTheStart(start);
  bool sawRollback = false, sawFinish = false;
  std::set<std::string> moments;
  for (int step = 1; step <= giMostSteps && !HasFailure(); ++step) {
    // The next run is the uninstall entry (the installed copy), then, on the
    // same step once more, the update's medium.
    for (const bool entry : {true, false}) {
      SCOPED_TRACE(std::string(entry ? "the uninstall entry" : "the medium") + " after the update killed at step " +
                   std::to_string(step));
      InstallAndEdit();
      const SSampleRun killed = KilledAt(step, [&] { return Update(); });
      if (killed.iSignal != SIGKILL) {  // past the last step: the update ran to its end
        EXPECT_EQ(killed.sCode, "0") << killed.sVerbose;
        EXPECT_EQ(State(), updated);
        EXPECT_TRUE(sawRollback && sawFinish);
        ExpectRemovedToTheStart(start);
        for (const char* name : gpcOwnFiles)
          for (const char* moment : {": kept aside, still in place", ": the new copy beside it"})
            EXPECT_TRUE(moments.count(name + std::string(moment))) << "no kill met " << name << moment;
        return;
      }
      ExpectTheEntryThere(installed, moments);
      const SSampleRun next = entry ? Remove() : Update();
      EXPECT_EQ(next.sCode, "40092") << next.sVerbose;
      const SState after = State();
      if (next.sStderr.find("The update of Zeran Sample in /opt/ZeranSample was interrupted. This run has undone it") !=
          std::string::npos) {
        sawRollback = true;
        EXPECT_EQ(after, installed) << next.sStderr;
      } else {
        sawFinish = true;
        EXPECT_NE(next.sStderr.find("The update of Zeran Sample in /opt/ZeranSample was interrupted when it was "
                                    "complete already. This run has finished it"),
                  std::string::npos)
            << next.sStderr;
        EXPECT_EQ(after, updated) << next.sStderr;
      }
      ExpectRemovedToTheStart(start);
    }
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

TEST_F(RunKillTest, AnInstallOrARemovalKilledAtEveryStepIsFinishedByTheNextRun) {
  const SState start = State();
  // Which run comes next: the uninstall entry while it is there, else the
  // medium, which finds what the killed run left and undoes it; or only one
  // of them.
  enum class eNext { EntryElseMedium, Entry, Medium };
  struct SCase {
    const char* pcName;
    std::function<void()> prepare;  // the state the run starts from
    std::function<SSampleRun()> run;
    eNext eNextRun;
    const char* pcInterrupted;  // how the next run names what it finishes
  };
  const auto installed = [&] { ASSERT_EQ(Install().sCode, "0"); };
  const SCase cases[] = {
      {"install", [] {}, [&] { return Install(); }, eNext::EntryElseMedium, "The installation of Zeran Sample"},
      {"removal, then the entry", installed, [&] { return Remove(); }, eNext::Entry, "The removal of Zeran Sample"},
      {"removal, then the medium", installed, [&] { return Remove(); }, eNext::Medium, "The removal of Zeran Sample"}};
  for (const SCase& test : cases) {
    const bool removal = test.eNextRun != eNext::EntryElseMedium;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(std::string(test.pcName) + ", killed at step " + std::to_string(step));
      ASSERT_LE(step, giMostSteps) << "the run did not end";
      test.prepare();
      const SSampleRun killed = KilledAt(step, test.run);
      if (killed.iSignal != SIGKILL) {  // past the last step
        EXPECT_EQ(killed.sCode, "0") << killed.sVerbose;
        if (!removal) ExpectRemovedToTheStart(start);
        ExpectTheStart(start);
        break;
      }
      EXPECT_TRUE(oAwaitNoHelper());  // a helper the killed run started has done its work
      const bool left = std::filesystem::exists(sInstalled() + "/InstLog.xml");
      const bool entry = std::filesystem::exists(sInstalled() + "/zeran-setup") &&
                         std::filesystem::exists(sInstalled() + "/res/Setup.xml");
      // A killed removal leaves the uninstall entry with its log, or nothing.
      if (removal) {
        EXPECT_EQ(entry, left);
        EXPECT_EQ(std::filesystem::exists(sInstalled()), left);
      }
      if (test.eNextRun == eNext::Entry && !entry) {
        ExpectTheStart(start);
        continue;
      }
      const bool byEntry = test.eNextRun == eNext::Entry || (test.eNextRun == eNext::EntryElseMedium && entry);
      const SSampleRun next = byEntry ? Remove() : Install();
      if (!left && !byEntry && next.sCode == "0") {
        ExpectRemovedToTheStart(start);  // nothing was left: the medium installed anew
      } else {
        // A killed install whose log was complete is an installation.
        if (removal || next.sCode != "0") {
          EXPECT_EQ(next.sCode, "40092") << next.sVerbose;
          EXPECT_NE(next.sStderr.find(test.pcInterrupted), std::string::npos) << next.sStderr;
          EXPECT_NE(next.sStderr.find("/opt/ZeranSample was interrupted. This run "), std::string::npos) << next.sStderr;
        }
        ExpectTheStart(start, next.sVerbose);
      }
      if (HasFailure()) return;
    }
  }
}
