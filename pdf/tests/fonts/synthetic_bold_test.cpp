// Bold text in a face without a bold of its own (the CJK fallback face):
// filled and stroked in the text's colour around exactly those runs; runs
// with a real bold face, and regular runs, stay filled only.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "fonts/font_file.h"
#include "layout/folivo_layout_run.h"

namespace folivo_synthetic_bold_test {

bool oHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Chinese text ("bold text test"), in the fallback face.
const std::string kCjk = "\xE4\xB8\xAD\xE6\x96\x87\xE7\xB2\x97\xE4\xBD\x93";

// The text object of the first page: from its BT to its ET.
std::string sTextObject(const SFolivoLayoutRun& run) {
  const std::string& page = run.vStreams.at(0);
  const std::size_t begin = page.find("BT\r\n");
  const std::size_t end = page.rfind("ET\r\n");
  return begin == std::string::npos || end == std::string::npos ? std::string() : page.substr(begin, end + 4 - begin);
}

TEST(FolivoSyntheticBold, StrokesBoldRunsOfFacesWithoutBold) {
  const fonts::CFontFile* cjk = fonts::CFontFile::pCFindFor(U'\u4E2D', true, false);
  if (!oFolivoHaveTools() || !cjk || cjk->oIsBold()) GTEST_SKIP() << "PDF tools or a CJK face without bold missing";
  CTempDir dir;
  const std::string on = "2 Tr 0.33 w\r\n0.00 0.00 0.00 RG\r\n";
  const std::string off = "0 Tr 1 w\r\n0.00 0.00 0.00 RG\r\n";
  struct SCase {
    const char* name;
    std::string body;
    // Parts of the text object in this order (empty: no synthetic bold).
    std::vector<std::string> order;
  } cases[] = {
      {"bold CJK", "<p><b>" + kCjk + "</b> after</p>", {on, "(" + kCjk + ")", off, "( after)"}},
      {"regular CJK", "<p>" + kCjk + " after</p>", {}},
      {"bold Latin in its bold face", "<p><b>Bold words</b> after</p>", {}},
      {"bold Latin around CJK", "<p><b>Bold " + kCjk + " more</b></p>", {"(Bold )", on, "(" + kCjk + ")", off,
                                                                         "( more)"}},
      {"bold CJK in a colour", "<p style='color:#C00000'><b>" + kCjk + "</b> after</p>",
       {"0.75 0.00 0.00 rg", "2 Tr 0.33 w\r\n0.75 0.00 0.00 RG\r\n", "(" + kCjk + ")", off}},
      {"bold CJK of 15 points", "<p style='font-size:15pt'><b>" + kCjk + "</b> after</p><p style='font-size:15pt'>" + kCjk + " regular</p>",
       {"2 Tr 0.50 w\r\n", "(" + kCjk + ")", off}},
      {"bold CJK ending the page", "<p><b>" + kCjk + "</b></p>", {on, "(" + kCjk + ")", off, "ET\r\n"}},
  };
  int n = 0;
  for (const SCase& c : cases) {
    const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(c.body), "", "bold" + std::to_string(n++));
    ASSERT_EQ(run.uErrorId, 0u) << c.name << ": " << run.sError;
    ASSERT_FALSE(run.vStreams.empty()) << c.name;
    const std::string text = sTextObject(run);
    if (c.order.empty()) {
      EXPECT_FALSE(oHas(text, " Tr")) << c.name << "\n" << text;
      continue;
    }
    std::size_t at = 0;
    for (const std::string& part : c.order) {
      const std::size_t found = text.find(part, at);
      ASSERT_NE(found, std::string::npos) << c.name << ": wants " << part << " after offset " << at << "\n" << text;
      at = found + part.size();
    }
    // Exactly one run is stroked.
    EXPECT_EQ(std::regex_search(text.substr(text.find(" Tr") + 3), std::regex("[^0] Tr")), false) << c.name << "\n"
                                                                                                  << text;
  }
}

// A bold run broken over pages goes on stroked on the next page and ends
// there.
TEST(FolivoSyntheticBold, GoesOnOverAPageBreak) {
  const fonts::CFontFile* cjk = fonts::CFontFile::pCFindFor(U'\u4E2D', true, false);
  if (!oFolivoHaveTools() || !cjk || cjk->oIsBold()) GTEST_SKIP() << "PDF tools or a CJK face without bold missing";
  CTempDir dir;
  std::string text;
  for (int i = 0; i < 120; ++i) text += kCjk;
  const SFolivoLayoutRun run =
      FolivoLayout(dir, sFolivoHtml("<p><b>" + text + "</b> after</p>"), "", "broken", 595, 200);
  ASSERT_EQ(run.uErrorId, 0u) << run.sError;
  std::vector<std::string> pages;
  for (const std::string& stream : run.vStreams)
    if (oHas(stream, "BT\r\n") && oHas(stream, kCjk)) pages.push_back(stream);
  ASSERT_GE(pages.size(), 2u);
  for (const std::string& page : pages) {
    const std::size_t on = page.find("2 Tr");
    ASSERT_NE(on, std::string::npos) << page;
    EXPECT_LT(on, page.find(kCjk)) << "stroked from the page's first line\n" << page;
    EXPECT_LT(page.rfind(kCjk), page.rfind("0 Tr")) << "and ended before the text object ends\n" << page;
    EXPECT_LT(page.rfind("0 Tr"), page.rfind("ET\r\n")) << page;
  }
}

}  // namespace folivo_synthetic_bold_test
