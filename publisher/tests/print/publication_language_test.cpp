// The language of a publication: a German publication prints German labels,
// one in any other language English ones; the edition's file carries the
// publication's language, a module of the publication's language gets no
// language warning and one of another language does, and the print date is
// the run's time in the form of the publication's language. Publications of
// the generator (tests/generator) with one module switched to another
// language.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <regex>

#include "fundel/strings.h"
#include "pressel_test_helpers.h"
#include "sample/release_installation.h"

namespace publication_language_test {
namespace fs = std::filesystem;
using sample_test::iRunProgram;

// The local time in the strftime form.
std::string sLocalTime(std::time_t time, const char* form) {
  std::tm parts{};
  localtime_r(&time, &parts);
  char text[64];
  std::strftime(text, sizeof(text), form, &parts);
  return text;
}

TEST(PublicationLanguage, LabelsFileNameWarningsAndPrintDate) {
  const struct {
    const char* language;  // of the publication and its modules
    const char* other;     // the language code of the one other module
    const char* file;      // of the edition
    const char* dateForm;
    std::vector<std::string> labels, foreign;
  } cases[] = {
      {"de-DE", "en", "Pub_de.pdf", "%d.%m.%Y %H:%M", {"Inhaltsverzeichnis", "Seite 1 von", "Druckdatum:"},
       {"Table of Content", "Page 1 of", "Print date"}},
      {"fr-FR", "de", "Pub_fr.pdf", "%d/%m/%Y %H:%M", {"Table of Content", "Page 1 of", "Print date:", "Fig 1"},
       {"Inhaltsverzeichnis", "Seite", "Bild 1", "Druckdatum"}},
      {"ja-JP", "de", "Pub_ja.pdf", "%Y/%m/%d %H:%M", {"Table of Content", "Page 1 of", "Print date:", "Fig 1"},
       {"Inhaltsverzeichnis", "Seite", "Bild 1", "Druckdatum"}},
  };
  sample_test::CReleaseInstallation temp(true, "PRNT");
  const std::string scratch = temp / "scratch.txt";
  const std::string generator = std::string(ZERAN_TEST_DATA) + "/../generator/make_generated_job.py";
  for (const auto& c : cases) {
    const std::string language = c.language;
    const std::string job = "job-" + language;
    ASSERT_EQ(iRunProgram({"python3", generator, temp / job, "--seed", "7", "--modules", "8", "--types",
                           "descript,proced,frontmatter", "--language", language},
                          scratch),
              0)
        << GetFile(scratch);
    // The first descriptive module in another language.
    const std::string own = language.substr(0, 2);
    const std::string moved = temp / (job + "/Input/DMC-PRNT-A-00-00-00-00A-040A-D_001-00_" +
                                      sToUpper(language) + ".xml");
    const std::string text = GetFile(moved);
    const std::string attribute = "languageIsoCode=\"" + own + "\"";
    const std::size_t at = text.find(attribute);
    ASSERT_NE(at, std::string::npos) << moved;
    PutFile(moved, text.substr(0, at) + "languageIsoCode=\"" + c.other + "\"" + text.substr(at + attribute.size()));

    const std::time_t start = std::time(nullptr);
    EXPECT_EQ(temp.iPublish(job), 0) << language << temp.sOutput() << temp.sErrors();
    const std::time_t end = std::time(nullptr);
    const std::string pdfFolder = temp / ("PubOut/PRNT-00000-00009-00_" + language + "/Release/PDF");
    const std::string pdf = pdfFolder + "/" + c.file;
    ASSERT_TRUE(fs::is_regular_file(pdf)) << language << ": " << pdf;
    EXPECT_EQ(std::distance(fs::directory_iterator(pdfFolder), fs::directory_iterator()), 3) << language
        << ": the edition, IVZ.xml and PDFFileList.txt only";

    std::vector<std::string> warnings;
    for (const sample_test::SLogEntry& entry : sample_test::vLogEntries(GetFile(temp / (job + "/Log.xml"))))
      if (entry.sId == "36343") warnings.push_back(entry.sText);
    ASSERT_EQ(warnings.size(), 1u) << language << ": one language warning, for the module in another language";
    EXPECT_NE(warnings[0].find("(" + std::string(c.other) + ")"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("(" + own + ")"), std::string::npos) << warnings[0];

    ASSERT_EQ(iRunProgram({"pdftotext", pdf, temp / "pub.txt"}, scratch), 0) << GetFile(scratch);
    const std::string pages = std::regex_replace(GetFile(temp / "pub.txt"), std::regex("\\s+"), " ");
    for (const std::string& label : c.labels) EXPECT_NE(pages.find(label), std::string::npos) << language << ": " << label;
    for (const std::string& label : c.foreign) EXPECT_EQ(pages.find(label), std::string::npos) << language << ": " << label;
    const std::string first = sLocalTime(start, c.dateForm), last = sLocalTime(end, c.dateForm);
    EXPECT_TRUE(pages.find(": " + first) != std::string::npos || pages.find(": " + last) != std::string::npos)
        << language << ": print date " << first << " (the run's time in the language's form)\n"
        << pages.substr(0, 600);
  }
}
}  // namespace publication_language_test
