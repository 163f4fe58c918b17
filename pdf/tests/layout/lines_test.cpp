// Line layout: breaks, alignments, justification, raised text, list
// markers and inline images, as operator lines and as the word boxes that
// pdftotext reads from the file.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>

#include "layout/folivo_layout_run.h"
#include "pictavo/image_api.h"

namespace folivo_lines_test {

bool oHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct SWordBox {
  std::string sWord;
  double dLeft, dTop, dRight, dBottom;  // y from the top of the page
};

std::vector<SWordBox> vWordBoxes(const std::string& pdf) {
  std::string html;
  EXPECT_EQ(iFolivoRun("pdftotext -bbox " + pdf + " -", &html), 0) << html;
  std::vector<SWordBox> boxes;
  const std::regex word(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    boxes.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return boxes;
}

const SWordBox* pBox(const std::vector<SWordBox>& boxes, const std::string& word) {
  for (const SWordBox& box : boxes)
    if (box.sWord == word) return &box;
  return nullptr;
}

TEST(FolivoLines, WordBoxesWhereTheLayoutPutsThem) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "qpdf and poppler-utils";
  CTempDir dir;
  const std::string body =
      "<lastPageMarker txt='Marker'/>"
      "<p>Leftedge</p>"
      "<p style='text-align:right'>Rightend</p>"
      "<p style='text-align:center'>Centred</p>"
      "<div>One two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
      "seventeen eighteen nineteen twenty LineTwo</div>"
      "<ol><li>Item</li></ol>";
  SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), "", "boxes");
  ASSERT_EQ(run.uErrorId, 0u) << run.sError;
  const std::vector<SWordBox> boxes = vWordBoxes(run.sPath);
  const SWordBox* left = pBox(boxes, "Leftedge");
  const SWordBox* right = pBox(boxes, "Rightend");
  const SWordBox* centre = pBox(boxes, "Centred");
  const SWordBox* one = pBox(boxes, "One");
  const SWordBox* two = pBox(boxes, "LineTwo");
  const SWordBox* item = pBox(boxes, "Item");
  const SWordBox* marker = pBox(boxes, "1.");
  const SWordBox* last = pBox(boxes, "Marker");
  std::string words;
  for (const SWordBox& box : boxes) words += box.sWord + " ";
  ASSERT_TRUE(left && right && centre && one && two && item && marker && last) << words;
  EXPECT_NEAR(left->dLeft, 30, 0.5);
  EXPECT_NEAR(right->dRight, 565, 0.5);
  EXPECT_NEAR((centre->dLeft + centre->dRight) / 2, 297.5, 0.5);
  // The first word of the division's second line.
  const SWordBox* next = nullptr;
  for (const SWordBox& box : boxes)
    if (box.dTop > one->dTop + 1 && box.dTop <= two->dTop && (!next || box.dLeft < next->dLeft)) next = &box;
  ASSERT_TRUE(next);
  EXPECT_NEAR(next->dLeft, 30, 0.5) << next->sWord;
  EXPECT_NEAR(next->dTop - one->dTop, 11.5, 0.5) << "the pitch of 10-point lines";
  EXPECT_NEAR(item->dLeft - marker->dRight, 2.78, 0.5) << "a blank between marker and item";
  EXPECT_NEAR(marker->dTop, item->dTop, 0.5);
  EXPECT_NEAR(last->dLeft, 420, 0.5);
  EXPECT_NEAR(last->dBottom, 842 - 20, 3);
}

TEST(FolivoLines, BreaksAlignmentsAndSpacing) {
  CTempDir dir;
  // A block 60 points wide: margin-right 475 of the 535.
  const std::string narrow = "<div style='margin-right:475pt";
  struct SCase {
    std::string body;
    std::vector<const char*> want;
  } cases[] = {
      {narrow + "'>aaaa bbbb cccc</div>", {"(aaaa bbbb)'\r\n(cccc)'"}},
      {narrow + "'>xx well-known</div>", {"(xx well-)'\r\n(known)'"}},
      // "aa bb cc dd" is 51.70 wide: right-aligned 8.30 in, the next line
      // from there by 48.88 - 8.30.
      {narrow + ";text-align:right'>aa bb cc dd ee</div>",
       {"8.30 -9.20 Td\r\n(aa bb cc dd) Tj", "40.58 -11.50 Td\r\n(ee) Tj"}},
      {narrow + ";text-align:center'>aa bb cc dd ee</div>", {"4.15 -9.20 Td\r\n(aa bb cc dd) Tj"}},
      // The gap of 8.30 over three blanks, then 0 on the last line.
      {narrow + ";text-align:justify'>aa bb cc dd ee</div>", {"2.77 Tw (aa bb cc dd)'", "0.00 Tw (ee)'"}},
      // No blank: character spacing over the characters, reset next line.
      // No blank: character spacing over the characters, reset next line;
      // the word broken with a hyphen.
      {narrow + ";text-align:justify'>aaaaaaaaaaaaaaaaaa</div>", {"Tc (aaaaaaaaaa-)'", "0.00 Tc 0.00 Tw (aaaaaaaa)'"}},
      // A word longer than the line: a hyphen at each break, also when the
      // word begins in an inline element before it.
      {narrow + "'>mmmmmmmmmmmmmmmmmmmm</div>", {"(mmmmmm-)'\r\n(mmmmmm-)'\r\n(mmmmmm-)'\r\n(mm)'"}},
      {narrow + "'>xx <b>mmmm</b>mmmmmmmmmmmm</div>", {"(xx)'", "(mmmm)'", "(mm-) Tj\r\n(mmmmmm-)'"}},
      // Ideographs break between characters, without a hyphen.
      {narrow + "'>\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4</div>",
       {"(\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4)'"}},
      // Raised text: 2 points above the line and a line of 11.5 / 0.8.
      {"<p>x<sup>2</sup></p><p>y</p>", {"0.00 -13.70 Td\r\n(x)'", "4.00 Ts\r\n(2) Tj"}},
      {"<ol style='list-style-type:lower-greek' start='17'><li>r</li><li>s</li></ol>", {"(\xCF\x81.) Tj", "(\xCF\x83.) Tj"}},
      {"<ol style='list-style-type:lower-greek' start='25'><li>a</li></ol>", {"(\xCE\xB1\xCE\xB1.) Tj"}},
      {"<ol style='list-style-type:upper-alpha' start='28'><li>a</li></ol>", {"(AB.) Tj"}},
      {"<ol style='list-style-type:upper-alpha' start='703'><li>a</li></ol>", {"(.) Tj"}},
      {"<ol style='list-style-type:lower-roman' start='4'><li>a</li></ol>", {"(iv.) Tj"}},
      {"<ul style='list-style-type:square'><li>a</li></ul>", {"(\xE2\x96\xA0) Tj"}},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(c.body), "", "ln" + std::to_string(n++));
    ASSERT_EQ(run.uErrorId, 0u) << c.body << ": " << run.sError;
    ASSERT_FALSE(run.vStreams.empty());
    for (const char* part : c.want)
      EXPECT_TRUE(oHas(run.vStreams[0], part)) << c.body << " wants " << part << "\n" << run.vStreams[0];
  }
}

// Words longer than their block or table column, of random lengths and
// widths: every piece stands inside the column, every line but the last
// ends with the hyphen added at the break, and the pieces without their
// hyphens give the word back.
TEST(FolivoLines, OverlongWordsBrokenWithHyphenInsideTheirColumn) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "qpdf and poppler-utils";
  CTempDir dir;
  std::mt19937 random(140);
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int n = 0; n < 12; ++n) {
    const int width = std::uniform_int_distribution<int>(25, 120)(random);
    std::string word;
    for (int k = std::uniform_int_distribution<int>(30, 90)(random); k > 0; --k)
      word += letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
    // In a block of that width, or in the second column of a table of that
    // width (beside a first column that holds "a").
    const bool table = n % 2 == 1;
    const std::string body = "<div style='margin-right:" + std::to_string(535 - width) + "pt'>" +
                             (table ? "<table><tr><td>a</td><td>" + word + "</td></tr></table>" : word) + "</div>";
    const std::string name = "word" + std::to_string(n);
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), "", name);
    ASSERT_EQ(run.uErrorId, 0u) << body << ": " << run.sError;
    std::string joined;
    std::vector<SWordBox> pieces;
    double left = 30;
    for (const SWordBox& box : vWordBoxes(run.sPath))
      if (box.sWord == "a")
        left = box.dRight;  // the first column's text
      else
        pieces.push_back(box);
    ASSERT_GT(pieces.size(), 1u) << body;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const SWordBox& piece = pieces[i];
      EXPECT_GE(piece.dLeft, left - 0.5) << body << ": " << piece.sWord;
      EXPECT_LE(piece.dRight, left + width + 0.5) << body << ": " << piece.sWord;
      if (i + 1 < pieces.size()) {
        ASSERT_EQ(piece.sWord.back(), '-') << body << ": " << piece.sWord;
        EXPECT_GT(pieces[i + 1].dTop, piece.dTop + 1) << body << ": one piece a line";
        joined += piece.sWord.substr(0, piece.sWord.size() - 1);
      } else {
        joined += piece.sWord;
      }
    }
    EXPECT_EQ(joined, word) << body;
  }
}

TEST(FolivoLines, ImagesNarrowedToBlockAndPage) {
  CTempDir dir;
  struct SPicture {
    const char* name;
    DWORD width, height;
  } pictures[] = {{"wide.png", 1600, 40}, {"tall.png", 40, 2000}, {"small.png", 40, 20}};
  for (const SPicture& p : pictures) {
    CxImageAPI picture(p.width, p.height, 24, 4);
    ASSERT_TRUE(picture.Save(dir.sPath(p.name).c_str(), 4));
  }
  struct SCase {
    const char* body;
    const char* draw;  // the image's width and height in its cm line
  } cases[] = {
      {"<p><img src='wide.png'/></p>", "q 535.00 0 0 13.38 "},   // 1200 x 30 points narrowed to 535
      // 1500 points lowered to 0.85 x 752, room for a caption below.
      {"<p><img src='tall.png'/></p>", "q 12.78 0 0 639.20 "},
      {"<p><img src='small.png' width='100'/></p>", "q 75.00 0 0 15.00 "},  // CSS width alone
      {"<p><img src='small.png' width='100' height='100'/></p>", "q 75.00 0 0 75.00 "},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(c.body), "", "im" + std::to_string(n++));
    ASSERT_EQ(run.uErrorId, 0u) << c.body << ": " << run.sError;
    ASSERT_FALSE(run.vStreams.empty());
    EXPECT_TRUE(oHas(run.vStreams[0], c.draw)) << c.body << "\n" << run.vStreams[0];
    if (oFolivoHaveTools()) {
      EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0);
    }
  }
  // An image directly in the body after its last block is still drawn.
  SFolivoLayoutRun tail = FolivoLayout(dir, sFolivoHtml("<p>a</p><img src='small.png'/>"), "", "tail");
  ASSERT_FALSE(tail.vStreams.empty()) << tail.sError;
  EXPECT_TRUE(oHas(tail.vStreams[0], "q 30.00 0 0 15.00 ")) << tail.vStreams[0];
}

}  // namespace folivo_lines_test
