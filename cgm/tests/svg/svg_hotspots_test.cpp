// The SVG of hotspots: the group with its data attributes, the region
// shapes, the title, and links of other schemes left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../file/cgm_writer.h"
#include "elements/structures.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "svg/svg_test_support.h"

namespace metafold_svg_hotspot_tests {

// A hotspot built from values with its attributes.
struct SValueHotspot {
  CStrctBegAppStr Structure;
  std::vector<std::unique_ptr<CStrctAppStrAttr>> vAttributes;
  SValueHotspot(const std::string& ident, SGlobalParams& state) : Structure(ident, "grobject", 0, state) {}
  void Add(const std::string& name, const std::string& value, SGlobalParams& state) {
    vAttributes.push_back(std::make_unique<CStrctAppStrAttr>(name, value, state));
    Structure.LinkAttribute(name, vAttributes.back().get());
  }
  void Rectangle(double x1, double y1, double x2, double y2, SGlobalParams& state) {
    vAttributes.push_back(std::make_unique<CStrctAppStrAttr>("region", x1, y1, x2, y2, state));
    Structure.LinkAttribute("region", vAttributes.back().get());
    Structure.rCNewRegion().Fill(vAttributes.back().get());
  }
  void Polygon(const std::vector<SPoint>& points, SGlobalParams& state) {
    vAttributes.push_back(std::make_unique<CStrctAppStrAttr>("region", points, state));
    Structure.LinkAttribute("region", vAttributes.back().get());
    Structure.rCNewRegion().Fill(vAttributes.back().get());
  }
};

// The bounding box of the pixels of a colour class in a window of a picture
// rendered from SVG (SVG coordinates, y down); empty when none.
struct SPixelBox {
  int iLeft = 1 << 30, iTop = 1 << 30, iRight = -1, iBottom = -1;
  bool oEmpty() const { return iRight < 0; }
  double dCentreX() const { return (iLeft + iRight) / 2.0; }
  double dCentreY() const { return (iTop + iBottom) / 2.0; }
};

enum class ePixel { Ink, Red };

SPixelBox SFindPixels(const CxImageAPI& picture, int cx, int cy, int radius, ePixel kind) {
  SPixelBox box;
  const int height = static_cast<int>(picture.GetHeight()), width = static_cast<int>(picture.GetWidth());
  for (int y = std::max(0, cy - radius); y < std::min(height, cy + radius); ++y) {
    for (int x = std::max(0, cx - radius); x < std::min(width, cx + radius); ++x) {
      const RGBQUAD c = picture.GetPixelColor(x, height - 1 - y);
      const bool hit = kind == ePixel::Ink ? c.rgbRed < 100 && c.rgbGreen < 100 && c.rgbBlue < 100
                                           : c.rgbRed > 200 && c.rgbGreen < 80 && c.rgbBlue < 80;
      if (!hit) continue;
      box.iLeft = std::min(box.iLeft, x);
      box.iRight = std::max(box.iRight, x);
      box.iTop = std::min(box.iTop, y);
      box.iBottom = std::max(box.iBottom, y);
    }
  }
  return box;
}

// The SVG rendered on white through rsvg-convert; null when it cannot render.
std::unique_ptr<CxImageAPI> pRender(const CTempDir& dir, const std::string& name, const std::string& svg) {
  const std::string in = dir.sWrite(name + ".svg", svg), out = dir.sPath(name + ".png");
  if (std::system(("rsvg-convert -b white -o '" + out + "' '" + in + "' 2>/dev/null").c_str()) != 0) return nullptr;
  return std::make_unique<CxImageAPI>(out.c_str(), 0);
}

}  // namespace metafold_svg_hotspot_tests

using metafold_svg_hotspot_tests::SValueHotspot;

TEST(MetafoldSvgHotspots, GroupsAndRegions) {
  CSvgState t;
  SValueHotspot example("H1", t.S);
  example.Add("name", "12", t.S);
  example.Rectangle(10, 10, 30, 40, t.S);
  EXPECT_EQ(example.Structure.sConvertSVG(),
            "<g data-apsname=\"12\" data-apsid=\"H1\" id=\"H1\">\r\n<rect x=\"10\" y=\"60\" width=\"20\" height=\"30\" "
            "style=\"stroke-width:5;fill:transparent\" class=\"aps-region\"/>\r\n");

  SValueHotspot bare("", t.S);
  bare.Structure.rCNewRegion();  // a region of type 0: a hotspot without shape
  EXPECT_EQ(bare.Structure.sConvertSVG(), "<g>\r\n");

  SValueHotspot narrow("N&1", t.S), thick("T", t.S), empty("E", t.S);
  narrow.Rectangle(0, 0, 4.99, 30, t.S);
  thick.Rectangle(0, 0, 5, 30, t.S);
  empty.Polygon({}, t.S);
  EXPECT_NE(narrow.Structure.sConvertSVG().find("data-apsid=\"N&amp;1\" id=\"N&amp;1\">\r\n<rect x=\"0\" y=\"70\" "
                                                "width=\"4.99\" height=\"30\" style=\"stroke-width:2;"),
            std::string::npos);
  EXPECT_NE(thick.Structure.sConvertSVG().find("style=\"stroke-width:5;"), std::string::npos);
  EXPECT_EQ(empty.Structure.sConvertSVG(), "<g data-apsid=\"E\" id=\"E\">\r\n<path d=\"Mz\" "
                                           "style=\"stroke-width:2;fill:transparent\" class=\"aps-region\"/>\r\n");
  SValueHotspot polygon("P", t.S);
  polygon.Polygon({{10, 10}, {20, 10}, {20, 40}}, t.S);
  EXPECT_NE(polygon.Structure.sConvertSVG().find("<path d=\"M10,90L20,90L20,60z\" style=\"stroke-width:5;"),
            std::string::npos);

  // Ellipse and Bezier regions read from a file (VDC 0..100 onto 800 units;
  // the ellipse's edge is 5 times the default scaled width).
  CTempDir dir;
  const std::string regions = cgmw::BegAps("E", "grobject") + cgmw::ApsAttrRegion(2, {50, 50, 60, 50, 50, 55}) +
                              cgmw::Elem(0, 22, "") + cgmw::EndAps() + cgmw::BegAps("B", "grobject") +
                              cgmw::ApsAttrRegion(4, {0, 0, 10, 10, 20, 10, 30, 0}) + cgmw::Elem(0, 22, "") +
                              cgmw::EndAps();
  CFileCGM file(dir.sWrite("regions.cgm", cgmw::BegMf("m") + cgmw::VdcExt(0, 0, 100, 100) + cgmw::BegPic("P") +
                                              cgmw::BegPicBody() + regions + cgmw::EndPic() + cgmw::EndMf()));
  std::string svg;
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  EXPECT_NE(svg.find("<g data-apsid=\"E\" id=\"E\">\r\n<ellipse cx=\"400\" cy=\"400\" rx=\"80\" ry=\"40\" "
                     "style=\"stroke-width:4;stroke:transparent;fill:transparent\" class=\"aps-region\"/>\r\n</g>\r\n"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<path d=\"M0,800C80,720 160,720 240,800\" style=\"stroke-width:5;fill:transparent\" "
                     "class=\"aps-region\"/>"),
            std::string::npos)
      << svg;

  // Not a hotspot: nothing.
  CStrctBegAppStr plain("X", "grobject", 0, t.S);
  EXPECT_EQ(plain.sConvertSVG(), "");
}

TEST(MetafoldSvgHotspots, LinksAndTitles) {
  struct {
    const char* pcLink;
    const char* pcTooltip;
    const char* pcExpected;
    bool oReported;
  } cases[] = {
      {" http://a/b'c", "Tip <1>", "<g data-apsid=\"L\" id=\"L\" data-linkuri=\"http://a/b%27c\">\r\n"
                                   "<title>Tip &lt;1&gt;\r\n\r\nURL: http://a/b%27c</title>\r\n",
       false},
      {"https://x/?a=1&b=2", "", "data-linkuri=\"https://x/?a=1&amp;b=2\">\r\n<title>URL: https://x/?a=1&amp;b=2</title>",
       false},
      {"HTTP://X", "", "data-linkuri=\"HTTP://X\">", true},
      {"mailto:a@b.c", "", "data-linkuri=\"mailto:a@b.c\">", true},
      {"#frag", "", "data-linkuri=\"#frag\">", true},
      {"pages/a.html?x=y:z", "", "data-linkuri=\"pages/a.html?x=y:z\">", true},
      {"javascript:alert(1)", "", "<g data-apsid=\"L\" id=\"L\">\r\n", true},
      {" JavaScript:x", "tip", "<g data-apsid=\"L\" id=\"L\">\r\n<title>tip</title>\r\n", true},
      {"file:///etc/passwd", "", "<g data-apsid=\"L\" id=\"L\">\r\n", true},
  };
  for (const auto& c : cases) {
    CTempDir dir;
    std::string structure = cgmw::BegAps("L", "grobject") + cgmw::ApsAttrStr("linkuri", c.pcLink);
    if (*c.pcTooltip) structure += cgmw::ApsAttrStr("screentip", c.pcTooltip);
    structure += cgmw::Elem(0, 22, "") + cgmw::Circle(5, 5, 1) + cgmw::EndAps();
    CFileCGM file(dir.sWrite("links.cgm", cgmw::BegMf("m") + cgmw::VdcExt(0, 0, 100, 100) + cgmw::BegPic("P") +
                                              cgmw::BegPicBody() + structure + cgmw::EndPic() + cgmw::EndMf()));
    std::set<std::string> messages;
    std::string text;
    file.Parse(CStructCGM::eOutSaveSvg, &messages);
    file.SaveFile(CStructCGM::eOutSaveSvg, &text);
    EXPECT_NE(text.find(c.pcExpected), std::string::npos) << c.pcLink << "\n" << text;
    EXPECT_NE(text.find("/>\r\n</g>\r\n"), std::string::npos) << text;  // the group is closed
    EXPECT_EQ(messages.count(sCgmMsg(metafold_msg::kFollowingExternalHotspotLinkSeems, c.pcLink)), c.oReported ? 1u : 0u) << c.pcLink;
    const std::string link(c.pcLink);
    if (link.find("cript") != std::string::npos || link.rfind("file:", 0) == 0) {
      EXPECT_EQ(text.find(link.substr(link.find(':'))), std::string::npos) << text;
    }
  }
}

// A callout "12" in a hotspot whose rectangle is the text's box by its
// alignment (from the baseline to the capital height), in a VDC extent with
// its origin away from 0 (y up, or y down with the characters turned upright
// by their orientation): rendered, the text's ink sits in the middle of the
// region and the library raises no displacement warning. A region at the box
// of an unaligned text is the drawing's own fault: it stays where the file
// puts it, and the warning names it.
TEST(MetafoldSvgHotspots, RegionsSitOnTheirTextsUnderExtentAndOrientation) {
  using namespace metafold_svg_hotspot_tests;
  constexpr int kX = 5000, kY = 5000, kHeight = 400, kWidth = 600;
  struct SCase {
    bool oDown;        // VDC y runs top down, the characters' up vector is (0, -1)
    bool oRestricted;  // RESTRICTED TEXT, else TEXT
    int iHorizontal, iVertical;
    bool oUnaligned;  // the region ignores the alignment: the drawing's fault
  };
  std::vector<SCase> cases;
  for (const bool down : {false, true})
    for (const bool restricted : {true, false})
      for (int vertical = 1; vertical <= 5; ++vertical) cases.push_back({down, restricted, 1 + vertical % 3, vertical, false});
  cases.push_back({false, true, 2, 3, true});
  CTempDir dir;
  for (const SCase& c : cases) {
    const std::string name = std::string(c.oDown ? "down" : "up") + (c.oRestricted ? " restricted" : " text") + " " +
                             std::to_string(c.iHorizontal) + "/" + std::to_string(c.iVertical) +
                             (c.oUnaligned ? " unaligned" : "");
    // The box in the text's frame: the baseline from the point by the
    // vertical alignment, the start by the horizontal one.
    const double baseline[] = {0, -0.9, -0.72, -0.36, 0, 0.2};
    const double start[] = {0, 0, -0.5, -1};
    double left = kX + start[c.iHorizontal] * kWidth, bottom = baseline[c.iVertical] * kHeight;
    if (c.oUnaligned) left = kX, bottom = 0;
    double top = bottom + 0.72 * kHeight;
    const double sign = c.oDown ? -1 : 1;  // the text's up direction in VDC
    bottom = kY + sign * bottom;
    top = kY + sign * top;
    const std::vector<int> region = {static_cast<int>(left), static_cast<int>(std::min(bottom, top)),
                                     static_cast<int>(left + kWidth), static_cast<int>(std::max(bottom, top))};
    std::string body = cgmw::CharHeight(kHeight);
    if (c.oDown) body += cgmw::CharOrientation(0, -1, 1, 0);
    body += cgmw::TextAlign(c.iHorizontal, c.iVertical) + cgmw::BegAps("12", "grobject") +
            cgmw::ApsAttrStr("name", "12") + cgmw::ApsAttrRegion(1, region) + cgmw::Elem(0, 22, "") +
            (c.oRestricted ? cgmw::RestrictedText(kWidth, kHeight, kX, kY, "12") : cgmw::Text(kX, kY, "12")) +
            cgmw::EndAps();
    const std::string extent = c.oDown ? cgmw::VdcExt(1000, 8000, 9000, 2000) : cgmw::VdcExt(1000, 2000, 9000, 8000);
    CFileCGM file(dir.sWrite("callout.cgm", cgmw::BegMf("m") + cgmw::MfVersion(3) + cgmw::BegPic("P") + extent +
                                                cgmw::BegPicBody() + body + cgmw::EndPic() + cgmw::EndMf()));
    file.SetWritePlotmorphGeneratorStr(false);
    std::set<std::string> messages;
    std::string svg;
    file.Parse(CStructCGM::eOutSaveSvg, &messages);
    file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
    EXPECT_EQ(messages.count(sCgmMsg(metafold_msg::kHotspotIDNameSeemsDisplaced, "12", "12")), c.oUnaligned ? 1u : 0u) << name;
    // The point lies at (400, 300) of the 800 x 600 view; the region is
    // painted red for the second picture.
    std::string painted = svg;
    const std::string invisible = "fill:transparent\" class=\"aps-region\"";
    ASSERT_NE(painted.find(invisible), std::string::npos) << name << "\n" << svg;
    painted.replace(painted.find(invisible), invisible.size(), "fill:#f00\" class=\"aps-region\"");
    const std::unique_ptr<CxImageAPI> text = pRender(dir, "text", svg), regions = pRender(dir, "region", painted);
    ASSERT_TRUE(text && text->IsValid() && regions && regions->IsValid()) << name;
    const SPixelBox ink = SFindPixels(*text, 400, 300, 120, ePixel::Ink);
    const SPixelBox red = SFindPixels(*regions, 400, 300, 120, ePixel::Red);
    ASSERT_FALSE(ink.oEmpty() || red.oEmpty()) << name << "\n" << svg;
    // A quarter of the text height (10 px) at most between the centres.
    const double dx = ink.dCentreX() - red.dCentreX(), dy = ink.dCentreY() - red.dCentreY();
    if (c.oUnaligned) {
      EXPECT_NEAR(dx, -30, 10) << name;  // the region 30 px to the right,
      EXPECT_NEAR(dy, 20, 10) << name;   // and 20 px up
      continue;
    }
    EXPECT_LE(std::fabs(dx), 10) << name << "\n" << svg;
    EXPECT_LE(std::fabs(dy), 10) << name << "\n" << svg;
  }
}
