// The rules of the open activities, the history paging and the overview.
#include <gtest/gtest.h>

#include <array>

#include "quillon/admin/wf_history_core.h"
#include "quillon/admin/wf_overview_core.h"
#include "quillon/admin/wf_todo_core.h"
#include "quillon/admin/wf_types.h"

namespace {
// Checks the decisions behind the workflow dialogs over plain records: which buttons a selection
// enables, which page of the history to ask for, and which columns and sums the overview shows.
// The functions get user, rights and selection as arguments, so neither dialog nor server is
// needed. kMe is the user looking at the list and kOther somebody else. The history paging also
// reads the global guWfHistKinds, which its test sets and puts back.
constexpr std::int32_t kMe = 5, kOther = 9;
}

TEST(WfTodoButtons, EnableTable) {
  using Rows = std::vector<SWfTodoSelected>;
  // accept, return, finish, abort, suspend, resume
  const struct {
    const char* pcCase;
    // A row holds the check-out mark, the user it belongs to, its state and whether it has a
    // group.
    Rows rows;
    bool oAllUsers, oAdmin;
    // Empty braces mean all six are off. One checked-out row is enough for that, even beside a
    // free one. Return needs a group on every selected row. Another user's entry opens only to an
    // administrator who has all users shown, and even then without suspend.
    std::array<bool, 6> expected;
  } cases[] = {
      {"checked out wins", {{0, kMe, eWfActActive, true}, {1, kMe, eWfActActive, true}}, false, false, {}},
      {"group active", {{0, 0, eWfActGroupActive, true}}, false, false, {true, false, false, false, false, false}},
      {"active with group", {{0, kMe, eWfActActive, true}}, false, false, {false, true, true, true, true, false}},
      {"active, one without group",
       {{0, kMe, eWfActActive, true}, {0, kMe, eWfActActive, false}}, false, false,
       {false, false, true, true, true, false}},
      {"suspended", {{0, kMe, eWfActSuspended, true}}, false, false, {false, false, true, true, false, true}},
      {"other's entry", {{0, kOther, eWfActActive, true}}, false, true, {}},
      {"other's entry, admin with all users", {{0, kOther, eWfActActive, true}}, true, true,
       {false, true, true, true, false, false}},
      {"other's entry, all users without admin", {{0, kOther, eWfActActive, true}}, true, false, {}},
  };
  for (const auto& test : cases) {
    const SWfTodoButtons b = WfTodoButtons(test.rows, kMe, test.oAllUsers, test.oAdmin, 1);
    EXPECT_EQ((std::array<bool, 6>{b.oAccept, b.oReturn, b.oFinish, b.oAbort, b.oSuspend, b.oResume}), test.expected)
        << test.pcCase;
    // These depend on there being a selection and not on its state; the empty selection below
    // turns them off even for an administrator.
    EXPECT_TRUE(b.oExport && b.oSortBySelection && b.oMarkAnyState && b.oMarkInList) << test.pcCase;
    EXPECT_EQ(b.oCancelWorkflow, test.oAdmin) << test.pcCase;
  }
  const SWfTodoButtons none = WfTodoButtons({}, kMe, true, true, 1);
  EXPECT_FALSE(none.oAccept || none.oExport || none.oCancelWorkflow || none.oMarkAnyState);
  // The last argument is the kind of list: the same row that allows this mark for kind 1 does not
  // for kind 4.
  EXPECT_FALSE(WfTodoButtons({{0, kMe, eWfActActive, true}}, kMe, false, false, 4).oMarkInList);
}

TEST(WfTodoRows, CheckOutStatusAndListing) {
  // The tests come in order: no mark gives 0 whatever the flags say, and another user's mark gives
  // 1. For the own mark, 0x5 gives 3 because bit 1 goes before bit 4; 0x4 gives 5 even with the
  // further flag 2, which alone gives 4; no flags give 2.
  const struct {
    std::uint32_t uMark;
    std::int32_t iUser, iFlags, iFurther;
    int iExpected;
  } cases[] = {{0, kMe, 1, 2, 0}, {1, kOther, 0, 0, 1}, {1, kMe, 0x5, 0, 3}, {1, kMe, 0x4, 2, 5},
               {1, kMe, 0, 2, 4},  {1, kMe, 0, 0, 2}};
  for (const auto& test : cases) {
    SWfTodoView todo{};
    todo.uCheckedOut = test.uMark;
    todo.iCheckOutUser = test.iUser;
    todo.iCheckOutFlags = test.iFlags;
    todo.iFurtherFlags = test.iFurther;
    EXPECT_EQ(iWfCheckOutStatus(todo, kMe), test.iExpected);
  }
  // An entry with user 0 belongs to nobody in particular and is listed without the all-users view.
  EXPECT_TRUE(oWfTodoListed(0, kMe, false));
  EXPECT_FALSE(oWfTodoListed(kOther, kMe, false));
  EXPECT_TRUE(oWfTodoListed(kOther, kMe, true));
}

TEST(WfTodoKind, AtOpeningTable) {
  // The last three levels belong to kinds 1, 2 and 4, and a 6 bars its kind. A barred remembered
  // kind gives way to an open one, as 2 does to 1 in the second case. With all three barred it
  // stays, and a preset is taken even if its own kind is barred.
  const struct {
    std::uint32_t uRemembered;
    bool oPreset;
    std::uint32_t uPreset;
    SUserRights rights;
    std::uint32_t uExpected;
  } cases[] = {
      {2, false, 0, {false, false, 1, 3, 3, 3}, 2},
      {2, false, 0, {false, false, 1, 3, 6, 3}, 1},
      {1, false, 0, {false, false, 1, 6, 6, 2}, 4},
      {2, false, 0, {false, false, 1, 6, 6, 6}, 2},
      {1, true, 4, {false, false, 1, 3, 3, 6}, 4},
  };
  for (const auto& test : cases)
    EXPECT_EQ(uWfTodoKindAtOpening(test.uRemembered, test.oPreset, test.uPreset, test.rights), test.uExpected);
}

TEST(WfHistory, PagingFullThenEmpty) {
  CWfHistoryPaging paging;
  // Without all users the request takes its kinds from this global and the user's own id; the 0
  // passed as kinds is not used.
  guWfHistKinds = 3;
  SWfHistoryRequest request = paging.NextPage(false, kMe, 0, {});
  EXPECT_EQ(request.iUserId, kMe);
  EXPECT_EQ(request.uKinds, 3u);
  EXPECT_EQ(request.iKey, 0);
  EXPECT_EQ(request.iPageSize, 100);
  paging.PageLoaded(100, 4711);
  EXPECT_TRUE(paging.moMorePages);
  // With all users the user id becomes 0 and the kinds come from the argument. Asking repeatedly
  // does not move the key; PageLoaded does that.
  EXPECT_EQ(paging.NextPage(true, kMe, 4, {8}).iKey, 4711);
  EXPECT_EQ(paging.NextPage(true, kMe, 4, {8}).uKinds, 4u);
  EXPECT_EQ(paging.NextPage(true, kMe, 4, {8}).iUserId, 0);
  // An empty page ends the paging but leaves the key at 4711 and the count at 100, so the 0 passed
  // here does not restart it.
  paging.PageLoaded(0, 0);
  EXPECT_FALSE(paging.moMorePages);
  EXPECT_EQ(paging.miNextKey, 4711);
  EXPECT_EQ(paging.muLoaded, 100u);
  // The global outlives this test, so it is set back for whatever runs next.
  guWfHistKinds = 7;
}

TEST(WfHistory, KindsByRightsAndDeleteRequest) {
  // A request of 0 means all kinds: with level 6 on kind 2 this leaves 1 + 4 = 5. Asking for the
  // barred kind alone gives 0, and level 5 bars nothing.
  EXPECT_EQ(uWfHistoryKindsAllowed(0, {false, false, 1, 3, 6, 3}), 5u);
  EXPECT_EQ(uWfHistoryKindsAllowed(2, {false, false, 1, 3, 6, 3}), 0u);
  EXPECT_EQ(uWfHistoryKindsAllowed(7, {false, false, 1, 5, 5, 5}), 7u);
  // The fraction of the date is cut off, so 46000.75 becomes the key 46000.
  const SWfHistoryRequest request = WfHistoryDeleteRequest(46000.75);
  EXPECT_EQ(request.iKey, 46000);
  EXPECT_EQ(request.iPageSize, 0);
  EXPECT_EQ(request.uKinds, 0xFFFFFFFFu);
  EXPECT_TRUE(request.vuObjectIds.empty());
}

TEST(WfHistory, StepsAndKindsShown) {
  EXPECT_STREQ(WfStepShown(eWfStepFinish).pcText, L"READY");
  EXPECT_EQ(WfStepShown(eWfStepCancel).iSortNumber, 4);
  EXPECT_STREQ(WfStepShown(eWfStepAccept).pcText, L"");
  EXPECT_EQ(WfStepShown(eWfStepAccept).iImage, 0);
  EXPECT_EQ(WfKindShown(4).iKindNumber, 7);
  // 3 is two kind bits at once and not a kind of its own, so it has no image.
  EXPECT_EQ(WfKindShown(3).iImage, -1);
}

TEST(WfOverview, ColumnsTable) {
  auto widths = [](bool noAdmin, std::uint32_t breakdown) {
    std::vector<int> found;
    for (const SWfOverviewColumn& column : vWfOverviewColumns(noAdmin, breakdown)) found.push_back(column.iWidth);
    return found;
  };
  // The first argument wins over the breakdown: all three bits are set and still there is a single
  // column.
  EXPECT_EQ(widths(true, 7), (std::vector<int>{300}));
  EXPECT_EQ(widths(false, 0), (std::vector<int>{190, 40, 40, 40}));
  // Each breakdown bit adds a column of 100, so 5 adds two, and the first column shrinks from 190
  // to 150.
  EXPECT_EQ(widths(false, 5), (std::vector<int>{150, 100, 100, 40, 40, 40}));
  EXPECT_EQ(vWfOverviewColumns(false, 2)[1].uTextId, 50534u);
}

TEST(WfOverview, SumsAndColourButton) {
  alignas(SActivityList) unsigned char storage[RpcListBytes<SActivity>(3)] = {};
  auto* list = reinterpret_cast<SActivityList*>(storage);
  list->miCount = 3;
  list->pItems()[0] = SActivity{nullptr, nullptr, nullptr, 0, 0, 0, 1, 2, 3};
  list->pItems()[1] = SActivity{nullptr, nullptr, nullptr, 1, 0, 0, 10, 20, 30};
  list->pItems()[2] = SActivity{nullptr, nullptr, nullptr, 2, 0, 0, 100, 200, 300};
  // Only the selected rows count: 10 + 100 = 110 and 30 + 300 = 330. The colour button needs a
  // single row, and the last argument must allow it; row 0 does not qualify even alone.
  const SWfOverviewSums two = WfOverviewSums(*list, {1, 2}, true);
  EXPECT_EQ(two.uDocs, 110u);
  EXPECT_EQ(two.uTocs, 330u);
  EXPECT_FALSE(two.oColorButton);
  EXPECT_FALSE(WfOverviewSums(*list, {0}, true).oColorButton);
  EXPECT_TRUE(WfOverviewSums(*list, {2}, true).oColorButton);
  EXPECT_FALSE(WfOverviewSums(*list, {2}, false).oColorButton);
}

TEST(WfStates, NamesTable) {
  const std::vector<std::wstring> names = vWfStateNames(eLangEnglish);
  // Eleven names make 0 to 10 the valid states. State 3 is within the range but has no name, while
  // 11 and -1 lie just outside; all three give an empty text.
  EXPECT_EQ(names.size(), 11u);
  EXPECT_EQ(sWfStateName(names, 4), L"active");
  EXPECT_EQ(sWfStateName(names, 2), L"group active");
  EXPECT_EQ(sWfStateName(names, 3), L"");
  EXPECT_EQ(sWfStateName(names, 11), L"");
  EXPECT_EQ(sWfStateName(names, -1), L"");
}
