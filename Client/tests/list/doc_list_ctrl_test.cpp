// The document list against the sample development server: filling with
// filters, hidden panes, the update bits, captions and the panes that
// follow the selection, and the operations on single rows.
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <sqlite3.h>

#include <functional>
#include <thread>
#include <utility>

#include "../tools/qt_app.h"
#include "dev_server_fixture.h"
#include "fenestra/list_view.h"
#include "fundel/date_formats.h"
#include "list_server_test.h"
#include "list_test_support.h"
#include "quillon/base/globals.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/session_calls.h"

namespace {

using listtest::CRecordingPanes;

class DocListCtrlTest : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    CSampleServerTest::SetUp();
    if (HasFatalFailure()) return;
    gProject.msName = L"Sample";
    gsCacheRoot = (mFolder.rPath() / "cache").wstring();
    RunSql("UPDATE files SET checked_out_by = 1, checked_out_at = 'localhost' WHERE file_id = 1102");  // by admin
    mpFrame = std::make_unique<QMainWindow>();
    mDocuments = AddList(CMainFrameIds::kDocuments, eDocListDocuments, Qt::BottomDockWidgetArea);
    mVersions = AddList(CMainFrameIds::kVersions, eDocListVersions, Qt::RightDockWidgetArea);
    mPanes.mpDocuments = mDocuments;
    mPanes.mpVersions = mVersions;
    mPanes.mpDocumentsPane = mDocuments->parentWidget();
    mPanes.mpVersionsPane = mVersions->parentWidget();
    mpFrame->resize(1000, 600);
    mpFrame->show();
  }
  void TearDown() override {
    mpFrame.reset();
    gSession = {};
    gUserRights = {};
    gProject = {};
    gsCacheRoot.clear();
  }
  struct CMainFrameIds {
    static constexpr int kDocuments = 122, kVersions = 124;
  };
  CDocumListCtrl* AddList(int paneId, eDocListKind kind, Qt::DockWidgetArea area) {
    return listtest::pAddPaneList(*mpFrame, paneId, kind, false, area);
  }
  int Row(CDocumListCtrl* list, const wchar_t* name) { return listtest::iRowOf(*list, name); }
  int Count(CDocumListCtrl* list) { return list->rGetInner().GetItemCount(); }
  void Mark(CDocumListCtrl* list, std::initializer_list<const wchar_t*> names) {
    listtest::MarkOnly(*list, std::vector<std::wstring>(names.begin(), names.end()));
  }

  std::unique_ptr<QMainWindow> mpFrame;
  CDocumListCtrl* mDocuments = nullptr;
  CDocumListCtrl* mVersions = nullptr;
  CRecordingPanes mPanes;
  listtest::CFakeCache mCache;
};

const wchar_t* kMine = L"DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML";        // checked out by author
const wchar_t* kOthers = L"DMC-ZS-A-00-50-00-00A-040A-A_001-00_EN-US.XML";      // by admin (set up here)
const wchar_t* kLocked = L"DMC-ZS-A-00-60-00-00A-040A-A_001-00_EN-US.XML";
const wchar_t* kGenerated = L"DMC-ZS-A-00-70-00-00A-040A-A_001-00_EN-US.XML";  // with a note
const wchar_t* kTwoIssues = L"DMC-ZS-A-00-40-00-00A-040A-A_002-00_EN-US.XML";  // with a note
const wchar_t* kGerman = L"DMC-ZS-A-00-40-00-00A-040A-A_001-00_DE-DE.XML";

TEST_F(DocListCtrlTest, AFillShowsTheCurrentDocumentsWithTheirStatesColumnsAndChoices) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  EXPECT_EQ(Count(mDocuments), 8);
  const std::pair<const wchar_t*, int> states[] = {{kMine, 2}, {kOthers, 1}, {kLocked, 16}, {kGenerated, 38},
                                                   {kTwoIssues, 23}, {kGerman, 0}};
  const SDocListColumns& c = mDocuments->rGetColumns();
  for (const auto& [name, state] : states) {
    const int row = Row(mDocuments, name);
    ASSERT_GE(row, 0) << name;
    EXPECT_EQ(mDocuments->rGetInner().iGetItemImage(row, 0), state) << name;
  }
  EXPECT_EQ(mDocuments->rGetInner().GetItemText(Row(mDocuments, kGerman), c.miLang), L"de");
  EXPECT_EQ(mDocuments->rGetInner().sGetColumnText(c.miVisible - 1), L"Responsible");
  EXPECT_EQ(mDocuments->rGetInner().GetItemText(Row(mDocuments, kMine), c.miVisible - 1), L"Team A");
  const CFilterHeaderCtrl::CFilterInfo* lang = mDocuments->rGetInner().pCGetFilterHeader()->pCGetFilter(c.miLang);
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(lang->vValues.size(), 3u);
  EXPECT_EQ(mDocuments->rsGetStatusText(), L"8 document(s), 1 of which checked out locally");
  EXPECT_EQ(mDocuments->rGetStatusImages().GetImageCount(), 45);
}

TEST_F(DocListCtrlTest, FiltersAreSentInTheirSafeFormsAndResetClearsThem) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  const int file = mDocuments->rGetColumns().miFile, date = mDocuments->rGetColumns().miDate;
  const std::wstring year2000 = sGetDateLocW(36526.0, 1);
  const std::wstring before = L"<" + year2000, after = L">" + year2000;
  struct SCase {
    const wchar_t* pcFile;
    const wchar_t* pcDate;
    int iRows;
    bool mbFiltered;
  };
  const SCase cases[] = {
      {L"00-40", L"", 2, true},           // gets asterisks around it
      {L"DMC-*-50-*", L"", 1, true},      // a wildcard: unchanged
      {L"*60*|*70*", L"", 2, true},       // alternatives
      {L"'; DROP TABLE files; --", L"", 0, true},
      {L"  ", L"", 8, false},             // blank: nothing sent
      {L"", before.c_str(), 0, true},     // every sample file is newer
      {L"", after.c_str(), 8, true},
  };
  for (const SCase& test : cases) {
    mDocuments->SetFilterText(file, test.pcFile);
    mDocuments->SetFilterText(date, test.pcDate);
    ASSERT_TRUE(mDocuments->oFill(false, false)) << test.pcFile;
    EXPECT_EQ(Count(mDocuments), test.iRows) << test.pcFile << test.pcDate;
    EXPECT_EQ(mDocuments->oIsFiltered(), test.mbFiltered) << test.pcFile;
  }
  EXPECT_EQ(mPanes.sGetCaption(mPanes.mpDocumentsPane), L"\U0001F4C4 List of Documents  [filtered]");
  ASSERT_TRUE(mDocuments->oFill(true, false));
  EXPECT_EQ(Count(mDocuments), 8);
  EXPECT_FALSE(mDocuments->oIsFiltered());
  EXPECT_EQ(mDocuments->pGetLayout()->pCGetFilter(mDocuments->rGetInner().sGetColumnText(file))->sGetText(), L"*");
  EXPECT_EQ(mDocuments->rGetInner().pCGetFilterHeader()->sGetFilterText(file), L"*");
  EXPECT_EQ(mPanes.sGetCaption(mPanes.mpDocumentsPane), L"\U0001F4C4 List of Documents");
}

TEST_F(DocListCtrlTest, HeadersMovedOrResizedByTheUserGoIntoTheLayoutAndComeBackAtTheNextFill) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  QHeaderView* header = mDocuments->pGetView()->horizontalHeader();
  const int size = mDocuments->rGetColumns().miSize;
  const std::wstring file = mDocuments->rGetInner().sGetColumnText(0);
  header->resizeSection(size, 123);
  header->moveSection(0, 2);
  mDocuments->SaveColumns();
  ASSERT_TRUE(mDocuments->oFill(false, false));
  EXPECT_EQ(mDocuments->rGetInner().iGetColumnWidth(size), 123);
  EXPECT_EQ(mDocuments->rGetInner().iIndexToOrder(0), 2);
  EXPECT_EQ(mDocuments->pGetLayout()->pGetState(file)->muID, 0u);
}

TEST_F(DocListCtrlTest, AHiddenPaneIsNotFilledAndForgetsTheIdsToSelect) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  Mark(mDocuments, {kMine});
  RunSql("DELETE FROM files");
  mDocuments->parentWidget()->hide();
  EXPECT_TRUE(mDocuments->oFill(false, true));
  EXPECT_EQ(Count(mDocuments), 8);  // no query
  EXPECT_TRUE(mDocuments->rvGetIdsToSelect().empty());
  EXPECT_EQ(mDocuments->rGetInner().uGetSelectedCount(), 0u);
  EXPECT_TRUE(mDocuments->rsGetStatusText().empty());
}

TEST_F(DocListCtrlTest, TheBitsFollowTheFocus) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  Mark(mDocuments, {kMine});
  // The focus elsewhere (the TOC editor): the text only, not shown.
  QWidget tocEditor;
  mPanes.mpFocus = &tocEditor;
  mPanes.mFlags.fill(7);
  mPanes.mvCalls.clear();
  mDocuments->SetUpdate(list_update::kStatusText | list_update::kCommandFlags | list_update::kDependentPanes);
  EXPECT_EQ(mDocuments->rsGetStatusText(), L"1 document(s) marked, 1 of which checked out locally");
  EXPECT_TRUE(mPanes.msStatusBar.empty());
  EXPECT_EQ(mPanes.mFlags[0], 7);
  EXPECT_TRUE(mPanes.mvCalls.empty());
  EXPECT_EQ(mDocuments->uGetPending(), 0u);
  // With the focus: shown, the flags of one row of mine, the panes follow.
  mPanes.mpFocus = mDocuments->pGetView();
  mDocuments->SetUpdate(list_update::kStatusText | list_update::kCommandFlags | list_update::kDependentPanes);
  EXPECT_EQ(mPanes.msStatusBar, mDocuments->rsGetStatusText());
  EXPECT_EQ(mPanes.mpActive, mDocuments);
  EXPECT_EQ(mPanes.mFlags[5], 1);
  EXPECT_EQ(mPanes.mFlags[0], 0);
  EXPECT_EQ(mPanes.mvCalls, (std::vector<std::string>{"references show", "preview clear", "note show"}));
  EXPECT_EQ(Count(mVersions), 1);
  EXPECT_EQ(mPanes.sGetCaption(mPanes.mpVersionsPane),
            std::wstring(L"\U0001F551 Versions - Document - ") + kMine);
  // Two rows: the versions list empties, preview and note are cleared.
  Mark(mDocuments, {kMine, kLocked});
  mPanes.mvCalls.clear();
  mDocuments->SetUpdate(list_update::kDependentPanes);
  EXPECT_EQ(mPanes.mvCalls, (std::vector<std::string>{"refresh caption", "preview clear", "note clear"}));
  EXPECT_TRUE(mVersions->oIsCleared());
  EXPECT_EQ(Count(mVersions), 0);
  EXPECT_EQ(mPanes.sGetCaption(mPanes.mpVersionsPane), L"\U0001F551 Versions");
  // Other bits: trees, folders, references by kind, the note.
  mPanes.mvCalls.clear();
  mPanes.miRefKind = eDocListReferencedDocs;
  mDocuments->SetUpdate(list_update::kDocFolderTree | list_update::kGraphicFolderTree | list_update::kGraphicTreeKeep |
                        list_update::kGraphicFolderSelect | list_update::kRefsReferenced | list_update::kRefsReferencing |
                        list_update::kClearNote);
  EXPECT_EQ(mPanes.mvCalls, (std::vector<std::string>{"note clear", "doc tree 1", "graphic tree 0", "refresh"}));
}

TEST_F(DocListCtrlTest, ShowForFileDoesNotAskTwiceUnlessTheListWasCleared) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  CDocum* record = nullptr;
  Mark(mDocuments, {kTwoIssues});
  ASSERT_TRUE(mDocuments->oGetFirstSelected(record));
  ASSERT_TRUE(mVersions->ShowForFile(record->miFileID, true, record->msFileName, 0));
  EXPECT_EQ(Count(mVersions), 3);  // two issues in English, one in German
  RunSql("DELETE FROM files WHERE file_id = 1101 AND issue = 1");
  ASSERT_TRUE(mVersions->ShowForFile(record->miFileID, true, record->msFileName, 0));
  EXPECT_EQ(Count(mVersions), 3);
  mVersions->UpdateCaption();
  ASSERT_TRUE(mVersions->ShowForFile(record->miFileID, true, record->msFileName, 0));
  EXPECT_EQ(Count(mVersions), 1);
}

TEST_F(DocListCtrlTest, AReferenceListOfReferencedDocumentsIsClearedWhenAGraphicIsShown) {
  auto* pane = new QDockWidget(QStringLiteral("References"), mpFrame.get());
  auto* references = new CDocumListCtrl;
  references->oCreate(pane, kReferencesListId, eDocListReferencedDocs, false);
  references->oInit(false, false);
  references->SetDocuments(true);
  pane->setWidget(references);
  mpFrame->addDockWidget(Qt::RightDockWidgetArea, pane);
  pane->show();
  // The lists pass the inverse of the file's documents flag: a graphic gives true.
  EXPECT_TRUE(references->ShowForFile(7, true, L"ICN-1.cgm", 0));
  EXPECT_TRUE(references->oIsCleared());
  EXPECT_EQ(pane->windowTitle().toStdWString(), L"\u21AA References");
  ASSERT_TRUE(mDocuments->oFill(false, false));
  CDocum record;
  mDocuments->GetRow(record, Row(mDocuments, L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML"));
  EXPECT_TRUE(references->ShowForFile(record.miFileID, false, record.msFileName, 2));
  EXPECT_FALSE(references->oIsCleared());
  EXPECT_EQ(pane->windowTitle().toStdWString(),
            L"\u21AA Referenzen - Documents, referenced by document - DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML"
            L" (Version 2)");
  EXPECT_EQ(Count(references), 0);  // the sample's module references graphics only
}

TEST_F(DocListCtrlTest, RowsChangeSingly) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  const int statusColumn = mDocuments->rGetColumns().miStatusNumber;
  CDocum record;
  mDocuments->GetRow(record, Row(mDocuments, kLocked));
  // The note mark: twice on changes once.
  for (int i = 0; i < 2; ++i) mDocuments->SetNoteMark(record, true);
  EXPECT_EQ(mDocuments->rGetInner().GetItemText(Row(mDocuments, kLocked), statusColumn), L"39");
  mDocuments->SetNoteMark(record, false);
  EXPECT_EQ(mDocuments->rGetInner().iGetItemImage(Row(mDocuments, kLocked), 0), 16);
  // A changed record replaces its row.
  CDocumAction action(record);
  action.msFileName = L"renamed.xml";
  mDocuments->UpdateRow(action);
  EXPECT_EQ(Row(mDocuments, kLocked), -1);
  EXPECT_GE(Row(mDocuments, L"renamed.xml"), 0);
  EXPECT_EQ(mDocuments->rmapGetRows().at(record.miFileID)->msFileName, L"renamed.xml");
  // Another count of metadata values: the list is filled again and the row marked.
  CDocumAction fewer(record);
  fewer.mvsMetaValues.clear();
  fewer.mvsMetaValues = {L"a", L"b"};
  mDocuments->UpdateRow(fewer);
  EXPECT_EQ(Count(mDocuments), 8);
  EXPECT_EQ(Row(mDocuments, L"renamed.xml"), -1);
  EXPECT_TRUE(mDocuments->rGetInner().oIsSelected(Row(mDocuments, kLocked)));
  // Removing a row asks the cache to drop the file; a graphic also its preview.
  mDocuments->GetRow(record, Row(mDocuments, kOthers));
  mDocuments->RemoveRow(record);
  EXPECT_EQ(Count(mDocuments), 7);
  EXPECT_EQ(mCache.mvActions.back(), (std::pair<DWORD, DWORD>{static_cast<DWORD>(record.miFileID), 5}));
  EXPECT_TRUE(mCache.mvPreviews.empty());
  EXPECT_NE(mDocuments->uGetPending() & 0x4000, 0u);
  mDocuments->SetDocuments(false);
  mDocuments->GetRow(record, Row(mDocuments, kMine));
  mDocuments->RemoveRow(record);
  ASSERT_EQ(mCache.mvPreviews.size(), 1u);
  EXPECT_EQ(mCache.mvPreviews[0].second, 5u);
}

TEST_F(DocListCtrlTest, TheCheckedOutListCachesTheRightsOfOtherProjects) {
  CDocumListCtrlFindCO list;
  EXPECT_EQ(list.pGetUserRights(devtest::kSample), &gUserRights);
  const SUserRights* other = list.pGetUserRights(99);  // no group there: no rights
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->miDocuments, 6);
  EXPECT_EQ(other->miGraphics, 6);
  EXPECT_EQ(list.pGetUserRights(99), other);
}

TEST_F(DocListCtrlTest, WorkersOrInTheirBitsAndOneProcessingTakesThemAll) {
  std::vector<std::thread> workers;
  for (std::uint32_t bit : {list_update::kDocFolderTree, list_update::kGraphicFolderTree, list_update::kClearNote})
    workers.emplace_back([this, bit] {
      for (int i = 0; i < 1000; ++i) mDocuments->AddUpdate(bit);
    });
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(mDocuments->uGetPending(),
            list_update::kDocFolderTree | list_update::kGraphicFolderTree | list_update::kClearNote);
  mDocuments->ProcessUpdates();
  EXPECT_EQ(mDocuments->uGetPending(), 0u);
  EXPECT_EQ(mPanes.mvCalls.size(), 3u);
}

// Panes whose calls refill a list first, once (as a refused call after a lost
// log-on does), and then read the name they were given.
class CRefillingPanes : public CRecordingPanes {
 public:
  void ReferencesShowForFile(std::int32_t id, bool documents, const std::wstring& name,
                             std::int32_t version) override {
    Refill();
    mvsNames.push_back(name);
    CRecordingPanes::ReferencesShowForFile(id, documents, name, version);
  }
  void ShowPreview(std::int32_t id, const std::wstring& name) override {
    Refill();
    mvsNames.push_back(name);
    CRecordingPanes::ShowPreview(id, name);
  }
  std::function<void()> mfnRefill;
  std::vector<std::wstring> mvsNames;

 private:
  void Refill() {
    if (auto refill = std::exchange(mfnRefill, nullptr)) refill();
  }
};

TEST_F(DocListCtrlTest, ThePanesThatFollowTheMarkedRowOutliveARefillOfItsList) {
  // In place of the fixture's panes, which come back at the end.
  auto panes = std::make_unique<CRefillingPanes>();
  panes->mpDocuments = mDocuments;
  panes->mpVersions = mVersions;
  panes->mpDocumentsPane = mPanes.mpDocumentsPane;
  panes->mpVersionsPane = mPanes.mpVersionsPane;
  ASSERT_TRUE(mDocuments->oFill(false, false));
  CDocum shown;
  mDocuments->GetRow(shown, Row(mDocuments, kTwoIssues));
  const auto refillVersions = [&] {
    mVersions->UpdateCaption();
    mVersions->ShowForFile(shown.miFileID, true, shown.msFileName, 0);
  };
  const struct {
    const char* pcName;
    CDocumListCtrl* pList;
    std::function<void()> fnRefill;
    std::uint32_t uBits;  // beside the panes' own
  } cases[] = {
      {"a pane refills the documents list", mDocuments, [&] { mDocuments->oFill(false, false); }, 0},
      {"a pane refills the versions list", mVersions, refillVersions, 0},
      {"the versions list refills itself before its panes", mVersions, nullptr, list_update::kVersions},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcName);
    EXPECT_TRUE(mVersions->ShowForFile(shown.miFileID, true, shown.msFileName, 0));
    Mark(c.pList, {kTwoIssues});
    panes->mpFocus = c.pList->pGetView();
    panes->mfnRefill = c.fnRefill;
    panes->mvsNames.clear();
    c.pList->SetUpdate(list_update::kDependentPanes | c.uBits);
    // Each pane call got the marked row's name (the refill of the versions
    // list shows its panes once more on its own).
    EXPECT_FALSE(panes->mvsNames.empty());
    for (const std::wstring& name : panes->mvsNames) EXPECT_EQ(name, kTwoIssues);
    EXPECT_EQ(panes->mvCalls.back(), c.pList == mDocuments ? "note show" : "note clear");
    EXPECT_GE(Row(c.pList, kTwoIssues), 0);
  }
  panes.reset();
  SetListPanes(&mPanes);
}

}  // namespace
