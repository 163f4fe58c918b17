// Content that needs more than a whole page: what comes after it still
// prints, and the run reports the cut (major 38315).
#include <gtest/gtest.h>

#include "layout/folivo_layout_run.h"

TEST(FolivoPageOverflow, WhatFollowsTallContentPrints) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  CTempDir dir;
  // The element named in the message: the one whose line is cut.
  const struct {
    const char* what;
    const char* body;
    const char* element;
  } cases[] = {
      {"a line taller than the page", "<p style='font-size:1200pt' class='Para' id='par-1'>X</p>",
       "<p class=\"Para\" id=\"par-1\">"},
      {"inside a framed box",
       "<div style='border:1pt solid #000000'><p>start</p><p style='font-size:1200pt' class='Big'>X</p></div>",
       "<p class=\"Big\">"},
      {"two in a row", "<p style='font-size:900pt' id='x'>X</p><p style='font-size:900pt' id='y'>Y</p>",
       "<p id=\"x\">"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string body = std::string("<p>before</p>") + c.body + "<p>after</p>";
    SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), "", "o" + std::to_string(n++));
    ASSERT_EQ(run.uErrorId, 0u) << c.what << ": " << run.sError;
    EXPECT_EQ(run.vMajors, std::vector<DWORD>(run.vMajors.size(), 38315u)) << c.what;
    EXPECT_FALSE(run.vMajors.empty()) << c.what << ": the cut reported";
    if (!run.vMajorTexts.empty()) {
      EXPECT_NE(run.vMajorTexts[0].find(std::string(".xml, ") + c.element), std::string::npos)
          << c.what << ": " << run.vMajorTexts[0];
    }
    std::string text;
    iFolivoRun("pdftotext " + run.sPath + " -", &text);
    const std::size_t before = text.find("before");
    EXPECT_NE(before, std::string::npos) << c.what;
    EXPECT_NE(text.find("after", before), std::string::npos) << c.what << ": " << text;
    EXPECT_EQ(iFolivoRun("qpdf --check " + run.sPath), 0) << c.what;
  }
}

// A table cell whose content needs more than a page ends the layout of its
// source; the message names the cell's element.
TEST(FolivoPageOverflow, CutTableCellNamed) {
  CTempDir dir;
  const std::string body =
      "<p>before</p><table><tr><td><p style='font-size:1200pt' class='Cell'>X</p></td></tr></table>";
  SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), "", "cell");
  EXPECT_EQ(run.uErrorId, 38315u) << run.sError;
  EXPECT_NE(run.sError.find("cell.xml, <p class=\"Cell\">"), std::string::npos) << run.sError;
}
