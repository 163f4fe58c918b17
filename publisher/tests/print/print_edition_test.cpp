// The print edition of the default configuration over a generated issue-4.1
// publication (make_print_job.py: one module per content kind): what the PDF
// shows by its text and content, its pages as pictures in the build folder,
// and the module page sources of both languages within the layout's elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "fundel/convert.h"
#include "fundel/xml_dom.h"
#include "pressel_test_helpers.h"
#include "sample/release_installation.h"
#include "temp_folder.h"
#include "xml/document.h"

namespace print_edition_test {
namespace fs = std::filesystem;
using sample_test::iRunProgram;
using sample_test::oHasProgram;

// The model both given to the installation and spelled out in the codes and file names below, so a
// change here alone leaves the expected texts behind.
const char* const kModel = "PRNT";
// The generated job, beside the sample's own jobs in the installation.
const std::string kJob = "printjob";
// Information code and variant of each module of the job. Two tests take the size of this list as
// the number of modules printed, so a module added to the generator has to be added here too.
const char* const kModules[] = {"001A", "00SA", "040A", "131A", "421A", "520A", "941A"};
// File name as the run writes it, at fixed issue and language: "040A" gives
// DMC-PRNT-A-00-00-00-00A-040A-D_001-00_EN-US.xml.
std::string sModuleFile(const std::string& info) { return "DMC-PRNT-A-00-00-00-00A-" + info + "-D_001-00_EN-US.xml"; }
// The bare code also stands in references, lists and footers. To find where a module starts, the
// tests search for the code followed directly by " Issue"; the footer has " | Issue" and does not
// match.
std::string sModuleCode(const std::string& info) { return "DMC-PRNT-A-00-00-00-00A-" + info + "-D"; }

// The text with every run of white space as one blank.
std::string sFlat(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

// Counts matches that do not overlap, since the search goes on behind each hit: "aa" is in "aaaa"
// twice. The text looked for must not be empty, or the position would never advance.
std::size_t uCount(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// The page source holds only elements the layout knows, and no text directly in its body.
void ExpectLayoutElementsOnly(const std::string& file, const std::string& label) {
  // Wide strings, because the node names they are compared with are wide. An element newly used by
  // a style sheet fails here until it is listed.
  static const std::set<std::wstring> kLayout = {
      L"html", L"head", L"body", L"headfoot", L"header", L"footer", L"line", L"cell", L"b", L"i", L"u", L"tt",
      L"span", L"img", L"sup", L"sub", L"pagenum", L"pagecount", L"filelink", L"p", L"div", L"br", L"ul", L"ol",
      L"li", L"table", L"thead", L"tbody", L"tfoot", L"colgroup", L"col", L"tr", L"th", L"td", L"h1", L"h2",
      L"h3", L"h4"};
  CXmlDocument doc = CXmlDocument::create();
  // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  ASSERT_TRUE(doc.load(sToWString(file))) << file;
  const CXmlNode root = doc.documentElement();
  ASSERT_TRUE(root) << file;
  // The path starts at the document, not at the node it is called on, so the root element is
  // checked along with its descendants.
  const CXmlNodeList elements = root.selectNodes(L"//*");
  for (long i = 0; i < elements.length(); ++i)
    EXPECT_TRUE(kLayout.count(elements.item(i).sNodeName()) != 0)
        << label << ": <" << sToString(elements.item(i).sNodeName()) << ">";
  // Only text that is a direct child of body counts, and normalize-space lets the indentation
  // between blocks pass. Text within a p or a td is not selected.
  EXPECT_EQ(root.selectNodes(L"/html/body/text()[normalize-space(.) != '']").length(), 0) << label;
}

// One release run over the generated job with the default configuration, made
// once for the suite.
class PrintEdition : public ::testing::Test {
 protected:
  // Prepares everything the tests read, in a fixed order: installation, generated job, publishing,
  // log, then the PDF's text cut into pages. A generator failure is kept as text and reported by
  // SetUp, for each test.
  static void SetUpTestSuite() {
    // Owned by the suite and freed in TearDownTestSuite; the tests still ask it for paths and for
    // the output of the run.
    gpTemp = new sample_test::CReleaseInstallation(true, kModel);
    const sample_test::CReleaseInstallation& temp = *gpTemp;
    gsScratch = temp / "scratch.txt";
    gsState = temp / "PubOut/PRNT-00000-00001-00_en-US/Release";
    const std::string script = std::string(ZERAN_TEST_DATA) + "/../print/make_print_job.py";
    if (iRunProgram({"python3", script, temp / kJob}, gsScratch) != 0) {
      gsSetUpError = "generator: " + GetFile(gsScratch);
      return;
    }
    // The exit code is only stored here. RunWritesTheEditionWithoutErrors judges it, so the other
    // tests still run and show what a failed run did print.
    giExit = temp.iPublish(kJob);
    gsLog = GetFile(temp / (kJob + "/Log.xml"));
    gsPdf = gsState + "/PDF/Pub_en.pdf";
    // The -layout option keeps lines and columns as on the page, which the searches by line rely
    // on. When pdftotext is missing or fails, gvPages stays empty without a set-up error, and the
    // tests that need pages fail by their own checks.
    if (oHasProgram("pdftotext", gsScratch) && iRunProgram({"pdftotext", "-layout", gsPdf, temp / "pub.txt"}, gsScratch) == 0) {
      const std::string text = GetFile(temp / "pub.txt");
      // Pages end with a form feed, and the last one may lack it. "A\fB\f" gives "A" and "B":
      // after the second page the start equals the size and the loop ends.
      for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\f', start);
        if (end == std::string::npos) end = text.size();
        gvPages.push_back(text.substr(start, end - start));
      }
      // Drops a blank rest behind the last form feed, which would raise the page total. Blank
      // pages further ahead stay, so that an index plus one remains the page number.
      if (!gvPages.empty() && gvPages.back().find_first_not_of(" \r\n") == std::string::npos) gvPages.pop_back();
    }
  }
  static void TearDownTestSuite() {
    delete gpTemp;
    gpTemp = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running, so no test works on a job that was
  // not generated.
  void SetUp() override { ASSERT_TRUE(gsSetUpError.empty()) << gsSetUpError; }

  // The form feed put between pages is white space to sFlat, so the last word of a page and the
  // first of the next stay two words.
  static std::string sAll() {
    std::string all;
    for (const std::string& page : gvPages) all += page + "\f";
    return all;
  }
  // The first page whose text holds the piece (1-based; 0 when none).
  static std::size_t uPageOf(const std::string& piece) {
    // Searches the page as extracted, not flattened: the piece must stand there with exactly its
    // blanks and line breaks.
    for (std::size_t i = 0; i < gvPages.size(); ++i)
      if (gvPages[i].find(piece) != std::string::npos) return i + 1;
    return 0;
  }

  static inline sample_test::CReleaseInstallation* gpTemp = nullptr;
  static inline std::string gsSetUpError, gsScratch, gsState, gsLog, gsPdf;
  // Stays -1 until the job has been published, so a run that never happened cannot pass for exit
  // code 0.
  static inline int giExit = -1;
  // Page n of the PDF is at index n - 1.
  static inline std::vector<std::string> gvPages;
};

TEST_F(PrintEdition, RunWritesTheEditionWithoutErrors) {
  EXPECT_EQ(giExit, 0) << gpTemp->sOutput() << gpTemp->sErrors();
  // Matches the three severe types only; warnings and other entries pass unseen. Entry 36086 is
  // the one severe message tolerated below.
  static const std::regex kEntry("<entry type='(Error|Major|Critical)' id='([0-9]+)'>([^<]*)</entry>");
  // ADD_FAILURE does not end the test, so one run lists every unexpected message.
  for (auto it = std::sregex_iterator(gsLog.begin(), gsLog.end(), kEntry); it != std::sregex_iterator(); ++it)
    if ((*it)[2] != "36086") ADD_FAILURE() << (*it)[1] << " " << (*it)[2] << ": " << (*it)[3];
  ASSERT_TRUE(fs::is_regular_file(gsPdf));
  // An extra check of the file's structure, passed over where qpdf is not installed.
  if (oHasProgram("qpdf", gsScratch)) {
    EXPECT_EQ(iRunProgram({"qpdf", "--check", gsPdf}, gsScratch), 0) << GetFile(gsScratch);
  }
}

// Every page carries "Page n of N"; every page of a module its code in the header.
TEST_F(PrintEdition, HeadersAndFootersOnEveryPage) {
  ASSERT_GE(gvPages.size(), 9u) << "index, title page, list, a description over several pages, the others";
  // The total comes from the pages actually extracted, so the footers are checked against the real
  // length of the PDF and not merely against each other.
  const std::string total = std::to_string(gvPages.size());
  // The run's front pages (title page, index, list of modules) come before the modules.
  const std::size_t firstModule = uPageOf(sModuleCode("001A") + " Issue");
  // Fails both for 0, when the module was not found, and for 1, when no front page comes before
  // it.
  ASSERT_GT(firstModule, 1u);
  std::set<std::string> codesSeen;
  for (std::size_t i = 0; i < gvPages.size(); ++i) {
    const std::string& page = gvPages[i];
    EXPECT_NE(page.find("Page " + std::to_string(i + 1) + " of " + total), std::string::npos) << "page " << i + 1;
    // Front pages have no module code in their header; only their page number is checked.
    if (i + 1 < firstModule) continue;
    // The header is taken as the first two lines: the inner search finds the end of line one, the
    // outer the end of line two. A code further down, such as a reference in the text, therefore
    // does not count.
    const std::string head = page.substr(0, page.find('\n', page.find('\n') + 1));
    bool found = false;
    for (const char* info : kModules)
      if (head.find(sModuleCode(info)) != std::string::npos) {
        codesSeen.insert(info);
        found = true;
        EXPECT_NE(page.find(sModuleCode(info) + " | Issue 001-00 | 2026-12-01"), std::string::npos) << "footer, page " << i + 1;
      }
    EXPECT_TRUE(found) << "no module code in the header of page " << i + 1 << ":\n" << head;
    EXPECT_NE(page.find("Unclassified"), std::string::npos) << "classification, page " << i + 1;
    EXPECT_NE(head.find("Print unit manual PRNT-00000-00001-00"), std::string::npos) << "publication, page " << i + 1;
  }
  // The set holds each code once however many pages a module has, so equal sizes mean that every
  // module has at least one page.
  EXPECT_EQ(codesSeen.size(), std::size(kModules));
}

// What each content kind prints, in the order it must print.
TEST_F(PrintEdition, ContentOfEveryKind) {
  // Flattened over all pages, so a phrase wrapped onto a second line is still found.
  const std::string all = sFlat(sAll());
  const struct {
    const char* what;
    std::vector<std::string> pieces;  // in this order
  } cases[] = {
      {"module frame", {"Print unit – Description", sModuleCode("040A") + " Issue 001-00 2026-12-01", "End of data module"}},
      {"levels", {"1 General", "1.1 Parts of the unit", "1.1.1 The plate", "2 Values"}},
      {"admonitions by weight", {"WARNING", "Disconnect the power", "CAUTION", "Do not bend", "NOTE", "The cover is light."}},
      {"references", {"Refer to Fig 2 and Table 1.", "see Para 1.1 and the procedure " + sModuleCode("520A") +
                      " (Print unit - Remove procedure)", "EXT-001 (Workshop handbook)"}},
      {"lists", {"Plate", "Cover", "1. Open the cover", "2. Lift the plate", "The flat part"}},
      {"figures", {"Fig 1 Print unit", "Fig 2 Cover (Sheet 1 of 2)", "Fig 2 Cover (Sheet 2 of 2)"}},
      {"table", {"Table 1 Check values", "Spanned check", "Check point 69"}},
      {"procedure", {"Preliminary requirements", "Required conditions", "The unit is switched off", "Required persons",
                     "Mechanic", "Support equipment", "SD-2", "Consumables, materials and expendables", "CL-100",
                     "Spares", "None", "Safety conditions", "Wear gloves.", "Procedure",
                     "1  Loosen the four screws", "1.1  Hold the cover.", "2  Remove the cover, see Step 1.",
                     "Requirements after job completion", "Cover installed"}},
      {"fault isolation", {"Fault PRNT0001: The lamp does not light", "Step 1.1  Check the fuse.", "Is the fuse good?",
                           "Yes: go to Step 1.2", "No: go to Step 1.3", "Step 1.3  Replace the part"}},
      {"crew", {"Before start", "1.1", "Battery", "ON", "1.2", "Check the lamps."}},
      {"parts data", {"Fig 1 Print unit", "Parts list", "Part number", "NCAGE", "Description", "01 002", "SC-0004",
                      "00000", "Screw", "4"}},
      {"title page", {"Print unit manual", "PMC-PRNT-00000-00001-00", "Issue 001 2026-12-01", "Unclassified",
                      "Producer: Print Works"}},
      {"effective modules", {"Title", "Data module code", "Issue", "Date", "Print unit – Illustrated parts data",
                             sModuleCode("941A")}},
      {"table of contents", {"Table of Content", "1.1 Print unit manual - Title page", "2.1 Print unit - Description",
                             "3.4 Print unit - Illustrated parts data"}},
  };
  for (const auto& c : cases) {
    // Each case starts again at the beginning of the text; order matters only within a case.
    std::size_t at = 0;
    for (const std::string& piece : c.pieces) {
      // The piece is flattened like the text, otherwise "1  Loosen the four screws" with its two
      // blanks could never match.
      const std::size_t found = all.find(sFlat(piece), at);
      EXPECT_NE(found, std::string::npos) << c.what << ": \"" << piece << "\" (in order)";
      // Moving behind the hit makes a repeated piece need a second occurrence. A missing piece
      // leaves the position alone, so the pieces after it are still judged on their own.
      if (found != std::string::npos) at = found + sFlat(piece).size();
    }
  }
  // Exactly one closing line for each module: a lost one and a doubled one both fail.
  EXPECT_EQ(uCount(all, "End of data module"), std::size(kModules));
  for (const char* absent : {"Copyright text", "refer to )", "Plate Plate", "Cover Cover"})
    EXPECT_EQ(all.find(absent), std::string::npos) << absent;
}

TEST_F(PrintEdition, TableHeaderRepeatedAfterThePageBreak) {
  const std::size_t first = uPageOf("Table 1 Check values");
  const std::size_t last = uPageOf("Check point 69");
  ASSERT_GT(first, 0u);
  // Without a page break the loop below would check nothing and pass.
  ASSERT_GT(last, first) << "the table runs over a page break";
  // Begins on the page after the caption: for a table on pages 5 to 7, pages 6 and 7 must repeat
  // the header. The pattern allows any number of blanks, as column spacing varies in the extracted
  // text.
  for (std::size_t page = first + 1; page <= last; ++page)
    EXPECT_TRUE(std::regex_search(gvPages[page - 1], std::regex("Item +Check +Value +Result"))) << "page " << page;
}

// The index's lines end with the page on which their module starts.
TEST_F(PrintEdition, TableOfContentsWithPageNumbers) {
  const std::size_t index = uPageOf("Table of Content");
  ASSERT_GT(index, 0u);
  const struct {
    const char* line;
    const char* info;
  } cases[] = {{"1.1 Print unit manual - Title page", "001A"},
               {"2.1 Print unit - Description", "040A"},
               {"3.4 Print unit - Illustrated parts data", "941A"}};
  for (const auto& c : cases) {
    std::smatch number;
    // Must be an ASSERT: without a match the captured number is empty and std::stoul would throw.
    // Only the first page of the index is searched.
    ASSERT_TRUE(std::regex_search(gvPages[index - 1], number, std::regex(std::string(c.line) + " +([0-9]+)\\n")))
        << c.line;
    EXPECT_EQ(std::stoul(number[1]), uPageOf(sModuleCode(c.info) + " Issue")) << c.line;
  }
}

// The run's title page from the publication module is page 1; its list of
// effective data modules names every module with its first page.
TEST_F(PrintEdition, GeneratedTitlePageAndListOfModules) {
  ASSERT_FALSE(gvPages.empty());
  const std::string title = sFlat(gvPages[0]);
  for (const char* piece : {"Print unit manual", "PMC-PRNT-00000-00001-00", "Issue 001-00 2026-12-01", "Unclassified"})
    EXPECT_NE(title.find(piece), std::string::npos) << piece << " in " << title;
  // The leading line break asks for the words at the start of a line, so a mention within a longer
  // line is not taken for the heading.
  const std::size_t list = uPageOf("\nList of effective data modules");
  // Also fails when the list is missing, as its page is then 0.
  ASSERT_GT(list, uPageOf("Table of Content"));
  for (const char* info : {"040A", "520A", "941A"}) {
    std::smatch number;
    // One row of the list: code, issue, date and, captured, the page, which must be the one where
    // the module really starts.
    ASSERT_TRUE(std::regex_search(gvPages[list - 1], number, std::regex(sModuleCode(info) + " +001-00 +2026-12-01 +([0-9]+)")))
        << info << ":\n" << gvPages[list - 1];
    EXPECT_EQ(std::stoul(number[1]), uPageOf(sModuleCode(info) + " Issue")) << info;
  }
}

// The outline read back: the contents, each chapter with its modules as
// kids, every module once, titled by its number and title, at its first page.
TEST_F(PrintEdition, OutlineHasEveryModuleAtItsFirstPage) {
  if (!oHasProgram("qpdf", gsScratch)) GTEST_SKIP() << "qpdf";
  const std::string json = *gpTemp / "outline.json";
  ASSERT_EQ(iRunProgram({"qpdf", "--json", "--json-key=outlines", gsPdf, json}, gsScratch), 0) << GetFile(gsScratch);
  const std::string text = GetFile(json);
  // Leaves: page, no kids, title.
  static const std::regex kLeaf(
      R"re("destpageposfrom1": ([0-9]+),\s*"kids": \[\],\s*"object": "[^"]*",\s*"open": \w+,\s*"title": "([^"]*)")re");
  // Entries without kids, by title. Chapters are left out because the pattern demands an empty
  // kids array; it also relies on the order in which qpdf writes the keys.
  std::map<std::string, std::size_t> leaves;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kLeaf); it != std::sregex_iterator(); ++it)
    leaves[(*it)[2]] = std::stoul((*it)[1]);
  const struct {
    const char* title;
    const char* info;
  } cases[] = {{"1.1 Print unit manual - Title page", "001A"},
               {"2.1 Print unit - Description", "040A"},
               {"3.4 Print unit - Illustrated parts data", "941A"}};
  for (const auto& c : cases) {
    // Checked before the lookup, since operator[] would add a missing title with page 0.
    ASSERT_TRUE(leaves.count(c.title)) << c.title << " in\n" << text;
    EXPECT_EQ(leaves[c.title], uPageOf(sModuleCode(c.info) + " Issue")) << c.title;
  }
  // As many module leaves as module lines in the contents before the first module.
  static const std::regex kNumbered("^[0-9]+\\.[0-9]+ ");
  std::size_t modules = 0;
  // Counts titles such as "2.1 Print unit"; leaves without a two-part number, like the contents,
  // are not modules.
  for (const auto& [title, page] : leaves) modules += std::regex_search(title, kNumbered) ? 1 : 0;
  std::size_t lines = 0;
  static const std::regex kLine("\n *[0-9]+\\.[0-9]+ ");
  // With the first module on page 4 this reads the pages at index 0 to 2. Adding to p instead of
  // subtracting from the page keeps the unsigned comparison right when the module is not found and
  // the page is 0.
  for (std::size_t p = 0; p + 1 < uPageOf(sModuleCode("001A") + " Issue"); ++p)
    lines += static_cast<std::size_t>(std::distance(
        std::sregex_iterator(gvPages[p].begin(), gvPages[p].end(), kLine), std::sregex_iterator()));
  EXPECT_EQ(modules, lines);
  EXPECT_NE(text.find("\"title\": \"Table of Content"), std::string::npos);
  std::smatch chapter;
  // A chapter has a single number and a blank, "1 ", unlike a module's "1.1 ". Were it printed
  // without kids, it would be among the leaves and fail the next check.
  ASSERT_TRUE(std::regex_search(text, chapter, std::regex("\"title\": \"(1 [^\"]*)\""))) << text;
  EXPECT_EQ(leaves.count(chapter[1]), 0u) << "the chapter holds its modules";
}

// Both CGM figures drawn as vector operators, the PNG and the TIFF as image objects.
TEST_F(PrintEdition, EveryFigureDrawn) {
  if (!oHasProgram("qpdf", gsScratch)) GTEST_SKIP() << "qpdf";
  const std::string plain = *gpTemp / "plain.pdf";
  // Writes the streams uncompressed and the objects one by one, so that the drawing operators and
  // dictionaries can be counted as plain text.
  ASSERT_EQ(iRunProgram({"qpdf", "--qdf", "--object-streams=disable", gsPdf, plain}, gsScratch), 0) << GetFile(gsScratch);
  const std::string bytes = GetFile(plain);
  EXPECT_EQ(uCount(bytes, "% Begin SVG Image"), 2u);
  // A lower bound, because a picture's transparency mask is an image object as well.
  EXPECT_GE(uCount(bytes, "/Subtype /Image"), 2u);
}

// The pages as pictures beside the test program, for a person to look at.
TEST_F(PrintEdition, PagesAsPictures) {
  if (!oHasProgram("pdftoppm", gsScratch)) GTEST_SKIP() << "pdftoppm";
  const fs::path folder = fs::current_path() / "print-pages";
  // Pictures of an earlier, longer run would otherwise be counted with the new ones.
  fs::remove_all(folder);
  fs::create_directories(folder);
  ASSERT_EQ(iRunProgram({"pdftoppm", "-r", "60", "-png", gsPdf, (folder / "page").string()}, gsScratch), 0);
  std::size_t pictures = 0;
  for (const auto& entry : fs::directory_iterator(folder)) pictures += entry.path().extension() == ".png";
  // Ties two tools together: as many pictures from pdftoppm as pages in the extracted text.
  EXPECT_EQ(pictures, gvPages.size());
}

// The written modules through the English and the German sheet: only
// elements the layout knows, text only inside blocks, the language's words.
TEST_F(PrintEdition, PageSourcesOfBothLanguages) {
  const struct {
    const char* sheet;
    std::vector<std::string> words;
  } languages[] = {{"pub_en.xsl", {"WARNING", "Fig 1", "Table 1", "Page", "End of data module"}},
                   {"pub_de.xsl", {"WARNUNG", "Bild 1", "Tabelle 1", "Seite", "Ende des Datenmoduls"}}};
  for (const auto& language : languages) {
    for (const char* info : kModules) {
      // Sheet and module both go into the name, as in "pub_en.xsl040A.xml", so no result
      // overwrites another.
      const std::string out = *gpTemp / (std::string(language.sheet) + info + ".xml");
      ASSERT_TRUE(oTransformXSLWithParams(sToWString(std::string(PRESSEL_CONFIG) + "/css/" + language.sheet),
                                          sToWString(gsState + "/XML/" + sModuleFile(info)),
                                          {L"VXParamMIDescr", L"Print model"}, sToWString(out)))
          << language.sheet << " " << info;
      ExpectLayoutElementsOnly(out, std::string(language.sheet) + " " + info);
      // Only the description is searched for the words; the other modules need not hold a warning,
      // a figure and a table together.
      if (std::string(info) == "040A") {
        const std::string text = GetFile(out);
        for (const std::string& word : language.words)
          EXPECT_NE(text.find(word), std::string::npos) << language.sheet << ": " << word;
      }
    }
  }
}
// A module of an older issue as the module writer leaves it: the same frame,
// levels, steps and admonitions, within the layout's elements.
TEST(PrintEditionOlderIssue, ModuleOfIssueThree) {
  // Needs no publishing run, so it stands outside the suite and works in a folder of its own.
  CTempFolder temp;
  PutFile(temp / "old.xml",
          "<dmodule><idstatus><dmaddres><dmc><avee><modelic>OLD</modelic><sdc>A</sdc><chapnum>00</chapnum>"
          "<section>0</section><subsect>0</subsect><subject>00</subject><discode>00</discode><discodev>A</discodev>"
          "<incode>040</incode><incodev>A</incodev><itemloc>D</itemloc></avee></dmc><dmtitle><techname>Old unit"
          "</techname><infoname>Description</infoname></dmtitle><issno issno=\"003\" inwork=\"00\"/><issdate "
          "year=\"2009\" month=\"05\" day=\"01\"/></dmaddres><status><security class=\"01\"/></status></idstatus>"
          "<content><descript><para0><title>General</title><warning><para>Hot parts.</para></warning>"
          "<para>Text <emphasis>bold</emphasis>.</para><subpara1><title>Sub</title><para>More.</para>"
          "<randlist><item><para>One</para></item></randlist></subpara1></para0></descript></content></dmodule>");
  ASSERT_TRUE(oTransformXSLWithParams(sToWString(std::string(PRESSEL_CONFIG) + "/css/pub_en.xsl"),
                                      sToWString(temp / "old.xml"), {L"VXParamMIDescr", L""},
                                      sToWString(temp / "old.html")));
  ExpectLayoutElementsOnly(temp / "old.html", "issue 3");
  // The tags are still in this text, so each piece looked for must lie within one unbroken run of
  // characters.
  const std::string text = sFlat(GetFile(temp / "old.html"));
  // The code joins each part of the older address by a hyphen: section 0 and subsection 0 become
  // "0-0", and code 00 with variant A becomes "00-A", where the newer codes have "00A". The date
  // is put together from year, month and day.
  for (const char* piece : {"Old unit \u2013 Description", "DMC-OLD-A-00-0-0-00-00-A-040-A-D", "Issue 003-00",
                            "2009-05-01", "WARNING", "Hot parts.", "General", "Sub", "One", "End of data module"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
}
}  // namespace print_edition_test
