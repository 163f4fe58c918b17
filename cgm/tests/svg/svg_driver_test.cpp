// The SVG conversion driver and the binary save: ordering of pictures,
// concatenation, visibility, failures, the element-count warning, the
// optimiser run and binary round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../file/cgm_writer.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/message_ids.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "svg/svg.h"
#include "svg/svg_optimizer.h"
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

// Reads in binary mode so that line ends and CGM bytes compare exactly; a path that cannot be
// opened gives an empty string.
std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Picture(const std::string& name, const std::string& body) {
  return cgmw::BegPic(name) + cgmw::BegPicBody() + body + cgmw::EndPic();
}

// Wraps the body in a version 1 metafile with a 100 by 100 extent. The body follows VDCEXT
// directly, so further header elements can be put in front of its first picture.
std::string Metafile(const std::string& body) {
  return cgmw::BegMf("m") + cgmw::MfVersion(1) + cgmw::VdcExt(0, 0, 100, 100) + body + cgmw::EndMf();
}

}  // namespace metafold_svg_driver_tests

using metafold_svg_driver_tests::CDriverFile;
using metafold_svg_driver_tests::Metafile;
using metafold_svg_driver_tests::Picture;
using metafold_svg_driver_tests::sReadAll;

// Pictures are converted in the reverse of their file order. SVG paints later elements over
// earlier ones, so C, the last in the file, lies lowest. The header stays in front and ENDMF at
// the end.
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
      // A null entry stands before each picture and separates the layers, so code that walks the
      // list must test for it.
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

  // Converted: the circle (top picture last in the file) comes first, each
  // picture in a layer group of its own.
  std::string svg;
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  const std::size_t circle = svg.find("<circle"), line = svg.find("<path");
  ASSERT_NE(circle, std::string::npos);
  ASSERT_NE(line, std::string::npos);
  EXPECT_LT(circle, line);
  // B has an empty body and still gets its own group.
  EXPECT_LT(svg.find("<g id=\"C\" class=\"layer\">"), svg.find("<g id=\"B\" class=\"layer\">"));
  EXPECT_LT(svg.find("<g id=\"B\" class=\"layer\">"), svg.find("<g id=\"A\" class=\"layer\">"));
}

TEST(MetafoldSvgDriver, Concatenation) {
  CTempDir dir;
  // Three polylines that meet end to start, then a fourth that would continue the chain but comes
  // after a LINE COLOUR, which has to stop the joining.
  const std::string lines = cgmw::Polyline({0, 0, 1, 1}) + cgmw::Polyline({1, 1, 2, 0}) + cgmw::Polyline({2, 0, 5, 5}) +
                            cgmw::Elem(5, 4, cgmw::I8(2)) + cgmw::Polyline({5, 5, 9, 9});
  // Element 4, 6 with flag 0 is an APPEND TEXT marked not final, so the pieces after it still
  // belong to the same text.
  const std::string texts = cgmw::Text(1, 1, "Ab") + cgmw::Elem(4, 6, cgmw::I16(0) + cgmw::Str("cd")) +
                            cgmw::AppendText("ef") + cgmw::AppendText("gh");
  CDriverFile file(dir.sWrite("joins.cgm", Metafile(Picture("P", lines + texts))));
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  // The count before joining: two polylines and three text pieces are then folded into their
  // predecessors, which makes the 5 below.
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
  // Folding removes elements, so the next pointers must be relinked as well; the walk has to visit
  // as many elements as the list holds.
  std::size_t chained = 1;
  while ((e = e->pCGetNext()) != nullptr) ++chained;
  EXPECT_EQ(chained, file.rGetElements().size());
  // Merging again changes nothing.
  file.LineConcatenation();
  EXPECT_EQ(file.rGetElements().size(), before - 5);
}

TEST(MetafoldSvgDriver, InvisibleStructures) {
  CTempDir dir;
  // The visibility attribute sits between the start of the structure and its body, element 0, 22,
  // and hides the circle drawn there.
  const std::string hidden = cgmw::BegAps("layer", "grobject") + cgmw::ApsAttrStr("visibility", "off") +
                             cgmw::Elem(0, 22, "") + cgmw::Circle(10, 10, 5) + cgmw::EndAps();
  CFileCGM file(dir.sWrite("hidden.cgm", Metafile(Picture("P", hidden + cgmw::Circle(50, 50, 5)))));
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string svg;
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  // The extent is drawn at scale 8: the hidden circle at x 10 would show cx 80, the visible one at
  // 50 shows 400.
  EXPECT_EQ(svg.find("cx=\"80\""), std::string::npos) << svg;  // the hidden circle
  EXPECT_NE(svg.find("cx=\"400\""), std::string::npos) << svg;
}

// A failed conversion may not leave half a result: the text passed in stays as it was and the
// output path is not created.
TEST(MetafoldSvgDriver, Failures) {
  CTempDir dir;
  // The only line lies outside a picture, so the file parses but the conversion has no picture to
  // work on.
  CFileCGM empty(dir.sWrite("empty.cgm", Metafile(cgmw::Polyline({0, 0, 1, 1}))));
  empty.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string svg = "kept";
  EXPECT_EQ(SThrownBy([&] { empty.SaveFile(CStructCGM::eOutSaveSvg, &svg); }).uId, 38954u);
  EXPECT_EQ(svg, "kept");
  const std::string out = dir.sPath("out/empty.svg");
  EXPECT_EQ(SThrownBy([&] { empty.SaveFile(out, CStructCGM::eOutSaveSvg, nullptr); }).uId, 38954u);
  EXPECT_FALSE(std::filesystem::exists(out));

  // Asking for binary output in a string throws 39018 with the source path as parameter.
  const SThrown binary = SThrownBy([&] { empty.SaveFile(CStructCGM::eOutSaveBinary, &svg); });
  EXPECT_EQ(binary.uId, 39018u);
  EXPECT_EQ(binary.sParam1, dir.sPath("empty.cgm"));
  std::filesystem::create_directory(dir.sPath("folder"));
  // The unusable target is reported ahead of the missing picture, or the id would be 38954 as
  // above.
  EXPECT_EQ(SThrownBy([&] { empty.SaveFile(dir.sPath("folder"), CStructCGM::eOutSaveSvg, nullptr); }).uId, 39018u);
}

namespace metafold_svg_driver_tests {

// The messages of the set that begin with the text of the id before "%1".
std::vector<std::string> vMessagesOf(const std::set<std::string>& messages, DWORD id) {
  // Formats the message with a control character as its argument and cuts there, which leaves the
  // fixed text in front. A message without an argument has no such mark and is used whole, because
  // find returns npos.
  const std::string text = sCgmMsg(MsgId{id}, "\x01");
  const std::string head = text.substr(0, text.find('\x01'));
  std::vector<std::string> found;
  for (const std::string& m : messages)
    if (m.rfind(head, 0) == 0) found.push_back(m);
  return found;
}

}  // namespace metafold_svg_driver_tests

TEST(MetafoldSvgDriver, ElementCountWarningAndOptimiser) {
  CTempDir dir;
  // Entries: BEGMF, MFVERSION, VDCEXT, marker, BEGPIC, BEGPICBODY, shapes, ENDPIC, ENDMF.
  const std::string line = cgmw::Polyline({0, 0, 1, 0});
  // Filled closed elliptical arcs: merging them may cancel overlapping parts
  // (lossy).
  std::string arc;
  for (int v : {50, 50, 60, 50, 50, 55, 1, 0, 0, 1, 0}) arc += cgmw::I16(v);
  // The interior style is repeated before each arc, so every box adds two elements to the count.
  const std::string box = cgmw::Elem(5, 22, cgmw::I16(1)) + cgmw::Elem(4, 19, arc);
  struct {
    const std::string* psShape;
    // The limit is 32000 entries: 31992 lines plus 8 fixed entries stay silent, 31993 reach 32001
    // and warn, and 15997 boxes of two elements give 32002.
    int iCount;
    // Names the optimiser message expected and, when not 0, also says that the count warning is
    // due; 38973 belongs to the lossy merge.
    DWORD uResult;
  } cases[] = {{&line, 31992, 0}, {&line, 31993, 38972}, {&box, 15997, 38973}};
  for (const auto& c : cases) {
    std::string body;
    for (int i = 0; i < c.iCount; ++i) body += *c.psShape;
    CFileCGM file(dir.sWrite("many.cgm", Metafile(Picture("P", body))));
    // The set is handed to Parse and still filled during SaveFile, so it has to outlive both
    // calls.
    std::set<std::string> messages;
    file.Parse(CStructCGM::eOutSaveSvg, &messages);
    file.SetSvgOptimizer(true);
    const std::string out = dir.sPath("many.svg");
    file.SaveFile(out, CStructCGM::eOutSaveSvg, nullptr);
    const std::size_t entries = static_cast<std::size_t>(c.iCount) * (c.psShape == &line ? 1 : 2) + 8;
    const std::string count = std::to_string(entries);
    EXPECT_EQ(messages.count(sCgmMsg(metafold_msg::kCautionCGMGraphicContainsStructure, count.c_str())), c.uResult ? 1u : 0u) << count;
    // The document is optimised in every case; the result is reported only
    // for large ones, with the size and element-count figures.
    const std::string svg = sReadAll(out);
    // Thousands of shapes on under 100 lines show that the merge ran, even for the case that
    // reports nothing.
    EXPECT_LT(std::count(svg.begin(), svg.end(), '\n'), 100) << count;
    EXPECT_EQ(messages.count(sCgmMsg(metafold_msg::kGeneratedSVGGraphicNotOptimised)), 0u);
    for (const DWORD id : {38972u, 38973u}) {
      const std::vector<std::string> found = metafold_svg_driver_tests::vMessagesOf(messages, id);
      ASSERT_EQ(found.size(), id == c.uResult ? 1u : 0u) << count << " " << id;
      if (found.empty()) continue;
      const std::string size = "(" + sCgmMessageText(fundel_msg::kFileSize) + " -";
      const std::string elements = "% / " + sCgmMessageText(fundel_msg::kElementCount) + " -99%)";
      EXPECT_NE(found[0].find(size), std::string::npos) << found[0];
      EXPECT_NE(found[0].find(elements), std::string::npos) << found[0];
    }
  }
}

// A binary save must give back the source byte for byte. The copy is then parsed and saved in
// turn, which shows that the written file can be read and loses nothing on a second pass.
TEST(MetafoldSvgDriver, BinaryRoundTrips) {
  CTempDir dir;
  for (const char* name : {"plot_v1.cgm", "plot_v2.cgm", "plot_v3.cgm", "plot_v4.cgm", "markers_v4.cgm",
                           "pair_binary.cgm"}) {
    const std::string source = std::string(ZERAN_METAFOLD_DATA) + "/" + name;
    CFileCGM file(source);
    // The id is 0 when nothing is thrown; the assert below ends the test before a file that failed
    // to parse is saved.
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
  // A clear-text file saved as binary lists the same, its COLOUR VALUE
  // EXTENT of 16-bit components included.
  const std::string clear = sReadAll(std::string(ZERAN_METAFOLD_DATA) + "/pair_clear_text.cgm");
  // Without this element in the sample the comparison below would say nothing about 16-bit
  // components.
  ASSERT_NE(clear.find("COLRVALUEEXT 0 0 0 65535 65535 65535"), std::string::npos);
  CFileCGM text(dir.sWrite("clear.cgm", clear));
  text.Parse(CStructCGM::eOutSaveSvg, nullptr);
  const std::string binary = dir.sPath("from_text.cgm");
  text.SaveFile(binary, CStructCGM::eOutSaveBinary, nullptr);
  CFileCGM back(binary);
  back.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string before, after;
  text.GetStructure(CStructCGM::eOutListParams, before);
  back.GetStructure(CStructCGM::eOutListParams, after);
  // Two empty listings would also be equal, so the listing must be shown to hold something.
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(after, before);
}

TEST(MetafoldSvgText, EscapeAndTransliterate) {
  struct {
    // Single bytes above 7F come out as numeric references: E4 keeps its code, while FF is
    // replaced by the square 25A1.
    const char* pcIn;
    // With true, the spaces in these inputs become no-break spaces, bytes C2 A0, so that leading
    // and repeated ones survive; with false they stay plain.
    bool oKeep;
    // The expected literals are split after A0, because a following a or b would be read as
    // another digit of the hex escape.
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
  // Escaping runs first and escapes the ampersand typed here. The mapping then steps over the
  // resulting entity and converts the letters amp that follow it; their semicolon is kept, hence
  // the two semicolons in a row.
  std::string text = "Abz&amp;J";
  std::string font = "Arial cyrillic";
  sEscapeSvgText(text, false, &font);
  EXPECT_EQ(font, "Arial");
  EXPECT_EQ(text, "&#1040;&#1073;&#1099;&amp;&#1072;&#1085;&#1088;;&#1050;");
  // An ampersand with no semicolon after it ends the mapping: the rest, here x, is copied
  // unchanged.
  std::string open = "iy&x";
  TransliterateCyrillic(open);
  EXPECT_EQ(open, "&#1080;&#1097;&x");
  std::vector<SPoint> from = {{1, 2}, {3, 4}}, to = {{0, 0}};
  // Appends to the target and empties the source: one point plus two makes three.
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
  // The file defines no colour table, so indexes 2 and 3 come from the default one: red for the
  // line, green for the fill.
  EXPECT_NE(svg.find("stroke:#F00"), std::string::npos) << svg;
  EXPECT_NE(svg.find("fill:#0F0"), std::string::npos) << svg;
  EXPECT_EQ(messages.count(sCgmMsg(metafold_msg::kPropertyRedefined, "LineColor")), 1u);
}

TEST(MetafoldSvgDriver, BinarySaveAfterJoiningLines) {
  CTempDir dir;
  // Real VDC: the joined encoding keeps the precision the points were read with.
  const std::string real = cgmw::Elem(1, 3, cgmw::I16(1));
  std::string lines;
  for (const std::vector<double>& xy :
       std::vector<std::vector<double>>{{0, 0, 1, 1}, {1, 1, 2, 0}, {2, 0, 3.5, 3.5}}) {
    std::string p;
    for (double v : xy) p += cgmw::Fx32(v);
    lines += cgmw::Elem(4, 1, p);
  }
  // The two extra bytes after the points belong to no coordinate pair. Joining would lose them, so
  // this line stays separate though it starts where the last one ends.
  const std::string padded = cgmw::Elem(4, 1, cgmw::Fx32(3.5) + cgmw::Fx32(3.5) + cgmw::Fx32(4) + cgmw::Fx32(4) +
                                                 cgmw::I16(0));
  CFileCGM file(dir.sWrite("joined.cgm", cgmw::BegMf("m") + cgmw::MfVersion(1) + real +
                                             Picture("P", lines + padded) + cgmw::EndMf()));
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string svg;
  // The conversion to SVG joins the lines in the element list itself, so the binary save after it
  // writes the joined form. The order matters: saved first, the copy would hold four lines.
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  const std::string copy = dir.sPath("copy.cgm");
  file.SaveFile(copy, CStructCGM::eOutSaveBinary, nullptr);
  CFileCGM back(copy);
  back.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::vector<std::vector<SPoint>> read;
  for (const CStructCGM* e : back.rGetElements())
    if (e->eGetType() == eCGMPolyline) read.push_back(vPoints(static_cast<const CStrctPolyline*>(e)->rvGetPoints()));
  ASSERT_EQ(read.size(), 2u);
  // Each joint is stored twice, and 3.5 shows that fractions survive the joined encoding.
  const std::vector<SPoint> joined = {{0, 0}, {1, 1}, {1, 1}, {2, 0}, {2, 0}, {3.5, 3.5}};
  EXPECT_EQ(read[0], joined);
  // A list whose bytes hold more than its points is not joined.
  EXPECT_EQ(read[1].size(), 2u);
}

TEST(MetafoldSvgDriver, ControlElementsAppliedAgain) {
  CTempDir dir;
  // Header: COLOUR TABLE 2 = blue; picture: SCALING MODE metric 0.5, then
  // LINE COLOUR 2, LINE TYPE dash, a SAVE, a change and a RESTORE.
  const std::string header = cgmw::Elem(5, 34, cgmw::I8(2) + cgmw::I8(0) + cgmw::I8(0) + cgmw::I8(255));
  // The context is saved under id 7 with colour 2, then the colour changes to 3. Blue in the
  // result needs both the table entry and the restore; without the restore colour 3 would be
  // drawn.
  const std::string body = cgmw::Elem(5, 4, cgmw::I8(2)) + cgmw::Elem(5, 2, cgmw::I16(2)) +
                           cgmw::Elem(3, 11, cgmw::I16(7)) + cgmw::Elem(5, 4, cgmw::I8(3)) +
                           cgmw::Elem(3, 12, cgmw::I16(7)) + cgmw::Polyline({0, 0, 50, 50});
  const std::string picture =
      cgmw::BegPic("P") + cgmw::ScalingMetric(0.5) + cgmw::BegPicBody() + body + cgmw::EndPic();
  CFileCGM file(dir.sWrite("control.cgm", Metafile(header + picture)));
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string svg;
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  // Scale 8, metric factor .5: the dash 2.5, 1.5 times 16.
  EXPECT_NE(svg.find("stroke:#00F"), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke-dasharray:40,24"), std::string::npos) << svg;

  // COLOUR VALUE EXTENT of a colour model other than RGB and CMYK stops the
  // conversion (the caller's text is kept as it was).
  const std::string cie = cgmw::Elem(1, 19, cgmw::I16(2)) +
                          cgmw::Elem(1, 10, cgmw::Fx32(0) + cgmw::Fx32(0) + cgmw::Fx32(0));
  // Colour model 2 gets through Parse; it is the save that refuses the extent element.
  CFileCGM lab(dir.sWrite("lab.cgm", Metafile(cie + Picture("P", cgmw::Circle(5, 5, 1)))));
  lab.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string kept = "kept";
  const SThrown thrown = SThrownBy([&] { lab.SaveFile(CStructCGM::eOutSaveSvg, &kept); });
  EXPECT_EQ(thrown.uId, 38903u);
  EXPECT_EQ(thrown.sParam1, "COLRVALUEEXT, Only Colour Model RGB or CMYK supprted.");
  EXPECT_EQ(kept, "kept");
}

// With the optimiser a file is written once, from the text merged in
// memory: its bytes are those of the unoptimised SVG optimised on disk,
// whether paths merged or not.
TEST(MetafoldSvgDriver, OptimisedFileAsOptimisedOnDisk) {
  CTempDir dir;
  std::string apart;  // lines that do not touch: one style, merged
  for (int i = 0; i < 6; ++i) apart += cgmw::Polyline({0, i * 10, 5, i * 10});
  const struct {
    const char* pcName;
    std::string bytes;
  } cases[] = {
      {"apart.cgm", Metafile(Picture("P", apart))},
      {"one.cgm", Metafile(Picture("P", cgmw::Circle(50, 50, 5)))},
      {"plot_v4.cgm", sReadAll(std::string(ZERAN_METAFOLD_DATA) + "/plot_v4.cgm")},
      {"markers_v4.cgm", sReadAll(std::string(ZERAN_METAFOLD_DATA) + "/markers_v4.cgm")},
  };
  bool merged = false, unmerged = false;
  for (const auto& c : cases) {
    const std::string source = dir.sWrite(c.pcName, c.bytes);
    CFileCGM plain(source);
    plain.Parse(CStructCGM::eOutSaveSvg, nullptr);
    const std::string onDisk = dir.sPath(std::string("disk_") + c.pcName + ".svg");
    plain.SaveFile(onDisk, CStructCGM::eOutSaveSvg, nullptr);
    // Read now, because Save below overwrites the same file.
    const std::string raw = sReadAll(onDisk);
    CSvgOptimizer disk(onDisk);
    disk.Optimize();
    // When nothing merged, the file keeps its plain bytes, and the in-memory route has to write
    // the same.
    if (disk.oIsOptimized()) disk.Save();
    (disk.oIsOptimized() ? merged : unmerged) = true;

    // A new object parses the source again, since a save to SVG can join elements in the one used
    // above.
    CFileCGM file(source);
    file.Parse(CStructCGM::eOutSaveSvg, nullptr);
    file.SetSvgOptimizer(true);
    const std::string out = dir.sPath(std::string(c.pcName) + ".svg");
    file.SaveFile(out, CStructCGM::eOutSaveSvg, nullptr);
    const std::string written = sReadAll(out);
    EXPECT_EQ(written, sReadAll(onDisk)) << c.pcName;
    // The output may differ from the plain save only if the optimiser changed something; otherwise
    // it has to stay byte for byte as it was.
    EXPECT_EQ(written != raw, disk.oIsOptimized()) << c.pcName;
  }
  EXPECT_TRUE(merged && unmerged) << "the cases cover both outcomes";
}
