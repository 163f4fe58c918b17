// Rectangles, borders, image placements and loading SVG graphics.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fundel/exception.h"
#include "temp_dir.h"

namespace folivo_drawing_test {

// Runs drawing calls on content objects and compares the PDF operator text they leave, character
// by character. In the table of cases, rectangles and lines end up in the graphics stream and
// placed images in the image stream, while the text stream stays empty. The SVG test keeps one
// content object for four calls, three that must throw and one that draws, so its last comparison
// also shows that the failed loads left no operators in the image stream.
TEST(FolivoDrawing, Operators) {
  // Colours hold red in the lowest byte, so 0xFF0000 comes out as 0.00 0.00 1.00, which is blue. A
  // rectangle's y is its upper edge: y 100 with height 20 spans 100 down to 80. A line without
  // mitres is stroked and runs on by half of each end width, so 0 to 100 with widths of 4 becomes
  // -2 to 102. With a mitre it is a filled outline whose two long edges differ in length, here -2
  // to 102 against 2 to 98.
  struct SCase {
    const char* pcName;
    std::function<void(CPDFObjBaseStream&)> fDraw;
    const char* pcGrf;
    const char* pcImg;
  } cases[] = {
      {"filled", [](CPDFObjBaseStream& s) { s.RectFilled(10, 100, 50, 20, 0xFF0000); },
       "0.00 0.00 1.00 rg\r\n10.00 100.00 m 60.00 100.00 l 60.00 80.00 l 10.00 80.00 l f\r\n0 0 0 rg\r\n", ""},
      {"filled black", [](CPDFObjBaseStream& s) { s.RectFilled(0, 0, 1, 1, 0); },
       "0.00 0.00 0.00 rg\r\n0.00 0.00 m 1.00 0.00 l 1.00 -1.00 l 0.00 -1.00 l f\r\n0 0 0 rg\r\n", ""},
      {"frame", [](CPDFObjBaseStream& s) { s.RectFrame(10, 100, 50, 20, 0.5, 0x0000FF); },
       "1.00 0.00 0.00 RG\r\n0.50 w\r\n10.00 100.00 m 60.00 100.00 l 60.00 80.00 l 10.00 80.00 l s\r\n"
       "0.00 0.00 0.00 RG\r\n",
       ""},
      {"frame, current colour", [](CPDFObjBaseStream& s) { s.RectFrame(10, 100, 50, 20, 1, 0); },
       "1.00 w\r\n10.00 100.00 m 60.00 100.00 l 60.00 80.00 l 10.00 80.00 l s\r\n", ""},
      {"line right",
       [](CPDFObjBaseStream& s) { s.DrawLineTilt(0, 100, 100, 2, 0, eStyleDirRight, false, false, 4, 4); },
       "2.00 w\r\n-2.00 100.00 m 102.00 100.00 l S\r\n", ""},
      {"line right, mitres",
       [](CPDFObjBaseStream& s) { s.DrawLineTilt(0, 100, 100, 2, 0, eStyleDirRight, true, true, 4, 4); },
       "-2.00 101.00 m 102.00 101.00 l 98.00 99.00 l 2.00 99.00 l f\r\n", ""},
      {"line down, mitre at start, coloured",
       [](CPDFObjBaseStream& s) { s.DrawLineTilt(100, 100, 50, 2, 0x00FF00, eStyleDirDown, true, false, 2, 2); },
       "0.00 1.00 0.00 rg\r\n101.00 101.00 m 101.00 49.00 l 99.00 49.00 l 99.00 99.00 l f\r\n0.00 0.00 0.00 rg\r\n",
       ""},
      {"line left, mitre at end",
       [](CPDFObjBaseStream& s) { s.DrawLineTilt(100, 0, 50, 2, 0, eStyleDirLeft, false, true, 0, 2); },
       "100.00 -1.00 m 49.00 -1.00 l 51.00 1.00 l 100.00 1.00 l f\r\n", ""},
      {"line up, coloured",
       [](CPDFObjBaseStream& s) { s.DrawLineTilt(0, 0, 10, 1, 0x0000FF, eStyleDirUp, false, false, 2, 0); },
       "1.00 0.00 0.00 RG\r\n1.00 w\r\n0.00 -1.00 m 0.00 10.00 l S\r\n0.00 0.00 0.00 RG\r\n", ""},
      {"no direction",
       [](CPDFObjBaseStream& s) {
         // The cast passes a value that matches none of the four directions drawn above. All
         // corners then stay at the start point 5, 6, and the mitre flag still selects the filled
         // outline instead of a stroke.
         s.DrawLineTilt(5, 6, 10, 1, 0, static_cast<eStyleDir>(7), true, false, 2, 2);
       },
       "5.00 6.00 m 5.00 6.00 l 5.00 6.00 l 5.00 6.00 l f\r\n", ""},
      {"horizontal", [](CPDFObjBaseStream& s) { s.DrawLineHorizontal(10, 20, 30, 0); },
       "0.50 w\r\n10.00 20.00 m 40.00 20.00 l S\r\n", ""},
      {"image", [](CPDFObjBaseStream& s) { s.DrawImage(10, 20, 100, 50, 3, 0, false, false); }, "",
       "q 100.00 0 0 50.00 10.00 20.00 cm /I3 Do Q\r\n"},
      {"image mirrored", [](CPDFObjBaseStream& s) { s.DrawImage(10, 20, 100, 50, 3, 0, true, true); }, "",
       "q -100.00 0 0 -50.00 10.00 120.00 cm /I3 Do Q\r\n"},
  };
  for (const SCase& c : cases) {
    // Streams grow with each call, so every case needs a content object of its own for the
    // comparison with the whole text.
    CPDFObjContent content(2);
    c.fDraw(content);
    EXPECT_EQ(content.rsGetStreamGrf(), c.pcGrf) << c.pcName;
    EXPECT_EQ(content.rsGetStreamImg(), c.pcImg) << c.pcName;
    EXPECT_EQ(content.rsGetStreamTxt(), "") << c.pcName;
  }
}

TEST(FolivoDrawing, SvgLoadErrors) {
  CTempDir temp;
  CPDFObjContent content(2);
  // A text that does not parse: its first 256 characters, " ...", no CR LF.
  const std::string bad = "<?xml version='1.0'?>\r\n<svg>" + std::string(300, 'a');
  try {
    content.DrawImageSVG(0, 0, 10, 10, bad, 0);
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39042u);
    // The text is cut to 256 characters before the line break is taken out. The XML declaration
    // has 21 characters, CR LF 2 and the svg tag 5, which leaves 256 - 28 = 228 letters; the other
    // order would leave 230.
    EXPECT_EQ(e.rsGetParam3(), "<?xml version='1.0'?><svg>" + std::string(256 - 28, 'a') + " ...");
  }
  try {
    content.DrawImageSVG(0, 0, 10, 10, temp.sPath("missing.svg"), 0);
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& e) {
    // For a file that cannot be loaded, the parameter is the whole path, without shortening.
    EXPECT_EQ(e.rsGetParam3(), temp.sPath("missing.svg"));
  }
  EXPECT_THROW(content.DrawImageSVG(0, 0, 10, 10,
                                    "<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400'/>", 0),
               CVXExceptionA)
      << "a viewBox of three numbers";
  // A good graphic with a DOCTYPE loads and is drawn.
  const std::string file = temp.sWrite(
      "good.svg",
      "<?xml version='1.0'?>\r\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
      "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\r\n<svg xmlns='http://www.w3.org/2000/svg' "
      "viewBox='0 0 400 200'><rect width='10' height='10'/></svg>");
  CPDFMain doc;
  CPDFSource* source = doc.pCAddSource("a.xml");
  doc.AddThread(source);
  EXPECT_NO_THROW(content.DrawImageSVG(0, 0, 300, 150, file, 0));
  EXPECT_EQ(source->psGetCurrSvg(), nullptr) << "known only while drawn";
  doc.DeleteThread();
  // The 400 by 200 viewBox is scaled by 0.75 into 300 by 150, so the square of 10 becomes 7.5. SVG
  // counts y downwards and PDF upwards, which puts its lower edge at 150 - 7.5 = 142.5.
  EXPECT_EQ(content.rsGetStreamImg(),
            "q % Begin SVG Image\r\n1.00 1.00 1.00 rg\r\n0.00 0.00 300.00 150.00 re W f\r\n0 0 0 RG\r\n0 0 0 rg\r\n"
            "0.00 142.50 7.50 7.50 re f*\r\nQ % End SVG Image\r\n");
}

}  // namespace folivo_drawing_test
