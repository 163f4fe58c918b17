// The SVG conversion driver and the binary save: ordering of pictures,
// concatenation, visibility, failures, the element-count warning, the
// optimiser run and binary round trips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../file/cgm_writer.h"
#include "metafold/descriptors.h"
#include "metafold/file.h"
#include "metafold/primitives.h"
#include "metafold/structures.h"
#include "metafold/svg.h"
#include "svg/svg_test_support.h"

namespace metafold_svg_driver_tests {

// The file object with its protected steps open to the tests.
class CDriverFile : public CFileCGM {
 public:
  using CFileCGM::CFileCGM;
  using CFileCGM::LineConcatenation;
  using CFileCGM::pCGetMetaDefRepl;
  using CFileCGM::TextConcatenation;
  using CFileCGM::vGetSvgStructsOrdered;
};

std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Picture(const std::string& name, const std::string& body) {
  return cgmw::BegPic(name) + cgmw::BegPicBody() + body + cgmw::EndPic();
}

std::string Metafile(const std::string& body) {
  return cgmw::BegMf("m") + cgmw::MfVersion(1) + cgmw::VdcExt(0, 0, 100, 100) + body + cgmw::EndMf();
}

}  // namespace metafold_svg_driver_tests

using metafold_svg_driver_tests::CDriverFile;
using metafold_svg_driver_tests::Metafile;
using metafold_svg_driver_tests::Picture;
using metafold_svg_driver_tests::sReadAll;

TEST(MetafoldSvgDriver, LayersInReverseOrder) {
  CTempDir dir;
  const std::string path =
      dir.sWrite("layers.cgm", Metafile(Picture("A", cgmw::Polyline({0, 0, 10, 10})) + Picture("B", "") +
                                        Picture("C", cgmw::Circle(50, 50, 5))));
  CDriverFile file(path);
  std::set<std::string> messages;
  file.Parse(CStructCGM::eOutSaveSvg, &messages);
  const std::vector<CStructCGM*> ordered = file.vGetSvgStructsOrdered();
  std::vector<std::string> names;
  for (const CStructCGM* e : ordered) {
    if (!e) {
      names.push_back("|");
    } else if (e->eGetType() == eCGMBeginPicture) {
      names.push_back(static_cast<const CStrctBegPicture*>(e)->rsGetStrg());
    } else {
      names.push_back(CFileCGM::sGetKeyword(e->eGetType()));
    }
  }
  const std::vector<std::string> expected = {"BEGMF", "MFVERSION", "VDCEXT", "|", "C", "BEGPICBODY", "CIRCLE",
                                             "ENDPIC", "|", "B", "BEGPICBODY", "ENDPIC", "|", "A", "BEGPICBODY",
                                             "LINE", "ENDPIC", "ENDMF"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(file.pCGetMetaDefRepl(), nullptr);

  // Converted: the circle (top picture last in the file) comes first, the
  // frame step warns that it is not built.
  std::string svg;
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  const std::size_t circle = svg.find("<circle"), line = svg.find("<path");
  ASSERT_NE(circle, std::string::npos);
  ASSERT_NE(line, std::string::npos);
  EXPECT_LT(circle, line);
  EXPECT_EQ(messages.count("SVG document frame: not built yet"), 1u);
}

TEST(MetafoldSvgDriver, Concatenation) {
  CTempDir dir;
  const std::string lines = cgmw::Polyline({0, 0, 1, 1}) + cgmw::Polyline({1, 1, 2, 0}) + cgmw::Polyline({2, 0, 5, 5}) +
                            cgmw::Elem(5, 4, cgmw::I8(2)) + cgmw::Polyline({5, 5, 9, 9});
  const std::string texts = cgmw::Text(1, 1, "Ab") + cgmw::Elem(4, 6, cgmw::I16(0) + cgmw::Str("cd")) +
                            cgmw::AppendText("ef") + cgmw::AppendText("gh");
  CDriverFile file(dir.sWrite("joins.cgm", Metafile(Picture("P", lines + texts))));
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  const std::size_t before = file.rGetElements().size();
  file.LineConcatenation();
  file.TextConcatenation();
  EXPECT_EQ(file.rGetElements().size(), before - 5);
  std::vector<const CStrctPolyline*> polylines;
  const CStrctText* text = nullptr;
  for (const CStructCGM* e : file.rGetElements()) {
    if (e->eGetType() == eCGMPolyline) polylines.push_back(static_cast<const CStrctPolyline*>(e));
    if (e->eGetType() == eCGMText) text = static_cast<const CStrctText*>(e);
  }
  ASSERT_EQ(polylines.size(), 2u);
  EXPECT_EQ(polylines[0]->rvGetPoints().size(), 6u);  // joint points twice
  EXPECT_EQ(polylines[1]->rvGetPoints().size(), 2u);  // a LINE COLOUR between
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->rsGetText(), "Abcdefgh");
  EXPECT_TRUE(text->oIsFinal());
  // The chain follows the list.
  const CStructCGM* e = file.rGetElements().front();
  std::size_t chained = 1;
  while ((e = e->pCGetNext()) != nullptr) ++chained;
  EXPECT_EQ(chained, file.rGetElements().size());
  // Merging again changes nothing.
  file.LineConcatenation();
  EXPECT_EQ(file.rGetElements().size(), before - 5);
}

TEST(MetafoldSvgDriver, InvisibleStructures) {
  CTempDir dir;
  const std::string hidden = cgmw::BegAps("layer", "grobject") + cgmw::ApsAttrStr("visibility", "off") +
                             cgmw::Elem(0, 22, "") + cgmw::Circle(10, 10, 5) + cgmw::EndAps();
  CFileCGM file(dir.sWrite("hidden.cgm", Metafile(Picture("P", hidden + cgmw::Circle(50, 50, 5)))));
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string svg;
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  EXPECT_EQ(svg.find("cx=\"80\""), std::string::npos) << svg;  // the hidden circle
  EXPECT_NE(svg.find("cx=\"400\""), std::string::npos) << svg;
}

TEST(MetafoldSvgDriver, Failures) {
  CTempDir dir;
  CFileCGM empty(dir.sWrite("empty.cgm", Metafile(cgmw::Polyline({0, 0, 1, 1}))));
  empty.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string svg = "kept";
  EXPECT_EQ(SThrownBy([&] { empty.SaveFile(CStructCGM::eOutSaveSvg, &svg); }).uId, 38954u);
  EXPECT_EQ(svg, "kept");
  const std::string out = dir.sPath("out/empty.svg");
  EXPECT_EQ(SThrownBy([&] { empty.SaveFile(out, CStructCGM::eOutSaveSvg, nullptr); }).uId, 38954u);
  EXPECT_FALSE(std::filesystem::exists(out));

  const SThrown binary = SThrownBy([&] { empty.SaveFile(CStructCGM::eOutSaveBinary, &svg); });
  EXPECT_EQ(binary.uId, 39018u);
  EXPECT_EQ(binary.sParam1, dir.sPath("empty.cgm"));
  std::filesystem::create_directory(dir.sPath("folder"));
  EXPECT_EQ(SThrownBy([&] { empty.SaveFile(dir.sPath("folder"), CStructCGM::eOutSaveSvg, nullptr); }).uId, 39018u);
}

TEST(MetafoldSvgDriver, ElementCountWarningAndOptimiser) {
  CTempDir dir;
  // Entries: BEGMF, MFVERSION, VDCEXT, marker, BEGPIC, BEGPICBODY, lines, ENDPIC, ENDMF.
  for (const int lines : {31992, 31993}) {
    std::string body;
    for (int i = 0; i < lines; ++i) body += cgmw::Polyline({0, 0, 1, 0});
    CFileCGM file(dir.sWrite("many.cgm", Metafile(Picture("P", body))));
    std::set<std::string> messages;
    file.Parse(CStructCGM::eOutSaveSvg, &messages);
    file.SetSvgOptimizer(true);
    const std::string out = dir.sPath("many.svg");
    file.SaveFile(out, CStructCGM::eOutSaveSvg, nullptr);
    const std::string count = std::to_string(lines + 8);
    EXPECT_EQ(messages.count(sCgmMsg(38959, count.c_str())), lines == 31993 ? 1u : 0u) << count;
    // Without the document frame the body is no XML document: not optimised.
    EXPECT_EQ(messages.count(sCgmMsg(38974)), lines == 31993 ? 1u : 0u);
    EXPECT_EQ(std::filesystem::file_size(out), static_cast<std::uintmax_t>(lines) * sReadAll(out).find('\n') + lines);
  }
}

TEST(MetafoldSvgDriver, BinaryRoundTrips) {
  CTempDir dir;
  for (const char* name : {"plot_v1.cgm", "plot_v2.cgm", "plot_v3.cgm", "plot_v4.cgm", "markers_v4.cgm",
                           "pair_binary.cgm"}) {
    const std::string source = std::string(ZERAN_METAFOLD_DATA) + "/" + name;
    CFileCGM file(source);
    const SThrown parse = SThrownBy([&] { file.Parse(CStructCGM::eOutSaveSvg, nullptr); });
    ASSERT_EQ(parse.uId, 0u) << name << " " << parse.sParam1;
    const std::string copy = dir.sPath(name);
    file.SaveFile(copy, CStructCGM::eOutSaveBinary, nullptr);
    EXPECT_EQ(sReadAll(copy), sReadAll(source)) << name;
    CFileCGM again(copy);
    again.Parse(CStructCGM::eOutSaveSvg, nullptr);
    const std::string second = dir.sPath(std::string("2_") + name);
    again.SaveFile(second, CStructCGM::eOutSaveBinary, nullptr);
    EXPECT_EQ(sReadAll(second), sReadAll(source)) << name;
  }
  // A clear-text file saved as binary lists the same. (Its COLOUR VALUE
  // EXTENT of 16-bit colours is left out: the element built from clear text
  // is encoded for 8-bit components.)
  std::string clear = sReadAll(std::string(ZERAN_METAFOLD_DATA) + "/pair_clear_text.cgm");
  const std::size_t extent = clear.find("COLRVALUEEXT");
  ASSERT_NE(extent, std::string::npos);
  clear.erase(extent, clear.find(';', extent) + 1 - extent);
  CFileCGM text(dir.sWrite("clear.cgm", clear));
  text.Parse(CStructCGM::eOutSaveSvg, nullptr);
  const std::string binary = dir.sPath("from_text.cgm");
  text.SaveFile(binary, CStructCGM::eOutSaveBinary, nullptr);
  CFileCGM back(binary);
  back.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string before, after;
  text.GetStructure(CStructCGM::eOutListParams, before);
  back.GetStructure(CStructCGM::eOutListParams, after);
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(after, before);
}

TEST(MetafoldSvgText, EscapeAndTransliterate) {
  struct {
    const char* pcIn;
    bool oKeep;
    const char* pcOut;
  } cases[] = {
      {"", true, ""},
      {"a<b & \"c\"", false, "a&lt;b &amp; &quot;c&quot;"},
      {"  a  b ", true, "\xC2\xA0\xC2\xA0" "a\xC2\xA0\xC2\xA0" "b\xC2\xA0"},
      {" a", true, "\xC2\xA0" "a"},
      {"\xFF", false, "&#x25A1;"},
      {"\xE4", false, "&#xE4;"},
  };
  for (const auto& c : cases) {
    std::string text = c.pcIn;
    sEscapeSvgText(text, c.oKeep);
    EXPECT_EQ(text, c.pcOut) << c.pcIn;
  }
  std::string text = "Abz&amp;J";
  std::string font = "Arial cyrillic";
  sEscapeSvgText(text, false, &font);
  EXPECT_EQ(font, "Arial");
  EXPECT_EQ(text, "&#1040;&#1073;&#1099;&amp;&#1072;&#1085;&#1088;;&#1050;");
  std::string open = "iy&x";
  TransliterateCyrillic(open);
  EXPECT_EQ(open, "&#1080;&#1097;&x");
  std::vector<SPoint> from = {{1, 2}, {3, 4}}, to = {{0, 0}};
  MovePoints(from, to);
  EXPECT_TRUE(from.empty());
  EXPECT_EQ(to.size(), 3u);
  EXPECT_EQ(to[2], SPoint(3, 4));
}

TEST(MetafoldSvgDriver, AttributesReachTheShapes) {
  CTempDir dir;
  // LINE COLOUR 2 twice, EDGE VISIBILITY on, INTERIOR STYLE solid, FILL COLOUR 3.
  const std::string body = cgmw::Elem(5, 4, cgmw::I8(2)) + cgmw::Elem(5, 4, cgmw::I8(2)) +
                           cgmw::Polyline({0, 0, 50, 50}) + cgmw::Elem(5, 22, cgmw::I16(1)) +
                           cgmw::Elem(5, 23, cgmw::I8(3)) + cgmw::Circle(50, 50, 10);
  CFileCGM file(dir.sWrite("attributes.cgm", Metafile(Picture("P", body))));
  std::set<std::string> messages;
  file.Parse(CStructCGM::eOutSaveSvg, &messages);
  std::string svg;
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  EXPECT_NE(svg.find("stroke:#F00"), std::string::npos) << svg;
  EXPECT_NE(svg.find("fill:#0F0"), std::string::npos) << svg;
  EXPECT_EQ(messages.count(sCgmMsg(38945, "LineColor")), 1u);
}
