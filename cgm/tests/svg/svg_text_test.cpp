// SVG of TEXT, RESTRICTED TEXT and APPEND TEXT: styles, text paths,
// orientation transforms, restricted boxes, pieces as tspans.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../file/cgm_writer.h"
#include "elements/attributes.h"
#include "elements/structures.h"
#include "metafold/file.h"
#include "svg/svg_test_support.h"

// One element is converted in many text states. The position (10,80) comes out as y=20, as y runs
// up in the metafile and down in SVG: 100 - 80. Paths left and up (1 and 2) reverse the string to
// "cba" and anchor its end; down and up (3 and 2) turn the line by 90 degrees and each glyph back
// by -90. With a scale or an orientation the position moves from x and y into a translate, so that
// it is not scaled or turned itself.
TEST(MetafoldSvgText, TextStylesPathsAndOrientations) {
  // The function changes a fresh state before the text is made from it. A uMessage of 0 leaves the
  // messages unchecked.
  struct {
    const char* pcName;
    std::function<void(SGlobalParams&)> set;
    std::string sExpected;
    DWORD uMessage;
  } cases[] = {
      {"plain", [](SGlobalParams&) {}, "<text x=\"10\" y=\"20\" style=\"font-size:10pt\">abc</text>\r\n", 0},
      {"expanded", [](SGlobalParams& s) { s.dChrExpansion = 2; },
       "<text style=\"font-size:10pt\" transform=\"translate(10,20) scale(2,1)\">abc</text>\r\n", 0},
      {"left", [](SGlobalParams& s) { s.iTextPath = 1; },
       "<text x=\"10\" y=\"20\" style=\"font-size:10pt;text-anchor:end\">cba</text>\r\n", 0},
      {"down", [](SGlobalParams& s) { s.iTextPath = 3; },
       "<text x=\"10\" y=\"20\" style=\"font-size:10pt\" transform=\"rotate(90 10 20)\" rotate=\"-90\">abc</text>\r\n",
       0},
      {"up", [](SGlobalParams& s) { s.iTextPath = 2; },
       "<text x=\"10\" y=\"20\" style=\"font-size:10pt;text-anchor:end\" transform=\"rotate(90 10 20)\" "
       "rotate=\"-90\">cba</text>\r\n",
       0},
      {"parallel", [](SGlobalParams& s) { s.pCChrOrien = new CStrctChrOrien(0, 1, 0, 1, s); }, "", 38917},
      {"long up", [](SGlobalParams& s) { s.pCChrOrien = new CStrctChrOrien(0, 2, 1, 0, s); },
       "<text style=\"font-size:10pt\" transform=\"translate(10, 20) scale(.5, 1)\">abc</text>\r\n", 0},
      {"mirrored", [](SGlobalParams& s) { s.pCChrOrien = new CStrctChrOrien(0, -1, 1, 0, s); },
       "<text style=\"font-size:10pt\" transform=\"translate(10, 20) scale(1, -1)\">abc</text>\r\n", 0},
      {"turned", [](SGlobalParams& s) { s.pCChrOrien = new CStrctChrOrien(-1, 0, 0, 1, s); },
       "<text style=\"font-size:10pt\" transform=\"translate(10, 20) rotate(-90)\">abc</text>\r\n", 0},
      {"down and oriented",
       [](SGlobalParams& s) {
         // The up vector (0,2) is twice as long as the base vector (1,0), hence scale(.5, 1). SVG
         // applies the rightmost transform first, so the quarter turn of the path has to stand
         // after the scale of the orientation.
         s.iTextPath = 3;
         s.pCChrOrien = new CStrctChrOrien(0, 2, 1, 0, s);
       },
       "<text style=\"font-size:10pt\" transform=\"translate(10, 20) scale(.5, 1) rotate(90)\" rotate=\"-90\">abc"
       "</text>\r\n",
       0},
      {"styled",
       [](SGlobalParams& s) {
         // The font name carries characters that could end the style or the attribute: the
         // semicolon is dropped, the quote and the less-than sign are escaped, and the word Bold
         // becomes a font-weight.
         s.iTextColor = 2;
         s.dChrSpacing = .5;
         s.oUnderline = true;
         s.vsFontList = {"Evil\";x<y Bold"};
       },
       "<text x=\"10\" y=\"20\" style=\"font-size:10pt;fill:#F00;font-family:Evil&quot;x&lt;y;font-weight:bold;"
       "letter-spacing:.5ex;text-decoration:underline;\">abc</text>\r\n",
       0},
      {"cyrillic", [](SGlobalParams& s) { s.vsFontList = {"Times cyrillic"}; },
       "<text x=\"10\" y=\"20\" style=\"font-size:10pt;font-family:Times\">&#1072;&#1073;&#1074;</text>\r\n", 0},
  };
  for (const auto& c : cases) {
    CSvgState t;
    t.S.dChrHeight = 10;
    c.set(t.S);
    // The state holds a raw pointer to the orientation a case may have made with new. This owner
    // frees it at the end of the pass, after the text declared below it is gone.
    std::unique_ptr<const CStrctChrOrien> orientation(t.S.pCChrOrien);
    CStrctText text("abc", SPoint(10, 80), true, t.S);
    EXPECT_EQ(text.sConvertSVG(), c.sExpected) << c.pcName;
    if (c.uMessage) {
      EXPECT_TRUE(t.oHas(MsgId{c.uMessage})) << c.pcName;
    }
  }
  // Blank or not final: nothing.
  CSvgState t;
  // The second text is not final, so it waits for an APPEND TEXT and writes nothing by itself.
  CStrctText blank("  ", SPoint(1, 1), true, t.S), open("abc", SPoint(1, 1), false, t.S);
  EXPECT_EQ(blank.sConvertSVG(), "");
  EXPECT_EQ(open.sConvertSVG(), "");
}

TEST(MetafoldSvgText, RestrictedText) {
  CSvgState t;
  // The character spacing of 3 shows up in none of the three results: textLength fixes the width
  // to that of the box.
  t.S.iRestrTextType = 2;
  t.S.dChrSpacing = 3;
  CStrctResText boxed("a  b", 10, 80, 30, 10, true, t.S);
  // Both blanks become no-break spaces, since SVG would collapse plain ones. The literal is split
  // before the b because b is a hex digit and would be read as part of the escape.
  EXPECT_EQ(boxed.sConvertSVG(), "<text x=\"10\" y=\"20\" style=\"font-size:14px\" textLength=\"30\" "
                                 "lengthAdjust=\"spacingAndGlyphs\">a\xC2\xA0\xC2\xA0" "b</text>\r\n");
  t.S.iRestrTextType = 1;
  // Nothing uses the alignment by name. The same box is converted again, so it reads the state
  // when it converts, not when it is made.
  CStrctTxtAlign cap(0, 2, 0, 0, t.S);
  EXPECT_EQ(boxed.sConvertSVG(), "<text x=\"10\" y=\"27.5\" style=\"font-size:10px\" textLength=\"30\" "
                                 "lengthAdjust=\"spacingAndGlyphs\">a\xC2\xA0\xC2\xA0" "b</text>\r\n");
  // Making the orientation with the state is enough to put it in force. The turn is about (0,-7.5)
  // after a translate to y=27.5, which is the corner at y=20 again.
  CStrctChrOrien turned(-1, 0, 0, 1, t.S);
  EXPECT_EQ(boxed.sConvertSVG(), "<text style=\"font-size:10px\" textLength=\"30\" lengthAdjust=\"spacingAndGlyphs\" "
                                 "transform=\"translate(10 27.5) rotate(-90 0,-7.5)\">a\xC2\xA0\xC2\xA0" "b</text>\r\n");
}

TEST(MetafoldSvgText, AppendedPieces) {
  CTempDir dir;
  // The extent of 100 units is drawn 800 wide, so a unit is 8: the text at (10,10) lands at x=80
  // and y=(100-10)*8=720.
  const std::string head = cgmw::BegMf("m") + cgmw::VdcExt(0, 0, 100, 100) + cgmw::BegPic("P") + cgmw::BegPicBody();
  const std::string tail = cgmw::EndPic() + cgmw::EndMf();
  // TEXT "Hello" (not final), TEXT COLOUR 2, APPEND TEXT " world" (final).
  const std::string hello = cgmw::Elem(4, 4, cgmw::I16(10) + cgmw::I16(10) + cgmw::I16(0) + cgmw::Str("Hello"));
  CFileCGM file(dir.sWrite("pieces.cgm", head + hello + cgmw::Elem(5, 14, cgmw::I8(2)) + cgmw::AppendText(" world") +
                                             tail));
  std::string svg;
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  // The colour change between the pieces forces one tspan each, and only the second has a fill.
  // Its leading blank is written as a no-break space; in the joined text below it stays a plain
  // one.
  EXPECT_NE(svg.find("<text x=\"80\" y=\"720\">\r\n<tspan style=\"font-size:80.8pt\">Hello</tspan>\r\n"
                     "<tspan style=\"font-size:80.8pt;fill:#F00\">\xC2\xA0world</tspan>\r\n</text>\r\n"),
            std::string::npos)
      << svg;
  // Joined when nothing stands between them.
  CFileCGM joined(dir.sWrite("joined.cgm", head + hello + cgmw::AppendText(" world") + tail));
  // Emptied so that a match can only come from the second drawing.
  svg.clear();
  joined.Parse(CStructCGM::eOutSaveSvg, nullptr);
  joined.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  EXPECT_NE(svg.find(">Hello world</text>"), std::string::npos) << svg;

  // An APPEND TEXT with no text before it still parses. The error is raised on saving, which is
  // why only SaveFile is run inside SThrownBy.
  CFileCGM alone(dir.sWrite("alone.cgm", head + cgmw::Elem(5, 14, cgmw::I8(2)) + cgmw::AppendText("x") + tail));
  alone.Parse(CStructCGM::eOutSaveSvg, nullptr);
  const SThrown thrown = SThrownBy([&] { alone.SaveFile(CStructCGM::eOutSaveSvg, &svg); });
  EXPECT_EQ(thrown.uId, 38909u);
  EXPECT_EQ(thrown.sParam1, "APNDTEXT has no corresponding TEXT / RESTRTEXT");
}
