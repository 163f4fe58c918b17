#include "quillon/server/call_context.h"

#include "rpcmain/free.h"
#include "server_test_support.h"

namespace server_test {
namespace {

TEST(CallContext, EmptyContainersAndEmptyTextsGoOnTheWireAsNull) {
  EXPECT_EQ(pDupForRpc(std::wstring()), nullptr);
  EXPECT_EQ(pDupForRpc(static_cast<const wchar_t*>(nullptr)), nullptr);
  EXPECT_EQ(MakeRpcIntArray({}), nullptr);
  EXPECT_EQ(MakeRpcIntArrayFromKeys(std::set<int>{}), nullptr);
  EXPECT_EQ(MakeRpcIntArrayFromKeys(std::map<int, std::wstring>{}), nullptr);
  EXPECT_EQ(MakeRpcStringArray({}), nullptr);
  EXPECT_EQ(MakeRpcPairArray({}), nullptr);
  EXPECT_EQ(MakeRpcIdNameArray({}), nullptr);

  SStringList* texts = MakeRpcStringArray({L"a", L"", L"c"});
  DeleteRpcStringList freeTexts(texts);
  ASSERT_EQ(texts->miCount, 3);
  EXPECT_STREQ(texts->pItems()[0], L"a");
  EXPECT_EQ(texts->pItems()[1], nullptr);
  EXPECT_STREQ(texts->pItems()[2], L"c");

  SIdNameList* names = MakeRpcIdNameArray({{4, L"four"}, {5, L""}});
  DeleteRpcIdNameList freeNames(names);
  ASSERT_EQ(names->miCount, 2);
  EXPECT_EQ(names->pItems()[0].miId, 4);
  EXPECT_STREQ(names->pItems()[0].mpwName, L"four");
  EXPECT_EQ(names->pItems()[1].mpwName, nullptr);
}

TEST(CallContext, KeysAndPairsKeepTheirOrder) {
  SIntList* keys = MakeRpcIntArrayFromKeys(std::map<int, std::wstring>{{9, L"x"}, {2, L"y"}, {5, L"z"}});
  DeleteRpcIntArray freeKeys(keys);
  ASSERT_EQ(keys->miCount, 3);
  EXPECT_EQ(std::vector<int>(keys->pItems(), keys->pItems() + 3), (std::vector<int>{2, 5, 9}));

  SIntPairList* pairs = MakeRpcPairArray({{3, 30}, {1, 10}});
  DeleteRpcPlainList<SIntPair> freePairs(pairs);
  ASSERT_EQ(pairs->miCount, 2);
  EXPECT_EQ(pairs->pItems()[0].miKey, 1);
  EXPECT_EQ(pairs->pItems()[0].miValue, 10);
  EXPECT_EQ(pairs->pItems()[1].miKey, 3);
}

TEST(CallContext, ServerTextsAreShownOnceAndANullTextIsSilent) {
  CShownBoxes shown;
  EXPECT_FALSE(oReportServerError(nullptr));
  EXPECT_FALSE(oReportServerError2(nullptr));
  EXPECT_TRUE(shown.rvShown().empty());
  EXPECT_FALSE(oReportServerError(pDupForRpc(L"The project is locked.")));
  ASSERT_EQ(shown.rvShown().size(), 1u);
  EXPECT_EQ(shown.rvShown()[0].sText, L"The project is locked.");

  SUserRights rights{true, true, 0, 1, 2, 3};
  ResetUserRights(rights);
  EXPECT_EQ(rights.mbAdministration, false);
  EXPECT_EQ(rights.mbReviewWorkflowStatus, false);
  EXPECT_EQ(rights.miLevel1 + rights.miDocuments + rights.miGraphics + rights.miToc, 24);
}

}  // namespace
}  // namespace server_test
