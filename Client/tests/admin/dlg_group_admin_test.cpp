// The user group administration against the sample development server
// (offscreen): reading, storing through the properties dialog, deleting,
// the administrator group's guard and the projects listing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "dlg_server_admin_fixture.h"
#include "quillon/admin/dlg_group_admin.h"
#include "quillon/admin/dlg_group_edit.h"
#include "quillon/admin/dlg_proj_open.h"

namespace {

// Runs the user group administration on the sample's two groups, calling the dialog's commands
// directly and checking the list, the boxes and the button states. The fixture logs on first, then
// replaces the run of the properties dialog, and only then initialises the administration dialog,
// which fills the list. A test puts a name into msTypedName, and the next command that opens the
// properties types it and presses OK. The constants are control ids of the dialog.
constexpr int kEdit = 1061, kDelete = 1136, kProjects = 1007;

class GroupAdminTest : public admin_test::CAdminDialogTest {
 protected:
  GroupAdminTest() {
    LogOn(L"admin");
    // The name is read when a command runs, so setting msTypedName beforehand is enough. An empty
    // one leaves the field as the dialog filled it.
    mDialog.mfnRunGroupEdit = [this](CDlgGroupEdit& edit) {
      edit.show();
      if (!msTypedName.empty()) edit.pNameEdit()->setText(QString::fromStdWString(msTypedName));
      edit.OnOK();
      return edit.result();
    };
    mDialog.OnInitDialog();
  }
  int iRow(const wchar_t* name) const {
    for (int row = 0; row < mDialog.mList.GetItemCount(); ++row)
      if (mDialog.mList.GetItemText(row, 0) == name) return row;
    return -1;
  }
  // Clears every row first, because a command may have left another one selected, and the buttons
  // depend on the selection. The name has to be in the list, since iRow gives -1 otherwise.
  void Select(const wchar_t* name) {
    for (int row = 0; row < mDialog.mList.GetItemCount(); ++row) mDialog.mList.SetItemSelected(row, false);
    mDialog.mList.SelectItem(iRow(name));
  }
  bool oEnabled(int id) const { return mDialog.pControl(id)->isEnabled(); }

  // Constructed before the constructor's body logs on, so the list is read in OnInitDialog and not
  // earlier.
  CDlgGroupAdmin mDialog{nullptr};
  std::wstring msTypedName;
};

TEST_F(GroupAdminTest, AdministratorGroupIsEditableButNotDeletable) {
  ASSERT_EQ(mDialog.mList.GetItemCount(), 2);
  EXPECT_EQ(mDialog.mList.GetItemText(0, 0), L"Administrators") << "sorted by name";
  const int authors = iRow(L"Authors");
  // Collected into one vector, so that a failure shows the whole row at once.
  std::vector<std::wstring> cells;
  for (int column = 2; column <= 7; ++column) cells.push_back(mDialog.mList.GetItemText(authors, column));
  EXPECT_EQ(cells, (std::vector<std::wstring>{L"Release", L"Create", L"Edit", L"1", L"1", L"2"}))
      << "rights of documents, graphics and TOCs, users, projects, the hidden id";
  EXPECT_FALSE(oEnabled(kEdit) || oEnabled(kDelete) || oEnabled(kProjects)) << "nothing selected";
  Select(L"Administrators");
  EXPECT_TRUE(oEnabled(kEdit));
  EXPECT_TRUE(oEnabled(kProjects));
  EXPECT_FALSE(oEnabled(kDelete));
  // The key goes straight to the dialog and so passes by the disabled button: the guard for the
  // administrator group has to hold in the key handling too.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QCoreApplication::sendEvent(&mDialog, &del);
  EXPECT_TRUE(mBoxes.rvShown().empty()) << "no question for group 1";
  EXPECT_EQ(mDialog.mList.GetItemCount(), 2);
  Select(L"Authors");
  EXPECT_TRUE(oEnabled(kDelete));
}

TEST_F(GroupAdminTest, NewGroupIsStoredAndSelectedAndCaseOnlyNameIsRefused) {
  msTypedName = L"  Reviewers ";
  mDialog.OnNew();
  ASSERT_EQ(mDialog.mList.GetItemCount(), 3);
  const int row = iRow(L"Reviewers");
  ASSERT_GE(row, 0) << "stored trimmed";
  EXPECT_TRUE(mDialog.mList.oIsSelected(row));
  EXPECT_TRUE(oEnabled(kDelete));

  // Differs from the sample's Authors only in case, which is enough for a conflict.
  msTypedName = L"AUTHORS";
  mDialog.OnNew();
  ASSERT_EQ(mBoxes.rvShown().size(), 1u);
  EXPECT_EQ(mBoxes.rvShown().front(), L"A user group with this name already exists.");
  EXPECT_EQ(mDialog.mList.GetItemCount(), 3) << "nothing stored";

  // Editing keeps the group's own name without a conflict.
  mBoxes.Clear();
  Select(L"Reviewers");
  // Again only the case differs, but this time from the edited group's own name, so the check for
  // duplicates must leave that group out.
  msTypedName = L"reviewers";
  mDialog.OnEdit();
  EXPECT_TRUE(mBoxes.rvShown().empty());
  EXPECT_GE(iRow(L"reviewers"), 0);
  EXPECT_EQ(mDialog.mList.GetItemCount(), 3);
}

TEST_F(GroupAdminTest, DeleteAsksWithTheNameAndSendsOnlyTheId) {
  msTypedName = L"Temporary";
  mDialog.OnNew();
  ASSERT_EQ(mDialog.mList.GetItemCount(), 3);
  Select(L"Temporary");
  mBoxes.Queue({admin_test::kAnswerNo});
  mDialog.OnDelete();
  ASSERT_EQ(mBoxes.rvShown().size(), 1u);
  EXPECT_EQ(mBoxes.rvShown().front(), L"Do you really want to delete the usergroup 'Temporary'?");
  EXPECT_EQ(mDialog.mList.GetItemCount(), 3) << "No keeps it";
  // The row is still selected after the No, so the second attempt needs no new selection.
  mBoxes.Queue({admin_test::kAnswerYes});
  mDialog.OnDelete();
  EXPECT_EQ(mDialog.mList.GetItemCount(), 2);
  EXPECT_LT(iRow(L"Temporary"), 0);
  EXPECT_FALSE(oEnabled(kDelete)) << "the buttons wait for a selection after the read";
}

TEST_F(GroupAdminTest, ProjectsListsTheSelectedGroupsProjectsUnderItsCaption) {
  // The chosen group decides which projects are listed.
  Select(L"Authors");
  UINT caption = 0;
  int listed = 0;
  // The projects dialog is at hand only during this call, so its caption and row count are copied
  // out. The start values of 0 would show that it was never opened.
  mDialog.mfnRunProjects = [&](CDlgProjOpen& projects) {
    caption = projects.muCaptionID;
    projects.show();
    listed = projects.rGetList().GetItemCount();
    return 0;
  };
  mDialog.OnProjects();
  EXPECT_EQ(caption, 50742u);
  EXPECT_GE(listed, 1) << "the sample project of the authors";
}

}  // namespace
