// The workflow editor against the sample development server.
#include <gtest/gtest.h>

#include "admin_fixture.h"
#include "quillon/admin/dlg_wf_editor.h"
#include "xpdl_fixture.h"

namespace {

// Drives the workflow editor from XPDL import through assignment to the rewritten XPDL, logged on
// as administrator throughout. The import has to succeed before OnInitDialog fills the rows. A
// click in column 1 builds a menu of users and groups, and the chosen entry puts its name in
// column 1 and its key in column 3. OnOK closes the dialog only when each row has a key and the
// rewriting works.
class WfEditorTest : public admin_test::CWorkflowDialogTest {
 protected:
  WfEditorTest() { LogOn(L"admin"); }
};

TEST_F(WfEditorTest, RowsClicksMenuAndOk) {
  CDlgWfEditor dialog(xpdl_test::sSample(), nullptr);
  ASSERT_TRUE(dialog.oImportXpdl());
  dialog.OnInitDialog();
  EXPECT_EQ(vCells(dialog.mList, 2),
            (std::vector<std::wstring>{L"Anna", L"AnnaB", L"Nobody here", L"NoName", L"PkgOnly", L"Rev", L"Both"}));
  ASSERT_EQ(mShown.rvShown().size(), 1u);  // the unknown recipients
  // Ghost is listed once per use, so repeated names are not merged.
  EXPECT_NE(mShown.rvShown()[0].sText.find(L"\nGhost\nGhost\nGhost"), std::wstring::npos);

  dialog.mList.SelectItem(0);
  dialog.OnListClick(2, 0, QPoint(10, 10));
  EXPECT_FALSE(dialog.mpMenu);
  // Row 2 is clicked while row 0 is selected: the assignment goes to the clicked row, and row 0
  // keeps its empty key.
  dialog.OnListClick(2, 1, QPoint(10, 10));
  ASSERT_TRUE(dialog.mpMenu);
  QStringList entries;
  for (QAction* action : dialog.mpMenu->actions()) entries << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(entries, (QStringList{"Administrator", "Sample Author", "-", "Administrators", "Authors"}));
  // Index 1 is the second user; the separator counts as an action too, at index 2.
  dialog.mpMenu->actions().at(1)->trigger();
  EXPECT_EQ(dialog.mList.GetItemText(2, 1), L"Sample Author");
  EXPECT_EQ(dialog.mList.GetItemText(2, 3), L"User2");
  EXPECT_EQ(dialog.mList.GetItemText(0, 3), L"");

  dialog.OnOK();  // rows without assignment
  EXPECT_EQ(mShown.rvShown().size(), 2u);
  EXPECT_NE(mShown.rvShown()[1].sText.find(L"Anna Author\nAnna Author\n"), std::wstring::npos);
  EXPECT_EQ(dialog.result(), 0);

  dialog.OnAll2Admin();
  EXPECT_EQ(vCells(dialog.mList, 3), std::vector<std::wstring>(7, L"UserGroup1"));
  dialog.OnOK();
  EXPECT_EQ(dialog.result(), IDOK);
  // The written XML is read back: seven rows with one key leave one group entry, and User2 is gone
  // because OnAll2Admin replaced it.
  CXpdlWorkflow again(dialog.mWorkflow.mpDoc.sXml());
  again.LoadDefinition();
  EXPECT_EQ(again.mmapAssignGroups.size(), 1u);
  EXPECT_EQ(again.mmapAssignGroups.begin()->first, L"UserGroup1");
  EXPECT_TRUE(again.mmapAssignUsers.empty());
}

TEST_F(WfEditorTest, AmpersandsManyUsersAndAll2AdminWithoutGroups) {
  CDlgWfEditor dialog(xpdl_test::sSample(), nullptr);
  ASSERT_TRUE(dialog.oImportXpdl());
  // The maps are replaced after the import, which would otherwise supply its own names, and before
  // OnInitDialog.
  dialog.mWorkflow.mmapUsers.clear();
  for (std::uint32_t id = 1; id <= 120; ++id) dialog.mWorkflow.mmapUsers[id] = L"R&D " + std::to_wstring(id);
  dialog.mWorkflow.mmapGroups.clear();
  dialog.OnInitDialog();
  dialog.OnAll2Admin();
  EXPECT_EQ(vCells(dialog.mList, 3), std::vector<std::wstring>(7, L""));
  dialog.mList.SelectItem(1);
  dialog.OnListClick(1, 1, QPoint(10, 10));
  ASSERT_TRUE(dialog.mpMenu);
  // The menu is cut off: 120 users give 101 actions.
  EXPECT_EQ(dialog.mpMenu->actions().size(), 101);
  // Qt takes a single & in an action's text as a shortcut mark, so the menu doubles it; the cell
  // must get the plain name back.
  EXPECT_EQ(dialog.mpMenu->actions().front()->text(), "R&&D 1");
  dialog.mpMenu->actions().front()->trigger();
  EXPECT_EQ(dialog.mList.GetItemText(1, 1), L"R&D 1");
}

TEST_F(WfEditorTest, BrokenXpdlIsShownAndNotOpened) {
  CDlgWfEditor dialog(L"<Package", nullptr);
  EXPECT_FALSE(dialog.oImportXpdl());
  EXPECT_EQ(mShown.rvShown().size(), 1u);
}

TEST_F(WfEditorTest, FailedRewritingKeepsTheDialogOpen) {
  // The short SendMail tool makes the rewriting fail: nothing may be sent.
  CDlgWfEditor dialog(xpdl_test::sPackage(L"<Activities><Activity><Performer>a</Performer></Activity>" +
                                          xpdl_test::sTool(L"SendMail", {L"\"x\""}) + L"</Activities>"),
                      nullptr);
  ASSERT_TRUE(dialog.oImportXpdl());
  dialog.OnInitDialog();
  // Assigning all rows first gets OnOK past its test for missing assignments, so that the
  // rewriting is what fails.
  dialog.OnAll2Admin();
  dialog.OnOK();
  EXPECT_EQ(dialog.result(), 0);
  ASSERT_EQ(mShown.rvShown().size(), 1u);
  EXPECT_NE(mShown.rvShown()[0].sText.find(L"nothing was sent"), std::wstring::npos);
}

}  // namespace
