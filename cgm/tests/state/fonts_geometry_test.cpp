/*
 * Checks the values SGlobalParams derives from its stored settings: font name and style, filter
 * version, normalised extent, and the positions, widths and sizes used for SVG. The tests set
 * fields directly and call the getters, so no file is parsed. The version comes from the metafile
 * descriptions and decides whether a reversed extent is put right. The last test also covers the
 * colour, canvas and structure-name predicates.
 */
#include <gtest/gtest.h>

#include "cgm_test_support.h"
#include "fundel/messages.h"
#include "layouts/layouts.h"
#include "metafold/messages.h"

TEST(MetafoldFonts, NameAndStyleFromTheFontList) {
  struct {
    std::vector<std::string> vsFonts;
    // Indexes count from 1 and wrap: with two fonts 3 gives the first, and 0 and -2 give the
    // second. A plain C++ remainder of a negative number can be negative and would leave the list.
    int iIndex;
    const char* pcName;
    // Style words leave the name and set the flags: Oblique counts as italic and Medium as bold,
    // so Univers MediumItalic X becomes Univers X.
    bool oBold, oItalic;
  } cases[] = {
      {{"Helvetica", "Times Bold Italic"}, 2, "Times", true, true},
      {{"Helvetica", "Times Bold Italic"}, 3, "Helvetica", false, false},
      {{"Helvetica", "Times Bold Italic"}, 0, "Times", true, true},
      {{"Helvetica", "Times Bold Italic"}, -2, "Times", true, true},  // modulo stays in the list
      {{"Helvetica", "Times Bold Italic"}, -2147483647, "Helvetica", false, false},
      {{"arial bold"}, 1, "", true, false},
      {{"Courier BoldOblique"}, 1, "Courier", true, true},
      {{"Univers MediumItalic X"}, 1, "Univers X", true, true},
  };
  for (const auto& c : cases) {
    CTestState state;
    state.S.vsFontList = c.vsFonts;
    state.S.iTextFontIndex = c.iIndex;
    // The marker text shows whether the name was written: a list entry must replace it, even with
    // an empty name, and an empty list must not.
    std::string name = "unchanged";
    bool bold = false, italic = false;
    state.S.GetFontNameAndStyle(name, bold, italic);
    EXPECT_EQ(name, c.pcName) << c.iIndex;
    EXPECT_EQ(bold, c.oBold) << c.iIndex;
    EXPECT_EQ(italic, c.oItalic) << c.iIndex;
  }
  CTestState empty;
  empty.S.vsFontList.clear();
  std::string name = "unchanged";
  bool bold = false, italic = false;
  empty.S.GetFontNameAndStyle(name, bold, italic);
  EXPECT_EQ(name, "unchanged");
}

TEST(MetafoldFilterVersion, ParsedFromTheDescriptions) {
  struct {
    std::vector<std::string> vsDescriptions;
    // Major and minor are separate whole numbers: 1.4 has minor 4 and is older than 1.40, while 2
    // reads as 2.0 and is newer.
    int iMajor, iMinor;
    bool oAtLeast140;
  } cases[] = {
      {{"IsoDraw 7.0 CGM Filter 1.35"}, 1, 35, false},
      {{"IsoDraw CGM Filter 1.40"}, 1, 40, true},
      {{"IsoDraw CGM Filter 1.4"}, 1, 4, false},
      {{"IsoDraw CGM Filter 2"}, 2, 0, true},
      {{"Something else"}, 0, 0, false},
      {{"IsoDraw CGM Filter 1.50", "IsoDraw CGM Filter 1.20"}, 1, 20, false},  // the last one wins
  };
  for (const auto& c : cases) {
    CTestState state;
    state.S.vsMfDescriptions = c.vsDescriptions;
    // This call comes first because it fills the two version fields checked after it.
    EXPECT_EQ(state.S.oIsFilterVersionAtLeast(1, 40), c.oAtLeast140) << c.vsDescriptions[0];
    EXPECT_EQ(state.S.iIsoDrawMajor, c.iMajor) << c.vsDescriptions[0];
    EXPECT_EQ(state.S.iIsoDrawMinor, c.iMinor) << c.vsDescriptions[0];
    EXPECT_EQ(state.S.ParseIsoDrawVersion(), c.vsDescriptions.size());
  }
}

TEST(MetafoldFilterVersion, NormalisesTheExtentFrom135) {
  CTestState state;
  state.S.vsMfDescriptions = {"IsoDraw 7.0 CGM Filter 1.35"};
  SPoint extent[2] = {SPoint(100, 50), SPoint(0, 0)};
  state.S.SetDefaults(extent, false, false);
  // The full reset above cleared the pointer, so the set is attached again to receive the message.
  state.S.pMessages = &state.Messages;
  ASSERT_TRUE(state.S.oMirrorX && state.S.oMirrorY);
  state.S.NormaliseVdcExtent();
  EXPECT_EQ(state.S.aSVdcExtent[0], SPoint(0, 0));
  EXPECT_EQ(state.S.aSVdcExtent[1], SPoint(100, 50));
  EXPECT_FALSE(state.S.oMirrorX || state.S.oMirrorY);
  EXPECT_EQ(state.Messages.count(sCgmMessageText(guCgmMsgAxesNormalised)), 1u);

  CTestState old;
  old.S.vsMfDescriptions = {"IsoDraw CGM Filter 1.34"};
  old.S.SetDefaults(extent, false, false);
  old.S.NormaliseVdcExtent();
  EXPECT_TRUE(old.S.oMirrorX);
}

TEST(MetafoldOutputGeometry, CoordinatesWidthsAndSizes) {
  CTestState state;
  SPoint extent[2] = {SPoint(0, 0), SPoint(1000, 500)};
  state.S.SetDefaults(extent, false, false);
  // 250 is the extent height 500 times the scale .5, so y falls from 250 at 0 to 0 at 500.
  state.S.uCanvasHeight = 250;
  state.S.dScale = 0.5;
  EXPECT_EQ(state.S.dGetMaxExtent(), 1000);
  EXPECT_EQ(state.S.dGetSvgX(100), 50);
  EXPECT_EQ(state.S.dGetSvgY(0), 250);
  EXPECT_EQ(state.S.dGetSvgY(500), 0);
  state.S.oMirrorY = true;
  EXPECT_EQ(state.S.dGetSvgY(0), -250);

  struct {
    const char* pcName;
    int iMode;
    double dWidth;
    // The scale enters the first case, where 65.534 is 32767 / 1000 * 2, but a zero mm width gives
    // 1 even at scale 3.
    double dScale;
    bool oRealVdc;
    double dExpected;
  } widths[] = {
      {"absolute zero, integer VDC", 0, 0, 2, false, 65.534},
      {"absolute zero, real VDC", 0, 0, 1, true, 0.05},
      {"scaled 2", 1, 2, 1, false, 2},
      {"scaled zero", 1, 0, 1, false, 1},
      {"fractional 3", 2, 3, 1, false, 1},
      {"mm zero", 3, 0, 3, false, 1},
      {"unknown mode", 7, 5, 2, false, 2},
  };
  for (const auto& c : widths) {
    state.S.iLineWidthMode = c.iMode;
    state.S.dLineWidth = c.dWidth;
    state.S.dScale = c.dScale;
    state.S.SVdc.oVdcReal = c.oRealVdc;
    EXPECT_NEAR(state.S.dGetSvgLineWidth(), c.dExpected, 1e-9) << c.pcName;
    state.S.oEdgeVisible = true;
    state.S.iEdgeWidthMode = c.iMode;
    state.S.dEdgeWidth = c.dWidth;
    EXPECT_NEAR(state.S.dGetSvgEdgeWidth(), c.dExpected, 1e-9) << c.pcName;
  }
  // With both flags set a zero width stays 0 instead of being replaced.
  state.S.oIsoDraw = state.S.oBinary = true;
  state.S.dLineWidth = 0;
  EXPECT_EQ(state.S.dGetSvgLineWidth(), 0);
  state.S.oEdgeVisible = false;
  state.S.dScale = 7;
  // Without a visible edge, styles 0 and 4 still get a width of .5 that ignores the scale 7; style
  // 1 gets none.
  for (int style : {0, 4}) {
    state.S.iInteriorStyle = style;
    EXPECT_EQ(state.S.dGetSvgEdgeWidth(), 0.5) << style;
  }
  state.S.iInteriorStyle = 1;
  EXPECT_EQ(state.S.dGetSvgEdgeWidth(), 0);
  state.S.dScale = 1;
  state.S.iMarkerSizeMode = 1;
  // Mode 1 multiplies a base of 10, so 2 gives 20; a size of 0 in mode 0 falls back to 10.
  state.S.dMarkerSize = 2;
  EXPECT_EQ(state.S.dGetSvgMarkerSize(), 20);
  state.S.iMarkerSizeMode = 0;
  state.S.dMarkerSize = 0;
  EXPECT_EQ(state.S.dGetSvgMarkerSize(), 10);
}

TEST(MetafoldStatePredicates, ColourModelBackgroundCanvasAndIsoStructures) {
  CTestState state;
  for (int model : {1, 4}) {
    state.S.iColorModel = model;
    EXPECT_TRUE(state.S.oIsRgbOrCmyk());
  }
  state.S.iColorModel = 2;
  EXPECT_FALSE(state.S.oIsRgbOrCmyk());
  EXPECT_EQ(state.S.sGetBackgroundColor(), "#FFF");
  // The low byte is red: 0x563412 reads as 12, 34, 56. The three-digit form appears when each pair
  // repeats its digit, as in FF 00 00.
  state.S.uBackgroundColor = 0x563412;
  EXPECT_EQ(state.S.sGetBackgroundColor(), "#123456");
  EXPECT_EQ(CStructColor::sGetColorFromDword(255), "#F00");
  EXPECT_EQ(CStructColor::sGetColorFromDword(0), "#000");

  SPoint extent[2] = {SPoint(0, 0), SPoint(100, 100)};
  state.S.SetDefaults(extent, false, false);
  CStructCGM element(eCGMPolyline, state.S);
  // One point on the border, x = 100, is enough although the other lies at 120; at 101 both are
  // out.
  EXPECT_TRUE(element.oIsInsideOfCanvasPt(SPoint(100, 50), SPoint(120, 60)));
  EXPECT_FALSE(element.oIsInsideOfCanvasPt(SPoint(101, 50), SPoint(120, 60)));
  EXPECT_FALSE(element.oIsInsideOfCanvasPt(SPoint(-20, 50), SPoint(-1, 60)));

  struct {
    std::string sIdent;
    bool oUtf16;
    // The identifier is matched by its beginning and without regard to case. The element type
    // counts too: a message with the same text is refused below.
    bool oExpected;
  } idents[] = {{"IsoStructure_12", false, true}, {"isostructure", false, true}, {"IsoStruct", false, false},
                {"grobject", false, false},       {"ISOSTRUCTUREx", true, true}};
  for (const auto& c : idents) {
    CTestState local;
    local.S.oUtf16 = c.oUtf16;
    CStructString aps(eCGMBeginApplicationStructure, c.sIdent, local.S, 0);
    EXPECT_EQ(CStructCGM::oIsIsoStructure(&aps), c.oExpected) << c.sIdent;
  }
  CStructString text(eCGMMessage, "IsoStructure", state.S, 0);
  EXPECT_FALSE(CStructCGM::oIsIsoStructure(&text));
  EXPECT_FALSE(CStructCGM::oIsIsoStructure(nullptr));
}
