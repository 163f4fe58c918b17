// Runs beside other runs and people: a second installer on the same root is
// refused before it changes anything; without a display the installer never
// waits (the silent run works, help and the code list print, the wizard says
// why it cannot start); a removal leaves a file of the user where it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sample_run.h"

namespace {
class SecondRunsTest : public SampleRunTest {
 protected:
  // The run with standard output in a file too; killed when it has not
  // ended within the time-out (a run that waits for a person).
  struct SOutputRun {
    SSampleRun run;
    std::string sStdout;
    bool oInTime = false;
  };
  SOutputRun RunWithOutput(const std::vector<std::string>& arguments) {
    const std::string output = msSystem + "/stdout.txt";
    std::vector<std::string> all = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > \"" + output + "\"",
                                    msMedia + "/zeran-setup"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const pid_t pid = iSpawn(all.front(), std::vector<std::string>(all.begin() + 1, all.end()), msMedia,
                             sStderrFile(), true);
    SOutputRun result;
    result.oInTime = oAwaitWithin(std::chrono::seconds(30), [&] { return waitpid(pid, &miStatus, WNOHANG) == pid; });
    if (!result.oInTime) {
      kill(pid, SIGKILL);
      waitpid(pid, &miStatus, 0);
    }
    result.run.iStatus = WIFEXITED(miStatus) ? WEXITSTATUS(miStatus) : -1;
    result.run.sCode = sReadAll(sCodeFile());
    result.run.sStderr = sReadAll(sStderrFile());
    result.sStdout = sReadAll(output);
    return result;
  }
  static bool oAwaitWithin(std::chrono::seconds limit, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  int miStatus = 0;
};
}  // namespace

// The first installer holds the root while it copies from a pipe; the
// second, started meanwhile, ends at once with its message and changes
// nothing; the first then ends as if alone.
TEST_F(SecondRunsTest, ASecondInstallerOnTheSameRootIsRefusedBeforeAnyChange) {
  const std::string pipe = msMedia + "/payload/slow";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  InsertInstallCommand("CopyFileLog \"./payload/slow\" \"/opt/ZeranSample/bin\"");
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  const pid_t first = iStart(msMedia + "/zeran-setup", msMedia);
  int writer = -1;
  ASSERT_TRUE(oAwait([&] { return (writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }));
  const auto treeWhileFirstRuns = mTree();
  const auto storeWhileFirstRuns = mRegistryDump();

  const std::string secondCode = msSystem + "/second-code.txt", secondErrors = msSystem + "/second-errors.txt";
  const pid_t second = iSpawn(msMedia + "/zeran-setup", {"-q", "-logFile", secondCode}, msMedia, secondErrors);
  int status = 0;
  ASSERT_EQ(waitpid(second, &status, 0), second);
  EXPECT_EQ(sReadAll(secondCode), "40086");
  EXPECT_NE(sReadAll(secondErrors).find("zeran-setup: 40086: Setup has detected that an installation or "
                                        "uninstallation programme is already running"),
            std::string::npos)
      << sReadAll(secondErrors);
  EXPECT_EQ(mTree(), treeWhileFirstRuns);
  EXPECT_EQ(mRegistryDump(), storeWhileFirstRuns);

  EXPECT_EQ(write(writer, "bytes", 5), 5);
  close(writer);
  const SSampleRun run = Finish(first, msMedia);
  EXPECT_EQ(run.sCode, "0") << run.sVerbose;
  EXPECT_EQ(sReadAll(sInstalled() + "/bin/slow"), "bytes");
  ASSERT_EQ(Remove().sCode, "0");
  EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
  EXPECT_EQ(mRegistryDump(), storeBefore);
}

// The fixture's runs have no display (no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM): each form ends in time with what it needs to say.
TEST_F(SecondRunsTest, WithoutADisplayNoFormWaits) {
  const auto treeBefore = mTree();
  for (const char* help : {"--help", "-h", "-?"}) {
    SCOPED_TRACE(help);
    const SOutputRun run = RunWithOutput({help});
    ASSERT_TRUE(run.oInTime);
    EXPECT_EQ(run.run.iStatus, 0);
    EXPECT_NE(run.sStdout.find("Usage: zeran-setup <optional_parameters>"), std::string::npos) << run.sStdout;
  }
  const SOutputRun codes = RunWithOutput({"-errCodes"});
  ASSERT_TRUE(codes.oInTime);
  EXPECT_EQ(codes.run.iStatus, 0);
  EXPECT_NE(codes.sStdout.find("1007\tUSER_CANCEL\t"), std::string::npos) << codes.sStdout;

  const SOutputRun wizard = RunWithOutput({});
  ASSERT_TRUE(wizard.oInTime);
  EXPECT_EQ(wizard.run.sCode, "40092");
  EXPECT_EQ(wizard.run.iStatus, 1);
  EXPECT_NE(wizard.run.sStderr.find("No display is reachable"), std::string::npos) << wizard.run.sStderr;
  EXPECT_NE(wizard.run.sStderr.find("-q"), std::string::npos) << wizard.run.sStderr;
  EXPECT_EQ(mTree(), treeBefore);

  const SOutputRun silent = RunWithOutput({"-q"});
  ASSERT_TRUE(silent.oInTime);
  EXPECT_EQ(silent.run.sCode, "0") << silent.run.sStderr;
  EXPECT_TRUE(std::filesystem::exists(sInstalled() + "/InstLog.xml"));
  EXPECT_EQ(Remove().sCode, "0");
  EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
}

// Files in the installation folder that the install log does not name (the
// user's, whatever their names) stay, and so does the folder that holds them.
TEST_F(SecondRunsTest, ARemovalLeavesTheUsersFilesInTheFolder) {
  const auto storeBefore = mRegistryDump();
  ASSERT_EQ(Install().sCode, "0");
  std::ofstream(sInstalled() + "/Errors.xml") << "<mine/>";
  std::ofstream(sInstalled() + "/bin/notes.txt") << "my notes";
  ASSERT_EQ(Remove().sCode, "0");
  EXPECT_TRUE(oAwait([&] { return !std::filesystem::exists(sInstalled() + "/purgo"); }));
  EXPECT_EQ(sReadAll(sInstalled() + "/Errors.xml"), "<mine/>");
  EXPECT_EQ(sReadAll(sInstalled() + "/bin/notes.txt"), "my notes");
  for (const char* gone : {"zeran-setup", "libSetup.so", "InstLog.xml", "res", "bin/zeran-hello", "readme.txt"})
    EXPECT_FALSE(std::filesystem::exists(sInstalled() + "/" + gone)) << gone;
  EXPECT_EQ(mRegistryDump(), storeBefore);
}

// A removal's helper waits for every installer to end; one that is still
// waiting when the folder is installed anew takes nothing of the new
// installation, and the removal of that one leaves the root as it was.
TEST_F(SecondRunsTest, AHelperLeftWaitingTakesNothingOfTheNextInstallation) {
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  ASSERT_EQ(Install().sCode, "0");
  const auto installed = mTree();
  // An installer of this test that runs on holds the removal's helper back.
  const pid_t other = iSpawn(msSystem + "/hold/zeran-setup", {"600000"}, msSystem, "/dev/null");
  ASSERT_EQ(Remove().sCode, "0");
  ASSERT_EQ(Install().sCode, "0");
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
  EXPECT_TRUE(oAwaitNoHelper());
  EXPECT_EQ(mTree(), installed);
  ASSERT_EQ(Remove().sCode, "0");
  EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
  EXPECT_EQ(mRegistryDump(), storeBefore);
}
