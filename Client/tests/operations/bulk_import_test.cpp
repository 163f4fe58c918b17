// The bulk import against the development server: the folder import with
// its summary and questions, the list import, and the Excel import, each
// case's project state read back from the server's database.
#include "quillon/operations/bulk_import.h"

#include <filesystem>
#include <fstream>

#include "../model/dmrl_fixture.h"
#include "dev_server_fixture.h"
#include "import_frame.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/operations/doc_action_list.h"
#include "quillon/server/check_in.h"
#include "quillon/server/export_calls.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/free.h"
#include "rpcmain/free_value.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;
using import_test::CImportFrame;

// Each test puts small files into a local folder, starts an import and compares what the user was
// asked, what was logged and what the server's database holds afterwards. CImportFrame plays the
// user and the progress window: its answers are set beforehand, and it records questions, log
// lines and closings. CTargetList plays the document or graphics list the import reports to; it
// has a folder, where 0 means none, keeps the updates and has no selection. Folder and Excel
// imports that run to an end must be waited for with oWaitClosed before their results are read.
class CTargetList : public IDocActionList {
 public:
  explicit CTargetList(std::int32_t kind) : miKind(kind) {}
  std::int32_t iGetListKind() const override { return miKind; }
  CListUpdates& rUpdates() override { return mUpdates; }
  bool oGetSelectedActions(std::vector<CDocumAction>&) override { return false; }
  // The folder is written out even when it is 0, but the result is then false, which tells the
  // import that the list shows no folder.
  bool oGetShownFolder(std::int32_t& folderId) const override {
    folderId = miFolder;
    return miFolder != 0;
  }
  void SetFolderID(std::int32_t folderId) override { miFolder = folderId; }
  void RemoveRow(const CDocumAction&) override {}
  void SetRowReactions(bool) override {}
  std::pair<std::uint32_t, std::vector<std::int32_t>> Take() {
    std::pair<std::uint32_t, std::vector<std::int32_t>> taken;
    mUpdates.Take(taken.first, taken.second);
    return taken;
  }
  std::int32_t miKind;
  // A test sets this as the folder on show. SetFolderID overwrites it, so comparing it afterwards
  // reveals whether the import switched the list to another folder.
  std::int32_t miFolder = 0;
  CListUpdates mUpdates;
};

class BulkImportTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    ghLoginContext = SContextHandle{};
    gSession = SSessionContext{0, devtest::kSample, eLangEnglish, 0};
    ASSERT_TRUE(oRpcLogin(gSession, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), gSession));
    // The login also writes its result into gSession, so English is set once more, whatever
    // language came back.
    gSession.miLanguage = eLangEnglish;
    gProject = SOpenProject{L"Sample", 0x2, 0, 0};
    gUserRights = SUserRights{false, false, 3, 2, 3, 4};
    giDocLanguage = 1033;
    // The cancel request is global; one left over from an earlier import would reach the next.
    gbCancelRequested = false;
    // The import keeps pointers to these members, so TearDown takes them back before the fixture
    // is destroyed.
    SetImportTargetLists(&mDocuments, &mGraphics);
    // A folder below the temporary one, so that the workbook the Excel tests write beside it is
    // not among the files to import.
    mSource = mLocal.rPath() / "in";
    fs::create_directories(mSource);
  }
  void TearDown() override {
    SetImportTargetLists(nullptr, nullptr);
    gSession = SSessionContext{};
    gProject = SOpenProject{};
    gUserRights = SUserRights{};
  }
  void Local(const std::string& name, const std::string& content = "<dmodule/>") {
    std::ofstream(mSource / name, std::ios::binary) << content;
  }
  std::int64_t iFiles() { return iQuery("SELECT COUNT(*) FROM files"); }
  // Counts without regard to case, as NOCASE does for ASCII letters. The name goes straight into
  // the SQL text, so it must not contain a single quote.
  std::int64_t iNamed(const std::string& name) {
    return iQuery("SELECT COUNT(*) FROM files WHERE name = '" + name + "' COLLATE NOCASE");
  }
  std::wstring sSource() const { return mSource.wstring(); }

  devtest::CTempFolder mLocal;
  fs::path mSource;
  CImportFrame mFrame;
  CTargetList mDocuments{eDocListDocuments}, mGraphics{eDocListGraphics};
};

TEST_F(BulkImportTest, ShortcutsAndNamesWithoutExtensionAreLoggedAndNeverImported) {
  Local("a.lnk");
  Local("README");
  Local("target.sgm");
  // The link's own name has a normal extension, so it can only be refused for being a link; with
  // its target gone, it has to be recognised without being followed.
  fs::create_symlink(mSource / "target.sgm", mSource / "link.sgm");
  fs::remove(mSource / "target.sgm");  // the link alone is left, dangling
  const std::int64_t before = iFiles();
  StartImportFolders(true, sSource(), sSource(), nullptr, 0);
  ASSERT_TRUE(mFrame.oWaitClosed(1));
  EXPECT_TRUE(mFrame.mvQuestions.empty()) << "nothing left to confirm";
  // The whole list is compared, so the order of the lines counts too.
  EXPECT_EQ(mFrame.mvLines, (std::vector<std::wstring>{L"File 'README' has no extension.",
                                                       L"You cannot import links ('a.lnk') into the system.",
                                                       L"You cannot import links ('link.sgm') into the system."}));
  EXPECT_EQ(iFiles(), before);
}

TEST_F(BulkImportTest, FolderSummaryCountsByExtensionAndTheFilesLandInTheListsFolder) {
  Local("a.sgm");
  Local("b.sgm");
  Local("c.xml");
  const std::int64_t folder = iQuery("SELECT id FROM folders WHERE project_id = 1 AND graphics = 0 LIMIT 1");
  ASSERT_GT(folder, 0);
  // The list shows a folder that exists on the server, so the import has a place to put the files
  // and no reason to switch.
  mDocuments.miFolder = static_cast<std::int32_t>(folder);
  StartImportFolders(true, sSource(), sSource(), nullptr, 0);
  ASSERT_TRUE(mFrame.oWaitClosed(1));
  ASSERT_EQ(mFrame.mvQuestions, (std::vector<std::int32_t>{39035}));
  EXPECT_EQ(mFrame.mvQuestionTexts[0],
            L"The following number of files with the listed extensions will be imported:\n"
            L"              2 x *.sgm\n              1 x *.xml");
  for (const char* name : {"a.sgm", "b.sgm", "c.xml"}) {
    EXPECT_EQ(iNamed(name), 1) << name;
    EXPECT_EQ(iQuery(std::string("SELECT folder_id FROM files WHERE name = '") + name + "'"), folder) << name;
  }
  const auto [bits, ids] = mDocuments.Take();
  EXPECT_EQ(ids.size(), 3u) << "the list selects the imported files";
  EXPECT_EQ(bits, 0x2458u);
  EXPECT_EQ(mDocuments.miFolder, folder) << "no switch when the files land in the list's folder";
}

TEST_F(BulkImportTest, GraphicExtensionsAmongDocumentsAskOnceMoreAndCancelImportsNothing) {
  Local("x.TIF", "II*");
  Local("y.sgm");
  const std::int64_t before = iFiles();
  // Answers are used in order: OK to the summary (39035), then Cancel to the question about
  // graphics (50389). The cancel also drops y.sgm, which raised no question of its own.
  mFrame.mAnswers = {IDOK, IDCANCEL};
  StartImportFolders(true, sSource(), sSource(), nullptr, 0);
  ASSERT_TRUE(mFrame.oWaitClosed(1));
  EXPECT_EQ(mFrame.mvQuestions, (std::vector<std::int32_t>{39035, 50389}));
  EXPECT_NE(mFrame.mvQuestionTexts[0].find(L"1 x *.tif"), std::wstring::npos) << "lower-case extension counted";
  EXPECT_EQ(iFiles(), before);

  // A wildcard that matches nothing names its pattern.
  mFrame.mvQuestions.clear();
  // Nothing matches, so no import starts and the question is there as soon as the call returns,
  // without a wait.
  StartImportFolders(true, sSource() + L"/*.pdf", sSource(), nullptr, 0);
  EXPECT_EQ(mFrame.mvQuestions, (std::vector<std::int32_t>{39014}));
  // Only mvQuestions was cleared above, so the texts of the first run are still there and the last
  // one is the one to look at.
  EXPECT_EQ(mFrame.mvQuestionTexts.back(), sSource() + L"/*.pdf");
}

TEST_F(BulkImportTest, ListImportAsksForTheCountAndQuietRunsAskNothing) {
  Local("d1.sgm");
  Local("d2.sgm");
  Local("noext");
  // Two names are passed and the question says 2, although "noext" is refused afterwards and only
  // d1.sgm arrives: the count is taken before the names are checked.
  StartImportFileList(true, sSource(), {L"d1.sgm", L"noext"}, false);
  EXPECT_EQ(mFrame.mvQuestions, (std::vector<std::int32_t>{50215}));
  EXPECT_EQ(mFrame.mvQuestionTexts[0], L"2") << "the number of names passed";
  EXPECT_EQ(mFrame.mvLines, (std::vector<std::wstring>{L"File 'noext' has no extension."}));
  EXPECT_EQ(iNamed("d1.sgm"), 1);
  EXPECT_EQ(mFrame.miClosed, 1);

  mFrame.mvQuestions.clear();
  StartImportFileList(true, sSource(), {L"d2.sgm"}, true);
  EXPECT_TRUE(mFrame.mvQuestions.empty());
  EXPECT_EQ(iNamed("d2.sgm"), 1);
  // The count is still the 1 from the first run.
  EXPECT_EQ(mFrame.miClosed, 1) << "a quiet run leaves the progress window alone";
}

class BulkImportExcelTest : public BulkImportTest {
 protected:
  // The header row: the file-name title and every metadata field of documents.
  std::vector<std::wstring> vHeader(bool withFields) {
    // The title of the name column comes first, so a field's column is its index in the server's
    // list plus one. Without fields, only that title is returned.
    std::vector<std::wstring> header{L"Document"};
    SIdKindTextList* fields = nullptr;
    EXPECT_TRUE(oRpcGetMetaFields(gSession, true, false, fields));
    for (std::int32_t i = 0; withFields && fields != nullptr && i < fields->miCount; ++i)
      header.emplace_back(fields->pItems()[i].mpwText);
    // The texts have been copied into the header by now, so the server's list can be released.
    RpcFreeValue(fields);
    return header;
  }
  void Run(const std::vector<quillon_test::SBookSheet>& sheets) {
    const std::wstring table = (mLocal.rPath() / "list.xlsx").wstring();
    quillon_test::WriteBook(table, sheets);
    // Both folders are passed with a trailing slash, since a name from the table is put directly
    // behind them, as the message about missing.sgm shows.
    StartImportExcel(true, table, sSource() + L"/", sSource() + L"/");
    ASSERT_TRUE(mFrame.oWaitClosed(1));
  }
};

TEST_F(BulkImportExcelTest, TheFirstSheetWithEveryColumnIsImportedAndUnsafeOrMissingCellsAreSkipped) {
  Local("e1.sgm");
  std::vector<std::wstring> full = vHeader(true);
  ASSERT_GT(full.size(), 1u) << "the sample defines metadata fields";
  // Drops the last field, so the first sheet lacks one column and must be passed over in favour of
  // the second.
  std::vector<std::wstring> lacking(full.begin(), full.end() - 1);
  // One value for each metadata column: with a header of four titles, a row is the name plus three
  // values, which fills it exactly.
  const std::vector<std::wstring> values(full.size() - 1, L"v");
  auto row = [&](const std::wstring& name) {
    std::vector<std::wstring> cells{name};
    cells.insert(cells.end(), values.begin(), values.end());
    return cells;
  };
  Run({{L"Lacking", 0, 0, {lacking, row(L"e1.sgm")}},
       {L"Full", 2, 1, {full, row(L"e1.sgm"), row(L"../e2.sgm"), row(L"missing.sgm")}}});
  EXPECT_EQ(iNamed("e1.sgm"), 1);
  EXPECT_EQ(iNamed("e2.sgm"), 0);
  EXPECT_EQ(mFrame.miMetadataDialogs, 0) << "the values come from the table";
  // The two refusals read differently: the name that leads out of the folder is quoted as the
  // table has it, while the merely missing file is quoted with its full path.
  EXPECT_EQ(mFrame.mvLines, (std::vector<std::wstring>{L"File '../e2.sgm' was not found.",
                                                       L"File '" + sSource() + L"/missing.sgm' was not found."}));
  EXPECT_EQ(mDocuments.Take().second.size(), 1u);
}

TEST_F(BulkImportExcelTest, RepeatedNamesWithoutRegardToCaseRefuseTheWholeTable) {
  // Two separate files on a file system that respects case, so the refusal comes from comparing
  // the names in the table and not from a missing file.
  Local("A.sgm");
  Local("a.SGM");
  const std::vector<std::wstring> header = vHeader(true);
  std::vector<std::wstring> first(header.size(), L"x"), second(header.size(), L"x");
  first[0] = L"A.sgm";
  second[0] = L"a.SGM";
  const std::int64_t before = iFiles();
  Run({{L"Sheet", 0, 0, {header, first, second}}});
  EXPECT_EQ(mFrame.mvQuestions, (std::vector<std::int32_t>{50161}));
  // The question quotes the first of the two spellings, and neither file is imported.
  EXPECT_EQ(mFrame.mvQuestionTexts[0], L"A.sgm");
  EXPECT_EQ(iFiles(), before);
}

}  // namespace

// Covers the shapes a name can have: language with or without country, either case, and a folder
// in front. -1 means that the name carries no language, so the "001-00" at the end is not taken
// for one; 0 means that the place is filled but the code, XX-YY, is not known.
TEST(ImportLanguageTest, TheLanguageAFileNameCarries) {
  const std::pair<const wchar_t*, std::int32_t> cases[] = {
      {L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML", 2}, {L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_de-DE.xml", 1},
      {L"/in/DMC-ZS-A-00-10-00-00A-040A-A_001-00_FR.XML", 3}, {L"DMC-ZS-A-00-10-00-00A-040A-A_001-00.XML", -1},
      {L"figure.cgm", -1},                                    {L"notes_XX-YY.xml", 0}};
  for (const auto& [name, language] : cases) EXPECT_EQ(iLanguageOfFileName(name), language) << sUtf16ToUtf8(name);
}

TEST_F(BulkImportTest, AFileNamedInEnglishIsImportedInEnglishWhateverTheChosenLanguage) {
  // The first file's name says EN and is stored as 1033 despite this choice; the second name
  // yields -1, so the choice applies and it is stored as 1031.
  giDocLanguage = 1;  // German chosen in the dialog
  Local("DMC-ZS-A-00-90-00-00A-040A-A_001-00_EN-US.XML");
  Local("DMC-ZS-A-00-91-00-00A-040A-A_001-00.XML");
  mFrame.mAnswers = {IDOK};
  StartImportFolders(true, sSource(), sSource(), nullptr, 0);
  ASSERT_TRUE(mFrame.oWaitClosed(1));
  EXPECT_EQ(iQuery("SELECT language_id FROM files WHERE name = 'DMC-ZS-A-00-90-00-00A-040A-A_001-00_EN-US.XML'"), 1033);
  EXPECT_EQ(iQuery("SELECT language_id FROM files WHERE name = 'DMC-ZS-A-00-91-00-00A-040A-A_001-00.XML'"), 1031)
      << "a name without a language takes the chosen one";
}
