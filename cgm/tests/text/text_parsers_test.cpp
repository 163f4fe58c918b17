// The clear-text element parsers, checked through the listing text of the
// element each record builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/numbers.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "text_test_support.h"

namespace {

// One row is one small file plus what reading it must give. Type picks the first element of that
// kind in the file, so a row whose records build two elements of one kind can check only the
// earlier one. Listed is compared whole, leading blanks and missing separators included.
struct SParserCase {
  const char* Head;  // records before BEGIN PICTURE
  const char* Body;
  eCGMElem Type;
  const char* Listed;
  // Zero does not mean "unchecked": it makes the row fail if the reader reports one of its own
  // messages. P1 to P3 are the texts put into the expected message and are used only when this is
  // set.
  DWORD Message = 0;
  const char* P1 = nullptr;
  const char* P2 = nullptr;
  const char* P3 = nullptr;
};

// Every row gets a fresh file and parser, so a mode or precision set in one row cannot reach the
// next. A row that throws ends this helper through ASSERT_EQ, which leaves the later rows of that
// table unchecked, while the calling test itself carries on.
void CheckParserCases(const std::vector<SParserCase>& cases) {
  for (const SParserCase& c : cases) {
    // The row gives Head first, but sCgmTextFile takes the body first. Swapping the two would
    // still compile, since both are strings, and would move the records to the wrong side of BEGIN
    // PICTURE.
    CCgmTextParsed parsed(sCgmTextFile(c.Body, c.Head));
    ASSERT_EQ(parsed.Thrown.uId, 0u) << c.Body << " " << parsed.Thrown.sParam1 << " " << parsed.Thrown.sParam2;
    EXPECT_EQ(parsed.Params(c.Type), c.Listed) << c.Body;
    if (c.Message) {
      // Has looks for the complete message text, so the id and all the parameters have to agree.
      // Further messages in the same file do not fail the row.
      EXPECT_TRUE(parsed.Has(sCgmMsg(MsgId{c.Message}, c.P1, c.P2, c.P3))) << c.Body;
    } else {
      // None of the reader's own messages; element checks may add theirs.
      std::string invalid = sCgmMsg(metafold_msg::kInvalidParameterAllowedValues, "\x01");
      // The \x01 stands where the first parameter goes, so cutting there leaves just the fixed
      // wording before it. That lets the loop recognise this message whatever parameter name it
      // carries.
      invalid = invalid.substr(0, invalid.find('\x01'));
      for (const std::string& m : parsed.Messages) {
        // With start position 0, rfind can match only at the very beginning, so a result of 0
        // means that the message starts with the fixed wording.
        EXPECT_NE(m.rfind(invalid, 0), 0u) << c.Body << ": " << m;
        // These four ids are formatted without parameters and compared whole, unlike the prefix
        // test above.
        for (DWORD id : {38912u, 38913u, 38914u, 38915u}) EXPECT_NE(m, sCgmMsg(MsgId{id})) << c.Body;
      }
    }
  }
}

}  // namespace

// Incremental lists add each pair to the point before: INCRLINE 0 0 10 0 0 10 gives (0, 0), then
// (10, 0), then (10, 10), where LINE keeps (0, 10) as the last point. A number left without a
// partner is dropped, as the 5 after (1,1) and the 9 that ends POLYBEZIER. An unknown enumeration
// word does not stop the record: a default is taken and 38936 names the parameter and the accepted
// words.
TEST(MetafoldTextParsers, PointListsAndPrimitives) {
  // Parameter order matters in several rows. RESTRTEXT has the extent before the point, so 10 2 1
  // 2 lists as Delta=(10, 2) and Point=(1, 2). In CELLARRAY three corner points come first, then 2
  // by 1 cells, then a local precision of 0, which falls back to the 8 bits that COLRINDEXPREC 255
  // set in the head. BEGTILEARRAY turns its angles into codes: cell path 270 lists as 3 and line
  // progression 90 as 0.
  CheckParserCases({
      {"", "INCRLINE 0 0 10 0 0 10;", eCGMPolyline, " Values= (0, 0) (10, 0) (10, 10)", 38912},
      {"", "LINE 0 0 10 0 0 10;", eCGMPolyline, " Values= (0, 0) (10, 0) (0, 10)"},
      {"", "LINE (0,0) (1,1) 5;", eCGMPolyline, " Values= (0, 0) (1, 1)"},
      {"", "LINE;", eCGMPolyline, " Values="},
      {"", "INCRMARKER 1 1 1 1;", eCGMPolymarker, " Values= (1, 1) (2, 2)", 38912},
      {"", "INCR_LINE 1 1 1 1;", eCGMPolyline, " Values= (1, 1) (1, 1)"},
      {"", "INCRPOLYGONSET 0 0 vis 1 1 closevis;", eCGMPolygonSet, "(0, 0) VIS, (1, 1) CLOSEVIS"},
      {"", "POLYGONSET 0 0 invis 1 1 wrong 2 2;", eCGMPolygonSet, "(0, 0) INVIS, (1, 1) VIS, (2, 2) VIS", 38936, "POLYGONSET",
       "Param 2 Enum", "{INVIS | VIS | CLOSEINVIS | CLOSEVIS}"},
      {"", "RECT 0 0 10.5 20;", eCGMRectangle, "Values=[(0, 0) (10.5, 20)]"},
      {"", "ELLIPSE 0 0 1 0 0 1;", eCGMEllipse, " Values=(0, 0) (1, 0) (0, 1)"},
      {"", "PARABARC 0 0 1 0 0 1;", eCGMParabolicArc, " Values=(0, 0) (1, 0) (0, 1)"},
      {"", "CIRCLE 5 5 2.5;", eCGMCircle, " Values=(5, 5) r=2.5"},
      {"", "ARC3PT 0 0 1 1 2 0;", eCGMCircularArcPoint, " Values=(0, 0) (1, 1) (2, 0)"},
      {"", "ARC3PTCLOSE 0 0 1 1 2 0 chord;", eCGMCircularArc3PointClose,
       " Values=(0, 0) (1, 1) (2, 0)Closure=1 (CHORD)"},
      {"", "ARCCTR 5 5 1 0 0 1 2;", eCGMCircularArcCentre, " Values=(5, 5) start=(1, 0) end=(0, 1) r=2"},
      {"", "ARCCTRREV 5 5 1 0 0 1 2;", eCGMCircularArcCentreReversed, " Values=(5, 5) start=(1, 0) end=(0, 1) r=2"},
      {"", "ARCCTRCLOSE 5 5 1 0 0 1 2 pie;", eCGMCircularArcCentreClose,
       " Values=(5, 5) start=(1, 0) end=(0, 1) r=2 Closure=0 (PIE)"},
      {"", "ARCCTRCLOSE 5 5 1 0 0 1 2 ring;", eCGMCircularArcCentreClose,
       " Values=(5, 5) start=(1, 0) end=(0, 1) r=2 Closure=0 (PIE)", 38936, "CIRCULAR ARC CLOSE", "Param 1 (Enum)",
       "{PIE | CHORD}"},
      {"", "ELLIPARC 0 0 1 0 0 1 1 0 0 1;", eCGMEllipticalArc, " Values=(0, 0) (1, 0) (0, 1) vector= 1 0 0 1"},
      {"", "ELLIPARCCLOSE 0 0 1 0 0 1 1 0 0 1 oval;", eCGMEllipticalArcClose,
       " Values=(0, 0) (1, 0) (0, 1) vector= 1 0 0 1Closure=0 (PIE)", 38936, "ELLIP ARC CLOSE", "Param 8 (Enum)",
       "{PIE | CHORD}"},
      {"", "POLYBEZIER 2 0 0 1 1 2 2 3 3 9;", eCGMPolybezier, "Value=2 (continuous) (0, 0) (1, 1) (2, 2) (3, 3)"},
      {"", "TEXT 1 2 final 'Hi';", eCGMText, "Text=Hi Point=(1, 2) FINAL"},
      {"", "RESTRTEXT 10 2 1 2 notfinal 'Hi';", eCGMRestrictedText, "Text=Hi Point=(1, 2), Delta=(10, 2) NOTFINAL"},
      {"", "RESTRTEXT 10 2 1 2 maybe 'Hi';", eCGMRestrictedText, "Text=Hi Point=(1, 2), Delta=(10, 2) FINAL", 38936,
       "RESTRTEXT", "Param 5 (Enum)", "{FINAL | NOTFINAL}"},
      {"", "TEXT 1 2 notfinal 'A'; APNDTEXT final 'B';", eCGMAppendText, "Text=B FINAL"},
      {"COLRINDEXPREC 255; ", "CELLARRAY 0 0 1 1 1 0 2 1 0 3 4;", eCGMCellArray,
       " Values=(0, 0) (1, 1) (1, 0), NX=2, NY=1, LocColrPrec=8, ListMode=PACKED, Cells={...}"},
      {"", "BEGTILEARRAY 0 0 270 90 1 1 8 8 1.5 1.5 0 0 8 8; ENDTILEARRAY;", eCGMBeginTileArray,
       " Values=(0, 0) CellPathDir=3, LineProgDir=0, Tiles=1x1, Cells=8x8, Size=1.5x1.5, Offset=0x0, CellCnt=8x8"},
  });
}

// Clear text states precisions as value ranges, and the parser turns them into bit widths. The
// limits are tested on both sides: COLRPREC 255 fits 8 bits and 256 needs 16, while INDEXPREC from
// -32767 stays at 16 and from -32768 moves to 24. For reals the digit count matters too: 4 digits
// give fixed point, 10 give 32-bit floating point, and 12 with a range of 1E9 give 64-bit floating
// point.
TEST(MetafoldTextParsers, DescriptorsAndPrecisions) {
  // The records stand in Head, so they are read before BEGIN PICTURE and the body stays empty. The
  // colour model has to precede COLRVALUEEXT: after COLRMODEL 2 the numbers are listed as plain
  // reals, whereas without it six numbers are read as two RGB colours, the minimum and the
  // maximum.
  CheckParserCases({
      {"MFDESC 'about';", "", eCGMMetafileDescription, "Text=about"},
      {"VDCTYPE real;", "", eCGMVdcType, "Value=1 (REAL)"},
      {"VDCTYPE float;", "", eCGMVdcType, "Value=0 (INT)", 38936, "VDCTYPE", "Param 1 (Enum)", "{INTERGER | REAL}"},
      {"COLRPREC 255;", "", eCGMColourPrecision, "Value=8"},
      {"COLRPREC 256;", "", eCGMColourPrecision, "Value=16"},
      {"INTEGERPREC -32768 32767;", "", eCGMIntegerPrecision, "Value=16"},
      {"INDEXPREC -32768 32767;", "", eCGMIndexPrecision, "Value=24"},
      {"INDEXPREC -32767 32767;", "", eCGMIndexPrecision, "Value=16"},
      {"REALPREC -32768 32767 4;", "", eCGMRealPrecision, "32-bit fixed point"},
      {"REALPREC -100000 100000 4;", "", eCGMRealPrecision, "64-bit fixed point", 38932},
      {"REALPREC 0 1 10;", "", eCGMRealPrecision, "32-bit floating point"},
      {"VDCREALPREC -1E9 1E9 12;", "", eCGMVdcRealPrecision, "64-bit floating point"},
      {"CHARCODING extd8bit;", "", eCGMCharacterCodingAnnouncer, "Coding=extd8bit"},
      {"CHARCODING utf;", "", eCGMCharacterCodingAnnouncer, "Coding=basic7bit", 38936, "CHARCODING", "Param 1 (Enum)",
       "{BASIC7BIT | BASIC8BIT | EXTD7BIT | EXTD8BIT}"},
      {"CHARSETLIST std96 'B';", "", eCGMCharacterSetList, "STD96 \"B\""},
      {"FONTLIST 'Arial' \"Times\" ;", "", eCGMFontList, "Names=[Arial, Times New Roman]"},  // the font list maps its names
      {"SCALEMODE abstract;", "", eCGMScalingMode, " Value=0 (abstract)"},
      {"SCALEMODE metric 0.1;", "", eCGMScalingMode, " Value=1 (metric) 0.1"},
      {"COLRMODE indexed;", "", eCGMColourSelectionMode, "Value=0 (INDEXED)"},
      {"COLRMODE bright;", "", eCGMColourSelectionMode, "Value=0 (INDEXED)", 38936, "COLRMODE", "Param 1 (Enum)",
       "{INDEXED | DIRECT}"},
      {"LINEWIDTHMODE abs;", "", eCGMLineWidthSpecificationMode, " Value=0 (absolute)"},
      {"MARKERSIZEMODE huge;", "", eCGMMarkerSizeSpecificationMode, " Value=1 (scaled)", 38936, "MARKERWIDTHMODE",
       "Param 1 (Enum)", "{ABS | ABSOLUTE | SCALED | FRACTIONAL | MM}"},
      {"VDCEXT 0 0 100 50;", "", eCGMVdcExtent, "Values=[(0, 0) (100, 50)]"},
      {"MAXVDCEXT 0 0 100 50;", "", eCGMMaximumVdcExtent, "Values=[(0, 0) (100, 50)]"},
      {"BACKCOLR 255 128 0;", "", eCGMBackgroundColour, "Values=RGB(255, 128, 0)"},
      {"COLRMODEL 2; COLRVALUEEXT 100 0 0 0 0 0;", "", eCGMColourValueExtent, "100.00000 0.00000 0.00000", 38942},
      {"COLRVALUEEXT 0 0 0 255 255 255;", "", eCGMColourValueExtent,
       " MinColr=RGB(0, 0, 0), MaxColr=RGB(255, 255, 255)"},
      {"MAXCOLRINDEX 63;", "", eCGMMaximumColourIndex, "Value=63"},
  });
}

// Some records depend on those before them. LINECOLR takes three components after COLRMODE direct
// but a single index otherwise, and TEXTFONTINDEX looks up the FONTLIST of the head counting from
// 1, so with one font index 2 lists a placeholder name and does not throw.
TEST(MetafoldTextParsers, AttributesAndControl) {
  // Lists with their own counts are the delicate rows. HATCHSTYLEDEF reads two direction vectors,
  // a cycle length of 2, a count of 2, and then two lists of that count, [3, 4] and [1, 2].
  // PATTABLE cuts 01020304 into four 8-bit cells for its 2 by 2 pattern; given only 01, the other
  // three cells become 0. TEXTSCORETYPE lists types 2 and 4, but neither the unknown 9 nor type 1,
  // which is off.
  CheckParserCases({
      {"", "TEXTPATH up;", eCGMTextPath, "Value=2 (up)"},
      {"", "TEXTPATH sideways;", eCGMTextPath, "Value=0 (right)", 38936, "TEXTPATH", "Param 1 (Enum)",
       "{RIFHT | LEFT | UP | DOWN}"},
      {"", "CLIP off;", eCGMClipIndicator, "Value=0 (OFF)"},
      {"", "CLIP on;", eCGMClipIndicator, "Value=1 (ON)"},
      {"", "CLIP maybe;", eCGMClipIndicator, "Value=0 (OFF)"},
      {"", "COLRMODE direct; LINECOLR 255 0 0;", eCGMLineColour, "Model=RGB, Color=[255 0 0]"},
      {"", "LINECOLR 3;", eCGMLineColour, "Index=3"},
      {"", "LINETYPE 1;", eCGMLineType, " Value=1 (solid)"},
      {"", "LINETYPE -3;", eCGMLineType, " Value=-3 (\?\?\?)"},
      {"", "LINECAP 2 1;", eCGMLineCap, "EndCap=2 (butt), DashCap=1 (unspecified)"},
      {"", "LINEJOIN 2;", eCGMLineJoin, "Value=2 (mitre)"},
      {"", "LINEWIDTH 2.5;", eCGMLineWidth, "Value=2.5"},
      {"", "MITRELIMIT 32767;", eCGMMitreLimit, "32767"},
      {"", "CHAREXPAN 0.5;", eCGMCharacterExpansionFactor, "0.5"},
      {"", "CHARHEIGHT 12;", eCGMCharacterHeight, "Value=12"},
      {"", "CHARORI 0 1 1 0;", eCGMCharacterOrientation, "Values=[(0, 1) (1, 0)]"},
      {"", "TEXTPREC stroke;", eCGMTextPrecision, "Value=2, Enum=STROKE"},
      {"", "TEXTALIGN ctr half 0 0;", eCGMTextAlignment, "Hor=2 (center) Ver=3 (half) 0 0"},
      {"", "INTSTYLE hatch;", eCGMInteriorStyle, " Value=3 (hatch)"},
      {"", "HATCHINDEX 5;", eCGMHatchIndex, "Value=5 (horizontal/vertical crosshatch)"},
      {"", "LINECLIPMODE locusthenshape;", eCGMLineClippingMode, "Value=2 (locus then shape)"},
      {"", "TRANSPCELLCOLR off;", eCGMTransparentCellColour, "OFF Color=0"},
      {"", "TRANSPCELLCOLR on 7;", eCGMTransparentCellColour, "ON Color=7"},
      {"", "TEXTSCORETYPE 2 on 4 on 9 on 1 off;", eCGMTextScoreType, "2 ON (overscore), 4 ON (bold)"},
      {"", "TEXTSCORETYPE;", eCGMTextScoreType, ""},
      {"", "COPYSEG 3 1 0 0 1 0 0 no;", eCGMCopySegment, " ID=3, Matrix={ (1,1) (0,0) (0,0) }, Apply=NO"},
      {"", "COPYSEG 3 1 0 0 1 0 0 perhaps;", eCGMCopySegment, " ID=3, Matrix={ (1,1) (0,0) (0,0) }, Apply=YES", 38936,
       "COPYSEG", "Param 3 (Enum)", "{YES | NO}"},
      {"", "PROTREGION 4 3;", eCGMProtectionRegionIndicator, "Idx=4, Indicator=3 (SHIELD)"},
      {"", "LINEEDGETYPEDEF -1 4 2 1 1;", eCGMLineAndEdgeTypeDefinition,
       "LineType=-1, DashCycleLen=4.00000, DashElems=[2, 1, 1]"},
      {"", "HATCHSTYLEDEF -7 crosshatch 1 0 0 1 2 2 3 4 1 2;", eCGMHatchStyleDefinition,
       " -7 CROSSHATCH (1.00000, 0.00000) (0.00000, 1.00000) 2.00000 2 [3, 4] [1, 2]"},
      {"", "PATTABLE 1 2 2 8 01020304;", eCGMPatternTable, "Index=1, Size=2x2, LocalPrec=24, Cells=[ 1 2,  3 4]"},
      {"", "PATTABLE 1 2 2 8 01;", eCGMPatternTable, "Index=1, Size=2x2, LocalPrec=24, Cells=[ 1 0,  0 0]"},
      {"", "COLRTABLE 1 255 255 255 255 0 0;", eCGMColourTable, "StartIndex=1 Values=[255 255 255 255 0 0]"},
      {"", "LINEREP 1 1 1 3;", eCGMLineRepresentation, "BundleIdx=1, Type=1, Width=1.00000, Color=3"},
      {"", "TEXTREP 1 2 char 0.5 1 4;", eCGMTextRepresentation,
       "BundleIdx=1, FontIdx=2, TextPrec=CHAR, CharSpace=0.50000, CharExpan=1.00000, TextColor=4"},
      {"", "FILLREP 1 solid 2 3 4;", eCGMFillRepresentation,
       "BundleIdx=1, IntStyle=1 (SOLID), Color=2, HatchIdx=3, PatternIdx=4"},
      {"", "FILLREP 1 stripes 2 3 4;", eCGMFillRepresentation,
       "BundleIdx=1, IntStyle=0 (HOLLOW), Color=2, HatchIdx=3, PatternIdx=4", 38936, "FILLREP", "Param 2 (Enum)",
       "{HOLLOW | SOLID | PAT | HATCH | EMPTY | GEOPAT | INTERP}"},
      {"FONTLIST 'Arial';", "TEXTFONTINDEX 1;", eCGMTextFontIndex, "Value=1 FontFamily=\"Arial\""},
      {"FONTLIST 'Arial';", "TEXTFONTINDEX 2;", eCGMTextFontIndex, "Value=2 FontFamily=\"--IndexOufOfBounds--\""},
  });
}

// The listing shows only the element, so this test looks at the state that later records are read
// with.
TEST(MetafoldTextParsers, StateUpdates) {
  CCgmTextParsed direct(sCgmTextFile("COLRMODE direct; LINECOLR 255 0 0; LINEWIDTHMODE absolute; LINEWIDTH 3;"));
  const SGlobalParams& state = direct.File->rSGetGlobalParams();
  EXPECT_TRUE(state.oDirectColor);
  EXPECT_EQ(state.iLineWidthMode, 0);
  // The components are packed with red in the lowest byte, so 255 0 0 becomes 255. The indexed
  // case below returns the plain index 3 through the same call.
  EXPECT_EQ(direct.Get<CStructColor>(eCGMLineColour)->uGetColor(), 255u);
  // An unknown word leaves indexed mode for the colours after it.
  CCgmTextParsed indexed(sCgmTextFile("COLRMODE direct; COLRMODE odd; LINECOLR 3;"));
  EXPECT_FALSE(indexed.File->rSGetGlobalParams().oDirectColor);
  EXPECT_EQ(indexed.Get<CStructColor>(eCGMLineColour)->uGetColor(), 3u);
  CCgmTextParsed extent(sCgmTextFile("", "VDCEXT 0 0 200 100; REALPREC -100000 100000 4; VDCREALPREC 0 1 10; "));
  const SGlobalParams& s = extent.File->rSGetGlobalParams();
  // Entry 1 is the second corner of the extent; the first corner is 0 0 in this file.
  EXPECT_EQ(s.aSVdcExtent[1], SPoint(200, 100));
  // The two real precisions are held apart. The records ask for different formats, fixed 64 and
  // floating 32, so a mix-up of the two fields would show here.
  EXPECT_EQ(s.eRealPrec, CStructCGM::eFixed64);
  EXPECT_EQ(s.SVdc.eVdcRealPrec, CStructCGM::eFloat32);
}

// Faults that end the parse by throwing, in contrast to the unknown words above that fall back to
// a default. The region attributes hold runs of type, count and values: in 11 1 5 16 4 0 0 1 1 the
// region type is 5, which is refused, and in 11 1 1 16 3 0 0 1 the type is accepted but three
// coordinates are not. The last CELLARRAY needs 2 x 2 cells and has three.
TEST(MetafoldTextParsers, Failures) {
  const struct {
    const char* Body;
    DWORD Id;
    const char* P1;
    const char* P2;
  } cases[] = {
      {"RECT 0 0 1;", 38900, nullptr, "point is missing"},
      {"CIRCLE 0 0;", 38900, nullptr, "missing double value"},
      {"BEGTILEARRAY 0 0 45 90 1 1 8 8 1 1 0 0 8 8;", 38936, "BEGTILEARRAY", "Param 3 (Cell Path Direction)"},
      {"BEGTILEARRAY 0 0 0 180 1 1 8 8 1 1 0 0 8 8;", 38936, "BEGTILEARRAY", "Param 4 (Line Progression Direction)"},
      {"BEGAPS 'h' 'grobject' stlist; APSATTR 'region' \"11 1 5 16 4 0 0 1 1\"; ENDAPS;", 38936, "REGIONTYPE",
       "Param 1 (Region Type)"},
      {"BEGAPS 'h' 'grobject' stlist; APSATTR 'region' \"11 1 1 16 3 0 0 1\"; ENDAPS;", 38937, "REGIONTYPE",
       "Param 2 (Coords)"},
      {"APSATTR 'name' \"99 1 5\";", 38903, "SDR data type 99", nullptr},
      {"CELLARRAY 0 0 1 1 1 0 2 2 8 1 2 3;", 38900, nullptr, "missing double value"},
  };
  for (const auto& c : cases) {
    CCgmTextParsed parsed(sCgmTextFile(c.Body));
    EXPECT_EQ(parsed.Thrown.uId, c.Id) << c.Body;
    // A null parameter in the table means that it is not compared, so a wrong text there would go
    // unnoticed.
    if (c.P1) {
      EXPECT_EQ(parsed.Thrown.sParam1, c.P1) << c.Body;
    }
    if (c.P2) {
      EXPECT_EQ(parsed.Thrown.sParam2, c.P2) << c.Body;
    }
  }
  // Hotspot reading does not read a faulty record of another element.
  CCgmTextParsed skipped(sCgmTextFile("CIRCLE 0 0;"), CStructCGM::eOutParseHotspots);
  // The same CIRCLE record throws 38900 in the table above, where the file is read with the
  // default output.
  EXPECT_EQ(skipped.Thrown.uId, 0u);
}

// One file covers the way a hotspot collects its data from several records: region type and shape
// from the region attribute, the name from the name attribute, and the text from the TEXT element
// inside the body.
TEST(MetafoldTextParsers, ApplicationStructuresAndTiles) {
  CCgmTextParsed parsed(sCgmTextFile(
      "BEGAPS 'h1' 'grobject' stlist; APSATTR 'region' \"11 1 1 16 4 0 0 10 10\"; "
      "APSATTR 'name' \"14 1 'N1'\"; BEGAPSBODY; TEXT 1 1 final 'A'; ENDAPS; "
      "BEGTILEARRAY 0 0 0 270 1 1 8 8 1 1 0 0 8 8; "
      "BITONALTILE 9 0 0 1 \"11 1 0\" 0A0B; TILE 6 0 8 \"11 2 1 2\" FF; ENDTILEARRAY;"));
  ASSERT_EQ(parsed.Thrown.uId, 0u) << parsed.Thrown.sParam1 << parsed.Thrown.sParam2;
  // Get returns null both when no such element exists and when it is of another class, so this has
  // to be checked before the calls below.
  const auto* aps = parsed.Get<CStrctBegAppStr>(eCGMBeginApplicationStructure);
  ASSERT_NE(aps, nullptr);
  EXPECT_TRUE(aps->oIsHotspot());
  EXPECT_EQ(aps->iGetRegionType(), 1);
  EXPECT_EQ(aps->rsGetHSName(), "N1");
  EXPECT_EQ(aps->rsGetHSText(), "A");
  EXPECT_EQ(parsed.Params(eCGMBeginApplicationStructure), "Ident=h1 Type=grobject Flag=0");
  // Find stops at the first attribute, which is the region. The listing leaves out the type and
  // count of each run, so 11 1 1 16 4 0 0 10 10 shows as 1 0 0 10 10.
  EXPECT_EQ(parsed.Params(eCGMApplicationStructureAttribute), "region Data=1 0 0 10 10 ");
  EXPECT_EQ(parsed.Params(eCGMBitonalTile),
            " Compression=9 (PNG) RowPadding=0 Background=0 Foreground=1 SDR={0 }, Bitstream={...}");
  EXPECT_EQ(parsed.Params(eCGMTile), " Compression=6 (RLE) RowPadding=0 ColorPrec=8 SDR={1 2 }");
}

// COLRPREC 4294967295 is the largest 32-bit value, so each component takes four bytes.
TEST(MetafoldTextParsers, WideDirectColours) {
  // Three 32-bit components: the element's encoding has room for them.
  CCgmTextParsed parsed(sCgmTextFile("TRANSPCELLCOLR on 1 2 3; LINECOLR 1 2 3;", "COLRPREC 4294967295; COLRMODE direct; "));
  ASSERT_EQ(parsed.Thrown.uId, 0u);
  EXPECT_EQ(parsed.Params(eCGMTransparentCellColour), "ON Color=1 2 3");
  // LINECOLR lists each component with its byte repeated over the four bytes: 1 becomes
  // 0x01010101, which is 16843009, and 2 becomes 0x02020202, which is 33686018. TRANSPCELLCOLR
  // above keeps the values as written.
  EXPECT_EQ(parsed.Params(eCGMLineColour), "Model=RGB, Color=[16843009 33686018 50529027]");
}
