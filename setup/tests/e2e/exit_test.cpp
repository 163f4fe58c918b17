// The end of the installer, many times over: the wizard cancelled during its
// run and closed, and silent removals. Every run ends with its code, never
// in a crash of the process's exit.
#include <gtest/gtest.h>

#include "sample_run.h"

namespace {
constexpr int giRounds = 50;

class ExitTest : public SampleRunTest {
 public:
  // Ended by its own exit with the code of its code file.
  static void ExpectCleanEnd(const SSampleRun& run) {
    EXPECT_EQ(run.iSignal, 0) << run.sStderr;
    const int code = run.sCode.empty() ? -1 : std::stoi(run.sCode);
    EXPECT_EQ(run.iStatus, code >= 0 && code <= 255 ? code : 1) << run.sCode << "\n" << run.sStderr;
  }
};
// Each loop is a suite of its own, so that each has its own time.
using WizardExitTest = ExitTest;
using RemovalExitTest = ExitTest;
}  // namespace

TEST_F(WizardExitTest, CancelledDuringItsRunItEndsCleanlyEveryTime) {
  std::filesystem::copy_file(ZERAN_WIZARD_DRIVER_SETUP, msMedia + "/zeran-setup",
                             std::filesystem::copy_options::overwrite_existing);
  const auto treeBefore = mTree();
  for (int round = 0; round < giRounds && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    const SSampleRun run = Run(msMedia + "/zeran-setup", msMedia, {});
    ExpectCleanEnd(run);
    // The cancel comes while the run works; should the run have been done
    // first, it ends as installed and is removed.
    EXPECT_TRUE(run.sCode == "1007" || run.sCode == "0") << run.sCode << "\n" << run.sVerbose;
    if (run.sCode == "0") ExpectCleanEnd(Remove());
    EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
  }
}

TEST_F(RemovalExitTest, SilentRemovalsEndCleanlyEveryTime) {
  const auto treeBefore = mTree();
  for (int round = 0; round < giRounds && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    ExpectCleanEnd(Install());
    const SSampleRun removal = Remove();
    ExpectCleanEnd(removal);
    EXPECT_EQ(removal.sCode, "0") << removal.sVerbose;
    EXPECT_TRUE(oAwaitRemoved(sInstalled()));
  }
  EXPECT_EQ(mTreeOnceItIs(treeBefore), treeBefore);
}
