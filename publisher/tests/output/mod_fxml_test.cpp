// FrameMaker XML and the transformation for PDF of written modules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/message_ids.h"
#include "dataset/pdf_edition.h"
#include "fundel/message_ids.h"
#include "output/output_fixture.h"

namespace out_test {

// The tests take a module through the same stages: pWritten parses it and writes its module XML,
// then oWriteFXML or oTransform works on that result, and sRead fetches the output file for
// comparison.
class ModWriteFxmlTest : public OutputTest {
 protected:
  // The style sheets are copied to the folder set as the INI path, so a test can name them without
  // a folder. Results are expected in out/fm, which is created here.
  ModWriteFxmlTest() {
    std::filesystem::create_directories(mDir.sPath("cfg"));
    std::filesystem::create_directories(mDir.sPath("out/fm"));
    for (const char* name : {"fxml.xsl", "pdf.xsl", "noroot.xsl", "broken.xsl"})
      mDir.sWrite(std::string("cfg/") + name, sFixture(name));
    CPubSettings& settings = *mRun.pCGetPubSetsNotConst();
    settings.rGetIniPath().SetINIPath(sToWString(mDir.sPath("cfg")));
    settings.rGetIniOutput().SetOutPath(L"fm");
  }
  // A module parsed and written as module XML in a FrameMaker run.
  std::unique_ptr<CMod> pWritten(const std::string& file, const std::string& text) {
    // The checks here are EXPECT because ASSERT cannot be used in a function that returns a value.
    // Callers must therefore test the pointer themselves before going on.
    bool parsed = false;
    std::unique_ptr<CMod> module = pParsed(file, text, &parsed);
    EXPECT_TRUE(module && parsed);
    if (module) {
      EXPECT_TRUE(CMod::oWrite(module.get()));
    }
    return module;
  }
  // Binary mode keeps CR LF as stored. A file that does not exist gives an empty string and no
  // error, so a comparison of two results needs a check that they are not empty.
  std::string sRead(const std::string& relative) const {
    std::ifstream in(mDir.sPath(relative), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // The module transformed for the PDF edition as the worker pool does it.
  static bool oTransform(CMod* module, const SPdfTransformContext& transform) {
    // The job only points to the transform context, which must live until the call returns.
    SPdfTransformJob job{module, &transform};
    return CMod::oTransformXLS(&job);
  }
  // The transformation of this run's work folder with the style sheet of the
  // fixture folder.
  SPdfTransformContext Transform(const std::string& sheet) {
    // Unlike the sheets of the FrameMaker tests, this one is given with its full path below the
    // test folder.
    SPdfTransformContext transform;
    transform.msStyleSheet = sToWString(mDir.sPath(sheet));
    transform.msPathWork = mRun.rsGetPathWork();
    return transform;
  }
};

const mod_test::SModuleText kFigure = {
    "descript", "<descript><figure id=\"f1\"><title>Brake</title><graphic boardno=\"ICN-1\"/></figure></descript>", "",
    "new"};

// The FrameMaker output is compared whole with a golden file, and its decisive properties are then
// checked one by one, so they still hold if the golden file is written anew.
TEST_F(ModWriteFxmlTest, OutputStartsWithTheInstructionThenTheRoot) {
  SetKind(CREA_FM);
  mRun.pCGetPubSetsNotConst()->rGetIniMain().SetTStyle(L"fxml.xsl");
  std::unique_ptr<CMod> module = pWritten("DMC-FM.xml", mod_test::sModule23(kFigure));
  ASSERT_TRUE(module);
  // Created after the module is written, so the message found must come from oWriteFXML.
  CRecordingListener listener;
  EXPECT_TRUE(CMod::oWriteFXML(module.get()));
  EXPECT_TRUE(oHasId(listener, pressel_msg::kWriteDataModuleFrameMaker));
  const std::string fxml = sRead("out/fm/DMC-FM.fxml");
  // With this variable set the result replaces the golden file before it is compared, so such a
  // run accepts the new output and proves nothing about it.
  if (std::getenv("ZERAN_WRITE_GOLDEN") != nullptr)
    std::ofstream(std::string(ZERAN_TEST_DATA) + "/output/golden/DMC-FM.fxml", std::ios::binary) << fxml;
  EXPECT_EQ(fxml, sFixture("golden/DMC-FM.fxml"));
  // Searching backwards from position 0 can only match at the start, so this tests the beginning
  // of the file.
  EXPECT_EQ(fxml.rfind("<?Fm Document DMC-FM.fm?>\r\n<dmodule ", 0), 0u) << fxml;
  // The one CR LF is the one behind the instruction; the transformed XML has none.
  EXPECT_EQ(uCountText(fxml, "\r\n"), 1u);
  EXPECT_EQ(fxml.find("vxinfo"), std::string::npos);  // none written in FrameMaker runs
}

// A sheet that does not parse, a missing sheet and a result without a root all end the same way:
// false, one kind of major message, and neither an output file nor a leftover.
TEST_F(ModWriteFxmlTest, FailuresWriteNoFile) {
  SetKind(CREA_FM);
  struct SCase {
    const char* name;
    std::wstring style;
    std::wstring message;
  } cases[] = {
      {"style sheet does not parse", L"broken.xsl", L"CMod::oWriteFXML: "},
      {"style sheet missing", L"missing.xsl", L"CMod::oWriteFXML: "},
      {"result without root", L"noroot.xsl", L"F2.fxml: the transformation result has no root start tag"},
  };
  // Each case gets its own file name, F0 to F2, so the output of one cannot hide that of another.
  // The expected text of the third case contains F2, so the order of the rows matters.
  int n = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    mRun.pCGetPubSetsNotConst()->rGetIniMain().SetTStyle(c.style);
    const std::string base = "F" + std::to_string(n++);
    std::unique_ptr<CMod> module = pWritten(base + ".xml", mod_test::sModule23(kFigure));
    ASSERT_TRUE(module);
    CRecordingListener listener;
    EXPECT_FALSE(CMod::oWriteFXML(module.get()));
    EXPECT_TRUE(listener.oHas(MSG_MAJOR, pressel_msg::kFailureAt));
    EXPECT_TRUE(oHasText(listener, c.message));
    EXPECT_TRUE(oHasText(listener, L"CMod::oWriteFXML: "));
    // The function's name may stand in front of the message once, but not be repeated by an inner
    // and an outer handler.
    EXPECT_FALSE(oHasText(listener, L"CMod::oWriteFXML: CMod"));
    EXPECT_FALSE(std::filesystem::exists(mDir.sPath("out/fm/" + base + ".fxml")));
    for (const auto& entry : std::filesystem::directory_iterator(mDir.sPath("out/fm")))
      EXPECT_EQ(entry.path().extension(), ".fxml") << entry.path();  // no temporary file left
  }
}

TEST_F(ModWriteFxmlTest, OutputThatCannotBeSavedIsCritical) {
  SetKind(CREA_FM);
  mRun.pCGetPubSetsNotConst()->rGetIniMain().SetTStyle(L"fxml.xsl");
  std::unique_ptr<CMod> module = pWritten("BLK.xml", mod_test::sModule23(kFigure));
  ASSERT_TRUE(module);
  // A directory with something in it takes the place of the output file. It cannot be replaced by
  // a file, so the transformation succeeds and only the saving fails.
  std::filesystem::create_directories(mDir.sPath("out/fm/BLK.fxml/x"));
  CRecordingListener listener;
  EXPECT_FALSE(CMod::oWriteFXML(module.get()));
  EXPECT_TRUE(listener.oHas(MSG_CRITICAL, fundel_msg::kFileCannotSaved));
  // Saving has its own critical message; the general failure message of the transformation must
  // not be added to it.
  EXPECT_FALSE(listener.oHas(MSG_MAJOR, pressel_msg::kFailureAt));
  // The blocking directory itself passes this check, as its name ends in .fxml. Only a temporary
  // file beside it would fail.
  for (const auto& entry : std::filesystem::directory_iterator(mDir.sPath("out/fm")))
    EXPECT_EQ(entry.path().extension(), ".fxml") << entry.path();
}

// The other tests give only the sheet's name, to be found below the INI path. A full path must
// reach the same sheet unchanged.
TEST_F(ModWriteFxmlTest, AbsoluteStyleSheetIsUsedAsItIs) {
  SetKind(CREA_FM);
  mRun.pCGetPubSetsNotConst()->rGetIniMain().SetTStyle(sToWString(mDir.sPath("cfg/fxml.xsl")));
  std::unique_ptr<CMod> module = pWritten("ABS.xml", mod_test::sModule23(kFigure));
  ASSERT_TRUE(module);
  EXPECT_TRUE(CMod::oWriteFXML(module.get()));
  EXPECT_EQ(sRead("out/fm/ABS.fxml").rfind("<?Fm Document ABS.fm?>\r\n<dmodule", 0), 0u);
}

TEST_F(ModWriteFxmlTest, PdfTransformationPassesTheDescriptionAndKeepsTheName) {
  SetKind(CREA_NEW);
  // The folder for the transformed modules is created here, before the first transformation.
  std::filesystem::create_directories(sToString(mRun.rsGetPathWork()) + "/PDF");
  SPdfTransformContext transform = Transform("cfg/pdf.xsl");
  std::unique_ptr<CMod> module = pWritten("P1.xml", mod_test::sModule23(kFigure));
  ASSERT_TRUE(module);
  CRecordingListener listener;
  EXPECT_TRUE(oTransform(module.get(), transform));
  EXPECT_TRUE(oHasId(listener, pressel_msg::kTransformDataModulePDF));
  const std::string pdf = sRead("out/__Work/PDF/P1.xml");
  // The sheet writes what it was passed into this element: an empty mi and the root name dmodule.
  EXPECT_NE(pdf.find("<pdf mi=\"\" root=\"dmodule\"/>"), std::string::npos) << pdf;

  // The same module is transformed again to the same file name, now with a sheet that does not
  // parse. The output of the first pass must survive the failure.
  transform.msStyleSheet = sToWString(mDir.sPath("cfg/broken.xsl"));
  EXPECT_FALSE(oTransform(module.get(), transform));
  EXPECT_TRUE(oHasText(listener, L"CMod::oTransformXLS: "));
  EXPECT_EQ(sRead("out/__Work/PDF/P1.xml"), pdf);  // the earlier output stays whole
}

// The layout gets each transformed module's bytes, by the name of its page
// source, as the file holds them; the print index, a placeholder page, a
// module not in the edition and a failed transformation give none (the
// layout reads the file: a failed module's old output, as before).
TEST_F(ModWriteFxmlTest, TransformedBytesHandedToTheLayoutByName) {
  SetKind(CREA_NEW);
  std::filesystem::create_directories(sToString(mRun.rsGetPathWork()) + "/PDF");
  // H2 fails on purpose. H4 is transformed but is not among the page sources asked for further
  // down.
  const struct {
    const char* pcFile;
    const char* pcSheet;
    bool oTransformed;
  } modules[] = {{"H1.xml", "cfg/pdf.xsl", true},
                 {"H2.xml", "cfg/broken.xsl", false},
                 {"H3.xml", "cfg/pdf.xsl", true},
                 {"H4.xml", "cfg/pdf.xsl", true}};
  // This list owns the modules; the list of plain pointers is what the edition gets, and it is
  // valid only as long as the owners live.
  std::vector<std::unique_ptr<CMod>> owned;
  std::vector<CMod*> mods;
  for (const auto& m : modules) {
    owned.push_back(pWritten(m.pcFile, mod_test::sModule23(kFigure)));
    ASSERT_TRUE(owned.back()) << m.pcFile;
    CRecordingListener listener;
    EXPECT_EQ(oTransform(owned.back().get(), Transform(m.pcSheet)), m.oTransformed) << m.pcFile;
    EXPECT_EQ(oHasText(listener, L"CMod::oTransformXLS: "), !m.oTransformed) << m.pcFile;
    mods.push_back(owned.back().get());
  }
  // A null entry among the modules must be skipped.
  mods.push_back(nullptr);
  // The texts come back in the order of the sources, not of the modules: H3 is second and H1
  // fifth. The other four places stay empty.
  const std::vector<std::string> sources = {"IVZ.xml", "H3.xml", "VXDummy_1.xml", "H2.xml", "H1.xml", "X.xml"};
  const std::vector<std::string> texts = pressel_dataset::vTakePdfTexts(mods, sources);
  const std::vector<std::string> expected = {"", sRead("out/__Work/PDF/H3.xml"), "", "", sRead("out/__Work/PDF/H1.xml"), ""};
  EXPECT_EQ(texts, expected);
  // A missing file would be read as an empty string and could match an empty result, so this makes
  // sure that real bytes were compared.
  EXPECT_FALSE(expected[1].empty());
  for (CMod* module : mods) {
    if (module != nullptr) {
      EXPECT_TRUE(module->sTakePdfText().empty());  // H4's too: taken and freed
    }
  }
}

// In an electric run the transformation of a wiring module does nothing, yet it reports success.
// With the setting off the same module is transformed like any other.
TEST_F(ModWriteFxmlTest, WiringModulesOfElectricRunsAreNotTransformed) {
  SetKind(CREA_NEW);
  std::filesystem::create_directories(sToString(mRun.rsGetPathWork()) + "/PDF");
  const SPdfTransformContext transform = Transform("cfg/pdf.xsl");
  for (bool electric : {true, false}) {
    SCOPED_TRACE(electric);
    // The setting is off while the module is parsed and written, so both rounds start from the
    // same state. It takes its tested value only for the transformation.
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(false);
    std::unique_ptr<CMod> module = pWritten("W.xml", mod_test::sModule23({"wrngdata", "<wrngdata/>", "", "new"}));
    ASSERT_TRUE(module);
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(electric);
    // Removes a result of an earlier round, so that the check for the file speaks for this round
    // alone. A file that is not there is no error.
    std::filesystem::remove(mDir.sPath("out/__Work/PDF/W.xml"));
    CRecordingListener listener;
    EXPECT_TRUE(oTransform(module.get(), transform));
    EXPECT_EQ(oHasId(listener, pressel_msg::kTransformDataModulePDF), !electric);
    EXPECT_EQ(std::filesystem::exists(mDir.sPath("out/__Work/PDF/W.xml")), !electric);
  }
}

}  // namespace out_test
