// The imports by dispatch note (against the development server, whose DTD
// folders hold a tiny DTD and catalogue), by Info Object and publication
// module, and the TOC import, through scripted choices.
#include "quillon/tools/data_import.h"

#include <cstdlib>

#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "import_test_support.h"
#include "scripted_import_choices.h"

namespace import_test {
namespace {

// The same identifier is written out in kUpperDoctypeDdn. Both must stay equal, because the
// catalogue entries built in SetUp() map this one to the DTD.
const char kPublicId[] = "-//ZERAN//DTD Test Dispatch Note//EN";
const char kXmlDtd[] = "<!ELEMENT ddn (delivlst)>\n<!ELEMENT delivlst (ddnfilen*)>\n<!ELEMENT ddnfilen (#PCDATA)>\n";
// The same content model in SGML form. The two hyphens say that neither the start tag nor the end
// tag may be left out; XML has no such notation, hence a DTD for each.
const char kSgmlDtd[] =
    "<!ELEMENT ddn - - (delivlst)>\n<!ELEMENT delivlst - - (ddnfilen*)>\n<!ELEMENT ddnfilen - - (#PCDATA)>\n";
const wchar_t kUpperDoctypeDdn[] =
    L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<!DOCTYPE DDN PUBLIC \"-//ZERAN//DTD Test Dispatch Note//EN\" "
    L"\"ddn.dtd\">\n<ddn><delivlst><ddnfilen>DMC-A.xml</ddnfilen><ddnfilen>ICN-\u00e91.cgm</ddnfilen></delivlst></ddn>\n";
// Has no DOCTYPE and names its schema through the xsi attribute, which makes it the input for the
// schema path.
const char kSchemaDdn[] =
    "<?xml version=\"1.0\"?>\n<DDN xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:noNamespaceSchemaLocation=\"ddn.xsd\"><delivlst/></DDN>\n";

// The files of the temporary folder (the dispatch-note copy).
std::vector<fs::path> vTempCopies(const fs::path& folder) {
  // Searches subfolders too, so a copy is found wherever below the folder it was put. The
  // iteration order is unspecified, so the result suits comparisons with one file at most.
  std::vector<fs::path> copies;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) copies.push_back(entry.path());
  return copies;
}

class DdnImportTest : public CImportServerTest {
 protected:
  void SetUp() override {
    CImportServerTest::SetUp();
    const std::string entry = std::string("PUBLIC \"") + kPublicId + "\" ";
    WriteFile(ServerDtds() / "S1000D-XML" / "catalog.soc", "SGMLDECL \"xml.dcl\"\n" + entry + "\"ddn.dtd\"\n");
    WriteFile(ServerDtds() / "S1000D-XML" / "ddn.dtd", kXmlDtd);
    WriteFile(ServerDtds() / "S1000D-XML" / "xml.dcl", sReadFile("/usr/share/sgml/declaration/xml.dcl"));
    WriteFile(ServerDtds() / "S1000D" / "catalog.soc", entry + "\"ddn.dtd\"\n");
    WriteFile(ServerDtds() / "S1000D" / "ddn.dtd", kSgmlDtd);
    WriteFile(ServerDtds() / "S1000D-Schema" / "ddn.xsd", "<xs:schema/>");
    for (const char* kind : {"S1000D-XML", "S1000D", "S1000D-Schema"})
      WriteFile(ServerDtds() / (std::string(kind) + ".vs"), "v1");
    // The value is copied into a string before setenv() is called, because changing the
    // environment may invalidate the pointer getenv() returned.
    const char* previous = std::getenv("TMPDIR");
    msPreviousTmp = previous ? previous : "";
    fs::create_directories(Temp());
    // Redirects temporary files into a folder of the test's own. The tests can then find the
    // lower-cased copy during the import and prove by an empty folder that it has gone.
    setenv("TMPDIR", Temp().c_str(), 1);
  }
  void TearDown() override {
    if (msPreviousTmp.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", msPreviousTmp.c_str(), 1);
    CImportServerTest::TearDown();
  }
  fs::path Temp() const { return mLocal.rPath() / "tmp"; }
  // Kept apart from Temp(), so the chosen file does not show up among the temporary copies.
  fs::path Delivery() const { return mLocal.rPath() / "delivery"; }
  // Writes a delivery file and names it as the file chosen.
  void Choose(const std::string& name, const std::string& bytes) {
    WriteFile(Delivery() / name, bytes);
    mChoices.msFile = (Delivery() / name).wstring();
  }
  void ChooseUpperDoctype() {
    fs::create_directories(Delivery());
    // Written in UTF-16LE with a byte order mark, matching the encoding the text declares. The
    // temporary wide string lives until the end of the statement, so its c_str() is valid for the
    // call.
    WriteFileEncoding(std::wstring(kUpperDoctypeDdn), (Delivery() / "ddn.xml").wstring().c_str(), eEncodingUTF16LE, true);
    mChoices.msFile = (Delivery() / "ddn.xml").wstring();
  }
  std::wstring sLines(DWORD code) const {
    std::wstring all;
    for (const std::wstring& line : mReports.vTexts(code)) all += line + L"|";
    return all;
  }
  // The log windows opened (the DTD transfer's plain window aside).
  std::vector<SReport> vLogWindows() const {
    // Filters on kind 1 because fetching the DTDs opens a progress window as well, which would
    // otherwise be counted as an import log.
    std::vector<SReport> opens;
    for (const SReport& report : mReports.mvReports)
      if (report.uCode == kReportOpenProgress && report.iKind == 1) opens.push_back(report);
    return opens;
  }
  std::string msPreviousTmp;
  CScriptedChoices mChoices;
  CReportRecorder mReports;
};

TEST_F(DdnImportTest, OnlyTheLowerAndUpperCaseDocumentElementsAreDispatchNotes) {
  for (const char* root : {"ddn", "DDN", "Ddn", "dDN"}) {
    SCOPED_TRACE(root);
    std::string file = kSchemaDdn;
    // Replaces only the start tag; the end tag remains </DDN>. The outcome thus depends on the
    // name in the start tag, compared exactly: "ddn" and "DDN" pass, "Ddn" and "dDN" lead to the
    // message box.
    file.replace(file.find("<DDN"), 4, std::string("<") + root);
    Choose("ddn.xml", file);
    mChoices.mvDialogs.clear();
    // The recorded boxes pile up over the four passes, so each pass compares against the count
    // from before its own import.
    const std::size_t boxes = mShown.rvShown().size();
    ImportWithDdn(mChoices);
    const bool accepted = std::string(root) == "ddn" || std::string(root) == "DDN";
    EXPECT_EQ(mChoices.mvDialogs.size(), accepted ? 1u : 0u);
    if (!accepted) {
      ASSERT_EQ(mShown.rvShown().size(), boxes + 1);
      EXPECT_EQ(mShown.rvShown().back().sText, L"The selected file is not a Data Dispatch Note!");
    }
  }
}

TEST_F(DdnImportTest, ASchemaDispatchNoteIsHandedOverAsItsPath) {
  Choose("ddn.xml", kSchemaDdn);
  ImportWithDdn(mChoices);
  ASSERT_EQ(mChoices.mvDialogs.size(), 1u);
  EXPECT_TRUE(mChoices.mvDialogs[0].oSchema);
  // For a schema note the dialog receives the path of the chosen file, whereas a note with a DTD
  // arrives as parsed text.
  EXPECT_EQ(mChoices.mvDialogs[0].sText, mChoices.msFile);
  EXPECT_TRUE(fs::exists(LocalDtds() / "S1000D-Schema" / "ddn.xsd"));
}

TEST_F(DdnImportTest, AnUpperCaseDoctypeIsParsedThroughALowerCasedCopyThatAlwaysGoes) {
  struct SCase {
    const char* pName;
    bool oDialogOk;
  } cases[] = {{"dialog OK", true}, {"dialog cancelled", false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pName);
    ChooseUpperDoctype();
    mChoices.moDialogOk = c.oDialogOk;
    std::string copy;
    // Called while the dialog is up, the moment at which the copy can be inspected. An ASSERT in
    // here leaves the lambda and not the test; the copy string then stays empty, and the size
    // check after the import ends the test.
    mChoices.mOnDialog = [&] {
      const auto copies = vTempCopies(Temp());
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(copies[0].filename().string().substr(0, 3), "DDN");
      // The copy holds the content of the note, so exactly owner read and write are expected and
      // no rights for group or others.
      EXPECT_EQ(fs::status(copies[0]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
      copy = sReadFile(copies[0]);
    };
    mChoices.mvDialogs.clear();
    ImportWithDdn(mChoices);
    ASSERT_EQ(mChoices.mvDialogs.size(), 1u);
    EXPECT_FALSE(mChoices.mvDialogs[0].oSchema);
    EXPECT_NE(mChoices.mvDialogs[0].sText.find(L"DMC-A.xml"), std::wstring::npos) << sEncodeUTF8(mChoices.mvDialogs[0].sText);
    EXPECT_NE(mChoices.mvDialogs[0].sText.find(L"ICN-\u00e91.cgm"), std::wstring::npos);
    ASSERT_GE(copy.size(), 2u);
    EXPECT_EQ(copy.substr(0, 2), std::string("\xFF\xFE"));  // UTF-16LE with its mark, as read
    // Both variables are filled by the decoder from the bytes of the copy. The DOCTYPE name must
    // now be lower case, with the rest of the declaration kept.
    eEncoding encoding = eEncoding8Bit;
    bool mark = false;
    EXPECT_NE(sDecodeText(copy, encoding, mark).find(L"<!DOCTYPE ddn PUBLIC"), std::wstring::npos);
    // Holds in both passes: the copy goes after a confirmed dialog and after a cancelled one.
    EXPECT_TRUE(fs::is_empty(Temp()));
    EXPECT_FALSE(mReports.oSaw(kReportErrorLine)) << sEncodeUTF8(sLines(kReportErrorLine));
  }
}

TEST_F(DdnImportTest, AParserErrorIsReportedAndTheCopyStillGoes) {
  std::wstring broken = kUpperDoctypeDdn;
  // Adds an element the DTD does not declare. The text stays well-formed, so it is validation
  // against the DTD that has to object.
  broken.replace(broken.find(L"</delivlst>"), 11, L"<unknown/></delivlst>");
  fs::create_directories(Delivery());
  WriteFileEncoding(broken, (Delivery() / "ddn.xml").wstring().c_str(), eEncodingUTF16LE, true);
  mChoices.msFile = (Delivery() / "ddn.xml").wstring();
  ImportWithDdn(mChoices);
  EXPECT_TRUE(mChoices.mvDialogs.empty());
  EXPECT_TRUE(mReports.oSaw(kReportErrorLine));
  EXPECT_TRUE(fs::is_empty(Temp()));
}

TEST_F(DdnImportTest, ExternalEntitiesOfADispatchNoteAreNotRead) {
  WriteFile(Temp() / "secret.txt", "SECRET");
  std::wstring probing = kUpperDoctypeDdn;
  probing.replace(probing.find(L"\">\n<ddn>"), 9,
                  L"\" [<!ENTITY s SYSTEM \"../secret.txt\"><!ENTITY t SYSTEM \"secret.txt\">]>\n<ddn>");
  probing.replace(probing.find(L"DMC-A.xml"), 9, L"&s;&t;");
  fs::create_directories(Delivery());
  WriteFileEncoding(probing, (Delivery() / "ddn.xml").wstring().c_str(), eEncodingUTF16LE, true);
  mChoices.msFile = (Delivery() / "ddn.xml").wstring();
  ImportWithDdn(mChoices);
  for (const auto& dialog : mChoices.mvDialogs) EXPECT_EQ(dialog.sText.find(L"SECRET"), std::wstring::npos);
  // The planted file is expected to be the one thing left: the copy made for the parser is gone,
  // and the clean-up has not touched files it did not create.
  EXPECT_EQ(vTempCopies(Temp()), std::vector<fs::path>{Temp() / "secret.txt"});
}

TEST_F(DdnImportTest, AnSgmlDispatchNoteIsConvertedWithTheLocalCatalogue) {
  // The DOCTYPE gives a public identifier and no file name, so the parser can reach the DTD only
  // through the catalogue in the local DTD folder.
  Choose("ddn.sgm", std::string("<!DOCTYPE ddn PUBLIC \"") + kPublicId +
                        "\">\n<ddn><delivlst><ddnfilen>DMC-S.sgm</ddnfilen></delivlst></ddn>\n");
  ImportWithDdn(mChoices);
  ASSERT_EQ(mChoices.mvDialogs.size(), 1u) << sEncodeUTF8(sLines(kReportErrorLine));
  EXPECT_NE(mChoices.mvDialogs[0].sText.find(L"DMC-S.sgm"), std::wstring::npos);
  EXPECT_TRUE(fs::exists(LocalDtds() / "S1000D" / "catalog.soc"));
}

TEST_F(DdnImportTest, GraphicsAreImportedBeforeDocumentsAfterTheConfirmationAndTheFolders) {
  Choose("ddn.xml", kSchemaDdn);
  // The lists are documents, graphics and a third one. PMC-X.xml in the third list counts neither
  // in the confirmation, which says 2 documents and 1 graphic, nor in the two imports.
  mChoices.mLists = {{L"DMC-A.xml", L"DMC-B.xml"}, {L"ICN-1.cgm"}, {L"PMC-X.xml"}};
  ImportWithDdn(mChoices);
  EXPECT_EQ(mChoices.mvConfirmed, std::vector<std::wstring>{L"       Documents:\t2\t     Folder:   /p/Docs\n"
                                                            L"       Graphics:\t1\t     Folder:   /p/Img"});
  // The folders are asked for in the opposite order to the imports: documents first (title 50523),
  // then graphics (50528). Both answers must be known before the first import, because the
  // documents import is also given the graphics folder as its second folder.
  ASSERT_EQ(mChoices.mvFolderAsks.size(), 2u);
  EXPECT_EQ(mChoices.mvFolderAsks[0].uTitle, 50523u);
  EXPECT_EQ(mChoices.mvFolderAsks[0].uIcon, 1048u);
  EXPECT_EQ(fs::path(mChoices.mvFolderAsks[0].sStart), Delivery());
  EXPECT_EQ(mChoices.mvFolderAsks[1].uTitle, 50528u);
  EXPECT_EQ(mChoices.mvFolderAsks[1].uIcon, 1049u);
  ASSERT_EQ(mChoices.mvImports.size(), 2u);
  EXPECT_FALSE(mChoices.mvImports[0].oDocuments);
  EXPECT_EQ(mChoices.mvImports[0].sFolder, L"/in/img");
  EXPECT_EQ(mChoices.mvImports[0].vNames, std::vector<std::wstring>{L"ICN-1.cgm"});
  EXPECT_EQ(mChoices.mvImports[0].sSecondFolder, L"");
  EXPECT_TRUE(mChoices.mvImports[1].oDocuments);
  EXPECT_EQ(mChoices.mvImports[1].sFolder, L"/in/docs");
  EXPECT_EQ(mChoices.mvImports[1].vNames, (std::vector<std::wstring>{L"DMC-A.xml", L"DMC-B.xml"}));
  EXPECT_EQ(mChoices.mvImports[1].sSecondFolder, L"/in/img");
  const auto opens = vLogWindows();
  // Both imports share one log window, which is opened once and left waiting at the end.
  ASSERT_EQ(opens.size(), 1u);
  const SReport& open = opens.front();
  EXPECT_EQ(open.sText, L"");
  EXPECT_EQ(open.iKind, 1);
  EXPECT_TRUE(open.oCancel);
  EXPECT_EQ(mReports.vCodes().back(), kReportCloseProgressWait);
}

TEST_F(DdnImportTest, GraphicsAloneAskOneFolderStartingInTheDeliveryFolder) {
  Choose("ddn.xml", kSchemaDdn);
  // Without documents the confirmation shows a bare 0 with no folder, and the documents folder is
  // not asked for. The graphics question is now the first one and starts in the folder of the
  // chosen note.
  mChoices.mLists = {{}, {L"ICN-1.cgm"}, {}};
  ImportWithDdn(mChoices);
  EXPECT_EQ(mChoices.mvConfirmed,
            std::vector<std::wstring>{L"       Documents:\t0\n       Graphics:\t1\t     Folder:   /p/Img"});
  ASSERT_EQ(mChoices.mvFolderAsks.size(), 1u);
  EXPECT_EQ(mChoices.mvFolderAsks[0].uTitle, 50528u);
  EXPECT_EQ(fs::path(mChoices.mvFolderAsks[0].sStart), Delivery());
  ASSERT_EQ(mChoices.mvImports.size(), 1u);
  EXPECT_EQ(mChoices.mvImports[0].sFolder, L"/in/img");
}

TEST_F(DdnImportTest, NamesThatLeaveTheirFolderAreDroppedWithAWarning) {
  Choose("ddn.xml", kSchemaDdn);
  // Four of these six names are dropped: one climbing up, one absolute, one with a backslash and a
  // bare "..". The backslash counts as a separator on every platform, although on Linux it could
  // be part of a file name.
  mChoices.mLists = {{L"../up.xml", L"ok.xml", L"/abs.xml", L"sub\\in.xml"}, {L"..", L"fig.cgm"}, {}};
  ImportWithDdn(mChoices);
  // The first 19 characters are seven blanks, "Documents:", a tab and the number. The 1 shows that
  // names are filtered before the confirmation counts them.
  EXPECT_EQ(mChoices.mvConfirmed.at(0).substr(0, 19), L"       Documents:\t1");
  ASSERT_EQ(mChoices.mvImports.size(), 2u);
  EXPECT_EQ(mChoices.mvImports[0].vNames, std::vector<std::wstring>{L"fig.cgm"});
  EXPECT_EQ(mChoices.mvImports[1].vNames, std::vector<std::wstring>{L"ok.xml"});
  const auto warnings = mReports.vTexts(kReportWarningLine);
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0], L"The file name '../up.xml' of the dispatch note leaves its folder and is not imported.");
}

TEST_F(DdnImportTest, EveryCancelBeforeTheImportLeavesNoTrace) {
  struct SCase {
    const char* pName;
    // Points at the one answer this case turns to false, so the four cases share a single loop
    // body.
    bool CScriptedChoices::*pAnswer;
  } cases[] = {{"file", &CScriptedChoices::moFileOk},
               {"dialog", &CScriptedChoices::moDialogOk},
               {"confirmation", &CScriptedChoices::moConfirmOk},
               {"folder", &CScriptedChoices::moFolderOk}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pName);
    // A fresh object per pass, so the refusal of the previous case does not carry over. The report
    // recorder belongs to the fixture and is therefore emptied below.
    CScriptedChoices choices;
    choices.msFile = (Delivery() / "ddn.xml").wstring();
    WriteFile(Delivery() / "ddn.xml", kSchemaDdn);
    choices.mLists = {{L"a.xml"}, {L"b.cgm"}, {}};
    choices.*c.pAnswer = false;
    mReports.mvReports.clear();
    ImportWithDdn(choices);
    EXPECT_TRUE(choices.mvImports.empty());
    EXPECT_TRUE(vLogWindows().empty());
  }
}

class CodeImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One file for code AAA-001 and two for BBB-002. The second of those is in lower case with
    // extension .XML, so the code is ambiguous only if case is ignored in the search.
    for (const char* name : {"DMC-AAA-001_001-00_EN-US.xml", "DMC-BBB-002_001-00.xml", "dmc-bbb-002_002-00.XML"})
      WriteFile(Folder() / name, "<dmodule/>");
    WriteFile(mTemp.rPath() / "io.xml", "<?xml version=\"1.0\"?><io><refdm/></io>");
    WriteFile(mTemp.rPath() / "pm.xml", "<?xml version=\"1.0\"?><pm><dmRef/></pm>");
    // Needs a file system that distinguishes case, since io.xml stands beside it with a different
    // root element.
    WriteFile(mTemp.rPath() / "IO.xml", "<?xml version=\"1.0\"?><IO/>");
    mChoices.msDocumentsFolder = Folder().wstring();
  }
  fs::path Folder() const { return mTemp.rPath() / "modules"; }
  void Choose(const char* name) { mChoices.msFile = (mTemp.rPath() / name).wstring(); }
  devtest::CTempFolder mTemp;
  server_test::CShownBoxes mShown;
  CScriptedChoices mChoices;
  CReportRecorder mReports;
};

TEST_F(CodeImportTest, OneMatchIsImportedAndTheOthersAreWarnedAbout) {
  Choose("io.xml");
  // Each code takes a different way: the first matches in spite of its case, the second finds two
  // files, the third none. "DMC-*" would fit all three files as a pattern, but is reported as not
  // found, as is the code with a path in it.
  mChoices.mvCodes = {L"dmc-aaa-001", L"DMC-BBB-002", L"DMC-CCC-003", L"DMC-*", L"../DMC"};
  ImportWithInfoObject(mChoices);
  // Counts the five codes asked for, not the single file that is found later.
  EXPECT_EQ(mChoices.mvConfirmed, std::vector<std::wstring>{L"\tDocuments:\t5"});
  ASSERT_EQ(mChoices.mvImports.size(), 1u);
  EXPECT_TRUE(mChoices.mvImports[0].oDocuments);
  EXPECT_EQ(mChoices.mvImports[0].vNames, std::vector<std::wstring>{L"DMC-AAA-001_001-00_EN-US.xml"});
  EXPECT_EQ(mReports.vTexts(kReportWarningLine),
            (std::vector<std::wstring>{L"More than one file found with DMC 'DMC-BBB-002'!",
                                       L"No file found with DMC 'DMC-CCC-003'!", L"No file found with DMC 'DMC-*'!",
                                       L"No file found with DMC '../DMC'!"}));
  // The TOC is built from the chosen file even though four of the five codes brought no document.
  EXPECT_EQ(mChoices.mvTocFiles, (std::vector<std::pair<std::wstring, int>>{{mChoices.msFile, kTocFromIo}}));
  EXPECT_EQ(mReports.vCodes().back(), kReportCloseProgressWait);
}

TEST_F(CodeImportTest, APublicationModuleWithNothingFoundStillBecomesATocAndTheLogWaits) {
  Choose("pm.xml");
  mChoices.mvCodes = {L"DMC-ZZZ-009"};
  ImportWithPubModule(mChoices);
  EXPECT_TRUE(mChoices.mvImports.empty());
  EXPECT_EQ(mChoices.mvTocFiles, (std::vector<std::pair<std::wstring, int>>{{mChoices.msFile, kTocFromPm}}));
  // The exact sequence matters: even with nothing to import the log opens, carries the warning and
  // stays open for the user.
  EXPECT_EQ(mReports.vCodes(), (std::vector<DWORD>{kReportOpenProgress, kReportWarningLine, kReportCloseProgressWait}));
}

TEST_F(CodeImportTest, WrongKindsEmptyListsAndCancelEndTheCommand) {
  struct SCase {
    const char* pName;
    const char* pFile;
    bool oPubModule;
    std::vector<std::wstring> vCodes;
    bool oDialogOk;
    const wchar_t* pBox;  // null: none
  } cases[] = {
      {"PM chosen for an IO import", "pm.xml", false, {L"A"}, true, L"The selected xml file is not an Info Object!"},
      {"IO chosen for a PM import", "io.xml", true, {L"A"}, true, L"The selected xml file is not a Publication Module!"},
      {"no references", "io.xml", false, {}, true, L"The import file contains no data module references!"},
      {"dialog cancelled", "pm.xml", true, {L"A"}, false, nullptr},
  };
  // The null box text marks the cancelled dialog, which must end silently; the other three cases
  // add exactly one box. No case gets as far as the confirmation.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pName);
    CScriptedChoices choices;
    choices.msFile = (mTemp.rPath() / c.pFile).wstring();
    choices.mvCodes = c.vCodes;
    choices.moDialogOk = c.oDialogOk;
    const std::size_t boxes = mShown.rvShown().size();
    if (c.oPubModule) ImportWithPubModule(choices);
    else ImportWithInfoObject(choices);
    EXPECT_TRUE(choices.mvTocFiles.empty());
    EXPECT_TRUE(choices.mvConfirmed.empty());
    ASSERT_EQ(mShown.rvShown().size(), boxes + (c.pBox ? 1 : 0));
    if (c.pBox) {
      EXPECT_EQ(mShown.rvShown().back().sText, c.pBox);
    }
  }
  // Checked once after the loop, since none of the four passes may send a report: the log window
  // belongs to an import that really starts.
  EXPECT_TRUE(mReports.mvReports.empty());
}

// Stricter than the dispatch notes, which also accept a root in capitals: <IO/> is refused here
// with a message. Cancelling the dialog leads to no import either, but without a message.
TEST_F(CodeImportTest, TheTocImportTakesOnlyLowerCaseIoAndPm) {
  struct SCase {
    const char* pFile;
    bool oDialogOk;
    int iTocKind;  // 0: no TOC import
    bool oRefused;
  } cases[] = {{"io.xml", true, kTocFromIo, false},
               {"pm.xml", true, kTocFromPm, false},
               {"IO.xml", true, 0, true},
               {"io.xml", false, 0, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pFile);
    CScriptedChoices choices;
    choices.msFile = (mTemp.rPath() / c.pFile).wstring();
    choices.moDialogOk = c.oDialogOk;
    const std::size_t boxes = mShown.rvShown().size();
    ImportTocWithIoPm(choices);
    EXPECT_EQ(choices.mvFileAsks, (std::vector<std::pair<DWORD, DWORD>>{{50590, 50591}}));
    if (c.iTocKind) EXPECT_EQ(choices.mvTocImports, (std::vector<std::pair<std::wstring, int>>{{choices.msFile, c.iTocKind}}));
    else EXPECT_TRUE(choices.mvTocImports.empty());
    ASSERT_EQ(mShown.rvShown().size(), boxes + (c.oRefused ? 1 : 0));
    if (c.oRefused) {
      EXPECT_EQ(mShown.rvShown().back().sText, L"The selected xml file is neither an Info Object nor a Publication Module!");
    }
  }
}

TEST(ImportCodes, OnlyLettersDigitsHyphensAndUnderscoresAreSearched) {
  for (const wchar_t* code : {L"DMC-A_1", L"abc", L"0"}) EXPECT_TRUE(oIsSearchableCode(code)) << sEncodeUTF8(code);
  // The refused characters include wildcards, both path separators, dots, blanks and brackets. The
  // accented letter shows that "letters" means the ASCII ones.
  for (const wchar_t* code : {L"", L"DMC*", L"DMC?", L"a/b", L"a\\b", L"..", L"a b", L"[a]", L"\u00e9"})
    EXPECT_FALSE(oIsSearchableCode(code)) << sEncodeUTF8(code);
}

}  // namespace
}  // namespace import_test
