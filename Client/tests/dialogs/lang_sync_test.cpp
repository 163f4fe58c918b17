// The language analysis against the sample development server with files
// in several languages: cells, images and flags per file, the generation
// with its requests and questions, the check-out for translation, the kept
// selection and sort, and the generation dialog.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "../list/list_server_test.h"
#include "../server/server_test_support.h"
#include "export_sandbox.h"
#include "quillon/base/globals.h"
#include "quillon/dialogs/dlg_file_lang.h"
#include "quillon/server/checkin_calls.h"
#include "rpcmain/free_value.h"

namespace dialogs_test {
namespace {

using namespace quillon;

// Files of the fixture by original id: a file with an old French version,
// a file whose versions are all at 0, an English-only file, a neutral
// graphic and two files checked out normally.
constexpr const char* kFixture =
    "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue, checked_out_by,"
    " store_path) VALUES"
    " (7001, 5001, 1, 0, 1, 'a.xml', 1031, 2, NULL, 'Sample\\a.xml'),"
    " (7002, 5001, 1, 0, 1, 'a.xml', 1033, 2, NULL, 'Sample\\a.xml'),"
    " (7003, 5001, 1, 0, 1, 'a.xml', 1036, 1, NULL, 'Sample\\a.xml'),"
    " (7004, 5002, 1, 0, 1, 'b.xml', 1031, 0, NULL, 'Sample\\b.xml'),"
    " (7005, 5002, 1, 0, 1, 'b.xml', 1033, 0, NULL, 'Sample\\b.xml'),"
    " (7006, 5003, 1, 0, 1, 'c.xml', 1033, 3, NULL, 'Sample\\c.xml'),"
    " (7007, 6001, 1, 1, 2, 'd.cgm', NULL, 1, NULL, 'Sample\\d.cgm'),"
    " (7008, 5004, 1, 0, 1, 'e.xml', 1031, 2, 2, 'Sample\\e.xml'),"
    " (7009, 5004, 1, 0, 1, 'e.xml', 1033, 1, NULL, 'Sample\\e.xml'),"
    " (7010, 5005, 1, 0, 1, 'f.xml', 1031, 2, 2, 'Sample\\f.xml'),"
    " (7011, 5005, 1, 0, 1, 'f.xml', 1033, 1, NULL, 'Sample\\f.xml');";

// Builds a row as the analysis takes it from a file list. The defaults give a document that is not
// checked out; a checked-out one belongs to user 2, as e.xml and f.xml do in the fixture.
CDocumAction Row(std::int32_t original, std::int32_t language, const wchar_t* name, bool document = true,
                 bool checkedOut = false) {
  CDocumAction row;
  row.miOriginalID = original;
  row.miLanguage = language;
  row.msFileName = name;
  row.moIsDocument = document;
  row.miCheckedOut = checkedOut ? 1 : 0;
  row.miCheckOutUser = checkedOut ? 2 : 0;
  return row;
}

// Answers the generation dialog and the workflow questions from a script.
struct CScriptedAsker : ILangSyncAsker {
  bool oChooseLanguages(bool, const std::set<std::int32_t>& bases, const std::set<std::int32_t>& offered,
                        std::uint32_t& base, bool& graphics, std::vector<std::int32_t>& languages) override {
    // What the core offers is copied for the test to compare, then the prepared choice is handed
    // back. Returning mbChoose as false would stand for a cancelled dialog.
    mBases = bases, mOffered = offered;
    ++miChosen;
    base = muBase, graphics = false, languages = mvLanguages;
    return mbChoose;
  }
  int iAskWorkflow(bool, const std::wstring& fileName, const std::wstring& code) override {
    mvAsked.push_back(fileName + L"/" + code);
    // With the script used up the answer is 2, Cancel. A question that a test didn't expect
    // therefore stops the generation and doesn't loop or send anything by accident.
    if (mvAnswers.empty()) return 2;
    const int answer = mvAnswers.front();
    mvAnswers.erase(mvAnswers.begin());
    return answer;
  }
  // The base language is 2, English, unless a test changes it.
  std::uint32_t muBase = 2;
  std::vector<std::int32_t> mvLanguages;
  bool mbChoose = true;
  // Counts the calls, so that a test can prove that a refusal came before the dialog.
  int miChosen = 0;
  std::set<std::int32_t> mBases, mOffered;
  std::vector<int> mvAnswers;
  std::vector<std::wstring> mvAsked;
};

class LanguageAnalysis : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    // The base class comes first: it provides the folder with server.db, into which the fixture's
    // rows are then written over a connection of their own.
    listtest::CSampleServerTest::SetUp();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    // Waits up to five seconds when another connection holds a lock on the database, where
    // sqlite3_exec would otherwise fail at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    ASSERT_EQ(sqlite3_exec(db, kFixture, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    gActiveLabel = {};
    // The project is cleared along with the label, because WorkflowQuestions switches an option on
    // in this global.
    gProject = {};
  }
  void TearDown() override {
    gActiveLabel = {};
    gProject = {};
  }
  // The core on the rows, opened, with the check-outs recorded.
  std::unique_ptr<CLangSyncCore> pOpen(std::vector<CDocumAction>& rows) {
    auto core = std::make_unique<CLangSyncCore>(rows, mAsker);
    // Notes each generated version that the core hands over for check-out and does nothing else
    // with it. The tests compare the triples of file, language and action value.
    core->mfnCheckOutNew = [this](CDocumAction& version) {
      mvCheckedOut.push_back({version.miOriginalID, version.miLanguage, version.miActionValue});
    };
    // Unlike the hook above, this one sends a real request, so that the analysis afterwards finds
    // the files checked out on the server.
    core->mfnCheckOutForTranslation = [this](bool documents, std::vector<int>& ids) {
      // The ids must be copied here, since the caller's list is emptied before returning.
      mvTranslated = ids;
      SFileStatusList* files = nullptr;
      const bool ok = oRpcCheckOutFiles(gSession, documents, ids, L"here", L"", files);
      // Only success counts, so the returned list is released at once.
      RpcFreeValue(files);
      ids.clear();
      return ok;
    };
    // EXPECT and not ASSERT, because the ASSERT macros of gtest return without a value and can't
    // stand in a function that returns one.
    EXPECT_TRUE(core->oOpen());
    return core;
  }
  // Finds a file by its original id, as sorting and a new analysis move the rows. Gives -1 when
  // the file has no row.
  int RowOf(CLangSyncCore& core, std::int32_t original) {
    for (int row = 0; row < core.rList().GetItemCount(); ++row)
      if (core.iOriginalId(row) == original) return row;
    return -1;
  }
  // Replaces the selection by the given files and works the buttons out again, so that rButtons()
  // can be read right after it. The files must be among the rows the core was opened on.
  void Select(CLangSyncCore& core, std::initializer_list<std::int32_t> originals) {
    core.rList().UnmarkAll();
    for (const std::int32_t original : originals) core.rList().SetItemSelected(RowOf(core, original), true);
    core.UpdateButtons();
  }
  struct SCheckOut {
    std::int32_t original, language, action;
    // EXPECT_EQ on the recorded vectors needs this comparison.
    bool operator==(const SCheckOut&) const = default;
  };
  // The asker and the records belong to the fixture, so they outlive the core that a test holds in
  // a local and the hooks that write to them.
  CScriptedAsker mAsker;
  std::vector<SCheckOut> mvCheckedOut;
  std::vector<int> mvTranslated;
};

TEST_F(LanguageAnalysis, CellsImagesAndFlagsPerFile) {
  // Two languages of one file give one row; a graphic after documents is analysed as a document.
  std::vector<CDocumAction> rows = {Row(5001, 1, L"a.xml"), Row(5001, 2, L"a.xml"), Row(5002, 1, L"b.xml"),
                                    Row(5003, 2, L"c.xml"), Row(6001, 0, L"d.cgm", false)};
  auto core = pOpen(rows);
  EXPECT_TRUE(core->oDocuments());
  CSortListCtrl& list = core->rList();
  // The file column and one column for each of the three languages, then three more. Column 1 is
  // therefore German; a list of graphics has the neutral column there instead.
  ASSERT_EQ(list.uGetCols(), 4u + 3u);
  EXPECT_EQ(list.sGetColumnText(1), L"de");
  // Five rows come in, but the German and the English a.xml share the original id 5001.
  ASSERT_EQ(list.GetItemCount(), 4);
  struct SCase {
    std::int32_t original;
    std::vector<std::wstring> cells;
    std::vector<int> images;
    bool old, missing, generated, finished;
  };
  // Image 2 marks the highest version of the file, 1 an older one and 0 none. For a.xml the
  // versions are 2, 2 and 1, so French is old. For c.xml English alone exists, so two languages
  // are missing. The graphic, analysed as a document, finds no version at all and counts as
  // missing.
  const SCase cases[] = {
      {5001, {L"2", L"2", L"1"}, {2, 2, 1}, true, false, false, false},
      {5002, {L"0", L"0", L""}, {2, 2, 0}, false, true, false, false},  // all at 0: 0 is the highest
      {5003, {L"", L"3", L""}, {0, 2, 0}, false, true, false, false},
      {6001, {L"", L"", L""}, {0, 0, 0}, false, true, false, false},
  };
  for (const SCase& c : cases) {
    const int row = RowOf(*core, c.original);
    ASSERT_GE(row, 0) << c.original;
    // The language columns start at 1, hence the shift by one.
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(list.GetItemText(row, column + 1), c.cells[static_cast<std::size_t>(column)]) << c.original;
      EXPECT_EQ(list.iGetItemImage(row, column + 1), c.images[static_cast<std::size_t>(column)]) << c.original;
    }
    const SLangSyncFile& file = core->rFiles().at(c.original);
    EXPECT_EQ(file.moHasOld, c.old) << c.original;
    EXPECT_EQ(file.moHasMissing, c.missing) << c.original;
    EXPECT_EQ(file.moHasGenerated, c.generated) << c.original;
    EXPECT_EQ(file.moFinished, c.finished) << c.original;
  }
  // The marked versions and the fetched ones.
  EXPECT_EQ(core->rFiles().at(5001).mVersions.size(), 3u);
  // The fixture stores the languages as 1031, 1033 and 1036; they come back as 1, 2 and 3. Entry 3
  // is the French version with issue 1.
  EXPECT_EQ(core->rFiles().at(5001).mVersions.at(3).miVersion, 1);
  // Marking by a flag selects exactly those files.
  core->Mark(&SLangSyncFile::moHasOld);
  EXPECT_EQ(list.uGetSelectedCount(), 1u);
  EXPECT_TRUE(list.oIsSelected(RowOf(*core, 5001)));
  // Marking has already updated the buttons. The old French version can be translated, but a.xml
  // exists in all three languages, so there is nothing to generate.
  EXPECT_TRUE(core->rButtons().mbTranslate);
  EXPECT_FALSE(core->rButtons().mbGenerate);
}

TEST_F(LanguageAnalysis, NeutralGraphicIsFinishedAndNeverMissing) {
  // The first row decides the kind of the analysis: with a graphic in front the list gets the
  // extra column "xx" for the neutral version.
  std::vector<CDocumAction> rows = {Row(6001, 0, L"d.cgm", false)};
  auto core = pOpen(rows);
  CSortListCtrl& list = core->rList();
  ASSERT_EQ(list.uGetCols(), 5u + 3u);
  EXPECT_EQ(list.sGetColumnText(1), L"xx");
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 1), L"1");
  EXPECT_EQ(list.iGetItemImage(0, 1), 2);
  for (int column = 2; column < 5; ++column) {
    EXPECT_EQ(list.GetItemText(0, column), L"");
    EXPECT_EQ(list.iGetItemImage(0, column), 0);
  }
  // The neutral version serves for all languages, so the three empty language columns don't count
  // as missing.
  EXPECT_TRUE(core->rFiles().at(6001).moFinished);
  EXPECT_FALSE(core->rFiles().at(6001).moHasMissing);
}

TEST_F(LanguageAnalysis, GenerationRequestsAndTheRefreshAfterIt) {
  std::vector<CDocumAction> rows = {Row(5002, 1, L"b.xml"), Row(5003, 2, L"c.xml"), Row(5001, 1, L"a.xml")};
  auto core = pOpen(rows);
  Select(*core, {5002, 5003});
  ASSERT_TRUE(core->rButtons().mbGenerate);
  // German and French are chosen for both files, although b.xml lacks French alone.
  mAsker.mvLanguages = {1, 3};
  core->Generate();
  // "missing here, newest there": German is offered but is no base.
  EXPECT_EQ(mAsker.mBases, (std::set<std::int32_t>{2}));
  EXPECT_EQ(mAsker.mOffered, (std::set<std::int32_t>{1, 3}));
  // b.xml has German already: no request for it.
  EXPECT_EQ(mvCheckedOut, (std::vector<SCheckOut>{{5002, 3, 2}, {5003, 1, 2}, {5003, 3, 2}}));
  CSortListCtrl& list = core->rList();
  // The generated version starts at 0 beside the English 3 and gets image 3. In b.xml a new 0 is
  // level with the others, which is why that file is finished and c.xml is marked as generated.
  EXPECT_EQ(list.GetItemText(RowOf(*core, 5003), 1), L"0");
  EXPECT_EQ(list.iGetItemImage(RowOf(*core, 5003), 1), 3);
  // The analysis after the generation starts every file's flags afresh:
  // nothing is missing any more and the generation is not offered.
  for (const std::int32_t original : {5002, 5003}) EXPECT_FALSE(core->rFiles().at(original).moHasMissing) << original;
  EXPECT_TRUE(core->rFiles().at(5003).moHasGenerated);
  EXPECT_TRUE(core->rFiles().at(5002).moFinished);  // every version at 0
  EXPECT_TRUE(list.oIsSelected(RowOf(*core, 5002)));
  EXPECT_FALSE(core->UpdateButtons().mbGenerate);
  // A further analysis on unchanged files must come to the same flags.
  core->Analyse();
  EXPECT_FALSE(core->rFiles().at(5003).moHasMissing);
  // A choice that leaves no request makes no server call.
  mvCheckedOut.clear();
  // a.xml has all three languages already. The box recorder below catches the message that this
  // raises.
  Select(*core, {5001});
  mAsker.mvLanguages = {1};
  server_test::CShownBoxes boxes;
  core->Generate();
  EXPECT_TRUE(mvCheckedOut.empty());
}

TEST_F(LanguageAnalysis, BaseAndLeftoverRefusals) {
  std::vector<CDocumAction> rows = {Row(5001, 1, L"a.xml"), Row(5003, 2, L"c.xml"), Row(5004, 1, L"e.xml")};
  auto core = pOpen(rows);
  struct SCase {
    std::initializer_list<std::int32_t> selected;
    const wchar_t* message;
  };
  // In e.xml German is at 2 and English at 1, so its one base is German; for c.xml it is English.
  // The two have no base in common, although each file has one.
  const SCase cases[] = {
      {{5001}, L"There are no languages left to translate."},
      // English is the newest of c.xml but behind in e.xml.
      {{5003, 5004}, L"The selected files have no common base-language (latest issue)."},
  };
  for (const SCase& c : cases) {
    Select(*core, c.selected);
    server_test::CShownBoxes boxes;
    core->Generate();
    ASSERT_EQ(boxes.rvShown().size(), 1u);
    EXPECT_EQ(boxes.rvShown()[0].sText, c.message);
  }
  // Both refusals come before the generation dialog is opened.
  EXPECT_EQ(mAsker.miChosen, 0);
}

TEST_F(LanguageAnalysis, WorkflowQuestions) {
  // The questions are asked with this project option and the user right below both switched on.
  gProject.miOptions1 = 0x10;
  gUserRights.mbReviewWorkflowStatus = true;
  struct SCase {
    std::vector<int> answers;
    std::size_t asked, generated;
  };
  // French for b.xml and German and French for c.xml make three versions. Cancel comes first
  // because it changes nothing on the server, so the next case still finds the same files.
  const SCase cases[] = {
      {{2}, 1, 0},           // Cancel at the first question: nothing is sent
      {{10}, 1, 3},          // Yes to all: asked once
      {{6, 12}, 2, 3},       // Yes, then No to all
  };
  for (const SCase& c : cases) {
    std::vector<CDocumAction> rows = {Row(5002, 1, L"b.xml"), Row(5003, 2, L"c.xml")};
    auto core = pOpen(rows);
    Select(*core, {5002, 5003});
    mAsker.mvLanguages = {1, 3};
    mAsker.mvAnswers = c.answers;
    // The records are members of the fixture and would otherwise carry the questions of the
    // previous case along.
    mAsker.mvAsked.clear();
    mvCheckedOut.clear();
    core->Generate();
    EXPECT_EQ(mAsker.mvAsked.size(), c.asked) << c.answers.front();
    EXPECT_EQ(mvCheckedOut.size(), c.generated) << c.answers.front();
    if (c.generated != 0) break;  // the server keeps the new versions
  }
  // TearDown() resets the label and the project but not the user rights, so this one has to be
  // taken back here.
  gUserRights.mbReviewWorkflowStatus = false;
}

TEST_F(LanguageAnalysis, CheckOutForTranslation) {
  // The first two rows are checked out, matching the fixture's German versions. Each of them is
  // refused with a box of its own, and no request goes out.
  std::vector<CDocumAction> rows = {Row(5004, 1, L"e.xml", true, true), Row(5005, 1, L"f.xml", true, true),
                                    Row(5001, 1, L"a.xml")};
  auto core = pOpen(rows);
  Select(*core, {5004, 5005});
  {
    // The recorder lives in a block of its own, so it covers the refused call and not the
    // successful one below.
    server_test::CShownBoxes boxes;
    core->CheckOutForTranslation();
    ASSERT_EQ(boxes.rvShown().size(), 2u);
    EXPECT_EQ(boxes.rvShown()[0].sText, L"File 'e.xml' is already checked out in one or more languages.");
    EXPECT_TRUE(mvTranslated.empty());
  }
  Select(*core, {5001});
  ASSERT_TRUE(core->rButtons().mbTranslate);
  core->CheckOutForTranslation();
  EXPECT_EQ(mvTranslated, std::vector<int>{5001});
  const SLangSyncFile& file = core->rFiles().at(5001);
  // The file is marked at once, with the translation image in the file column, without a new
  // analysis by the test.
  EXPECT_TRUE(file.moInTranslation);
  EXPECT_EQ(core->rList().iGetItemImage(RowOf(*core, 5001), 0), eImgTranslation);
  // The selection hasn't changed since the check-out, so the buttons are worked out again
  // explicitly before reading them.
  core->UpdateButtons();
  EXPECT_FALSE(core->rButtons().mbTranslate);
}

TEST_F(LanguageAnalysis, SelectionAndSortKeptAndLabelViewKeepsButtonsOff) {
  std::vector<CDocumAction> rows = {Row(5001, 1, L"a.xml"), Row(5002, 1, L"b.xml"), Row(5003, 2, L"c.xml")};
  auto core = pOpen(rows);
  Select(*core, {5003});
  // Moves the selected rows to the top: c.xml comes from the third place to row 0.
  core->SortBySelection();
  EXPECT_EQ(core->iOriginalId(0), 5003);
  // The analysis fills the list again. Sort mode and selection must survive it, and no second row
  // may end up selected.
  core->Analyse();
  EXPECT_EQ(core->iSortMode(), CLangSyncCore::eSortSelection);
  EXPECT_EQ(core->iOriginalId(0), 5003);
  EXPECT_TRUE(core->rList().oIsSelected(0));
  EXPECT_EQ(core->rList().uGetSelectedCount(), 1u);

  // Set before the core is opened. The same files would normally enable the buttons: c.xml lacks
  // two languages and a.xml has an old French version. With a label in view both stay off.
  gActiveLabel = {9, L"Release", 0};
  auto viewed = pOpen(rows);
  Select(*viewed, {5003});
  EXPECT_FALSE(viewed->rButtons().mbGenerate);
  Select(*viewed, {5001});
  EXPECT_FALSE(viewed->rButtons().mbTranslate);
}

TEST_F(LanguageAnalysis, DialogKeysAndButtons) {
  std::vector<CDocumAction> rows = {Row(5002, 1, L"b.xml"), Row(5003, 2, L"c.xml")};
  CDlgFileLangSync dialog(rows);
  dialog.OnInitDialog();
  EXPECT_FALSE(dialog.pGetButton(CDlgFileLangSync::kBtnGenerate)->isEnabled());
  QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  // sendEvent delivers the key before it returns, so the selection can be checked right after it
  // and the event may live on the stack.
  QCoreApplication::sendEvent(&dialog, &all);
  EXPECT_EQ(dialog.rCore().rList().uGetSelectedCount(), 2u);
  EXPECT_TRUE(dialog.pGetButton(CDlgFileLangSync::kBtnGenerate)->isEnabled());
  dialog.pGetButton(CDlgFileLangSync::kBtnUnmark)->click();
  EXPECT_EQ(dialog.rCore().rList().uGetSelectedCount(), 0u);
  EXPECT_FALSE(dialog.pGetButton(CDlgFileLangSync::kBtnGenerate)->isEnabled());
  dialog.pGetButton(CDlgFileLangSync::kBtnMissing)->click();
  // Both files lack a language: b.xml French, c.xml German and French.
  EXPECT_EQ(dialog.rCore().rList().uGetSelectedCount(), 2u);
}

TEST_F(LanguageAnalysis, GenerationDialogLists) {
  const std::set<std::int32_t> bases{2}, offered{1, 3};
  // The first argument tells documents from graphics. For graphics the box for including them is
  // off and disabled; for documents it starts checked.
  CDlgFileLangGen graphics(false, bases, offered);
  graphics.OnInitDialog();
  EXPECT_FALSE(graphics.pGetGraphics()->isEnabled());
  EXPECT_FALSE(graphics.pGetGraphics()->isChecked());
  ASSERT_EQ(graphics.pGetBases()->count(), 1);
  EXPECT_EQ(graphics.pGetBases()->item(0)->text(), QStringLiteral("English"));
  ASSERT_EQ(graphics.pGetLanguages()->count(), 2);
  graphics.OnOK();
  // The start values differ from the expected result, so the checks below prove that GetResult()
  // writes base and graphics.
  std::uint32_t base = 0;
  bool withGraphics = true;
  std::vector<std::int32_t> languages;
  graphics.GetResult(&base, &withGraphics, &languages);
  EXPECT_EQ(base, 2u);
  EXPECT_FALSE(withGraphics);
  // Nothing was selected by the test: the dialog itself preselects the single base and the first
  // of the offered languages.
  EXPECT_EQ(languages, std::vector<std::int32_t>{1});

  const std::set<std::int32_t> none;
  CDlgFileLangGen documents(true, bases, none);
  documents.OnInitDialog();
  EXPECT_TRUE(documents.pGetGraphics()->isChecked());
  server_test::CShownBoxes boxes;
  // With no language offered nothing can be selected, so OK is refused with a message.
  documents.OnOK();
  ASSERT_EQ(boxes.rvShown().size(), 1u);
  EXPECT_EQ(boxes.rvShown()[0].sText, L"Please choose a base language and a language to generate!");

  // Languages beyond the seventh position get the question mark.
  std::vector<SLanguageEntry> many;
  for (std::int32_t id = 1; id <= 9; ++id) many.push_back({id, L"L", L"c"});
  std::vector<SLangGenRow> baseRows, offeredRows;
  LangGenRows(many, {1}, {8, 9}, baseRows, offeredRows);
  ASSERT_EQ(offeredRows.size(), 2u);
  // Language 8 is at the eighth position and gets image 7, while language 1 keeps the image of its
  // own position.
  EXPECT_EQ(offeredRows[0].miImage, 7);
  EXPECT_EQ(baseRows.front().miImage, 1);
}

TEST_F(LanguageAnalysis, CtrlPExportsTheAnalysis) {
  std::vector<CDocumAction> rows = {Row(5002, 1, L"b.xml")};
  CDlgFileLangSync dialog(rows);
  dialog.OnInitDialog();
  ExpectCtrlPExports(dialog);
}

}  // namespace
}  // namespace dialogs_test
