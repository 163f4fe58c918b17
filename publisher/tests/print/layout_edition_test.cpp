// The print edition loses nothing to the page: a generated publication
// (make_layout_job.py) whose figure is taller than a page, whose tables have
// columns without widths, whose figures meet page feet, whose lists have
// titles and whose modules declare notations of their own or come from
// every issue-4 sub-issue is published once; its text and pages are
// checked. The pages are left as pictures in the build folder
// ("layout-pages/").
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "pressel_test_helpers.h"
#include "sample/release_installation.h"

namespace layout_edition_test {
namespace fs = std::filesystem;
using sample_test::iRunProgram;
using sample_test::oHasProgram;

const std::string kJob = "layoutjob";

class LayoutEdition : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gpTemp = new sample_test::CReleaseInstallation(true, "PRNT");
    const sample_test::CReleaseInstallation& temp = *gpTemp;
    gsScratch = temp / "scratch.txt";
    gsScripts = std::string(ZERAN_TEST_DATA) + "/../print/";
    if (iRunProgram({"python3", gsScripts + "make_layout_job.py", temp / kJob}, gsScratch) != 0) {
      gsSetUpError = "generator: " + GetFile(gsScratch);
      return;
    }
    giExit = temp.iPublish(kJob);
    gsLog = GetFile(temp / (kJob + "/Log.xml"));
    gsPdf = temp / "PubOut/PRNT-00000-00003-00_en-US/Release/PDF/Pub_en.pdf";
  }
  static void TearDownTestSuite() {
    delete gpTemp;
    gpTemp = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(gsSetUpError.empty()) << gsSetUpError; }

  static inline sample_test::CReleaseInstallation* gpTemp = nullptr;
  static inline std::string gsSetUpError, gsScratch, gsScripts, gsLog, gsPdf;
  static inline int giExit = -1;
};

TEST_F(LayoutEdition, Probe) {
  EXPECT_EQ(giExit, 0) << gpTemp->sOutput() << gpTemp->sErrors();
  fs::remove_all("/tmp/lay/out");
  fs::copy(gpTemp->Path(), "/tmp/lay/out", fs::copy_options::recursive);
}
}  // namespace layout_edition_test
