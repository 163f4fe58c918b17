// The direct commands of the document lists on real lists against the
// sample development server: the referenced files of the marked rows and the
// attachments of the open TOC, purging, a new graphic from an ICN.
#include <QDockWidget>
#include <QMainWindow>

#include <QRadioButton>

#include "../../dialogs/dialog_test_support.h"
#include "../list_server_test.h"
#include "../list_test_support.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_meta_filter.h"
#include "quillon/dialogs/dlg_file_purge.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/operations/operation_reports.h"

namespace doc_list_cmd_server_test {

// Rows are found by these names, so they must match the sample letter for letter. The number in a
// constant's name is the id that oTocHasEntry() is asked for, as in msetInToc = {1002}.
constexpr const wchar_t* kDoc1002 = L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML";  // references graphic 2001
constexpr const wchar_t* kDoc1003 = L"DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML";
constexpr const wchar_t* kDoc1102 = L"DMC-ZS-A-00-50-00-00A-040A-A_001-00_EN-US.XML";  // references nothing

// The main lists of both kinds, and a TOC that holds the ids given.
class CPanes : public listtest::CRecordingPanes {
 public:
  CDocumListCtrl* pMainList(bool documents) override { return documents ? mpDocuments : mpGraphics; }
  bool oTocOpen() override { return true; }
  // The set decides which rows count as attached; while it is empty, none does.
  bool oTocHasEntry(std::int32_t docListId) override { return msetInToc.count(docListId) != 0; }
  CDocumListCtrl* mpGraphics = nullptr;
  std::set<std::int32_t> msetInToc;
};

// Runs the commands on real lists in a main window. SetUp builds a documents and a graphics list,
// hands both to mPanes, through which the commands find the main lists, and fills them from the
// server. A test marks rows by file name, prepares the answers for boxes or a dialog, runs one
// command and then compares the box texts, the marks or the filter.
class DocListCmdServerTest : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    CSampleServerTest::SetUp();
    if (HasFatalFailure()) return;
    gProject.msName = L"Sample";
    SetUserLanguage(eLangEnglish, false);
    mpFrame = std::make_unique<QMainWindow>();
    mPanes.mpDocuments = AddList(122, eDocListDocuments, true);
    mPanes.mpGraphics = AddList(169, eDocListGraphics, false);
    // The parent is the dock widget, because setWidget() in AddList put the list into it.
    mPanes.mpDocumentsPane = mPanes.mpDocuments->parentWidget();
    mpFrame->show();
    ASSERT_TRUE(mPanes.mpDocuments->oFill(true, false));
    ASSERT_TRUE(mPanes.mpGraphics->oFill(true, false));
  }
  void TearDown() override {
    // Deletes the window together with its panes and lists while the session and project are still
    // set; the globals are emptied only afterwards.
    mpFrame.reset();
    gSession = {};
    gUserRights = {};
    gProject = {};
  }
  CDocumListCtrl* AddList(int paneId, eDocListKind kind, bool documents) {
    // Neither the pane nor the list is deleted by hand: the frame is the parent of the pane, and
    // setWidget() below makes the pane the parent of the list.
    auto* pane = new QDockWidget(QStringLiteral("pane"), mpFrame.get());
    auto* list = new CDocumListCtrl;
    list->SetDocuments(documents);
    // The list gets the pane's id plus 2, so pane 122 holds list 124 and pane 169 holds list 171.
    list->oCreate(pane, paneId + 2, kind, false);
    list->oInit(true, true);
    pane->setWidget(list);
    mpFrame->addDockWidget(Qt::BottomDockWidgetArea, pane);
    return list;
  }
  static int Row(CDocumListCtrl* list, const wchar_t* name) {
    for (int row = 0; row < list->rGetInner().GetItemCount(); ++row)
      if (list->rGetInner().GetItemText(row, list->rGetColumns().miFile) == name) return row;
    // Also the result for a file that exists on the server but is filtered out, since only the
    // rows now in the list are searched.
    return -1;
  }
  // Marks the rows of the names (all others off).
  static void Mark(CDocumListCtrl* list, std::initializer_list<const wchar_t*> names) {
    list->rGetInner().UnmarkAll();
    for (const wchar_t* name : names) {
      // A failed ASSERT leaves only this helper; the test itself goes on with the rows marked so
      // far.
      ASSERT_GE(Row(list, name), 0) << name;
      list->rGetInner().SetItemSelected(Row(list, name), true);
    }
  }
  std::unique_ptr<QMainWindow> mpFrame;
  CPanes mPanes;
  listtest::CFakeCache mCache;
};

TEST_F(DocListCmdServerTest, NothingReferencedClearsTheGraphicsMarks) {
  ASSERT_GT(mPanes.mpGraphics->rGetInner().GetItemCount(), 0);
  // One graphic is marked beforehand, so the count of 0 at the end shows that the command took the
  // mark away.
  mPanes.mpGraphics->rGetInner().SetItemSelected(0, true);
  Mark(mPanes.mpDocuments, {kDoc1102});
  listtest::CAnsweredBoxes boxes(IDOK);
  CDocumListCmd(mPanes.mpDocuments).MarkReferenced();
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  EXPECT_EQ(boxes.rvTexts()[0], sOperationText(quillon_msg::kThereNoGraphicsWhichReferenced));
  EXPECT_EQ(mPanes.mpGraphics->rGetInner().uGetSelectedCount(), 0u);
}

TEST_F(DocListCmdServerTest, RemovingAttachmentsAsksWhenNotAllAreAttached) {
  Mark(mPanes.mpDocuments, {kDoc1002, kDoc1003});
  {
    // Each run has its own block, so the texts of the first run are not counted in the second.
    listtest::CAnsweredBoxes boxes(IDNO);
    CDocumListCmd(mPanes.mpDocuments).RemoveTocAttachments();
    ASSERT_EQ(boxes.rvTexts().size(), 1u);
    EXPECT_EQ(boxes.rvTexts()[0], sOperationText(quillon_msg::kNoneMarkedDocumentsAttachedActive)) << "none attached";
  }
  // Now 1002 is attached and 1003 is not. This mixed case brings a question instead of the notice,
  // and No ends it.
  mPanes.msetInToc = {1002};
  {
    listtest::CAnsweredBoxes boxes(IDNO);
    CDocumListCmd(mPanes.mpDocuments).RemoveTocAttachments();
    ASSERT_EQ(boxes.rvTexts().size(), 1u);
    EXPECT_EQ(boxes.rvTexts()[0], sOperationText(quillon_msg::kNotAllMarkedDocumentsAttached)) << "one of two attached";
  }
}

TEST_F(DocListCmdServerTest, MarkInMainListMarksTheSameFilesThere) {
  // A second documents list beside the main one; mPanes still names the first as the main list.
  CDocumListCtrl* other = AddList(130, eDocListDocuments, true);
  other->parentWidget()->show();
  ASSERT_TRUE(other->oFill(true, false));
  ASSERT_GT(other->rGetInner().GetItemCount(), 0);
  Mark(mPanes.mpDocuments, {kDoc1003});
  // The two lists start with different marks. Finding 1002 alone in the main list afterwards shows
  // that its mark on 1003 was replaced, not added to.
  Mark(other, {kDoc1002});
  listtest::CAnsweredBoxes boxes(IDOK);
  CDocumListCmd(other).MarkInMainList();
  EXPECT_TRUE(boxes.rvTexts().empty());
  std::vector<CDocum*> marked;
  ASSERT_TRUE(mPanes.mpDocuments->oGetSelected(marked));
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0]->msFileName, kDoc1002);
}

TEST_F(DocListCmdServerTest, PurgeRunsOnlyAfterTheDialogsOk) {
  Mark(mPanes.mpGraphics, {L"ICN-ZS-A-000000-A-00001-00001-A-002-01.CGM"});
  listtest::CAnsweredBoxes boxes(IDOK);  // without a frame the progress texts come as boxes
  // Set before Purge(), because the dialog is modal and the call returns only when it has been
  // closed.
  dialogtest::OnModal<quillon::CDlgFilePurge>([](quillon::CDlgFilePurge& dialog) { dialog.reject(); });
  CDocumListCmd(mPanes.mpGraphics).Purge();
  EXPECT_TRUE(boxes.rvTexts().empty()) << "Cancel purges nothing";
  dialogtest::OnModal<quillon::CDlgFilePurge>([](quillon::CDlgFilePurge& dialog) {
    dialog.pGetCurrent()->setChecked(true);
    dialog.OnOK();
  });
  CDocumListCmd(mPanes.mpGraphics).Purge();
  // Covers the boxes of both runs, but the check after Cancel found none, so a text found here
  // comes from the second run.
  const std::vector<std::wstring>& texts = boxes.rvTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), sOperationText(quillon_msg::kDeletingGraphic)), texts.end()) << "Deleting graphic";
}

TEST_F(DocListCmdServerTest, FilterDataTakesTheDialogsValuesIntoTheHeader) {
  CDocumListCtrl& list = *mPanes.mpDocuments;
  const int file = list.rGetColumns().miFile;
  // The narrow filter first brings the list down to one row. Only then can the header text "*" and
  // a count above 1 show that the dialog's reset reached the header and refilled the list.
  list.SetFilterText(file, L"DMC-ZS-A-00-10*");
  ASSERT_TRUE(list.oFill(false, false));
  ASSERT_EQ(list.rGetInner().GetItemCount(), 1);
  dialogtest::OnModal<CDlgFileMetaFilter>([](CDlgFileMetaFilter& dialog) {
    dialog.OnReset();
    dialog.OnOK();
  });
  list.FilterData(true);
  EXPECT_EQ(list.rGetInner().pCGetFilterHeader()->sGetFilterText(file), L"*");
  EXPECT_GT(list.rGetInner().GetItemCount(), 1) << "refilled without the filter";
}

TEST_F(DocListCmdServerTest, NewGraphicFromANameWithoutICNIsRefused) {
  // The marked row is a document whose name has no ICN in it, so the command has nothing to make a
  // graphic from and stops with one box.
  Mark(mPanes.mpDocuments, {kDoc1002});
  listtest::CAnsweredBoxes boxes(IDOK);
  CDocumListCmd(mPanes.mpDocuments).NewGraphicWithICN();
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  EXPECT_NE(boxes.rvTexts()[0].find(kDoc1002), std::wstring::npos) << "37034 names the file";
}

TEST_F(DocListCmdServerTest, TranslationOfFilesWithoutALaggingLanguage) {
  Mark(mPanes.mpDocuments, {kDoc1102});
  listtest::CAnsweredBoxes boxes(IDOK);
  CDocumListCmd(mPanes.mpDocuments).Translate();
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  EXPECT_EQ(boxes.rvTexts()[0], sOperationText(quillon_msg::kNoneSelectedDocumentsMustTranslated));
}

}  // namespace doc_list_cmd_server_test
