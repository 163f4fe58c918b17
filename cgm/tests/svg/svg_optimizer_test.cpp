// The SVG optimiser: runs of sibling paths merged by style and transform,
// what ends a run, losslessness, both modes and the refused inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "svg/svg_optimizer.h"
#include "svg/svg_test_support.h"
#include "xml/error.h"

namespace metafold_svg_optimizer_tests {

std::string sSvgDoc(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + body +
         "</svg>";
}

std::string sPathEl(const std::string& d, const std::string& style) {
  return "<path d=\"" + d + "\" style=\"" + style + "\"/>\r\n";
}

std::size_t uCount(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

}  // namespace metafold_svg_optimizer_tests

using metafold_svg_optimizer_tests::sPathEl;
using metafold_svg_optimizer_tests::sSvgDoc;
using metafold_svg_optimizer_tests::uCount;

TEST(MetafoldSvgOptimizer, MergesRunsOfOneStyle) {
  const std::string line = "fill:none;stroke:#000;stroke-width:2";
  CSvgOptimizer optimizer(
      sSvgDoc(sPathEl("M0,0L10,10", line) + sPathEl("M20,20L30,30", line) + "<!-- c -->" + sPathEl("M5,5L6,6z", line)));
  optimizer.Optimize();
  ASSERT_TRUE(optimizer.oIsOptimized());
  EXPECT_TRUE(optimizer.oIsLossless());
  optimizer.Save();
  const std::string& out = optimizer.rsGetSvg();
  EXPECT_EQ(uCount(out, "<path"), 1u) << out;
  EXPECT_NE(out.find("d=\"M0,0L10,10M20,20L30,30M5,5L6,6z\""), std::string::npos) << out;
  EXPECT_EQ(optimizer.uGetNodesAfter() + 2, optimizer.uGetNodesBefore());
  EXPECT_LT(optimizer.dCompressionElemCnt(), 1);
  EXPECT_LT(optimizer.dCompressionFileSize(), 1);
  EXPECT_EQ(out.find("encoding=\"UTF-16\""), std::string::npos);
}

TEST(MetafoldSvgOptimizer, WhatEndsARun) {
  const std::string filled = "fill:#F00;fill-rule:evenodd";
  struct {
    std::string sBody;
    std::size_t uPaths;
    bool oLossless;
  } cases[] = {
      // Closed even-odd shapes are kept apart; open ones merge, lossy.
      {sPathEl("M0,0L1,1z", filled) + sPathEl("M2,2L3,3z", filled), 2, true},
      {sPathEl("M0,0L1,1", filled) + sPathEl("M2,2L3,3", filled), 1, false},
      // A fill that is not even-odd takes a path with data, closed or not;
      // a path without data joins a run only while the run has no "z".
      // Open paths always merge.
      {sPathEl("M0,0", "fill:#00F") + sPathEl("M1,1z", "fill:#00F") + sPathEl("", "fill:#00F"), 2, false},
      {sPathEl("", "fill:#00F") + sPathEl("M1,1", "fill:#00F") + sPathEl("M2,2z", "fill:#00F"), 1, false},
      {sPathEl("M0,0", "fill:none") + sPathEl("M1,1z", "fill:none") + sPathEl("", "fill:none"), 1, true},
      // Another element between, another style, another transform.
      {sPathEl("M0,0", "fill:none") + "<g/>" + sPathEl("M1,1", "fill:none"), 2, true},
      {sPathEl("M0,0", "fill:none") + sPathEl("M1,1", "fill:none;stroke:red"), 2, true},
      {sPathEl("M0,0", "fill:none") + "<path d=\"M1,1\" style=\"fill:none\" transform=\"scale(2)\"/>", 2, true},
      // Without a style a path neither merges nor takes others.
      {"<path d=\"M0,0\"/><path d=\"M1,1\"/>", 2, true},
      // The base may not grow beyond 32767 characters of path data.
      {sPathEl("M" + std::string(20000, '1'), "fill:none") + sPathEl("M" + std::string(13000, '2'), "fill:none"), 2,
       true},
  };
  for (const auto& c : cases) {
    CSvgOptimizer optimizer(sSvgDoc(c.sBody));
    optimizer.Optimize();
    optimizer.Save();
    EXPECT_EQ(uCount(optimizer.rsGetSvg(), "<path"), c.uPaths) << c.sBody.substr(0, 120);
    EXPECT_EQ(optimizer.oIsOptimized(), c.uPaths < uCount(c.sBody, "<path"));
    EXPECT_EQ(optimizer.oIsLossless(), c.oLossless);
  }
  CSvgOptimizer nothing(sSvgDoc(sPathEl("M0,0", "fill:none")));
  nothing.Optimize();
  EXPECT_FALSE(nothing.oIsOptimized());
  EXPECT_EQ(nothing.dCompressionFileSize(), 1);
}

TEST(MetafoldSvgOptimizer, FilesAndRefusedInput) {
  CTempDir dir;
  const std::string path =
      dir.sWrite("a.svg", sSvgDoc(sPathEl("M0,0L1,1", "fill:none") + sPathEl("M\xC3\xA4", "fill:none")));
  CSvgOptimizer optimizer(path);
  optimizer.Optimize();
  ASSERT_TRUE(optimizer.oIsOptimized());
  optimizer.Save();
  CSvgOptimizer again(path);
  again.Optimize();
  EXPECT_FALSE(again.oIsOptimized());
  std::string copy = dir.sPath("b.svg");
  again.Save(copy);  // file mode: the target names a file
  EXPECT_TRUE(std::filesystem::exists(copy));
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("M0,0L1,1M\xC3\xA4"), std::string::npos) << saved;

  // Upper-case declaration: taken as a path; a DTD is refused; no document: Save throws.
  CSvgOptimizer upper("<?XML version=\"1.0\"?><svg/>");
  upper.Optimize();
  EXPECT_FALSE(upper.oIsOptimized());
  CSvgOptimizer dtd("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY e \"x\">]><svg><path d=\"&e;\" style=\"a\"/>"
                    "<path d=\"&e;\" style=\"a\"/></svg>");
  dtd.Optimize();
  EXPECT_FALSE(dtd.oIsOptimized());
  EXPECT_THROW(upper.Save(), CXmlError);
}

TEST(MetafoldSvgOptimizer, SavedOverItsTextAndElsewhereAlike) {
  const std::string line = "fill:none;stroke:#000";
  CSvgOptimizer optimizer(sSvgDoc(sPathEl("M0,0L1,1", line) + sPathEl("M2,2L3,3", line)));
  optimizer.Optimize();
  ASSERT_TRUE(optimizer.oIsOptimized());
  std::string before, after;
  optimizer.Save(before);
  optimizer.Save();
  optimizer.Save();
  optimizer.Save(after);
  EXPECT_EQ(optimizer.rsGetSvg(), before);
  EXPECT_EQ(after, before);
  EXPECT_NE(before.find("d=\"M0,0L1,1M2,2L3,3\""), std::string::npos) << before;
  EXPECT_LT(optimizer.dCompressionFileSize(), 1);
}
