// A one-page PDF assembled from the objects' own texts passes qpdf's
// check, and the rendered page has ink where each text was set.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "temp_dir.h"

namespace folivo_one_page_test {

// Builds a complete PDF file in memory from the texts of a document's fonts, objects and one page,
// then has qpdf check it and pdftoppm render it. The page gets one line of text per font, and the
// rendered grey image is searched for dark pixels where each glyph should stand. Object offsets
// are collected while the file grows, because the cross-reference table at its end needs them. The
// text is set and searched in two separate loops that must use the same start, size and line
// distance.
struct SFolivoGrey {
  int iWidth = 0, iHeight = 0;
  std::string sPixels;
  // Any pixel darker than mid-grey in the box (top-left origin, pixels).
  bool oInk(int x0, int y0, int x1, int y1) const {
    // The right and lower edges are exclusive and clipped to the image, but x0 and y0 are not
    // checked and must not be negative. The cast matters where char is signed: a white pixel of
    // 255 would otherwise read as -1 and count as ink.
    for (int y = y0; y < y1 && y < iHeight; ++y)
      for (int x = x0; x < x1 && x < iWidth; ++x)
        if (static_cast<unsigned char>(sPixels[static_cast<std::size_t>(y) * iWidth + x]) < 128) return true;
    return false;
  }
};

// Reads a binary PGM whose header has no comment lines. If the file cannot be opened, width and
// height stay 0, which the size checks in the test catch.
SFolivoGrey SFolivoReadPgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  SFolivoGrey grey;
  std::string magic;
  int maxValue = 0;
  in >> magic >> grey.iWidth >> grey.iHeight >> maxValue;
  // Exactly one whitespace byte separates the header from the pixels. Skipping more could swallow
  // pixels whose values happen to equal whitespace characters.
  in.get();
  grey.sPixels.resize(static_cast<std::size_t>(grey.iWidth) * grey.iHeight);
  in.read(grey.sPixels.data(), static_cast<std::streamsize>(grey.sPixels.size()));
  return grey;
}

TEST(FolivoOnePage, AssembledPagePassesChecks) {
  if (std::system("command -v qpdf >/dev/null && command -v pdftoppm >/dev/null") != 0)
    GTEST_SKIP() << "qpdf or poppler-utils missing";
  CPDFMain doc;
  const CPDFObjFont* helvetica = doc.pCAddFont(CPDFObjFont::eHelvetica);
  const CPDFObjFont* symbol = doc.pCAddFont(CPDFObjFont::eSymbol);
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  page->SetClippingY(40, 752, 595);
  page->StartText(24, helvetica);
  const SSpecChar& alpha = CPDFObjFont::rSGetSpecChar(L'\x03B1');
  // One line per font: its text and how it is shown (hex for ids 19, 20).
  struct Run {
    const CPDFObjFont* font;
    std::string text;
    bool hex;
  };
  std::vector<Run> runs = {{helvetica, "Hello (1)", false},
                           {symbol, std::string(1, static_cast<char>(alpha.uCode)) + "bg", false}};
  // Rows are indexed by font id minus eArialMT, so their order must follow the ids, and the loop
  // below relies on the closing 0 of each row.
  const wchar_t samples[][6] = {{L'\x2013', L'\x2122', L'\x221E', L'\x2264', L'A', 0},  // 14
                                {L'\x2261', L'\x25A0', L'\x25CB', L'\x2666', L'\x0424', 0},
                                {L'\x21D2', L'\x2205', L'\x2207', L'\x2228', L'\x2423', 0},
                                {L'\x3008', L'\x3009', 0},
                                {L'\xFFFD', 0},
                                {L'\x25B3', L'\x2713', L'\x2605', L'\x25C0', 0},
                                {L'\x02DA', L'\x2082', 0}};
  for (int id = CPDFObjFont::eArialMT; id <= CPDFObjFont::eGulim; ++id) {
    Run run{doc.pCAddFont(static_cast<CPDFObjFont::eFontID>(id)), "", id >= CPDFObjFont::eMSMincho};
    for (const wchar_t* c = samples[id - CPDFObjFont::eArialMT]; *c; ++c) {
      const SSpecChar& spec = CPDFObjFont::rSGetSpecChar(*c);
      // A character that the table assigns to this font is written with its code there; others
      // keep their own low byte, such as the plain A in the first row.
      run.text += (spec.iFontID == id) ? static_cast<char>(spec.uCode) : static_cast<char>(*c);
    }
    runs.push_back(run);
  }
  int baseline = 780;
  for (const Run& run : runs) {
    page->SetFont(24, run.font);
    page->SetTextPosAbs(50, baseline);
    if (run.hex) {
      for (char c : run.text) page->AddHexText(CPDFObjFont::sConvertHexFont(run.font->eGetFontID(), std::string(1, c)), false);
    } else {
      page->AddText(run.text, false);
    }
    baseline -= 60;
  }
  page->EndText();

  // Each number taken here must also be written as an object, or the check for dense numbers below
  // fails.
  const std::uint64_t catalogNum = doc.uGetNextObjNum();
  const std::uint64_t frameNum = doc.uGetNextObjNum();
  std::string file = "%PDF-1.4\r\n";
  std::vector<std::pair<std::uint64_t, std::uint64_t>> offsets;
  std::string fontResources;
  for (const CPDFObjFont* font : doc.rvGetFonts())
    fontResources += "/F" + std::to_string(font->uGetIndex()) + " " + font->sGetObjNum() + " 0 R ";
  auto add = [&](std::uint64_t num, const std::string& text) {
    // The offset has to be noted before the text is appended, as it is the position of the
    // object's first byte.
    offsets.emplace_back(num, file.size());
    file += text;
  };
  add(1, "1 0 obj\r\n<</Type/Pages /Kids[" + std::to_string(frameNum) + " 0 R] /Count 1 " +
             doc.rSGetPageSize().sGetText() + ">>\r\nendobj\r\n");
  // The page object's own number belongs to its content stream, so the page dictionary needs a
  // separate one. It carries no size and inherits that of the Pages node.
  add(frameNum, std::to_string(frameNum) + " 0 obj\r\n<</Type/Page /Parent 1 0 R /Contents " + page->sGetObjNum() +
                    " 0 R /Resources<</Font<<" + fontResources + ">>>>>>\r\nendobj\r\n");
  // Fonts write themselves (embedded ones add a descriptor and a program).
  auto print = [&](CPDFObj& object) {
    std::FILE* out = std::tmpfile();
    // The object goes to an empty temporary file but is told its place in the final one. Print
    // moves position on by the bytes written, so the difference to file.size() is the length to
    // read back.
    std::uint64_t position = file.size();
    object.Print(doc, out, position);
    std::string text(position - file.size(), '\0');
    std::rewind(out);
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), out), text.size());
    std::fclose(out);
    add(object.uGetObjNum(), text);
    EXPECT_EQ(object.uGetBytePos(), offsets.back().second);
  };
  for (CPDFObjFont* font : doc.rvGetFonts()) print(*font);
  // The size is asked for again in each round, so objects appended during printing are written as
  // well.
  for (std::size_t i = 0; i < doc.rvGetObjects().size(); ++i) print(*doc.rvGetObjects()[i]);
  add(page->uGetObjNum(), page->sGetStream(file.size(), true));
  add(catalogNum, std::to_string(catalogNum) + " 0 obj\r\n<</Type/Catalog /Pages 1 0 R>>\r\nendobj\r\n");
  // Objects were added in writing order, but the table lists them by number without naming them,
  // so a missing number would shift all entries after it.
  std::sort(offsets.begin(), offsets.end());
  const std::size_t xref = file.size();
  const std::uint64_t size = offsets.back().first + 1;
  ASSERT_EQ(offsets.size() + 1, size) << "dense object numbers";
  file += "xref\r\n0 " + std::to_string(size) + "\r\n0000000000 65535 f\r\n";
  char line[32];
  for (const auto& entry : offsets) {
    // An entry must be exactly 20 bytes long, including CR LF, because readers find entries by
    // multiplication.
    std::snprintf(line, sizeof line, "%010llu 00000 n\r\n", static_cast<unsigned long long>(entry.second));
    file += line;
  }
  file += "trailer\r\n<</Size " + std::to_string(size) + " /Root " + std::to_string(catalogNum) +
          " 0 R>>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n";

  CTempDir dir;
  const std::string pdf = dir.sWrite("page.pdf", file);
  EXPECT_EQ(std::system(("qpdf --check " + pdf + " >" + dir.sPath("check.txt") + " 2>&1").c_str()), 0)
      << std::ifstream(dir.sPath("check.txt")).rdbuf();
  // At 72 dpi a pixel equals a point, so page coordinates serve directly as pixel positions.
  ASSERT_EQ(std::system(("pdftoppm -r 72 -gray " + pdf + " " + dir.sPath("page") + " 2>/dev/null").c_str()), 0);
  const SFolivoGrey grey = SFolivoReadPgm(dir.sPath("page-1.pgm"));
  ASSERT_EQ(grey.iWidth, 595);
  ASSERT_EQ(grey.iHeight, 842);
  // Each glyph's box: its advance from the table (hex glyphs: the font's
  // width of the code), from 20 points above the baseline to 6 below
  // (y from the top is 842 - baseline).
  baseline = 780;
  for (const Run& run : runs) {
    double x = 50;
    for (char c : run.text) {
      const double advance = run.font->uGetCharWidth(static_cast<unsigned char>(c)) * 24 / 1000.0;
      if (c != ' ') {
        // For baseline 780 the box covers rows 42 to 67. Lines are 60 points apart, so it cannot
        // pick up ink from a neighbouring line. The minimum of 2 keeps the box from vanishing for
        // glyphs with little or no advance.
        EXPECT_TRUE(grey.oInk(static_cast<int>(x), 842 - baseline - 20, static_cast<int>(x + std::max(advance, 2.0)) + 1,
                              842 - baseline + 6))
            << "no ink for code " << int(static_cast<unsigned char>(c)) << " of font " << run.font->eGetFontID();
      }
      x += advance;
    }
    baseline -= 60;
  }
}

}  // namespace folivo_one_page_test
