// Tables: column widths, spans, vertical alignment, empty cells and rows,
// and the split of a long table over pages with repeated header and footer
// rows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>

#include "folivo_test_logger.h"
#include "layout/folivo_layout_run.h"
#include "layout/table_columns.h"
#include "layout/tables.h"

namespace folivo_tables_test {

bool oHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A table of the given width (the body is 535 wide).
std::string sTable(double width, const std::string& inner, const std::string& attributes = "") {
  return "<div style='margin-right:" + std::to_string(535 - width) + "pt'><table" + attributes + ">" + inner +
         "</table></div>";
}

TEST(FolivoTables, ColumnWidthsAndSpans) {
  CTempDir dir;
  const std::string row3 = "<tr><td>a</td><td>b</td><td>c</td></tr>";
  struct SCase {
    std::string body;
    std::vector<const char*> want;
    std::vector<const char*> absent;
  } cases[] = {
      {sTable(400, "<colgroup><col width='1'/><col width='1'/><col width='2'/></colgroup>" + row3),
       {"(a)'\r\n100.00 11.50 Td\r\n(b)'\r\n100.00 11.50 Td\r\n(c)'\r\n-200.00 -14.00 Td\r\n(end)'"}, {}},
      {sTable(400, "<colgroup><col width='25%'/><col width='25%'/><col width='50%'/></colgroup>" + row3),
       {"(a)'\r\n100.00 11.50 Td\r\n(b)'\r\n100.00 11.50 Td"}, {}},
      {sTable(400, "<colgroup><col width='0'/><col/><col width='30'/></colgroup>" + row3),
       {"(a)'\r\n133.33 11.50 Td\r\n(b)'\r\n133.33 11.50 Td"}, {}},
      {sTable(300, "<tr><td colspan='2'>a</td><td>b</td></tr>" + row3), {"(a)'\r\n200.00 11.50 Td\r\n(b)'"}, {}},
      // Weights 1, 1, 1, 97 in 100 points: each narrow column as wide as its word in the bold face
      // and a font size for padding and rules (a 5.56 and b 6.11 points wide at 10 points).
      {sTable(100, "<colgroup><col width='1'/><col width='1'/><col width='1'/><col width='97'/></colgroup>"
                   "<tr><td>a</td><td>b</td><td>c</td><td>d</td></tr>"),
       {"(a)'\r\n15.56 11.50 Td\r\n(b)'\r\n16.11 11.50 Td\r\n(c)'\r\n15.56 11.50 Td\r\n(d)'"}, {}},
      // An absolute width keeps its points; the weights share the rest.
      {sTable(400, "<colgroup><col width='100pt'/><col width='1'/><col width='3'/></colgroup>" + row3),
       {"(a)'\r\n100.00 11.50 Td\r\n(b)'\r\n75.00 11.50 Td\r\n(c)'"}, {}},
      // Absolute widths beyond the table are scaled down together.
      {sTable(400, "<colgroup><col width='600pt'/><col width='200pt'/></colgroup><tr><td>a</td><td>b</td></tr>"),
       {"(a)'\r\n300.00 11.50 Td\r\n(b)'"}, {}},
      // A column of a tiny weight is as wide as its longest word.
      {sTable(400, "<colgroup><col width='1'/><col width='99'/></colgroup><tr><td>Counterbalancing</td>"
                   "<td>b</td></tr>"),
       {"(Counterbalancing)'"}, {}},
      // No giver: every column below the minimum keeps its scaled width.
      {sTable(20, "<tr><td>a</td><td>b</td><td>c</td><td>d</td></tr>"), {"(a)'\r\n5.00 11.50 Td"}, {}},
      // colspan 5 in the third of four columns covers two; later cells go.
      {sTable(400, "<colgroup><col/><col/><col/><col/></colgroup><tr><td>a</td><td>b</td><td colspan='5'>c</td>"
                   "<td>x</td></tr>"),
       {"(c)'\r\n-200.00"}, {"(x)"}},
      {sTable(400, row3 + "<tr/>" + row3), {}, {}},
      {sTable(400, "<tr><td/><td><p> </p></td><td>c</td></tr>"), {"(\xA0)'"}, {}},
      {sTable(400, "", " border='0'"), {"0.63 0.63 0.63 RG"}, {}},
      {sTable(400, "<tr><td colspan='1000000000'>x</td><td colspan='-3'>y</td></tr>"), {"(x)'"}, {"(y)"}},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(c.body + "<p>end</p>"), "", "tw" + std::to_string(n++));
    ASSERT_EQ(run.uErrorId, 0u) << c.body << ": " << run.sError;
    ASSERT_FALSE(run.vStreams.empty());
    const std::string& page = run.vStreams[0];
    for (const char* part : c.want) EXPECT_TRUE(oHas(page, part)) << c.body << " wants " << part << "\n" << page;
    for (const char* part : c.absent) EXPECT_FALSE(oHas(page, part)) << c.body << " has " << part;
    EXPECT_TRUE(oHas(page, "(end)'")) << c.body;
    EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0) << c.body;
  }
}

struct SBox {
  double top, left;
};

// The word boxes of the file by word (the last of equal words wins).
std::map<std::string, SBox> mBoxes(const std::string& pdf, int page = 1) {
  std::string html;
  iFolivoRun("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + pdf + " -", &html);
  std::map<std::string, SBox> boxes;
  const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="[-0-9.]+">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    boxes[(*it)[3]] = {std::stod((*it)[2]), std::stod((*it)[1])};
  return boxes;
}

TEST(FolivoTables, RowSpansAndVerticalAlignment) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  // Rows of 20 (11.5 + 8.5 padding) under a cell of 60 become rows of 30.
  const std::string r20 = " style='padding-bottom:8.5pt'";
  SFolivoLayoutRun span = FolivoLayout(
      dir, sFolivoHtml(sTable(400, "<tr><td" + r20 + ">r1</td><td rowspan='2' style='padding-bottom:48.5pt'>s</td></tr>"
                                   "<tr><td" + r20 + ">r2</td></tr><tr><td>r3</td><td>x</td></tr>")),
      "", "span");
  ASSERT_EQ(span.uErrorId, 0u) << span.sError;
  std::map<std::string, SBox> b = mBoxes(span.sPath);
  ASSERT_TRUE(b.count("r1") && b.count("r2") && b.count("r3") && b.count("x"));
  EXPECT_NEAR(b["r2"].top - b["r1"].top, 30, 0.5);
  EXPECT_NEAR(b["r3"].top - b["r2"].top, 30, 0.5);
  EXPECT_NEAR(b["x"].top, b["r3"].top, 0.5);
  EXPECT_NEAR(b["s"].left - b["r1"].left, 200, 0.5);

  // Content of 20 in a row of 50: middle moves it down by 15, bottom by 30.
  SFolivoLayoutRun align = FolivoLayout(
      dir, sFolivoHtml(sTable(400, "<tr><td" + r20 + ">top</td><td valign='middle'" + r20 +
                                   ">mid</td><td valign='bottom'" + r20 + ">bot</td><td style='padding-bottom:38.5pt'>"
                                   "tall</td></tr>")),
      "", "align");
  ASSERT_EQ(align.uErrorId, 0u) << align.sError;
  b = mBoxes(align.sPath);
  EXPECT_NEAR(b["mid"].top - b["top"].top, 15, 0.5);
  EXPECT_NEAR(b["bot"].top - b["top"].top, 30, 0.5);
  EXPECT_NEAR(b["tall"].top, b["top"].top, 0.5);
}

// 100 body rows of 20 points with header and footer rows of 40 on pages
// whose text area is 500 high.
TEST(FolivoTables, SplitOverPagesWithHeaderAndFooter) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  std::string rows;
  for (int i = 0; i < 100; ++i)
    rows += "<tr><td style='padding-bottom:8.5pt'>row" + std::to_string(i) + "</td><td>x</td></tr>";
  const std::string table = "<table><thead><tr><td style='padding-bottom:28.5pt'>HEAD</td><td>h</td></tr></thead>" +
                            rows + "<tfoot><tr><td style='padding-bottom:28.5pt'>FOOT</td><td>f</td></tr></tfoot></table>";
  SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml("<p>before</p>" + table + "<p>after</p>"), "", "split", 595, 590);
  ASSERT_EQ(run.uErrorId, 0u) << run.sError;
  EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0);
  std::string info;
  iFolivoRun("pdfinfo " + run.sPath + " | grep Pages:", &info);
  const int pages = std::atoi(info.substr(info.find(':') + 1).c_str());
  ASSERT_GE(pages, 5) << info;
  int seen = 0;
  for (int p = 1; p <= pages; ++p) {
    std::string text;
    iFolivoRun("pdftotext -f " + std::to_string(p) + " -l " + std::to_string(p) + " -layout " + run.sPath + " -",
               &text);
    int count = 0;
    for (std::size_t at = text.find("row"); at != std::string::npos; at = text.find("row", at + 3)) ++count;
    seen += count;
    if (count == 0) continue;
    EXPECT_TRUE(oHas(text, "HEAD")) << "page " << p;
    EXPECT_TRUE(oHas(text, "FOOT")) << "page " << p;
    EXPECT_LT(text.find("HEAD"), text.find("row")) << "page " << p;
    EXPECT_GT(text.find("FOOT"), text.rfind("row")) << "page " << p;
    if (p > 1 && p < pages) {
      EXPECT_EQ(count, 21) << "page " << p << "\n" << text;
    }
  }
  EXPECT_EQ(seen, 100) << "no row written twice or lost";

  // Header and footer of 300 together in a text area of 320: logged once per
  // split, no header or footer rows at all.
  CFolivoTestLogger logger;
  CPDFMain doc;
  doc.SetLogging(&logger, "t");
  const std::string big = "<table><thead><tr><td style='padding-bottom:138.5pt'>HEAD</td></tr></thead>" +
                          rows + "<tfoot><tr><td style='padding-bottom:138.5pt'>FOOT</td></tr></tfoot></table>";
  SFolivoLayoutRun over = FolivoLayout(dir, sFolivoHtml("<p>a</p>" + big), "", "over", 595, 410, &doc);
  ASSERT_EQ(over.uErrorId, 0u) << over.sError;
  std::size_t lines = 0;
  for (const std::string& line : logger.vGetLines()) lines += oHas(line, "thead plus tfoot height") ? 1 : 0;
  EXPECT_EQ(lines, 1u);
  std::string text;
  iFolivoRun("pdftotext " + over.sPath + " -", &text);
  EXPECT_FALSE(oHas(text, "HEAD"));
  EXPECT_FALSE(oHas(text, "FOOT"));
  EXPECT_TRUE(oHas(text, "row99"));

  // A table without body rows that does not fit goes whole to the next page.
  std::string filler;
  for (int i = 0; i < 12; ++i) filler += "<p>f</p>";
  SFolivoLayoutRun whole = FolivoLayout(
      dir, sFolivoHtml(filler + "<table><thead><tr><td style='padding-bottom:100pt'>ONLY</td></tr></thead></table>"),
      "", "whole", 595, 590);
  ASSERT_EQ(whole.uErrorId, 0u) << whole.sError;
  std::string last;
  iFolivoRun("pdftotext -f 2 -l 2 " + whole.sPath + " -", &last);
  EXPECT_TRUE(oHas(last, "ONLY")) << last;
}

// A row of 700 points on a 500-point text area, a span group of three rows
// and a table inside a division.
TEST(FolivoTables, TallRowsAndGroups) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  std::string lines;
  for (int i = 1; i <= 60; ++i) lines += "<br/>line" + std::to_string(i);
  SFolivoLayoutRun tall = FolivoLayout(
      dir,
      sFolivoHtml("<p>before</p><table><tr><td>first</td><td>x</td></tr><tr><td style='background-color:#e0e0ff'>"
                  "TALL" + lines + "</td><td>RIGHT</td></tr><tr><td>NEXT</td><td>y</td></tr></table><p>after</p>"),
      "", "tall", 595, 590);
  ASSERT_EQ(tall.uErrorId, 0u) << tall.sError;
  EXPECT_EQ(iFolivoRun("qpdf --check " + tall.sPath), 0);
  std::map<std::string, SBox> one = mBoxes(tall.sPath, 1);
  std::map<std::string, SBox> two = mBoxes(tall.sPath, 2);
  ASSERT_TRUE(one.count("TALL") && one.count("RIGHT")) << "the row starts where the page has room";
  EXPECT_NEAR(one["TALL"].top, one["RIGHT"].top, 0.5) << "every cell starts at the row's top";
  ASSERT_TRUE(two.count("line60") && two.count("NEXT"));
  EXPECT_GT(two["NEXT"].top, two["line60"].top) << "the next row below the tallest cell";
  // The background is drawn on both pages.
  std::size_t fills = 0;
  for (const std::string& stream : tall.vStreams) fills += oHas(stream, "0.88 0.88 1.00 rg") ? 1 : 0;
  EXPECT_EQ(fills, 2u);

  // Rows 0-1 and 1-2 joined by spans move to the next page as one group.
  std::string filler;
  for (int i = 0; i < 12; ++i) filler += "<p>f</p>";  // 26 points left: two rows of 11.5, not three
  SFolivoLayoutRun group = FolivoLayout(
      dir,
      sFolivoHtml(filler + "<div><table><tr><td rowspan='2'>G0</td><td>a</td><td>a</td></tr><tr><td rowspan='2'>G1"
                           "</td><td>b</td></tr><tr><td>G2</td><td>c</td></tr><tr><td>z</td><td>z</td><td>z</td></tr>"
                           "</table></div>"),
      "", "group", 595, 590);
  ASSERT_EQ(group.uErrorId, 0u) << group.sError;
  std::map<std::string, SBox> first = mBoxes(group.sPath, 1);
  std::map<std::string, SBox> second = mBoxes(group.sPath, 2);
  EXPECT_FALSE(first.count("G0") || first.count("G1") || first.count("G2"));
  EXPECT_TRUE(second.count("G0") && second.count("G1") && second.count("G2"));
}

// Cells of 9 points whose paragraphs are of 11, as print style sheets make
// them: every word stays inside the frame of its own row and column over
// twenty rows, and the cells of a row start at one height.
TEST(FolivoTables, RulesStayWithTheirRowsOverLongTables) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  const std::string css =
      "p { font-size: 11pt; margin-top: 3pt; margin-bottom: 3pt; }\n"
      "ul { margin-top: 3pt; margin-bottom: 3pt; }\n"
      ".c { border: 0.5pt solid #000000; padding: 2pt; font-size: 9pt; }\n";
  std::string rows;
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(i);
    const std::string last = i % 4 == 1 ? "<div><p>r" + n + "c</p><ul><li>hub</li><li>rim</li></ul></div>"
                                        : "<p>r" + n + "c</p>";
    rows += "<tr><td class='c'><p>r" + n + "a</p></td><td class='c'><p>r" + n + "b</p></td><td class='c'>" + last +
            "</td></tr>";
  }
  SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml("<p>before</p><table>" + rows + "</table><p>after</p>"), css,
                                      "ruled");
  ASSERT_EQ(run.uErrorId, 0u) << run.sError;
  ASSERT_FALSE(run.vStreams.empty());
  // The cell frames in PDF space: left, top and bottom, one list per column
  // in row order.
  std::map<long, std::vector<std::pair<double, double>>> frames;
  const std::regex frame(R"re(([-0-9.]+) ([-0-9.]+) m [-0-9.]+ [-0-9.]+ l [-0-9.]+ ([-0-9.]+) l [-0-9.]+ [-0-9.]+ l s)re");
  const std::string& page = run.vStreams[0];
  for (auto it = std::sregex_iterator(page.begin(), page.end(), frame); it != std::sregex_iterator(); ++it)
    frames[std::lround(std::stod((*it)[1]))].emplace_back(std::stod((*it)[2]), std::stod((*it)[3]));
  ASSERT_EQ(frames.size(), 3u) << page;
  const std::map<std::string, SBox> boxes = mBoxes(run.sPath);
  const char columns[] = {'a', 'b', 'c'};
  std::size_t column = 0;
  for (const auto& [left, list] : frames) {
    ASSERT_EQ(list.size(), 20u) << "column " << columns[column];
    for (std::size_t row = 0; row < list.size(); ++row) {
      const std::string word = "r" + std::to_string(row) + columns[column];
      ASSERT_TRUE(boxes.count(word)) << word;
      const SBox& box = boxes.at(word);
      // Word tops are in page space from the top; a word is 11 points high.
      EXPECT_GT(box.top, 842 - list[row].first) << word << " below the top rule of its row";
      EXPECT_LT(box.top + 11, 842 - list[row].second) << word << " above the bottom rule of its row";
      EXPECT_NEAR(box.top, boxes.at("r" + std::to_string(row) + "a").top, 0.1) << word << " starts with its row";
    }
    ++column;
  }
}

// The lowest point of the paths on a page (PDF space), and the lowest of
// the 0.5-point frames of its cells.
std::pair<double, double> SLowestPaths(const std::string& page) {
  double lowest = 1e9, cells = 1e9;
  const std::regex point(R"re(([-0-9.]+) ([-0-9.]+) [ml]\b)re");
  const std::string graphics = page.substr(0, page.find("BT\r\n"));
  for (auto it = std::sregex_iterator(graphics.begin(), graphics.end(), point); it != std::sregex_iterator(); ++it)
    lowest = std::min(lowest, std::stod((*it)[2]));
  const std::regex cell(R"re(0\.50 w\r\n[-0-9.]+ [-0-9.]+ m [-0-9.]+ [-0-9.]+ l [-0-9.]+ ([-0-9.]+) l)re");
  for (auto it = std::sregex_iterator(graphics.begin(), graphics.end(), cell); it != std::sregex_iterator(); ++it)
    cells = std::min(cells, std::stod((*it)[1]));
  return {lowest, cells};
}

// A row that does not fit in the rest of the page moves to the next page
// with its frames: the frames, rules and backgrounds around the table end
// on the first page with the last row that stays there, as print pages
// make tables (a framed table of ruled cells in a division).
TEST(FolivoTables, RowMovedToTheNextPageTakesItsFrames) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  const std::string css =
      "p { font-size: 11pt; margin-top: 3pt; margin-bottom: 3pt; }\n"
      ".TableBlock { margin-top: 8pt; margin-bottom: 8pt; }\n"
      ".TabFrame { border: 1pt solid #000000; }\n"
      ".Sides { border-top: 2pt solid #000000; border-left: 1pt solid #000000; border-right: 1pt solid #000000;"
      " border-bottom: 1pt solid #000000; }\n"
      ".Box { border-left: 2pt solid #C00000; background-color: #FFF0C0; padding: 4pt; }\n"
      ".CellHead { font-weight: bold; background-color: #E0E0E0; border: 0.5pt solid #000000; padding: 2pt; }\n"
      ".CellRule { border: 0.5pt solid #000000; padding: 2pt; font-size: 9pt; }\n";
  std::string rows;
  for (int i = 0; i < 30; ++i) {
    const std::string n = std::to_string(i);
    rows += "<tr><td class='CellRule'><p>r" + n + "a</p></td><td class='CellRule'><p>r" + n + "b</p>" +
            (i % 3 == 2 ? "<p>more</p><p>more</p>" : "") + "</td></tr>";
  }
  const std::string head = "<thead><tr><th class='CellHead'>H1</th><th class='CellHead'>H2</th></tr></thead>";
  std::string filler;
  for (int i = 0; i < 20; ++i) filler += "<p>f</p>";
  struct SCase {
    const char* name;
    std::string body;
  } cases[] = {
      {"framed table", "<div class='TableBlock'><table class='TabFrame'>" + head + "<tbody>" + rows +
                           "</tbody></table></div>"},
      {"sides of their own", "<div class='TableBlock'><table class='Sides'>" + head + rows + "</table></div>"},
      {"in a box with a background", "<div class='Box'><p>in the box</p><table class='TabFrame'>" + head + rows +
                                         "</table></div>"},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SFolivoLayoutRun run =
        FolivoLayout(dir, sFolivoHtml(filler + c.body + "<p>after</p>"), css, "moved" + std::to_string(n++), 595, 590);
    ASSERT_EQ(run.uErrorId, 0u) << c.name << ": " << run.sError;
    ASSERT_GE(run.vStreams.size(), 2u) << c.name;
    EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0) << c.name;
    const auto [lowest, cells] = SLowestPaths(run.vStreams[0]);
    ASSERT_LT(cells, 540.0) << c.name << ": rows stay on the first page\n" << run.vStreams[0];
    EXPECT_GT(cells, 60.0) << c.name << ": the next row does not fit below the last that stays";
    EXPECT_GE(lowest, cells - 1.5) << c.name << ": nothing drawn below the last row that stays\n" << run.vStreams[0];
    std::string text;
    iFolivoRun("pdftotext -f 2 -l 2 " + run.sPath + " -", &text);
    EXPECT_TRUE(oHas(text, "H1")) << c.name << ": the header goes on with the rows";
  }
}

TEST(FolivoTables, HelpersOnTheDom) {
  struct SCase {
    const wchar_t* xml;
    bool visible;
    const wchar_t* filled;  // the element that gets the no-break space, by name
  } cases[] = {
      {L"<td/>", false, L"td"},
      {L"<td> \t\n</td>", false, L"td"},
      {L"<td><p> </p></td>", false, L"p"},
      {L"<td><img/></td>", true, nullptr},
      {L"<td><p><b>x</b></p></td>", true, nullptr},
  };
  for (const SCase& c : cases) {
    CXmlDocument dom = pCXMLCreateInstanceW();
    dom.SetPreserveWhiteSpace(true);
    ASSERT_TRUE(dom.loadXML(c.xml));
    const CXmlNode td = dom.documentElement();
    EXPECT_EQ(oHasVisibleContent(td), c.visible) << c.xml;
    if (!c.filled) continue;
    FillEmptyCell(td);
    const CXmlNode target = std::wstring(c.filled) == L"td" ? td : td.selectSingleNode(c.filled);
    EXPECT_EQ(target.sText(), L"\u00A0") << c.xml;
  }
  struct SNum {
    const char* text;
    long long value;
  } numbers[] = {{"3", 3}, {" 12x", 12}, {"x", 0}, {"-4", -4}, {"99999999999999", 2147483647}, {"", 0}};
  for (const SNum& n : numbers) EXPECT_EQ(lFolivoAtoi(n.text), n.value) << n.text;
}

// A column's longest word is read from every text below its cells, at any
// depth of inline elements and in CDATA sections, in the rows of the table
// and of its groups; a cell spanning columns counts for none. Courier: every
// character 600 units, 6 points at 10. A column without text keeps 0.
TEST(FolivoTables, LongestWordsOfEveryTextBelowTheCells) {
  const CPDFObjFont courier(0, CPDFObjFont::eCourier, 0);
  struct SCase {
    const wchar_t* xml;
    std::vector<double> want;
  } cases[] = {
      {L"<table><tr><td>aa <b>bbbbbbb</b></td><td><![CDATA[cccc cc]]></td></tr></table>", {43, 25}},
      {L"<table><thead><tr><td><span><i><u>dddddd</u></i></span> e</td><td/></tr></thead>"
       L"<tbody><tr><td>f</td><td>ggg<br/>hhhhh</td></tr></tbody><tfoot><tr><td colspan='2'>iiiiiiiiii</td></tr></tfoot>"
       L"</table>",
       {37, 31}},
      {L"<table><tr><td/><td><p>  </p></td></tr></table>", {0, 1}},
  };
  for (const SCase& c : cases) {
    CXmlDocument dom = pCXMLCreateInstanceW();
    dom.SetPreserveWhiteSpace(true);
    ASSERT_TRUE(dom.loadXML(c.xml));
    EXPECT_EQ(folivo_table_columns::vLongestWords(dom.documentElement(), 2, courier, 10, 1), c.want) << c.xml;
  }
}

// The rows, cells and columns of a table are the nodes the paths of their
// names select, in the same order: groups in any order, elements of a
// namespace, other names and texts between them.
TEST(FolivoTables, RowsCellsAndColumnsAsTheirPathsSelect) {
  using namespace folivo_table_columns;
  const wchar_t* tables[] = {
      L"<table><tr><td>1</td><th>2</th><x:td xmlns:x='u'>3</x:td><td xmlns='v'>4</td></tr></table>",
      (L"<table><tfoot><tr id='f'/></tfoot> <tr id='a'><td/></tr><tbody><tr id='b'/><p/><tr id='c'/></tbody>"
       L"<thead><tr id='h'><th/>text<td/></tr></thead><tr id='d'/><colgroup><col/><col/></colgroup><col/></table>"),
      L"<table/>",
  };
  struct SPath {
    const wchar_t* pcPath;
    CXmlNodeList (*pSelect)(const CXmlNode&);
  } paths[] = {
      {L"tr|thead/tr|tbody/tr|tfoot/tr", [](const CXmlNode& t) { return vGroupedChildren(t, "tr", true, {"thead", "tbody", "tfoot"}); }},
      {L"tr|tbody/tr", [](const CXmlNode& t) { return vGroupedChildren(t, "tr", true, {"tbody"}); }},
      {L"thead/tr", [](const CXmlNode& t) { return vGroupedChildren(t, "tr", false, {"thead"}); }},
      {L"tfoot/tr", [](const CXmlNode& t) { return vGroupedChildren(t, "tr", false, {"tfoot"}); }},
      {L"colgroup/col", [](const CXmlNode& t) { return vGroupedChildren(t, "col", false, {"colgroup"}); }},
      {L"tr/td|tr/th", [](const CXmlNode& t) {
         std::vector<CXmlNode> cells;
         for (const CXmlNode& row : vGroupedChildren(t, "tr", true, {}))
           for (const CXmlNode& cell : vChildElements(row, {"td", "th"})) cells.push_back(cell);
         return CXmlNodeList(std::move(cells));
       }},
  };
  for (const wchar_t* xml : tables) {
    CXmlDocument dom = pCXMLCreateInstanceW();
    dom.SetPreserveWhiteSpace(true);
    ASSERT_TRUE(dom.loadXML(xml));
    const CXmlNode table = dom.documentElement();
    for (const SPath& path : paths) {
      const CXmlNodeList want = table.selectNodes(path.pcPath);
      const CXmlNodeList got = path.pSelect(table);
      ASSERT_EQ(got.length(), want.length()) << sToString(std::wstring(xml)) << " " << sToString(path.pcPath);
      for (LONG i = 0; i < got.length(); ++i)
        EXPECT_EQ(got.item(i).pGetRaw(), want.item(i).pGetRaw()) << sToString(std::wstring(xml)) << " " << i;
    }
  }
}

}  // namespace folivo_tables_test
