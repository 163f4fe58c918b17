// Graphic and multimedia records: the search, presence, size analysis, PNG
// conversion, the hotspot readers of CGM and SVG files and the data set's
// passes over them, on files the tests write.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "input/graph.h"
#include "library/message_ids.h"
#include "metafold/message_ids.h"
#include "pictavo/image_api.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"

namespace graph_test {

// A baseline TIFF of pages of 8-bit grey pixels, uncompressed: the pixels of
// every page first, then one directory per page.
std::string sTiffPages(unsigned pages, std::uint32_t width, std::uint32_t height) {
  // "II" marks little-endian byte order, which is why both helpers below put the low byte first.
  std::string bytes = "II";
  auto put16 = [&bytes](std::uint32_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&put16](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  const std::uint32_t pageBytes = width * height;
  // The eight header bytes and the pixels come first, plus one byte when the pixels are odd in
  // number, so that the directories start at an even offset. Three pages of 6 by 4 give 24 bytes a
  // page and 8 + 72 = 80; the header's offset field points there.
  const std::uint32_t dataEnd = 8 + pages * pageBytes + (pages * pageBytes) % 2;
  // A directory is a two-byte entry count, nine entries of twelve bytes and the four-byte offset
  // of the next one, 114 bytes in all. An entry added to the table below must change the 9 here
  // and in the count written, or the offsets go wrong.
  const std::uint32_t ifdBytes = 2 + 9 * 12 + 4;
  put16(42);
  put32(dataEnd);
  // Each page gets a grey of its own, 20, 80 and 140 for three pages, as one strip that begins at
  // 8 + page * pageBytes, the offset its directory states.
  for (unsigned page = 0; page < pages; ++page) bytes.append(pageBytes, static_cast<char>(page * 60 + 20));
  if (bytes.size() % 2 != 0) bytes += '\0';
  for (unsigned page = 0; page < pages; ++page) {
    // Tag, field type and value of each entry, in rising tag order as TIFF demands. Type 3 is a
    // 16-bit and type 4 a 32-bit value.
    const std::uint32_t entries[][3] = {{256, 4, width},           {257, 4, height}, {258, 3, 8},
                                        {259, 3, 1},               {262, 3, 1},      {273, 4, 8 + page * pageBytes},
                                        {277, 3, 1},               {278, 4, height}, {279, 4, pageBytes}};
    put16(9);
    for (const auto& e : entries) {
      put16(e[0]);
      put16(e[1]);
      put32(1);
      // The value field has four bytes whatever the type: a 16-bit value sits in the first two and
      // zeros fill the rest, which keeps the entry at twelve bytes.
      if (e[1] == 3) {
        put16(e[2]);
        put16(0);
      } else {
        put32(e[2]);
      }
    }
    // Zero ends the chain of directories. With three pages of 6 by 4 they lie at 80, 194 and 308.
    put32(page + 1 == pages ? 0 : dataEnd + (page + 1) * ifdBytes);
  }
  return bytes;
}

// A clear-text CGM whose picture spans x by y with the named hotspots.
std::string sCgm(double x, double y, const std::vector<std::string>& hotspots) {
  std::string text = "BEGMF 'm'; MFVERSION 1; BEGPIC 'p'; VDCEXT 0 0 " + std::to_string(x) + " " + std::to_string(y) +
                     "; BEGPICBODY; LINE 0 0 1 1; ";
  // The ids count up as h1, h2 and so on in the order of the names, so a test can look a hotspot
  // up by id. A name goes in unescaped and must hold neither kind of quote.
  int id = 0;
  for (const std::string& name : hotspots)
    text += "BEGAPS 'h" + std::to_string(++id) + "' 'grobject' stlist; APSATTR 'name' \"14 1 '" + name +
            "'\"; APSATTR 'region' \"11 1 1 16 4 0 0 1 1\"; BEGAPSBODY; ENDAPS; ";
  return text + "ENDPIC; ENDMF;";
}

// The fixture gives each test its own folder tree, with inputs below in/Images and results below
// out/PNG and out/SVG, and a run whose settings the graphics read.
class GraphTest : public ::testing::Test {
 protected:
  GraphTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    ResetPubDllStop();
    // The folders must exist before a test writes, since an output stream creates files but no
    // folders. This also makes in/Images itself.
    std::filesystem::create_directories(mDir.sPath("in/Images/sub"));
    std::filesystem::create_directories(mDir.sPath("out/PNG"));
    std::filesystem::create_directories(mDir.sPath("out/SVG"));
    // Both destinations are static, shared by all graphics of the process, so they are pointed at
    // this test's folder before a graphic is made.
    CGraph::SetDstPathPNG(sToWString(mDir.sPath("out/PNG")));
    CGraphHotspotsCGM::gmsDstPathSVG = sToWString(mDir.sPath("out/SVG"));
  }
  // The destructor's body runs before the members go, so the clean-up still finds the run and the
  // temporary folder in place.
  ~GraphTest() override { CGraph::CleanUp(); }

  // The name is joined with a backslash even where the folder has slashes; the search accepts that
  // and gives back paths with slashes, as the expected parts of paths show.
  std::wstring sIn(const std::string& name) const { return sToWString(mDir.sPath("in/Images")) + L"\\" + sToWString(name); }
  std::string sWrite(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps the bytes as given, and an existing file of the name is overwritten. The
    // stream closes on return, so the caller can read the file at once.
    std::ofstream out(mDir.sPath("in/Images/" + name), std::ios::binary);
    out << bytes;
    return mDir.sPath("in/Images/" + name);
  }
  // A raster picture saved by the image facade.
  void SaveImage(const std::string& name, DWORD type, DWORD width = 12, DWORD height = 8) const {
    // The type is used for both the picture and the saving, and callers match it to the name: 4
    // with .png, 6 with .tif and .tiff, 11 with .jp2. A failed assertion leaves only this helper,
    // and the calling test goes on.
    CxImageAPI image(width, height, 24, type);
    ASSERT_TRUE(image.Save(mDir.sPath("in/Images/" + name).c_str(), type)) << image.GetLastErrorMsg();
  }
  static std::size_t uCount(const CRecordingListener& listener, eMessageType type, DWORD id) {
    std::size_t n = 0;
    for (const SMsgEvent& e : listener.mvEvents) n += e.eType == type && e.uId == id ? 1 : 0;
    return n;
  }
  static std::wstring sText(const CRecordingListener& listener, DWORD id) {
    // The first event of the id counts, whatever its type. An empty result can mean that no such
    // message came, which the callers use to check for its absence.
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.uId == id) return e.sText;
    return L"";
  }
  // What a graphic of a run of the kind reads.
  SGraphRun Run(eCreation kind = CREA_NEW) const {
    // Only a check run and an HTML preview run set a flag of their own; with any other kind, such
    // as the default, both stay false.
    SGraphRun run;
    run.pSettings = mRun.pCGetPubSets();
    run.oCheck = kind == CREA_CHECK;
    run.oPreviewHTML = kind == CREA_PrvwHTML;
    run.oUnitTest = mRun.oIsUTest();
    return run;
  }
  void SetTocList(bool on) {
    // The list structure makes the search go down into the subfolders; with the other one it stays
    // in the named folder. Tests set it before they make the graphic.
    mRun.pCGetPubSetsNotConst()->rGetIniTOC().SetTocStruct(on ? TOCSTRUCT_TOCLIST : TOCSTRUCT_TOC);
  }

  // The order of the members matters: mRun is built from mJob and so must follow it, and the
  // members are destroyed in reverse, the run before the folder.
  CHubReset mReset;
  CTempDir mDir;
  SPublish mJob;
  CPubMain mRun;
};

TEST_F(GraphTest, SearchFindsNamesWithoutCaseAndTheFirstOfATree) {
  sWrite("icn-a.tiff", "x");
  sWrite("sub/dup.png", "x");
  std::filesystem::create_directories(mDir.sPath("in/Images/aaa"));
  sWrite("aaa/dup.png", "y");
  sWrite("dup.png", "z");
  sWrite("noext", "x");
  sWrite("empty.png", "");
  {
    CRecordingListener listener;
    // The name is asked for in capitals, and the graphic takes on the spelling on the disk.
    CGraph graphic(sIn("ICN-A.TIFF"), Run());
    EXPECT_TRUE(graphic.oExists());
    EXPECT_EQ(graphic.rsGetFile(), L"icn-a.tiff");
    EXPECT_NE(graphic.rsGetFileComplete().find(L"icn-a.tiff"), std::wstring::npos);
    EXPECT_TRUE(graphic.oMustBeConverted(eConvIMG2PNG));
    EXPECT_FALSE(graphic.oMustBeConverted(eConvCGM2SVG));
    EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kGraphicMediaFoundMoreThan));
  }
  struct SCase {
    const char* name;
    bool tree;
    bool exists, defect;
    const wchar_t* file;
    const char* within;  // part of the complete path
    bool twice;
  } cases[] = {
      {"dup.png", false, true, false, L"dup.png", "Images/dup.png", false},
      // The folder first, then the subfolders by name.
      {"dup.png", true, true, false, L"dup.png", "Images/dup.png", true},
      {"noext", false, true, false, L"noext.", "noext", false},
      {"empty.png", false, true, true, L"empty.png", "empty.png", false},
      {"missing.png", false, false, true, L"missing.png", "missing.png", false},
      {"..", false, false, true, L"..", "", false},
  };
  // Each case makes a graphic and a medium from the same name, as both must find the same file. A
  // missing and an empty file are both defect, but only the empty one exists, and a name without
  // extension comes back with a dot at its end.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetTocList(c.tree);
    // One listener hears both objects, so a name found more than once in the tree gives two
    // warnings, one from each.
    CRecordingListener listener;
    CGraph graphic(sIn(c.name), Run());
    CMedia medium(sIn(c.name), mRun.pCGetPubSets());
    EXPECT_EQ(graphic.oExists(), c.exists);
    EXPECT_EQ(graphic.oIsDefect(), c.defect);
    EXPECT_EQ(graphic.rsGetFile(), c.file);
    EXPECT_NE(sToString(graphic.rsGetFileComplete()).find(c.within), std::string::npos);
    EXPECT_EQ(medium.oExists(), c.exists);
    EXPECT_EQ(medium.oIsDefect(), c.defect);
    EXPECT_EQ(medium.rsGetFile(), c.file);
    EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kGraphicMediaFoundMoreThan), c.twice ? 2u : 0u);
    EXPECT_TRUE(medium.rsGetMP4File().empty());
    EXPECT_TRUE(medium.rsGetDstFile().empty());
    EXPECT_EQ(medium.uGetSizeX() + medium.uGetSizeY(), 0u);
  }
  // In a tree the subfolder "aaa" comes before "sub".
  SetTocList(true);
  sWrite("sub/only.png", "1");
  sWrite("aaa/only.png", "2");
  // Neither copy lies in the folder itself, and the one in "sub" was written first, so the result
  // shows the order by name and not the order of writing.
  CGraph inTree(sIn("only.png"), Run());
  EXPECT_NE(sToString(inTree.rsGetFileComplete()).find("aaa/only.png"), std::string::npos);
}

TEST_F(GraphTest, ParseAndAnalyseReportMissingWrongTypedAndDoubleUse) {
  SaveImage("pic.png", 4);
  // The copy keeps its PNG content under a .jpg name, which gives the contradiction between
  // extension and real type.
  std::filesystem::copy_file(mDir.sPath("in/Images/pic.png"), mDir.sPath("in/Images/fake.jpg"));
  sWrite("zero.tif", "");
  sWrite("doc.pdf", "%PDF-1.4 x");
  struct SCase {
    const char* name;
    bool figureAndSymbol;
    bool missing;      // 36154 in the parse pass
    double x, y;
    const wchar_t* dst;
    const wchar_t* wrongType;  // text of 36745, empty for none
  } cases[] = {
      {"pic.png", false, false, 12, 8, L"pic.png", L""},
      {"fake.jpg", true, false, 0, 0, L"", L"'fake.jpg' has an invalid file extension'.jpg' (real file type is '.png')"},
      {"zero.tif", false, true, 0, 0, L"", L""},
      {"doc.pdf", false, false, 0, 0, L"", L""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingListener listener;
    CGraph graphic(sIn(c.name), Run());
    if (c.figureAndSymbol) {
      graphic.SetGrfTypeFigure();
      graphic.SetGrfTypeSymbol();
    }
    // Parsing and analysing return true for a missing input as well; what went wrong shows only in
    // the messages and in the values left at zero or empty.
    EXPECT_TRUE(CGraph::oParse(&graphic));
    EXPECT_EQ(listener.oHas(MSG_ERROR, pressel_msg::kGraphicMissingInputData), c.missing);
    EXPECT_TRUE(CGraph::oAnalyse(&graphic));
    EXPECT_EQ(listener.oHas(MSG_WARN, pressel_msg::kGraphicUsedAsFigureSymbol), c.figureAndSymbol);
    EXPECT_EQ(graphic.dGetSizeX(), c.x);
    EXPECT_EQ(graphic.dGetSizeY(), c.y);
    EXPECT_EQ(graphic.rsGetDstFile(), c.dst);
    const std::wstring wrong = sText(listener, pressel_msg::kGraphicFileInvalidFileExtension);
    // Both checks are needed: an empty expected text is found in any string, so only the first one
    // catches a message that should not have come.
    EXPECT_EQ(wrong.empty(), std::wstring(c.wrongType).empty()) << sToString(wrong);
    EXPECT_NE(wrong.find(c.wrongType), std::wstring::npos) << sToString(wrong);
    // None of the four needs a conversion, not even the empty .tif, although a .tiff with content
    // does.
    EXPECT_FALSE(graphic.oMustBeConverted(eConvIMG2PNG));
  }
  // A PDF graphic is registered with the PDF files of its data set; an
  // empty one is not.
  CPubDataSet& set = *mRun.pCGetDataSet();
  // The set of PDF files is keyed by the complete path, so the test looks the graphic up by
  // rsGetFileComplete and not by its bare name.
  const CGraph* registered = set.pCAddGraphic(sToWString(mDir.sPath("in/Images")), L"doc.pdf");
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(set.rwGetPdfFiles().count(registered->rsGetFileComplete()), 1u);
  sWrite("empty.pdf", "");
  const CGraph* empty = set.pCAddGraphic(sToWString(mDir.sPath("in/Images")), L"empty.pdf");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(set.rwGetPdfFiles().count(empty->rsGetFileComplete()), 0u);
  CGraph pdf(sIn("doc.pdf"), Run());
  // The preview switch names the file below the folder, unchecked.
  pdf.UsePreviewGIF(L"..\\Images");
  EXPECT_EQ(pdf.rsGetDstFile(), L"..\\Images\\doc.pdf");
}

TEST_F(GraphTest, RasterConversionToPng) {
  sWrite("pages.tif", sTiffPages(3, 6, 4));
  SaveImage("one.tif", 6);
  SaveImage("wave.jp2", 11);
  sWrite("broken.tif", "II*\0garbage");
  struct SCase {
    const char* name;
    bool multiPage, defect, failed;
    const char* png;
  } cases[] = {
      {"pages.tif", true, false, false, "pages.png"},
      {"one.tif", false, false, false, "one.png"},
      {"wave.jp2", false, false, false, "wave.png"},
      {"broken.tif", false, true, true, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingListener listener;
    CGraph graphic(sIn(c.name), Run());
    // The need for a conversion is settled before the content is decoded, so the broken file
    // passes here too and fails only in the conversion.
    ASSERT_TRUE(graphic.oMustBeConverted(eConvIMG2PNG));
    // The conversion returns true even when it fails; the failure shows as a defect graphic and an
    // error message.
    EXPECT_TRUE(CGraph::oIMG2PNG(&graphic));
    EXPECT_EQ(listener.oHas(MSG_WARN, pressel_msg::kTIFGraphicConsistsMultiplePages), c.multiPage);
    EXPECT_EQ(graphic.oIsDefect(), c.defect);
    EXPECT_EQ(listener.oHas(MSG_ERROR, pressel_msg::kConversionRasterGraphicFailed), c.failed);
    if (c.png != nullptr) {
      // The name is relative, the output folder's own name and the file, not the full path the
      // picture is written to.
      EXPECT_EQ(graphic.rsGetPNGFile(), L"PNG/" + sToWString(c.png));
      CxImageAPI written(mDir.sPath(std::string("out/PNG/") + c.png).c_str(), 4);
      EXPECT_TRUE(written.IsValid());
      // Several pages only give a warning: the conversion goes on and the PNG holds a single
      // frame.
      EXPECT_EQ(written.GetNumFrames(), 1);
    }
  }
  // A check run encodes in memory only.
  std::filesystem::remove(mDir.sPath("out/PNG/one.png"));
  CGraph checked(sIn("one.tif"), Run(CREA_CHECK));
  EXPECT_TRUE(CGraph::oIMG2PNG(&checked));
  EXPECT_FALSE(checked.oIsDefect());
  EXPECT_EQ(checked.rsGetPNGFile(), L"PNG/one.png");
  EXPECT_FALSE(std::filesystem::exists(mDir.sPath("out/PNG/one.png")));
}

TEST_F(GraphTest, TwoGraphicsWithOneOutputAreAnErrorInTheDataSetsOrder) {
  // Both names lead to a.png. The sizes differ, 12 by 8 against 20 by 20, so the width of the
  // written picture tells which graphic it came from.
  SaveImage("a.tif", 6);
  SaveImage("a.tiff", 6, 20, 20);
  CPubDataSet& set = *mRun.pCGetDataSet();
  const std::wstring folder = sToWString(mDir.sPath("in/Images"));
  // a.tiff is added first although a.tif sorts before it, so the outcome shows that the order of
  // adding decides who keeps the output.
  ASSERT_NE(set.pCAddGraphic(folder, L"a.tiff"), nullptr);
  ASSERT_NE(set.pCAddGraphic(folder, L"a.tif"), nullptr);
  CRecordingListener listener;
  set.ConvertToPNG(sToWString(mDir.sPath("out/PNG")));
  const CGraph* first = set.pCFindGraphic(L"a.tiff");
  const CGraph* second = set.pCFindGraphic(L"a.tif");
  EXPECT_FALSE(first->oIsDefect());
  EXPECT_TRUE(second->oIsDefect());
  EXPECT_TRUE(second->rsGetPNGFile().empty());
  // The message names the graphic that failed first and then the one that already holds the
  // output.
  const std::wstring error = sText(listener, pressel_msg::kConversionRasterGraphicFailed);
  EXPECT_NE(error.find(L"'a.tif' and 'a.tiff'"), std::wstring::npos) << sToString(error);
  CxImageAPI written(mDir.sPath("out/PNG/a.png").c_str(), 4);
  EXPECT_EQ(written.GetWidth(), 20u) << "the first graphic's picture stays";
}

TEST_F(GraphTest, CgmHotspotsAndNormalisedSizes) {
  struct SCase {
    double x, y;
    double sizeX, sizeY;
  } cases[] = {{5, 2, 16, 6.4}, {1000, 500, 800, 400}, {300, 300, 300, 300}, {2, 5, 6.4, 16}, {0, 50, 0, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y));
    double x = -1, y = -1;
    // The longer side is brought into the range 16 to 800 and the other follows in proportion: 5
    // by 2 is scaled by 3.2 to 16 by 6.4, 1000 by 500 by 0.8 to 800 by 400. A side of zero makes
    // both zero. The starting values of -1 match no case, so an output left unset would show.
    CGraphHotspots::NormaliseSize(c.x, c.y, x, y);
    EXPECT_DOUBLE_EQ(x, c.sizeX);
    EXPECT_DOUBLE_EQ(y, c.sizeY);
  }
  // Two names that differ only in case must stay two hotspots, unlike file names, which are found
  // without regard to case.
  sWrite("hot.cgm", sCgm(5, 2, {"A1", "a1"}));
  CRecordingListener listener;
  CGraphHotspotsCGM graphic(sIn("hot.cgm"), Run());
  EXPECT_TRUE(graphic.oIsGTypeCGM());
  EXPECT_TRUE(CGraph::oParse(&graphic));
  EXPECT_TRUE(graphic.oIsParsed()) << sToString(sText(listener, pressel_msg::kFunctionFailure));
  EXPECT_TRUE(graphic.oHotspotExists(L"A1"));
  EXPECT_TRUE(graphic.oHotspotExists(L"a1"));
  EXPECT_FALSE(graphic.oHotspotExists(L"A2"));
  EXPECT_EQ(graphic.rvGetApsid2Apsname().at(L"h1"), L"A1");
  // The sizes are taken before any conversion, because writing the SVG replaces them with the
  // normalised ones.
  const double parsedX = graphic.dGetSizeX(), parsedY = graphic.dGetSizeY();
  ASSERT_TRUE(graphic.oMustBeConverted(eConvCGM2SVG));
  // A check run converts in memory: no file, sizes as parsed.
  CGraphHotspotsCGM checked(sIn("hot.cgm"), Run(CREA_CHECK));
  EXPECT_TRUE(CGraph::oParse(&checked));
  EXPECT_TRUE(CGraph::oCGM2SVG(&checked));
  EXPECT_TRUE(checked.rsGetSVGFile().empty());
  // This holds only because the check run comes before the real conversion below, which writes
  // that very file.
  EXPECT_FALSE(std::filesystem::exists(mDir.sPath("out/SVG/hot.svg")));
  EXPECT_EQ(checked.dGetSizeX(), parsedX);
  EXPECT_EQ(checked.dGetSizeY(), parsedY);
  EXPECT_TRUE(CGraph::oCGM2SVG(&graphic));
  EXPECT_FALSE(graphic.oIsDefect()) << sToString(sText(listener, pressel_msg::kFunctionFailure));
  EXPECT_EQ(graphic.rsGetSVGFile(), L"SVG/hot.svg");
  EXPECT_TRUE(std::filesystem::exists(mDir.sPath("out/SVG/hot.svg")));
  EXPECT_DOUBLE_EQ(graphic.dGetSizeX(), 16);
  EXPECT_DOUBLE_EQ(graphic.dGetSizeY(), 6.4);
  // A file the CGM library cannot read.
  sWrite("bad.cgm", "ISOF not a clear-text file");
  CRecordingListener second;
  CGraphHotspotsCGM bad(sIn("bad.cgm"), Run());
  EXPECT_TRUE(CGraph::oParse(&bad));
  EXPECT_TRUE(bad.oIsDefect());
  EXPECT_FALSE(bad.oIsParsed());
  // Without a function that names the modules, the message puts a dash in their place.
  EXPECT_NE(sText(second, pressel_msg::kGraphicUsedCannotRead).find(L"/bad.cgm' (used in '-') cannot be read: "), std::wstring::npos)
      << sToString(sText(second, pressel_msg::kGraphicUsedCannotRead));
  EXPECT_FALSE(bad.oMustBeConverted(eConvCGM2SVG));
  // The message names the modules its run says use the file.
  SGraphRun used = Run();
  // Any other argument gives "?", so the module names in the message also show that the function
  // is asked with the bare file name and not with the path.
  used.fnModulesUsing = [](const std::wstring& file) { return file == L"bad.cgm" ? L"DMC-A.xml, DMC-B.xml" : L"?"; };
  CRecordingListener third;
  CGraphHotspotsCGM named(sIn("bad.cgm"), used);
  EXPECT_TRUE(CGraph::oParse(&named));
  const std::wstring cannotRead = sText(third, pressel_msg::kGraphicUsedCannotRead);
  EXPECT_NE(cannotRead.find(L"(used in 'DMC-A.xml, DMC-B.xml')"), std::wstring::npos) << sToString(cannotRead);
}

// The tag is left open so that each drawing can add its size. The namespace counts: the drawing
// without it has a matching group and still gives no hotspot.
const char kSvgHead[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";

TEST_F(GraphTest, SvgGroupsLayersIdsIcnsAndLinks) {
  // Pump and Valve count as hotspots. L1 counts as a layer instead; h2 has no name, h3 has a
  // second word in the region's class, and Deep has no id and its region one level further down,
  // so none of these count. Valve repeats the id h1, and the map keeps Pump, which came first.
  sWrite("hot.svg",
         std::string(kSvgHead) +
             "width=\"210mm\" height=\"297mm\">"
             "<g id=\"L1\" class=\"Layer\"><rect class=\"hotspot-region\"/></g>"
             "<g data-apsid=\"\" id=\"h1\" data-apsname=\"Pump\"><rect class=\"hotspot-region\"/></g>"
             "<g><g id=\"h1\" name=\"Valve\"><path class=\"aps-region\"/></g></g>"
             "<g id=\"h2\"><rect class=\"hotspot-region\"/></g>"
             "<g id=\"h3\" name=\"Twice\"><rect class=\"hotspot-region extra\"/></g>"
             "<g name=\"Deep\"><g><rect class=\"hotspot-region\"/></g></g>"
             "<text> ICN-ABC-000</text><text>icn-abc-001</text><text>ICN-<tspan>X-2</tspan></text>"
             "<g data-linkuri=\"https://ok.example\" cgm-linkuri=\"ftp://ignored\"/>"
             "<g cgm-linkuri=\"ftp://host/x\"/><g data-linkuri=\"\"/>"
             "</svg>");
  CRecordingListener listener;
  CGraphHotspotsSVG graphic(sIn("hot.svg"), Run());
  EXPECT_TRUE(graphic.oIsGTypeSVG());
  EXPECT_TRUE(CGraph::oParse(&graphic));
  EXPECT_TRUE(graphic.oIsParsed());
  EXPECT_EQ(graphic.rvGetHotspots(), (std::set<std::wstring> {L"Pump", L"Valve"}));
  EXPECT_EQ(graphic.rvGetApsid2Apsname(), (std::map<std::wstring, std::wstring> {{L"h1", L"Pump"}}));
  EXPECT_EQ(graphic.uGetLayerCnt(), 1u);
  // The unit is dropped without conversion, so 210mm gives 210.
  EXPECT_EQ(graphic.dGetSizeX(), 210);
  EXPECT_EQ(graphic.dGetSizeY(), 297);
  // The prefix ICN- is optional in the question and its case in the drawing does not matter,
  // blanks around the question are ignored, and text split over child elements is joined. ABC-000
  // is not found, because its text in the drawing starts with a blank.
  EXPECT_TRUE(graphic.oContainsICN(L"ICN-abc-001"));
  EXPECT_TRUE(graphic.oContainsICN(L" abc-001\t"));
  EXPECT_TRUE(graphic.oContainsICN(L"X-2"));
  EXPECT_FALSE(graphic.oContainsICN(L"ABC-000"));
  EXPECT_EQ(uCount(listener, MSG_WARN, metafold_msg::kFollowingExternalHotspotLinkSeems), 1u);
  EXPECT_NE(sText(listener, metafold_msg::kFollowingExternalHotspotLinkSeems).find(L"ftp://host/x"), std::wstring::npos);
  EXPECT_FALSE(graphic.oMustBeConverted(eConvCGM2SVG));

  struct SCase {
    const char* name;
    std::string text;
    double x, y;
    bool defect;
    std::size_t hotspots;
  } cases[] = {
      {"box.svg", std::string(kSvgHead) + "width=\"100%\" height=\"0\" viewBox=\"10 20 300 150\"/>", 300, 150, false, 0},
      {"commas.svg", std::string(kSvgHead) + "width=\"100%\" viewBox=\"10,20,300,150\"/>", 100, 0, false, 0},
      // Without a namespace the drawing has no hotspots.
      {"plain.svg", "<svg width=\"5\" height=\"6\"><g id=\"a\" name=\"N\"><rect class=\"aps-region\"/></g></svg>", 5, 6,
       false, 0},
      {"broken.svg", std::string(kSvgHead) + "><g>", 0, 0, true, 0},
      {"entity.svg",
       "<!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + std::string(kSvgHead) +
           "width=\"1\" height=\"1\"><text>&x;</text></svg>",
       0, 0, true, 0},
  };
  // A usable viewBox stands in when width or height gives no size: 10 20 300 150 gives 300 by 150.
  // With commas it is not taken, and 100% then reads as 100. Broken markup and an external entity
  // both make the drawing defect, with sizes of zero.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    sWrite(c.name, c.text);
    CRecordingListener each;
    CGraphHotspotsSVG svg(sIn(c.name), Run());
    EXPECT_TRUE(CGraph::oParse(&svg));
    EXPECT_EQ(svg.oIsDefect(), c.defect);
    EXPECT_EQ(svg.oIsParsed(), !c.defect);
    EXPECT_EQ(each.oHas(MSG_MAJOR, fundel_msg::kFreeText), c.defect);
    if (c.defect) {
      EXPECT_NE(sText(each, fundel_msg::kFreeText).find(L"CGraphHotspotsSVG::oParse: "), std::wstring::npos);
    }
    EXPECT_EQ(svg.dGetSizeX(), c.x);
    EXPECT_EQ(svg.dGetSizeY(), c.y);
    EXPECT_EQ(svg.rvGetHotspots().size(), c.hotspots);
  }
}

TEST_F(GraphTest, HtmlPreviewRunsStandForTheGraphicWithItsPreview) {
  sWrite("both.png", "p");
  sWrite("both.gif", "g");
  sWrite("gif.gif", "g");
  struct SCase {
    const char* name;
    bool exists;
    const wchar_t* file;
  } cases[] = {{"both.cgm", true, L"both.png"}, {"gif.cgm", true, L"gif.gif"}, {"none.cgm", false, L"none.gif"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No .cgm file is written here, so existence is that of the preview: the .png is preferred,
    // then the .gif, and with neither the graphic keeps the .gif name.
    CGraph graphic(sIn(c.name), Run(CREA_PrvwHTML));
    EXPECT_EQ(graphic.oExists(), c.exists);
    EXPECT_EQ(graphic.rsGetFile(), c.file);
  }
}

TEST_F(GraphTest, CgmSizesAfterConversion) {
  struct SCase {
    double x, y, sizeX, sizeY;
  } cases[] = {{1000, 500, 800, 400}, {300, 300, 300, 300}, {0, 40, 0, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x));
    sWrite("size.cgm", sCgm(c.x, c.y, {"A1"}));
    CGraphHotspotsCGM graphic(sIn("size.cgm"), Run());
    // The conversion is called without a parse before it, so it has to find the sizes by itself.
    EXPECT_TRUE(CGraph::oCGM2SVG(&graphic));
    EXPECT_DOUBLE_EQ(graphic.dGetSizeX(), c.sizeX);
    EXPECT_DOUBLE_EQ(graphic.dGetSizeY(), c.sizeY);
  }
}

TEST_F(GraphTest, MediaParseReportsMissingFiles) {
  sWrite("clip.mp4", "data");
  sWrite("none.mp4", "");
  for (const char* name : {"clip.mp4", "none.mp4"}) {
    SCOPED_TRACE(name);
    CRecordingListener listener;
    CMedia medium(sIn(name), mRun.pCGetPubSets());
    EXPECT_TRUE(CMedia::oParse(&medium));
    EXPECT_TRUE(CMedia::oAnalyse(&medium));
    // Both files exist, but the empty one is reported as missing its data. The return values are
    // true for both, so only the message tells them apart.
    EXPECT_EQ(listener.oHas(MSG_ERROR, pressel_msg::kMultimediaObjectMissingInputData), std::string(name) == "none.mp4");
  }
}

}  // namespace graph_test
