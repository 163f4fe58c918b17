/*
 * Lays out the document in PROBE_HTML, or a small sample, prints its error and streams without
 * checking them, and copies the PDF to PROBE_OUT.
 */
#include "layout/folivo_layout_run.h"
#include <iostream>
TEST(FolivoProbe, Show) {
  CTempDir dir;
  const char* html = std::getenv("PROBE_HTML");
  const char* css = std::getenv("PROBE_CSS");
  SFolivoLayoutRun run = FolivoLayout(dir, html ? html : sFolivoHtml("<p>Hello <b>World</b></p>"), css ? css : "");
  std::cout << run.sError << "\n" << run.sAllText() << std::endl;
  if (std::getenv("PROBE_OUT")) std::system(("cp " + run.sPath + " " + std::getenv("PROBE_OUT")).c_str());
}
