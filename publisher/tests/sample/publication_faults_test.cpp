// What a real publication showed on the release road, over the sample job
// changed as each case needs: an error PDF fails the run, in the run's
// language; a graphic of two modules is one package entry; modules that
// differ only in their learn code are two modules; a reference to an older
// issue is served by the later issue of the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "pressel_test_helpers.h"
#include "release_installation.h"

namespace publication_faults_test {
namespace fs = std::filesystem;
using namespace sample_test;

const char* const kInput = "job/Input/";
const char* const kDescription = "DMC-SAMPLE-A-00-00-00-00A-040A-D_001-00_EN-US.xml";
const char* const kProcedure = "DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US.xml";
const char* const kPublication = "PMC-SAMPLE-00000-00001-00_001-00_EN-US.xml";

// Only the first occurrence is replaced. When the text is missing, the assertion marks the test as
// failed and leaves this helper with the file unchanged, but the calling test runs on.
void Replace(const std::string& file, const std::string& what, const std::string& with) {
  std::string text = GetFile(file);
  const std::size_t at = text.find(what);
  ASSERT_NE(at, std::string::npos) << what << " in " << file;
  text.replace(at, what.size(), with);
  PutFile(file, text);
}

// When pdftotext fails the result is empty, so a caller's search for expected words fails and is
// reported there. Each call overwrites the same pdf.txt.
std::string sPdfText(const CReleaseInstallation& temp, const std::string& pdf) {
  const std::string text = temp / "pdf.txt";
  if (iRunProgram({"pdftotext", pdf, text}, temp / "scratch.txt") != 0) return std::string();
  return GetFile(text);
}

// The names are neither sorted nor merged here, so a caller can look for an entry listed twice.
std::vector<std::string> vPackageNames(const CReleaseInstallation& temp) {
  return vUnpackZip(temp.sPackage(), temp / "package", temp / "scratch.txt");
}

// A page source with text directly inside body cannot be laid out: the
// edition is the error PDF, the run fails and says why, and every text of
// it is in the run's language.
TEST(PublicationFaults, ErrorPdfFailsTheRunInItsLanguage) {
  struct SCase {
    const char* lang;
    const char* logText;  // the PDF library's reason, as Log.xml holds it
    const char* pdfText;  // of the error PDF
  } cases[] = {
      {"en", "Text or Inline-Tag is not supported within &lt;body&gt; tag (file: ",
       "An error occurred while the PDF was made"},
      {"de", "Text bzw. Inline-Tag innerhalb von &lt;body&gt; wird nicht unterst&#xFC;tzt (Datei: ",
       "Bei der PDF-Erstellung ist ein Fehler aufgetreten"},
  };
  // Each language gets its own installation, so neither the log nor the PDF of the first case can
  // satisfy the checks of the second. The log texts are compared in escaped form, with
  // &lt;body&gt; for the tag, while the PDF texts are plain.
  for (const SCase& c : cases) {
    CReleaseInstallation temp;
    // The stylesheet ignores its input and writes one fixed page, whose words directly under body
    // are what the layout refuses. Both cases replace pub_en.xsl and later read Pub_en.pdf: the
    // run's language changes the messages, not these file names.
    PutFile(temp / "css/pub_en.xsl",
            "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
            "<xsl:template match='/'><html><body>Loose text<p>A paragraph</p></body></html></xsl:template>"
            "</xsl:stylesheet>");
    EXPECT_EQ(temp.iPublish("job", c.lang), 1) << c.lang << temp.sOutput();
    EXPECT_NE(temp.sErrors().find("pressel-run: the PDF edition is the error PDF: PubDataSet::oCreatePDF: "),
              std::string::npos)
        << c.lang << temp.sErrors();
    // The leading line break ties the search to the start of a line, so the "PDF" inside the error
    // messages does not count as an announced edition.
    EXPECT_EQ(temp.sOutput().find("\nPDF: "), std::string::npos) << c.lang;
    int failures = 0;
    for (const SLogEntry& e : vLogEntries(GetFile(temp / "job/Log.xml"))) {
      // The id alone does not select the entry; the text must name oCreatePDF too. Other entries
      // under the same id are passed over and do not disturb the count.
      if (e.sId != "39035" || e.sText.find("oCreatePDF") == std::string::npos) continue;
      ++failures;
      EXPECT_EQ(e.sType, "Error");
      EXPECT_NE(e.sText.find(c.logText), std::string::npos) << c.lang << ": " << e.sText;
    }
    // Exactly one entry is required: none would mean the reason was lost, two that the same
    // failure was logged twice.
    EXPECT_EQ(failures, 1) << c.lang;
    // The error PDF lies where the edition would be, so it is read from the release folder
    // although the run failed.
    const std::string text = sPdfText(temp, temp.sState() + "/PDF/Pub_en.pdf");
    EXPECT_NE(text.find(c.pdfText), std::string::npos) << c.lang << ": " << text;
  }
}

// The procedure shows the description's figures again: the CGM as a figure,
// the PNG as a multimedia object.
TEST(PublicationFaults, AGraphicOfTwoModulesIsOnePackageEntry) {
  CReleaseInstallation temp;
  const std::string procedure = temp / (std::string(kInput) + kProcedure);
  const std::string cgm = "ICN-SAMPLE-A-000000-A-00000-00001-A-01-1", png = "ICN-SAMPLE-A-000000-A-00000-00002-A-01-1";
  // The graphics are named through entities, so the document type declares each one as an unparsed
  // entity with its file and notation. XML allows a single DOCTYPE, so this works only while the
  // sample procedure has none of its own. The matched "<dmodule " is written back at the end.
  Replace(procedure, "<dmodule ",
          "<!DOCTYPE dmodule [\n<!NOTATION cgm SYSTEM \"cgm\">\n<!NOTATION png SYSTEM \"png\">\n<!ENTITY " + cgm +
              " SYSTEM \"" + cgm + ".cgm\" NDATA cgm>\n<!ENTITY " + png + " SYSTEM \"" + png +
              ".png\" NDATA png>\n]>\n<dmodule ");
  // The new step goes before step 2, whose opening tag is restored as the last piece of the
  // replacement.
  Replace(procedure, "<proceduralStep id=\"stp-0002\">",
          "<proceduralStep id=\"stp-0003\"><para>Look at the unit.</para><figure id=\"fig-0001\"><title>Unit</title>"
          "<graphic infoEntityIdent=\"" + cgm + "\"/></figure><multimedia><title>Cover</title><multimediaObject "
          "infoEntityIdent=\"" + png + "\" multimediaType=\"other\"/></multimedia></proceduralStep>"
          "<proceduralStep id=\"stp-0002\">");
  ASSERT_EQ(temp.iPublish("job"), 0) << temp.sOutput() << temp.sErrors();
  std::vector<std::string> names = vPackageNames(temp);
  // An empty list has no duplicates, so without this check the test for doubled entries would pass
  // on a package that could not be read.
  ASSERT_FALSE(names.empty());
  // adjacent_find compares neighbours only, so equal names must first be brought together by
  // sorting.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "an entry stored twice";
  // The CGM is expected as an SVG in its own folder, the PNG under its own format. A count of
  // exactly 1 catches a missing entry as well as a doubled one.
  for (const std::string& entry : {"Images/" + png + ".png", "Images/SVG/" + cgm + ".svg"})
    EXPECT_EQ(std::count(names.begin(), names.end(), entry), 1) << entry;
}

// Two descriptions whose codes differ only in the learn code.
TEST(PublicationFaults, ModulesThatDifferOnlyInTheLearnCodeAreBothPublished) {
  CReleaseInstallation temp;
  const std::string description = GetFile(temp / (std::string(kInput) + kDescription));
  std::string references;
  for (const char* learn : {"H10", "H20"}) {
    // The learn code and learn event code are added behind the item location. For H10 with event A
    // the file name further down carries the same parts as "D-H10A".
    std::string module = std::regex_replace(description, std::regex("itemLocationCode=\"D\"/>"),
                                std::string("itemLocationCode=\"D\" learnCode=\"") + learn + "\" learnEventCode=\"A\"/>");
    // Both copies get the same information code, so without the learn part their codes would be
    // equal and one module could displace the other.
    module = std::regex_replace(module, std::regex("infoCode=\"040\""), "infoCode=\"958\"");
    // Separate titles make it visible in the PDF which of the two lessons was laid out.
    module = std::regex_replace(module, std::regex("<infoName>Description</infoName>"),
                                std::string("<infoName>Lesson ") + learn + "</infoName>");
    PutFile(temp / (std::string(kInput) + "DMC-SAMPLE-A-00-00-00-00A-958A-D-" + learn + "A_001-00_EN-US.xml"), module);
    references += std::string("<dmRef><dmRefIdent><dmCode modelIdentCode=\"SAMPLE\" systemDiffCode=\"A\" systemCode=\"00\" "
                              "subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" "
                              "disassyCodeVariant=\"A\" infoCode=\"958\" infoCodeVariant=\"A\" itemLocationCode=\"D\" "
                              "learnCode=\"") +
                  learn + "\" learnEventCode=\"A\"/></dmRefIdent></dmRef>";
  }
  Replace(temp / (std::string(kInput) + kPublication), "</content>",
          "<pmEntry><pmEntryTitle>Training</pmEntryTitle>" + references + "</pmEntry></content>");
  ASSERT_EQ(temp.iPublish("job"), 0) << temp.sOutput() << temp.sErrors();
  const std::string text = sPdfText(temp, temp.sState() + "/PDF/Pub_en.pdf");
  const std::vector<std::string> names = vPackageNames(temp);
  // Each lesson must appear in both places, as a title in the PDF and as a file in the package;
  // merging the two modules would lose at least one of them.
  for (const char* learn : {"H10", "H20"}) {
    const std::string title = std::string("Sample unit - Lesson ") + learn;
    const std::size_t first = text.find(title);
    EXPECT_NE(first, std::string::npos) << title << "\n" << text;
    const std::string file = std::string("XML/DMC-SAMPLE-A-00-00-00-00A-958A-D-") + learn + "A_001-00_EN-US.xml";
    EXPECT_NE(std::find(names.begin(), names.end(), file), names.end()) << file;
  }
}

// The publication module cites issue 001; the input holds issue 007 only.
TEST(PublicationFaults, AnOlderIssueCitedIsServedByTheLaterOne) {
  CReleaseInstallation temp;
  const std::string input = temp / kInput;
  std::string module = GetFile(input + kDescription);
  module = std::regex_replace(module, std::regex("issueNumber=\"001\""), "issueNumber=\"007\"");
  // The changed sentence marks the later issue: finding it in the PDF proves that the text came
  // from issue 007.
  module = std::regex_replace(module, std::regex("holds one plate and one cover"), "holds the plate of issue seven");
  // Issue 001 is removed, so the citation cannot be met by the issue it names.
  fs::remove(input + kDescription);
  PutFile(input + "DMC-SAMPLE-A-00-00-00-00A-040A-D_007-00_EN-US.xml", module);
  // The sample's reference names no issue. Adding issueInfo with 001 turns it into a citation of
  // one particular issue, which the input no longer holds.
  Replace(input + kPublication, "infoCode=\"040\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/></dmRefIdent>",
          "infoCode=\"040\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/><issueInfo issueNumber=\"001\" "
          "inWork=\"00\"/></dmRefIdent>");
  // The result is not compared, since the test is about what was published and reported, not about
  // how the run ends.
  temp.iPublish("job");
  const std::string text = sPdfText(temp, temp.sState() + "/PDF/Pub_en.pdf");
  EXPECT_NE(text.find("holds the plate of issue seven"), std::string::npos) << text;
  const std::vector<std::string> names = vPackageNames(temp);
  EXPECT_NE(std::find(names.begin(), names.end(), "XML/DMC-SAMPLE-A-00-00-00-00A-040A-D_007-00_EN-US.xml"), names.end());
  // An entry counts when its text holds both issue numbers; its id and type are left open here.
  bool reported = false;
  for (const SLogEntry& e : vLogEntries(GetFile(temp / "job/Log.xml")))
    reported = reported || (e.sText.find("001") != std::string::npos && e.sText.find("007") != std::string::npos);
  EXPECT_TRUE(reported) << "the older issue cited is reported";
}
}  // namespace publication_faults_test
