// CGM graphics in content: the conversion to SVG, and the placeholder for a
// CGM that cannot be converted.
#include <gtest/gtest.h>

#include <string>

#include "../folivo_test_files.h"
#include "folivo/objects.h"
#include "fundel/messages.h"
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

std::string sPlaceholderFor(const std::string& nameText, const std::string& words) {
  return "<?xml version='1.0' encoding='UTF-8'?>\r\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\r\n"
         "\r\n"
         "<svg xmlns='http://www.w3.org/2000/svg'\r\n"
         "\txmlns:xlink='http://www.w3.org/1999/xlink'\r\n"
         "\txmlns:ev='http://www.w3.org/2001/xml-events'\r\n"
         "\tversion='1.1' baseProfile='full'\r\n"
         "\tstyle='background-color: rgb(255, 255, 255);'\r\n"
         "\tviewBox='0 0 800 800'>\r\n"
         "\r\n"
         "\t<rect x='0' y='0' width='800' height='800' fill='none' stroke='red' stroke-width='10'/>\r\n"
         "\t<text x='30' y='100' style='font-size:40px; font-family:Arial'>" + words + "</text>\r\n"
         "\t<text x='770' y='720' style='font-size:40px; font-family:Courier New; text-anchor:end'>" +
         nameText + "</text>\r\n\r\n</svg>";
}

// Missing files and files that are no CGM give the placeholder with the
// file's name as text, markup characters escaped, in the process language's
// words only, and draw without an error.
TEST(FolivoCgmDrawing, PlaceholderForUnreadableCgm) {
  const eLanguage before = eGetBasicLanguage();
  CTempDir temp;
  const struct {
    const char* pcFile;
    const char* pcContent;  // null: the file is missing
    const char* pcNameText;
  } cases[] = {
      {"a&b.cgm", nullptr, "a&amp;b.cgm"},
      {"x<y>'q\".cgm", "no cgm at all", "x&lt;y&gt;&apos;q&quot;.cgm"},
      {"empty.cgm", "", "empty.cgm"},
  };
  const struct {
    eLanguage language;
    const char* pcWords;
  } languages[] = {{eLangEnglish, "This CGM graphic cannot be read."},
                   {eLangGerman, "Diese CGM-Grafik kann nicht gelesen werden."}};
  for (const auto& language : languages) {
    SetBasicLanguage(language.language, false);
    for (const auto& c : cases) {
      const std::string path = c.pcContent ? temp.sWrite(c.pcFile, c.pcContent) : temp.sPath(c.pcFile);
      CSvgProbeContent content;
      EXPECT_NO_THROW(content.DrawImageCGM(10, 20, 300, 150, path, 7)) << c.pcFile;
      EXPECT_EQ(content.sSvg, sPlaceholderFor(c.pcNameText, language.pcWords)) << c.pcFile;
      EXPECT_EQ(content.dBox[0], 10) << c.pcFile;
      EXPECT_EQ(content.dBox[3], 150) << c.pcFile;
    }
  }
  SetBasicLanguage(before, false);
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
