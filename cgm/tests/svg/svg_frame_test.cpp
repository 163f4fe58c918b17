// The SVG document frame: the root and its end, layers, segments, clipping,
// protection regions and figures; the documents of hand-made files are
// checked with xmllint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../file/cgm_writer.h"
#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "fundel/versions.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "svg/svg.h"
#include "svg/svg_test_support.h"

namespace metafold_svg_frame_tests {

// The SVG of a binary file made of the parts, with its messages.
struct SFrameConverted {
  // Stays empty when Parse or SaveFile throws before any text is stored, which the zero width test
  // relies on.
  std::string sSvg;
  // A set, so a message raised several times in one conversion counts once; the tests compare its
  // count with 1.
  std::set<std::string> Messages;
  // uId is 0 when neither Parse nor SaveFile threw; otherwise it holds the message number, with
  // the detail in sParam1.
  SThrown Thrown;
  // True only when xmllint ran and accepted the text, so an empty document gives false.
  bool oWellFormed = false;
};

// Takes the bytes through the whole library: they are written as a file, parsed and saved as SVG,
// and the SVG goes to disk again because xmllint reads a file. The generator description is off by
// default, so expected texts need no version number.
SFrameConverted FrameConvert(const std::string& bytes, bool generator = false) {
  // Must outlive the xmllint call below, which reads out.svg from this folder.
  CTempDir dir;
  SFrameConverted result;
  CFileCGM file(dir.sWrite("in.cgm", bytes));
  file.SetWritePlotmorphGeneratorStr(generator);
  // Both calls sit in one guarded block: when Parse throws, SaveFile is skipped and the exception
  // ends up in Thrown instead of ending the test.
  result.Thrown = SThrownBy([&] {
    file.Parse(CStructCGM::eOutSaveSvg, &result.Messages);
    file.SaveFile(CStructCGM::eOutSaveSvg, &result.sSvg);
  });
  const std::string svg = dir.sWrite("out.svg", result.sSvg);
  result.oWellFormed = std::system(("xmllint --noout '" + svg + "' 2>/dev/null").c_str()) == 0;
  return result;
}

// The body follows the start of the picture body, so it can hold drawing, control and attribute
// elements but no picture descriptors.
std::string FramePicture(const std::string& name, const std::string& body) {
  return cgmw::BegPic(name) + cgmw::BegPicBody() + body + cgmw::EndPic();
}

// The extent is fixed at 0..100 both ways and is drawn on 800 x 800 units, which gives the numbers
// expected below: VDC (9, 9) becomes x = 9 * 8 = 72 and y = 800 - 72 = 728. Elements in header
// come after the extent and before the first picture.
std::string FrameMetafile(const std::string& name, const std::string& header, const std::string& pictures) {
  return cgmw::BegMf(name) + cgmw::MfVersion(1) + cgmw::VdcExt(0, 0, 100, 100) + header + pictures + cgmw::EndMf();
}

std::string FrameClipRect(int x1, int y1, int x2, int y2) {
  return cgmw::Elem(3, 5, cgmw::I16(x1) + cgmw::I16(y1) + cgmw::I16(x2) + cgmw::I16(y2));
}

std::string FrameClipIndicator(int on) { return cgmw::Elem(3, 6, cgmw::I16(on)); }

}  // namespace metafold_svg_frame_tests

using metafold_svg_frame_tests::FrameConvert;
using metafold_svg_frame_tests::FrameMetafile;
using metafold_svg_frame_tests::FramePicture;
using metafold_svg_frame_tests::FrameClipIndicator;
using metafold_svg_frame_tests::FrameClipRect;

// Builds the state by hand and converts only the begin and end elements. In the second case the
// height is 50 * 800 / 97 = 412.37, written as 412. An extent that runs backwards in x or y adds a
// mirror group, which the end element has to close before the root.
TEST(MetafoldSvgFrame, RootViewBoxAndMirrorGroup) {
  struct {
    SPoint SFrom, STo;
    const char* pcRoot;
    DWORD uHeight;
    const char* pcEnd;
  } cases[] = {
      {{0, 0}, {1000, 500}, "viewBox=\"0 0 800 400\">\r\n", 400, "</svg>"},
      {{0, 0}, {97, 50}, "viewBox=\"0 0 799 412\">\r\n", 412, "</svg>"},
      {{1000, 0}, {0, 500}, "viewBox=\"0 0 800 400\">\r\n<g transform=\"scale(-1, 1)\">\r\n", 400, "</g>\r\n</svg>"},
      {{0, 500}, {1000, 0}, "viewBox=\"0 0 800 400\">\r\n<g transform=\"scale(1, -1)\">\r\n", 400, "</g>\r\n</svg>"},
  };
  for (const auto& c : cases) {
    CSvgState t;
    t.S.aSVdcExtent[0] = c.SFrom;
    t.S.aSVdcExtent[1] = c.STo;
    // The extent is assigned directly, without an element being read, so the mirror flags that
    // belong to it are set here too.
    t.S.oMirrorX = c.SFrom.x > c.STo.x;
    t.S.oMirrorY = c.SFrom.y > c.STo.y;
    t.S.uCanvasWidth = 800;
    // The scale comes from the width alone. The absolute value keeps it positive for the mirrored
    // case: 800 / |0 - 1000| = 0.8, and the height is 500 * 0.8 = 400.
    t.S.dScale = 800 / std::fabs(c.STo.x - c.SFrom.x);
    // Pure green reads the same whether red or blue is the low byte, so this checks the short form
    // #0F0 and not the byte order.
    t.S.uBackgroundColor = 0x00FF00;
    CStrctBegMetaFile begin("", t.S);
    EXPECT_EQ(begin.sConvertSVG(),
              std::string("<?xml version=\"1.0\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "style=\"background-color:#0F0;font-family:Arial\" ") +
                  c.pcRoot)
        << c.pcRoot;
    // The height is not set by this test; it is worked out from the extent and the scale, so it
    // can be checked only after the begin element has been converted.
    EXPECT_EQ(t.S.uCanvasHeight, c.uHeight);
    CStrctEndMetaFile end(eCGMEndMetafile, t.S);
    EXPECT_EQ(end.sConvertSVG(), c.pcEnd);
  }
  // A new state without mirroring: VDC y runs up and SVG y runs down, so the origin lands on the
  // bottom edge, at 400. With both coordinates 0 the scale plays no part.
  CSvgState t;
  t.S.uCanvasHeight = 400;
  EXPECT_EQ(t.S.sGetSvgPoint(SPoint(0, 0)), "0,400");
}

TEST(MetafoldSvgFrame, TitleDescriptionsAndGenerator) {
  // No name, no description, no generator: the first picture follows the root.
  const auto bare = FrameConvert(FrameMetafile("", "", FramePicture("P", cgmw::Circle(50, 50, 5))));
  ASSERT_EQ(bare.Thrown.uId, 0u);
  EXPECT_TRUE(bare.oWellFormed);
  EXPECT_NE(bare.sSvg.find("viewBox=\"0 0 800 800\">\r\n<circle"), std::string::npos) << bare.sSvg;

  // The name has a character that needs escaping and a byte that is replaced by a box character.
  // The empty description between the two others must leave no desc element behind.
  const auto named = FrameConvert(FrameMetafile("a&b\xFF", cgmw::MfDesc("first <one>") + cgmw::MfDesc("") + cgmw::MfDesc("two"),
                                      FramePicture("P", "")),
                             true);
  EXPECT_TRUE(named.oWellFormed) << named.sSvg;
  const std::string version = sGetFileVersionA(ZERAN_METAFOLD_LIB);
  EXPECT_FALSE(version.empty());
  // The order is fixed: title, descriptions as they come in the file, then the generator line.
  EXPECT_NE(named.sSvg.find("\">\r\n<title>a&amp;b&#x25A1;</title>\r\n<desc>first &lt;one&gt;</desc>\r\n"
                            "<desc>two</desc>\r\n<desc>Converted with Veltrona Plotmorph Converter " +
                            version + "</desc>\r\n"),
            std::string::npos)
      << named.sSvg;
  EXPECT_EQ(sGetSvgGeneratorText(), "Converted with Veltrona Plotmorph Converter " + version);
}

// A single picture gets no layer group. With two, each gets a group named after it, and the later
// picture is written first. Quotes are escaped as well, since the name stands in an attribute.
TEST(MetafoldSvgFrame, LayersAndZeroWidth) {
  const auto one = FrameConvert(FrameMetafile("m", "", FramePicture("only", cgmw::Circle(5, 5, 1))));
  EXPECT_EQ(one.sSvg.find("class=\"layer\""), std::string::npos);
  EXPECT_TRUE(one.oWellFormed);
  const auto two = FrameConvert(FrameMetafile("m", "", FramePicture("a<\"b\"", "") + FramePicture("second", "")));
  EXPECT_TRUE(two.oWellFormed) << two.sSvg;
  EXPECT_NE(two.sSvg.find("<g id=\"second\" class=\"layer\">\r\n</g>\r\n<g id=\"a&lt;&quot;b&quot;\" class=\"layer\">"
                          "\r\n</g>\r\n</svg>"),
            std::string::npos)
      << two.sSvg;

  // Put together by hand because FrameMetafile fixes the extent; here x runs from 5 to 5, which
  // leaves no width to scale by.
  const std::string flat = cgmw::BegMf("m") + cgmw::VdcExt(5, 0, 5, 100) + FramePicture("P", "") + cgmw::EndMf();
  const auto zero = FrameConvert(flat);
  EXPECT_EQ(zero.Thrown.uId, 38909u);
  EXPECT_EQ(zero.Thrown.sParam1, "VDCEXT width = 0");
  EXPECT_TRUE(zero.sSvg.empty());
}

TEST(MetafoldSvgFrame, ClipRectanglesAndIndicator) {
  // One state is shared by all elements below, and converting an element changes it, so the order
  // of the expectations matters. The state's height is 100 at scale 1: the rectangle from (10, 10)
  // to (50, 60) gets y = 100 - 60 = 40 and height 50.
  CSvgState t;
  CStrctClipRectangle first(SPoint(10, 10), SPoint(50, 60), t.S), sameCorner(SPoint(10, 10), SPoint(70, 70), t.S),
      second(SPoint(0, 0), SPoint(20, 20), t.S);
  CStrctOnOffIndic off(eCGMClipIndicator, 0, t.S), on(eCGMClipIndicator, 1, t.S);
  EXPECT_EQ(first.sConvertSVG(), "<g clip-path=\"url(#clip1)\">\r\n");
  // Shares the first corner with the open rectangle, though not the far one: it writes nothing,
  // raises the message and uses up no number, so the next rectangle becomes clip2.
  EXPECT_EQ(sameCorner.sConvertSVG(), "");
  EXPECT_TRUE(t.oHas(metafold_msg::kClippingRectangleRedefined));
  EXPECT_EQ(off.sConvertSVG(), "</g>\r\n");
  // No group is open any more, so a second "off" must not write another end tag.
  EXPECT_EQ(off.sConvertSVG(), "");
  EXPECT_EQ(second.sConvertSVG(), "");  // recorded only
  // Switching on opens a group for the rectangle recorded last, while clipping was off.
  EXPECT_EQ(on.sConvertSVG(), "<g clip-path=\"url(#clip2)\">\r\n");
  t.S.mpSvgPatterns["hatch_a"] = "<pattern id=\"hatch_a\"/>";
  CStrctEndMetaFile end(eCGMEndMetafile, t.S);
  // The group still open is closed first; the definitions follow, patterns before clip paths, and
  // only then the root ends.
  EXPECT_EQ(end.sConvertSVG(),
            "</g>\r\n<defs>\r\n<pattern id=\"hatch_a\"/>\r\n"
            "<clipPath id=\"clip1\"><rect x=\"10\" y=\"40\" width=\"40\" height=\"50\"/></clipPath>\r\n"
            "<clipPath id=\"clip2\"><rect x=\"0\" y=\"80\" width=\"20\" height=\"20\"/></clipPath>\r\n\r\n</defs>\r\n"
            "</svg>");

  // Clip and protection groups end with their picture; the next picture
  // opens and closes only what it has open.
  const std::string prot = cgmw::BegProt(3) + cgmw::Circle(5, 5, 2) + cgmw::Elem(0, 14, "");
  // Leaves both a clip group and a protection group open at the end of the picture. Region 3 was
  // defined in the picture before, so regions outlive their picture.
  const std::string pictureA = FramePicture("A", FrameClipRect(0, 0, 50, 50) + cgmw::ProtInd(3, 2) + cgmw::Circle(9, 9, 1));
  // Starts with "off" and ends with a protection indicator that closes, each with no such group
  // open; a stray end tag from either would make the document ill-formed.
  const std::string pictureB =
      FramePicture("B", FrameClipIndicator(0) + FrameClipIndicator(1) + FrameClipRect(1, 1, 9, 9) + cgmw::ProtInd(3, 1));
  const auto converted = FrameConvert(FrameMetafile("m", "", FramePicture("P0", prot) + pictureA + pictureB));
  EXPECT_TRUE(converted.oWellFormed) << converted.sSvg;
  EXPECT_NE(converted.sSvg.find("<clipPath id=\"prot3\">\r\n<circle"), std::string::npos) << converted.sSvg;
  EXPECT_NE(converted.sSvg.find("<g clip-path=\"url(#prot3)\">\r\n<circle cx=\"72\" cy=\"728\""),
            std::string::npos);
}

TEST(MetafoldSvgFrame, ProtectionRegionIndicator) {
  CSvgState t;
  // Only regions 3 and 5 exist; the step for region 4 below must therefore write nothing.
  t.S.mpProtRegions = {3, 5};
  CStructIndexPrec begin(eCGMBeginProtectionRegion, 3, t.S, 0);
  EXPECT_EQ(begin.sConvertSVG(), "<clipPath id=\"prot3\">\r\n");
  // The end element is given its begin element, so that the two belong to one region.
  CStructCGMZero endRegion(eCGMEndProtectionRegion, t.S, &begin);
  EXPECT_EQ(endRegion.sConvertSVG(), "</clipPath>\r\n");
  struct {
    int iIndex, iIndicator;
    const char* pcText;
  } steps[] = {{3, 2, "<g clip-path=\"url(#prot3)\">\r\n"}, {3, 2, ""}, {4, 2, ""}, {5, 1, "</g>\r\n"},
               {5, 0, "<g clip-path=\"url(#prot5)\">\r\n"}, {3, 2, "</g>\r\n<g clip-path=\"url(#prot3)\">\r\n"}};
  // The open region is kept in the shared state, so each step depends on those before it.
  // Repeating {3, 2} writes nothing, {5, 1} closes the group of region 3 although it names 5, and
  // the last step closes 5 before it opens 3 again.
  for (const auto& s : steps) {
    CStrctProtRegion indicator(s.iIndex, s.iIndicator, t.S);
    EXPECT_EQ(indicator.sConvertSVG(), s.pcText) << s.iIndex << "," << s.iIndicator;
  }
  EXPECT_TRUE(t.oHas(metafold_msg::kProtectionRegionIndicatorRedefined));
  CStrctEndMetaFile end(eCGMEndMetafile, t.S);
  // The last step left the group of region 3 open, and the end element closes it.
  EXPECT_EQ(end.sConvertSVG(), "</g></svg>");
}

// Copies carry their transformation into SVG coordinates, where y is turned over. At scale 0.8 the
// shift (10, 20) becomes (8, -16). Doubling the size also moves the bottom edge, from 400 to 800,
// so y becomes -16 + 400 - 800 = -416. Without oApply the transformation is left out, even when a
// shift is given.
TEST(MetafoldSvgFrame, SegmentsAndCopies) {
  CSvgState t;
  t.S.uCanvasWidth = 800;
  t.S.uCanvasHeight = 400;
  t.S.dScale = .8;
  CStrctBegSeg begin(eCGMBeginSegment, -4, t.S, 0);
  EXPECT_EQ(begin.sConvertSVG(), "\r\n<g id=\"segment_-4\">\r\n");
  CStructCGMZero end(eCGMEndSegment, t.S, &begin);
  EXPECT_EQ(end.sConvertSVG(), "</g>\r\n\r\n");
  struct {
    SPoint SDiagonal, SOther, STranslation;
    bool oApply;
    const char* pcText;
  } cases[] = {
      {{1, 1}, {0, 0}, {10, 20}, false, "<use x=\"0\" y=\"0\" href=\"#segment_7\"/>\r\n"},
      {{1, 1}, {0, 0}, {10, 20}, true, "<use x=\"0\" y=\"0\" href=\"#segment_7\" transform=\"translate(8 -16)\"/>\r\n"},
      {{2, 2}, {0, 0}, {10, 20}, true,
       "<use x=\"0\" y=\"0\" href=\"#segment_7\" transform=\"translate(8 -416) scale(2 2)\"/>\r\n"},
      {{0, 0}, {1, 1}, {0, 0}, true,
       "<use x=\"0\" y=\"0\" href=\"#segment_7\" transform=\"translate(-800 0) scale(1.41421) rotate(45)\"/>\r\n"},
  };
  for (const auto& c : cases) {
    CStrctCopySeg copy(7, c.SDiagonal, c.SOther, c.STranslation, c.oApply, t.S);
    EXPECT_EQ(copy.sConvertSVG(), c.pcText);
  }
}

TEST(MetafoldSvgFrame, Figures) {
  using cgmw::Elem;
  using cgmw::I16;
  const std::string begin = cgmw::BegFig(), end = cgmw::EndFig();
  const std::string connect = Elem(4, 21, ""), region = Elem(3, 10, "");
  const std::string solid = Elem(5, 22, I16(1)), edges = Elem(5, 30, I16(1));
  // In the filled case one figure gives two paths. The fill path joins the polylines with a line
  // (L160,640) to make one area, while the edge path moves there (M160,640) so that no edge is
  // drawn across the gap.
  struct {
    const char* pcName;
    std::string sBody;
    const char* pcExpected;
    // The message the case must raise, or 0 when none is checked.
    DWORD uMessage;
  } cases[] = {
      {"closed polyline", begin + cgmw::Polyline({0, 0, 10, 0, 10, 10, 0, 0}) + end,
       "<path d=\"M0,800L80,800L80,720L0,800z\" style=\"fill:none;stroke:#000;stroke-width:.8;fill-rule:evenodd\"/>",
       0},
      {"filled with edges, two moves",
       solid + edges + begin + cgmw::Polyline({0, 0, 10, 0}) + cgmw::Polyline({20, 20, 30, 20}) + end,
       "<path d=\"M0,800L80,800L160,640L240,640\" style=\"fill:#000;stroke:none;stroke-width:.8;fill-rule:evenodd\"/>"
       "\r\n<path d=\"M0,800L80,800M160,640L240,640\" style=\"fill:none;stroke:#000;stroke-width:.8;"
       "fill-rule:evenodd\"/>",
       0},
      // The touching polylines are joined before the figure is drawn.
      {"connecting edge back to the start",
       begin + cgmw::Polyline({0, 0, 10, 0}) + cgmw::Polyline({10, 0, 10, 10}) + connect + end,
       "<path d=\"M0,800L80,800L80,800L80,720L0,800z\" style=\"fill:none", 0},
      {"connecting edge first", begin + connect + cgmw::Polyline({0, 0, 10, 0}) + end, "<path d=\"M0,800L80,800\"",
       38926},
      {"empty figure", begin + end, "", 38918},
      {"two regions", begin + cgmw::Polyline({0, 0, 10, 0, 0, 0}) + region + cgmw::Polyline({5, 5, 6, 6}) + end,
       "<path d=\"M0,800L80,800L0,800z\"", 0},
  };
  for (const auto& c : cases) {
    const auto converted = FrameConvert(FrameMetafile("m", "", FramePicture("P", c.sBody)));
    ASSERT_EQ(converted.Thrown.uId, 0u) << c.pcName;
    EXPECT_TRUE(converted.oWellFormed) << c.pcName;
    EXPECT_NE(converted.sSvg.find(c.pcExpected), std::string::npos) << c.pcName << "\n" << converted.sSvg;
    if (c.uMessage) {
      // The number is turned into the message text first, because Messages holds texts.
      EXPECT_EQ(converted.Messages.count(sCgmMsg(MsgId{c.uMessage})), 1u) << c.pcName;
    }
  }
}

TEST(MetafoldSvgFrame, PlotDrawingsAreWellFormedDocuments) {
  for (const char* name : {"plot_v1.cgm", "plot_v2.cgm", "plot_v3.cgm", "plot_v4.cgm", "markers_v4.cgm",
                           "pair_binary.cgm", "pair_clear_text.cgm"}) {
    // Binary mode keeps the bytes of the metafile unchanged on platforms that translate line ends.
    std::ifstream in(std::string(ZERAN_METAFOLD_DATA) + "/" + name, std::ios::binary);
    // The extra parentheses around the first argument make this a variable; without them it would
    // declare a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto converted = FrameConvert(bytes);
    EXPECT_EQ(converted.Thrown.uId, 0u) << name << " " << converted.Thrown.sParam1;
    EXPECT_TRUE(converted.oWellFormed) << name;
    EXPECT_NE(converted.sSvg.find("<text"), std::string::npos) << name;
  }
}

TEST(MetafoldSvgFrame, HandMadeSeedsAreWellFormedDocuments) {
  struct {
    const char* pcName;
    const char* pcShown;
  } seeds[] = {{"hotspots", "data-apsname=\"12\""}, {"cells", "data:image/png;base64,"}, {"texts", "<tspan"},
               {"frame", "<use x=\"0\" y=\"0\" href=\"#segment_1\""}};
  for (const auto& seed : seeds) {
    std::ifstream in(std::string(ZERAN_METAFOLD_DATA) + "/../../fuzz/seeds/Metafold_fuzz_svg/" + seed.pcName,
                     std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A seed that cannot be opened reads as an empty string; stopping here reports that, and not a
    // failed conversion.
    ASSERT_FALSE(bytes.empty()) << seed.pcName;
    const auto converted = FrameConvert(bytes);
    EXPECT_EQ(converted.Thrown.uId, 0u) << seed.pcName << " " << converted.Thrown.sParam1;
    EXPECT_TRUE(converted.oWellFormed) << seed.pcName << "\n" << converted.sSvg;
    EXPECT_NE(converted.sSvg.find(seed.pcShown), std::string::npos) << seed.pcName << "\n" << converted.sSvg;
  }
}

TEST(MetafoldSvgFrame, HiddenStructuresKeepTheGroupsBalanced) {
  // A hotspot and a segment inside a structure whose visibility is off:
  // neither their start nor their end is written.
  const std::string hotspot = cgmw::BegAps("H", "grobject") + cgmw::ApsAttrRegion(1, {1, 1, 5, 5}) +
                              cgmw::Elem(0, 22, "") + cgmw::Circle(3, 3, 1) + cgmw::EndAps();
  const std::string segment = cgmw::Elem(0, 6, cgmw::I16(4)) + cgmw::Circle(8, 8, 1) + cgmw::Elem(0, 7, "");
  // The visibility attribute stands before the body of the structure, so it is known before the
  // nested hotspot and segment are reached.
  const std::string hidden = cgmw::BegAps("layer", "grobject") + cgmw::ApsAttrStr("visibility", "off") +
                             cgmw::Elem(0, 22, "") + hotspot + segment + cgmw::EndAps();
  // The visible circle after the hidden structure shows that drawing goes on normally.
  const auto converted = FrameConvert(FrameMetafile("m", "", FramePicture("P", hidden + cgmw::Circle(50, 50, 5))));
  ASSERT_EQ(converted.Thrown.uId, 0u);
  EXPECT_TRUE(converted.oWellFormed) << converted.sSvg;
  // A single picture without clipping or mirroring opens no group of its own, so any end tag here
  // comes from the hidden hotspot or segment. This also catches a start and end written as a pair,
  // which the check for well-formed text would accept.
  EXPECT_EQ(converted.sSvg.find("</g>"), std::string::npos) << converted.sSvg;
}
