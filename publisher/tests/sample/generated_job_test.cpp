// A release job over generated issue-4.1 files with the default
// configuration: modules of every schema name of the catalogue, the files of
// the issue that are no data modules, CGM and PNG figures. With a schema
// missing from the catalogue its modules are placeholders, each named with
// the entry it misses, and the rest is published.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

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
    // Each description names itself and the catalogue entry it misses, and
    // the run publishes the rest; the reason comes on standard error.
    ASSERT_FALSE(majors.empty());
    for (const std::string& major : majors)
      if (major.rfind("36649: ", 0) != 0)  // the summary's count
        EXPECT_TRUE(std::regex_search(major, std::regex("^36564: Data module &apos;Input/DMC-GEN-[^ ]*-040A-[^ ]*\\.xml&apos; "
                                                      "declares the schema .*\\(&apos;DTDs/S1000D-Schema/S1000D_4-1/"
                                                      "descript\\.xsd&apos;\\)")))
          << major;
    EXPECT_NE(temp.sErrors().find("pressel-run: published with errors"), std::string::npos) << temp.sErrors();
    EXPECT_TRUE(fs::is_regular_file(temp / "PubOut/GEN-00000-00001-00_en-US/Release/PDF/Pub_en.pdf"));
  }
}
}  // namespace generated_job_test
