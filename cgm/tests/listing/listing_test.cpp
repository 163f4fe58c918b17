// The readable listing: lines of whole files in both encodings, and the
// parameter texts of the edge cases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../file/cgm_writer.h"
#include "../text/text_test_support.h"
#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"

namespace {

// The same elements in the same order as the binary file below, so that one expected listing
// serves both encodings.
const char* const kListingText =
    "BEGMF 'm'; MFVERSION 1; BEGPIC 'p'; BEGPICBODY; LINEWIDTH 2; LINE 0 0 10 5; TEXT 1 2 final 'A'; "
    "CIRCLE 5 6 7; BEGAPS 'h' 'grobject' stlist; APSATTR 'name' \"14 1 'N'\"; BEGAPSBODY; ENDAPS; ENDPIC; ENDMF;";

std::string sListingBinary() {
  using namespace cgmw;
  // The start of the structure body is written from its class 0 and number 22 and has no
  // parameters.
  return BegMf("m") + MfVersion(1) + BegPic("p") + BegPicBody() + LineWidth(2.0) + Polyline({0, 0, 10, 5}) +
         Text(1, 2, "A") + Circle(5, 6, 7) + BegAps("h", "grobject") + ApsAttrStr("name", "N") + Elem(0, 22, "") +
         EndAps() + EndPic() + EndMf();
}

// Flags combine by adding: 0 lists names alone, 4 asks for offsets and 8 for numbers and
// parameters. The start pointer is the address offsets are counted from.
std::string sLine(const CStructCGM& element, int flags, const char* start = nullptr) {
  std::string text;
  CStructCGM::OutStruct(&element, static_cast<CStructCGM::eOutput>(flags), start, text);
  return text;
}

}  // namespace

TEST(MetafoldListing, WholeFilesInBothEncodings) {
  CCgmTextParsed text(kListingText);
  CCgmTextParsed binary(sListingBinary());
  ASSERT_EQ(text.Thrown.uId, 0u);
  ASSERT_EQ(binary.Thrown.uId, 0u);
  // Each line has two spaces per level, then class, element number and parameter length. The
  // structure shows 13: a length byte and 1 character, a length byte and 8 characters, and 2 bytes
  // for the flag. The attribute's 12 are 5 for its name and 7 for its record.
  const std::string withParams =
      "0 1 2 BEGIN METAFILE \"m\"\n"
      "  1 1 2 METAFILE VERSION Version=1\n"
      "  0 3 2 BEGIN PICTURE \"p\"\n"
      "    0 4 0 BEGIN PICTURE BODY \n"
      "    5 3 4 LINE WIDTH Value=2\n"
      "    4 1 8 POLYLINE  Values= (0, 0) (10, 5)\n"
      "    4 4 8 TEXT Text=A Point=(1, 2) FINAL\n"
      "    4 12 6 CIRCLE  Values=(5, 6) r=7\n"
      "    0 21 13 BEGIN APPLICATION STRUCTURE Ident=h Type=grobject Flag=0\n"
      "      9 1 12 APPLICATION STRUCTURE ATTRIBUTE name Data='N' \n"
      "      0 22 0 BEGIN APPLICATION STRUCTURE BODY \n"
      "    0 23 0 END APPLICATION STRUCTURE \n"
      "  0 5 0 END PICTURE \n"
      "0 2 0 END METAFILE \n";
  EXPECT_EQ(text.Listing(8), withParams);
  EXPECT_EQ(binary.Listing(8), withParams);

  const std::string names =
      "BEGIN METAFILE\n  METAFILE VERSION\n  BEGIN PICTURE\n    BEGIN PICTURE BODY\n    LINE WIDTH\n    POLYLINE\n"
      "    TEXT\n    CIRCLE\n    BEGIN APPLICATION STRUCTURE\n      APPLICATION STRUCTURE ATTRIBUTE\n"
      "      BEGIN APPLICATION STRUCTURE BODY\n    END APPLICATION STRUCTURE\n  END PICTURE\nEND METAFILE\n";
  EXPECT_EQ(text.Listing(0), names);
  EXPECT_EQ(binary.Listing(0), names);
  // A clear-text file lists without offsets.
  EXPECT_EQ(text.Listing(4), names);
  // Offsets count headers too: BEGIN METAFILE takes 2 + 2 bytes, so the version starts at 4.
  // Searching backwards from position 0 tests only the start of the text.
  const std::string offsets = binary.Listing(4);
  EXPECT_EQ(offsets.rfind("0x000000 BEGIN METAFILE\n  0x000004 METAFILE VERSION\n", 0), 0u);
  const std::string both = binary.Listing(12);
  EXPECT_EQ(both.rfind("0x000000 0 1 2 BEGIN METAFILE \"m\"\n", 0), 0u);
  // Version and picture start take 4 bytes each and the picture body 2, which puts the line width
  // at 4 + 4 + 4 + 2 = 14, or 0x0E.
  EXPECT_NE(both.find("    0x00000E 5 3 4 LINE WIDTH Value=2\n"), std::string::npos);
  // Without offsets to show, 12 gives the clear-text file the same listing as 8.
  EXPECT_EQ(text.Listing(12), withParams);
}

TEST(MetafoldListing, LinesAndWords) {
  CTestState t;
  SGlobalParams& s = t.S;
  CFramed unknown(sHeader(15, 1, 0), s, eCGMUnknown);
  const CStructCGM plain(unknown.Info);
  auto faulty = std::make_unique<CStructCGMZero>(eCGMEndPicture, s, nullptr);
  auto cap = std::make_unique<CStrctLineCap>(2, 1, s);
  // The depth is what indents a line: one level puts two spaces in front of the expected text.
  cap->SetDepth(1);
  EXPECT_EQ(sLine(plain, 8), "15 1 0 UNKNOWN \n");
  EXPECT_EQ(sLine(*faulty, 8), "0 5 0 END PICTURE \n");
  faulty->SetValid(false);
  EXPECT_EQ(sLine(*faulty, 0), "END PICTURE [***FAULTY***]\n");
  // An element built in memory shows no offset, even with the flag and a start pointer given.
  EXPECT_EQ(sLine(*faulty, 4, sEncoding(*faulty).data()), "END PICTURE [***FAULTY***]\n");
  EXPECT_EQ(sLine(*cap, 8), "  5 37 4 LINE CAP EndCap=2 (butt), DashCap=1 (unspecified)\n");
  EXPECT_EQ(sLine(CStrctLineType(1, s), 8), "5 2 2 LINE TYPE  Value=1 (solid)\n");

  // Calls the element's own output instead of OutStruct, which leaves out indentation, numbers,
  // name and line end.
  auto params = [](const CStructCGM& e) {
    std::string text;
    e.Out(CStructCGM::eOutListParams, nullptr, text);
    return text;
  };
  // Three points, (0, 0), (1, 0) and (0, 1), followed by the vectors (1, 0) and (0, 1).
  const std::vector<double> arc = {0, 0, 1, 0, 0, 1, 1, 0, 0, 1};
  // Passed to one of the cases by address, so it is declared before the table and outlives it.
  CSDR layer(std::string("L1"), s);
  // Mostly values outside the known ranges and empty lists: an unknown number is still listed,
  // with question marks or <INVALID> in place of its word. The line representation has index -1,
  // which is listed as an unsigned 32-bit number and so becomes 4294967295.
  const struct {
    std::unique_ptr<CStructCGM> Element;
    const char* Listed;
  } cases[] = {
      {std::make_unique<CStrctColorModel>(9, s), "Value=9 (?\?\?)"},
      {std::make_unique<CStrctChrCoding>(7, s), "Coding=<INVALID>"},
      {std::make_unique<CStrctChrSetList>(9, "x", s), "<INVALID> \"x\""},
      {std::make_unique<CStrctVdcType>(false, s), "Value=0 (INT)"},
      {std::make_unique<CStrctOnOffIndic>(eCGMTransparency, 0, s), "Value=0 (OFF)"},
      {std::make_unique<CStructEnum>(eCGMTextPrecision, 2, s, 0), "Value=2, Enum=STROKE"},
      {std::make_unique<CStructEnum>(eCGMTextPath, 2, s, 0), "Value=2"},
      {std::make_unique<CStrctTextRep>(1, 1, 5, 0, 1, 2, s), "BundleIdx=1, FontIdx=1, TextPrec=<INVALID>, "
                                                              "CharSpace=0.00000, CharExpan=1.00000, TextColor=2"},
      {std::make_unique<CStrctFillRep>(1, 9, 2, 1, 1, s), "BundleIdx=1, IntStyle=9 (?\?\?), Color=2, HatchIdx=1, PatternIdx=1"},
      {std::make_unique<CStrctHatchStyleDef>(-1, 2, SPoint(1, 0), SPoint(0, 1), 1, std::vector<int>{},
                                             std::vector<int>{}, s),
       " -1 UNDEFINED/2 (1.00000, 0.00000) (0.00000, 1.00000) 1.00000 0 [] []"},
      {std::make_unique<CStrctTranspCellColr>(true, 5, s), "ON Color=5"},
      {std::make_unique<CStrctMetaDefRepl>(s), "SubStructs {NONE}"},
      {std::make_unique<CStrctPatternTable>(1, 0, 0, std::vector<int>{}, s), "Index=1, Size=0x0, LocalPrec=24, Cells=[]"},
      {std::make_unique<CStrctColorTable>(0, std::vector<int>{}, s), "StartIndex=0 Values=[]"},
      {std::make_unique<CStrctLineRep>(-1, 1, 1.0, 255, s), "BundleIdx=4294967295, Type=1, Width=1.00000, Color=255"},
      {std::make_unique<CStrctEllipArcClose>(arc, 5, s), " Values=(0, 0) (1, 0) (0, 1) vector= 1 0 0 1Closure=5 (?\?\?)"},
      {std::make_unique<CStrctPolygonSet>(std::vector<SPoint>{{0, 0}}, std::vector<int>{7}, s), "(0, 0) INVALID(7)"},
      {std::make_unique<CStrctBitonalTile>(2, 0, 0, 1, &layer, "\x01", 1, s),
       " Compression=2 (T6) RowPadding=0 Background=0 Foreground=1 SDR={'L1' }, Bitstream={...}"},
      {std::make_unique<CStrctTile>("\x01", 1, CStructBaseTile::eBitmap, s, 0, 8, nullptr),
       " Compression=5 (Bitmap) RowPadding=0 ColorPrec=8 SDR={}"},
      {std::make_unique<CStrctAppText>(false, "C", s, SInfo()), "Text=C NOTFINAL"},
  };
  for (const auto& c : cases) EXPECT_EQ(params(*c.Element), c.Listed) << c.Listed;
  // A precision without a code of its own, as read from a file.
  CFramed other(sHeader(1, 5, 6) + sBytes("00 01 00 10 00 20"), s, eCGMRealPrecision);
  // The six bytes are three 16-bit integers, 1, 16 and 32, and are listed as they stand.
  EXPECT_EQ(params(CStrctRealPrec(other.Info)), "Other=1/16/32");
  CFramed escape(sHeader(6, 1, 2) + sBytes("00 03"), s, eCGMEscape);
  EXPECT_EQ(params(CStrctEscape(escape.Info)), "ID=3");
  // No parameters at all: reading succeeds, and the missing value is listed as -1.
  CFramed bezier(sHeader(4, 26, 0), s, eCGMPolybezier);
  EXPECT_EQ(params(CStrctPolyBezier(bezier.Info)), "Value=-1 (uninitialized)");

  // A representation lists its stored colour by the mode in force.
  CStrctLineRep rep(1, 1, 1.0, 255, s);
  // Switched on after the representation was built, so the listing must look at the mode when it
  // is called. 255 then reads as a packed colour with red in the lowest byte.
  s.oDirectColor = true;
  EXPECT_EQ(params(rep), "BundleIdx=1, Type=1, Width=1.00000, Color=RGB(255, 0, 0)");
}

TEST(MetafoldListing, ColoursByPrecision) {
  CTestState t;
  SGlobalParams& s = t.S;
  auto params = [](const CStructCGM& e) {
    std::string text;
    e.Out(CStructCGM::eOutListParams, nullptr, text);
    return text;
  };
  // 300 does not fit in 8 bits, so the index width is raised before the colour is built.
  s.uColorIndexPrec = 16;
  EXPECT_EQ(params(CStrctLineColor(300, s)), "Index=300");
  s.oDirectColor = true;
  // The packed number is taken apart from its lowest byte up: 0xFF8000 gives 0x00, 0x80 and 0xFF,
  // listed as 0 128 255.
  EXPECT_EQ(params(CStrctLineColor(0xFF8000, s)), "Model=RGB, Color=[0 128 255]");
  // With 16 bits per component, values above 255 no longer fit the packed form and are passed one
  // by one.
  s.uColorPrec = 16;
  EXPECT_EQ(params(CStrctLineColor(eCGMLineColour, 1000, 2, 65535, s)), "Model=RGB, Color=[1000 2 65535]");
  // Changes the model's name in the listing; the components are printed as given, without
  // conversion.
  s.iColorModel = 3;
  EXPECT_EQ(params(CStrctFillColor(eCGMFillColour, 1, 2, 3, s)), "Model=CIELUV, Color=[1 2 3]");
}

TEST(MetafoldListing, NestedReplacement) {
  CTestState t;
  CStrctMetaDefRepl replacement(t.S);
  // The replacement takes ownership of the element. The pointer stays usable for setting the depth
  // as long as the replacement lives.
  auto* width = new CStrctLineWidth(2, t.S);
  replacement.AddElement(width);
  width->SetDepth(1);
  // Encodes the replacement anew with its content. The listed length 6 is the line width's
  // two-byte header and its 4 parameter bytes.
  replacement.ReWrite();
  EXPECT_EQ(sLine(replacement, 8),
            "1 12 6 METAFILE DEFAULTS REPLACEMENT SubStructs {\n  5 3 4 LINE WIDTH Value=2\n}\n");
  // Parsing sets the depths itself: the replacement is at level 1 and its content at level 2, and
  // the closing brace is indented like the replacement.
  CCgmTextParsed parsed("BEGMF 'm'; BEGMFDEFAULTS; LINEWIDTH 2; ENDMFDEFAULTS; ENDMF;");
  EXPECT_EQ(parsed.Listing(8), "0 1 2 BEGIN METAFILE \"m\"\n"
                               "  1 12 6 METAFILE DEFAULTS REPLACEMENT SubStructs {\n"
                               "    5 3 4 LINE WIDTH Value=2\n"
                               "  }\n"
                               "0 2 0 END METAFILE \n");
}
