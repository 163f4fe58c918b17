// CGM graphics in content: the conversion to SVG, and the placeholder for a
// CGM that cannot be converted.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "../folivo_test_files.h"
#include "folivo/objects.h"
#include "metafold/file.h"
#include "temp_dir.h"

namespace folivo_cgm_drawing_test {

// Content that keeps what reaches the SVG drawing, then draws it.
struct CSvgProbeContent : CPDFObjContent {
  CSvgProbeContent() : CPDFObjContent(2) {}
  std::string sSvg;
  double dBox[4] = {0, 0, 0, 0};
  void DrawImageSVG(double x, double y, double width, double height, const std::string& svg, DWORD ignored) override {
    sSvg = svg;
    dBox[0] = x, dBox[1] = y, dBox[2] = width, dBox[3] = height;
    CPDFObjContent::DrawImageSVG(x, y, width, height, svg, ignored);
  }
};

// Missing files and files that are no CGM give the placeholder in the box's
// proportions: one message in English (no language set), then the file's
// name in full, markup characters and those from 128 up escaped, each line
// narrow enough for the frame (average advance 0.6 em at most for Courier);
// it draws without an error.
TEST(FolivoCgmDrawing, PlaceholderForUnreadableCgm) {
  CTempDir temp;
  const std::string longName = "ICN-PRNTUNIT-AAA-D000000-0-A0000-00001-A-001-01.CGM";
  const struct {
    std::string file;
    const char* pcContent;  // null: the file is missing
    std::string nameText;
    double width, height;
  } cases[] = {
      {"a&b.cgm", nullptr, "a&amp;b.cgm", 300, 150},
      {"x<y>'q\".cgm", "no cgm at all", "x&lt;y&gt;&apos;q&quot;.cgm", 300, 150},
      {"empty.cgm", "", "empty.cgm", 300, 150},
      {"caf\xE9.cgm", "", "caf&#xE9;.cgm", 300, 150},
      {longName, "garbage", longName, 120, 400},
  };
  const std::regex name("<text x='([0-9]+)' y='[0-9]+' style='font-size:([0-9]+)px; font-family:Courier New'>([^<]*)</text>");
  for (const auto& c : cases) {
    const std::string path = c.pcContent ? temp.sWrite(c.file, c.pcContent) : temp.sPath(c.file);
    CSvgProbeContent content;
    EXPECT_NO_THROW(content.DrawImageCGM(10, 20, c.width, c.height, path, 7)) << c.file;
    const long w = std::lround(c.width * 10);
    EXPECT_NE(content.sSvg.find("viewBox='0 0 " + std::to_string(w) + " " + std::to_string(std::lround(c.height * 10))),
              std::string::npos)
        << content.sSvg;
    EXPECT_NE(content.sSvg.find(">This CGM graphic cannot be read:</text>"), std::string::npos) << content.sSvg;
    EXPECT_EQ(content.sSvg.find("ltig"), std::string::npos) << "one language";
    std::smatch match;
    ASSERT_TRUE(std::regex_search(content.sSvg, match, name)) << content.sSvg;
    EXPECT_EQ(match[3], c.nameText) << c.file;
    const double left = std::stod(match[1]), size = std::stod(match[2]);
    EXPECT_LE(left + 0.6 * size * static_cast<double>(c.file.size()), static_cast<double>(w) - left) << c.file;
    EXPECT_EQ(content.dBox[0], 10) << c.file;
    EXPECT_EQ(content.dBox[3], c.height) << c.file;
  }
}

// A readable CGM is drawn as its SVG conversion, into the same box.
TEST(FolivoCgmDrawing, ConvertsReadableCgm) {
  CTempDir temp;
  const std::string path = temp.sWrite("plot.cgm", sFolivoReadBytes(sFolivoGoldenPath("images/plot.cgm")));
  std::string expected;
  {
    CFileCGM cgm(path);
    cgm.Parse(CStructCGM::eOutSaveSvg, nullptr);
    cgm.SaveFile(CStructCGM::eOutSaveSvg, &expected);
  }
  ASSERT_EQ(expected.compare(0, 5, "<?xml"), 0);
  CSvgProbeContent content;
  EXPECT_NO_THROW(content.DrawImageCGM(5, 6, 70, 80, path, 0));
  EXPECT_EQ(content.sSvg, expected);
  EXPECT_EQ(content.dBox[2], 70);
  EXPECT_EQ(content.dBox[1], 6);
}

}  // namespace folivo_cgm_drawing_test
