// What the user does on the document lists, against the sample development
// server: marking files with reasons and offers, the keys and the selection
// timer, the list commands, the context menu, the references pane and drag
// and drop (driven through the mime data, offscreen).
#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <utility>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fenestra/toolbars.h"
#include "fundel/messages.h"
#include "junctor/names.h"
#include "list_server_test.h"
#include "list_test_support.h"
#include "quillon/base/message_ids.h"
#include "quillon/list/combo_list_ctrl.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/doc_list_dnd.h"
#include "quillon/list/list_menus.h"
#include "quillon/base/profile_store.h"

namespace listuser {

using listtest::CAnsweredBoxes;

// Tests find rows by exact file name through Row, Record and Mark, so these strings must match the
// names in the sample data character for character.
const wchar_t* kMine = L"DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML";
const wchar_t* kLocked = L"DMC-ZS-A-00-60-00-00A-040A-A_001-00_EN-US.XML";
const wchar_t* kGenerated = L"DMC-ZS-A-00-70-00-00A-040A-A_001-00_EN-US.XML";  // status 38, with a note
const wchar_t* kTwoIssues = L"DMC-ZS-A-00-40-00-00A-040A-A_002-00_EN-US.XML";  // status 23
const wchar_t* kGerman = L"DMC-ZS-A-00-40-00-00A-040A-A_001-00_DE-DE.XML";
// The same string as kGenerated: one sample row serves both the sort tests and the references
// tests, so changing that file affects both groups.
const wchar_t* kOldGraphicUser = L"DMC-ZS-A-00-70-00-00A-040A-A_001-00_EN-US.XML";

// Expected texts are built from message ids instead of being typed out, so a reworded message does
// not break a comparison. The language is fixed to English, whatever the session's language is at
// that moment.
std::wstring Msg(DWORD id) { return sGetErrorTextW(eLangEnglish, MsgId{id}); }

// Timer 1 without time: the test fires it.
class CFakeTimer : public CDocumListCtrl::ISelectionTimer {
 public:
  // The counters are pointers because the list takes ownership of the timer through a unique_ptr,
  // while the test still has to read and reset the counts. Without a second pointer the stops are
  // not counted.
  CFakeTimer(int* starts, int* stops = nullptr) : mpStarts(starts), mpStops(stops) {}
  // Starting again while already started just counts once more, so the counter shows how often the
  // list asked for the delay. A delay other than 100 ms fails the test.
  void Start(int ms) override {
    ++*mpStarts;
    EXPECT_EQ(ms, 100);
  }
  void Stop() override {
    if (mpStops) ++*mpStops;
  }

 private:
  int* mpStarts;
  int* mpStops;
};

// Puts the three main lists into one visible window and gives the fake panes the same pointers.
// What a list asks of the rest of the program can then be read from mPanes, mainly as strings in
// mvCalls. The globals a test changes are reset in TearDown.
class ListUserTest : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    CSampleServerTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here; otherwise the lists would be built without a working server.
    if (HasFatalFailure()) return;
    SetUserLanguage(eLangEnglish, false);
    gProject.msName = L"Sample";
    // With this bit the references pane offers its document modes;
    // OutsideS1000DTheDocumentButtonsHideAndModeOneReturns clears it and expects their buttons to
    // disappear.
    gProject.miFlags = 0x10000;
    // Set afresh for each test, because the drop test changes it from case to case.
    giDocLanguage = 2;
    mpFrame = std::make_unique<QMainWindow>();
    mDocuments = AddList(122, eDocListDocuments, false);
    mGraphics = AddList(123, eDocListGraphics, false);
    mVersions = AddList(124, eDocListVersions, false);
    // The fixture and mPanes hold the same list pointers. A test that replaces mDocuments must
    // change both, as EmptyFolderList and the restart test do.
    mPanes.mpDocuments = mDocuments;
    mPanes.mpGraphics = mGraphics;
    mPanes.mpVersions = mVersions;
    mPanes.mpDocumentsPane = mDocuments->parentWidget();
    mPanes.mpVersionsPane = mVersions->parentWidget();
    mpFrame->resize(1200, 700);
    // The panes have to be visible: a hidden main pane refuses to mark anything, and the tests of
    // the tool bar ask its actions for isVisible.
    mpFrame->show();
  }
  void TearDown() override {
    // The window goes first and takes the lists with it, so they are destroyed while the globals
    // still have the values the test worked with.
    mpFrame.reset();
    gActiveLabel = {};
    gProject = {};
    gUserRights = {};
    gSession = {};
  }
  template <class List = CDocumListCtrl>
  List* AddList(int paneId, eDocListKind kind, bool folderList) {
    return listtest::pAddPaneList<List>(*mpFrame, paneId, kind, folderList);
  }
  // Looked up anew on each call, since a fill, a filter or a sort can move the row. Do not keep
  // the number across one of these.
  int Row(CDocumListCtrl* list, const wchar_t* name) { return listtest::iRowOf(*list, name); }
  // Returns a copy, so the ids and the name stay usable after the row was filtered out or the list
  // refilled.
  CDocum Record(CDocumListCtrl* list, const wchar_t* name) {
    CDocum record;
    list->GetRow(record, Row(list, name));
    return record;
  }
  // Replaces the marking instead of adding to it: marking three files one after another, as the
  // timer test does, leaves one marked row.
  void Mark(CDocumListCtrl* list, std::initializer_list<const wchar_t*> names) {
    listtest::MarkOnly(*list, std::vector<std::wstring>(names.begin(), names.end()));
  }
  // The names come in the order in which the list hands out its marked records. A test that
  // expects several names sorts them first unless the order is what it checks.
  std::vector<std::wstring> MarkedNames(CDocumListCtrl* list) {
    std::vector<CDocum*> marked;
    list->oGetSelected(marked);
    std::vector<std::wstring> names;
    for (const CDocum* record : marked) names.push_back(record->msFileName);
    return names;
  }
  // A documents folder list showing a folder without files.
  CDocumListCtrl* EmptyFolderList() {
    // The new folder gets no files, so whatever a test asks this list to mark is missing because
    // the folder does not show it.
    RunSql("INSERT INTO folders (id, project_id, name, graphics) VALUES (900, 1, 'Empty', 0)");
    auto* pane = mDocuments->parentWidget();
    auto* list = new CDocumListCtrl;
    list->oCreate(pane, 1139, eDocListDocuments, true);
    list->oInit(true, true);
    // The folder has to be set before the fill below, which reads the files of that folder.
    list->SetFolderID(900);
    static_cast<QDockWidget*>(pane)->setWidget(list);
    // Both pointers move to the new list; with one left behind, the test and the fake panes would
    // work on different lists.
    mDocuments = list;
    mPanes.mpDocuments = list;
    // EXPECT instead of ASSERT, because the fatal form needs a function returning void and this
    // one returns the list.
    EXPECT_TRUE(list->oFill(false, false));
    return list;
  }
  static CDocumListCtrl::FilesToMark ManyFiles(int count) {
    CDocumListCtrl::FilesToMark files;
    // Consecutive ids give the map exactly count entries: ManyFiles(11) asks for 5000 to 5010, one
    // more than the limit of ten for a folder offer.
    for (int i = 0; i < count; ++i) files[5000 + i] = {L"file" + std::to_wstring(i), 2};
    return files;
  }

  std::unique_ptr<QMainWindow> mpFrame;
  CDocumListCtrl* mDocuments = nullptr;
  CDocumListCtrl* mGraphics = nullptr;
  CDocumListCtrl* mVersions = nullptr;
  listtest::CRecordingPanes mPanes;
  listtest::CFakeCache mCache;
};

// --- Marking ---------------------------------------------------------------------

TEST_F(ListUserTest, WithTheMainPaneHiddenNothingIsMarkedAndTheErrorSaysSo) {
  // The list is filled and contains the file, so the hidden pane is the one thing that can keep it
  // from being marked.
  ASSERT_TRUE(mDocuments->oFill(false, false));
  const CDocum mine = Record(mDocuments, kMine);
  mDocuments->parentWidget()->hide();
  CAnsweredBoxes boxes(IDYES);
  CDocumListCtrl::FilesToMark files{{mine.miOriginalID, {mine.msFileName, mine.miLanguage}}};
  std::vector<std::wstring> names;
  mDocuments->MarkRows(files, false, names);
  EXPECT_EQ(boxes.rvTexts(), (std::vector<std::wstring>{Msg(quillon_msg::kDocumentGraphicWindowWhereMark)}));
  // The file is not reported as missing as well; the user sees the one message about the window.
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(mDocuments->rGetInner().uGetSelectedCount(), 0u);
}

// The original id says which document is meant and the language picks its row. The first request
// takes the id from the English record but asks for German, so the German row is marked. The
// second document has no German row, so it is named in the message by the text given with the
// request, not by a name from the list.
TEST_F(ListUserTest, MarkingByDocListIdMatchesTheLanguageAndNamesTheRest) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  const CDocum english = Record(mDocuments, kTwoIssues), german = Record(mDocuments, kGerman);
  CAnsweredBoxes boxes(IDYES);
  // The German version by its DocListID; the English one asked in German is not there.
  const CDocum mine = Record(mDocuments, kMine);
  mDocuments->MarkFiles({{english.miOriginalID, {L"in German", german.miLanguage}},
                         {mine.miOriginalID, {L"mine in German", german.miLanguage}}},
                        false, nullptr, false);
  EXPECT_EQ(MarkedNames(mDocuments), (std::vector<std::wstring>{kGerman}));
  ASSERT_EQ(boxes.rvTexts().size(), 1u);  // no reason of the list: no offer
  // The question marks stand where the reasons would be listed; the list uses them when it knows
  // no reason for the missing file.
  EXPECT_EQ(boxes.rvTexts()[0], sGetErrorTextW(eLangEnglish, quillon_msg::kFollowingDocumentsCouldNotMarked, L"mine in German", L"???"));
}

// A folder is offered when the missing files are at most ten and share one folder. Three cases are
// run: eleven files, two files of one folder, and the same two files after one of them was moved.
TEST_F(ListUserTest, AFolderIsOfferedOnlyForAtMostTenFilesOfOneFolder) {
  CDocumListCtrl* list = EmptyFolderList();
  const std::wstring reason = L"- " + Msg(quillon_msg::kDocumentsNotDisplayedFolder) + L"\n";
  {
    CAnsweredBoxes boxes(IDYES);  // eleven files: the message only
    list->MarkFiles(ManyFiles(11), false, nullptr, false);
    ASSERT_EQ(boxes.rvTexts().size(), 1u);
    EXPECT_NE(boxes.rvTexts()[0].find(reason), std::wstring::npos);
  }
  // Two files of the modules folder: offered; with Yes the folder is selected and the retry marks.
  CAnsweredBoxes boxes(IDYES);
  // The fake panes accept the request and record it as a call, but the list keeps showing the
  // empty folder. The retry must therefore miss the files again.
  mPanes.mbSelectFolder = true;
  list->MarkFiles({{1101, {L"a", 2}}, {1102, {L"b", 2}}}, false, nullptr, false);
  // Three boxes in order: the files that could not be marked, the offer to open the folder, and
  // the report of the retry.
  ASSERT_EQ(boxes.rvTexts().size(), 3u);
  EXPECT_EQ(boxes.rvTexts()[1], Msg(quillon_msg::kWantOpenFolderWhichContains));
  // rfind with start position 0 is a test for the beginning of the string; the folder's id after
  // the prefix is left open.
  EXPECT_EQ(mPanes.mvCalls.back().rfind("doc folder ", 0), 0u);
  EXPECT_EQ(boxes.rvTexts()[2], boxes.rvTexts()[0]);  // the retry reports once more, no third attempt
  // Files of two folders: no offer.
  RunSql("UPDATE files SET folder_id = 900 WHERE file_id = 1102");
  // A recorder of its own counts from zero, apart from the three boxes above.
  CAnsweredBoxes again(IDYES);
  // File 1102 now lies in folder 900 and 1101 in its old one, so no single folder would show both.
  // One box means the message came without the offer.
  list->MarkFiles({{1101, {L"a", 2}}, {1102, {L"b", 2}}}, false, nullptr, false);
  EXPECT_EQ(again.rvTexts().size(), 1u);
}

TEST_F(ListUserTest, AFilteredFolderListHasTwoReasonsAndOffersNothing) {
  CDocumListCtrl* list = EmptyFolderList();
  list->SetFilterText(list->rGetColumns().miFile, L"zzz");
  ASSERT_TRUE(list->oFill(false, false));
  // Makes sure the filter really counts as active, since the expected text below depends on it.
  ASSERT_TRUE(list->oIsFiltered());
  CAnsweredBoxes boxes(IDYES);
  list->MarkFiles({{1101, {L"a", 2}}}, false, nullptr, false);
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  // Each reason is written as a dash, the text and a line break, the filter before the folder.
  // With both reasons present neither the filter reset nor the folder is offered, although Yes
  // would have been answered.
  EXPECT_EQ(boxes.rvTexts()[0],
            sGetErrorTextW(eLangEnglish, quillon_msg::kFollowingDocumentsCouldNotMarked, L"a", L"- " + Msg(quillon_msg::kActivatedFilterListDocuments) + L"\n- " + Msg(quillon_msg::kDocumentsNotDisplayedFolder) + L"\n"));
}

// Two files are missing for different causes: the filter hides the first, the second has an id
// that the list does not know. Yes resets the filter and marks again, which finds the first, so
// the last box names just the second.
TEST_F(ListUserTest, AFilterResetIsOfferedOnceAndTheRetryReportsWhatIsStillMissing) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  const CDocum mine = Record(mDocuments, kMine);
  // The pattern fits names containing 00-60 and so hides kMine, whose code has 00-00 in that
  // place. The text takes effect with the fill that follows.
  mDocuments->SetFilterText(mDocuments->rGetColumns().miFile, L"00-60");
  ASSERT_TRUE(mDocuments->oFill(false, false));
  CAnsweredBoxes boxes(IDYES);
  mDocuments->MarkFiles({{mine.miOriginalID, {mine.msFileName, mine.miLanguage}}, {4711, {L"gone", 2}}}, false, nullptr,
                        false);
  ASSERT_EQ(boxes.rvTexts().size(), 3u);
  EXPECT_EQ(boxes.rvTexts()[1], Msg(quillon_msg::kWantResetFiltersMarkFiles));
  EXPECT_EQ(boxes.rvTexts()[2], sGetErrorTextW(eLangEnglish, quillon_msg::kFollowingDocumentsCouldNotMarked, L"gone", L"???"));
  EXPECT_FALSE(mDocuments->oIsFiltered());
  EXPECT_EQ(MarkedNames(mDocuments), (std::vector<std::wstring>{kMine}));
}

// The third argument brings files that the caller already knows to be missing in the wanted
// language, while the map of files to mark is empty. Yes to the offer marks file 1101 in both of
// its languages.
TEST_F(ListUserTest, FilesMissingInTheLanguageAreMarkedInAllTheirLanguagesOnYes) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  CAnsweredBoxes boxes(IDYES);
  const CDocumListCtrl::FilesToMark missing{{1101, {L"DMC-...-40", 2}}};
  mDocuments->MarkFiles({}, false, &missing, false);
  ASSERT_EQ(boxes.rvTexts().size(), 2u);
  EXPECT_EQ(boxes.rvTexts()[0], sGetErrorTextW(eLangEnglish, quillon_msg::kFollowingDocumentsCouldNotMarked, L"DMC-...-40", L"- " + Msg(quillon_msg::kDocumentsDoNotExistCurrent) + L"\n"));
  EXPECT_EQ(boxes.rvTexts()[1], Msg(quillon_msg::kWantMarkDocumentsAllExisting));
  std::vector<std::wstring> marked = MarkedNames(mDocuments);
  // Sorted so that the order of the rows does not matter: the names differ first at A_001 against
  // A_002, which puts the German one in front.
  std::sort(marked.begin(), marked.end());
  EXPECT_EQ(marked, (std::vector<std::wstring>{kGerman, kTwoIssues}));
}

// In a label view the first message leaves out that the version is not part of the view, because
// opening its folder might still show it. Once the retry fails too, that reason is added.
TEST_F(ListUserTest, MarkFileVersionsNamesTheLabelViewOnlyOnTheRetry) {
  CDocumListCtrl* list = EmptyFolderList();
  gActiveLabel.miId = 5;
  // The record is handed over by pointer and describes the version itself; its folder id 901 is
  // what the offer opens. It must stay alive until the call returns.
  CDocum version;
  version.miFileID = 1234567;
  version.msFileName = L"old.xml";
  version.miFolderID = 901;
  version.miProjectID = gSession.miProjectId;
  version.moIsCurrent = false;
  mPanes.mbSelectFolder = true;
  CAnsweredBoxes boxes(IDYES);
  list->MarkFileVersions({{version.miFileID, &version}}, false);
  ASSERT_EQ(boxes.rvTexts().size(), 3u);
  EXPECT_EQ(boxes.rvTexts()[0].find(Msg(quillon_msg::kSelectedVersionDoesNotExist)), std::wstring::npos);
  EXPECT_EQ(boxes.rvTexts()[1], Msg(quillon_msg::kWantOpenFolderWhichContains));
  EXPECT_EQ(mPanes.mvCalls.back(), "doc folder 901");
  EXPECT_NE(boxes.rvTexts()[2].find(Msg(quillon_msg::kSelectedVersionDoesNotExist)), std::wstring::npos);
  // Outside a label view an old version names itself, a deactivated one that.
  gActiveLabel.miId = 0;
  // A copy differing in id and deactivation. It keeps the same file name, which is why the message
  // below lists old.xml twice: names are not merged.
  CDocum deactivated = version;
  deactivated.miFileID = 1234568;
  deactivated.moIsDeactivated = true;
  CAnsweredBoxes other(IDNO);
  list->MarkFileVersions({{version.miFileID, &version}, {deactivated.miFileID, &deactivated}}, false);
  // Several reasons apply here, so the message stands alone and no folder is offered; the prepared
  // No is not needed.
  ASSERT_EQ(other.rvTexts().size(), 1u);
  // The reasons are collected over both files, each named once and in a fixed order: deactivated,
  // folder not displayed, not the current version.
  EXPECT_EQ(other.rvTexts()[0], sGetErrorTextW(eLangEnglish, quillon_msg::kFollowingDocumentsCouldNotMarked, L"old.xml, old.xml",
                                               L"- " + Msg(quillon_msg::kDocumentsDeactivated) + L"\n- " + Msg(quillon_msg::kDocumentsNotDisplayedFolder) + L"\n- " + Msg(quillon_msg::kDidNotSelectCurrentVersion) + L"\n"));
}

TEST_F(ListUserTest, SelectIdsMarksExactlyTheIdsAndKeepsThem) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  // Marked beforehand to show that SelectIDs replaces the marking; with kLocked kept, three rows
  // would be marked instead of two.
  Mark(mDocuments, {kLocked});
  mDocuments->ClearSelectIDs();
  mDocuments->AddSelectID(Record(mDocuments, kMine).miFileID);
  mDocuments->AddSelectID(Record(mDocuments, kGerman).miFileID);
  // The result is 8, the number of rows in the list, and not the two rows that were marked.
  EXPECT_EQ(mDocuments->SelectIDs(true), 8);
  EXPECT_EQ(MarkedNames(mDocuments).size(), 2u);
  // The ids survive the call, so a later fill can mark the same files again.
  EXPECT_EQ(mDocuments->rvGetIdsToSelect().size(), 2u);
  Mark(mDocuments, {kLocked});
  // Collecting takes the ids from the rows marked now and drops the two added by hand, which
  // leaves one.
  EXPECT_TRUE(mDocuments->oCollectSelectedIDs());
  EXPECT_EQ(mDocuments->rvGetIdsToSelect(), (std::vector<std::int32_t>{Record(mDocuments, kLocked).miFileID}));
  // Clears the remembered ids along with the marks; otherwise the next fill would bring the
  // marking back.
  mDocuments->DeselectAll();
  EXPECT_TRUE(mDocuments->rvGetIdsToSelect().empty());
  EXPECT_EQ(mDocuments->rGetInner().uGetSelectedCount(), 0u);
}

// --- Keys, timer, double click ---------------------------------------------------------

TEST_F(ListUserTest, TheKeysRunTheirActionsUnderTheirConditions) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  // With all flags at zero the keys that depend on one, such as Ctrl+2 and Ctrl+H, must neither
  // send a command nor be handled.
  mPanes.mFlags.fill(0);
  struct SCase {
    const char* pcName;
    int miKey;
    Qt::KeyboardModifiers mModifiers;
    bool mbLabel;
    // What oOnKey returns: true ends the key's processing, false passes it on.
    bool mbHandled;
    std::vector<std::string> mvCalls;
  };
  // Handled and sent are checked apart, because a key can do one without the other: Ctrl+L sends
  // its command and still returns false, so the view gets the key as well.
  const SCase cases[] = {
      {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, false, true, {"command 32926"}},
      {"Ctrl+Shift+1: not the key", Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier, false, false, {}},
      {"Del", Qt::Key_Delete, Qt::NoModifier, false, true, {"command 32794"}},
      {"Del in a label view", Qt::Key_Delete, Qt::NoModifier, true, false, {}},
      {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, false, true, {"command 32822"}},
      {"Ctrl+L goes on", Qt::Key_L, Qt::ControlModifier, false, false, {"command 32954"}},
      {"Ctrl+2 without the compare flag", Qt::Key_2, Qt::ControlModifier, false, false, {}},
      {"Ctrl+H without the flag", Qt::Key_H, Qt::ControlModifier, false, false, {}},
  };
  for (const SCase& test : cases) {
    // Cleared for each case, so the comparison sees the calls of one key.
    mPanes.mvCalls.clear();
    gActiveLabel.miId = test.mbLabel ? 3 : 0;
    EXPECT_EQ(mDocuments->oOnKey(test.miKey, test.mModifiers), test.mbHandled) << test.pcName;
    EXPECT_EQ(mPanes.mvCalls, test.mvCalls) << test.pcName;
  }
  gActiveLabel.miId = 0;
  // Ctrl+A and Ctrl+I change the marking and pass the key on.
  Mark(mDocuments, {kMine});
  EXPECT_FALSE(mDocuments->oOnKey(Qt::Key_I, Qt::ControlModifier));
  // One of the eight rows was marked, so inverting leaves the other seven.
  EXPECT_EQ(mDocuments->rGetInner().uGetSelectedCount(), 7u);
  EXPECT_FALSE(mDocuments->oOnKey(Qt::Key_A, Qt::ControlModifier));
  EXPECT_EQ(mDocuments->rGetInner().uGetSelectedCount(), 8u);
  // F4 and Ctrl+F4 only where lists are filtered: not in a cleared versions list.
  mVersions->UpdateCaption();
  ASSERT_TRUE(mVersions->oIsCleared());
  EXPECT_FALSE(mVersions->oOnKey(Qt::Key_F4, Qt::NoModifier));
  EXPECT_FALSE(mVersions->oOnKey(Qt::Key_F4, Qt::ControlModifier));
  EXPECT_FALSE(mVersions->oOnKey(Qt::Key_E, Qt::ControlModifier));
  mDocuments->SetFilterText(mDocuments->rGetColumns().miFile, L"00-60");
  ASSERT_TRUE(mDocuments->oFill(false, false));
  // The key itself resets the filter and fills the list again: all eight rows are back below
  // without a call of oFill.
  EXPECT_TRUE(mDocuments->oOnKey(Qt::Key_F4, Qt::ControlModifier));
  EXPECT_FALSE(mDocuments->oIsFiltered());
  EXPECT_EQ(mDocuments->rGetInner().GetItemCount(), 8);
}

// Five marked rows are where the cut begins: with five, three lists in the text end in the cut
// mark, with four none does.
TEST_F(ListUserTest, TheInformationBoxShowsAtMostFiveRowsWithTheCutMark) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  mDocuments->rGetInner().UnmarkAll();
  // Marks rows by number, whatever files they hold, since the test depends on how many are marked
  // and not on which.
  for (int row = 0; row < 5; ++row) mDocuments->rGetInner().SetItemSelected(row, true);
  CAnsweredBoxes boxes(IDOK);
  EXPECT_TRUE(mDocuments->oOnKey(Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier));
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  const std::wstring& text = boxes.rvTexts()[0];
  EXPECT_EQ(text.rfind(L"--- Debugging Infos ---\r\n * ProjID: 1\r\n * DocListIDs: ", 0), 0u);
  std::size_t cuts = 0;
  // Goes on one character behind each hit, so every cut mark is counted once and the loop ends at
  // npos.
  for (std::size_t at = text.find(L",...\r\n"); at != std::wstring::npos; at = text.find(L",...\r\n", at + 1)) ++cuts;
  EXPECT_EQ(cuts, 3u);
  mDocuments->rGetInner().SetItemSelected(4, false);
  // Reads the text directly this time, without the key and its message box.
  EXPECT_EQ(mDocuments->sGetDebugInfo().find(L",..."), std::wstring::npos);
}

// Each marking restarts the timer, and the panes are updated when it fires, for the marking that
// is current then. Three markings therefore lead to one set of calls.
TEST_F(ListUserTest, SelectionChangesOf100MsAreComputedOnce) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  int starts = 0, stops = 0;
  mDocuments->SetSelectionTimer(std::make_unique<CFakeTimer>(&starts, &stops));
  // The list's view has the focus, so the list counts as the one the user is working in.
  mPanes.mpFocus = mDocuments->pGetView();
  mPanes.mvCalls.clear();
  for (const wchar_t* name : {kMine, kLocked, kGenerated}) Mark(mDocuments, {name});
  // A lower bound, because marking a row after unmarking another may report more than one
  // selection change.
  EXPECT_GE(starts, 3);
  EXPECT_TRUE(mPanes.mvCalls.empty());  // nothing computed yet
  mDocuments->OnTimer();
  EXPECT_EQ(mPanes.mvCalls, (std::vector<std::string>{"references show", "preview clear", "note show"}));
  // One document, not three: the status text is computed from the last marking.
  EXPECT_EQ(mDocuments->rsGetStatusText(), L"1 document(s) marked, 0 of which checked out locally");
  // A fill that marks its ids to select stops the timer; the user's next marking starts it again.
  mDocuments->ClearSelectIDs();
  mDocuments->AddSelectID(Record(mDocuments, kLocked).miFileID);
  // Set back to zero so that the check after the fill counts the stops of that fill alone.
  stops = 0;
  ASSERT_TRUE(mDocuments->oFill(false, false));
  EXPECT_EQ(stops, 1);
  starts = 0;
  Mark(mDocuments, {kMine});
  EXPECT_GE(starts, 1);
}

// An operation's end updates the list while the focus is still on its
// closing progress window: the status line follows the active list at once.
TEST_F(ListUserTest, AnOperationsEndShowsTheActiveListsStatusLine) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  ASSERT_TRUE(mGraphics->oFill(false, false));
  // The same update runs twice on the documents list, once with that list active and once with the
  // graphics list active. In the second run it must leave the status bar alone.
  for (CDocumListCtrl* active : {mDocuments, mGraphics}) {
    Mark(mDocuments, {kMine, kLocked});
    mPanes.mpActive = active;
    mPanes.mpFocus = nullptr;
    // A marker text: if it is still there afterwards, nothing was written to the status bar.
    mPanes.msStatusBar = L"before";
    // Notes the pending updates as bits; ProcessActionUpdates carries them out.
    mDocuments->rUpdates().AddBits(list_update::kStatusText | list_update::kCommandFlags);
    mDocuments->ProcessActionUpdates();
    if (active == mDocuments) {
      EXPECT_EQ(mPanes.msStatusBar.rfind(L"2 document(s) marked, ", 0), 0u) << mPanes.msStatusBar;
    } else {
      EXPECT_EQ(mPanes.msStatusBar, L"before");
    }
  }
}

TEST_F(ListUserTest, TheDateFilterRejectsWhatIsNoDate) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  const int date = mDocuments->rGetColumns().miDate;
  CAnsweredBoxes boxes(IDOK);
  LRESULT result = 0;
  // Nothing, blanks, or a star between blanks count as no restriction, so they pass without being
  // read as a date.
  for (const wchar_t* accepted : {L"", L" * ", L"  "}) {
    mDocuments->OnNotify(FLN_TEXTCHANGING, date, accepted, result);
    EXPECT_EQ(result, 0) << accepted;
  }
  // The result is the answer to the header: 1 refuses the text, 0 lets it through.
  mDocuments->OnNotify(FLN_TEXTCHANGING, date, L"yesterday", result);
  EXPECT_EQ(result, 1);
  // The same word is accepted in the file column, so the check belongs to the date column. The
  // result held 1 before, which shows that the handler writes the 0 itself.
  mDocuments->OnNotify(FLN_TEXTCHANGING, mDocuments->rGetColumns().miFile, L"yesterday", result);
  EXPECT_EQ(result, 0);
  // One box for the single refused text; accepted texts bring no message.
  EXPECT_EQ(boxes.rvTexts().size(), 1u);
}

TEST_F(ListUserTest, HeaderChangesReachTheLayoutAtOnceAndAnEnteredFilterRefillsKeepingTheMarks) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  const CFilterListCtrlEx& inner = mDocuments->rGetInner();
  const int size = mDocuments->rGetColumns().miSize;
  const int file = mDocuments->rGetColumns().miFile;
  QHeaderView* header = mDocuments->pGetView()->horizontalHeader();
  header->resizeSection(size, 77);
  // The layout finds a column's state by the column's title, and the new width is there without a
  // separate save.
  EXPECT_EQ(mDocuments->pGetLayout()->pGetState(inner.sGetColumnText(size))->muWidth, 77u);
  // A move changes the visual position and leaves the column index alone, so miSize still names
  // the same column afterwards.
  header->moveSection(header->visualIndex(size), 0);
  std::vector<int> order;
  mDocuments->pGetLayout()->GetShownOrder(order);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), size);
  // A filter value entered in the header: filled again, the marked row stays marked.
  Mark(mDocuments, {kMine, kLocked});
  // Fits kMine, whose code is 00-00-00-00A, but not kLocked with 00-60-00-00A. The second marked
  // row disappears and takes its mark with it.
  mDocuments->SetFilterText(file, L"*-00-00-00-*");
  // Starts at 1 so that the 0 expected below must come from the handler.
  LRESULT result = 1;
  EXPECT_TRUE(mDocuments->OnNotify(FLN_ENDEDIT, file, nullptr, result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(inner.GetItemCount(), 1);
  EXPECT_EQ(MarkedNames(mDocuments), (std::vector<std::wstring>{kMine}));
}

// The visible columns in display order, each as its column index and width.
std::vector<std::pair<int, int>> DisplayedColumns(CDocumListCtrl* list) {
  const QHeaderView* header = list->pGetView()->horizontalHeader();
  std::vector<std::pair<int, int>> columns;
  for (int visual = 0; visual < header->count(); ++visual) {
    // Turns the position on screen into the column index. Comparing index and width in screen
    // order therefore covers moves and resizes at the same time.
    const int column = header->logicalIndex(visual);
    if (!header->isSectionHidden(column)) columns.emplace_back(column, header->sectionSize(column));
  }
  return columns;
}

TEST_F(ListUserTest, ALanguageSwitchAndARestartKeepTheColumnsMovedAndResized) {
  const std::wstring key = sGetRegKeyClient() + L"\\WindowState\\BarState-SCBar-122";
  // Settings left from an earlier run would shape the first layout. The key is deleted again at
  // the end so that other tests start from the default columns.
  oDeleteRegTree(HKEY_CURRENT_USER, key);
  ASSERT_TRUE(mDocuments->oFill(false, false));
  // A copy, because the list it comes from is replaced further down while the indexes are still
  // needed.
  const SDocListColumns columns = mDocuments->rGetColumns();
  QHeaderView* header = mDocuments->pGetView()->horizontalHeader();
  header->resizeSection(columns.miSize, 77);
  header->resizeSection(columns.miFile, 240);
  // The order of the moves matters: each target is a position in the arrangement left by the move
  // before, so swapping the lines gives another layout.
  header->moveSection(header->visualIndex(columns.miSize), 0);
  header->moveSection(header->visualIndex(columns.miDate), 2);
  header->moveSection(header->visualIndex(columns.miFolder), 5);  // not put back at 1 once known
  const std::vector<std::pair<int, int>> arranged = DisplayedColumns(mDocuments);
  ASSERT_EQ(arranged.front(), std::make_pair(columns.miSize, 77));
  // Ctrl+Alt+L, then the lists filled again in German.
  gSession.miLanguage = eLangGerman;
  ASSERT_TRUE(mDocuments->oFill(false, false));
  // Proves that the titles really changed. Column states are looked up by title, so a switch of
  // language is where widths and positions could get lost.
  EXPECT_EQ(mDocuments->rGetInner().sGetColumnText(columns.miFile), L"Datei");
  EXPECT_EQ(DisplayedColumns(mDocuments), arranged);
  // Restarted in German: the layout is read again from the settings.
  mDocuments->SaveColumns();
  auto* pane = static_cast<QDockWidget*>(mDocuments->parentWidget());
  auto* restarted = new CDocumListCtrl;
  restarted->oCreate(pane, 124, eDocListDocuments, false);
  restarted->oInit(true, true);
  pane->setWidget(restarted);
  // The fixture and the fake panes both need the new list, or the checks below would look at the
  // old one.
  mDocuments = mPanes.mpDocuments = restarted;
  ASSERT_TRUE(mDocuments->oFill(false, false));
  EXPECT_EQ(DisplayedColumns(mDocuments), arranged);
  // And switched back to English.
  gSession.miLanguage = eLangEnglish;
  ASSERT_TRUE(mDocuments->oFill(false, false));
  EXPECT_EQ(mDocuments->rGetInner().sGetColumnText(columns.miFile), L"File");
  EXPECT_EQ(DisplayedColumns(mDocuments), arranged);
  oDeleteRegTree(HKEY_CURRENT_USER, key);
}

// --- Context menu and list commands ---------------------------------------------------

QPoint CellCentre(CDocumListCtrl* list, int row, int column) {
  CSortListView* view = list->pGetView();
  // visualRect gives viewport coordinates, while pBuildContextMenu is handed points on the screen,
  // hence the mapping.
  return view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, column)).center());
}

TEST_F(ListUserTest, TheKeyboardMenuOpensAtTheFirstMarkedRowAndTheMenuFollowsTheCell) {
  // The bytes C2 B6 are the UTF-8 form of the pilcrow sign. The literal is split before the A
  // because A is a hexadecimal digit and would otherwise be read as part of the escape.
  RunSql("UPDATE meta_values SET value = 'Team\xC2\xB6" "A' WHERE file_id = 1001");
  ASSERT_TRUE(mDocuments->oFill(false, false));
  Mark(mDocuments, {kLocked, kMine});
  QPoint at;
  ASSERT_NE(mDocuments->pBuildContextMenu(QPoint(0, 0), true, at), nullptr);
  // The first marked row means the upper one in the list, not the one named first when marking.
  const int first = std::min(Row(mDocuments, kLocked), Row(mDocuments, kMine));
  EXPECT_EQ(at, CellCentre(mDocuments, first, 0));
  // No context column from the keyboard: applying a value does nothing.
  RunSql("DELETE FROM files WHERE file_id = 1103");
  // One file was just deleted from the database, yet the count below stays at 8. A refill would
  // have given 7, so the call really did nothing.
  mDocuments->ApplyValueAsFilter();
  EXPECT_EQ(mDocuments->rGetInner().GetItemCount(), 8);
  // One row, on its metadata cell: the filter item names the column cut to ten.
  Mark(mDocuments, {kMine});
  // The last visible column, which shows the metadata value changed at the start of the test.
  const int responsible = mDocuments->rGetColumns().miVisible - 1;
  CSortListView* view = mDocuments->pGetView();
  // The cell must lie inside the viewport, otherwise the point computed from it would not hit the
  // list.
  view->scrollTo(view->model()->index(Row(mDocuments, kMine), responsible));
  std::unique_ptr<QMenu> menu = mDocuments->pBuildContextMenu(CellCentre(mDocuments, Row(mDocuments, kMine), responsible),
                                                              false, at);
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  // The title is cut after ten characters, here Responsibl, and three dots are added.
  EXPECT_TRUE(texts.contains(QStringLiteral("Apply value as filter for 'Responsibl...'"))) << texts.join("|").toStdString();
  EXPECT_EQ(mDocuments->iGetContextColumn(), responsible);
  CAnsweredBoxes boxes(IDOK);
  mDocuments->ApplyValueAsFilter();
  EXPECT_EQ(boxes.rvTexts(), (std::vector<std::wstring>{Msg(quillon_msg::kCarriageReturnCharactersReplacedPlaceholders)}));
  // The pilcrow became a star, which matches any text, so the filter still finds the original
  // value; the message box tells the user about the replacement.
  EXPECT_EQ(mDocuments->rGetInner().pCGetFilterHeader()->sGetFilterText(responsible), L"Team*A");
  EXPECT_EQ(mDocuments->rGetInner().GetItemCount(), 1);
}

// The program pop-ups of a row's menu offer the programs for the marked
// file's type: Read With the read ids, Edit With the edit ids.
TEST_F(ListUserTest, TheProgramPopupsOfferTheProgramsOfTheMarkedType) {
  const std::string root = testing::TempDir() + "/list-programs";
  std::filesystem::create_directories(root + "/data/applications");
  std::filesystem::create_directories(root + "/data/mime");
  // A line of the shared MIME database: weight, type and file pattern. It gives .xml files the
  // type that the desktop entry below declares.
  std::ofstream(root + "/data/mime/globs2") << "50:application/xml:*.xml\n";
  std::ofstream(root + "/viewer") << "#!/bin/sh\n";
  // The program file must be executable to be accepted as the command of the desktop entry.
  std::filesystem::permissions(root + "/viewer", std::filesystem::perms::owner_all);
  std::ofstream(root + "/data/applications/viewer.desktop")
      << "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" << root << "/viewer %f\nMimeType=application/xml;\n";
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  // Points to a folder that does not exist, so programs installed on the machine running the test
  // do not get into the menus.
  setenv("XDG_DATA_DIRS", (root + "/none").c_str(), 1);
  // The chooser keeps the programs of the type it last fetched: make it fetch again, here and after.
  const auto forget = [] { rGetProgramChooser().GetApplWith(L"-"); };
  forget();
  ASSERT_TRUE(mDocuments->oFill(false, false));
  Mark(mDocuments, {kTwoIssues});
  // The view's flags allow reading and editing the marked file.
  mPanes.mFlags[uFlagIndex(eViewFlag::kRead)] = mPanes.mFlags[uFlagIndex(eViewFlag::kEdit)] = 1;
  QPoint at;
  std::unique_ptr<QMenu> menu =
      mDocuments->pBuildContextMenu(CellCentre(mDocuments, Row(mDocuments, kTwoIssues), 0), false, at);
  // Environment, files and the chooser's stored programs are cleaned up before the first ASSERT
  // after the menu was built, so a failing check cannot carry them into later tests.
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DATA_DIRS");
  std::filesystem::remove_all(root);
  forget();
  ASSERT_NE(menu, nullptr);
  // The first entry of the pop-up: its first program, before the separator and Select Program.
  const auto firstId = [&menu](const QString& title) -> UINT {
    for (QAction* action : menu->actions())
      if (action->menu() && action->text() == title && !action->menu()->actions().isEmpty())
        return uGetCommandID(action->menu()->actions().front());
    // Without a matching pop-up, or with an empty one, the result is 0, which then fails the
    // comparison with the expected id.
    return 0;
  };
  EXPECT_EQ(firstId(QStringLiteral("Read With")), 34001u);
  // The same single program appears in both pop-ups under different ids, and the id tells which of
  // the two actions was chosen.
  EXPECT_EQ(firstId(QStringLiteral("Edit With")), 34031u);
}

TEST_F(ListUserTest, TheHeaderMenuSetsTheHeaderFlagsAndADoubleClickNeedsAMarkedRow) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  mPanes.mFlags.fill(0);
  QHeaderView* header = mDocuments->pGetView()->horizontalHeader();
  QPoint at;
  // The point lies in the column header, so the header's menu is built instead of that of a row.
  std::unique_ptr<QMenu> menu = mDocuments->pBuildContextMenu(header->mapToGlobal(QPoint(10, 5)), false, at);
  ASSERT_NE(menu, nullptr);
  // The number includes separators, since Qt keeps them as actions too.
  EXPECT_EQ(menu->actions().size(), 17);
  EXPECT_EQ(menu->actions().back()->data().toUInt(), 32852u);
  // The end of the range is exclusive: these are the seven flags 70 to 76, all zero before the
  // menu was built.
  EXPECT_EQ(std::vector<int>(mPanes.mFlags.begin() + 70, mPanes.mFlags.begin() + 77),
            (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
  // Outside the list nothing opens.
  EXPECT_EQ(mDocuments->pBuildContextMenu(mDocuments->mapToGlobal(QPoint(-50, -50)), false, at), nullptr);
  // A double click on a list that is not the active one and has no marked row does nothing.
  mDocuments->rGetInner().UnmarkAll();
  mDocuments->OnDblClk();
  // An activated list would be entered here, so a null pointer shows that the double click stopped
  // early.
  EXPECT_EQ(mPanes.mpActive, nullptr);
}

TEST_F(ListUserTest, SortsByHiddenCriteriaPutTheirRowsFirst) {
  // Gives one file a name without an extension, needed for the last sort.
  RunSql("UPDATE files SET name = 'README' WHERE file_id = 1102");
  ASSERT_TRUE(mDocuments->oFill(false, false));
  // Reads the names from the list on each call, so it shows the order after the latest sort.
  auto first = [&](int count) {
    std::vector<std::wstring> names;
    for (int row = 0; row < count; ++row)
      names.push_back(mDocuments->rGetInner().GetItemText(row, mDocuments->rGetColumns().miFile));
    return names;
  };
  mDocuments->SortByLocked();
  EXPECT_EQ(first(1), (std::vector<std::wstring>{kLocked}));
  mDocuments->SortByNotes();
  // Two rows have a note, so both must lead the list before any row without one.
  EXPECT_EQ(first(2), (std::vector<std::wstring>{kGenerated, kTwoIssues}));
  mDocuments->SortByGenerated();
  EXPECT_EQ(first(1), (std::vector<std::wstring>{kGenerated}));
  // The marking is what the next sort goes by, so it has to be made first.
  Mark(mDocuments, {kGerman});
  mDocuments->SortBySelection();
  EXPECT_EQ(first(1), (std::vector<std::wstring>{kGerman}));
  // An empty extension comes before every other, which brings README to the top.
  mDocuments->SortByExtension();
  EXPECT_EQ(first(1), (std::vector<std::wstring>{L"README"}));
}

TEST_F(ListUserTest, ShowAllColumnsGivesTheWidthsByPositionAndStoresThem) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  // Moves a column away first; otherwise the check of the order below would hold even if nothing
  // were put back.
  mDocuments->pGetView()->horizontalHeader()->moveSection(0, 3);
  mDocuments->ShowAllColumns();
  const CFilterListCtrlEx& inner = mDocuments->rGetInner();
  // The defaults depend on the kind of list and the number of columns, and are indexed by
  // position. Since the order is reset too, position and column index agree.
  const std::vector<int> expected = vDefaultColumnWidths(eDocListDocuments, static_cast<int>(inner.uGetCols()));
  for (int column = 0; column < static_cast<int>(inner.uGetCols()); ++column) {
    EXPECT_EQ(inner.iGetColumnWidth(column), expected[static_cast<std::size_t>(column)]) << column;
    EXPECT_EQ(inner.iIndexToOrder(column), column);
    // The stored state must match the view, otherwise the next fill could bring back the old
    // widths.
    EXPECT_EQ(mDocuments->pGetLayout()->pGetState(inner.sGetColumnText(column))->muWidth,
              static_cast<std::uint32_t>(expected[static_cast<std::size_t>(column)]));
  }
}

TEST_F(ListUserTest, AListOfFilesOfTheVersionsListAddsAnEmptyFolderWithoutAMarkedMainRow) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  mDocuments->rGetInner().UnmarkAll();
  // Filled beforehand, so the empty result below shows that the call cleared the text.
  std::wstring folder = L"x";
  mVersions->SetDocuments(true);
  // Without a marked row in the main list the call still succeeds and gives an empty folder;
  // failure is kept for lists where a folder does not apply.
  EXPECT_TRUE(mVersions->oListOfFilesFolder(folder));
  EXPECT_EQ(folder, L"");
  Mark(mDocuments, {kMine});
  // The folder comes from the row marked in the documents list, not from the versions list itself.
  EXPECT_TRUE(mVersions->oListOfFilesFolder(folder));
  EXPECT_EQ(folder, L"Data modules");
  EXPECT_FALSE(mDocuments->oListOfFilesFolder(folder));  // not a folder list
}

// --- The references pane --------------------------------------------------------------

class ReferencesPaneTest : public ListUserTest {
 protected:
  void SetUp() override {
    ListUserTest::SetUp();
    // Without the lists and the window of the base fixture the pane cannot be built, and the
    // base's fatal failure does not stop this function by itself.
    if (HasFatalFailure()) return;
    auto* pane = new QDockWidget(QStringLiteral("References"), mpFrame.get());
    mpReferences = new CComboListCtrl;
    ASSERT_TRUE(mpReferences->oCreate(pane, CComboListCtrl::kControlId, eDocListReferences));
    mpReferences->oInit(true, true);
    // The tool bar gets the list as the one its buttons act on, so it has to exist and be
    // initialised before.
    mpReferences->pGetToolBar()->AddButtons(mpReferences);
    pane->setWidget(mpReferences);
    // The pane must be part of the visible window, since the tests ask the tool bar's actions
    // whether they are visible.
    mpFrame->addDockWidget(Qt::RightDockWidgetArea, pane);
    pane->show();
    mpPane = pane;
  }
  std::wstring Caption() { return mpPane->windowTitle().toStdWString(); }
  QAction* Button(std::uint32_t command) { return mpReferences->pGetToolBar()->pGetAction(command); }

  CComboListCtrl* mpReferences = nullptr;
  QDockWidget* mpPane = nullptr;
};

TEST_F(ReferencesPaneTest, EveryModeSetsItsKindFlagAndCaption) {
  EXPECT_EQ(mpReferences->iGetMode(), 1);
  for (int mode = 1; mode <= 7; ++mode) {
    // The expected values come from the mode table, so the loop checks that list, caption and
    // buttons all follow it for modes 1 to 7.
    const SReferenceMode* entry = pGetReferenceMode(mode);
    mpReferences->OnCommand(entry->muCommand);
    EXPECT_EQ(mpReferences->iGetMode(), mode);
    EXPECT_EQ(mpReferences->eGetKind(), entry->meKind) << mode;
    EXPECT_EQ(mpReferences->oIsDocuments(), entry->mbDocuments) << mode;
    EXPECT_EQ(Caption(), sReferencesCaption(entry->meKind, entry->mbDocuments)) << mode;
    // The button for only the latest issues can be used just in the modes whose entry allows it,
    // so switching modes has to enable or disable it each time.
    EXPECT_EQ(Button(32783)->isEnabled(), entry->mbOnlyLatestUsable) << mode;
    EXPECT_TRUE(Button(entry->muCommand)->isChecked()) << mode;
  }
  mpReferences->OnCommand(32779);
  // One caption is compared with fixed text, independent of the table. The arrow at the start and
  // the two blanks at the end belong to it.
  EXPECT_EQ(Caption(), L"\u21AA References - Documents, referenced by graphic  ");
}

TEST_F(ReferencesPaneTest, TheReportsFillThemselvesAndOnlyLatestAsksForLatestVersions) {
  // This mode is a report over the whole project and needs no file: the command fills the list on
  // its own. The modes further down wait for ShowForFile.
  mpReferences->OnCommand(32778);  // documents with old graphics
  std::vector<std::wstring> names;
  for (int row = 0; row < mpReferences->rGetInner().GetItemCount(); ++row)
    names.push_back(mpReferences->rGetInner().GetItemText(row, mpReferences->rGetColumns().miFile));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML",
                                              L"DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML", kOldGraphicUser}));
  // Graphics of a document: both issues, or only the latest.
  mpReferences->OnCommand(32782);
  ASSERT_TRUE(mDocuments->oFill(false, false));
  const CDocum user = Record(mDocuments, kOldGraphicUser);
  EXPECT_TRUE(mpReferences->ShowForFile(user.miFileID, false, user.msFileName, 0));
  // The document uses a graphic with two issues, and both are listed while the switch is off.
  EXPECT_EQ(mpReferences->rGetInner().GetItemCount(), 2);
  mpReferences->OnCommand(32783);
  EXPECT_TRUE(mpReferences->oIsOnlyLatest());
  // The fake panes keep their own answer for this switch, so the test sets it to match the button
  // before asking for the file again.
  mPanes.mbOnlyLatest = true;
  EXPECT_TRUE(mpReferences->ShowForFile(user.miFileID, false, user.msFileName, 0));
  EXPECT_EQ(mpReferences->rGetInner().GetItemCount(), 1);
}

TEST_F(ReferencesPaneTest, OutsideS1000DTheDocumentButtonsHideAndModeOneReturns) {
  mpReferences->OnCommand(32780);
  EXPECT_EQ(mpReferences->iGetMode(), 6);
  gProject.miFlags = 0;
  // Changing the project flags alone does nothing to the pane. This call hides the document
  // buttons and, as mode 6 is one of them, goes back to mode 1.
  mpReferences->pGetToolBar()->UpdateButtons();
  for (std::uint32_t command : {32776u, 32780u, 32778u}) EXPECT_FALSE(Button(command)->isVisible()) << command;
  EXPECT_TRUE(Button(32782)->isVisible());
  EXPECT_EQ(mpReferences->iGetMode(), 1);
  EXPECT_EQ(mpReferences->eGetKind(), eDocListReferences);
  gProject.miFlags = 0x10000;
  mpReferences->pGetToolBar()->UpdateButtons();
  EXPECT_TRUE(Button(32776)->isVisible());
  // The tool tip of "only latest" in a label view.
  std::wstring tip;
  // False means that the tool bar has no text of its own and the usual tip stays.
  EXPECT_FALSE(mpReferences->pGetToolBar()->OnUserToolTip(32783, tip));
  mpReferences->SetHighlight(true);
  EXPECT_TRUE(mpReferences->pGetToolBar()->OnUserToolTip(32783, tip));
  EXPECT_EQ(tip, Msg(quillon_msg::kShowOnlyFilesLabel));
  // The special tip belongs to the one button; its neighbour keeps the usual one even with the
  // highlight on.
  EXPECT_FALSE(mpReferences->pGetToolBar()->OnUserToolTip(32782, tip));
}

// --- Drag and drop -----------------------------------------------------------------

TEST_F(ListUserTest, DraggingRowsCarriesTheirTextAndVersionsGoOneAtATime) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  Mark(mDocuments, {kMine, kLocked});
  const CDocum mine = Record(mDocuments, kMine), locked = Record(mDocuments, kLocked);
  std::unique_ptr<CDocListMimeData> data = mDocuments->rGetInner().pCreateDragData();
  ASSERT_NE(data, nullptr);
  // The text lists the rows in the order of the list, not of the marking, so the expected string
  // is put together accordingly.
  const bool mineFirst = Row(mDocuments, kMine) < Row(mDocuments, kLocked);
  // Each row adds three fields: original id, file name and language. The two numbers and the
  // folder name stand once at the start.
  auto part = [](const CDocum& r) { return std::to_wstring(r.miOriginalID) + L"|" + r.msFileName + L"|en"; };
  const std::wstring rows = mineFirst ? part(mine) + L"|" + part(locked) : part(locked) + L"|" + part(mine);
  EXPECT_EQ(data->text().toStdWString(), L"0|0|Data modules|" + rows);
  EXPECT_EQ(data->data(QString::fromLatin1(kDocListMime)), QByteArray(1, '\0'));
  EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
  EXPECT_TRUE(data->urls().isEmpty());  // nothing exported before the drop
  // The drag folder is open to its owner alone. The mask removes bits that are not permissions
  // before the comparison.
  EXPECT_EQ(std::filesystem::status(data->rsGetFolder()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // The next drag removes the folder of the last one.
  const std::wstring previous = data->rsGetFolder();
  std::unique_ptr<CDocListMimeData> next = mDocuments->rGetInner().pCreateDragData();
  EXPECT_FALSE(std::filesystem::exists(previous));
  EXPECT_TRUE(std::filesystem::exists(next->rsGetFolder()));
  // Versions: one row drags, two do not; without a marked row nothing does.
  const CDocum twoIssues = Record(mDocuments, kTwoIssues);
  ASSERT_TRUE(mVersions->ShowForFile(twoIssues.miFileID, true, twoIssues.msFileName, 0));
  ASSERT_EQ(mVersions->rGetInner().GetItemCount(), 3);
  mVersions->rGetInner().SetItemSelected(0, true);
  // One marked version can be dragged; marking a second one below makes the same call return null.
  EXPECT_NE(mVersions->rGetInner().pCreateDragData(), nullptr);
  mVersions->rGetInner().SetItemSelected(1, true);
  EXPECT_EQ(mVersions->rGetInner().pCreateDragData(), nullptr);
  // The drag loop reports all bits set when there is nothing to drag, and returns at once instead
  // of waiting for the mouse.
  EXPECT_EQ(mVersions->rGetInner().uRun(), 0xFFFFFFFFu);
  mDocuments->rGetInner().UnmarkAll();
  EXPECT_EQ(mDocuments->rGetInner().pCreateDragData(), nullptr);
}

TEST(DocListMimeData, TheUriListIsExportedOnceAfterTheDropWithCheckedNamesOnly) {
  // This test has no fixture that would create the application object, so it asks for it itself.
  EnsureQtApp();
  const std::filesystem::path folder = std::filesystem::path(sNewDragFolder());
  int exports = 0;
  // Stands in for the export from the server: it writes two files and returns four paths, two of
  // which lie outside the drag folder.
  auto exporter = [&exports](const std::wstring& into, std::vector<std::wstring>& paths) {
    ++exports;
    for (const char* name : {"a.xml", "b.cgm"}) {
      std::ofstream(std::filesystem::path(into) / name) << "x";
      paths.push_back((std::filesystem::path(into) / name).wstring());
    }
    // Begins with the drag folder as text but leads out of it through the dots, so comparing the
    // beginning of the string would not be enough to reject it.
    paths.push_back((std::filesystem::path(into) / ".." / "escape.xml").wstring());
    paths.push_back(L"/etc/passwd");
  };
  CDocListMimeData data(L"0|0|\\|1|a|en", folder.wstring(), exporter);
  // Targets may ask for the URLs while the mouse is still moving; before the drop the answer is
  // empty and the exporter is not called.
  EXPECT_TRUE(data.urls().isEmpty());
  EXPECT_EQ(exports, 0);
  // From here on a request for the URLs runs the export.
  data.SetDropPending();
  const QList<QUrl> urls = data.urls();
  ASSERT_EQ(urls.size(), 2);
  EXPECT_EQ(urls[0].toLocalFile().toStdWString(), (folder / "a.xml").wstring());
  // The second request must return the same list from memory. The counter below confirms that all
  // three reads led to one export.
  EXPECT_EQ(data.urls(), urls);
  EXPECT_EQ(data.data(QStringLiteral("text/uri-list")).count("\r\n"), 2);
  EXPECT_EQ(exports, 1);
  RemoveDragFolder();
  EXPECT_FALSE(std::filesystem::exists(folder));
  // No private folder could be made: nothing is exported, not even into the working folder.
  CDocListMimeData unmade(L"0|0|\\|1|a|en", L"", exporter);
  unmade.SetDropPending();
  EXPECT_TRUE(unmade.urls().isEmpty());
  EXPECT_EQ(exports, 1);
}

TEST_F(ListUserTest, RowsAreNeverDroppedOnAListAndFilesOnlyOnTheMainLists) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  Mark(mDocuments, {kMine});
  // Dragged rows offer a URI list as well, so a list has to recognise them as its own rows and not
  // take them for files from outside.
  std::unique_ptr<CDocListMimeData> rows = mDocuments->rGetInner().pCreateDragData();
  QMimeData files;
  // The file need not exist, as the effect is decided from the URL, the list and the label view.
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.xml"))});
  for (CDocumListCtrl* list : {mDocuments, mGraphics, mVersions})
    EXPECT_EQ(list->pGetDropTarget()->eDragEffect(rows.get()), Qt::IgnoreAction);
  EXPECT_EQ(mDocuments->pGetDropTarget()->eDragEffect(&files), Qt::CopyAction);
  EXPECT_EQ(mGraphics->pGetDropTarget()->eDragEffect(&files), Qt::CopyAction);
  // The versions list shows the history of a file and takes no imports.
  EXPECT_EQ(mVersions->pGetDropTarget()->eDragEffect(&files), Qt::IgnoreAction);
  gActiveLabel.miId = 4;
  EXPECT_EQ(mDocuments->pGetDropTarget()->eDragEffect(&files), Qt::IgnoreAction);
}

TEST_F(ListUserTest, DroppedFilesAreCheckedBeforeTheImport) {
  std::vector<std::unique_ptr<CThreadDocListDnD>> started;
  // Keeps the worker instead of starting a thread, so the test runs it itself and sees the result
  // in the same thread.
  CThreadDocListDnD::SetStarter([&](std::unique_ptr<CThreadDocListDnD> worker) { started.push_back(std::move(worker)); });
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> imports;
  CThreadDocListDnD::SetImportFunction(
      [&](bool, const std::wstring& folder, const std::vector<std::wstring>& names) { imports.push_back({folder, names}); });
  // Just the folders are made. The files named below do not exist, and the checks work without
  // them.
  const std::filesystem::path in = mFolder.rPath() / "in";
  std::filesystem::create_directories(in / "sub");
  auto drop = [](std::initializer_list<std::filesystem::path> paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const auto& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path.string()));
    data->setUrls(urls);
    return data;
  };
  // Rights and label view: documents level 5 refused, graphics level 4 accepted.
  gUserRights.miDocuments = 5;
  gUserRights.miGraphics = 4;
  EXPECT_FALSE(mDocuments->oDropFiles(drop({in / "a.xml"}).get()));
  EXPECT_TRUE(mGraphics->oDropFiles(drop({in / "a.cgm"}).get()));
  gUserRights.miDocuments = 3;
  // The right is sufficient now, so the refusal that follows comes from the active label.
  gActiveLabel.miId = 2;
  EXPECT_FALSE(mDocuments->oDropFiles(drop({in / "a.xml"}).get()));
  gActiveLabel.miId = 0;
  QMimeData remote;
  // A URL that is not a local file is refused at once, before a worker is started.
  remote.setUrls({QUrl(QStringLiteral("http://example.invalid/a.xml"))});
  EXPECT_FALSE(mDocuments->oDropFiles(&remote));
  struct SCase {
    const char* pcName;
    std::vector<std::filesystem::path> mvPaths;
    CDocumListCtrl* mpList;
    int miLanguage;
    // An empty message means that the case must reach the import; any other text is the one box
    // expected in its place.
    std::wstring msMessage;
  };
  // The folder, link, mixed-folder and language checks each have a case that breaks just that
  // rule. Language 0 appears twice: documents refuse it, graphics accept it.
  const SCase cases[] = {
      {"two files", {in / "a.xml", in / "b.xml"}, mDocuments, 2, L""},
      {"a folder", {in / "a.xml", in / "sub"}, mDocuments, 2, Msg(quillon_msg::kCannotImportCompleteFoldersInto)},
      {"a link", {in / "Start.LNK"}, mDocuments, 2, sGetErrorTextW(eLangEnglish, quillon_msg::kCannotImportLinksIntoSystem, L"Start.LNK")},
      {"two folders", {in / "a.xml", in / "sub" / "b.xml"}, mDocuments, 2, Msg(quillon_msg::kFilesFromDifferentFoldersCannot)},
      {"neutral language on documents", {in / "a.xml"}, mDocuments, 0, Msg(quillon_msg::kDocumentsCannotLanguageNeutralSelect)},
      {"neutral language on graphics", {in / "a.cgm"}, mGraphics, 0, L""},
  };
  for (const SCase& test : cases) {
    started.clear();
    imports.clear();
    giDocLanguage = test.miLanguage;
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& path : test.mvPaths) urls << QUrl::fromLocalFile(QString::fromStdString(path.string()));
    data.setUrls(urls);
    // The drop is accepted even in the cases that fail later, because these checks run in the
    // worker and not in the drop itself.
    ASSERT_TRUE(test.mpList->oDropFiles(&data)) << test.pcName;
    ASSERT_EQ(started.size(), 1u) << test.pcName;
    // Created between drop and run, so it records the boxes of the worker.
    CAnsweredBoxes boxes(IDOK);
    started[0]->uRun();
    if (test.msMessage.empty()) {
      EXPECT_TRUE(boxes.rvTexts().empty()) << test.pcName;
      ASSERT_EQ(imports.size(), 1u) << test.pcName;
      // All files of a drop go into one import, not one import per file.
      EXPECT_EQ(imports[0].second.size(), test.mvPaths.size()) << test.pcName;
    } else {
      EXPECT_EQ(boxes.rvTexts(), (std::vector<std::wstring>{test.msMessage})) << test.pcName;
      EXPECT_TRUE(imports.empty()) << test.pcName;
    }
  }
  // Both functions are static and hold references to local variables of this test, so they must be
  // removed before the variables go out of scope.
  CThreadDocListDnD::SetStarter(nullptr);
  CThreadDocListDnD::SetImportFunction(nullptr);
}

}  // namespace listuser
