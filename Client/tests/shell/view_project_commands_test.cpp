// The view's project-wide commands, the TOC menu and the project, view and
// administration commands, with the called operations recorded; the review
// start and the project choice against the sample development server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "fundel/files.h"
#include "quillon/cache/local_cache.h"
#include "quillon/dialogs/dlg_dmrl_import.h"
#include "quillon/model/dmrl_file.h"
#include "quillon/base/globals.h"
#include "quillon/shell/logon.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/command_handlers.h"
#include "quillon/shell/view_commands.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/toc/toc_ctrl.h"
#include "../model/dmrl_fixture.h"
#include "server_database_query.h"
#include "shell_server_fixture.h"
#include "view_operations_fake.h"

namespace {

using devtest::kSample;
using shelltest::CRecordingOperations;
using Calls = std::vector<std::string>;

// Sends command ids to the view through OnCommand and compares what comes out: the strings a
// CRecordingOperations collected, the message boxes, the globals and, for the review start, rows
// of the server's database. The fixture tests log on first and usually open the sample project
// through Open, which also empties the box list. The recorder answers in place of the real
// dialogs, with its members set beforehand as the user's answers. Its call list keeps growing
// until a test clears it, so a comparison covers everything since the last clear. The plain TEST
// cases need neither log-on nor project and pass the id straight to oRunCommandHandler.
class CViewCommandTest : public shelltest::CShellServerTest {
 protected:
  // A failed ASSERT in this helper returns only from the helper, not from the test that called it.
  // The boxes are emptied last, so the sizes checked in a test count from the opened project on.
  void Open(const wchar_t* user) {
    LogOn(user);
    ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
    shelltest::Boxes().clear();
  }
  // Reads the server's own database file, so a check sees what was stored there and not what the
  // client holds in memory.
  std::int64_t iQuery(const std::string& sql) { return shelltest::iQueryDatabase(mFolder.rPath() / "server.db", sql); }
};

TEST_F(CViewCommandTest, ImportOfNeutralDocumentsStopsBeforeTheSaveQuestion) {
  Open(L"author");
  CRecordingOperations operations;
  // For this command the language is checked before anything else: with 0 not even the save
  // question is recorded, with 2 the question comes and the import follows.
  giDocLanguage = 0;
  View().OnCommand(32817);
  EXPECT_EQ(operations.mvCalls, Calls{});
  ASSERT_EQ(shelltest::Boxes().size(), 1u);
  EXPECT_EQ(shelltest::Boxes()[0], L"Documents cannot be language-neutral.\nSelect a document language.");
  giDocLanguage = 2;
  View().OnCommand(32817);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "import documents"}));
}

TEST_F(CViewCommandTest, BulkImportWithAMissingExcelListStartsNothing) {
  Open(L"author");
  CRecordingOperations operations;
  const std::wstring missing = (mFolder.rPath() / "missing.xlsx").wstring();
  // The first field is the Excel list and the second the document folder. The two flags at the end
  // decide which is used: with false, true the missing list stops the import, while with true,
  // false the same missing path does no harm further down.
  operations.mBulkChoice = {missing, L"", L"", false, true};
  View().OnCommand(32785);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "bulk import dialog"}));
  ASSERT_EQ(shelltest::Boxes().size(), 1u);
  EXPECT_EQ(shelltest::Boxes()[0], L"File '" + missing + L"' was not found.");
  // The chosen path is kept in the settings although the import it was chosen for did not start.
  EXPECT_EQ(View().rGetPathSettings().msExcelTable, missing);

  // Documents in the neutral language: 50154; folders only: the folder import.
  operations.mvCalls.clear();
  giDocLanguage = 0;
  operations.mBulkChoice = {missing, L"/docs", L"", true, false};
  // Unlike command 32817, the bulk import looks at the language only after its dialog. The dialog
  // is therefore recorded and the chosen folder is already kept in gsImportDocFolder when the
  // import stops.
  View().OnCommand(32785);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "bulk import dialog"}));
  EXPECT_EQ(gsImportDocFolder, L"/docs");
  giDocLanguage = 2;
  operations.mvCalls.clear();
  View().OnCommand(32785);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "bulk import dialog", "import by folders 1"}));
  // The choice is still the one that was imported just before, so only the cancelled dialog can be
  // what ends the command here.
  operations.mbBulkOK = false;
  operations.mvCalls.clear();
  View().OnCommand(32785);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "bulk import dialog"}));
}

TEST_F(CViewCommandTest, LanguageSwitchGoesBackAndForthAndTheBoxCanBeSuppressed) {
  Open(L"author");
  CRecordingOperations operations;
  ASSERT_EQ(gSession.miLanguage, 2);
  View().OnCommand(32812);
  EXPECT_EQ(gSession.miLanguage, 1);
  View().OnCommand(32812);
  EXPECT_EQ(gSession.miLanguage, 2);
  // The box speaks the language just switched to: going from 2 to 1 gives the German text, going
  // back from 1 to 2 the English one.
  EXPECT_EQ(operations.mvLanguageBoxes, (std::vector<std::wstring>{L"Sie haben die Nutzersprache auf 'de' umgeschaltet.",
                                                                   L"You have changed the user language to 'en'."}));
  // The user ticked "don't show again".
  gsetDontAskAgain.insert(50000);
  // Suppressing box 50000 must not suppress the switch: the language changes to 1 while the number
  // of recorded boxes stays at 2.
  View().OnCommand(32812);
  EXPECT_EQ(gSession.miLanguage, 1);
  EXPECT_EQ(operations.mvLanguageBoxes.size(), 2u);
  // A fourth switch takes the session back to language 2, the value the test began with.
  View().OnCommand(32812);
}

TEST_F(CViewCommandTest, ClearCacheAsksForTheProject) {
  Open(L"author");
  CRecordingOperations operations;
  // The answers are used up in order, one per box: the first command gets No and clears nothing,
  // the second gets Yes and clears the cache of the open project.
  CRecordingOperations::AnswerBoxes({IDNO, IDYES});
  View().OnCommand(32772);
  EXPECT_EQ(operations.mvCalls, Calls{});
  ASSERT_EQ(shelltest::Boxes().size(), 1u);
  EXPECT_EQ(shelltest::Boxes()[0], L"Do you want to clear the cache for project 'Sample'?");
  View().OnCommand(32772);
  EXPECT_EQ(operations.mvCalls,
            (Calls{"clear cache " + std::to_string(kSample)}));
}

TEST_F(CViewCommandTest, SettingsGiveTheCacheItsSizeOnlyAfterOK) {
  Open(L"author");
  CRecordingOperations operations;
  const std::uint64_t before = gLocalCache.qGetSizeLimit();
  // The recorded dialog edits nothing, so the new size is put into the settings by hand. It
  // reaches the cache only when the dialog ends with OK: after the first command the old limit
  // stands, after the second it is 7 << 20 = 7340032 bytes.
  View().rGetPathSettings().miCacheSizeMb = 7;
  View().OnCommand(32774);
  EXPECT_EQ(gLocalCache.qGetSizeLimit(), before);
  operations.mbSettingsOK = true;
  View().OnCommand(32774);
  EXPECT_EQ(gLocalCache.qGetSizeLimit(), 7u << 20);
  EXPECT_EQ(operations.mvCalls, (Calls{"settings dialog", "settings dialog"}));
}

TEST_F(CViewCommandTest, ReviewStartSetsTheStatusAndRefillsTheLists) {
  Open(L"admin");
  CRecordingOperations operations;
  // The recorder names no active TOC yet. The save question still comes first, and the box about
  // the missing TOC only after it.
  View().OnCommand(32937);
  ASSERT_EQ(shelltest::Boxes().size(), 1u);
  EXPECT_EQ(shelltest::Boxes()[0], L"No TOC open!");
  EXPECT_EQ(operations.mvCalls, Calls{"save question"});

  const std::int64_t toc = iQuery("SELECT id FROM tocs WHERE project_id = 1 ORDER BY id LIMIT 1");
  operations.mTargets.miActiveToc = static_cast<int>(toc);
  operations.mTargets.msTocName = L"Sample TOC";
  operations.mvCalls.clear();
  View().OnCommand(32937);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "refill lists"}));
  // Masking with 4 gives 4 when that status bit is set and 0 when it is not, whatever other bits
  // the TOC carries.
  EXPECT_EQ(iQuery("SELECT status & 4 FROM tocs WHERE id = " + std::to_string(toc)), 4);
  // The review start also has to leave exactly one version row for this TOC; the % stands for
  // whatever text follows the fixed beginning.
  EXPECT_EQ(iQuery("SELECT count(*) FROM toc_versions WHERE status_text LIKE 'TOC in review - %' AND toc_id = " +
                   std::to_string(toc)),
            1);
  // Cancel in the save question: nothing.
  operations.mbSaveAnswer = false;
  operations.mvCalls.clear();
  View().OnCommand(32937);
  EXPECT_EQ(operations.mvCalls, Calls{"save question"});
}

TEST_F(CViewCommandTest, ReviewStartRefusedByTheServerLeavesTheLists) {
  Open(L"author");
  CRecordingOperations operations;
  // A TOC is active, so the command gets past the client's own check and it is the server that
  // refuses the author. The missing "refill lists" shows that the lists are refilled only after a
  // success.
  operations.mTargets.miActiveToc = static_cast<int>(iQuery("SELECT id FROM tocs WHERE project_id = 1 LIMIT 1"));
  View().OnCommand(32937);
  EXPECT_EQ(operations.mvCalls, Calls{"save question"});
}

TEST_F(CViewCommandTest, DialogsAndHelpWithAndWithoutTheSaveQuestion) {
  Open(L"author");
  // Each row holds the complete list of calls for one command, so a save question that is added or
  // lost makes its row fail. 32819 is the one row that does not end in a frame call.
  const struct {
    std::uint32_t id;
    Calls expected;
  } cases[] = {
      {32784, {"frame 32784"}},  {32826, {"save question", "frame 32826"}},
      {32862, {"save question", "frame 32862"}}, {32936, {"frame 32936"}},
      {32819, {"import graphics"}},   {32941, {"save question", "frame 32941"}},
      {32861, {"frame 32861"}},  {32926, {"frame 32926"}},
      {32970, {"frame 32970"}},  {32971, {"frame 32971"}},
      {32965, {"frame 32965"}},  {32966, {"frame 32966"}},
      {32938, {"frame 32938"}},    {32865, {"save question", "frame 32865"}},
      {32775, {"frame 32775"}}, {32902, {"frame 32902"}},
      {32909, {"save question", "frame 32909"}},
      {32903, {"frame 32903"}},
  };
  for (const auto& c : cases) {
    // A new recorder for each row starts with an empty call list and default answers, so no row
    // depends on the one before it.
    CRecordingOperations operations;
    View().OnCommand(c.id);
    EXPECT_EQ(operations.mvCalls, c.expected) << c.id;
  }
}

TEST(ViewTocCommands, TheCheckedCommandsAskFirstAndCancelRunsNothing) {
  // The whole list is compared, so anything run after the cancelled question would show. The
  // handler returns true even though the cancel left nothing to run.
  for (const std::uint32_t id : {32879u, 32896u, 32930u, 32869u, 32891u, 32870u}) {
    CRecordingOperations operations;
    operations.mbSaveAnswer = false;
    EXPECT_TRUE(oRunCommandHandler(id, operations));
    EXPECT_EQ(operations.mvCalls, Calls{"save question"}) << id;
  }
  // The opposite group: these commands must do something else first, even with the save answer set
  // to Cancel. The ASSERT on the empty list has to come before mvCalls[0], because indexing an
  // empty vector is undefined.
  for (const std::uint32_t id : {32895u, 32899u, 32892u, 32874u, 32873u, 32890u}) {
    CRecordingOperations operations;
    operations.mbSaveAnswer = false;
    oRunCommandHandler(id, operations);
    ASSERT_FALSE(operations.mvCalls.empty()) << id;
    EXPECT_NE(operations.mvCalls[0], "save question") << id;
  }
}

// Each kind of new entry is a command of the TOC editor, wherever it is chosen.
TEST(ViewTocCommands, EveryNewEntryKindIsACommandOfTheTocEditor) {
  for (const std::uint32_t id : {32882u, 32889u, 32884u, 32885u, 32886u, 32887u, 32883u, 32881u, 32880u, 32944u,
                                 32888u, 32964u, 32963u}) {
    // Thirteen ids in two places make 26 runs. With list kind 0 both places must end in the same
    // single TOC editor call, without a save question.
    for (const eCommandPlace place : {eCommandPlace::kFrame, eCommandPlace::kToc}) {
      CRecordingOperations operations;
      operations.mTargets.miListKind = 0;
      oRunCommandHandler(id, operations, place);
      EXPECT_EQ(operations.mvCalls, Calls{"toc editor " + std::to_string(id)}) << id;
    }
  }
}

TEST(ViewTocCommands, TocAdministrationAndPublishingOpenTheirWindowsAfterTheSaveQuestion) {
  for (const std::uint32_t id : {32869u, 32891u}) {
    CRecordingOperations operations;
    oRunCommandHandler(id, operations);
    EXPECT_EQ(operations.mvCalls, (Calls{"save question", "frame " + std::to_string(id)}));
  }
}

TEST_F(CViewCommandTest, RecentProjectZeroIsPositionNineAndAMissingNameKeepsTheProject) {
  Open(L"author");
  CRecordingOperations operations;
  // The position is the distance from 34161: 34170 gives 9 and 34161 gives 0. No project name
  // comes back from the recorder here, so the open project stays.
  View().OnCommand(34170);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "recent project 9"}));
  EXPECT_EQ(gSession.miProjectId, kSample);
  operations.mvCalls.clear();
  View().OnCommand(34161);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "recent project 0"}));

  // The choice dialog with the open project preset; the chosen project opens.
  View().CloseProject();
  operations.mvCalls.clear();
  operations.miChosenProject = kSample;
  operations.msChosenProject = L"Sample";
  View().OnCommand(32866);
  // The number in the recorded call is the preset project. It is 0 because CloseProject ran before
  // the command.
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "choose project 0"}));
  EXPECT_EQ(gSession.miProjectId, kSample);
  EXPECT_EQ(gProject.msName, L"Sample");
  // Opening the chosen project must load the user's rights in it as well, not just its id and
  // name.
  EXPECT_EQ(gUserRights.miDocuments, 2);
  operations.mbSaveAnswer = false;
  operations.mvCalls.clear();
  View().OnCommand(32866);
  EXPECT_EQ(operations.mvCalls, Calls{"save question"});
}

TEST_F(CViewCommandTest, CacheFolderOfTheNeutralLanguageIsMadeAndOpened) {
  Open(L"author");
  CRecordingOperations operations;
  gsCacheRoot = (mFolder.rPath() / "cache").wstring();
  giDocLanguage = 0;
  View().OnCommand(32945);
  // The folder is built from the cache root, the project name and a language part, which is "xx"
  // for document language 0. It does not exist beforehand, so the command has to create it before
  // handing it to xdg-open.
  const std::wstring folder = gsCacheRoot + L"/Sample/xx";
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(operations.mvProgram, (std::vector<std::wstring>{L"xdg-open", folder}));
  EXPECT_TRUE(shelltest::Boxes().empty());
}

TEST_F(CViewCommandTest, CacheFolderOfAProjectNameThatIsNoFolderNameIsRefused) {
  Open(L"author");
  gsCacheRoot = (mFolder.rPath() / "cache").wstring();
  // In a\x01z the hex escape ends before the z, because z is no hex digit; a letter from a to f
  // there would become part of the character's number.
  for (const std::wstring& name : std::vector<std::wstring>{L"..", L"a/b", L"../up", L"a\\b", L"a\x01z", L""}) {
    CRecordingOperations operations;
    gProject.msName = name;
    View().OnCommand(32945);
    EXPECT_EQ(operations.mvCalls, Calls{});
    ASSERT_EQ(shelltest::Boxes().size(), 1u);
    // "cannot be created" has 17 characters, so a position of size minus 18 means that the phrase
    // closes the message with just one character after it.
    EXPECT_EQ(shelltest::Boxes()[0].find(L"cannot be created"), shelltest::Boxes()[0].size() - 18) << shelltest::Boxes()[0];
    shelltest::Boxes().clear();
  }
  // A refusal must leave nothing on the disk, not even the cache root. The name "../up" would lead
  // from the root to a folder beside it, which is why that place is looked at too.
  EXPECT_FALSE(std::filesystem::exists(mFolder.rPath() / "cache"));
  EXPECT_FALSE(std::filesystem::exists(mFolder.rPath() / "up"));
}

TEST_F(CViewCommandTest, RefreshAndPropertiesKey) {
  Open(L"author");
  CRecordingOperations operations;
  operations.mbSaveAnswer = false;
  // Zero serves as a mark for the loaded options. If it is still there after the cancel, nothing
  // was reloaded; if bit 0x10 is back after the refresh, the project was read again, as the test
  // itself never sets that bit.
  gProject.miOptions1 = 0;
  View().OnCommand(32912);
  EXPECT_EQ(operations.mvCalls, Calls{"save question"});
  EXPECT_EQ(gProject.miOptions1, 0);
  operations.mbSaveAnswer = true;
  operations.mvCalls.clear();
  View().OnCommand(32912);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "refresh views"}));
  EXPECT_EQ(gProject.miOptions1 & 0x10, 0x10);  // read again from the server

  // Alt+Enter: no list and the TOC pane hidden does nothing; a list shows its file's properties.
  operations.mvCalls.clear();
  View().rGetCommandFlags()[77] = 1;
  View().OnCommand(32867);
  EXPECT_EQ(operations.mvCalls, Calls{});
  operations.mTargets.mbTocPaneVisible = true;
  View().OnCommand(32867);
  // The TOC pane is still visible here, so this run also shows that an active list goes before the
  // TOC. The calls of the last two runs are compared together, in order.
  operations.mTargets.miListKind = 1;
  View().OnCommand(32867);
  EXPECT_EQ(operations.mvCalls, (Calls{"toc editor " + std::to_string(uCommandId(eCommand::kTocProperties)),
                                      "list " + std::to_string(uCommandId(eCommand::kProperties))}));
}

TEST_F(CViewCommandTest, DmrlReadingTakesTheChosenWorkbook) {
  Open(L"author");
  CRecordingOperations operations;
  // No path has been set in the recorder yet, which acts like a cancelled file dialog: nothing is
  // read.
  View().OnCommand(32901);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "open file 50504 50503"}));
  operations.msChosenPath = L"/x/list.xlsx";
  operations.mvCalls.clear();
  View().OnCommand(32901);
  EXPECT_EQ(operations.mvCalls, (Calls{"save question", "open file 50504 50503", "read DMRL /x/list.xlsx"}));
  // The client's own reading: a workbook that cannot be read is the reader's message.
  SetViewOperations(nullptr);
  rGetViewOperations().ReadDmrl(L"/x/list.xlsx");
  EXPECT_EQ(shelltest::Boxes(), std::vector<std::wstring>{L"File '/x/list.xlsx' cannot be read."});
  shelltest::Boxes().clear();
  // A workbook that can be read opens the import dialog over the rows read into it.
  devtest::CTempFolder folder;
  const std::wstring book = (folder.rPath() / "dmrl.xlsx").wstring();
  // The row has 27 cells. The eleven code parts fill cells 0 to 10, the next statements set single
  // cells by index, and the others stay empty.
  std::vector<std::wstring> row(27);
  const wchar_t* code[] = {L"S1000D", L"A", L"00", L"0", L"0", L"00", L"00", L"A", L"040", L"A", L"D"};
  std::copy(std::begin(code), std::end(code), row.begin());
  row[11] = L"descript", row[12] = L"Tech", row[15] = L"2009-03-05", row[16] = L"001", row[17] = L"01";
  quillon_test::WriteBook(book, {{L"AVEE", 0, 0, {quillon::CDMRLFileExcel::rvAveeHeaders(), row}}});
  // Starting at -1 tells a dialog that never appeared from one that opened without rows.
  int shownRows = -1;
  QTimer closer;
  // ReadDmrl does not return while its modal dialog is open, so the dialog must be read and closed
  // from inside its event loop. The timer fires every 5 ms until the active modal widget is the
  // import dialog; for any other widget, or none, the cast gives null and the next tick tries
  // again.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<quillon::CDlgDMRLImport*>(QApplication::activeModalWidget())) {
      shownRows = dialog->rGetRows().GetItemCount();
      dialog->reject();
    }
  });
  closer.start(5);
  rGetViewOperations().ReadDmrl(book);
  SetViewOperations(&operations);
  // The book has two lines, the headers and the data row; only the data row counts.
  EXPECT_EQ(shownRows, 1);
  EXPECT_EQ(shelltest::Boxes(), std::vector<std::wstring>{});
}

TEST_F(CViewCommandTest, AfterTheLogOnTheLastProjectOpensAgainOrTheChoiceOpens) {
  LogOn(L"admin");
  CRecordingOperations operations;
  gOptions.mbProjReopen = true;
  // Only the id is set, as the project last used; no project has been opened in this test.
  // ReopenProject must then open it without a question or a dialog.
  gSession.miProjectId = kSample;
  ReopenProject(true);
  EXPECT_EQ(operations.mvCalls, Calls{});
  EXPECT_EQ(gProject.msName, L"Sample");
  EXPECT_TRUE(gbProjectOpened);
  // Whether reopening is off, the id is 0 or the project cannot be opened, the result is the same
  // choice dialog. The recorder chooses nothing in it, so the id that was set must be gone
  // afterwards and the session ends with project 0.
  const struct {
    const char* what;
    bool first, reopen;
    std::int32_t project;
  } cases[] = {
      {"reopening off", true, false, kSample},
      {"no project", true, true, 0},
      {"a project the user does not see", false, true, 99},
  };
  for (const auto& c : cases) {
    operations.mvCalls.clear();
    gOptions.mbProjReopen = c.reopen;
    gSession.miProjectId = c.project;
    ReopenProject(c.first);
    EXPECT_EQ(operations.mvCalls, (Calls{"save question", "choose project 0"})) << c.what;
    EXPECT_EQ(gSession.miProjectId, 0) << c.what;
  }
}

TEST_F(CViewCommandTest, TheTocEditorsOwnMenusReachTheViewForWhatTheyDoNotRun) {
  Open(L"author");
  ASSERT_NE(quillon::gpTocCtrl, nullptr);
  CRecordingOperations operations;
  quillon::gpTocCtrl->ChooseCommand(32879);  // new TOC: the view asks the save question first
  quillon::gpTocCtrl->ChooseCommand(32891);  // publishing
  // 32879 makes a round trip: from the TOC editor to the view and, after the save question, back
  // as a TOC editor call. 32891 ends in a frame call instead.
  EXPECT_EQ(operations.mvCalls,
            (Calls{"save question", "toc editor 32879", "save question", "frame 32891"}));
}

TEST_F(CViewCommandTest, TheTocEditorTakingTheFocusEndsTheActiveList) {
  Open(L"author");
  ASSERT_NE(quillon::gpTocCtrl, nullptr);
  Frame().activateWindow();
  QApplication::setActiveWindow(&Frame());
  // The focus is first parked in another widget of the active window, so that setFocus on the TOC
  // editor is a real change; a widget that already has the focus gets no new focus event.
  QLineEdit elsewhere(&Frame());
  elsewhere.show();
  elsewhere.setFocus();
  QApplication::processEvents();
  Frame().SetActiveListPane(CMainFrame::kPaneDocuments);
  quillon::gpTocCtrl->setFocus();
  QApplication::processEvents();
  // Without the focus the editor had no event to react to, so the check below would say nothing
  // about the rule.
  if (!quillon::gpTocCtrl->hasFocus()) GTEST_SKIP() << "no focus on this platform";
  EXPECT_EQ(Frame().iGetActiveListPane(), 0);
}

}  // namespace
