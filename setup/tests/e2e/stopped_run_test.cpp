// An install stopped in the middle of a copy: killed, its log on disk holds
// every change made so far and the next run undoes them; stopped by SIGTERM,
// it undoes them itself as a cancel does. The copy reads a pipe that the
// test feeds, so the test chooses the moment.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sample_run.h"

namespace {
class StoppedRunTest : public SampleRunTest {
 protected:
  void SetUp() override {
    SampleRunTest::SetUp();
    msPipe = msMedia + "/payload/slow";
    ASSERT_EQ(mkfifo(msPipe.c_str(), 0644), 0);
    // Last, after the files, the service and the menu entry.
    InsertInstallCommand("CopyFileLog \"./payload/slow\" \"/opt/ZeranSample/bin\"");
  }
  void TearDown() override {
    if (miWriter >= 0) close(miWriter);
    SampleRunTest::TearDown();
  }
  // Starts the install and waits until the copy from the pipe has written
  // the first bytes to the target.
  pid_t iStartAndWaitInTheCopy() {
    const pid_t pid = iStart(msMedia + "/zeran-setup", msMedia);
    // The run opens the pipe when it reaches the copy.
    EXPECT_TRUE(oAwait([&] { return (miWriter = open(msPipe.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }));
    EXPECT_EQ(write(miWriter, "partial", 7), 7);
    const std::string target = sInstalled() + "/bin/slow";
    EXPECT_TRUE(oAwait([&] {
      std::error_code error;
      return std::filesystem::file_size(target, error) == 7;
    }));
    return pid;
  }
  // The verbose log of the run in progress, which writes it beside itself.
  std::string sVerboseLogOfTheMedium() const {
    for (const auto& entry : std::filesystem::directory_iterator(msMedia))
      if (entry.path().filename().string().rfind("Setup.Verbose.", 0) == 0) return sReadAll(entry.path());
    return {};
  }
  std::string msPipe;
  int miWriter = -1;
};
}  // namespace

TEST_F(StoppedRunTest, AKilledInstallIsUndoneByTheNextRun) {
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  const pid_t pid = iStartAndWaitInTheCopy();
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  const SSampleRun killed = Finish(pid, msMedia);
  EXPECT_EQ(killed.iSignal, SIGKILL);
  // Each change is in the log before it was made, the copy in progress too.
  const std::string log = sReadAll(sInstalled() + "/InstLog.xml");
  for (const char* record : {"/opt/ZeranSample/bin/zeran-hello", "zeran-sample", "Zeran Sample.desktop",
                             "/opt/ZeranSample/bin/slow"})
    EXPECT_NE(log.find(record), std::string::npos) << record << "\n" << log;
  close(miWriter);
  miWriter = -1;

  // The next run finds the cut-off log, says so and undoes what it records.
  const SSampleRun next = Install();
  EXPECT_EQ(next.sCode, "40092") << next.sVerbose;
  EXPECT_NE(next.sStderr.find("was interrupted"), std::string::npos) << next.sStderr;
  EXPECT_TRUE(oAwaitRemoved(sInstalled()));
  EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
  EXPECT_EQ(mRegistryDump(), storeBefore);
}

TEST_F(StoppedRunTest, SigtermStopsAtTheNextStepAndUndoesLikeCancel) {
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  const pid_t pid = iStartAndWaitInTheCopy();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  // Once the installer has noted the stop, the copy in progress ends; the
  // run stops after it.
  EXPECT_TRUE(oAwait([&] { return sVerboseLogOfTheMedium().find("Stop signal: ") != std::string::npos; }));
  EXPECT_EQ(write(miWriter, "-rest", 5), 5);
  close(miWriter);
  miWriter = -1;
  const SSampleRun run = Finish(pid, msMedia);
  EXPECT_EQ(run.iSignal, 0);
  EXPECT_EQ(run.sCode, "1007") << run.sVerbose;
  EXPECT_TRUE(oAwaitRemoved(sInstalled()));
  EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
  EXPECT_EQ(mRegistryDump(), storeBefore);
}
