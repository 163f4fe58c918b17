// The print edition loses nothing to the page: a generated publication
// (make_layout_job.py) whose content is one untitled entry, whose figures are
// taller than a page or meet page feet, whose tables have columns without
// widths or of every kind of width, whose index runs over a page and whose
// modules hold list titles, verbatim text, a container, a notation of their
// own, issue 4.0.1 and a 4.0 default BREX is published once; its text, word
// boxes, pictures and messages are checked. The pages are left as pictures in
// the build folder ("layout-pages/").
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "print/print_job_run.h"

namespace layout_edition_test {
namespace fs = std::filesystem;
using sample_test::iRunProgram;
using sample_test::oHasProgram;

const std::string kJob = "layoutjob";
const char* const kPublication = "PMC-PRNT-00000-00003-00_001-00_EN-US.xml";

using print_job_run::sFlat;

// A word of the PDF with its box and page.
struct SWord {
  double dLeft, dRight, dTop;
  int iPage;
};

class LayoutEdition : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gRun.Run("make_layout_job.py", kJob, "PRNT-00000-00003-00_en-US");
    gpTemp = gRun.pTemp;
    gsSetUpError = gRun.sError;
    if (!gsSetUpError.empty()) return;
    const sample_test::CReleaseInstallation& temp = *gpTemp;
    gsScratch = gRun.sScratch;
    gsScripts = gRun.sScripts;
    giExit = gRun.iExit;
    gsLog = gRun.sLog;
    gsPdf = gRun.sPdf;
    for (const char* tool : {"pdftotext", "pdfimages"})
      if (!oHasProgram(tool, gsScratch)) {
        gsSetUpError = std::string(tool) + " is missing";
        return;
      }
    if (iRunProgram({"pdftotext", "-layout", gsPdf, temp / "pub.txt"}, gsScratch) == 0) {
      std::istringstream pages(GetFile(temp / "pub.txt"));
      for (std::string page; std::getline(pages, page, '\f');) gvPages.push_back(page);
    }
    if (iRunProgram({"pdftotext", "-bbox", gsPdf, temp / "words.html"}, gsScratch) == 0) ReadWords(temp / "words.html");
    if (iRunProgram({"pdfimages", "-list", gsPdf}, temp / "images.txt") == 0) ReadImages(temp / "images.txt");
  }
  static void TearDownTestSuite() {
    gRun.Clear();
    gpTemp = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(gsSetUpError.empty()) << gsSetUpError; }

  static void ReadWords(const std::string& file) {
    const std::string html = GetFile(file);
    const std::regex token(R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="[-0-9.]+">([^<]*)</word>)re");
    int page = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), token); it != std::sregex_iterator(); ++it) {
      if ((*it)[4].length() == 0 && (*it)[1].length() == 0) {
        ++page;
        continue;
      }
      gmWords[(*it)[4]].push_back({std::stod((*it)[1]), std::stod((*it)[3]), std::stod((*it)[2]), page});
    }
  }
  // The pages of the pictures of that pixel size, in order.
  static void ReadImages(const std::string& file) {
    std::istringstream lines(GetFile(file));
    const std::regex row(R"(^\s*(\d+)\s+\d+\s+image\s+(\d+)\s+(\d+)\s)");
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
      if (std::regex_search(line, m, row)) gmImagePages[m[2].str() + "x" + m[3].str()].push_back(std::stoi(m[1]));
  }
  // The 1-based pages whose text holds the piece.
  static std::vector<int> vPagesWith(const std::string& piece) {
    std::vector<int> found;
    for (std::size_t i = 0; i < gvPages.size(); ++i)
      if (sFlat(gvPages[i]).find(piece) != std::string::npos) found.push_back(static_cast<int>(i) + 1);
    return found;
  }
  static std::string sAllText() {
    std::string all;
    for (const std::string& page : gvPages) all += page + "\n";
    return sFlat(all);
  }

  static inline print_job_run::SPrintJobRun gRun;
  static inline sample_test::CReleaseInstallation* gpTemp = nullptr;
  static inline std::string gsSetUpError, gsScratch, gsScripts, gsLog, gsPdf;
  static inline std::vector<std::string> gvPages;
  static inline std::map<std::string, std::vector<SWord>> gmWords;
  static inline std::map<std::string, std::vector<int>> gmImagePages;
  static inline int giExit = -1;
};

// Valid data only warns: the run ends well, and every text of every module of
// the untitled entry reaches the PDF.
TEST_F(LayoutEdition, EveryModuleOfTheUntitledEntryPrints) {
  EXPECT_EQ(giExit, 0) << gpTemp->sOutput() << gpTemp->sErrors();
  EXPECT_FALSE(std::regex_search(gsLog, std::regex("type='(Critical|Major|Error)'"))) << gsLog;
  const std::string report = *gpTemp / "check.txt";
  EXPECT_EQ(iRunProgram({"python3", gsScripts + "pdf_text_check.py", gsPdf, *gpTemp / (kJob + "/Input"), kPublication},
                        report),
            0)
      << GetFile(report);
}

// A figure three pages tall and a raster one fifteen times as tall as wide:
// scaled to the page with their captions, the steps and blocks after them
// printed; a note and a table row taller than a page go on over the pages.
TEST_F(LayoutEdition, TallContentScaledOrSplitAndWhatFollowsPrinted) {
  const std::vector<int> tallCaption = vPagesWith("Fig 1 Tall frame");
  ASSERT_EQ(tallCaption.size(), 1u);
  const std::vector<int> look = vPagesWith("1 Look at the tall frame.");
  ASSERT_EQ(look.size(), 1u);
  EXPECT_LE(tallCaption[0] - look[0], 1) << "the figure fits one page";
  std::size_t at = 0;
  const std::string all = sAllText();
  for (const char* piece : {"1 Look at the tall frame.", "Fig 1 Tall frame", "2 Fit the tall frame.",
                            "3 Check the tall frame.", "Fig 1 Tall raster", "Line 90 of the long note.",
                            "Line 90 of the long cell.", "after the tall one", "After the blocks."}) {
    const std::size_t found = all.find(piece, at);
    EXPECT_NE(found, std::string::npos) << piece << " (in order)";
    if (found != std::string::npos) at = found;
  }
  ASSERT_EQ(gmImagePages["40x900"].size(), 1u);
  EXPECT_EQ(vPagesWith("Fig 1 Tall raster"), gmImagePages["40x900"]) << "caption and graphic on one page";
}

// Every captioned picture on the page of its caption, wherever the pages break.
TEST_F(LayoutEdition, CaptionsOnThePageOfTheirGraphic) {
  const std::vector<int>& pictures = gmImagePages["60x40"];
  ASSERT_EQ(pictures.size(), 6u);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string caption = "Captioned picture " + std::to_string(i + 1);
    EXPECT_EQ(vPagesWith(caption), std::vector<int>{pictures[i]}) << caption;
  }
}

// Columns without widths, of absolute and proportional widths and of too
// small a share: each cell's word whole and inside its column, left of the
// next column's word.
TEST_F(LayoutEdition, TableWordsInsideTheirColumns) {
  const std::vector<std::vector<std::string>> rows = {
      {"Frame", "Bracketassembly", "Counterbalancing", "Tensioningscrewdriver"},
      {"Saddle", "Seatpostclamp", "Handlebarstem", "Sprocket"},
      {"Wheelhub", "Spokenipple", "Rimtape", "Valvecap"},
      {"Derailleur", "Chainring", "Freewheel", "Spacer"},
  };
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      ASSERT_EQ(gmWords[row[i]].size(), 1u) << row[i] << " printed whole, once";
      if (i == 0) continue;
      const SWord& left = gmWords[row[i - 1]][0];
      const SWord& right = gmWords[row[i]][0];
      EXPECT_LT(left.dRight, right.dLeft) << row[i - 1] << " | " << row[i];
      EXPECT_NEAR(left.dTop, right.dTop, 1.0) << row[i - 1] << " | " << row[i] << ": one line";
    }
  }
  const SWord& wheelhub = gmWords["Wheelhub"][0];
  const SWord& spokenipple = gmWords["Spokenipple"][0];
  const SWord& rimtape = gmWords["Rimtape"][0];
  const SWord& valvecap = gmWords["Valvecap"][0];
  // 2*, none (1*), 30 mm and 1*: the first column twice the second, the third 85 points.
  const double second = rimtape.dLeft - spokenipple.dLeft;
  EXPECT_NEAR(spokenipple.dLeft - wheelhub.dLeft, 2 * second, 2.0);
  EXPECT_NEAR(valvecap.dLeft - rimtape.dLeft, 85.04, 2.0);
}

// No index line leaves its page number alone at the foot of a page.
TEST_F(LayoutEdition, IndexNumbersStayWithTheirTitles) {
  const std::vector<int> index = vPagesWith("Table of Content");
  ASSERT_EQ(index.size(), 1u);
  ASSERT_GT(vPagesWith("Filler 60").size(), 1u) << "the index runs over a page";
  for (int page = index[0]; page <= index[0] + 1; ++page) {
    std::istringstream lines(gvPages[static_cast<std::size_t>(page - 1)]);
    for (std::string line; std::getline(lines, line);)
      EXPECT_FALSE(std::regex_match(line, std::regex("\\s*[0-9]+\\s*"))) << "page " << page << ": \"" << line << "\"";
  }
}

// What the pages show of each element, in order: list titles, verbatim lines
// with their spacing, the blank between inline elements, a container's
// alternatives, a module's own notation, issue 4.0.1 and 4.0 modules.
TEST_F(LayoutEdition, ElementsAndDeclarationsAsPrinted) {
  const std::string all = sAllText();
  const struct {
    const char* what;
    std::vector<std::string> pieces;
  } cases[] = {
      {"list titles", {"Random list title", "random item", "Sequential list title", "1. sequential item",
                       "Definition list title", "Term heading", "Definition heading", "Spoke", "A thin rod."}},
      {"inline elements", {"The (low pressure) HPS1 (high pressure sensor) valve closes."}},
      {"container", {"Layout unit – Container", "References", "DMC-PRNT-A-00-00-02-00A-040D-D",
                     "DMC-PRNT-A-00-00-02-00A-040E-D", "End of data module"}},
      {"own notation", {"The part as a model.", "This object cannot be printed: ICN-PRNT-A-000000-A-00000-00030-A-01-1.stp",
                        "Fig 1 Part model", "Text after the model."}},
      {"issue 4.0.1", {"Text of an issue 4.0.1 module."}},
      {"issue 4.0 with the default BREX", {"Text of a module citing the default rules."}},
  };
  for (const auto& c : cases) {
    std::size_t at = 0;
    for (const std::string& piece : c.pieces) {
      const std::size_t found = all.find(piece, at);
      EXPECT_NE(found, std::string::npos) << c.what << ": \"" << piece << "\" (in order)";
      if (found != std::string::npos) at = found + piece.size();
    }
  }
  // Verbatim text: its three lines apart, the runs of spaces kept (two monospaced blanks before and
  // between the words of the second line).
  const std::vector<int> code = vPagesWith("Code:");
  ASSERT_EQ(code.size(), 1u);
  const std::string& page = gvPages[static_cast<std::size_t>(code[0] - 1)];
  EXPECT_TRUE(std::regex_search(page, std::regex("first line *\n *indented +twice *\n *last line"))) << page;
  ASSERT_EQ(gmWords["indented"].size(), 1u);
  ASSERT_EQ(gmWords["twice"].size(), 1u);
  const SWord& indented = gmWords["indented"][0];
  const SWord& twice = gmWords["twice"][0];
  const double blank = (indented.dRight - indented.dLeft) / 8;
  EXPECT_NEAR(twice.dLeft - indented.dRight, 2 * blank, 0.5);
  EXPECT_NEAR(indented.dLeft - gmWords["Code:first"][0].dLeft, 2 * blank, 0.5);
  EXPECT_NE(gsLog.find("<entry type='Warn' id='36174'>Figure &apos;fig-0001&apos; graphic "
                       "&apos;ICN-PRNT-A-000000-A-00000-00030-A-01-1&apos;: invalid file type &apos;stp&apos;"),
            std::string::npos)
      << "the object warned";
  EXPECT_TRUE(std::regex_search(gsLog, std::regex("<entry type='Warn' id='36430'>[^<]*S1000D-A-04-10-0301-00A-022A-D")))
      << "the missing default BREX warned";
}

// The pages as pictures beside the test program, for a person to look at.
TEST_F(LayoutEdition, PagesAsPictures) {
  if (!oHasProgram("pdftoppm", gsScratch)) GTEST_SKIP() << "pdftoppm";
  const fs::path folder = fs::current_path() / "layout-pages";
  fs::remove_all(folder);
  fs::create_directories(folder);
  ASSERT_EQ(iRunProgram({"pdftoppm", "-r", "60", "-png", gsPdf, (folder / "page").string()}, gsScratch), 0);
  EXPECT_FALSE(fs::is_empty(folder));
}
}  // namespace layout_edition_test
