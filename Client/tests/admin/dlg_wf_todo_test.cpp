// The open activities against the sample development server.
#include <gtest/gtest.h>

#include "admin_fixture.h"
#include "quillon/admin/dlg_wf_todo.h"

namespace {

class WfTodoTest : public admin_test::CWorkflowDialogTest {
 protected:
  WfTodoTest() { guWfTodoKind = 1; }
  ~WfTodoTest() override { guWfTodoKind = 1; }
  // accept, return, finish, abort, suspend, resume, cancel workflow
  static std::vector<bool> vSteps(const CDlgWfTodo& dialog) {
    std::vector<bool> enabled;
    for (int id : {1044, 1048, 1049, 1043, 1054, 1045, 1046}) enabled.push_back(dialog.pButton(id)->isEnabled());
    return enabled;
  }
  static int iRowOf(const CDlgWfTodo& dialog, const wchar_t* fragment) {
    for (int row = 0; row < dialog.mList.GetItemCount(); ++row)
      if (dialog.mList.GetItemText(row, 0).find(fragment) != std::wstring::npos) return row;
    return -1;
  }
};

TEST_F(WfTodoTest, EnableRulesStepsAndReselection) {
  LogOn(L"author");
  CDlgWfTodo dialog(nullptr);
  dialog.OnInitDialog();
  // The administrator's entry of 1003 is not listed.
  ASSERT_EQ(dialog.mList.GetItemCount(), 2);
  EXPECT_EQ(dialog.mList.uGetCols(), 7u);
  EXPECT_EQ(vSteps(dialog), std::vector<bool>(7, false));
  const int checkedOut = iRowOf(dialog, L"-00-00-00-00A");
  const int groupActive = iRowOf(dialog, L"-00-10-00-00A");
  dialog.mList.SelectItem(groupActive);
  dialog.UpdateButtons();
  EXPECT_EQ(vSteps(dialog), (std::vector<bool>{true, false, false, false, false, false, false}));
  dialog.mList.SetItemSelected(checkedOut, true);
  dialog.UpdateButtons();
  EXPECT_EQ(vSteps(dialog), std::vector<bool>(7, false));

  dialog.mList.SetItemSelected(checkedOut, false);
  dialog.OnAccept();
  EXPECT_TRUE(dialog.moChanged);
  const int accepted = iRowOf(dialog, L"-00-10-00-00A");
  ASSERT_GE(accepted, 0);
  EXPECT_TRUE(dialog.mList.oIsSelected(accepted));  // selected again by entry
  EXPECT_EQ(dialog.mList.GetItemText(accepted, 6), L"active");
  EXPECT_EQ(vSteps(dialog), (std::vector<bool>{false, true, true, true, true, false, false}));

  dialog.OnStep(8);  // finish and pass on: a new entry of the same object
  const int passed = iRowOf(dialog, L"-00-10-00-00A");
  ASSERT_GE(passed, 0);
  EXPECT_EQ(dialog.mList.GetItemText(passed, 5), L"Review");
  EXPECT_TRUE(dialog.mList.oIsSelected(passed));
  EXPECT_TRUE(mShown.rvShown().empty());
}

TEST_F(WfTodoTest, AllUsersColumnsByKindAndRememberedKind) {
  LogOn(L"admin");
  CDlgWfTodo dialog(nullptr);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.mList.GetItemCount(), 2);  // 1003 is the admin's, 1002 nobody's
  dialog.OnAllUsers(true);
  EXPECT_EQ(dialog.mList.uGetCols(), 9u);
  EXPECT_EQ(dialog.mList.GetItemCount(), 3);
  const int others = iRowOf(dialog, L"-00-00-00-00A");  // the author's entry
  dialog.mList.SelectItem(others);
  dialog.UpdateButtons();
  // Checked out by the author: nothing, even for an administrator.
  EXPECT_EQ(vSteps(dialog), (std::vector<bool>{false, false, false, false, false, false, true}));
  // Accepting for another user takes entries of one group only.
  dialog.mList.UnmarkAll();
  dialog.mList.SelectItem(iRowOf(dialog, L"-00-10-00-00A"));
  dialog.mList.SetItemSelected(iRowOf(dialog, L"-00-20-00-00A"), true);
  dialog.OnAccept();
  ASSERT_EQ(mShown.rvShown().size(), 1u);
  EXPECT_NE(mShown.rvShown()[0].sText.find(L"same group"), std::wstring::npos);
  EXPECT_FALSE(dialog.moChanged);
  dialog.OnKind(4);
  EXPECT_EQ(dialog.mList.uGetCols(), 6u);  // without folder, language and version
  EXPECT_EQ(vCells(dialog.mList, 0), (std::vector<std::wstring>{L"Sample publication"}));
  EXPECT_EQ(guWfTodoKind, 4u);

  CDlgWfTodo preset(nullptr);
  preset.SetObjects({2001}, 2);
  preset.OnInitDialog();
  EXPECT_EQ(guWfTodoKind, 2u);
  ASSERT_EQ(preset.mList.GetItemCount(), 1);
  EXPECT_TRUE(preset.mList.oIsSelected(0));
  CDlgWfTodo next(nullptr);
  next.OnInitDialog();
  EXPECT_EQ(guWfTodoKind, 2u);
}

}  // namespace
