// A release job over generated issue-4.1 files with the default
// configuration: modules of every schema name of the catalogue, the files of
// the issue that are no data modules, CGM and PNG figures. With a schema
// missing from the catalogue the run fails and says why.
#include <gtest/gtest.h>

#include <filesystem>

#include "pressel_test_helpers.h"
#include "release_installation.h"

namespace generated_job_test {
namespace fs = std::filesystem;
using namespace sample_test;

TEST(GeneratedJob, EverySchemaNameOfTheCatalogue) {
  struct SCase {
    const char* removed;  // a schema taken out of the catalogue
    int exitCode;
  } cases[] = {{"", 0}, {"descript.xsd", 1}};
  for (const SCase& c : cases) {
    CReleaseInstallation temp;
    temp.AddModel(8, "GEN");
    ASSERT_EQ(iRunProgram({"python3", std::string(PRESSEL_SAMPLE) + "/../../tests/sample/make_job.py", temp / "gen"},
                          temp / "make.txt"),
              0)
        << GetFile(temp / "make.txt");
    const std::string removed = temp / (std::string("DTDs/S1000D-Schema/S1000D_4-1/") + c.removed);
    if (*c.removed != '\0') fs::remove(removed);
    EXPECT_EQ(temp.iPublish("gen"), c.exitCode) << c.removed << temp.sErrors() << temp.sOutput();
    std::vector<std::string> majors;
    for (const SLogEntry& e : vLogEntries(GetFile(temp / "gen/Log.xml"))) {
      if (e.sType == "Major" || e.sType == "Critical") majors.push_back(e.sId + ": " + e.sText);
    }
    if (*c.removed == '\0') {
      EXPECT_TRUE(majors.empty()) << majors.front();
      const std::string state = temp / "PubOut/GEN-00000-00001-00_en-US/Release";
      EXPECT_TRUE(fs::is_regular_file(state + "/PDF/Pub_en.pdf"));
      EXPECT_TRUE(fs::is_regular_file(state + "/Images/SVG/ICN-GEN-A-000000-A-00000-00001-A-01-1.svg"));
      EXPECT_TRUE(fs::is_regular_file(state + "/Images/ICN-GEN-A-000000-A-00000-00003-A-01-1.png"));
      continue;
    }
    // The first description names the schema it misses and the run stops;
    // the reason comes on standard error.
    const std::string missing = "File 'DTDs/S1000D-Schema/S1000D_4-1/descript.xsd' was not found.";
    ASSERT_FALSE(majors.empty());
    EXPECT_EQ(majors.front(), "39014: File &apos;DTDs/S1000D-Schema/S1000D_4-1/descript.xsd&apos; was not found.");
    EXPECT_NE(temp.sErrors().find("pressel-run: Major 39014: " + missing), std::string::npos) << temp.sErrors();
  }
}
}  // namespace generated_job_test
