// The PDF edition of a run with the real PDF library, and the FrameMaker
// output with modules whose writer the test chooses.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "data_set_fixture.h"
#include "library/message_ids.h"
#include "dataset/pdf_edition.h"
#include "folivo/message_ids.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "pressel/engine.h"
#include "pressel/settings.h"

namespace data_set_test {

// Turns a module into a page with the text of its first para. Finding that text in the PDF
// therefore proves that the module went through the style sheet.
constexpr const char* kPdfEditionXsl =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><html><body><p><xsl:value-of select=\"//para\"/></p></body></html></xsl:template>"
    "</xsl:stylesheet>";

// Sets up a run that can produce a PDF edition: a style sheet, two CSS files, one module source in
// the XML folder of the work folder, and two finished pages in its PDF folder. Tests add the
// module and the list of pages themselves, since some of them need a run without either.
class PdfEditionTest : public DataSetTest {
 protected:
  PdfEditionTest() {
    CPubSettings& settings = *mRun.pCGetPubSetsNotConst();
    settings.SetBaseOut(sToWString(mDir.sPath("out")));
    std::filesystem::create_directories(mDir.sPath("style"));
    std::filesystem::create_directories(mDir.sPath("css"));
    mDir.sWrite("style/pdf_de.xsl", kPdfEditionXsl);
    // The placeholder is filled with the run's language, here "de", which leads to the one sheet
    // written above.
    settings.rGetIniMain().SetTStyle(sToWString(mDir.sPath("style/pdf_$$lang$$.xsl")));
    settings.rGetIniMain().SetCSSPath(sToWString(mDir.sPath("css")));
    mDir.sWrite("css/Content.css", "p { font-size: 12pt; }");
    mDir.sWrite("css/Print.css", "body { margin: 0; }");
    msWork = sToString(mRun.rsGetPathWork());
    std::filesystem::create_directories(msWork + "/XML");
    std::filesystem::create_directories(msWork + "/PDF");
    Write("XML/DMC-A.xml", "<dmodule><content><para>Module text alpha</para></content></dmodule>");
    Write("PDF/IVZ.xml", "<html><body><p>Index line one</p></body></html>");
    Write("PDF/VXDummy_1.xml", "<html><body><p>Placeholder page</p></body></html>");
  }

  // Prints the recorded messages when a test has failed, since they usually tell why the edition
  // went wrong.
  ~PdfEditionTest() override {
    if (HasFailure())
      for (const SMsgEvent& e : mListener.mvEvents)
        std::printf("  %d %u %s\n", e.eType, e.uId, sToString(e.sText).c_str());
  }
  void Write(const std::string& relative, const std::string& text) {
    // The stream is a temporary that is closed at the end of the statement, so the text is on disk
    // before the next call reads the file.
    std::ofstream(msWork + "/" + relative, std::ios::binary) << text;
  }
  void AddModule() { rSet().pCAddModule(&rHead(L"DMC-A.xml", L"A"), nullptr); }
  // The list has to be set before each edition, because oCreatePDF changes it: the bare name
  // DMC-A.xml is replaced by the full path of the transformed page. A second run on the changed
  // list would not start from the same input.
  void ResetIndex() {
    rSet().rvGetPdfIndexFilesNotConst() = {msWork + "/PDF/IVZ.xml", "DMC-A.xml", "VXDummy_1.xml"};
  }
  // The fingerprint of a fresh run of the edition.
  std::wstring sRunFingerprint(DWORD date) {
    // Starts from a fresh list and an empty hash table, so nothing of an earlier run flows into
    // the result. If the edition stored no hash, the subscript below yields an empty string.
    ResetIndex();
    TFileHashPair hashes;
    EXPECT_TRUE(rSet().oCreatePDF(mEdition, date, hashes));
    return hashes.second[L"PDF\\Pub_de.pdf"];
  }
  // Runs pdftotext and returns what it extracts. On failure the text is a marker instead, which
  // makes the searches of the callers fail and shows up in their output.
  std::string sPdfText(const std::string& pdf) const {
    const std::string out = mDir.sPath("text.txt");
    if (std::system(("pdftotext '" + pdf + "' '" + out + "'").c_str()) != 0) return "<pdftotext failed>";
    std::ifstream in(out);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // Progress events of the pool are left out, so that a count of texts is a count of real
  // messages.
  std::vector<std::wstring> vTexts(DWORD id) const {
    std::vector<std::wstring> texts;
    for (const SMsgEvent& e : mListener.mvEvents)
      if (e.uId == id && e.eType != MSG_POOL_PROGRESS) texts.push_back(e.sText);
    return texts;
  }

  std::string msWork;
  SPdfEditionState mEdition;  // the run's edition state, as its context keeps it
  CRecordingListener mListener;
};

TEST_F(PdfEditionTest, PdfEditionWritesCheckedFileWithIndexAndModule) {
  AddModule();
  ResetIndex();
  TFileHashPair hashes;
  ASSERT_TRUE(rSet().oCreatePDF(mEdition, 46000, hashes));
  const std::string pdf = msWork + "/PDF/Pub_de.pdf";
  // qpdf ends with 0 only if it found neither errors nor warnings, so a file that would need
  // repair fails here.
  EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' > /dev/null").c_str()), 0);
  const std::string text = sPdfText(pdf);
  EXPECT_NE(text.find("Index line one"), std::string::npos) << text;
  EXPECT_NE(text.find("Module text alpha"), std::string::npos) << text;
  EXPECT_NE(text.find("Placeholder page"), std::string::npos) << text;
  // The hash is stored under the path relative to the work folder, written with a backslash.
  EXPECT_EQ(hashes.second.count(L"PDF\\Pub_de.pdf"), 1u);
  EXPECT_EQ(rSet().rvGetPdfIndexFilesNotConst()[1], msWork + "/PDF/DMC-A.xml");
  // The pool for writing modules is a static member of CMod and must be gone once the edition is
  // done, or the next run would find it.
  EXPECT_EQ(CMod::gmpCPool, nullptr);
  EXPECT_TRUE(vTexts(pressel_msg::kPublicationContainsNoDataModulesWhich).empty());
}

// Text of every script prints as written; a character that no installed
// font has prints as the replacement character, with one warning for the
// module that names each such character.
TEST_F(PdfEditionTest, PdfEditionKeepsEveryCharacterAndNamesTheMissingOnes) {
  const std::string scripts =
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 "
      "\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0 \xE2\x89\xA4 \xCE\xA9";
  // U+18B00 and U+1E290: blocks of scripts that no installed face covers.
  const std::string missing = "\xF0\x98\xAC\x80\xF0\x9E\x8A\x90";
  // The unsupported characters occur twice, separated by a blank. The repetition must not lead to
  // a second warning.
  Write("XML/DMC-A.xml", "<dmodule><content><para>Alpha " + scripts + " " + missing + " " + missing +
                             " end</para></content></dmodule>");
  AddModule();
  ResetIndex();
  TFileHashPair hashes;
  ASSERT_TRUE(rSet().oCreatePDF(mEdition, 46000, hashes));
  const std::string text = sPdfText(msWork + "/PDF/Pub_de.pdf");
  // The text holds two unsupported characters side by side, so two replacement characters are
  // expected in a row: each is replaced singly and none is dropped.
  EXPECT_NE(text.find("Alpha " + scripts + " \xEF\xBF\xBD\xEF\xBF\xBD"), std::string::npos) << text;
  const std::vector<std::wstring> warnings = vTexts(pressel_msg::kModuleNoInstalledFontCharacters);
  ASSERT_EQ(warnings.size(), 1u) << "one warning for the module";
  for (const wchar_t* part : {L"DMC-A", L"U+18B00", L"U+1E290"})
    EXPECT_NE(warnings[0].find(part), std::wstring::npos) << sToString(warnings[0]);
  EXPECT_EQ(warnings[0].find(L"U+65E5"), std::wstring::npos) << "a character a fallback face has is not named";
}

TEST_F(PdfEditionTest, PdfEditionFingerprintFollowsSourcesNotDate) {
  AddModule();
  const std::wstring base = sRunFingerprint(46000);
  // Also rules out the empty string that a missing hash would give; comparing two empty
  // fingerprints would prove nothing.
  ASSERT_EQ(base.size(), 32u);
  EXPECT_EQ(sRunFingerprint(46001), base) << "print date";
  Write("PDF/VXDummy_1.xml", "<html><body><p>Another placeholder</p></body></html>");
  EXPECT_EQ(sRunFingerprint(46000), base) << "placeholder page";
  struct SCase {
    const char* pcWhat;
    std::string sFile;
    std::string sText;
  } cases[] = {
      {"style file", mDir.sPath("css/Print.css"), "body { margin: 1pt; }"},
      {"module page source", msWork + "/XML/DMC-A.xml", "<dmodule><content><para>Beta</para></content></dmodule>"},
      {"print index", msWork + "/PDF/IVZ.xml", "<html><body><p>Index line two</p></body></html>"},
  };
  // The changes add up from case to case, so each fingerprint is compared with the one just before
  // it, not with the first. That way a difference comes from the one file changed last.
  std::wstring previous = base;
  for (const SCase& c : cases) {
    std::ofstream(c.sFile, std::ios::binary) << c.sText;
    const std::wstring next = sRunFingerprint(46000);
    EXPECT_NE(next, previous) << c.pcWhat;
    previous = next;
  }
}

// A graphic of the input folder or one converted into the work folder.
class CPdfTestGraph : public CGraph {
 public:
  // Sets the members of the base class directly, which gives a graphic any state without reading a
  // real one. The name of the converted file is relative to Images in the work folder:
  // png/ICN-2.png stands for Images/png/ICN-2.png.
  CPdfTestGraph(const std::wstring& file, bool exists, const std::wstring& png = L"") {
    msFile = file;
    moExists = exists;
    msPNGFile = png;
  }
};

TEST_F(PdfEditionTest, PdfEditionFingerprintCountsOnlyUsedImages) {
  std::filesystem::create_directories(mDir.sPath("graphics"));
  std::filesystem::create_directories(msWork + "/Images/png");
  mDir.sWrite("graphics/ICN-1.png", "png one");
  Write("Images/png/ICN-2.png", "converted");
  const std::wstring graphics = sToWString(mDir.sPath("graphics"));
  CPdfTestGraph plain(L"ICN-1.png", true), converted(L"ICN-2.cgm", true, L"png/ICN-2.png");
  // The defect graphic names the same existing file as the plain one, so only its flag can keep it
  // out of the fingerprint.
  CPdfTestGraph missing(L"ICN-3.png", false), defect(L"ICN-1.png", true);
  defect.SetDefect();
  const std::vector<std::string> index = {msWork + "/PDF/IVZ.xml"};
  // Calls the function that builds the text behind the fingerprint, with everything fixed except
  // the graphics. The hash table is new on each call, so no entry of an earlier call can hide a
  // changed file.
  auto text = [&](const std::vector<CGraph*>& list) {
    TFileHashPair hashes;
    return pressel_dataset::sPdfFingerprintText(mRun.rsGetDLLVersion(), mRun.oIsCreaDRAFT(), L"", {}, index, list, sToWString(msWork), graphics, hashes);
  };
  const std::wstring none = text({});
  const std::wstring with = text({&plain});
  EXPECT_NE(with, none) << "a used image";
  EXPECT_NE(text({&plain, &converted}), with) << "a converted image";
  EXPECT_EQ(text({&missing, &defect}), none) << "missing and defect graphics";
  mDir.sWrite("graphics/ICN-1.png", "png two");
  // Name and list are the same as for the text before; only the content of the file differs.
  EXPECT_NE(text({&plain}), with) << "a changed image";
}

TEST_F(PdfEditionTest, PdfEditionMissingStyleSheetWritesErrorPdf) {
  AddModule();
  ResetIndex();
  // A path without the language placeholder, to a sheet that is never written.
  mRun.pCGetPubSetsNotConst()->rGetIniMain().SetTStyle(sToWString(mDir.sPath("style/none.xsl")));
  TFileHashPair hashes;
  EXPECT_FALSE(rSet().oCreatePDF(mEdition, 0, hashes));
  const std::vector<std::wstring> errors = vTexts(pressel_msg::kPdfEditionFailure);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind(L"PubDataSet::oCreatePDF: abort: ", 0), 0u) << sToString(errors[0]);
  EXPECT_NE(errors[0].find(L"none.xsl"), std::wstring::npos) << "the exception's own text";
  EXPECT_FALSE(std::filesystem::exists(msWork + "/PDF/DMC-A.xml")) << "no module transformed";
  // Even a failed edition leaves a PDF under the usual name, with an apology in place of the
  // content.
  EXPECT_NE(sPdfText(msWork + "/PDF/Pub_de.pdf").find("Sorry!"), std::string::npos) << "in the run's language";
  // No fingerprint is stored, so the apology page is not recorded as an edition.
  EXPECT_TRUE(hashes.second.empty());
  // Only the language of the messages changes. The file is still called Pub_de.pdf, so the text of
  // the apology follows the messages and not the language in the file name.
  rCGetMsgInst().SetMsgLang(eLangGerman);
  EXPECT_FALSE(rSet().oCreatePDF(mEdition, 0, hashes));
  EXPECT_NE(sPdfText(msWork + "/PDF/Pub_de.pdf").find("Entschuldigung!"), std::string::npos);
  // The message object is shared beyond this test, so the language is set back to English.
  rCGetMsgInst().SetMsgLang(eLangEnglish);
}

// Wiring modules get no page of their own when the wiring view is prepared.
TEST_F(PdfEditionTest, PdfEditionAllWiringModulesTransformNothing) {
  // First with the wiring view, then without. With it the only module is left out, which gives the
  // message about no data modules and no page; without it the same kind of module is treated like
  // any other.
  for (const bool electric : {true, false}) {
    mListener.mvEvents.clear();
    rSet().Clear();
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(electric);
    // Each pass has a file name of its own, so a page left by one pass cannot be mistaken for a
    // page of the other.
    const std::string file = electric ? "DMC-W1.xml" : "DMC-W2.xml";
    Write("XML/" + file, "<dmodule><content><para>Wiring text</para></content></dmodule>");
    ASSERT_NE(rSet().pCAddModule(&rHead(sToWString(file), electric ? L"W1" : L"W2", L"", L"", L"001", L"en", WRNGDATA),
                                 nullptr),
              nullptr);
    rSet().rvGetPdfIndexFilesNotConst() = {msWork + "/PDF/IVZ.xml"};
    TFileHashPair hashes;
    EXPECT_TRUE(rSet().oCreatePDF(mEdition, 46000, hashes)) << electric;
    EXPECT_EQ(vTexts(pressel_msg::kPublicationContainsNoDataModulesWhich).size(), electric ? 1u : 0u) << electric;
    EXPECT_EQ(std::filesystem::exists(msWork + "/PDF/" + file), !electric) << electric;
    // The print index alone is enough for an edition, so leaving out the only module is no
    // failure.
    EXPECT_NE(sPdfText(msWork + "/PDF/Pub_de.pdf").find("Index line one"), std::string::npos) << electric;
    EXPECT_EQ(CMod::gmpCPool, nullptr);
  }
}

// With several cores the style sheet is compiled while the modules are
// written: the edition is the one of one core, also when the sheet changes
// after that or fails, and each failure is told once by the transformation.
TEST_F(PdfEditionTest, PdfEditionSheetCompiledAheadGivesTheEditionOfOneCore) {
  const std::string changed =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template match=\"/\"><html><body><p>Changed <xsl:value-of select=\"//para\"/></p></body></html>"
      "</xsl:template></xsl:stylesheet>";
  const struct {
    const char* name;
    std::string before;  // the sheet while the modules are written
    std::string after;   // the sheet at the edition (empty: unchanged)
  } cases[] = {
      {"kept", kPdfEditionXsl, ""},
      {"changed after", kPdfEditionXsl, changed},
      {"no style sheet", "<html/>", ""},
      {"not well formed", "<xsl:stylesheet", ""},
      {"mended after", "<xsl:stylesheet", kPdfEditionXsl},
  };
  mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreatePDF(true);
  AddModule();
  for (const auto& c : cases) {
    std::string outcome[2];
    // One core gives the reference in outcome[0], four cores give outcome[1]. The two must not
    // differ in any case.
    for (const DWORD cores : {1u, 4u}) {
      SetCores(cores);
      mListener.mvEvents.clear();
      // Removes the page that the pass before may have left, so each pass has to transform the
      // module anew.
      std::filesystem::remove(msWork + "/PDF/DMC-A.xml");
      // The sheet is written again for each pass, because the pass before may have ended with the
      // changed one.
      mDir.sWrite("style/pdf_de.xsl", c.before);
      pressel_dataset::StartPdfEditionAhead(mEdition, &mRun, rSet().rvGetMods());
      if (!c.after.empty()) {
        // A later modification time than the one compiled ahead.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mDir.sWrite("style/pdf_de.xsl", c.after);
      }
      ResetIndex();
      TFileHashPair hashes;
      const bool created = rSet().oCreatePDF(mEdition, 46000, hashes);
      std::string& text = outcome[cores == 1 ? 0 : 1];
      // Result, text of the PDF and failure messages go into one string. Comparing the strings
      // then also finds an error that is reported twice or in other words with several cores.
      text = (created ? "created\n" : "failed\n") + sPdfText(msWork + "/PDF/Pub_de.pdf");
      for (const std::wstring& error : vTexts(pressel_msg::kPdfEditionFailure)) text += "\n" + std::to_string(pressel_msg::kPdfEditionFailure) + " " + sToString(error);
    }
    EXPECT_EQ(outcome[1], outcome[0]) << c.name;
    // Only the sheet in "changed after" prints this word. Its absence would mean that the sheet
    // compiled ahead was used although the file had changed since.
    EXPECT_EQ(outcome[0].find("Changed") != std::string::npos, c.after == changed) << c.name << outcome[0];
    // Three cases succeed: "kept", and the two in which a usable sheet is in place by the time of
    // the edition. In "mended after" the earlier failure to compile must not count.
    EXPECT_EQ(outcome[0].rfind("created", 0) == 0, c.name == std::string("kept") || !c.after.empty())
        << c.name << outcome[0];
  }
}

TEST_F(PdfEditionTest, PdfEditionUnopenableFileIsCriticalThenError) {
  ResetIndex();
  // A folder under the name of the PDF makes opening the file fail.
  std::filesystem::create_directories(msWork + "/PDF/Pub_de.pdf");
  TFileHashPair hashes;
  EXPECT_FALSE(rSet().oCreatePDF(mEdition, 0, hashes));
  // No module was added, and this message still comes: the modules are dealt with before the PDF
  // is opened.
  EXPECT_EQ(vTexts(pressel_msg::kPublicationContainsNoDataModulesWhich).size(), 1u) << "no modules to transform";
  ASSERT_EQ(vTexts(fundel_msg::kFileCannotSaved).size(), 1u);
  EXPECT_NE(vTexts(fundel_msg::kFileCannotSaved)[0].find(L"Pub_de.pdf"), std::wstring::npos);
  ASSERT_EQ(vTexts(pressel_msg::kPdfEditionFailure).size(), 1u);
  EXPECT_EQ(vTexts(pressel_msg::kPdfEditionFailure)[0].rfind(L"PubDataSet::oCreatePDF: abort: ", 0), 0u);
  // The failure to open the file ends the edition before the CSS files are read for the layout.
  EXPECT_TRUE(vTexts(folivo_msg::kReadingCSSFile).empty()) << "no layout";
}

TEST(PdfEditionParts, PdfEditionStyleFilesAndLanguage) {
  // Given out of order on purpose: the result is sorted by name and has the folder in front. With
  // the last argument true, IVZ.css is left out.
  const std::vector<std::wstring> names = {L"IVZ.css", L"Print.css", L"Content.css"};
  EXPECT_EQ(pressel_dataset::vPdfStyleFiles(L"/s", names, false),
            (std::vector<std::string>{"/s/Content.css", "/s/IVZ.css", "/s/Print.css"}));
  EXPECT_EQ(pressel_dataset::vPdfStyleFiles(L"/s", names, true),
            (std::vector<std::string>{"/s/Content.css", "/s/Print.css"}));
  // The placeholder is replaced wherever it occurs, in the folder as well as in the file name.
  EXPECT_EQ(pressel_dataset::sReplaceLangPlaceholder(L"/x/$$lang$$/a_$$lang$$.xsl", L"en"), L"/x/en/a_en.xsl");
  EXPECT_EQ(pressel_dataset::sLoadedLibraryVersion("NoSuch64.dll"), L"");
}

// The print date is the run's time, not the start of its day; a release day
// of its own stays that day.
TEST(PdfEditionParts, PdfEditionPrintDateIsTheRunsTime) {
  // The whole part counts days and the fraction is the time of day: 0.7875 * 24 = 18.9 hours,
  // which is 18:54.
  const double now = 46375.7875;  // 2026-12-19 18:54 UTC
  EXPECT_EQ(pressel_dataset::dPdfPrintDate(0, now), now) << "no release day";
  // The release day equals the whole part of the current time, so the time of day is kept. Day
  // 46300 below differs and is returned without a fraction.
  EXPECT_EQ(pressel_dataset::dPdfPrintDate(46375, now), now) << "released today";
  EXPECT_EQ(pressel_dataset::dPdfPrintDate(46300, now), 46300.0) << "released on another day";
}

// FrameMaker output.
class FmModule : public CDsMod {
 public:
  FmModule(bool result, std::function<void()> action = nullptr) : CDsMod(nullptr), moResult(result), mAction(action) {}
  // Writes no file. It counts the call, runs the action while the output is still under way, and
  // gives the answer chosen by the test.
  bool oWriteFXML(CMessage::CBlock&) override {
    ++miWrites;
    if (mAction) mAction();
    return moResult;
  }
  bool moResult;
  std::function<void()> mAction;
  int miWrites = 0;
};

class FmOutputTest : public PdfEditionTest {
 protected:
  // The module goes into the list of the data set and is not deleted by the test. The returned
  // pointer serves to read the count of writes and must not be used after the data set has been
  // cleaned up.
  FmModule* pAddFm(bool result, std::function<void()> action = nullptr) {
    auto* module = new FmModule(result, std::move(action));
    rSet().rvGetModsNotConst().push_back(module);
    return module;
  }
  void SetOut(const std::string& path) {
    mRun.pCGetPubSetsNotConst()->rGetIniOutput().SetOutPath(sToWString(path));
  }
};

TEST_F(FmOutputTest, FmOutputEndsWithOneErrorPerFailure) {
  struct SCase {
    const char* pcWhat;
    bool oBadFolder;
    bool oModuleFails;
    DWORD uCritical;
    int iWrites;
  } cases[] = {
      {"no main TOC: the book step", false, false, 36419, 2},
      {"a module writer answering false", false, true, 0, 2},
      {"an uncreatable folder", true, false, 39038, 0},
  };
  for (const SCase& c : cases) {
    rSet().CleanUpAll();
    mListener.mvEvents.clear();
    // An ordinary file called "file". The folder file/fm cannot be created below it, so the output
    // ends before any module is written.
    mDir.sWrite("file", "x");
    SetOut(c.oBadFolder ? mDir.sPath("file/fm") : mDir.sPath("fm"));
    FmModule* first = pAddFm(!c.oModuleFails);
    FmModule* second = pAddFm(true);
    // An ordinary failure stays inside WriteFM and is told by one error; only a stop leaves it as
    // an exception, as the next test shows.
    EXPECT_NO_THROW(rSet().WriteFM()) << c.pcWhat;
    EXPECT_EQ(first->miWrites + second->miWrites, c.iWrites) << c.pcWhat;
    if (c.uCritical != 0) {
      EXPECT_EQ(vTexts(c.uCritical).size(), 1u) << c.pcWhat;
    }
    EXPECT_TRUE(vTexts(pressel_msg::kFrameMakerBookCanOnlyCreated).empty() || c.uCritical == 36419) << c.pcWhat;
    const std::vector<std::wstring> errors = vTexts(pressel_msg::kFrameMakerFailure);
    ASSERT_EQ(errors.size(), 1u) << c.pcWhat;
    EXPECT_EQ(errors[0].rfind(L"PubDataSet::WriteFM: FM abort: ", 0), 0u) << sToString(errors[0]);
    EXPECT_EQ(CMod::gmpCPool, nullptr);
  }
}

TEST_F(FmOutputTest, FmOutputStopEndsOutputThenReachesDriver) {
  SetOut(mDir.sPath("fm"));
  // The stop is set from inside a module's writer, which itself answers true, so nothing but the
  // stop can end the output.
  pAddFm(true, [] { SetPubDllStop(); });
  EXPECT_THROW(rSet().WriteFM(), CVXExceptionW);
  const std::vector<std::wstring> errors = vTexts(pressel_msg::kFrameMakerFailure);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind(L"PubDataSet::WriteFM: FM abort: ", 0), 0u);
}

TEST_F(FmOutputTest, FmOutputCopiesStopAtFirstFailureAndStayInFolder) {
  const std::string source = mDir.sPath("graphics");
  const std::string target = mDir.sPath("fm");
  std::filesystem::create_directories(source);
  std::filesystem::create_directories(target);
  mDir.sWrite("graphics/a.png", "new a");
  mDir.sWrite("graphics/c.png", "c");
  mDir.sWrite("fm/a.png", "old a");
  mDir.sWrite("graphics/escape.png", "e");
  struct SCase {
    std::vector<std::wstring> vNames;
    std::wstring sRefused;
  } cases[] = {
      {{L"a.png", L"b.png", L"c.png"}, L"b.png"},
      {{L"../graphics/escape.png"}, L"escape.png"},
      {{L"sub/escape.png"}, L"escape.png"},
  };
  for (const SCase& c : cases) {
    mListener.mvEvents.clear();
    EXPECT_THROW(pressel_dataset::CopyFMFiles(c.vNames, sToWString(source), sToWString(target)), CVXAbort);
    ASSERT_EQ(vTexts(fundel_msg::kFileCannotCopied39106).size(), 1u);
    EXPECT_NE(vTexts(fundel_msg::kFileCannotCopied39106)[0].find(c.sRefused), std::wstring::npos);
  }
  std::ifstream in(target + "/a.png");
  std::string copied;
  std::getline(in, copied);
  EXPECT_EQ(copied, "new a") << "replaced";
  EXPECT_FALSE(std::filesystem::exists(target + "/c.png"));
  EXPECT_FALSE(std::filesystem::exists(target + "/escape.png"));
  EXPECT_FALSE(std::filesystem::exists(mDir.sPath("fm/sub")));
}

}  // namespace data_set_test
