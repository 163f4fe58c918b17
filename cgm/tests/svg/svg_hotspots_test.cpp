// The SVG of hotspots: the group with its data attributes, the region
// shapes, the title, and links of other schemes left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../file/cgm_writer.h"
#include "metafold/file.h"
#include "metafold/structures.h"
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
    EXPECT_EQ(messages.count(sCgmMsg(38960, c.pcLink)), c.oReported ? 1u : 0u) << c.pcLink;
    const std::string link(c.pcLink);
    if (link.find("cript") != std::string::npos || link.rfind("file:", 0) == 0) {
      EXPECT_EQ(text.find(link.substr(link.find(':'))), std::string::npos) << text;
    }
  }
}
