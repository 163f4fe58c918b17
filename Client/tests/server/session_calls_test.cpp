#include "quillon/server/session_calls.h"
#include "quillon/server/checkin_calls.h"
#include "quillon/server/file_calls.h"
#include <cstring>

#include "rpcmain/free.h"
#include "server_test_support.h"

namespace server_test {
namespace {

using devtest::kAdmin;
using devtest::kAuthor;
using devtest::kSample;
using devtest::kSamplePassword;

class SessionCallsTest : public devtest::CDevServerTest {
 protected:
  SessionCallsTest() { ghLoginContext = SContextHandle{}; }
  SSessionContext LogOn(const wchar_t* user) {
    SSessionContext session{0, kSample, eLangEnglish, 0};
    EXPECT_TRUE(oRpcLogin(session, user, devtest::sEncoded(kSamplePassword).c_str(), session));
    return session;
  }
  CShownBoxes mShown;
};

TEST_F(SessionCallsTest, LogOnStoresTheUserIdAndASecondLogOnReusesTheContext) {
  EXPECT_EQ(LogOn(L"admin").miUserId, kAdmin);
  const SContextHandle first = ghLoginContext;
  EXPECT_FALSE(first.oIsNull());
  EXPECT_EQ(LogOn(L"author").miUserId, kAuthor);
  EXPECT_EQ(ghLoginContext, first);
  EXPECT_TRUE(mShown.rvShown().empty());
  EXPECT_TRUE(oRpcUpdateSession(SSessionContext{kAuthor, 0, eLangEnglish, 0}));
}

TEST_F(SessionCallsTest, AWrongPasswordShowsTheServersTextInTheSessionLanguageAndKeepsTheUserId) {
  const std::pair<eLanguage, const wchar_t*> cases[] = {
      {eLangEnglish, L"The user name or the password is wrong."},
      {eLangGerman, L"Der Benutzername oder das Kennwort ist falsch."},
  };
  for (const auto& [language, text] : cases) {
    CShownBoxes shown(language);
    SSessionContext session{0, kSample, language, 0};
    EXPECT_FALSE(oRpcLogin(session, L"admin", devtest::sEncoded("wrong").c_str(), session));
    EXPECT_EQ(session.miUserId, 0);
    ASSERT_EQ(shown.rvShown().size(), 1u);
    EXPECT_EQ(shown.rvShown()[0].sText, text);
  }
}

TEST_F(SessionCallsTest, RightsAreReadAndResetWhenTheReadFails) {
  SUserRights rights{};
  EXPECT_TRUE(oRpcGetUserRights(LogOn(L"admin"), rights));
  EXPECT_TRUE(rights.mbAdministration);
  EXPECT_TRUE(mShown.rvShown().empty());

  rights = SUserRights{true, true, 1, 1, 1, 1};
  EXPECT_FALSE(oRpcGetUserRights(SSessionContext{0, kSample, eLangEnglish, 0}, rights));
  EXPECT_EQ(rights.mbAdministration, false);
  EXPECT_EQ(rights.mbReviewWorkflowStatus, false);
  for (const std::int32_t level : {rights.miLevel1, rights.miDocuments, rights.miGraphics, rights.miToc})
    EXPECT_EQ(level, 6);
  EXPECT_EQ(mShown.rvShown().size(), 1u);
}

TEST_F(SessionCallsTest, ProjectNamesDatabaseKindUsersAndGroupsOfTheSample) {
  gSession = LogOn(L"admin");
  std::map<int, std::wstring> names{{99, L"kept"}};
  EXPECT_TRUE(oGetProjectNames(names));
  EXPECT_EQ(names.count(kSample), 1u);
  EXPECT_FALSE(names[kSample].empty());
  EXPECT_EQ(names[99], L"kept");

  int kind = 0;
  EXPECT_TRUE(oRpcGetDatabaseKind(gSession, kind));
  EXPECT_EQ(kind, 3);

  std::vector<SClientIdName> users, groups;
  ASSERT_TRUE(oRpcGetUsersAndGroups(gSession, users, groups));
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1].iId, kAuthor);
  EXPECT_EQ(users[1].sName, L"Sample Author");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].sName, L"Administrators");
  EXPECT_TRUE(mShown.rvShown().empty());
  gSession = SSessionContext{};
}

TEST_F(SessionCallsTest, AProcedureTheServerDoesNotAnswerShowsItsText) {
  const SSessionContext session = LogOn(L"admin");
  // No ids go as a list of none: the server answers with and without ids.
  for (const std::vector<int>& ids : {std::vector<int>{}, std::vector<int>{1, 2}}) {
    SMissingRefList* missing = nullptr;
    EXPECT_TRUE(oRpcGetMissingRefs(session, ids, missing));
    FreeRpcMissingRefs(missing);
  }
  EXPECT_TRUE(mShown.rvShown().empty());
  int number = 0;
  EXPECT_FALSE(oRpcReserved61(session, SFileKey{true, 1}, number));
  ASSERT_EQ(mShown.rvShown().size(), 1u);
  EXPECT_EQ(mShown.rvShown()[0].sText, L"ZERAN_Reserved61: not built yet");
}

TEST_F(SessionCallsTest, AStoppedServerShowsTheBannerExceptToTheHeartbeat) {
  const SSessionContext session = LogOn(L"admin");
  EXPECT_TRUE(oRpcHeartBeat());
  mServer.iStop();
  ASSERT_EQ(devtest::BindLoopback(std::stoi(sClosedPort())), RPC_S_OK);
  EXPECT_FALSE(oRpcHeartBeat());
  EXPECT_TRUE(mShown.rvShown().empty());

  SUserRights rights{true, true, 1, 1, 1, 1};
  EXPECT_FALSE(oRpcGetUserRights(session, rights));
  EXPECT_EQ(rights.miDocuments, 6);
  std::map<int, std::wstring> names{{1, L"kept"}};
  EXPECT_FALSE(oGetProjectNames(names));
  EXPECT_EQ(names, (std::map<int, std::wstring>{{1, L"kept"}}));
  ASSERT_EQ(mShown.rvShown().size(), 1u) << "the lost server is said once";
  for (const SShownBox& box : mShown.rvShown())
    EXPECT_NE(box.sText.find(L"[Error Code 1722]"), std::wstring::npos);
  RpcBindingFree(&ghBinding);
}

}  // namespace
}  // namespace server_test

#include "quillon/server/server_calls.h"

namespace server_test {
namespace {

TEST_F(SessionCallsTest, TheStartUpCallsAnswerForTheSample) {
  const SSessionContext session = LogOn(L"admin");
  char* update = nullptr;
  char* error = nullptr;
  EXPECT_TRUE(oRpcCheckClientVersion(eLangEnglish, "1.0.0.0", update, error));
  std::free(update);
  std::free(error);

  wchar_t* name = nullptr;
  EXPECT_TRUE(oRpcGetUserName(session, kAdmin, name));
  EXPECT_NE(rpcmain::sTextOf(name), L"");
  std::free(name);

  int flags = -1;
  EXPECT_TRUE(oRpcGetProjectFlags(session, flags));
  EXPECT_NE(flags, -1);

  SStringList* lines = nullptr;
  EXPECT_TRUE(oRpcGetServerDiagnostics(lines));
  FreeRpcStringList(lines);
  EXPECT_TRUE(mShown.rvShown().empty());
}

TEST(VersionCheck, TheServersTextIsShownFreedAndCleared) {
  CShownBoxes shown;
  char* text = static_cast<char*>(std::malloc(8));
  std::memcpy(text, "Too old", 8);
  oShowVersionCheckError(text);
  EXPECT_EQ(text, nullptr);
  ASSERT_EQ(shown.rvShown().size(), 1u);
  EXPECT_EQ(shown.rvShown()[0].sText, L"Too old");
  oShowVersionCheckError(text);
  EXPECT_EQ(shown.rvShown().size(), 1u);
}

}  // namespace
}  // namespace server_test
