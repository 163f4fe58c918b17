// The calls of the user, group and server administration against the sample
// development server: what is stored is read back as the dialogs read it.
#include <string>
#include <vector>

#include "quillon/server/session_calls.h"
#include "rpcmain/free.h"
#include "server_test_support.h"

namespace server_test {
namespace {

using devtest::kAdmin;
using devtest::kAuthor;
using devtest::kSample;
using devtest::kSamplePassword;

constexpr std::int32_t kAdministrators = 1;
constexpr std::int32_t kAuthors = 2;

class UserCallsTest : public devtest::CDevServerTest {
 protected:
  UserCallsTest() {
    ghLoginContext = SContextHandle{};
    EXPECT_TRUE(oRpcLogin(mAdmin, L"admin", devtest::sEncoded(kSamplePassword).c_str(), mAdmin));
  }
  // The author on a log-on context of his own, beside the administrator.
  void LogOnAuthor() { EXPECT_EQ(devtest::iLogOn(mAuthorContext, L"author", kSamplePassword), kAuthor); }
  std::vector<std::wstring> vUserTexts() {
    std::vector<std::wstring> texts;
    SUserList* users = nullptr;
    EXPECT_TRUE(oRpcUserList(mAdmin, nullptr, users));
    DeleteRpcUserList guard(users);
    for (std::int32_t i = 0; users != nullptr && i < users->miCount; ++i) {
      const SUser& user = users->pItems()[i];
      texts.push_back(std::to_wstring(user.miId) + L" " + rpcmain::sTextOf(user.mpwText1) + L"|" +
                      rpcmain::sTextOf(user.mpwText2) + L"|" + rpcmain::sTextOf(user.mpwText3) + L" flags " +
                      std::to_wstring(user.miNumber1) + L" groups " + std::to_wstring(user.miNumber2) +
                      L" projects " + std::to_wstring(user.miNumber3));
    }
    return texts;
  }
  std::vector<std::wstring> vGroupTexts(const SGroupList* groups) {
    std::vector<std::wstring> texts;
    for (std::int32_t i = 0; groups != nullptr && i < groups->miCount; ++i) {
      const SGroup& group = groups->pItems()[i];
      texts.push_back(std::to_wstring(group.miId) + L" " + rpcmain::sTextOf(group.mpwName) + L" " +
                      rpcmain::sTextOf(group.mpwText3) + L"/" + rpcmain::sTextOf(group.mpwText4) + L"/" +
                      rpcmain::sTextOf(group.mpwText5) + L" users " + std::to_wstring(group.miNumber1) +
                      L" projects " + std::to_wstring(group.miNumber2) + (group.mbFlag ? L" marked" : L""));
    }
    return texts;
  }
  CShownBoxes mShown;
  SSessionContext mAdmin{0, kSample, eLangEnglish, 0};
  SContextHandle mAuthorContext{};
};

TEST_F(UserCallsTest, UsersAreCreatedChangedDeactivatedAndDeletedAsStored) {
  EXPECT_EQ(vUserTexts(), (std::vector<std::wstring>{
                              L"1 Administrator|admin|admin@localhost flags 0 groups 1 projects 2",  // Sample and Handbook
                              L"2 Sample Author|author|author@localhost flags 0 groups 1 projects 1"}));
  const std::string password = devtest::sEncoded("Editor-Secret-1");
  SUserInput editor{0, const_cast<wchar_t*>(L"editor"), const_cast<wchar_t*>(L"Ed Itor"), nullptr,
                    const_cast<char*>(password.c_str()), 0, nullptr};
  SUserList* users = nullptr;
  ASSERT_TRUE(oRpcUserList(mAdmin, &editor, users));
  ASSERT_EQ(users->miCount, 3);
  const std::int32_t editorId = users->pItems()[2].miId;
  FreeRpcUserList(users);

  // Absent texts keep what is stored; flag 1 deactivates the user.
  SUserInput change{editorId, nullptr, nullptr, const_cast<wchar_t*>(L"ed@localhost"), nullptr, 1, nullptr};
  ASSERT_TRUE(oRpcUserList(mAdmin, &change, users));
  FreeRpcUserList(users);
  EXPECT_EQ(vUserTexts().back(), std::to_wstring(editorId) + L" Ed Itor|editor|ed@localhost flags 1 groups 0 projects 0");
  SContextHandle editorContext{};
  std::wstring refused;
  EXPECT_EQ(devtest::iLogOn(editorContext, L"editor", "Editor-Secret-1", eLangEnglish, &refused), 0);
  EXPECT_EQ(refused, L"The user name or the password is wrong.");

  SUserInput removal{editorId, nullptr, nullptr, nullptr, nullptr, 0, nullptr};
  ASSERT_TRUE(oRpcUserList(mAdmin, &removal, users));
  EXPECT_EQ(users->miCount, 2);
  FreeRpcUserList(users);
  EXPECT_TRUE(mShown.rvShown().empty());
}

TEST_F(UserCallsTest, AUserWithoutServerAdministrationChangesOnlyHisOwnRecordButItsFlags) {
  LogOnAuthor();
  const SSessionContext author{kAuthor, kSample, eLangEnglish, 0};
  SUserList* users = nullptr;
  SUserInput own{kAuthor, nullptr, nullptr, const_cast<wchar_t*>(L"me@localhost"), nullptr, 1, nullptr};
  EXPECT_TRUE(oRpcUserList(author, &own, users));
  FreeRpcUserList(users);
  EXPECT_EQ(vUserTexts().back(), L"2 Sample Author|author|me@localhost flags 0 groups 1 projects 1");

  SUserInput other{kAdmin, nullptr, nullptr, const_cast<wchar_t*>(L"x@localhost"), nullptr, 0, nullptr};
  EXPECT_FALSE(oRpcUserList(author, &other, users));
  FreeRpcUserList(users);
  ASSERT_EQ(mShown.rvShown().size(), 1u);
  EXPECT_EQ(mShown.rvShown()[0].sText, L"This needs server administration.");
}

TEST_F(UserCallsTest, GroupsWithTheirRightsMembersAndUsersAsStored) {
  SGroupList* groups = nullptr;
  ASSERT_TRUE(oRpcGroupList(mAdmin, nullptr, groups));
  EXPECT_EQ(vGroupTexts(groups), (std::vector<std::wstring>{L"1 Administrators Delete/Delete/Delete users 1 projects 2 marked",
                                                            L"2 Authors Release/Create/Edit users 1 projects 1"}));
  FreeRpcGroupList(groups);

  // The authors get the administrator as a member and other rights.
  const std::vector<int> memberIds{kAdmin, kAuthor};
  SIntList* members = MakeRpcIntArray(memberIds);
  DeleteRpcIntArray freeMembers(members);
  SGroupInput authors{kAuthors, const_cast<wchar_t*>(L"Authors"), nullptr, SUserRights{false, true, 6, 4, 5, 6},
                      members};
  ASSERT_TRUE(oRpcGroupList(mAdmin, &authors, groups));
  EXPECT_EQ(vGroupTexts(groups)[1], L"2 Authors Edit/Read/None users 2 projects 1 marked");
  FreeRpcGroupList(groups);

  SGroupDetails details{};
  ASSERT_TRUE(oRpcGetGroup(mAdmin, kAuthors, details));
  EXPECT_FALSE(details.mbFlag);
  EXPECT_TRUE(details.mRights.mbReviewWorkflowStatus);
  EXPECT_EQ(details.mRights.miGraphics, 5);
  ASSERT_NE(details.mpList1, nullptr);
  EXPECT_EQ(details.mpList1->miCount, 7);
  EXPECT_EQ(rpcmain::sTextOf(details.mpList1->pItems()[6].mpwName), L"None");
  ASSERT_NE(details.mpList2, nullptr);
  EXPECT_EQ(details.mpList2->miCount, 2);
  ASSERT_NE(details.mpIds, nullptr);
  EXPECT_EQ(std::vector<int>(details.mpIds->pItems(), details.mpIds->pItems() + details.mpIds->miCount), memberIds);
  RpcFreeValue(details);
  ASSERT_TRUE(oRpcGetGroup(mAdmin, kAdministrators, details));
  EXPECT_TRUE(details.mbFlag) << "level 0 is offered to the administrators only";
  RpcFreeValue(details);

  SIdNameList* users = nullptr;
  ASSERT_TRUE(oRpcGetGroupUsers(mAdmin, kAuthors, users));
  EXPECT_EQ(users->miCount, 2);
  FreeRpcIdNameList(users);

  // A new group (no project: no rights), its effective rights by id, its removal.
  SGroupInput reviewers{0, const_cast<wchar_t*>(L"Reviewers"), nullptr, SUserRights{false, false, 1, 1, 1, 1}, nullptr};
  ASSERT_TRUE(oRpcGroupList(mAdmin, &reviewers, groups));
  ASSERT_EQ(groups->miCount, 3);
  const std::int32_t reviewersId = groups->pItems()[2].miId;
  FreeRpcGroupList(groups);
  for (const auto& [ids, expected] :
       std::vector<std::pair<std::vector<int>, std::vector<std::wstring>>>{
           {{reviewersId}, {std::to_wstring(reviewersId) + L" Reviewers None/None/None users 0 projects 0"}},
           {{}, {}}}) {
    ASSERT_TRUE(oRpcGetEffectiveRights(mAdmin, ids, groups));
    EXPECT_EQ(vGroupTexts(groups), expected);
    FreeRpcGroupList(groups);
  }
  SGroupInput removal{reviewersId, nullptr, nullptr, SUserRights{}, nullptr};
  ASSERT_TRUE(oRpcGroupList(mAdmin, &removal, groups));
  EXPECT_EQ(groups->miCount, 2);
  FreeRpcGroupList(groups);
  EXPECT_TRUE(mShown.rvShown().empty());
}

TEST_F(UserCallsTest, TheUserPropertiesReadTheGroupsAndRightsOfTheEditedUser) {
  CShownBoxes german(eLangGerman);
  const SSessionContext edited{kAuthor, kSample, eLangGerman, 0};  // the caller's record with the edited user
  SStringList* names = nullptr;
  ASSERT_TRUE(oRpcGetMemberList(edited, names));
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->miCount, 1);
  EXPECT_EQ(rpcmain::sTextOf(names->pItems()[0]), L"Authors");
  FreeRpcStringList(names);

  SGroupList* rights = nullptr;
  ASSERT_TRUE(oRpcGetUserGroupRights(edited, rights));
  EXPECT_EQ(vGroupTexts(rights), (std::vector<std::wstring>{L"1 Sample Freigeben/Anlegen/Bearbeiten users 0 projects 0 marked"}));
  FreeRpcGroupList(rights);
  EXPECT_TRUE(german.rvShown().empty());
}

TEST_F(UserCallsTest, TheServerAdministrationSeesSessionsEndsOneAndLocksTheDatabase) {
  LogOnAuthor();
  SSessionInfoList* sessions = nullptr;
  ASSERT_TRUE(oRpcGetSessions(mAdmin, sessions));
  ASSERT_EQ(sessions->miCount, 2);
  EXPECT_EQ(rpcmain::sTextOf(sessions->pItems()[1].mpwName), L"Sample Author");
  EXPECT_GT(sessions->pItems()[1].mdTime, 0);
  RpcFreeValue(sessions);

  const SSessionContext author{kAuthor, kSample, eLangEnglish, 0};
  bool locked = true;
  EXPECT_FALSE(oRpcLockDatabase(author, true, locked)) << "needs server administration";
  ASSERT_TRUE(oRpcEndSession(mAdmin, kAuthor));
  SUserRights rights{};
  EXPECT_FALSE(oRpcGetUserRights(author, rights));
  ASSERT_EQ(mShown.rvShown().size(), 2u);
  EXPECT_EQ(mShown.rvShown()[1].sText, L"You are not logged on.");

  // Locked against everybody but the administrator; reading leaves the state as it is.
  locked = true;
  ASSERT_TRUE(oRpcLockDatabase(mAdmin, true, locked));
  locked = false;
  ASSERT_TRUE(oRpcLockDatabase(mAdmin, false, locked));
  EXPECT_TRUE(locked);
  std::wstring refused;
  EXPECT_EQ(devtest::iLogOn(mAuthorContext, L"author", kSamplePassword, eLangEnglish, &refused), 0);
  EXPECT_EQ(refused, L"The database is locked.");
  locked = false;
  ASSERT_TRUE(oRpcLockDatabase(mAdmin, true, locked));
  LogOnAuthor();
}

}  // namespace
}  // namespace server_test
