// The structured module types print as a technician reads them: jobs drawn
// from three seeds in English and one in German (make_records_job.py: schedules with the maintenance
// allocation chart, wire, equipment and harness lists, repositories and the
// references to their items across modules, fault isolation, fault records,
// parts data, a knowledge check and the other parts of a learning module,
// warnings and cautions, tools named by their reference, person
// requirements) are published, their logs hold no message of content left
// unhandled, and
// their PDFs checked by records_check.py: every value in its table's row and
// column (pdftotext -bbox), the texts in their order, no element or
// attribute name of the issue-4 schemas and no identifier as text. The
// pages of the first seed are left as pictures ("records-pages/").
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "pressel_test_helpers.h"
#include "sample/release_installation.h"

namespace records_edition_test {
namespace fs = std::filesystem;
using sample_test::iRunProgram;
using sample_test::oHasProgram;

std::string sScripts() { return std::string(ZERAN_TEST_DATA) + "/../print/"; }
std::string sConfig() { return std::string(PRESSEL_CONFIG) + "/css/"; }

TEST(RecordsEdition, TablesReferencesAndNamesAsATechnicianReadsThem) {
  const struct {
    int seed;
    std::string lang;
    std::string pdf;
  } cases[] = {{1, "en", "PubOut/PRNT-00000-00003-00_en-US/Release/PDF/Pub_en.pdf"},
               {2, "en", "PubOut/PRNT-00000-00003-00_en-US/Release/PDF/Pub_en.pdf"},
               {3, "en", "PubOut/PRNT-00000-00003-00_en-US/Release/PDF/Pub_en.pdf"},
               {4, "de", "PubOut/PRNT-00000-00003-00_de-DE/Release/PDF/Pub_de.pdf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + c.lang);
    sample_test::CReleaseInstallation temp(true, "PRNT");
    const std::string scratch = temp / "scratch.txt";
    if (!oHasProgram("pdftotext", scratch)) GTEST_SKIP() << "pdftotext";
    const std::string job = "recordsjob";
    ASSERT_EQ(iRunProgram({"python3", sScripts() + "make_records_job.py", temp / job, "--seed", std::to_string(c.seed),
                           "--lang", c.lang},
                          scratch),
              0)
        << GetFile(scratch);
    ASSERT_EQ(temp.iPublish(job, c.lang), 0) << temp.sOutput() << temp.sErrors();
    // Every repository, learning part and form of a part's description is handled: no content reported
    // as not implemented, printed for want of a template or named as a part nothing describes.
    for (const sample_test::SLogEntry& e : sample_test::vLogEntries(GetFile(temp / (job + "/Log.xml"))))
      EXPECT_TRUE(e.sId != "36749" && e.sId != "36854" && e.sId != "36881") << e.sId << " " << e.sText;
    const std::string report = temp / "check.txt";
    EXPECT_EQ(iRunProgram({"python3", sScripts() + "records_check.py", temp / c.pdf, temp / (job + "/Input"),
                           temp / (job + "/expect.json"), sScripts() + "element_names_issue4.txt",
                           sConfig() + "pub_" + c.lang + ".xsl"},
                          report),
              0)
        << GetFile(report);
    if (c.seed == 1 && oHasProgram("pdftoppm", scratch)) {
      const fs::path folder = fs::current_path() / "records-pages";
      fs::remove_all(folder);
      fs::create_directories(folder);
      EXPECT_EQ(iRunProgram({"pdftoppm", "-r", "60", "-png", temp / c.pdf, (folder / "page").string()}, scratch), 0);
    }
  }
}

// Both languages name the same words: a word one of them lacks stops the
// transformation of every module of that language.
TEST(RecordsEdition, EnglishAndGermanSheetsHoldTheSameWords) {
  const auto words = [](const std::string& sheet) {
    const std::string text = GetFile(sConfig() + sheet);
    std::set<std::string> names;
    const std::regex variable("<xsl:variable name=\"(w[A-Za-z]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), variable); it != std::sregex_iterator(); ++it)
      names.insert((*it)[1]);
    return names;
  };
  const std::set<std::string> english = words("pub_en.xsl");
  EXPECT_GT(english.size(), 50u);
  EXPECT_EQ(english, words("pub_de.xsl"));
}
}  // namespace records_edition_test
