// The workflow history against the sample development server.
#include <gtest/gtest.h>

#include <algorithm>

#include "fundel/dates.h"
#include "admin_fixture.h"
#include "quillon/admin/dlg_wf_history.h"
#include "quillon/server/session_calls.h"
#include "quillon/server/workflow_calls.h"

namespace {

// Checks which steps the workflow history lists, how it pages through them and how it deletes old
// ones. The kind filter lives in the global guWfHistKinds, which the dialogs read and change, so
// the fixture sets it to 7 before and after each test. Paging keeps its position in mPaging.
class WfHistoryTest : public admin_test::CWorkflowDialogTest {
 protected:
  WfHistoryTest() {
    guWfHistKinds = 7;
    LogOn(L"admin");
  }
  ~WfHistoryTest() override { guWfHistKinds = 7; }
};

TEST_F(WfHistoryTest, RowsKindsAndTocForm) {
  CDlgWfHistory dialog(nullptr);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.mList.GetItemCount(), 5);  // the session user's steps
  dialog.OnAllUsers(true);
  ASSERT_EQ(dialog.mList.GetItemCount(), 6);
  EXPECT_EQ(vCells(dialog.mList, 7)[0], L"READY");  // newest first
  const std::vector<std::wstring> kinds = vCells(dialog.mList, 9);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), L"TOC"), 1);
  EXPECT_FALSE(dialog.pControl(1624)->isHidden());
  // Each call toggles one bit of the filter: 7 becomes 6, then 4, then 0, and with 0 nothing is
  // loaded.
  for (std::uint32_t bit : {1u, 2u, 4u}) dialog.OnKindBox(bit);
  EXPECT_EQ(guWfHistKinds, 0u);
  EXPECT_EQ(dialog.mList.GetItemCount(), 0);
  EXPECT_EQ(dialog.mPaging.muLoaded, 0u);
  EXPECT_FALSE(dialog.pControl(1620)->isEnabled());

  // A graphics rights level of 6 drops graphics from the remembered filter.
  gUserRights.miGraphics = 6;
  guWfHistKinds = 7;
  CDlgWfHistory limited(nullptr);
  limited.OnInitDialog();
  // Bit 2 is taken out of 7, which leaves 5, and one of the user's five rows disappears.
  EXPECT_EQ(guWfHistKinds, 5u);
  EXPECT_EQ(limited.mList.GetItemCount(), 4);

  CDlgWfHistory tocs(nullptr);
  // Objects have to be set before OnInitDialog; the list then holds only their steps and the two
  // controls below are hidden.
  tocs.SetObjects({1}, 4);
  tocs.OnInitDialog();
  EXPECT_EQ(vCells(tocs.mList, 3), (std::vector<std::wstring>{L"Sample publication"}));
  EXPECT_EQ(vCells(tocs.mList, 4), (std::vector<std::wstring>{L""}));
  EXPECT_TRUE(tocs.pControl(1624)->isHidden());
  EXPECT_TRUE(tocs.pControl(1614)->isHidden());
  EXPECT_TRUE(mShown.rvShown().empty());
}

TEST_F(WfHistoryTest, PageOfHundredThenEmptyPageAndDelete) {
  STodoList* todos = nullptr;
  ASSERT_TRUE(oRpcGetTodoList(gSession, 1, todos));
  // The entry number is copied out because the list is freed on the next line.
  const std::int32_t entry = todos->pItems()[2].miNumber1;
  FreeRpcTodoList(todos);
  // With the 94 new steps the user has 5 + 94 = 99, one short of a full page, and all users
  // together have 6 + 94 = 100.
  for (int i = 0; i < 94; ++i) ASSERT_TRUE(oRpcAssignActivity(gSession, gSession.miUserId, 1, 1003, entry, i % 2 ? 6 : 4));
  CDlgWfHistory dialog(nullptr);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.mList.GetItemCount(), 99);
  EXPECT_FALSE(dialog.pControl(1620)->isEnabled());
  dialog.OnAllUsers(true);
  EXPECT_EQ(dialog.mList.GetItemCount(), 100);
  EXPECT_TRUE(dialog.pControl(1620)->isEnabled());
  const std::int32_t key = dialog.mPaging.miNextKey;
  // A full page can be the last one: the next load succeeds with no rows, keeps the key and only
  // then disables 1620.
  EXPECT_TRUE(dialog.oLoadPage());
  EXPECT_EQ(dialog.mList.GetItemCount(), 100);
  EXPECT_EQ(dialog.mPaging.miNextKey, key);
  EXPECT_FALSE(dialog.pControl(1620)->isEnabled());

  // A date after now asks again; the recorder answers No.
  EXPECT_FALSE(dialog.oDeleteUpTo(dGetNowUTC() + 10));
  EXPECT_EQ(mShown.rvShown().size(), 1u);
  EXPECT_EQ(dialog.mList.GetItemCount(), 100);
  // The limit of two and a half days spares the newer steps: 100 - 5 = 95.
  EXPECT_TRUE(dialog.oDeleteUpTo(dGetNowUTC() - 2.5));
  EXPECT_EQ(dialog.mList.GetItemCount(), 95);  // the five starts three days ago are gone
}

}  // namespace
