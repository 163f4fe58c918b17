// SVG style texts of the metafile state and the values of 30-level helpers:
// colours, dash arrays, edge strokes, fills and hatch definitions, mitre
// limits, anchors and restricted text types.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "metafold/message_ids.h"
#include "svg/svg_test_support.h"

// Sets fields of a metafile state and compares the SVG texts the state derives from them, then
// converts elements and reads back the fields they store. Each test builds its own CSvgState, but
// inside a test the fields carry over from one step to the next, so moving an assignment can
// change later expectations. An empty text means that no attribute or style entry is written.
// sGetSvgFill also has a side effect: for hatches it stores a pattern definition in mpSvgPatterns
// under the id it returns, and CSvgRender copies these definitions into the document it draws.
TEST(MetafoldSvgStyles, DashArrays) {
  CSvgState t;
  struct {
    int iType;
    double dMetric, dScale;
    const char* pcExpected;
  } cases[] = {{1, 0, 1, ""},         {2, 0, 1, "5,3"},   {3, 0, 1, "2,2"},         {4, 0, 1, "4,2,1,2"},
               {5, 0, 1, "4,2,1,2,1,2"}, {4, .5, .8, "3.2,1.6,.8,1.6"}, {7, 0, 1, ""}, {-3, 0, 1, ""}};
  // With dScale .8 the pattern 4,2,1,2 becomes 3.2,1.6,.8,1.6: each length is multiplied by .8,
  // the metric scale .5 does not enter the result, and the zero before the decimal point is
  // dropped. Types 7 and -3 have no dash pattern here and give an empty text, as the solid type 1
  // does.
  for (const auto& c : cases) {
    t.S.iLineType = c.iType;
    t.S.dMetricScale = c.dMetric;
    t.S.dScale = c.dScale;
    EXPECT_EQ(t.S.sGetSvgDashArray(1), c.pcExpected) << c.iType;
  }
  // The argument selects the field: 1 reads iLineType, 0 reads iEdgeType. iLineType is still -3
  // from the last case, which gives an empty text, so "5,3" can only come from the edge type.
  t.S.iEdgeType = 2;
  t.S.dMetricScale = 0;
  EXPECT_EQ(t.S.sGetSvgDashArray(0), "5,3");
}

TEST(MetafoldSvgStyles, CapsJoinsAndColours) {
  CSvgState t;
  const char* caps[] = {"", "", "", "round", "square", ""};
  const char* joins[] = {"", "", "", "round", "bevel", ""};
  // The loop index is both the enum value and the position in the two arrays. Only 3 and 4 give a
  // text, and 4 means square for a cap but bevel for a join; 0, 1, 2 and 5 leave the SVG default
  // in force.
  for (int i = 0; i < 6; ++i) {
    t.S.iLineCap = t.S.iLineJoin = i;
    EXPECT_EQ(t.S.sGetSvgLineCap(), caps[i]);
    EXPECT_EQ(t.S.sGetSvgLineJoin(), joins[i]);
  }
  // Fill and line get different colours so that the result shows which field was read. With true
  // and an invisible edge the fill colour is used; once the edge is visible, the same call returns
  // the line colour.
  t.S.iFillColor = 2;
  t.S.iLineColor = 3;
  EXPECT_EQ(t.S.sGetSvgStrokeColor(true), "#F00");
  EXPECT_EQ(t.S.sGetSvgStrokeColor(false), "#0F0");
  t.S.oEdgeVisible = true;
  EXPECT_EQ(t.S.sGetSvgStrokeColor(true), "#0F0");
  EXPECT_EQ(t.S.sGetSvgIndexColor(0), "#FFF");
  t.S.iTextColor = 4;
  t.S.iMarkerColor = 1;
  EXPECT_EQ(t.S.sGetTextColorHex(), "#00F");
  EXPECT_EQ(t.S.sGetMarkerColorHex(), "#000");
}

TEST(MetafoldSvgStyles, EdgeStroke) {
  CSvgState t;
  EXPECT_EQ(t.S.sGetSvgEdgeStroke(), "stroke:#000");  // hollow
  // With the edge still invisible, the interior style decides: styles 0 and 4 would leave nothing
  // to see and get a stroke, while 1 and 5 get none.
  t.S.iInteriorStyle = 1;
  EXPECT_EQ(t.S.sGetSvgEdgeStroke(), "");
  t.S.iInteriorStyle = 4;
  EXPECT_EQ(t.S.sGetSvgEdgeStroke(), "stroke:#000");
  t.S.iInteriorStyle = 5;
  EXPECT_EQ(t.S.sGetSvgEdgeStroke(), "");
  // A visible edge takes its own colour, type, cap and join, whatever the interior style. iEdgeCap
  // 1 gives round here, unlike iLineCap 1, which gives an empty text.
  t.S.oEdgeVisible = true;
  t.S.iEdgeColor = 2;
  t.S.iEdgeType = 2;
  t.S.iEdgeCap = 1;
  EXPECT_EQ(t.S.sGetSvgEdgeStroke(), "stroke:#F00;stroke-dasharray:5,3;stroke-linecap:round");
  t.S.iEdgeJoin = 4;
  t.S.iEdgeCap = 4;
  EXPECT_EQ(t.S.sGetSvgEdgeStroke(), "stroke:#F00;stroke-dasharray:5,3;stroke-linecap:square;stroke-linejoin:bevel");
  // iEdgeCap is still 4 from the step before, yet no stroke-linecap is expected: with the solid
  // type 1 the cap is left out together with the dash array.
  t.S.iEdgeType = 1;
  t.S.iEdgeJoin = 1;
  EXPECT_EQ(t.S.sGetSvgEdgeStroke(), "stroke:#F00");
}

TEST(MetafoldSvgStyles, FillsByInteriorStyle) {
  CSvgState t;
  t.S.iFillColor = 2;
  const char* fills[] = {"none", "#F00", "", "", "transparent", "none"};
  // Styles 2 and 3 are left out of the loop; their empty entries only keep the array index equal
  // to the style number.
  for (int style : {0, 1, 4, 5}) {
    t.S.iInteriorStyle = style;
    EXPECT_EQ(t.S.sGetSvgFill(), fills[style]);
  }
  // A colour index passed by pointer wins over the interior style: although style 3 asks for a
  // hatch, the plain colour of index 3 comes back and no pattern is stored.
  const DWORD override = 3;
  t.S.iInteriorStyle = 3;
  EXPECT_EQ(t.S.sGetSvgFill(&override), "#0F0");
  EXPECT_TRUE(t.S.mpSvgPatterns.empty());
}

TEST(MetafoldSvgStyles, BuiltinHatchesAreStoredOnce) {
  CSvgState t;
  // Interior style 3 selects hatching. The id is made of the hatch index and the fill colour
  // index, so the second identical call finds the same key and the map keeps one entry.
  t.S.iInteriorStyle = 3;
  t.S.iHatchIndex = 3;
  t.S.iFillColor = 2;
  t.S.oTransparency = true;
  EXPECT_EQ(t.S.sGetSvgFill(), "url(#hatch_hix3_cix2)");
  EXPECT_EQ(t.S.sGetSvgFill(), "url(#hatch_hix3_cix2)");
  ASSERT_EQ(t.S.mpSvgPatterns.size(), 1u);
  EXPECT_EQ(t.S.mpSvgPatterns.begin()->second,
            "<pattern id=\"hatch_hix3_cix2\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"7\" "
            "height=\"7\">\r\n<g style=\"fill:none;stroke:#F00;stroke-width:.5\">\r\n<path d=\"M7,0l-7,7\"/>\r\n"
            "</g>\r\n</pattern>\r\n");

  // An opaque hatch also depends on the auxiliary colour, drawn as a rectangle behind the lines.
  // Its index therefore becomes part of the id, which keeps this pattern apart from the
  // transparent one of the same hatch and fill colour.
  t.S.oTransparency = false;
  t.S.iAuxColor = 0;
  EXPECT_EQ(t.S.sGetSvgFill(), "url(#hatch_hix3_cix2_aux0)");
  EXPECT_EQ(t.S.mpSvgPatterns["hatch_hix3_cix2_aux0"].substr(0, 150),
            std::string("<pattern id=\"hatch_hix3_cix2_aux0\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" "
                        "width=\"7\" height=\"7\">\r\n<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" "
                        "style=\"fill:#FFF\"/>\r\n")
                .substr(0, 150));

  // A rotated pattern: a user index without definition adds 38936 and gives none.
  t.S.oTransparency = true;
  t.S.iHatchIndex = 5;
  // The angle is part of the id, and its sign is turned in patternTransform because SVG has y
  // pointing down: 30 becomes rotate(-30). A negative angle gets an additional underscore in the
  // id, as in _rot_-12.5.
  const double angle = 30;
  EXPECT_EQ(t.S.sGetSvgFill(nullptr, &angle), "url(#hatch_hix5_cix2_rot30)");
  EXPECT_NE(t.S.mpSvgPatterns["hatch_hix5_cix2_rot30"].find(" patternTransform=\"rotate(-30)\">"), std::string::npos);
  const double negative = -12.5;
  EXPECT_EQ(t.S.sGetSvgFill(nullptr, &negative), "url(#hatch_hix5_cix2_rot_-12.5)");

  // The hatch drawn: lines of the fill colour on white.
  t.S.iHatchIndex = 1;
  // This call has to run before the image is built, since it stores the pattern that the
  // CSvgRender constructor copies into the defs section. Without that entry the url would refer to
  // nothing.
  const std::string fill = t.S.sGetSvgFill();
  CSvgRender image(t.S, "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" style=\"fill:" + fill + "\"/>");
  ASSERT_TRUE(image.oValid());
  EXPECT_TRUE(image.oIs(50, 50, 0xFF8080, 60));  // half of the line y = 50 of the 5 x 5 tile
  EXPECT_TRUE(image.oIs(50, 52, 0xFFFFFF));      // between two lines
}

TEST(MetafoldSvgStyles, UserHatches) {
  CSvgState t;
  t.S.iInteriorStyle = 3;
  t.S.iFillColor = 2;
  // The three definitions differ in directions and gaps. The stroke widths expected below fit 2 *
  // 10 divided by the sum of the gaps: 1 + 1 gives 10, and 2 + 2 gives 5.
  CStrctHatchStyleDef perpendicular(-1, 1, SPoint(1, 0), SPoint(0, 1), 10, {1, 1}, {1, 1}, t.S);
  CStrctHatchStyleDef skewed(-3, 1, SPoint(1, 0), SPoint(0.5, 0.8660254037844386), 10, {2, 2}, {1, 1}, t.S);
  CStrctHatchStyleDef noGaps(-4, 0, SPoint(1, 0), SPoint(0, 1), 10, {0, 0}, {1, 1}, t.S);
  t.S.mpHatchStyleDefs = {{-1, &perpendicular}, {-3, &skewed}, {-4, &noGaps}};

  // The minus sign of a user index is written as an underscore, so -1 gives hix_1 and cannot
  // collide with the built-in hatch 1, which gives hix1.
  t.S.iHatchIndex = -1;
  EXPECT_EQ(t.S.sGetSvgFill(), "url(#hatch_hix_1_cix2)");
  EXPECT_EQ(t.S.mpSvgPatterns["hatch_hix_1_cix2"],
            "<pattern id=\"hatch_hix_1_cix2\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"10\" "
            "height=\"10\">\r\n<g style=\"fill:none;stroke:#F00;stroke-width:10\">\r\n<path d=\"M0,0L10,0\"/>\r\n"
            "<path d=\"M0,0L0,10\"/>\r\n</g>\r\n</pattern>\r\n");

  // The directions (1, 0) and (0.5, 0.866) enclose 60 degrees, 30 short of a right angle, hence
  // skewX(-30). The angle -2 turns into rotate(2).
  t.S.iHatchIndex = -3;
  const double angle = -2;
  t.S.sGetSvgFill(nullptr, &angle);
  const std::string& skew = t.S.mpSvgPatterns["hatch_hix_3_cix2_rot_-2"];
  EXPECT_NE(skew.find(" patternTransform=\"rotate(2) skewX(-30)\">"), std::string::npos) << skew;
  EXPECT_NE(skew.find("stroke-width:5\""), std::string::npos);

  // Gaps that sum to 0 count as 1.
  t.S.iHatchIndex = -4;
  t.S.sGetSvgFill();
  EXPECT_NE(t.S.mpSvgPatterns["hatch_hix_4_cix2"].find("stroke-width:20\""), std::string::npos);

  // An index without a definition gives "none" and a message. For a negative index the message
  // lists the defined user indexes in ascending order, for a positive one the built-in hatches 1
  // to 6.
  t.S.iHatchIndex = -5;
  EXPECT_EQ(t.S.sGetSvgFill(), "none");
  EXPECT_TRUE(t.oHas(metafold_msg::kInvalidParameterAllowedValues, "HATCH INDEX", "Param 1, HatchIndex=-5", "UserDefined=[-4, -3, -1]"));
  t.S.iHatchIndex = 9;
  EXPECT_EQ(t.S.sGetSvgFill(), "none");
  EXPECT_TRUE(t.oHas(metafold_msg::kInvalidParameterAllowedValues, "HATCH INDEX", "Param 1, HatchIndex=9",
                     "Specified: [1] horizontal, [2] vertical, [3] positive slope, [4] negative slope, [5] "
                     "horizontal/vertical crosshatch, [6] positive/negative slope crosshatch}"));
  // One entry for each of the indexes -1, -3 and -4; the two rejected indexes stored nothing.
  // Looking up a wrong id with operator[] above would also have added an entry and raised this
  // count.
  EXPECT_EQ(t.S.mpSvgPatterns.size(), 3u);
  // The map holds plain pointers to the local definitions, which are destroyed before t, so they
  // are taken out while they are still alive.
  t.S.mpHatchStyleDefs.clear();
}

TEST(MetafoldSvgStyles, MitreLimits) {
  CSvgState t;
  t.S.dLineWidth = 1;
  // A right angle has a mitre ratio of 1 / sin(45°) = 1.41, below the SVG default limit of 4, so
  // no limit needs to be written.
  const std::vector<SPoint> right = {{0, 0}, {10, 0}, {10, 10}};
  EXPECT_EQ(t.S.sGetSvgMitreLimit(right), "");
  // A corner of 20 degrees.
  const double a = 20 * 3.14159265358979323846 / 180;
  // The path turns back on itself at (10, 0), leaving 20 degrees between the segments. The mitre
  // ratio is 1 / sin(10°) = 5.76, above the SVG default of 4, so a limit has to be written.
  const std::vector<SPoint> sharp = {{0, 0}, {10, 0}, {10 - 10 * std::cos(a), 10 * std::sin(a)}};
  EXPECT_EQ(t.S.sGetSvgMitreLimit(sharp), "10");
  t.S.dMitreLimit = 2;  // limit / half = 4
  EXPECT_EQ(t.S.sGetSvgMitreLimit(sharp), "4");
  // A round join has no mitre, so the same corner needs no limit. The join then goes back to 2, so
  // that the last empty text is due to the path having only two points and thus no corner.
  t.S.iLineJoin = 3;
  EXPECT_EQ(t.S.sGetSvgMitreLimit(sharp), "");
  t.S.iLineJoin = 2;
  EXPECT_EQ(t.S.sGetSvgMitreLimit(std::vector<SPoint>{{0, 0}, {1, 1}}), "");
}

TEST(MetafoldSvgStyles, AnchorsPointsAndTextTypes) {
  CSvgState t;
  // Without a TEXT ALIGNMENT element the text starts at its point. That is the SVG default and is
  // left out, while reversed text needs "end" to cover the same side.
  EXPECT_EQ(t.S.sGetSvgTextAnchor(false), "");
  EXPECT_EQ(t.S.sGetSvgTextAnchor(true), "end");
  struct {
    int iHor;
    const char *pcForward, *pcReversed;
  } cases[] = {{1, "", "end"}, {2, "middle", "middle"}, {3, "end", ""}, {4, "", "end"}};
  // Reversing swaps start and end and leaves the middle alone; alignment 4 behaves like 1 in both
  // directions.
  for (const auto& c : cases) {
    CStrctTxtAlign align(c.iHor, 0, 0, 0, t.S);
    t.S.pCTxtAlign = &align;
    EXPECT_EQ(t.S.sGetSvgTextAnchor(false), c.pcForward);
    EXPECT_EQ(t.S.sGetSvgTextAnchor(true), c.pcReversed);
  }
  CStrctTxtAlign bad(7, 0, 0, 0, t.S);
  t.S.pCTxtAlign = &bad;
  const SThrown thrown = SThrownBy([&] { t.S.sGetSvgTextAnchor(false); });
  EXPECT_EQ(thrown.uId, 38910u);
  EXPECT_EQ(thrown.sParam1, "TEXTALIGN, Param 2 (Enum), Invalid Value = 7");
  t.S.pCTxtAlign = nullptr;

  // The y axis is turned over on the canvas of height 100: 100 - 25 = 75.
  EXPECT_EQ(t.S.sGetSvgPoint(SPoint(12.5, 25)), "12.5,75");
  // As long as iRestrTextType is not set, the metafile version decides: version 2 gives 2 and
  // version 3 gives 1. A value set explicitly, here 5, wins over the version.
  t.S.iMfVersion = 2;
  EXPECT_EQ(t.S.uGetResTextType(), 2);
  t.S.iMfVersion = 3;
  EXPECT_EQ(t.S.uGetResTextType(), 1);
  t.S.iRestrTextType = 5;
  EXPECT_EQ(t.S.uGetResTextType(), 5);
}

TEST(MetafoldSvgStyles, AttributeElementsStoreTheirValues) {
  CSvgState t;
  t.S.aSVdcExtent[1] = SPoint(2000, 1000);
  CStructWidth width(0, &t.S.iLineWidthMode, eCGMLineWidth, t.S);
  // These elements draw nothing: the conversion returns an empty text and its result is the
  // changed state.
  EXPECT_EQ(width.sConvertSVG(), "");
  EXPECT_EQ(t.S.dLineWidth, 2);
  CStructRealPrec expansion(eCGMCharacterExpansionFactor, 0, t.S, 0);
  expansion.sConvertSVG();
  EXPECT_EQ(t.S.dChrExpansion, 1);
  CStructRealPrec mitre(eCGMMitreLimit, 3.5, t.S, 0);
  mitre.sConvertSVG();
  EXPECT_EQ(t.S.dMitreLimit, 3.5);

  // LINE COLOUR inside an "isostructure": reported, the colour stays.
  CStructColor same(eCGMLineColour, 1, t.S);
  CStructColor red(eCGMLineColour, 2, t.S);
  // While the depth is above 0, red is reported and not stored, so the line colour remains 1.
  // Converting the element with colour 1 then sets the value already in force, which is what
  // kPropertyRedefined reports.
  t.S.iIsoStructDepth = 1;
  red.sConvertSVG();
  same.sConvertSVG();
  EXPECT_EQ(t.S.iLineColor, 1);
  EXPECT_TRUE(t.oHas(metafold_msg::kCautionIsoViewBugReproducedIsoStructure));
  EXPECT_TRUE(t.oHas(metafold_msg::kPropertyRedefined, "LineColor"));
  t.S.iIsoStructDepth = 0;
  red.sConvertSVG();
  EXPECT_EQ(t.S.iLineColor, 2);
  CStructColor fill(eCGMFillColour, 1, t.S);
  fill.sConvertSVG();
  EXPECT_TRUE(t.oHas(metafold_msg::kPropertyRedefined, "FillColor"));

  // A defaults replacement converts what it holds, but END METAFILE.
  CStrctMetaDefRepl defaults(t.S);
  defaults.AddElement(new CStructColor(eCGMEdgeColour, 3, t.S));
  defaults.AddElement(new CStrctEndMetaFile(eCGMEndMetafile, t.S));
  EXPECT_EQ(defaults.sConvertSVG(), "");
  EXPECT_EQ(t.S.iEdgeColor, 3);
  EXPECT_TRUE(t.oHas(metafold_msg::kStructureBegMfDefaultsContainsEndMetafileWhich));
}

TEST(MetafoldSvgStyles, ControlElementsSetTheStateAgain) {
  // Each element is built (which may set the state), the state is reset, and
  // its conversion must set the value again.
  CSvgState t;
  // The check also receives the element, because some conversions store a pointer to the element
  // itself and not a copy of its values.
  struct SCase {
    const char* pcName;
    std::function<CStructCGM*(SGlobalParams&)> make;
    std::function<bool(const SGlobalParams&, const CStructCGM&)> check;
  };
  const SCase cases[] = {
      {"MFVERSION", [](SGlobalParams& s) { return new CStrctMfVersion(3, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.iMfVersion == 3; }},
      {"INTEGERPREC", [](SGlobalParams& s) { return new CStrctIntPrec(32, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.uIntPrec == 32; }},
      {"INDEXPREC", [](SGlobalParams& s) { return new CStrctIndexPrec(8, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.uIndexPrec == 8; }},
      {"NAMEPREC", [](SGlobalParams& s) { return new CStrctNamePrec(32, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.uNamePrec == 32; }},
      {"COLRPREC", [](SGlobalParams& s) { return new CStrctColorPrec(16, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.uColorPrec == 16; }},
      {"COLRINDEXPREC", [](SGlobalParams& s) { return new CStrctColorIndexPrec(16, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.uColorIndexPrec == 16; }},
      {"VDCINTEGERPREC", [](SGlobalParams& s) { return new CStrctVdcIntPrec(32, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.SVdc.uVdcIntPrec == 32; }},
      {"VDCTYPE", [](SGlobalParams& s) { return new CStrctVdcType(true, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.SVdc.oVdcReal; }},
      {"REALPREC", [](SGlobalParams& s) { return new CStrctRealPrec(0, 12, 52, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.eRealPrec == CStructCGM::eFloat64; }},
      {"VDCREALPREC", [](SGlobalParams& s) { return new CStrctVdcRealPrec(0, 9, 23, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.SVdc.eVdcRealPrec == CStructCGM::eFloat32; }},
      {"SCALEMODE", [](SGlobalParams& s) { return new CStrctScalingMode(1, .25, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.dMetricScale == .25; }},
      {"COLRTABLE", [](SGlobalParams& s) { return new CStrctColorTable(5, {1, 2, 3}, s); },
       [](const SGlobalParams& s, const CStructCGM&) {
         // The colour bytes 1, 2, 3 are packed with the first one lowest: 1 + (2 << 8) + (3 << 16)
         // = 0x030201.
         return !s.oDefaultColorTable && s.iColorTableStart == 5 && s.mpColorTable.size() == 1 &&
                s.mpColorTable.at(5) == 0x030201;
       }},
      {"MFDESC", [](SGlobalParams& s) { return new CStrctFileDescr("by IsoDraw 7.0", s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.oIsoDraw; }},
      {"COLRVALUEEXT", [](SGlobalParams& s) { return new CStrctColorValueExtent(0x010203, 0xF0E0D0, s); },
       [](const SGlobalParams& s, const CStructCGM&) {
         return s.uColorExtentMin == 0x010203 && s.uColorExtentMax == 0xF0E0D0;
       }},
      {"FONTLIST", [](SGlobalParams& s) { return new CStrctFontList({"Courier", "Helvetica"}, s); },
       [](const SGlobalParams& s, const CStructCGM&) {
         return s.vsFontList == std::vector<std::string>{"Courier", "Helvetica"};
       }},
      {"LINEEDGETYPEDEF", [](SGlobalParams& s) { return new CStrctLineEdgeDef(-4, 10, {1, 1}, s); },
       [](const SGlobalParams& s, const CStructCGM& e) {
         return s.mpLineEdgeTypeDefs.size() == 1 && s.mpLineEdgeTypeDefs.at(-4) == &e;
       }},
      {"TRANSPCELLCOLR on", [](SGlobalParams& s) { return new CStrctTranspCellColr(true, 4, s); },
       [](const SGlobalParams& s, const CStructCGM&) { return s.iTranspCellColor == 4; }},
      {"CHARORI", [](SGlobalParams& s) { return new CStrctChrOrien(-1, 0, 0, 1, s); },
       [](const SGlobalParams& s, const CStructCGM& e) { return s.pCChrOrien == &e; }},
      {"TEXTALIGN", [](SGlobalParams& s) { return new CStrctTxtAlign(2, 3, 0, 0, s); },
       [](const SGlobalParams& s, const CStructCGM& e) { return s.pCTxtAlign == &e; }},
      {"TEXTSCORETYPE", [](SGlobalParams& s) { return new CStrctTxtScoreType(true, false, true, true, s); },
       [](const SGlobalParams& s, const CStructCGM&) {
         return s.oUnderline && !s.oOverline && s.oLineThrough && s.oBold;
       }},
  };
  for (const SCase& c : cases) {
    // The copy is taken anew for each case, so it undoes only what building this element changed.
    // Values converted by earlier cases remain, for example metafile version 3, and later cases
    // run with them.
    const SGlobalParams before = t.S;
    std::unique_ptr<CStructCGM> element(c.make(t.S));
    t.S = before;
    // The map holds pointers to elements, and an element of an earlier round is gone with its
    // unique_ptr. Clearing drops such an entry and makes the expected size of 1 show that this
    // conversion added it.
    t.S.mpLineEdgeTypeDefs.clear();
    EXPECT_EQ(element->sConvertSVG(), "") << c.pcName;
    EXPECT_TRUE(c.check(t.S, *element)) << c.pcName;
  }

  // TRANSPARENT CELL COLOUR off; a later LINE AND EDGE TYPE DEFINITION of
  // an index replaces the earlier one in conversion order.
  CStrctTranspCellColr off(false, 4, t.S);
  off.sConvertSVG();
  EXPECT_EQ(t.S.iTranspCellColor, -1);
  CStrctLineEdgeDef first(-2, 10, {1, 1}, t.S), second(-2, 20, {2, 1}, t.S);
  // Converted in the opposite order to their construction, so that first can only end up in the
  // map if the last conversion counts.
  second.sConvertSVG();
  first.sConvertSVG();
  EXPECT_EQ(t.S.mpLineEdgeTypeDefs.at(-2), &first);

  // SAVE and RESTORE PRIMITIVE CONTEXT by name.
  t.S.iLineColor = 2;
  t.S.dLineWidth = 3;
  CStrctSavePrimCont save(7, t.S);
  CStrctRestPrimCont restore(7, t.S), unknown(8, t.S);
  EXPECT_EQ(save.sConvertSVG(), "");
  // Both values are changed after saving, so that restoring has something to bring back. The
  // unknown name 8 must leave them as they are; only name 7 returns colour 2 and width 3.
  t.S.iLineColor = 5;
  t.S.dLineWidth = 9;
  unknown.sConvertSVG();
  EXPECT_EQ(t.S.iLineColor, 5);
  EXPECT_EQ(restore.sConvertSVG(), "");
  EXPECT_EQ(t.S.iLineColor, 2);
  EXPECT_EQ(t.S.dLineWidth, 3);

  // COLOUR VALUE EXTENT read while the colour model was neither RGB nor CMYK.
  t.S.iColorModel = 2;
  CStrctColorValueExtent lab(0, 0, 0, t.S);
  const SThrown thrown = SThrownBy([&] { lab.sConvertSVG(); });
  EXPECT_EQ(thrown.uId, 38903u);
}

TEST(MetafoldSvgStyles, ColourValueExtentOfWideComponents) {
  // 16-bit components travel as two bytes each, full scale; reading keeps the
  // top byte of each.
  CSvgState t;
  t.S.uColorPrec = 16;
  CStrctColorValueExtent built(0x000000, 0xFF80FF, t.S);
  const SInfo& info = built.rSGetInfo();
  // Two colours of three components with two bytes each make 12. The test stops here on another
  // length, since the next line reads that many bytes.
  ASSERT_EQ(info.uLen, 12u);
  // The data begins after the two bytes of the command header. Each 8-bit value fills both bytes
  // of its component, so 80 becomes 80 80 and ff becomes ff ff, which keeps full scale at full
  // scale.
  EXPECT_EQ(sHex(info.pcData + 2, 12), "00 00 00 00 00 00 ff ff 80 80 ff ff");
  // The length 14 is the header plus the 12 data bytes. It has to be given explicitly, as the data
  // contains zero bytes at which a string built from the pointer alone would end.
  CFramed framed(std::string(info.pcData, 14), t.S, eCGMColourValueExtent);
  CStrctColorValueExtent read(framed.Info);
  EXPECT_EQ(read.uGetMin(), 0u);
  EXPECT_EQ(read.uGetMax(), 0xFF80FFu);
}
