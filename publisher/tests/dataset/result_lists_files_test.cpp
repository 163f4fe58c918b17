// The result lists over files the tests write: converted and plain graphics,
// media, the ICN digest comparison and supplements with attachments.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "brex/brex_fixture.h"
#include "dataset/suppl_fixture.h"
#include "input/graph.h"
#include "library/message_ids.h"
#include "pictavo/image_api.h"
#include "pressel/settings.h"

namespace result_lists_files_test {
using suppl_fixture::SDoc;
using suppl_fixture::sRefDM;
using Strings = std::vector<std::wstring>;

// Fixture that writes graphics, media and supplements to disk, runs the phases over them and then
// asks the data set for its result lists, so the lists reflect real files and real conversions.
class DataSetMetaFiles : public suppl_fixture::SupplRunTest {
 protected:
  // The source folder and the PNG and SVG target folders must exist before a test writes images or
  // starts a conversion into out/__Work.
  DataSetMetaFiles() {
    std::filesystem::create_directories(mDir.sPath("in/Images"));
    std::filesystem::create_directories(mDir.sPath("out/__Work/PNG"));
    std::filesystem::create_directories(mDir.sPath("out/__Work/SVG"));
  }
  // Both calls are static, so they clear what the graphics classes share and keep it from reaching
  // the next test.
  ~DataSetMetaFiles() override {
    CGraph::CleanUp();
    CGraphHotspotsCGM::CleanUp();
  }
  std::wstring sImages() const { return sToWString(mDir.sPath("in/Images")); }
  void Image(const std::string& name, const std::string& bytes) { mDir.sWrite("in/Images/" + name, bytes); }
  // Writes a real picture of 12 by 8 pixels that a conversion can decode, whereas Image stores the
  // given bytes as they are. A failed ASSERT leaves just this helper, and the calling test goes
  // on.
  void Tiff(const std::string& name) {
    CxImageAPI image(12, 8, 24, 6);
    ASSERT_TRUE(image.Save(mDir.sPath("in/Images/" + name).c_str(), 6)) << image.GetLastErrorMsg();
  }
  CPubDataSet& rSet() { return *mRun.pCGetDataSet(); }
  void CheckSuppls(eCreation kind);
};

TEST_F(DataSetMetaFiles, ValidImagesOverConvertedAndPlainFiles) {
  Image("plain.png", "\x89PNG not decoded");
  Image("doc.pdf", "%PDF-1.4");
  Image("hot.cgm", "BEGMF 'm'; MFVERSION 1; BEGPIC 'p'; VDCEXT 0 0 5 2; BEGPICBODY; LINE 0 0 1 1; ENDPIC; ENDMF;");
  // The length is given because the literal contains a zero byte: 3 + 1 + 7 = 11. Without it the
  // string would end after "II*".
  Image("broken.tif", std::string("II*\0garbage", 11));
  Image("movie.mpg", "video");
  Tiff("one.tif");
  for (const wchar_t* name : {L"plain.png", L"doc.pdf", L"hot.cgm", L"broken.tif", L"one.tif"})
    ASSERT_NE(rSet().pCAddGraphic(sImages(), name), nullptr) << sToString(name);
  EXPECT_EQ(rSet().pCAddGraphic(sImages(), L"gone.png"), nullptr) << "a missing graphic is not kept";
  ASSERT_NE(rSet().pCAddMedia(sImages(), L"movie.mpg"), nullptr);
  rSet().ParseGraphics();
  rSet().ConvertToSVG(sToWString(mDir.sPath("out/__Work")));
  rSet().ConvertToPNG(sToWString(mDir.sPath("out/__Work")));
  // The broken file was accepted by pCAddGraphic above; the defect shows only once the phases have
  // worked on its content.
  ASSERT_TRUE(rSet().pCFindGraphic(L"broken.tif")->oIsDefect());

  Strings images, pngs, svgs, mp4s, pdfs;
  // Each file goes to the list of its final form: hot.cgm as SVG\\hot.svg, one.tif as PNG\\one.png
  // and doc.pdf under its own name. The film has no MP4 file and stays with the images, after the
  // graphics.
  rSet().GetValidImgs(&images, &pngs, &svgs, &mp4s, &pdfs);
  EXPECT_EQ(images, (Strings {L"plain.png", L"movie.mpg"})) << "the defect graphic is left out";
  EXPECT_EQ(pngs, (Strings {L"PNG\\one.png"}));
  EXPECT_EQ(svgs, (Strings {L"SVG\\hot.svg"}));
  EXPECT_TRUE(mp4s.empty());
  EXPECT_EQ(pdfs, (Strings {L"doc.pdf"}));

  // Without SVG and PDF lists: the drawing has no PNG file, the PDF file is an image.
  Strings images2 {L"kept"}, pngs2;
  // Null stands for a list the caller does not want. The entry "kept" shows that GetValidImgs
  // appends to a list and does not clear it.
  rSet().GetValidImgs(&images2, &pngs2, nullptr, nullptr, nullptr);
  EXPECT_EQ(images2, (Strings {L"kept", L"plain.png", L"doc.pdf", L"movie.mpg"}));
  EXPECT_EQ(pngs2, (Strings {L"PNG\\one.png"}));

  // A TOC-list publication lists the complete paths.
  mRun.pCGetPubSetsNotConst()->rGetIniTOC().SetTocStruct(TOCSTRUCT_TOCLIST);
  Strings images3;
  rSet().GetValidImgs(&images3, nullptr, nullptr, nullptr, &pdfs);
  ASSERT_EQ(images3.size(), 2u);
  EXPECT_EQ(images3[0], rSet().pCFindGraphic(L"plain.png")->rsGetFileComplete());
}

TEST_F(DataSetMetaFiles, IcnDigestsOfRealGraphics) {
  // The flag switches the check from comparing ICN names to comparing file contents; the next line
  // makes sure that it took effect.
  mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetFeatFlags(1);
  ASSERT_TRUE(mRun.oHasFeatFlagIcnKey());
  Image("a1.png", "same bytes");
  Image("a2.png", "same bytes");
  Image("a3.png", "other bytes");
  // Equal bytes give no message although the names differ, and one differing file gives 36706. No
  // a0.png exists, so there is no first file to compare with, and the check falls back to 36587,
  // the message about the names.
  struct SCase {
    const char* name;
    std::vector<const wchar_t*> icns;  // ICN-<x> with the file <x>.png
    std::vector<DWORD> errors;
  } cases[] = {
      {"equal files", {L"a1", L"a2"}, {}},
      {"one differs", {L"a1", L"a2", L"a3"}, {36706}},
      {"first graphic missing", {L"a0", L"a1"}, {36587}},
  };
  for (const SCase& c : cases) {
    for (const wchar_t* icn : c.icns) {
      const std::wstring file = std::wstring(icn) + L".png";
      rSet().AddICN(L"ICN-" + std::wstring(icn), file);
      // The same key serves all three cases. That works because CheckICNSeqnum empties the groups,
      // so each case starts with its own ICNs.
      rSet().AddICNSeqnum(L"KEY", L"ICN-" + std::wstring(icn));
      // a0 is registered as an ICN with a file name but gets no graphic, which is what the third
      // case needs.
      if (std::filesystem::exists(mDir.sPath("in/Images/" + sToString(file)))) rSet().pCAddGraphic(sImages(), file);
    }
    // The listener belongs to the fixture and outlives the case, so earlier messages have to go
    // before the check.
    mListener.mvEvents.clear();
    rSet().CheckICNSeqnum();
    std::vector<DWORD> errors;
    for (const SMsgEvent& e : mListener.mvEvents)
      if (e.eType == MSG_ERROR || e.eType == MSG_WARN) errors.push_back(e.uId);
    EXPECT_EQ(errors, c.errors) << c.name;
    if (c.errors == std::vector<DWORD> {36706}) {
      // The first graphic is the reference: a3 is reported against a1, and a2 is not named in this
      // pair because its bytes are equal.
      EXPECT_NE(vTexts(pressel_msg::kFollowingGraphicsShouldEqualBinary, MSG_ERROR).at(0).find(L"'ICN-a1' vs. 'ICN-a3'"), std::wstring::npos);
    }
  }
}

// Two supplements with a PDF attachment each and one shared text file; the
// first names a module of the run, the second one that is not there.
void DataSetMetaFiles::CheckSuppls(eCreation kind) {
  mJob.eType = kind;
  Add("DMC-X-A-00-00-00-00A-040A-D.xml", brex_fixture::sModule4("X", "descript", "<description/>"));
  for (const std::string n : {"1", "2"}) {
    SDoc doc;
    doc.code = "<dscode><modelic>X</modelic><dspublisher>P</dspublisher><dstype>TA</dstype><dsyear>24</dsyear>"
               "<dsseqnum>00" + n + "</dsseqnum></dscode>";
    doc.refs = "<dsrefs>" + sRefDM(n == "1" ? "X" : "Y") + "</dsrefs>";
    // The attachments are unparsed entities, and dsattachment refers to them by entity name. doc
    // points to a different PDF in each supplement, txt to the same sub/t.txt in both.
    doc.subset = "<!NOTATION pdf SYSTEM \"pdf\">\n<!NOTATION txt SYSTEM \"txt\">\n<!ENTITY doc SYSTEM \"sub/d" + n +
                 ".pdf\" NDATA pdf>\n<!ENTITY txt SYSTEM \"sub/t.txt\" NDATA txt>\n";
    doc.content = "<dscontent><dstypeTA><dsdescription>D</dsdescription><dsattachment dsattachment=\"doc\"/>"
                  "<dsattachment dsattachment=\"txt\"/></dstypeTA></dscontent>";
    Add("s" + n + ".xml", doc.sText());
    AddFile("sub/d" + n + ".pdf", "%PDF");
  }
  AddFile("sub/t.txt", "text");
  Collect();
  const CFileHead* module = mRun.pCGetFileList()->pCFindFile(L"DMC-X-A-00-00-00-00A-040A-D.xml");
  ASSERT_NE(module, nullptr);
  // The module is added by hand from the collected file list, so X is part of the run and Y is
  // not. This has to happen before oCheck, since the supplements' references are judged against
  // the run's modules.
  ASSERT_NE(rSet().pCAddModule(module, nullptr), nullptr);
  ASSERT_EQ(vSuppls().size(), 2u);
  for (CSuppl* suppl : vSuppls()) ASSERT_TRUE(CSuppl::oParse(suppl));
  ASSERT_TRUE(oRunPhase(&CSuppl::oCheck));
  // The lists start with a filler each that is missing from the expected results: GetValidSuppls
  // replaces the contents, unlike GetValidImgs, which appends.
  Strings suppls {L"x"}, attachments {L"y"}, pdfs {L"z"};
  rSet().GetValidSuppls(suppls, attachments, pdfs);
  // In a normal run s2 is dropped because its reference to Y has no module, and its d2.pdf goes
  // with it. In a supplement run both are kept.
  if (kind == CREA_NEW) {
    EXPECT_EQ(suppls, (Strings {L"s1.xml"})) << "the supplement without a module of the run is left out";
    EXPECT_EQ(pdfs, (Strings {L"sub/d1.pdf"}));
  } else {
    // The test sorts the supplements itself, so their order is left open; the PDF list is compared
    // as delivered.
    std::sort(suppls.begin(), suppls.end());
    EXPECT_EQ(suppls, (Strings {L"s1.xml", L"s2.xml"}));
    EXPECT_EQ(pdfs, (Strings {L"sub/d1.pdf", L"sub/d2.pdf"})) << "sorted";
  }
  EXPECT_EQ(attachments, (Strings {L"sub/t.txt"})) << "without duplicates";
}

TEST_F(DataSetMetaFiles, ValidSupplementsInANormalRun) { CheckSuppls(CREA_NEW); }
TEST_F(DataSetMetaFiles, ValidSupplementsInASupplementRun) { CheckSuppls(CREA_SUPPL); }

}  // namespace result_lists_files_test
