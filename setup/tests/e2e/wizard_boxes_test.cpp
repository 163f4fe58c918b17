// The wizard's boxes as a person meets them, through the driven installer on
// an offscreen display: each box stands over the wizard and speaks the
// wizard's language, its buttons too.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sample_run.h"

namespace {
class WizardBoxesTest : public SampleRunTest {
 protected:
  void SetUp() override {
    SampleRunTest::SetUp();
    std::filesystem::copy_file(ZERAN_WIZARD_DRIVER_SETUP, msMedia + "/zeran-setup",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    unsetenv("ZERAN_DRIVER_LET_RUN");
    unsetenv("ZERAN_DRIVER_LEAVE_BOXES");
    SampleRunTest::TearDown();
  }
  // The lines of standard error that the driver wrote for the boxes.
  static std::vector<std::string> vBoxLines(const std::string& errors) {
    std::vector<std::string> lines;
    for (std::size_t at = errors.find("box"); at != std::string::npos; at = errors.find("\nbox", at + 1)) {
      const std::size_t from = errors[at] == '\n' ? at + 1 : at;
      lines.push_back(errors.substr(from, errors.find('\n', from) - from));
    }
    return lines;
  }
};
}  // namespace

// With the verbose log on, a failed command's own report and its details
// (40163) both open over the wizard, one after the other.
TEST_F(WizardBoxesTest, AFailedCommandsBoxesStandOverTheWizard) {
  InsertInstallCommand("CopyFile \"./payload/missing\" \"/opt/ZeranSample\"", true);
  setenv("ZERAN_DRIVER_LET_RUN", "1", 1);
  const auto treeBefore = mTree();
  const SSampleRun run = Run(msMedia + "/zeran-setup", msMedia, {});
  EXPECT_EQ(run.sCode, "40020") << run.sStderr;
  const std::vector<std::string> boxes = vBoxLines(run.sStderr);
  ASSERT_EQ(boxes.size(), 2u) << run.sStderr;
  EXPECT_EQ(boxes[0].rfind("box: Veltrona\xc2\xae Setup [OK]: File \"./payload/missing\" cannot be copied", 0), 0u)
      << boxes[0];
  EXPECT_EQ(boxes[1], "box: Veltrona\xc2\xae Setup [OK]: Ooooops...");
  EXPECT_NE(run.sVerbose.find("Command = CopyFile"), std::string::npos) << run.sVerbose;
  EXPECT_TRUE(oAwait([&] { return mTree() == treeBefore; }));
}

// The question of a Cancel during the run, in German and in English.
TEST_F(WizardBoxesTest, TheCancelQuestionSpeaksTheWizardsLanguage) {
  struct SRow {
    const char* pcLanguage;
    const char* pcBox;
  };
  for (const SRow& row : {SRow{"de", "box: Abbrechen [&Ja, &Nein]: "}, SRow{"en", "box: Abort [&Yes, &No]: "}}) {
    SCOPED_TRACE(row.pcLanguage);
    const SSampleRun run = Run(msMedia + "/zeran-setup", msMedia, {"-Language", row.pcLanguage});
    if (run.sCode == "0") {
      Remove();  // the run was done before the question came
      continue;
    }
    EXPECT_EQ(run.sCode, "1007") << run.sStderr;
    const std::vector<std::string> boxes = vBoxLines(run.sStderr);
    ASSERT_EQ(boxes.size(), 1u) << run.sStderr;
    EXPECT_EQ(boxes[0].rfind(row.pcBox, 0), 0u) << boxes[0];
    EXPECT_TRUE(oAwaitRemoved(sInstalled()));
  }
}

// A stop signal while a failed command's report waits for an answer: the
// one signal ends the run (its details are not asked for afterwards), and
// the run is undone.
TEST_F(WizardBoxesTest, OneStopSignalEndsTheRunWhileAnErrorBoxIsOpen) {
  InsertInstallCommand("CopyFile \"./payload/missing\" \"/opt/ZeranSample\"");
  setenv("ZERAN_DRIVER_LET_RUN", "1", 1);
  setenv("ZERAN_DRIVER_LEAVE_BOXES", "1", 1);
  const auto treeBefore = mTree();
  const pid_t pid = iStart(msMedia + "/zeran-setup", msMedia, {});
  ASSERT_TRUE(oAwait([&] { return sReadAll(sStderrFile()).find("box: ") != std::string::npos; }));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  const bool ended = oAwait([&] { return waitpid(pid, nullptr, WNOHANG) == pid; });
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  ASSERT_TRUE(ended) << sReadAll(sStderrFile());
  EXPECT_EQ(vBoxLines(sReadAll(sStderrFile())).size(), 1u) << sReadAll(sStderrFile());
  EndHold();
  EXPECT_TRUE(oAwait([&] { return mTree() == treeBefore; }));
}
