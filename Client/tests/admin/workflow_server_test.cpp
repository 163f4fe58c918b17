// The workflow calls and the XPDL load against the sample development server.
#include <gtest/gtest.h>


#include "quillon/admin/wf_history_core.h"
#include "quillon/server/session_calls.h"
#include "quillon/server/workflow_calls.h"
#include "quillon/admin/xpdl_workflow.h"
#include "quillon/server/session_calls.h"
#include "server/server_test_support.h"
#include "xpdl_fixture.h"

namespace {

using devtest::kAdmin;
using devtest::kAuthor;
using devtest::kSample;

class WorkflowServerTest : public devtest::CDevServerTest {
 protected:
  // The login context is process-wide state, so each test starts from an empty one, and the
  // destructor resets the global session that a test may have set.
  WorkflowServerTest() { ghLoginContext = SContextHandle{}; }
  ~WorkflowServerTest() override {
    gSession = SSessionContext{};
  }
  // The same session object is passed as the input and receives the result. A failed login is
  // recorded but does not stop the test, since a function that returns a value cannot use ASSERT.
  SSessionContext LogOn(const wchar_t* user) {
    SSessionContext session{0, kSample, eLangEnglish, 0};
    EXPECT_TRUE(oRpcLogin(session, user, devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
    return session;
  }
  // Returns copies of one page of records that outlive the server's list. A key of 0 starts at the
  // beginning, and the key of a page's last record asks for what follows it. The default kinds
  // value 7 sets the three lowest bits.
  std::vector<SWfHistory> vHistory(const SSessionContext& session, std::int32_t key, std::uint32_t kinds = 7) {
    SWfHistoryList* list = nullptr;
    EXPECT_TRUE(oRpcGetWfHistory(session, 0, kinds, {}, kWfHistoryPageSize, key, list));
    std::vector<SWfHistory> found(list->pItems(), list->pItems() + list->miCount);
    // The texts belong to the list freed below, so the copies drop their pointers instead of
    // keeping dangling ones. Callers can use the numbers only.
    for (SWfHistory& record : found) record.mpwText1 = record.mpwText2 = record.mpwText3 = nullptr;
    FreeRpcWfHistory(list);
    return found;
  }
  server_test::CShownBoxes mShown;
};

// A null text gets a visible marker, because building a string from a null pointer is undefined
// and an empty string would hide the difference.
std::wstring sText(const wchar_t* text) { return text ? text : L"<null>"; }

TEST_F(WorkflowServerTest, LoadReadsTheProjectsUsersAndGroups) {
  // Load takes no session argument, so the logged-on session is put into the global one
  // beforehand.
  gSession = LogOn(L"admin");
  CXpdlWorkflow workflow(xpdl_test::sSample());
  workflow.Load();
  EXPECT_EQ(workflow.mmapUsers, (std::map<std::uint32_t, std::wstring>{{1, L"Administrator"}, {2, L"Sample Author"}}));
  EXPECT_EQ(workflow.mmapGroups, (std::map<std::uint32_t, std::wstring>{{1, L"Administrators"}, {2, L"Authors"}}));
  // Load must read the definition as well as the project's users and groups, so the references to
  // assign are filled too.
  EXPECT_FALSE(workflow.mmapAssignUsers.empty());
  EXPECT_TRUE(mShown.rvShown().empty());
}

TEST_F(WorkflowServerTest, ActivitiesWithCountsAndColourOnlyForAdministration) {
  const SSessionContext author = LogOn(L"author");
  SActivityList* list = nullptr;
  ASSERT_TRUE(oRpcGetActivities(author, 0, list));
  std::vector<std::wstring> rows;
  for (std::int32_t i = 0; i < list->miCount; ++i) {
    const SActivity& a = list->pItems()[i];
    rows.push_back(sText(a.mpwText1) + L" " + std::to_wstring(a.miNumber4) + L"/" + std::to_wstring(a.miNumber5) +
                   L"/" + std::to_wstring(a.miNumber6));
  }
  // Without an activity: the sample's documents and graphics of the lists (an
  // old graphic issue and a deactivated document among them).
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"<null> 5/3/0", L"Write 2/0/0", L"Review 1/1/0", L"Approve 0/0/1"}));
  // The id is copied out before the list is freed, because the colour calls below still need it.
  const std::int32_t write = list->pItems()[1].miNumber1;
  FreeRpcActivities(list);

  ASSERT_TRUE(oRpcGetActivities(author, 1 | 4, list));
  EXPECT_EQ(sText(list->pItems()[1].mpwText3), L"Authors");
  EXPECT_EQ(list->pItems()[1].miNumber3, 2);  // Write: 1002 group-active before 1001 active
  FreeRpcActivities(list);

  // The author's attempt must fail and show one box. The same call from the administrator then
  // succeeds, and a fresh list read by the author returns the stored colour.
  EXPECT_FALSE(oRpcSetActivityColor(author, write, 0x112233));
  EXPECT_EQ(mShown.rvShown().size(), 1u);
  EXPECT_TRUE(oRpcSetActivityColor(LogOn(L"admin"), write, 0x112233));
  ASSERT_TRUE(oRpcGetActivities(LogOn(L"author"), 0, list));
  EXPECT_EQ(list->pItems()[1].miNumber2, 0x112233);
  FreeRpcActivities(list);
}

TEST_F(WorkflowServerTest, StepsMoveEntriesAndOtherUsersNeedAdministration) {
  const SSessionContext author = LogOn(L"author");
  STodoList* todos = nullptr;
  ASSERT_TRUE(oRpcGetTodoList(author, 1, todos));
  ASSERT_EQ(todos->miCount, 3);
  // These are copies by value, so their ids stay usable after the list is freed, but their text
  // pointers do not. That is why the text check comes before the free.
  const STodo first = todos->pItems()[0], second = todos->pItems()[1], third = todos->pItems()[2];
  EXPECT_EQ(first.miNumber2, 1001);
  EXPECT_NE(first.miNumber5, 0u);  // checked out
  EXPECT_EQ(first.miNumber6, kAuthor);
  EXPECT_EQ(sText(first.mpwText5), L"Data modules");
  // Nobody holds the second entry yet. After the author's call below, the same field is expected
  // to hold the author's id.
  EXPECT_EQ(second.miNumber11, 0);
  EXPECT_EQ(third.miNumber11, kAdmin);
  FreeRpcTodoList(todos);

  EXPECT_TRUE(oRpcAssignActivity(author, kAuthor, 1, 1002, second.miNumber1, 3));
  EXPECT_FALSE(oRpcAssignActivity(author, kAuthor, 1, 1003, third.miNumber1, 4));  // the admin's entry
  EXPECT_FALSE(oRpcAssignActivity(author, kAdmin, 1, 1002, second.miNumber1, 6));  // for another user
  // One box for each of the two refused calls, and none for the accepted one before them.
  EXPECT_EQ(mShown.rvShown().size(), 2u);
  EXPECT_TRUE(oRpcAssignActivity(author, kAuthor, 1, 1001, first.miNumber1, 8));

  ASSERT_TRUE(oRpcGetTodoList(author, 1, todos));
  EXPECT_EQ(sText(todos->pItems()[0].mpwText2), L"Review");  // passed on
  EXPECT_EQ(todos->pItems()[0].miNumber10, 2);
  EXPECT_EQ(todos->pItems()[1].miNumber10, 4);  // accepted
  EXPECT_EQ(todos->pItems()[1].miNumber11, kAuthor);
  FreeRpcTodoList(todos);
  // The administrator acts on the entry the author had accepted, after which the author's list is
  // expected to shrink from three entries to two.
  EXPECT_TRUE(oRpcAssignActivity(LogOn(L"admin"), kAdmin, 1, 1002, second.miNumber1, 10));
  ASSERT_TRUE(oRpcGetTodoList(LogOn(L"author"), 1, todos));
  EXPECT_EQ(todos->miCount, 2);
  FreeRpcTodoList(todos);
}

TEST_F(WorkflowServerTest, HistoryPagesOfHundredThenEmptyAndDeleteUpToADay) {
  const SSessionContext admin = LogOn(L"admin");
  const std::size_t sample = vHistory(admin, 0).size();
  STodoList* todos = nullptr;
  ASSERT_TRUE(oRpcGetTodoList(admin, 1, todos));
  const std::int32_t entry = todos->pItems()[2].miNumber1;
  FreeRpcTodoList(todos);
  // Tops the history up to exactly 100 records, one for each call: with 7 sample records the loop
  // would run 93 times. The two actions alternate, beginning with 4.
  for (std::size_t i = 0; sample + i < 100; ++i) ASSERT_TRUE(oRpcAssignActivity(admin, kAdmin, 1, 1003, entry, i % 2 ? 6 : 4));
  const std::vector<SWfHistory> page = vHistory(admin, 0);
  ASSERT_EQ(page.size(), 100u);
  // Together with the size check this proves that there are exactly 100 records. A call that wrote
  // two would still fill the page, but would leave something behind its last key.
  EXPECT_TRUE(vHistory(admin, page.back().miNumber1).empty());
  EXPECT_EQ(vHistory(admin, 0, 4).size(), 1u);  // the TOC's start

  SWfHistoryList* none = nullptr;
  // A refused deletion must leave the pointer null, so there is nothing to free. The
  // administrator's identical call does return a list, which has to be freed, and the history is
  // empty afterwards.
  EXPECT_FALSE(oRpcGetWfHistory(LogOn(L"author"), 0, 0xFFFFFFFFu, {}, 0, 99999, none));
  EXPECT_EQ(none, nullptr);
  ASSERT_TRUE(oRpcGetWfHistory(LogOn(L"admin"), 0, 0xFFFFFFFFu, {}, 0, 99999, none));
  FreeRpcWfHistory(none);
  EXPECT_TRUE(vHistory(LogOn(L"admin"), 0).empty());
}

}  // namespace
