// Lines with right-to-left text in visual order over all their pieces:
// inline elements, numbers, brackets and pictures in mixed lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "fonts/font_file.h"
#include "layout/folivo_layout_run.h"
#include "pictavo/image_api.h"

namespace folivo_line_order_test {

// The words of the page as pdftotext reads them, by line from the top and
// from left to right within a line, with their left and right edges.
std::vector<std::vector<std::string>> vWordsByLine(const std::string& path,
                                                   std::vector<std::vector<std::pair<double, double>>>* edges) {
  std::string boxes;
  EXPECT_EQ(iFolivoRun("pdftotext -bbox -enc UTF-8 " + path + " -", &boxes), 0) << boxes;
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  struct SWord {
    double dLeft, dRight;
    std::string sText;
    bool operator<(const SWord& other) const { return dLeft < other.dLeft; }
  };
  std::vector<std::pair<double, std::vector<SWord>>> lines;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
    const double base = std::stod((*it)[3]);
    auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return std::abs(l.first - base) < 4; });
    if (line == lines.end()) line = lines.insert(lines.end(), {base, {}});
    line->second.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[4]});
  }
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<std::string>> words;
  if (edges) edges->clear();
  for (auto& line : lines) {
    std::sort(line.second.begin(), line.second.end());
    words.emplace_back();
    if (edges) edges->emplace_back();
    for (const SWord& w : line.second) {
      words.back().push_back(w.sText);
      if (edges) edges->back().emplace_back(w.dLeft, w.dRight);
    }
  }
  return words;
}

std::string sJoin(const std::vector<std::string>& words) {
  std::string all;
  for (const std::string& w : words) all += (all.empty() ? "" : " ") + w;
  return all;
}

// A word as its glyphs stand from left to right: its runs of right-to-left
// letters turned.
std::string sGlyphOrder(const std::string& word) {
  std::u32string chars;
  for (std::size_t pos = 0; pos < word.size();) chars += fonts::cDecodeUtf8(word, pos);
  auto rtl = [](char32_t c) { return c >= 0x0590 && c <= 0x08FF; };
  for (auto it = chars.begin(); it != chars.end();) {
    auto end = std::find_if_not(it, chars.end(), rtl);
    std::reverse(it, end);
    it = end == chars.end() ? end : std::find_if(end + 1, chars.end(), rtl);
  }
  std::string out;
  for (char32_t c : chars) fonts::AppendUtf8(c, out);
  return out;
}

std::string sGlyphOrderOfWords(const std::string& words) {
  std::string all, word;
  for (std::size_t i = 0; i <= words.size(); ++i) {
    if (i < words.size() && words[i] != ' ') {
      word += words[i];
      continue;
    }
    all += (all.empty() ? "" : " ") + sGlyphOrder(word);
    word.clear();
  }
  return all;
}

bool oHaveFaces() {
  return fonts::CFontFile::pCFindFamily("Liberation Sans", false, false) && fonts::CFontFile::pCFindFor(U'\u05D0', false, false) &&
         fonts::CFontFile::pCFindFor(U'\u0627', false, false);
}

struct SMixedLine {
  const char* pcName;
  const char* pcParagraph;  // the p element's content
  const char* pcVisual;     // its words from left to right, each in reading order
};

// Hebrew words אחד, שתיים, שלוש ("one", "two", "three") and Arabic ones;
// each line is one line of the page.
const SMixedLine kLines[] = {
    {"right to left with a bold Latin word", "אחד <b>two</b> שלוש", "שלוש two אחד"},
    {"right to left in three pieces", "אחד <b>שתיים</b> <i>שלוש</i>", "שלוש שתיים אחד"},
    {"a number between right-to-left pieces", "אחד 123 <b>שתיים</b> 45", "45 שתיים 123 אחד"},
    {"left to right with a right-to-left run of two pieces", "one אחד <b>שתיים</b> two", "one שתיים אחד two"},
    {"a full stop after right-to-left text in a left-to-right line", "one: <i>אחד שתיים</i>.", "one: שתיים אחד."},
    {"Arabic with an emphasised word and a reference", "افحص <b>الغطاء</b> DMC-A-00 النظام",
     "النظام DMC-A-00 الغطاء افحص"},
    {"brackets around a bold word", "אחד (<b>שתיים</b>) שלוש", "שלוש ( שתיים ) אחד"},
};

TEST(FolivoLineOrder, MixedLinesReadRightToLeftOverAllTheirPieces) {
  if (!oFolivoHaveTools() || !oHaveFaces()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  std::string body;
  for (const SMixedLine& line : kLines) body += std::string("<p>") + line.pcParagraph + "</p>";
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body));
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  const auto lines = vWordsByLine(run.sPath, nullptr);
  ASSERT_EQ(lines.size(), std::size(kLines));
  for (std::size_t i = 0; i < std::size(kLines); ++i) EXPECT_EQ(sJoin(lines[i]), sGlyphOrderOfWords(kLines[i].pcVisual)) << kLines[i].pcName;
}

TEST(FolivoLineOrder, InlinePictureMovesWithItsWords) {
  if (!oFolivoHaveTools() || !oHaveFaces()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  CxImageAPI picture(40, 20, 24, 4);  // 30 x 15 points
  ASSERT_TRUE(picture.Save(dir.sPath("small.png").c_str(), 4));
  // Right to left: the picture between its words, the first word on the
  // right; left to right with a right-to-left run the picture is in: the
  // run turned round the picture.
  struct SCase {
    const char* pcParagraph;
    const char* pcLeft;   // the word left of the picture
    const char* pcRight;  // the word right of it
  } cases[] = {
      {"אחד <img src='small.png'/> שתיים", "שתיים", "אחד"},
      {"one אחד <img src='small.png'/> שתיים two", "שתיים", "אחד"},
  };
  int n = 0;
  for (const SCase& c : cases) {
    const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(std::string("<p>") + c.pcParagraph + "</p>"), "",
                                              "pic" + std::to_string(n++));
    ASSERT_TRUE(run.sError.empty()) << run.sError;
    std::smatch placed;
    const std::string all = run.sAllText();
    ASSERT_TRUE(std::regex_search(all, placed, std::regex(R"(q 30\.00 0 0 15\.00 ([0-9.]+) )"))) << all;
    const double left = std::stod(placed[1]), right = left + 30;
    std::vector<std::vector<std::pair<double, double>>> edges;
    const auto lines = vWordsByLine(run.sPath, &edges);
    ASSERT_EQ(lines.size(), 1u);
    const auto at = [&](const char* word) {
      const auto it = std::find(lines[0].begin(), lines[0].end(), sGlyphOrder(word));
      return it == lines[0].end() ? std::make_pair(-1.0, -1.0) : edges[0][static_cast<std::size_t>(it - lines[0].begin())];
    };
    // The picture between the two words, over neither.
    EXPECT_GT(at(c.pcLeft).first, 0) << c.pcParagraph;
    EXPECT_LE(at(c.pcLeft).second, left + 0.5) << c.pcParagraph << ": the picture at " << left;
    EXPECT_GE(at(c.pcRight).first, right - 0.5) << c.pcParagraph << ": the picture at " << left;
  }
}

// A Latin reference broken over the lines of a narrow right-to-left
// paragraph: its levels come from the whole paragraph, so the hyphens at
// the breaks stay at the end of their run and the brackets, which pair
// across the lines, are drawn as written.
TEST(FolivoLineOrder, LatinTextBrokenOverRightToLeftLinesKeepsItsPunctuation) {
  if (!oFolivoHaveTools() || !oHaveFaces()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  const std::string paragraphs[] = {
      "אחד DMC-PRNT-A-00-20-40-00A-421A-D (Generated unit Fault isolation) שתיים",
      "افحص DMC-PRNT-A-00-20-40-00A-421A-D (Generated unit Fault isolation) النظام",
  };
  int n = 0;
  for (const std::string& paragraph : paragraphs) {
    const SFolivoLayoutRun run = FolivoLayout(
        dir, sFolivoHtml("<div style='margin-right:455pt'><p>" + paragraph + "</p></div>"), "", "brk" + std::to_string(n++));
    ASSERT_TRUE(run.sError.empty()) << run.sError;
    const auto lines = vWordsByLine(run.sPath, nullptr);
    ASSERT_GE(lines.size(), 4u) << paragraph;
    std::string opening, closing;
    for (const auto& line : lines)
      for (const std::string& word : line) {
        EXPECT_NE(word.front(), '-') << paragraph << ": a hyphen moved to the other end of its line in " << sJoin(line);
        if (word.find("Generated") != std::string::npos) opening = word;
        if (word.find("isolation") != std::string::npos) closing = word;
      }
    EXPECT_EQ(opening, "(Generated") << paragraph;
    EXPECT_EQ(closing, "isolation)") << paragraph;
  }
}

// A paragraph's direction is its first letter's, past the digits, blanks
// and signs before it, in its first text or in an inline element.
TEST(FolivoLineOrder, DirectionOfTheFirstLetterPastNeutralSigns) {
  if (!oFolivoHaveTools() || !oHaveFaces()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  const std::string body = "<p>12. - (3) \u05D0\u05D7\u05D3 one</p><p>12. - (3) one \u05D0\u05D7\u05D3</p>"
                           "<p>12. <b>- \u05D0\u05D7\u05D3</b> one</p>";
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), "", "direction");
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  std::vector<std::vector<std::pair<double, double>>> edges;
  const auto lines = vWordsByLine(run.sPath, &edges);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_GT(edges[0].front().first, edges[1].front().first + 100) << "right to left: " << sJoin(lines[0]);
  EXPECT_GT(edges[2].front().first, edges[1].front().first + 100) << "right to left: " << sJoin(lines[2]);
}

// A paragraph without an alignment of its own starts at the side its
// direction starts at: right to left at the right, and so does the last
// line of a justified right-to-left paragraph; an alignment a style gives
// stays as given.
TEST(FolivoLineOrder, ParagraphsStartAtTheSideOfTheirDirection) {
  if (!oFolivoHaveTools() || !oHaveFaces()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  std::string justified;
  for (int i = 0; i < 40; ++i) justified += i % 3 == 0 ? "שתיים " : "אחד ";
  justified += "שלוש";
  std::string arabic;  // joined letters, narrower shaped than measured
  for (int i = 0; i < 30; ++i) arabic += i % 2 == 0 ? "الغطاء " : "افحص ";
  arabic += "النظام";
  const std::string body = "<p>one two</p><p>אחד שתיים</p><p style='text-align:left'>אחד שלוש</p>"
                           "<p style='text-align:justify'>" + justified + "</p><p>افحص الغطاء</p>"
                           "<p style='text-align:justify'>" + arabic + "</p>";
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), "", "align");
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  std::vector<std::vector<std::pair<double, double>>> edges;
  const auto lines = vWordsByLine(run.sPath, &edges);
  ASSERT_GE(lines.size(), 6u);
  const auto left = [&](std::size_t line) { return edges[line].front().first; };
  const auto right = [&](std::size_t line) { return edges[line].back().second; };
  const double start = left(0), end = right(3);  // a full justified line reaches the right edge
  EXPECT_GT(end - start, 300);
  EXPECT_NEAR(right(1), end, 1.5) << "right to left, no alignment given: " << sJoin(lines[1]);
  EXPECT_GT(left(1), start + 100) << sJoin(lines[1]);
  EXPECT_NEAR(left(2), start, 1.5) << "right to left, text-align: left: " << sJoin(lines[2]);
  // The lines of the Arabic paragraphs are the ones whose words hold no
  // Hebrew letter, after the Hebrew paragraphs.
  std::size_t arabicFrom = 3;
  while (arabicFrom < lines.size() && sJoin(lines[arabicFrom]).find("\xD7") != std::string::npos) ++arabicFrom;
  ASSERT_LT(arabicFrom + 2, lines.size());
  const std::size_t last = arabicFrom - 1;
  EXPECT_GT(last, 3u) << "the justified paragraph takes more than one line";
  EXPECT_GT(left(last), start + 20) << "the last justified line is not full: " << sJoin(lines[last]);
  EXPECT_NEAR(right(last), end, 1.5) << "the last line of a justified right-to-left paragraph: " << sJoin(lines[last]);
  for (std::size_t line = arabicFrom; line < lines.size(); ++line)
    EXPECT_NEAR(right(line), end, 1.5) << "Arabic line " << line - arabicFrom << ": " << sJoin(lines[line]);
  EXPECT_NEAR(left(arabicFrom + 1), start, 1.5) << "a full justified Arabic line: " << sJoin(lines[arabicFrom + 1]);
}

}  // namespace folivo_line_order_test
