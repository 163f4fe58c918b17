// The paths the conversion writes, taken by the optimiser as they stand:
// which pieces are taken, and that the merged text is the same with them as
// from the text alone, for generated texts and for whole drawings saved
// with the optimiser.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../file/cgm_writer.h"
#include "elements/primitives.h"
#include "metafold/file.h"
#include "svg/optimizer_text.h"
#include "svg/svg_optimizer.h"
#include "svg/svg_test_support.h"

namespace metafold_svg_written_paths_tests {

using SWrittenPath = CSvgOptimizer::SWrittenPath;

std::string sPathEl(const std::string& d, const std::string& style) {
  return "<path d=\"" + d + "\" style=\"" + style + "\"/>\r\n";
}

// A text made piece by piece as the driver makes it, the written paths
// recorded after each piece.
struct SPieceText {
  std::string sText;
  std::vector<SWrittenPath> vWritten;
  void Add(const std::string& piece) {
    const std::size_t begin = sText.size();
    sText += piece;
    metafold_svg_text_merge::RecordWrittenPaths(sText, begin, vWritten);
  }
};

// The merge of the text alone and with its written paths agree in all.
void ExpectSameMerge(const SPieceText& text) {
  metafold_svg_text_merge::STextMerge alone, taken;
  const bool mergedAlone = metafold_svg_text_merge::oMergeInText(text.sText, alone);
  const bool mergedTaken = metafold_svg_text_merge::oMergeInText(text.sText, taken, text.vWritten);
  ASSERT_EQ(mergedTaken, mergedAlone) << text.sText.substr(0, 400);
  if (!mergedAlone) return;
  EXPECT_EQ(taken.sText, alone.sText) << text.sText.substr(0, 400);
  EXPECT_EQ(taken.uNodesBefore, alone.uNodesBefore);
  EXPECT_EQ(taken.uNodesAfter, alone.uNodesAfter);
  EXPECT_EQ(taken.oMerged, alone.oMerged);
  EXPECT_EQ(taken.oLossless, alone.oLossless);
}

// Pieces as the element conversions return them, and some they never
// return, in a generated order.
class CPieceTexts {
 public:
  explicit CPieceTexts(unsigned seed) : mRandom(seed) {}
  SPieceText Text() {
    SPieceText text;
    text.Add(iPick(4) ? "<?xml version=\"1.0\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 6\">\r\n"
                      : "<?xml version=\"1.0\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\">");
    int open = 0;
    for (int i = iPick(30); i > 0; --i) {
      const int kind = iPick(12);
      if (kind == 0 && open < 4) {
        text.Add("<g id=\"g" + std::to_string(i) + "\" class=\"layer\">\r\n");
        ++open;
      } else if (kind == 1 && open > 0) {
        text.Add("</g>\r\n");
        --open;
      } else if (kind == 2) {
        static const char* texts[] = {"<text x=\"1\" y=\"2\">A &amp; B</text>\r\n", "<title>t</title>\r\n",
                                      "<text x=\"1\" y=\"2\">&#xE4;</text>\r\n", "<desc>\xC3\xA4</desc>\r\n",
                                      "<!-- c -->\r\n", "<use x=\"0\" y=\"0\" href=\"#segment_1\"/>\r\n"};
        text.Add(texts[iPick(6)]);
      } else if (kind == 3) {
        text.Add(sOddPath());
      } else {
        std::string piece;
        for (int k = iPick(5) ? 1 : 2; k > 0; --k) piece += sPathEl(sData(), sStyle());
        if (iPick(8) == 0) piece += sOddPath();
        text.Add(piece);
      }
    }
    for (; open > 0; --open) text.Add("</g>\r\n");
    text.Add(iPick(6) ? "</svg>" : "\r\n<defs>\r\n</defs>\r\n</svg>");
    return text;
  }

 private:
  int iPick(int n) { return static_cast<int>(mRandom() % static_cast<unsigned>(n)); }
  std::string sData() {
    static const char* data[] = {"M0,0L10,10", "M1.5,2L3,4z", "", "M5,5", "M0,0L1,1L2,0z"};
    return iPick(60) == 0 ? "M" + std::string(20000, '7') : data[iPick(5)];
  }
  std::string sStyle() {
    static const char* styles[] = {"fill:none;stroke:#000", "fill:none;stroke:#000", "fill:#F00;fill-rule:evenodd",
                                   "fill:#00F", "", "fill:url(#hatch1);stroke:none"};
    return styles[iPick(6)];
  }
  // Paths the conversion's plain form does not cover.
  std::string sOddPath() {
    static const char* odd[] = {
        "<path d=\"M0,0L1,1\" style=\"fill:none;stroke:#000\" transform=\"scale(2)\"/>\r\n",
        "<path d=\"M0,0L1,1z\" style=\"fill:none;stroke:#F00\" class=\"hotspot\"/>\r\n",
        "<path d=\"M0,0\" style=\"font-family:&quot;A&quot;;fill:none\"/>\r\n",
        "<path d=\"M0,0\tL1,1\" style=\"fill:none;stroke:#000\"/>\r\n",
        "<path style=\"fill:none;stroke:#000\" d=\"M3,3L4,4\"/>\r\n",
        "<path d=\"M0,0\" style=\"fill:none\"></path>\r\n",
        "<path d='M0,0' style=\"fill:none\"/>\r\n",
    };
    return odd[iPick(7)];
  }
  std::mt19937 mRandom;
};

std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A generated drawing: pictures of polylines, circles, filled arcs and
// texts in a few colours and widths, segments among them.
std::string sDrawing(std::mt19937& random) {
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string pictures;
  for (int p = pick(3) + 1; p > 0; --p) {
    std::string body;
    for (int i = pick(60); i > 0; --i) {
      switch (pick(8)) {
        case 0: body += cgmw::Elem(5, 4, cgmw::I8(pick(3) + 1)); break;  // line colour index
        case 1: body += cgmw::LineWidth(pick(3) + 0.5); break;
        case 2: body += cgmw::Circle(pick(100), pick(100), pick(20) + 1); break;
        case 3: {
          std::string arc;
          for (int v : {pick(90), pick(90), pick(90), pick(90), pick(90), pick(90), 1, 0, 0, 1, pick(2)})
            arc += cgmw::I16(v);
          body += cgmw::Elem(5, 22, cgmw::I16(1)) + cgmw::Elem(4, 19, arc);
          break;
        }
        case 4: body += cgmw::Text(pick(100), pick(100), pick(4) ? "Ab" : "\xE4<&"); break;
        default: {
          std::vector<int> points;
          for (int k = 2 * (pick(4) + 2); k > 0; --k) points.push_back(pick(100));
          body += cgmw::Polyline(points);
        }
      }
    }
    pictures += cgmw::BegPic("P" + std::to_string(p)) + cgmw::BegPicBody() + body + cgmw::EndPic();
  }
  return cgmw::BegMf("m") + cgmw::MfVersion(1) + cgmw::VdcExt(0, 0, 100, 100) + pictures + cgmw::EndMf();
}

// The SVG file a drawing is saved to with the optimiser, against the
// optimiser run over the text its conversion writes.
void ExpectSameFile(const CTempDir& dir, const std::string& path, const std::string& label) {
  CFileCGM saved(path);
  saved.Parse(CStructCGM::eOutSaveSvg, nullptr);
  saved.SetSvgOptimizer(true);
  const std::string out = dir.sPath("saved.svg");
  saved.SaveFile(out, CStructCGM::eOutSaveSvg, nullptr);
  CFileCGM converted(path);
  converted.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string text;
  converted.SaveFile(CStructCGM::eOutSaveSvg, &text);
  CSvgOptimizer optimizer(text, CSvgOptimizer::eSource::eText);
  optimizer.Optimize();
  if (optimizer.oIsOptimized()) optimizer.Save();
  EXPECT_EQ(sReadAll(out), optimizer.rsGetSvg()) << label;
}

}  // namespace metafold_svg_written_paths_tests

TEST(MetafoldSvgWrittenPaths, WhichPiecesAreTaken) {
  const auto sPathEl = metafold_svg_written_paths_tests::sPathEl;
  const std::string plain = sPathEl("M0,0L1,1", "fill:none;stroke:#000");
  struct {
    std::string sPiece;
    std::size_t uTaken;
  } cases[] = {
      {plain, 1},
      {plain + plain, 2},
      {sPathEl("", ""), 1},
      {plain + "<path d=\"M0,0\" style=\"fill:none\" class=\"hotspot\"/>\r\n" + plain, 1},
      {"</g>\r\n" + plain, 0},
      {"<path d=\"M0,0\" style=\"fill:none\" transform=\"scale(2)\"/>", 0},
      {sPathEl("M0,0", "font-family:&quot;A&quot;"), 0},
      {sPathEl("M0,0\r\nL1,1", "fill:none"), 0},
      {sPathEl("M\xC3\xA4", "fill:none"), 0},
      {"<path d=\"M0,0\" style=\"fill:none\">", 0},
      {"<path d=\"M0,0\" style=\"fill:none", 0},
      // A value the merge leaves to the document layer for its length.
      {sPathEl("M" + std::string(1000001, '1'), "fill:none"), 0},
  };
  for (const auto& c : cases) {
    std::vector<CSvgOptimizer::SWrittenPath> written;
    const std::string text = "<g>" + c.sPiece;
    metafold_svg_text_merge::RecordWrittenPaths(text, 3, written);
    EXPECT_EQ(written.size(), c.uTaken) << c.sPiece.substr(0, 100);
    for (const CSvgOptimizer::SWrittenPath& path : written) {
      EXPECT_EQ(text.compare(path.uBegin, 9, "<path d=\""), 0);
      EXPECT_EQ(text.compare(path.uDataEnd, 9, "\" style=\""), 0);
      EXPECT_EQ(text.compare(path.uStyleEnd, 3, "\"/>"), 0);
    }
  }
}

TEST(MetafoldSvgWrittenPaths, LinesAndArcsNoteWhatTheyWrote) {
  // Line states: caps, joins, dashes (with the auxiliary path under them),
  // widths (0 writes nothing), transparent lines; open, closed and
  // repeated points. Arcs about a centre, either way round, of no angle (a
  // circle), with a zero vector (nothing), and closed (noting nothing).
  // What an element notes is what the text shows, and it writes what its
  // conversion returns.
  std::mt19937 random(2026);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto expectNoted = [](CStructCGM& element) {
    std::string out = "<g>";
    std::vector<CSvgOptimizer::SWrittenPath> noted, found;
    element.AppendSVG(out, &noted);
    EXPECT_EQ(out.substr(3), element.sConvertSVG());
    metafold_svg_text_merge::RecordWrittenPaths(out, 3, found);
    if (noted.empty()) return;
    ASSERT_EQ(noted.size(), found.size()) << out;
    for (std::size_t k = 0; k < noted.size(); ++k) {
      EXPECT_EQ(noted[k].uBegin, found[k].uBegin) << out;
      EXPECT_EQ(noted[k].uDataEnd, found[k].uDataEnd) << out;
      EXPECT_EQ(noted[k].uStyleEnd, found[k].uStyleEnd) << out;
    }
  };
  std::size_t arcsNoted = 0;
  for (int i = 0; i < 400 && !HasFailure(); ++i) {
    CSvgState t;
    t.S.iLineCap = pick(5);
    t.S.iLineJoin = pick(5);
    t.S.iLineType = pick(6);
    t.S.oTransparency = pick(3) != 0;
    t.S.iAuxColor = pick(3);
    t.S.iLineColor = pick(3);
    t.S.dLineWidth = pick(4) * 0.5;
    std::vector<SPoint> points;
    for (int k = pick(5) + 1; k > 0; --k) points.push_back(SPoint(pick(3) * 10.5, pick(3) * 20));
    if (pick(3) == 0) points.push_back(points.front());
    CStrctPolyline line(points, t.S);
    expectNoted(line);
    const double vectors[4] = {pick(3) - 1.0, pick(3) - 1.0, pick(3) - 1.0, pick(3) - 1.5};
    const SPoint centre(pick(3) * 10.5, pick(3) * 20);
    const double radius = pick(3) * 12.25;
    CStrctCircArcCenter arc(centre, vectors[0], vectors[1], vectors[2], vectors[3], radius, t.S,
                            pick(2) ? eCGMCircularArcCentre : eCGMCircularArcCentreReversed, 0);
    std::vector<CSvgOptimizer::SWrittenPath> noted;
    std::string out;
    arc.AppendSVG(out, &noted);
    arcsNoted += noted.size();
    expectNoted(arc);
    CStrctCircArcCenterClose closed(centre, vectors[0], vectors[1], vectors[2], vectors[3], radius, pick(2), t.S);
    noted.clear();
    closed.AppendSVG(out, &noted);
    EXPECT_TRUE(noted.empty());
    expectNoted(closed);
  }
  EXPECT_GT(arcsNoted, 100u);
}

TEST(MetafoldSvgWrittenPaths, TheSameMergeAsFromTheTextAlone) {
  using metafold_svg_written_paths_tests::ExpectSameMerge;
  using metafold_svg_written_paths_tests::SPieceText;
  metafold_svg_written_paths_tests::CPieceTexts texts(20261220);
  for (int i = 0; i < 2000 && !HasFailure(); ++i) ExpectSameMerge(texts.Text());
  // A piece that leaves a start tag open: a path after it is no element.
  SPieceText open;
  for (const char* piece : {"<?xml version=\"1.0\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\">", "<g id=\"a\" ",
                            "<path d=\"M0,0\" style=\"fill:none\"/>", "></g></svg>"})
    open.Add(piece);
  ExpectSameMerge(open);
}

TEST(MetafoldSvgWrittenPaths, DrawingsSavedWithTheOptimiser) {
  using metafold_svg_written_paths_tests::ExpectSameFile;
  CTempDir dir;
  for (const char* name : {"plot_v1.cgm", "plot_v2.cgm", "plot_v3.cgm", "plot_v4.cgm", "markers_v4.cgm",
                           "pair_binary.cgm", "pair_clear_text.cgm"})
    ExpectSameFile(dir, std::string(ZERAN_METAFOLD_DATA) + "/" + name, name);
  std::mt19937 random(1220);
  for (int i = 0; i < 60 && !HasFailure(); ++i) {
    const std::string drawing = metafold_svg_written_paths_tests::sDrawing(random);
    ExpectSameFile(dir, dir.sWrite("drawing.cgm", drawing), "drawing " + std::to_string(i));
  }
}
