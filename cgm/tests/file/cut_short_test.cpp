// Files cut short: a metafile whose data end before END METAFILE is an error
// naming where it ends, in both encodings and every parse mode, wherever the
// cut falls; the whole file parses.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../cgm_test_support.h"
#include "cgm_writer.h"
#include "fundel/numbers.h"
#include "metafold/file.h"
#include "temp_folder.h"

namespace {

// One drawing in both encodings.
struct SDrawing {
  // Both describe the same pictures, apart from the hotspots and comments that only one of them
  // has.
  std::string sBinary, sText;
};

// A seeded drawing: pictures of lines (short and long form), circles,
// texts with terminators and quotes inside, line widths and figures; the
// binary one with hotspots, the clear-text one with comments.
SDrawing Generate(unsigned seed) {
  // The engine gives the same numbers everywhere, but the distribution is left to the standard
  // library, so a seed repeats its drawing only with the same library.
  std::mt19937 random(seed);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  SDrawing d;
  d.sBinary = cgmw::BegMf("m" + std::to_string(seed)) + cgmw::MfVersion(1) + cgmw::VdcExt(0, 0, 1000, 800);
  d.sText = "BEGMF 'm" + std::to_string(seed) + "';\nMFVERSION 1;\nVDCEXT 0 0 1000 800;\n";
  const int pictures = pick(1, 3);
  for (int p = 0; p < pictures; ++p) {
    const std::string name = "p" + std::to_string(p);
    d.sBinary += cgmw::BegPic(name) + cgmw::BegPicBody();
    d.sText += "BEGPIC '" + name + "';\nBEGPICBODY;\n";
    const int elements = pick(3, 12);
    for (int e = 0; e < elements; ++e) {
      switch (pick(0, 5)) {
        case 0: {
          // 2 to 20 points are 8 to 80 parameter bytes, which covers both header forms.
          std::vector<int> xy(2 * static_cast<std::size_t>(pick(2, 20)));
          std::string text = "LINE";
          // Stores the value in xy and writes it to the text in one step, so both encodings get
          // the same number.
          for (int& v : xy) text += " " + std::to_string(v = pick(0, 999));
          d.sBinary += cgmw::Polyline(xy);
          d.sText += text + ";\n";
          break;
        }
        case 1: {
          // Drawn into variables, one after the other, because both encodings need the same values
          // and the order in which function arguments are evaluated is not fixed.
          const int x = pick(0, 999), y = pick(0, 799), r = pick(1, 200);
          d.sBinary += cgmw::Circle(x, y, r);
          d.sText += "CIRCLE " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(r) + ";\n";
          break;
        }
        case 2: {
          const int x = pick(0, 999), y = pick(0, 799);
          // The ending puts a semicolon and a slash inside the quotes, where they must not end the
          // element. With 0 to 40 letters in front, the binary parameters run from 13 to 53 bytes,
          // again covering both header forms.
          const std::string s = std::string(static_cast<std::size_t>(pick(0, 40)), 'a') + "; it/s";
          d.sBinary += cgmw::Text(x, y, s);
          d.sText += "TEXT " + std::to_string(x) + " " + std::to_string(y) + " final '" + s + "';\n";
          break;
        }
        case 3: {
          const int w = pick(1, 9);
          d.sBinary += cgmw::LineWidth(w);
          // The comment holds the same two characters, so a cut can also fall within a comment
          // that looks like it has finished an element.
          d.sText += "LINEWIDTH " + std::to_string(w) + "; % width; of / lines %\n";
          break;
        }
        case 4:
          d.sBinary += cgmw::BegFig() + cgmw::Circle(5, 5, 5) + cgmw::EndFig();
          d.sText += "BEGFIGURE;\nCIRCLE 5 5 5;\nENDFIGURE;\n";
          break;
        default: {
          const std::string id = "hs" + std::to_string(e);
          d.sBinary += cgmw::BegAps(id, "grobject") + cgmw::ApsAttrStr("name", "N" + id) + cgmw::EndAps();
          break;
        }
      }
    }
    d.sBinary += cgmw::EndPic();
    d.sText += "ENDPIC;\n";
  }
  d.sBinary += cgmw::EndMf();
  // No newline follows, so the longest cut of the text removes the final semicolon itself.
  d.sText += "ENDMF;";
  return d;
}

struct CCgmFile {
  // Must stay before Path, whose initialiser uses it.
  CTempFolder Folder;
  std::string Path = Folder / "f.cgm";
  // Overwrites the one file and reads it with a new CFileCGM, so nothing carries over from the cut
  // before. A uId of 0 in the result means that nothing was thrown.
  SThrown Parse(const std::string& bytes, CStructCGM::eOutput output) {
    PutFile(Path, bytes);
    CFileCGM file(Path);
    std::set<std::string> messages;
    return SThrownBy([&] { file.Parse(output, &messages); });
  }
};

const CStructCGM::eOutput kModes[] = {CStructCGM::eOutSaveSvg, CStructCGM::eOutParseHotspots,
                                      CStructCGM::eOutParseDescriptors};

}  // namespace

TEST(MetafoldCutShort, EveryCutOfAGeneratedFileIsAnError) {
  CCgmFile file;
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const SDrawing drawing = Generate(seed);
    for (const std::string* bytes : {&drawing.sBinary, &drawing.sText}) {
      // Compares addresses, not contents, to tell which of the two strings this round uses.
      const bool text = bytes == &drawing.sText;
      for (CStructCGM::eOutput mode : kModes)
        ASSERT_EQ(file.Parse(*bytes, mode).uId, 0u) << "seed " << seed << (text ? " text" : " binary") << " whole";
      // Every cut in the full parse, every fifth in the others (a parse costs a file).
      for (std::size_t cut = 1; cut < bytes->size(); ++cut)
        for (CStructCGM::eOutput mode : kModes) {
          if (mode != CStructCGM::eOutSaveSvg && cut % 5 != 0) continue;
          const SThrown thrown = file.Parse(bytes->substr(0, cut), mode);
          // BEGMF has five characters. A shorter text is not recognised as a metafile at all,
          // while a binary file cut after one byte already counts as cut short.
          const DWORD expected = text && cut < 5 ? 38900u : 38901u;  // the start sequence cut itself
          // ASSERT ends the test at the first failure; otherwise one mistake could be reported for
          // every cut that follows.
          ASSERT_EQ(thrown.uId, expected) << "seed " << seed << (text ? " text" : " binary") << " cut at " << cut
                                          << " mode " << mode;
        }
    }
  }
}

// The reason names the innermost open structure and where the data end.
TEST(MetafoldCutShort, TheReasonNamesTheOpenStructureAndTheEnd) {
  using namespace cgmw;
  const std::string head = BegMf("m") + MfVersion(1);
  // Left open on purpose, so that each case decides whether to close it.
  const std::string picture = BegPic("p") + BegPicBody() + Polyline({0, 0, 1, 1});
  const struct {
    const char* name;
    std::string bytes;
    // Closing the picture leaves the metafile as the innermost open structure. The cut text record
    // names the picture around it and not LINE itself.
    const char* structure;
  } cases[] = {
      {"binary without END METAFILE", head + picture + EndPic(), "BEGMF"},
      {"binary cut in a picture", head + picture, "BEGPIC"},
      {"binary cut in a figure", head + picture + BegFig(), "BEGFIGURE"},
      {"text without END METAFILE", "BEGMF 'm'; BEGPIC 'p'; BEGPICBODY; LINE 0 0 1 1; ENDPIC;", "BEGMF"},
      {"text cut in a picture", "BEGMF 'm'; BEGPIC 'p'; BEGPICBODY; LINE 0 0 1 1;", "BEGPIC"},
      {"text cut in a record", "BEGMF 'm'; BEGPIC 'p'; BEGPICBODY; LINE 0 0 1", "BEGPIC"},
  };
  CCgmFile file;
  for (const auto& c : cases) {
    const SThrown thrown = file.Parse(c.bytes, CStructCGM::eOutSaveSvg);
    EXPECT_EQ(thrown.uId, 38901u) << c.name;
    EXPECT_EQ(thrown.sParam1, c.structure) << c.name;
    // The position is the size of the whole input in hex, not the start of the last element.
    EXPECT_EQ(thrown.sParam2, sGetStrHexA(static_cast<DWORD>(c.bytes.size()))) << c.name;
  }
}
