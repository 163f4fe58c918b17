// Headers and footers on A4: baselines, cell positions, rules, shortened
// cells, page-number fields on every page and new pages for later headers.
#include <gtest/gtest.h>

#include "layout/folivo_layout_run.h"

namespace folivo_headfoot_test {

bool oHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Matches are counted without overlap, since the search goes on behind the last one: "aa" is found
// once in "aaa". The part must not be empty, or the search would stay at the same place for ever.
std::size_t uCount(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::string sHead(const std::string& inner) { return "<headfoot>" + inner + "</headfoot>"; }

TEST(FolivoHeadFoot, PositionsAndRules) {
  CTempDir dir;
  struct SCase {
    std::string body;
    // The text frame runs from 30 to 565, which is 535 points. A cell 30 points wide therefore
    // starts at 565 - 30 = 535 on the right and at 30 + (535 - 30) / 2 = 282.50 in the centre. A
    // single header line has its baseline at 825, two lines have theirs 8 points apart at 830 and
    // 822.
    std::vector<const char*> want;
    // Text that must be missing. The stroke " l S" can stand for a header's rule because the body
    // paragraph draws no line of its own.
    std::vector<const char*> absent;
  } cases[] = {
      {sHead("<header><line><cell pos='left'>H</cell></line></header><footer><line><cell pos='left'>F</cell></line>"
             "</footer>"),
       {"1 0 0 1 30.00 825.00 Tm", "1 0 0 1 30.00 25.00 Tm"}, {}},
      {sHead("<header><line><cell pos='left'>H1</cell></line><line><cell pos='left'>H2</cell></line></header>"
             "<footer><line><cell pos='left'>F1</cell></line><line><cell pos='left'>F2</cell></line></footer>"),
       {"30.00 830.00 Tm", "30.00 822.00 Tm", "30.00 26.00 Tm", "30.00 18.00 Tm"}, {}},
      // "xxxxxx" is 30 points wide.
      {sHead("<header><line><cell pos='right'>xxxxxx</cell><cell pos='center'>xxxxxx</cell></line></header>"),
       {"1 0 0 1 535.00 825.00 Tm", "1 0 0 1 282.50 825.00 Tm"}, {}},
      {sHead("<header underline='2'><line><cell pos='left'>U</cell></line></header>"),
       {"0.38 0.38 0.38 RG\r\n0.50 w\r\n30.00 816.60 m 565.00 816.60 l S",
        "0.38 0.38 0.38 RG\r\n0.50 w\r\n30.00 815.20 m 565.00 815.20 l S"}, {}},
      {sHead("<footer overline='1'><line><cell pos='left'>O</cell></line></footer>"), {"30.00 26.40 m 565.00 26.40 l S"}, {}},
      {sHead("<header underline='x'><line><cell pos='left'>U</cell></line></header>"), {}, {" l S"}},
      {sHead("<header><line><cell pos='left'>first</cell><cell pos='left'>second</cell></line></header>"),
       {"(second)'"}, {"(first)"}},
      // A lone space in a cell is dropped; a line without cells adds nothing.
      {sHead("<header><line><cell pos='left'> </cell></line><line/></header>"), {}, {"( )'"}},
  };
  int n = 0;
  for (const SCase& c : cases) {
    // The counter names the files hf0 to hf7, so no case writes over another's PDF.
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(c.body + "<p>body</p>"), "", "hf" + std::to_string(n++));
    ASSERT_EQ(run.uErrorId, 0u) << c.body << ": " << run.sError;
    // All streams are joined, so a case need not know which of them holds the header.
    const std::string all = run.sAllText();
    for (const char* part : c.want) EXPECT_TRUE(oHas(all, part)) << c.body << " wants " << part << "\n" << all;
    for (const char* part : c.absent) EXPECT_FALSE(oHas(all, part)) << c.body << " has " << part;
    // qpdf ends with 0 only when it has neither errors nor warnings to report.
    EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0) << c.body;
  }
  // An unknown position fails the whole run with a message that quotes the value, whereas the
  // underline 'x' above merely leaves out the rule.
  SFolivoLayoutRun bad =
      FolivoLayout(dir, sFolivoHtml(sHead("<header><line><cell pos='middle'>m</cell></line></header>")), "", "bad");
  EXPECT_EQ(bad.uErrorId, 38310u);
  EXPECT_TRUE(oHas(bad.sError, "Unknown header/footer position 'middle'")) << bad.sError;
}

TEST(FolivoHeadFoot, OverWideCellsAreCut) {
  CTempDir dir;
  // 120 letters of 7.22 points make 866.40, wider than the whole 535-point line, so each of the
  // three cells has to be cut.
  const std::string words(120, 'w');
  SFolivoLayoutRun run = FolivoLayout(
      dir,
      sFolivoHtml(sHead("<header><line><cell pos='left'>" + words + "</cell><cell pos='center'>" + words +
                        "</cell><cell pos='right'>" + words + "</cell></line></header>") +
                  "<p>b</p>"));
  ASSERT_EQ(run.uErrorId, 0u) << run.sError;
  const std::string all = run.sAllText();
  EXPECT_EQ(uCount(all, "\xE2\x80\xA6)'"), 3u) << all;
  // Each cut to 0.95 of a third: 169.42 points, of "w" (7.22) 23 and an ellipsis.
  const std::string cut = std::string(23, 'w') + "\xE2\x80\xA6";
  // The opening bracket ties the match to the whole string: 23 letters take 166.06 points, and a
  // 24th would make 173.28 and pass the limit.
  EXPECT_EQ(uCount(all, "(" + cut + ")'"), 3u) << all;
  const std::vector<std::string> starts = vFolivoLinesWith(all, " 825.00 Tm");
  // The entries are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0], "1 0 0 1 30.00 825.00 Tm");
  // 206.06 is 30 + 23 x 7.22 + 10.00 for the ellipsis, which is added after the letters were cut
  // to the limit.
  EXPECT_EQ(starts[1], "1 0 0 1 206.06 825.00 Tm") << "the centre cell right after the left one";
}

TEST(FolivoHeadFoot, PageNumbersAndNewPages) {
  CTempDir dir;
  const std::string header = sHead(
      "<header><line><cell pos='left'>Title</cell><cell pos='right'>Page <pagenum/> of <pagecount/></cell></line>"
      "</header>");
  SFolivoLayoutRun run =
      FolivoLayout(dir, sFolivoHtml(header + "<p>one</p><pagebreak/><p>two</p><pagebreak/><p>three</p>"));
  ASSERT_EQ(run.uErrorId, 0u) << run.sError;
  EXPECT_FALSE(oHas(run.sFile, "999999"));
  std::string text;
  ASSERT_EQ(iFolivoRun("pdftotext -layout " + run.sPath + " -", &text), 0);
  // The total has to be right on page 1 too, although it is known only once the third page exists.
  for (const char* page : {"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}) EXPECT_TRUE(oHas(text, page)) << text;
  EXPECT_EQ(uCount(text, "Title"), 3u);
  EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0);

  // A second headfoot starts a new page with the new header; so does one met
  // after the first page.
  struct SCase {
    std::string body;
    std::size_t pages;
    // Entry 0 belongs to page 1; an empty string keeps a page's place in the list and skips its
    // check.
    std::vector<const char*> perPage;  // the header text on each page
  } cases[] = {
      {sHead("<header><line><cell pos='left'>A</cell></line></header>") + "<p>x</p>" +
           sHead("<header><line><cell pos='left'>B</cell></line></header>") + "<p>y</p>",
       2, {"A", "B"}},
      {"<p>x</p><pagebreak/><p>y</p>" + sHead("<header><line><cell pos='left'>C</cell></line></header>") + "<p>z</p>",
       3, {"", "", "C"}},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SFolivoLayoutRun r = FolivoLayout(dir, sFolivoHtml(c.body), "", "np" + std::to_string(n++));
    ASSERT_EQ(r.uErrorId, 0u) << r.sError;
    std::string pages;
    ASSERT_EQ(iFolivoRun("pdfinfo " + r.sPath + " | grep Pages:", &pages), 0);
    // The blank before the number keeps a count of 12 from passing as 2.
    EXPECT_TRUE(oHas(pages, " " + std::to_string(c.pages))) << c.body << ": " << pages;
    for (std::size_t p = 0; p < c.perPage.size(); ++p) {
      std::string pageText;
      // pdftotext counts pages from 1, and the same number for -f and -l reads just that page.
      const std::string no = std::to_string(p + 1);
      iFolivoRun("pdftotext -f " + no + " -l " + no + " " + r.sPath + " -", &pageText);
      if (*c.perPage[p]) {
        EXPECT_TRUE(oHas(pageText, c.perPage[p])) << c.body << " page " << no << ": " << pageText;
      }
    }
  }
}

TEST(FolivoHeadFoot, NotesAndLinksInCellsReachNoPage) {
  CTempDir dir;
  SFolivoLayoutRun run = FolivoLayout(
      dir, sFolivoHtml(sHead("<header><line><cell pos='left'>n<note author='a'>text</note><div><attachlink "
                             "ref='a.pdf'>A</attachlink></div></cell></line></header>") +
                       "<p>b</p>"));
  ASSERT_EQ(run.uErrorId, 0u) << run.sError;
  // Notes and links would be annotations, objects outside the content streams, so the file's bytes
  // are searched and not vStreams.
  EXPECT_FALSE(oHas(run.sFile, "/Subtype/Text"));
  EXPECT_FALSE(oHas(run.sFile, "/Subtype/Link"));
  EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0);
}

}  // namespace folivo_headfoot_test
