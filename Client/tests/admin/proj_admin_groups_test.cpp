// The project's groups page, the group properties dialog and the access
// rights against the sample development server (offscreen).
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin_dialog_fixture.h"
#include "quillon/admin/dlg_eff_rights.h"
#include "fenestra/lists.h"
#include "quillon/admin/dlg_group_edit.h"
#include "quillon/admin/dlg_proj_admin_group.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "rpcmain/free.h"

namespace {

// Moves groups between the page's two lists and compares the buttons, the modified state and the
// ids stored on the server; the later tests open the group and access rights dialogs directly. The
// two runners set in the constructor stand in for the dialogs the page would open and record what
// it passes to them. Rows are found by group name because moves shift them. vStored asks the
// server itself, so it shows what Save achieved and not what the page believes.
class ProjAdminGroupsTest : public admintest::CAdminDialogTest {
 protected:
  ProjAdminGroupsTest() {
    mPage.SetRightsRunner([this](const std::vector<int>& ids) { mRightsShown = ids; });
    mPage.SetPropertiesRunner([this](const std::wstring&, const std::wstring&, int id) { miPropertiesShown = id; });
  }
  // The match is exact and case-sensitive; -1 means that no row carries the name.
  static int iRowOf(CListBoxEx* list, const wchar_t* name) {
    for (int row = 0; row < list->count(); ++row)
      if (list->item(row)->text() == QString::fromWCharArray(name)) return row;
    return -1;
  }
  void Pick(CListBoxEx* list, const wchar_t* name) { list->setCurrentRow(iRowOf(list, name)); }
  std::vector<int> vStored() {
    SProjectGroups groups{};
    EXPECT_TRUE(oRpcProjectGroups(gSession, nullptr, groups));
    // The ids are copied out before both server lists are released; the caller gets a vector that
    // owns its data.
    std::vector<int> ids(groups.mpAssignedGroupIds->pItems(),
                         groups.mpAssignedGroupIds->pItems() + groups.mpAssignedGroupIds->miCount);
    FreeRpcExportList(groups.mpGroups);
    FreeRpcIntArray(groups.mpAssignedGroupIds);
    return ids;
  }
  CProjAdminProtocol mProtocol;
  CDlgProjAdminGroup mPage{mProtocol};
  std::vector<int> mRightsShown;
  int miPropertiesShown = 0;
};

TEST_F(ProjAdminGroupsTest, ThereAndBackStaysModifiedAndRightsSeeUnsavedMoves) {
  // Group 3 exists but is not assigned to the sample project, so it starts in the unassigned list.
  Execute("INSERT INTO user_groups (id, name) VALUES (3, 'Readers')");
  mPage.Load(devtest::kSample, false);
  EXPECT_EQ(mPage.pAssignedList()->count(), 2);
  EXPECT_TRUE(mPage.pRightsButton()->isEnabled());
  Pick(mPage.pUnassignedList(), L"Readers");
  EXPECT_TRUE(mPage.pPropertiesButton()->isEnabled()) << "an unassigned group";
  mPage.OnProperties();
  EXPECT_EQ(miPropertiesShown, 3);
  mPage.OnAdd();
  EXPECT_FALSE(mPage.pPropertiesButton()->isEnabled()) << "a selection in the assigned list";
  mPage.OnRights();
  EXPECT_EQ(mRightsShown, (std::vector<int>{1, 2, 3})) << "the unsaved move counts";
  Pick(mPage.pAssignedList(), L"Readers");
  mPage.OnRemove();
  // The assignment is back where it started, but the page records that something was moved and
  // does not compare with the loaded state.
  EXPECT_TRUE(mPage.oModified());
  EXPECT_TRUE(mProtocol.oApplyEnabled());
  mPage.Save();
  EXPECT_FALSE(mPage.oModified());
  EXPECT_EQ(vStored(), (std::vector<int>{1, 2}));

  // Picked by name for each pass, since removing the first group changes the rows of the rest.
  for (const wchar_t* name : {L"Administrators", L"Authors"}) {
    Pick(mPage.pAssignedList(), name);
    mPage.OnRemove();
  }
  EXPECT_FALSE(mPage.pRightsButton()->isEnabled()) << "no assigned group";
  mPage.Save();
  EXPECT_TRUE(vStored().empty());
  EXPECT_EQ(mPage.iAssignedCount(), 0);
}

TEST_F(ProjAdminGroupsTest, ReadOnlyMovesNothingAndFailedStoreStaysModified) {
  mPage.Load(devtest::kSample, true);
  Pick(mPage.pAssignedList(), L"Authors");
  EXPECT_FALSE(mPage.pRemoveButton()->isEnabled());
  // Called directly, past the disabled button: the handler has to refuse by itself in the
  // read-only form.
  mPage.OnRemove();
  EXPECT_EQ(mPage.pAssignedList()->count(), 2);
  EXPECT_TRUE(mPage.pRightsButton()->isEnabled());

  LogOn(L"author");
  // Loaded as editable, so the move succeeds on the page and the refusal can come only from the
  // store.
  mPage.Load(devtest::kSample, false);  // the server refuses what the page allows
  Pick(mPage.pAssignedList(), L"Authors");
  mPage.OnRemove();
  mPage.Save();
  EXPECT_TRUE(mPage.oModified()) << "a failed store keeps the page modified";
  // The removal left one group in the list; two again means that the page took the server's state
  // after the failure.
  EXPECT_EQ(mPage.pAssignedList()->count(), 2) << "and shows what the server holds";
  EXPECT_EQ(vShown().size(), 1u) << "the server's refusal";
}

TEST_F(ProjAdminGroupsTest, GroupDialogGuardsTheAdministratorGroup) {
  CDlgGroupEdit dialog(false);
  dialog.SetGroup(L"Administrators", L"All rights", 1);
  dialog.show();
  // The three levels of group 1 are locked, whatever their values.
  for (int kind = 0; kind < 3; ++kind) EXPECT_FALSE(dialog.pLevelCombo(kind)->isEnabled()) << kind;
  for (int row = 0; row < dialog.pLevelCombo(2)->count(); ++row)
    EXPECT_NE(dialog.pLevelCombo(2)->itemText(row), QStringLiteral("Create")) << "no level 3 for TOCs";
  EXPECT_EQ(dialog.pLevelCombo(0)->itemText(0), QStringLiteral("Full")) << "level 0 admitted for group 1";
  ASSERT_EQ(dialog.pAssignedList()->count(), 1);
  dialog.pAssignedList()->item(0)->setSelected(true);
  // The only member is the account in use; the dialog answers with a message instead of removing
  // it.
  dialog.OnUnassign();
  EXPECT_EQ(dialog.pAssignedList()->count(), 1) << "the own account stays";
  EXPECT_EQ(vShown().size(), 1u);
  dialog.pUsersList()->item(0)->setSelected(true);
  dialog.OnAssign();
  EXPECT_EQ(dialog.vMembers(), (std::vector<int>{1, 2}));
  // The own account is still selected from the refused attempt. Left selected, it would be part of
  // the next removal too.
  dialog.pAssignedList()->clearSelection();
  dialog.pAssignedList()->item(iRowOf(dialog.pAssignedList(), L"Sample Author"))->setSelected(true);
  dialog.OnUnassign();
  EXPECT_EQ(dialog.vMembers(), (std::vector<int>{1})) << "others can be removed";
}

TEST_F(ProjAdminGroupsTest, GroupDialogNameTestAndReadOnlyForm) {
  SGroupList* groups = nullptr;
  ASSERT_TRUE(oRpcGroupList(gSession, nullptr, groups));
  {
    // The dialog is given the group list, so it lives in a block that ends before the list is
    // freed.
    CDlgGroupEdit dialog(false, groups);
    dialog.SetGroup(L"Authors", L"", 2);
    dialog.show();
    EXPECT_NE(dialog.pLevelCombo(0)->itemText(0), QStringLiteral("Full")) << "level 0 only where admitted";
    // Surrounding blanks and case are ignored: this text still collides with "Administrators",
    // which is a different group from the one being edited.
    dialog.pNameEdit()->setText(QStringLiteral("  ADMINISTRATORS "));
    dialog.OnOK();
    EXPECT_EQ(vShown().size(), 1u) << "a name that differs only in case";
    dialog.pNameEdit()->setText(QStringLiteral("authors"));
    dialog.OnOK();
    EXPECT_TRUE(vShown().empty()) << "its own name is no conflict";
    SGroupInput record{};
    dialog.GetGroupRecord(record);
    EXPECT_EQ(record.mRights.miDocuments, 2) << "the levels as read";
    EXPECT_EQ(record.mRights.miToc, 4);
    // The member ids in the record are the caller's to free.
    FreeRpcIntArray(record.mpMemberIds);
  }
  FreeRpcGroupList(groups);
  // True opens the read-only form, which has no OK button and leaves the list of other users
  // empty.
  CDlgGroupEdit view(true);
  view.SetGroup(L"Authors", L"", 2);
  view.show();
  EXPECT_TRUE(view.pOkButton()->isHidden());
  EXPECT_EQ(view.pUsersList()->count(), 0) << "only members are listed";
  EXPECT_EQ(view.pAssignedList()->count(), 1);
  EXPECT_TRUE(view.pNameEdit()->isReadOnly());
}

TEST_F(ProjAdminGroupsTest, AccessRightsSortedAndMarkedInEveryCell) {
  CDlgEffRights rights;
  rights.SetGroupIds({2});
  rights.SetGroupIds({1});
  rights.show();
  CSortListCtrl& list = rights.rGetList();
  ASSERT_EQ(list.GetItemCount(), 2);
  // The ids were given as 2, then 1, so this order comes from the names.
  EXPECT_EQ(list.GetItemText(0, 0), L"Administrators") << "sorted by the first column";
  EXPECT_EQ(list.GetItemText(1, 0), L"Authors");
  EXPECT_EQ(list.GetItemText(1, 3), L"Edit") << "the TOCs rights";
  // Colours are asked for cell by cell; the mark has to cover all five columns of row 0 and none
  // of row 1.
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(list.uGetCellColor(0, column), 0xF9E9D4u) << "marked row, cell " << column;
    EXPECT_NE(list.uGetCellColor(1, column), 0xF9E9D4u) << column;
  }
  CDlgEffRights none;
  none.show();
  EXPECT_EQ(none.rGetList().GetItemCount(), 0) << "no ids, no call";
}

}  // namespace
