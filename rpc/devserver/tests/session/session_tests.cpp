// Connection, log-on, rights and projects through our client stubs against
// the running server with its sample.
#include "dev_server_fixture.h"

#include "rpcmain/free.h"

#include <sqlite3.h>

#include <map>

namespace devtest {
namespace {


using SessionTest = CDevServerTest;

// An unknown user, a missing user name and a wrong password get the same text, so the answer does
// not tell which names exist. The user name is compared without regard to case, and the language
// of the call picks the language of the error: 1 gives German, 2 English.
TEST_F(SessionTest, LogOnRightWrongAndUnknown) {
  struct SCase {
    const wchar_t* pwUser;
    std::string sPassword;
    std::int32_t iLanguage;
    std::int32_t iUserId;
    std::wstring sError;
  };
  const SCase cases[] = {
      {L"admin", kSamplePassword, 2, kAdmin, L""},
      {L"AUTHOR", kSamplePassword, 2, kAuthor, L""},
      {L"admin", "wrong", 2, 0, L"The user name or the password is wrong."},
      {L"nobody", kSamplePassword, 2, 0, L"The user name or the password is wrong."},
      {L"admin", "", 1, 0, L"Der Benutzername oder das Kennwort ist falsch."},
      {nullptr, kSamplePassword, 2, 0, L"The user name or the password is wrong."},
  };
  for (const SCase& c : cases) {
    SContextHandle context{};
    std::wstring error;
    // iLogOn returns the user's id, or 0 for a refused log-on.
    EXPECT_EQ(iLogOn(context, c.pwUser, c.sPassword, c.iLanguage, &error), c.iUserId) << c.sPassword;
    EXPECT_EQ(error, c.sError);
  }
}

TEST_F(SessionTest, TwoLogOnContextsAreTwoSessions) {
  SContextHandle first{}, second{};
  ASSERT_EQ(iLogOn(first, L"admin", kSamplePassword), kAdmin);
  ASSERT_EQ(iLogOn(second, L"author", kSamplePassword), kAuthor);
  // The server tells sessions apart by their context handle, so two log-ons must never share one.
  EXPECT_NE(first, second);
  EXPECT_EQ(iDiagnostic("sessions"), 2);
  // A session update on the other user's context is refused.
  const SSessionContext author = Session(kAuthor, kSample);
  EXPECT_FALSE(ZERAN_UpdateSession(first, &author));
  EXPECT_TRUE(ZERAN_UpdateSession(second, &author));
  // Releasing sets the caller's handle to null and ends just that session: the count falls from 2
  // to 1 while the first user stays logged on.
  ZERAN_ReleaseLoginContext(&second);
  EXPECT_TRUE(second.oIsNull());
  EXPECT_EQ(iDiagnostic("sessions"), 1);
}

// The session context is plain data that the caller fills in, so naming a user id in it proves
// nothing. Without a log-on of that user the server refuses the call, and the list pointer stays
// null.
TEST_F(SessionTest, CallsNeedALogOn) {
  const SSessionContext session = Session(kAuthor);
  SUserRights rights{};
  wchar_t* error = nullptr;
  EXPECT_FALSE(ZERAN_GetUserRights(&session, &rights, &error));
  EXPECT_EQ(sTake(error), L"You are not logged on.");
  SProjectList* list = nullptr;
  EXPECT_FALSE(ZERAN_ProjectList(&session, nullptr, &list, &error));
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(sTake(error), L"You are not logged on.");
}

// Reads the rights of a user who has to be logged on already. The checks are EXPECT because ASSERT
// returns without a value and so cannot stand in a function that returns one.
SUserRights Rights(std::int32_t userId, std::int32_t projectId) {
  const SSessionContext session = Session(userId, projectId);
  SUserRights rights{};
  wchar_t* error = nullptr;
  EXPECT_TRUE(ZERAN_GetUserRights(&session, &rights, &error));
  EXPECT_EQ(sTake(error), L"");
  return rights;
}

// One procedure both reads and changes: a null store only lists the projects, otherwise the change
// is made first and the list shows the state after it. The result maps each id to
// "name|description". A refused call gives no list and so an empty map, which callers tell from an
// empty server by ok and error.
std::map<std::int32_t, std::wstring> Projects(std::int32_t userId, const SProject* store = nullptr,
                                              std::wstring* error = nullptr, bool* ok = nullptr) {
  const SSessionContext session = Session(userId);
  SProjectList* list = nullptr;
  wchar_t* text = nullptr;
  const bool stored = ZERAN_ProjectList(&session, store, &list, &text);
  if (ok) *ok = stored;
  if (error) *error = sTake(text);
  DeleteRpcProjectList guard(list);
  std::map<std::int32_t, std::wstring> names;
  // The null check covers the refused call, where there is no list to walk.
  for (std::int32_t i = 0; list && i < list->miCount; ++i)
    names[list->pItems()[i].miId] = rpcmain::sTextOf(list->pItems()[i].mpwName) + L"|" +
                                    rpcmain::sTextOf(list->pItems()[i].mpwDescription);
  return names;
}

// The rights come from the user's groups in the given project. The author has levels 3, 2, 3, 4 in
// the sample project, and without a project all four fall to 6, the value for no groups. The
// administration right does not hang on the project: the admin keeps it in project 99 while losing
// the workflow right and the levels.
TEST_F(SessionTest, RightsOverTheGroupsOfTheProject) {
  SContextHandle admin{}, author{};
  ASSERT_EQ(iLogOn(admin, L"admin", kSamplePassword), kAdmin);
  ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
  struct SCase {
    std::int32_t iUser, iProject;
    SUserRights expected;
  };
  const SCase cases[] = {
      {kAdmin, kSample, {true, true, 1, 1, 1, 1}},
      {kAuthor, kSample, {false, false, 3, 2, 3, 4}},
      {kAuthor, 0, {false, false, 6, 6, 6, 6}},   // no project: no groups
      {kAdmin, 99, {true, false, 6, 6, 6, 6}},    // server administration stays
  };
  for (const SCase& c : cases) {
    const SUserRights r = Rights(c.iUser, c.iProject);
    // Both tuples must list the fields in the same order, as they are compared by position.
    EXPECT_EQ(std::tie(r.mbAdministration, r.mbReviewWorkflowStatus, r.miLevel1, r.miDocuments, r.miGraphics, r.miToc),
              std::tie(c.expected.mbAdministration, c.expected.mbReviewWorkflowStatus, c.expected.miLevel1,
                       c.expected.miDocuments, c.expected.miGraphics, c.expected.miToc))
        << c.iUser << " in " << c.iProject;
  }
}

// The steps build on each other: the project created here is renamed, then deleted, then deleted
// once more to get the refusal. The author's attempt in between must change nothing.
TEST_F(SessionTest, ProjectListReadCreateChangeDelete) {
  SContextHandle admin{}, author{};
  ASSERT_EQ(iLogOn(admin, L"admin", kSamplePassword), kAdmin);
  ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
  const auto sample = Projects(kAdmin);
  ASSERT_EQ(sample.size(), 2u);
  EXPECT_EQ(sample.at(kSample), L"Sample|The sample project of the development server");
  EXPECT_EQ(sample.at(kHandbook), L"Handbook|A project without rights for the authors");

  // Id 0 asks for a new project, any other id addresses an existing one. The casts are needed
  // because SProject holds its texts as non-const pointers.
  SProject created{0, 0, 1, const_cast<wchar_t*>(L"Zweites \u00c4"), const_cast<wchar_t*>(L"Second"), nullptr, 0, false};
  const auto afterCreate = Projects(kAdmin, &created);
  ASSERT_EQ(afterCreate.size(), 3u);
  // The map is ordered by id, so its last entry is the new project as long as new ids are higher
  // than the existing ones.
  const std::int32_t newId = afterCreate.rbegin()->first;
  EXPECT_EQ(afterCreate.at(newId), L"Zweites \u00c4|Second");

  SProject changed{newId, 0, 1, const_cast<wchar_t*>(L"Renamed"), nullptr, nullptr, 0, false};
  // A null description is stored as empty, so nothing follows the bar and the old "Second" is
  // gone.
  EXPECT_EQ(Projects(kAdmin, &changed).at(newId), L"Renamed|");

  std::wstring error;
  bool ok = true;
  SProject byAuthor{0, 0, 1, const_cast<wchar_t*>(L"Not mine"), nullptr, nullptr, 0, false};
  // A refusal returns no list at all, not the unchanged one, hence size 0 although the author can
  // read projects.
  EXPECT_EQ(Projects(kAuthor, &byAuthor, &error, &ok).size(), 0u);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, L"You may not change projects.");

  // The entry that deletes has the project's id but no name, and 0 in the third field where
  // creating and renaming have 1.
  SProject removed{newId, 0, 0, nullptr, const_cast<wchar_t*>(L""), nullptr, 0, false};
  EXPECT_EQ(Projects(kAdmin, &removed).count(newId), 0u);
  // The same entry again now names a missing project, which is an error and not a silent success.
  EXPECT_EQ(Projects(kAdmin, &removed, &error, &ok).size(), 0u);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, L"The project does not exist.");
  // The author sees both projects, also the Handbook in which the authors have no rights: the list
  // is not filtered by rights. It also shows that the delete left the other projects alone.
  EXPECT_EQ(Projects(kAuthor).size(), 2u);
}

// Rights, states and flags must follow the project named in the session, and must come from the
// database as it is now, since the rows are written while the server runs and the author is
// already logged on.
TEST_F(SessionTest, RightsAfterASessionUpdateAnswerForTheNewProject) {
  SContextHandle admin{}, author{};
  ASSERT_EQ(iLogOn(admin, L"admin", kSamplePassword), kAdmin);
  ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
  SProject created{0, 0, 1, const_cast<wchar_t*>(L"Other"), nullptr, nullptr, 0, false};
  const std::int32_t other = Projects(kAdmin, &created).rbegin()->first;
  // The author's group gets rights in the new project directly in the database.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
  // The running server uses the same file. With the timeout a locked database is waited for, up to
  // five seconds, instead of failing at once.
  sqlite3_busy_timeout(db, 5000);
  // Group 2 is the author's. Of the values after the project id, the 1 comes back below as the
  // workflow right and 5, 5, 4, 3 as the four levels. The second statement sets the states 16 and
  // 3 and the flags 4 that the loop expects.
  const std::string sql = "INSERT INTO group_rights VALUES (2, " + std::to_string(other) +
                          ", 0, 1, 5, 5, 4, 3); UPDATE projects SET state1 = 16, state2 = 3, flags = 4 WHERE id = " +
                          std::to_string(other);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  const SSessionContext moved = Session(kAuthor, other);
  // The update has to go through the author's own context, as another user's context is refused.
  EXPECT_TRUE(ZERAN_UpdateSession(author, &moved));
  const SUserRights r = Rights(kAuthor, other);
  EXPECT_EQ(std::tie(r.mbReviewWorkflowStatus, r.miLevel1, r.miDocuments, r.miGraphics, r.miToc),
            std::make_tuple(true, 5, 5, 4, 3));

  // 108 and 111 per project.
  struct SCase {
    std::int32_t iProject, iState1, iState2, iFlags;
  };
  // The sample project has a workflow (bit 0x10 of its first option word).
  for (const SCase& c : {SCase{kSample, 16, 0, 0}, SCase{other, 16, 3, 4}}) {
    const SSessionContext session = Session(kAuthor, c.iProject);
    // Starting at -1 shows that the call wrote the values: for the sample project two of the
    // expected results are 0, which an untouched zero would match.
    std::int32_t state1 = -1, state2 = -1, flags = -1;
    wchar_t* error = nullptr;
    EXPECT_TRUE(ZERAN_GetProjectState(&session, &state1, &state2, &error));
    EXPECT_TRUE(ZERAN_GetProjectFlags(&session, &flags, &error));
    EXPECT_EQ(std::tie(state1, state2, flags), std::tie(c.iState1, c.iState2, c.iFlags)) << c.iProject;
    EXPECT_EQ(error, nullptr);
  }
  // No project has the id 77; the call must fail with a text and not answer with empty flags.
  const SSessionContext missing = Session(kAuthor, 77);
  std::int32_t flags = 0;
  wchar_t* error = nullptr;
  EXPECT_FALSE(ZERAN_GetProjectFlags(&missing, &flags, &error));
  EXPECT_EQ(sTake(error), L"The project does not exist.");
}

TEST_F(SessionTest, NamesLanguagesDtdFolderKindAndVersionCheck) {
  SContextHandle author{};
  ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
  const SSessionContext session = Session(kAuthor, kSample);
  wchar_t* text = nullptr;
  wchar_t* error = nullptr;
  EXPECT_TRUE(ZERAN_GetUserName(&session, kAdmin, &text, &error));
  EXPECT_EQ(sTake(text), L"Administrator");
  EXPECT_FALSE(ZERAN_GetUserName(&session, 55, &text, &error));
  EXPECT_EQ(sTake(error), L"The user does not exist.");
  EXPECT_TRUE(ZERAN_GetProjectDtdFolder(&session, &text, &error));
  EXPECT_EQ(sTake(text), L"S1000D_XML_Schema");

  SLanguageList* languages = nullptr;
  EXPECT_TRUE(ZERAN_GetLanguages(&session, true, &languages, &error));
  DeleteRpcLanguages guard(languages);
  // Stops before the list is read through a null pointer.
  ASSERT_NE(languages, nullptr);
  EXPECT_EQ(languages->miCount, 3);
  EXPECT_EQ(languages->pItems()[0].miId, 1031);

  std::int32_t kind = 0;
  EXPECT_TRUE(ZERAN_GetDatabaseKind(&session, &kind));
  EXPECT_EQ(kind, 3);
  EXPECT_TRUE(ZERAN_Ping());
  EXPECT_TRUE(ZERAN_HeartBeat());

  SStringListA* list = nullptr;
  char* update = nullptr;
  char* question = nullptr;
  EXPECT_TRUE(ZERAN_CheckClientVersion(2, "1.0.0.0", &list, &update, &question));
  EXPECT_EQ(update, nullptr);  // no minimum version set: no update
  EXPECT_EQ(question, nullptr);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  // The row is added while the server runs, and the calls below already obey it, so the minimum
  // version is read for each check and not once at start-up.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO settings VALUES ('minimum_client_version', '2.1.0.0')", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // The minimum itself and anything newer pass; only a version below it is asked to update.
  for (const char* version : {"2.1.0.0", "3.0.0.0"}) {
    EXPECT_TRUE(ZERAN_CheckClientVersion(2, version, &list, &update, &question));
    EXPECT_EQ(update, nullptr) << version;
  }
  EXPECT_TRUE(ZERAN_CheckClientVersion(2, "2.0.9.0", &list, &update, &question));
  ASSERT_NE(update, nullptr);
  EXPECT_STREQ(update, "Setup.exe");
  EXPECT_STREQ(question, "This client is older than version 2.1.0.0. Install the update now?");
  // The returned texts belong to the caller, who frees them.
  std::free(update);
  std::free(question);
}

// The same session data is refused before the log-on and answered after it, so the log-on on the
// server decides and not what the caller sends.
TEST_F(SessionTest, UsersAndGroupsAsStored) {
  const SSessionContext session = Session(kAdmin);
  SIdNameList* users = nullptr;
  SIdNameList* groups = nullptr;
  wchar_t* error = nullptr;
  EXPECT_FALSE(ZERAN_GetUsersAndGroups(&session, &users, &groups, &error));
  EXPECT_FALSE(sTake(error).empty()) << "a log-on comes first";
  SContextHandle context{};
  ASSERT_EQ(iLogOn(context, L"admin", kSamplePassword), kAdmin);
  ASSERT_TRUE(ZERAN_GetUsersAndGroups(&session, &users, &groups, &error));
  DeleteRpcIdNameList freeUsers(users);
  DeleteRpcIdNameList freeGroups(groups);
  ASSERT_NE(users, nullptr);
  ASSERT_NE(groups, nullptr);
  // The counts are asserted first because the checks below read the second entry of each list.
  ASSERT_EQ(users->miCount, 2);
  EXPECT_EQ(users->pItems()[0].miId, kAdmin);
  EXPECT_EQ(users->pItems()[1].miId, kAuthor);
  EXPECT_FALSE(rpcmain::sTextOf(users->pItems()[1].mpwName).empty());
  ASSERT_EQ(groups->miCount, 2);
  EXPECT_EQ(rpcmain::sTextOf(groups->pItems()[1].mpwName), L"Authors");
}

// Nobody is logged on here, yet the answer is not the one about a missing log-on: an unbuilt
// procedure says so by its name before any session is looked at.
TEST_F(SessionTest, AProcedureNotAnsweredYetSaysSo) {
  const SSessionContext session = Session(kAdmin);
  wchar_t* error = nullptr;
  EXPECT_FALSE(ZERAN_Reserved27(&session, L"x", &error));
  EXPECT_EQ(sTake(error), L"ZERAN_Reserved27: not built yet");
}

}  // namespace
}  // namespace devtest
