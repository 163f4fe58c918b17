// The renderer and render blocks on hand-written sources: pages, fit tests,
// the last-page marker, errors, element presets, inline text and frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "folivo/document.h"
#include "folivo_test_logger.h"
#include "layout/folivo_layout_run.h"
#include "layout/oper_lists.h"
#include "layout/operators.h"
#include "layout/render.h"
#include "pictavo/image_api.h"

namespace folivo_render_test {

bool oHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::size_t uCount(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(FolivoRender, PagesFitsAndLandscape) {
  CTempDir dir;
  SFolivoLayoutRun a4 = FolivoLayout(dir, sFolivoHtml("<p>a</p>"));
  ASSERT_EQ(a4.vStreams.size(), 1u) << a4.sError;
  EXPECT_EQ(a4.vStreams[0].rfind("0 40.00 595.00 752.00 re W n\r\nBT\r\n1 0 0 1 30.00 792.00 Tm\r\n", 0), 0u)
      << a4.vStreams[0];
  EXPECT_EQ(uCount(a4.sFile, "/MediaBox [ 0 0 595 842 ]"), 1u);
  EXPECT_EQ(iFolivoRun("qpdf --check " + a4.sPath), 0);

  // A landscape break turns the source once; later breaks keep landscape.
  SFolivoLayoutRun land = FolivoLayout(
      dir, sFolivoHtml("<p>a</p><pagebreak format='land'/><p>b</p><pagebreak format='land'/><p>c</p><pagebreak/><p>d</p>"),
      "", "land");
  ASSERT_EQ(land.vStreams.size(), 4u) << land.sError;
  EXPECT_EQ(uCount(land.sFile, "/MediaBox [ 0 0 842 595 ]"), 3u);
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_EQ(land.vStreams[i].rfind("0 40.00 842.00 505.00 re W n\r\nBT\r\n1 0 0 1 30.00 545.00 Tm", 0), 0u) << i;
  EXPECT_EQ(iFolivoRun("qpdf --check " + land.sPath), 0);

  // A page wider than high is never swapped.
  SFolivoLayoutRun wide = FolivoLayout(dir, sFolivoHtml("<pagebreak format='land'/><p>b</p>"), "", "wide", 842, 595);
  EXPECT_EQ(uCount(wide.sFile, "/MediaBox [ 0 0 595 842 ]"), 0u) << "the document's own page size";

  CPDFMain doc;
  doc.SetStandardSizeParams();
  CPDFSource* source = doc.pCAddSource("a.xml");
  CPDFRender render(doc, *source);
  struct SFit {
    double y, extent;
    bool fits, full;
  } fits[] = {{40, 10, false, false}, {41, 800, true, false}, {792, 752, true, true},
              {792.5, 1, true, false}, {792, 0, true, true},  {40.5, 0.5, true, true}};
  for (const SFit& f : fits) {
    EXPECT_EQ(render.oFits(f.y, f.extent), f.fits) << f.y << " " << f.extent;
    EXPECT_EQ(render.oFitsFull(f.y, f.extent), f.full) << f.y << " " << f.extent;
  }
}

TEST(FolivoRender, LastPageMarker) {
  CTempDir dir;
  SFolivoLayoutRun run =
      FolivoLayout(dir, sFolivoHtml("<lastPageMarker txt='(End)' color='#00f'/><p>a</p><pagebreak/><p>b</p>"));
  ASSERT_EQ(run.vStreams.size(), 2u) << run.sError;
  for (const std::string& page : run.vStreams) EXPECT_EQ(page.rfind("q\r\n0 40.00", 0), 0u) << page;
  EXPECT_FALSE(oHas(run.vStreams[0], "Tj\r\nET\r\nQ\r\nq\r\nBT"));
  const std::string marker =
      "ET\r\nQ\r\nq\r\nBT\r\n/F0 10.00 Tf\r\n1 0 0 1 420 20 Tm\r\n0.00 0.00 1.00 rg\r\n(\\(End\\)) Tj\r\nET\r\nQ\r\n";
  const std::string& last = run.vStreams[1];
  ASSERT_GE(last.size(), marker.size());
  EXPECT_EQ(last.substr(last.size() - marker.size()), marker) << last;
  EXPECT_EQ(uCount(last, "q\r\n"), uCount(last, "Q\r\n")) << "every saved state is restored";

  // Content after the last block reaches the page before the marker.
  SFolivoLayoutRun tail = FolivoLayout(dir, sFolivoHtml("<lastPageMarker txt='E'/><p>a</p><pagenum/>"), "", "tail");
  ASSERT_EQ(tail.vStreams.size(), 1u) << tail.sError;
  EXPECT_LT(tail.vStreams[0].find("(999999)"), tail.vStreams[0].find("(E) Tj")) << tail.vStreams[0];

  SFolivoLayoutRun none = FolivoLayout(dir, sFolivoHtml("<lastPageMarker txt=''/><p>a</p>"), "", "none");
  ASSERT_EQ(none.vStreams.size(), 1u);
  EXPECT_EQ(none.vStreams[0].rfind("0 40.00", 0), 0u) << "no marker, no saved state";
  EXPECT_FALSE(oHas(none.vStreams[0], "Q\r\n"));
}

TEST(FolivoRender, ErrorsOfTheSource) {
  CTempDir dir;
  struct SCase {
    const char* html;
    DWORD id;
    const char* text;
  } cases[] = {
      {"<html><body><B>x</B></body></html>", 38307, "Unknown HTML-Tag <B>"},
      {"<html><body> Text </body></html>", 38308, "(content: ' Text ')"},
      {"<html><body><b>bold</b></body></html>", 38308, "(content: 'bold')"},
      {"<html><body><div><pagebreak/></div></body></html>", 38309, "<pagebreak> must be immediately within <body>"},
      {"<html><body><p><attachlink ref='a.pdf'/></p></body></html>", 38317, "<attachlink> must be immediately"},
      {"<html><body><p><filelink ref='a.pdf'/></p></body></html>", 38317, "<attachlink> must be immediately"},
      {"<html><body><td valign='sideways'>x</td></body></html>", 38306, "sideways"},
      {"<html><p/></html>", 38323, "no <body>"},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SFolivoLayoutRun run = FolivoLayout(dir, c.html, "", "e" + std::to_string(n++));
    EXPECT_EQ(run.uErrorId, c.id) << c.html;
    EXPECT_TRUE(oHas(run.sError, c.text)) << c.html << ": " << run.sError;
  }
  // Accepted: whitespace between blocks, a page break in the body, links
  // in the body itself.
  SFolivoLayoutRun ok = FolivoLayout(
      dir, "<html><body>\n\t <p>a</p> <pagebreak/> <attachlink ref='x'/><!-- c --><?pi x?></body></html>", "", "ok");
  EXPECT_EQ(ok.uErrorId, 0u) << ok.sError;
  EXPECT_EQ(ok.vStreams.size(), 2u);
}

// The font resources a run used, by base font name.
std::string sFonts(const SFolivoLayoutRun& run) {
  std::string fonts;
  for (const std::string& line : vFolivoLinesWith(run.sFile, "/BaseFont")) fonts += line + ";";
  return fonts;
}

// A closing line marked page-break-before: avoid never stands alone on a
// page: for every length of the text before it, its page also holds the
// last line before it (the text has no page of its own either).
TEST(FolivoRender, KeepWithPreviousNeverLeavesTheBlockAlone) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  const std::string css = ".end { margin-top: 16pt; page-break-before: avoid; }\n";
  std::size_t alone = 0, checked = 0;
  for (int lines = 30; lines <= 48; ++lines) {
    std::string body = "<div>";
    for (int i = 1; i <= lines; ++i) body += "<p>line" + std::to_string(i) + "</p>";
    body += "<div class='end'>END</div></div>";
    const std::string name = "keep" + std::to_string(lines);
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), css, name, 595, 590);
    ASSERT_EQ(run.uErrorId, 0u) << run.sError;
    std::string text;
    iFolivoRun("pdftotext -layout " + run.sPath + " -", &text);
    const std::size_t end = text.find("END");
    ASSERT_NE(end, std::string::npos) << lines;
    const std::size_t pageStart = text.rfind('\f', end) == std::string::npos ? 0 : text.rfind('\f', end);
    ++checked;
    if (text.find("line" + std::to_string(lines), pageStart) > end) {
      ++alone;
      ADD_FAILURE() << lines << " lines: END without line" << lines << "\n" << text.substr(pageStart);
    }
  }
  EXPECT_EQ(checked, 19u);
  EXPECT_EQ(alone, 0u);
}

// The same after a table, as the last block of a division or nested in one:
// for every page height around the one where the table just fits, the
// table's last row comes along to the closing line's page, the rows before
// it stay where they fit, and nothing is lost or repeated.
TEST(FolivoRender, KeepWithPreviousTakesTheTablesLastRow) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  const std::string css =
      ".end { margin-top: 16pt; page-break-before: avoid; }\n"
      ".rule { border: 0.5pt solid #000000; padding: 2pt; }\n";
  std::string table = "<table><tr><th class='rule'>head</th></tr>";
  for (int row = 1; row <= 6; ++row) table += "<tr><td class='rule'>row" + std::to_string(row) + "</td></tr>";
  table += "</table>";
  std::string lines;
  for (int i = 1; i <= 10; ++i) lines += "<p>line" + std::to_string(i) + "</p>";
  const struct {
    const char* name;
    std::string block;
  } shapes[] = {{"direct", table}, {"nested", "<div><div>" + table + "</div></div>"}};
  std::size_t split = 0;
  for (const auto& shape : shapes) {
    const std::string body = "<div>" + lines + shape.block + "<div class='end'>END</div></div>";
    for (DWORD height = 560; height <= 660; height += 2) {
      const std::string label = std::string(shape.name) + " on pages " + std::to_string(height) + " high";
      SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), css,
                                          std::string("keeprow") + shape.name + std::to_string(height), 595, height);
      ASSERT_EQ(run.uErrorId, 0u) << run.sError;
      std::string text;
      iFolivoRun("pdftotext -layout " + run.sPath + " -", &text);
      const std::size_t end = text.find("END");
      ASSERT_NE(end, std::string::npos) << label;
      const std::size_t pageStart = text.rfind('\f', end) == std::string::npos ? 0 : text.rfind('\f', end);
      EXPECT_LT(text.find("row6", pageStart), end) << label << ": END without the last row\n" << text.substr(pageStart);
      for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(uCount(text, "row" + std::to_string(row)), 1u) << label << ", row " << row;
      if (text.find("row1", pageStart) > end) ++split;
    }
  }
  EXPECT_GT(split, 0u) << "some tables are split before their last row";
}

// A heading marked page-break-after: avoid never stands alone at a page
// foot: for every length of the text before it, the page of its last line
// also holds the first line after it, whether that line follows directly,
// opens a nested block, follows a second kept heading or is a table's
// first row.
TEST(FolivoRender, KeepWithNextTakesTheHeadingAlong) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  const std::string css = ".head { font-weight: bold; margin-top: 8pt; page-break-after: avoid; }\n";
  const struct {
    const char* name;
    std::string block;
  } shapes[] = {
      {"direct", "<div class='head'>HEAD</div><p>first</p><p>second</p>"},
      {"nested", "<div class='head'>HEAD</div><div><div><p>first</p><p>second</p></div></div>"},
      {"chained", "<div class='head'>GROUP</div><div><div class='head'>HEAD</div><p>first</p><p>second</p></div>"},
      {"table", "<div class='head'>HEAD</div><table><tr><th>title</th></tr><tr><td>first</td></tr>"
                "<tr><td>second</td></tr></table>"},
  };
  std::size_t moved = 0;
  for (const auto& shape : shapes) {
    for (int lines = 30; lines <= 48; ++lines) {
      std::string body = "<div>";
      for (int i = 1; i <= lines; ++i) body += "<p>line" + std::to_string(i) + "</p>";
      body += shape.block + "</div>";
      const std::string label = std::string(shape.name) + " after " + std::to_string(lines) + " lines";
      SFolivoLayoutRun run =
          FolivoLayout(dir, sFolivoHtml(body), css, "keepnext" + std::string(shape.name) + std::to_string(lines), 595, 590);
      ASSERT_EQ(run.uErrorId, 0u) << run.sError;
      std::string text;
      iFolivoRun("pdftotext -layout " + run.sPath + " -", &text);
      const std::size_t head = text.find("HEAD");
      ASSERT_NE(head, std::string::npos) << label;
      const std::size_t pageEnd = std::min(text.find('\f', head), text.size());
      EXPECT_LT(text.find("first", head), pageEnd) << label << ": HEAD without its first line\n" << text.substr(head);
      if (std::string(shape.name) == "chained") {
        EXPECT_LT(text.find("HEAD", text.find("GROUP")), pageEnd) << label;
      }
      for (const char* word : {"HEAD", "first", "second"}) EXPECT_EQ(uCount(text, word), 1u) << label << ", " << word;
      const std::size_t pageStart = text.rfind('\f', head) == std::string::npos ? 0 : text.rfind('\f', head);
      if (text.find("line" + std::to_string(lines), pageStart) > head) ++moved;
    }
  }
  EXPECT_GT(moved, 0u) << "some headings move to the next page";
  // A heading and a line that do not fit together even on an empty page
  // are not kept: the run ends, with every text once.
  SFolivoLayoutRun tall = FolivoLayout(
      dir, sFolivoHtml("<div><p>line1</p><div class='bighead'>HEAD</div><p class='big'>first</p><p>after</p></div>"),
      css + ".big { font-size: 150pt; }\n.bighead { font-size: 150pt; page-break-after: avoid; }\n", "keepnexttall", 595, 360);
  ASSERT_EQ(tall.uErrorId, 0u) << tall.sError;
  std::string text;
  iFolivoRun("pdftotext " + tall.sPath + " -", &text);
  for (const char* word : {"line1", "HEAD", "first", "after"}) EXPECT_EQ(uCount(text, word), 1u) << word << "\n" << text;
  EXPECT_LE(tall.vStreams.size(), 4u);
}

// A box marked page-break-inside: avoid stands whole on one page for every
// length of the text before it (some lengths move it to the next page); a
// box taller than a page breaks as any block, each text once.
TEST(FolivoRender, KeepTogetherMovesTheBoxWhole) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  const std::string css = ".box { border: 1pt solid #C00000; padding: 5pt; page-break-inside: avoid; }\n";
  std::size_t moved = 0;
  for (int lines = 28; lines <= 44; ++lines) {
    std::string body = "<div>";
    for (int i = 1; i <= lines; ++i) body += "<p>line" + std::to_string(i) + "</p>";
    body += "<div class='box'><p>boxfirst</p><p>boxsecond</p><p>boxthird</p><p>boxlast</p></div><p>after</p></div>";
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), css, "keepwhole" + std::to_string(lines), 595, 590);
    ASSERT_EQ(run.uErrorId, 0u) << run.sError;
    std::string text;
    iFolivoRun("pdftotext -layout " + run.sPath + " -", &text);
    const std::size_t first = text.find("boxfirst");
    ASSERT_NE(first, std::string::npos) << lines;
    EXPECT_LT(text.find("boxlast", first), std::min(text.find('\f', first), text.size()))
        << "after " << lines << " lines: the box broken\n" << text.substr(first);
    if (text.rfind('\f', first) != std::string::npos &&
        text.find("line" + std::to_string(lines), text.rfind('\f', first)) > first)
      ++moved;
  }
  EXPECT_GT(moved, 0u) << "some boxes move to the next page";
  std::string tall = "<div class='box'>";
  for (int i = 1; i <= 80; ++i) tall += "<p>tall" + std::to_string(i) + "</p>";
  SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(tall + "</div>"), css, "keepwholetall", 595, 590);
  ASSERT_EQ(run.uErrorId, 0u) << run.sError;
  std::string text;
  iFolivoRun("pdftotext " + run.sPath + " -", &text);
  for (const char* word : {"tall1\n", "tall40\n", "tall80\n"}) EXPECT_EQ(uCount(text, word), 1u) << word;
  EXPECT_GT(run.vStreams.size(), 1u);
  // A whole box kept with a block that together with it does not fit on a
  // page is not kept with it: the run ends, every text once.
  SFolivoLayoutRun kept = FolivoLayout(
      dir, sFolivoHtml("<div><p>line1</p><div class='box next'><p>boxfirst</p><p>boxsecond</p><p>boxlast</p></div>"
                       "<p class='big next'>big</p><p class='head'>head</p><p>after</p></div>"),
      css + ".next { page-break-after: avoid; }\n.big { font-size: 150pt; }\n.head { page-break-after: avoid; }\n",
      "keepwholenext", 595, 360);
  ASSERT_EQ(kept.uErrorId, 0u) << kept.sError;
  iFolivoRun("pdftotext " + kept.sPath + " -", &text);
  for (const char* word : {"line1", "boxfirst", "boxlast", "big", "head", "after"})
    EXPECT_EQ(uCount(text, word), 1u) << word << "\n" << text;
  // A whole box, a picture as tall as a page allows and a heading, each
  // kept with the next: together taller than a page, so the last keep is
  // dropped, with no message of a block too tall for a page.
  CxImageAPI picture(40, 2000, 24, 4);
  ASSERT_TRUE(picture.Save(dir.sPath("tall.png").c_str(), 4));
  for (int lines = 1; lines <= 41; lines += 8) {
    std::string body = "<div>";
    for (int i = 1; i <= lines; ++i) body += "<p>line" + std::to_string(i) + "</p>";
    body += "<div class='box next'><p>boxfirst</p><p>boxsecond</p><p>boxlast</p></div><div class='next'><div "
            "class='head'><img src='tall.png'/></div><div>title</div></div><p class='head'>head</p><p>after</p></div>";
    SFolivoLayoutRun figure = FolivoLayout(dir, sFolivoHtml(body), css + ".next { page-break-after: avoid; }\n"
                                           ".head { page-break-after: avoid; }\n", "keepwholefigure" + std::to_string(lines));
    ASSERT_EQ(figure.uErrorId, 0u) << lines << ": " << figure.sError;
    EXPECT_TRUE(figure.vMajors.empty()) << lines << ": " << figure.vMajors.front();
    iFolivoRun("pdftotext " + figure.sPath + " -", &text);
    for (const char* word : {"boxfirst", "boxlast", "title", "head", "after"}) EXPECT_EQ(uCount(text, word), 1u) << word;
  }
}

// A framed box and a framed table reaching the page foot: for every page
// height that puts them within a line or two of it, a page holds a frame
// only when it also holds words of that box or table (no empty frame left
// behind when they move whole).
TEST(FolivoRender, BlocksAtThePageFootLeaveNoEmptyFrame) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  const std::string css =
      ".box { border: 1pt solid #C00000; padding: 5pt; margin-top: 6pt; }\n"
      ".tab { border: 1pt solid #0000C0; margin-top: 6pt; }\n";
  struct SCase {
    const char* name;
    std::string block;
    const char* colour;
    const char* word;
  };
  std::string rows;
  for (int i = 0; i < 3; ++i) rows += "<tr><td>tabcell" + std::to_string(i) + "</td><td>x</td></tr>";
  const SCase cases[] = {
      {"box", "<div class='box'><div>boxhead</div><p>boxline1</p><p>boxline2</p></div>", "0.75 0.00 0.00 RG", "box"},
      {"table", "<table class='tab'>" + rows + "</table>", "0.00 0.00 0.75 RG", "tabcell"},
  };
  std::string lines;
  for (int i = 1; i <= 10; ++i) lines += "<p>line" + std::to_string(i) + "</p>";
  for (const SCase& c : cases) {
    const std::string body = "<div>" + lines +
                             "<div><table><tr><td>cell</td><td>x</td></tr></table></div><div><div>title</div>" +
                             c.block + "<p>after</p></div></div>";
    for (DWORD height = 500; height <= 600; height += 2) {
      const std::string label = std::string(c.name) + " on pages " + std::to_string(height) + " high";
      SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), css, c.name + std::to_string(height), 595, height);
      ASSERT_EQ(run.uErrorId, 0u) << run.sError;
      for (std::size_t page = 0; page < run.vStreams.size(); ++page) {
        std::string text;
        iFolivoRun("pdftotext -f " + std::to_string(page + 1) + " -l " + std::to_string(page + 1) + " " + run.sPath +
                       " -",
                   &text);
        EXPECT_EQ(oHas(run.vStreams[page], c.colour), oHas(text, c.word)) << label << ", page " << page + 1;
      }
    }
  }
}

TEST(FolivoRender, ElementsAndPresets) {
  CTempDir dir;
  struct SCase {
    const char* body;
    std::vector<const char*> want;
    std::vector<const char*> absent;
  } cases[] = {
      {"<p><i>a<b>bi</b></i></p>", {"+LiberationSans-BoldItalic", "(bi) Tj"}, {}},
      {"<p><b>a<tt>tb</tt></b></p>", {"+LiberationMono-Bold", "(tb) Tj"}, {}},
      {"<p>x<sup>a<sup>b</sup></sup></p>",
       {"/F0 8.00 Tf\r\n4.00 Ts\r\n(a) Tj", "/F0 6.40 Tf\r\n7.20 Ts\r\n(b) Tj", "/F0 10.00 Tf\r\n0.00 Ts"},
       {}},
      {"<ol start='3'><li>c</li><li>d</li></ol>", {"(3.) Tj", "(4.) Tj"}, {"(1.) Tj"}},
      {"<ol start='x'><li>c</li></ol>", {"(1.) Tj"}, {}},
      {"<ul><li>c</li></ul>", {"(\xE2\x97\x8F) Tj", "+DejaVuSans"}, {}},
      {"<li>free</li>", {"(free)'"}, {"<6C>", "1.) Tj"}},
      {"<ul><li/><li>\n </li></ul>", {"(\xE2\x97\x8F) Tj\r\n/F0 10.00 Tf\r\n7.78 9.78 Td\r\n( )'"}, {}},
      {"<input/>", {"0.63 0.63 0.63 RG", "( )'"}, {}},
      {"<input value='v'/>", {"(v)'"}, {}},
      {"<p>a<br/>b</p>", {"(a)'", "(b)'"}, {"(ab)"}},
      {"<p>one\t\ttwo\n  three</p>", {"(one two three)'"}, {}},
      {"<p>a <span> b</span></p>", {"(a b)'"}, {"a  b"}},
      {"<p><nobr>n</nobr> <a>l</a> <span>s</span><lastPageMarker>m</lastPageMarker></p>", {"(n l sm)'"}, {}},
      {"<p>a\xE2\x80\x89" "b\xE2\x80\x8B" "c\xEE\x80\x80</p>",
       {"(a)'\r\n/F0 5.00 Tf\r\n(\xA0) Tj\r\n/F0 10.00 Tf\r\n(bc) Tj\r\n/F1 10.00 Tf\r\n(/) Tj", "ArialEX"}, {}},
      {"<div style='display:none'><p>hidden</p></div><p>shown</p>", {"(shown)'"}, {"hidden"}},
      {"<hr/>", {"0.63 0.63 0.63 RG", "0.94 0.94 0.94 RG"}, {}},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(c.body), "", "el" + std::to_string(n++));
    ASSERT_EQ(run.uErrorId, 0u) << c.body << ": " << run.sError;
    const std::string all = run.sAllText() + sFonts(run);
    for (const char* part : c.want) EXPECT_TRUE(oHas(all, part)) << c.body << " wants " << part << "\n" << all;
    for (const char* part : c.absent) EXPECT_FALSE(oHas(all, part)) << c.body << " has " << part;
    EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0) << c.body;
  }
}

TEST(FolivoRender, PrintDateInLocalTime) {
  CTempDir dir;
  const char* saved = std::getenv("TZ");
  const std::string old = saved ? saved : "";
  setenv("TZ", "UTC-2", 1);
  tzset();
  CPDFMain doc;
  doc.SetPrintDate(46029.3125);  // 2026-01-07 07:30 UTC
  SFolivoLayoutRun run = FolivoLayout(
      dir, sFolivoHtml("<p><printdate lang='en'/>|<printdate/>|<printdate lang='de'/></p>"), "", "date", 0, 0, &doc);
  if (saved)
    setenv("TZ", old.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  ASSERT_EQ(run.vStreams.size(), 1u) << run.sError;
  EXPECT_TRUE(oHas(run.vStreams[0], "(01/07/2026 09:30|)'\r\n(07.01.2026 09:30|) Tj\r\n(07.01.2026 09:30) Tj"))
      << run.vStreams[0];
}

TEST(FolivoRender, CharactersBeyondTheSpecialMapAreShown) {
  CTempDir dir;
  CFolivoTestLogger logger;
  CPDFMain doc;
  doc.SetLogging(&logger, "t");
  SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml("<p>\xE4\xB8\x80</p>"), "", "log", 0, 0, &doc);
  ASSERT_EQ(run.vStreams.size(), 1u) << run.sError;
  for (const std::string& line : logger.vGetLines()) EXPECT_FALSE(oHas(line, "Unknown special char")) << line;
  EXPECT_TRUE(oHas(run.vStreams[0], "(\xE4\xB8\x80)'")) << run.vStreams[0];
}

// A source on the calling thread with a renderer and its body block on the
// first page.
struct SFolivoBodyFixture {
  CPDFMain doc;
  CPDFSource* source;
  std::unique_ptr<CPDFRender> render;
  CPDFMasterBlock master;
  std::unique_ptr<CPDFRenderBlock> body;

  SFolivoBodyFixture() {
    doc.SetStandardSizeParams();
    source = doc.pCAddSource("fixture.xml");
    doc.AddThread(source);
    render = std::make_unique<CPDFRender>(doc, *source);
    render->SetMaster(&master);
    CXmlDocument dom = pCXMLCreateInstanceW();
    EXPECT_TRUE(dom.loadXML(L"<html><body/></html>"));
    body.reset(render->pCPrepareMainBlock(dom.documentElement()));
  }
  ~SFolivoBodyFixture() {
    body.reset();
    render.reset();
    doc.DeleteThread();
  }
};

TEST(FolivoRender, RotatedTextWidths) {
  struct SCase {
    std::size_t length;
    double width;
  } cases[] = {{20, 10}, {17, 9}, {5, 2.5}, {16, 8}};
  for (const SCase& c : cases) {
    SFolivoBodyFixture f;
    CPDFRenderBlock block(eHtmlDiv, *f.body, nullptr);
    block.rCGetFormat().moRotated = true;
    block.AddWideText(std::wstring(c.length, L'x'));
    EXPECT_DOUBLE_EQ(block.mdWidth, c.width) << c.length;
    block.AddWideText(L"yy");
    EXPECT_EQ(block.rvGetCmds().size(), 2u) << "rotated texts are never joined";
  }
}

TEST(FolivoRender, FramesAndBackgrounds) {
  CTempDir dir;
  struct SCase {
    const char* body;
    std::vector<const char*> want;
    std::size_t lines;
  } cases[] = {
      // 10 points of text; the rectangle runs through the border middle.
      {"<div style='border:2px solid #f00'>a</div>",
       {"1.00 0.00 0.00 RG\r\n1.50 w\r\n30.75 791.25 m 564.25 791.25 l 564.25 "}, 0},
      // One colour differs: four lines, mitred where the colours meet.
      {"<div style='border:2px solid #f00;border-left-color:#00f'>a</div>",
       {"0.00 0.00 1.00 rg\r\n30.00 777.50 m 30.00 792.00 l 31.50 790.50 l 31.50 779.00 l f"}, 4},
      {"<div style='background-color:#0f0'>a</div>", {"0.00 1.00 0.00 rg\r\n30.00 792.00 m 565.00 792.00 l"}, 1},
      {"<div style='background-color:#fff'>a</div>", {}, 0},
      // In a table cell a block 100 high gives its frame to the cell's frame
      // list at height 0: here no cell stretches it, so nothing shows.
      {"<td><div style='height:100pt;border:1px solid #000'>a</div></td>", {}, 0},
      {"<div><div style='height:100pt;border:1px solid #000'>a</div></div>", {"0.75 w\r\n30.38 791.62 m"}, 0},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(c.body), "", "fr" + std::to_string(n++));
    ASSERT_EQ(run.vStreams.size(), 1u) << c.body << run.sError;
    const std::string& page = run.vStreams[0];
    for (const char* part : c.want) EXPECT_TRUE(oHas(page, part)) << c.body << " wants " << part << "\n" << page;
    if (c.want.empty()) {
      EXPECT_FALSE(oHas(page, " l f\r\n") || oHas(page, " l s\r\n")) << page;
    }
    EXPECT_EQ(uCount(page, " l S\r\n") + uCount(page, " l f\r\n"), c.lines)
        << c.body << "\n"
        << page;
  }
}

TEST(FolivoRender, NotesLinksAndPageNumberFields) {
  CTempDir dir;
  // A note after three lines stands at the running position of its block.
  SFolivoLayoutRun run = FolivoLayout(
      dir, sFolivoHtml("<p>a<br/>b<br/>c<note author='au' date='d'>First\nsecond</note></p>"
                       "<div><attachlink ref='manual.pdf'>Manual</attachlink></div><div><filelink ref='other.xml'/>x</div>"),
      "", "notes");
  ASSERT_EQ(run.uErrorId, 0u) << run.sError;
  EXPECT_EQ(uCount(run.sFile, "/Subtype/Text"), 1u);
  EXPECT_EQ(uCount(run.sFile, "/Subtype/Link"), 2u);
  EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0);

  {
    SFolivoBodyFixture f;
    CPDFMain& doc = f.doc;
    CPDFSource* source = f.source;
    CPDFRender& render = *f.render;
    std::unique_ptr<CPDFRenderBlock>& body = f.body;
    CPDFObjPage* first = render.pCGetCurrPage();
    ASSERT_NE(first, nullptr);
    // On the only page, without headers, a field is shown at once.
    CPDFRenderBlock field(eHtmlDiv, *body, nullptr);
    field.AddTextCmd("9");
    field.LayoutLines();
    field.FlushCommands();
    render.AddPageNum(field.mpCOutput, 1);
    EXPECT_EQ(first->rvGetMasters().size(), 1u);
    CPDFObjPage* second = render.pCStartNewPage(10, doc.pCAddFont(CPDFObjFont::eHelvetica), 11.5, 12, nullptr);
    EXPECT_EQ(second->rvGetMasters().size(), 1u) << "every later page gets its own field";
    EXPECT_EQ(second->rSGetTextState().dMoveX, 12) << "the text continues at the indent";
    ASSERT_EQ(render.rvGetPageNums().size(), 1u);
    EXPECT_EQ(render.rvGetPageNums()[0]->rvGetTargets().size(), 2u);
    render.TransferMasters2CurrPage();
    EXPECT_EQ(second->rvGetMasters().size(), 2u) << "the masters and every target of every list";
    // With a page creator set nothing else happens.
    struct SCreator : CPDFNewPageCreator {
      CPDFObjPage* pPage;
      CPDFObjPage* pCNextPage(double, const CPDFObjFont*, double) override { return pPage; }
    } creator;
    creator.pPage = first;
    render.SetPageCreator(&creator);
    EXPECT_EQ(render.pCStartNewPage(10, nullptr, 11.5, 0, nullptr), first);
    EXPECT_EQ(source->rvGetPages().size(), 2u);
    EXPECT_EQ(render.rvGetPageNums()[0]->rvGetTargets().size(), 2u);
    render.SetPageCreator(nullptr);
  }
}

}  // namespace folivo_render_test
