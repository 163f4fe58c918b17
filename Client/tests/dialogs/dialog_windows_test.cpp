// The dialogs' windows offscreen against the sample server: what opening,
// OK and Enter do where the cores alone cannot show it.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "../tools/qt_app.h"
#include "dialog_test_server.h"
#include "quillon/base/commands.h"
#include "quillon/dialogs/dlg_data_import.h"
#include "quillon/dialogs/dlg_embedded_lists.h"
#include "quillon/dialogs/dlg_file_in_toc.h"
#include "quillon/dialogs/dlg_iprf.h"
#include "quillon/dialogs/embedded_list_rules.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/shell/main_frame.h"
#include "quillon/toc/toc_ctrl.h"
#include "toc_sample_server.h"

namespace {

using namespace quillon;
using dialogs_test::CBoxRecorder;

// Searches the texts recorded since the last clearing, so clear them first when the same message
// may have come earlier.
bool oShownContaining(const wchar_t* part) {
  for (const std::wstring& text : CBoxRecorder::rvTexts())
    if (text.find(part) != std::wstring::npos) return true;
  return false;
}

class DialogWindows : public dialogs_test::CDialogServerTest {
 protected:
  // Qt needs its application object before the first widget is made.
  DialogWindows() { EnsureQtApp(); }
};

TEST_F(DialogWindows, FormThatCouldNotBeLoadedIsNeitherStoredNorClosed) {
  SIprfRecord record{};
  record.mpwText2 = const_cast<wchar_t*>(L"i");
  record.miValue4 = 987654;  // no such form on the server
  record.miValue3 = 1;
  CDlgIPRF form(record, record, 0);
  // Showing the form already tries to load it, so the boxes recorded so far are cleared to leave
  // only those from OnOK.
  form.show();
  CBoxRecorder::rvTexts().clear();
  form.OnOK();
  EXPECT_TRUE(oShownContaining(L"cannot be read")) << "39017 names the form";
  EXPECT_TRUE(oShownContaining(L"IPR_987654.xml"));
  EXPECT_TRUE(form.isVisible());
  // Still visible and not accepted: OK on a form without content must not look like a finished
  // entry to the caller.
  EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(DialogWindows, LatestReviewsCloseWithoutReviewsButTheHistoryStays) {
  // The same unknown row serves both dialogs: the first closes itself after the message, the
  // second stays open.
  const std::vector<int> none{iModuleRow(1) + 1000};  // no such file row
  CDlgFileIPRF latest(&none);
  latest.show();
  EXPECT_TRUE(oShownContaining(L"No In-Process Reviews found."));
  EXPECT_FALSE(latest.isVisible());
  // Without this, the message from the first dialog would satisfy the check of the second.
  CBoxRecorder::rvTexts().clear();
  CDlgFileIPRFVers history(&none, L"nothing.xml", 2);
  history.show();
  EXPECT_TRUE(oShownContaining(L"No In-Process Reviews found."));
  EXPECT_TRUE(history.isVisible());
}

TEST_F(DialogWindows, HistoryButtonsFollowTheSelectedEntry) {
  const std::vector<int> file{iModuleRow(1)};
  CDlgFileIPRFVers history(&file, L"DMC.xml", 2);
  history.show();
  // The loop below relies on exactly three entries, so a different number ends the test.
  ASSERT_EQ(history.rGetList().GetItemCount(), 3);
  for (int row = 0; row < 3; ++row) {
    // Clears the previous row's mark, so the buttons are judged for a single entry.
    history.rGetList().UnmarkAll();
    history.rGetList().SelectItem(row);
    history.UpdateButtons();
    // The third column shows "5" for the newest request, and button 1664 may be enabled on that
    // row alone.
    const bool newestRequest = history.rGetList().GetItemText(row, 2) == L"5";
    EXPECT_EQ(history.pGetButton(1664)->isEnabled(), newestRequest) << row;
    EXPECT_FALSE(history.pGetButton(1666)->isEnabled()) << "the newest entry is a request";
  }
}

TEST_F(DialogWindows, DocumentInNoTocGivesNoDialog) {
  CDlgFileInToc tocs(iModuleRow(1), 1101);
  tocs.show();
  EXPECT_TRUE(oShownContaining(L"not referenced in any TOC"));
  // Tells the caller that the dialog gave up while opening, which being invisible alone would not.
  EXPECT_TRUE(tocs.oEndedAtOpening());
  EXPECT_FALSE(tocs.isVisible());
}

TEST_F(DialogWindows, EnterDoesNotCloseTheEmbeddedListDialogs) {
  CDlgFileReactivate reactivate;
  reactivate.show();
  // QDialog normally answers Return by clicking its default button. Sending the key straight to
  // the dialog tests its own handling, without depending on the focus.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&reactivate, &enter);
  EXPECT_TRUE(reactivate.isVisible());
  CDlgFindCheckouts checkouts;
  checkouts.show();
  QApplication::sendEvent(&checkouts, &enter);
  EXPECT_TRUE(checkouts.isVisible());
  EXPECT_TRUE(checkouts.oOnlyMine());
}

// The commands' buttons stand after the window's own in their rows' order
// and wait for marked rows.
TEST_F(DialogWindows, TheCheckoutsWindowShowsItsCommandsButtonsInTheirOrder) {
  CDlgFindCheckouts checkouts;
  checkouts.show();
  // Each command's button must stand to the right of the one before, starting from Refresh.
  int commands = 0, previousX = checkouts.pGetButton(1150)->x();  // Refresh, the last of its own
  for (std::uint8_t order = 1; order <= 8; ++order)
    for (const SCommandDescriptor& row : CommandDescriptors()) {
      // Commands are taken in ascending order numbers from 1 to 8; a number without a command is
      // simply passed over.
      if (row.mCheckouts.muOrder != order) continue;
      ++commands;
      QPushButton* button = checkouts.pGetButton(row.mCheckouts.miControl);
      ASSERT_NE(button, nullptr) << uCommandId(row.meId);
      EXPECT_FALSE(button->isEnabled()) << uCommandId(row.meId);
      EXPECT_GT(button->x(), previousX) << uCommandId(row.meId);
      previousX = button->x();
    }
  // Guards against the loop finding no commands and passing without a check.
  EXPECT_EQ(commands, 5);
}

TEST_F(DialogWindows, RemovedAttachmentLeavesTheRowUntilSaved) {
  // The fixture logs on to the sample project, while the TOCs belong to another one.
  LogOn(devtest::kTocProject);
  CTocCtrl toc;
  // The dialog works on the open TOC through this global. It points to a local object, so it is
  // set back to null at the end.
  gpTocCtrl = &toc;
  toc.show();
  toc.SetToc(devtest::kTocPublication, false);
  toc.LoadToc(false);
  CDlgFileInToc tocs(iFileRow(4002, 1), 4002);
  tocs.show();
  ASSERT_FALSE(tocs.oEndedAtOpening());
  ASSERT_TRUE(tocs.oSelectOpenToc());
  // Called by hand so that the buttons match the row just selected.
  tocs.SelectionChanged();
  ASSERT_TRUE(tocs.pGetButton(1783)->isEnabled());
  // The first click answers No to the save question: the removal is not stored, and the row can
  // still be selected. The second answers Yes, after which the row is gone from the latest
  // versions and the button is off.
  CBoxRecorder::riAnswer() = IDNO;
  tocs.pGetButton(1783)->click();
  EXPECT_TRUE(oShownContaining(L"Save changes?")) << "the save question, answered No";
  EXPECT_TRUE(tocs.oSelectOpenToc()) << "the row is still a latest version of the open TOC";
  EXPECT_TRUE(tocs.pGetButton(1783)->isEnabled());
  CBoxRecorder::riAnswer() = IDYES;
  tocs.pGetButton(1783)->click();
  EXPECT_FALSE(tocs.oSelectOpenToc()) << "saved: the row is no longer the latest";
  EXPECT_FALSE(tocs.pGetButton(1783)->isEnabled());
  gpTocCtrl = nullptr;
}

TEST_F(DialogWindows, EmbeddedListsTakeTheirKindAndGiveTheActiveListBack) {
  CMainFrame frame;
  gUserRights = SUserRights{true, true, 0, 0, 0, 0};  // a fresh frame resets them
  // Graphics is made active first, so the checkouts dialog has to open with graphics and give that
  // pane back on closing.
  frame.SetActiveListPane(CMainFrame::kPaneGraphics);
  {
    CDlgFindCheckouts checkouts;
    checkouts.show();
    EXPECT_FALSE(roCheckoutsDocuments()) << "the kind of the main window's active list";
    ASSERT_NE(checkouts.pGetList(), nullptr);
    EXPECT_FALSE(checkouts.pGetList()->oIsDocuments());
    // Moves the active pane while the dialog is open; Cancel must still return to graphics, the
    // pane from before the opening.
    frame.SetActiveListPane(CMainFrame::kPaneDocuments);
    checkouts.OnCancel();
    EXPECT_EQ(frame.iGetActiveListPane(), CMainFrame::kPaneGraphics);
  }
  // The remembered kind and the active pane differ on purpose, so the test can tell which of them
  // the dialog follows.
  roReactivateDocuments() = false;  // graphics chosen at the previous opening
  frame.SetActiveListPane(CMainFrame::kPaneDocuments);
  CDlgFileReactivate reactivate;
  reactivate.show();
  ASSERT_NE(reactivate.pGetList(), nullptr);
  EXPECT_FALSE(reactivate.pGetList()->oIsDocuments()) << "its own remembered kind, not the active list's";
  EXPECT_TRUE(reactivate.pGetButton(1339)->isChecked());
  frame.SetActiveListPane(CMainFrame::kPaneVersions);
  // Closes by the Escape key this time, and the pane must again return to the one active at
  // opening, here documents and not versions.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&reactivate, &escape);
  EXPECT_FALSE(reactivate.isVisible());
  EXPECT_EQ(frame.iGetActiveListPane(), CMainFrame::kPaneDocuments);
  // The remembered kind outlives the dialog, so it is put back for later tests.
  roReactivateDocuments() = true;
}

TEST_F(DialogWindows, ListOfPublicationModulesOnlyWithSome) {
  const std::string folder = QUILLON_DIALOGS_DATA;
  // The issue-4 note lists no publication module and leaves the button off; the older one lists
  // one, which turns it on and comes back from GetLists.
  CDlgFileDDNImport ddn(true, std::wstring(folder.begin(), folder.end()) + L"/ddn_issue4.xml", L"");
  ddn.show();
  EXPECT_FALSE(ddn.pGetPmListButton()->isEnabled());
  CDlgFileDDNImport older(true, std::wstring(folder.begin(), folder.end()) + L"/ddn_older.xml", L"");
  older.show();
  EXPECT_TRUE(older.pGetPmListButton()->isEnabled());
  std::vector<std::wstring> modules, others, pms;
  older.GetLists(modules, others, pms);
  EXPECT_EQ(pms.size(), 1u);
}

TEST_F(DialogWindows, ViewerFormReturnsNothing) {
  const std::string folder = QUILLON_DIALOGS_DATA;
  // The second argument makes the form a viewer: even after OK, GetFiles hands out no codes, so
  // nothing gets imported from it.
  CDlgFilePMImport viewer(std::wstring(folder.begin(), folder.end()) + L"/pm_issue4.xml", true);
  viewer.show();
  viewer.OnOK();
  std::vector<std::wstring> codes;
  viewer.GetFiles(codes);
  EXPECT_TRUE(codes.empty());
  CDlgFilePMImport import(std::wstring(folder.begin(), folder.end()) + L"/pm_issue4.xml", false);
  import.show();
  import.OnOK();
  import.GetFiles(codes);
  // The same file opened for import gives three codes, the module referenced twice counted twice.
  EXPECT_EQ(codes.size(), 3u);
}

}  // namespace
