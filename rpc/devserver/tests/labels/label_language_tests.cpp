// Labels and language versions through our client stubs: the refusals of
// the label requests, the language list of the dialogs and the check-out
// for translation that another user's check-out stops.
#include "dev_server_fixture.h"

#include "rpcmain/free.h"

#include <sqlite3.h>

namespace devtest {
namespace {

class LabelsAndLanguages : public CDevServerTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(iLogOn(mContext, L"author", kSamplePassword), kAuthor);
    ASSERT_EQ(iLogOn(mAdminContext, L"admin", kSamplePassword), kAdmin);
  }
  // The request's answer: the label names, or the error text.
  std::wstring sRequest(std::int32_t id, const wchar_t* name, const wchar_t* description,
                        std::int32_t userId = kAdmin) {
    SLabelInput input{id, const_cast<wchar_t*>(name), const_cast<wchar_t*>(description), 0, nullptr, false};
    SLabelList* labels = nullptr;
    wchar_t* error = nullptr;
    const SSessionContext session = Session(userId, kSample);
    const bool ok = ZERAN_LabelList(&session, &input, &labels, &error);
    DeleteRpcLabelList guard(labels);
    if (!ok) return sTake(error);
    std::wstring names;
    for (std::int32_t i = 0; labels != nullptr && i < labels->miCount; ++i)
      names += std::wstring(labels->pItems()[i].mpwName) + L";";
    return names;
  }
  SContextHandle mContext{}, mAdminContext{};
  SSessionContext mSession = Session(kAuthor, kSample);
};

TEST_F(LabelsAndLanguages, LabelRequests) {
  struct SCase {
    std::int32_t id;
    const wchar_t* name;
    const wchar_t* description;
    std::wstring answer;
  };
  const SCase cases[] = {
      {0, L"Base", L"", L"Base;"},
      {0, L"BASE", L"", L"Label 'BASE' already exists in this project."},
      {0, L"", L"", L"A label needs a name."},
      {1, L"base", L"renamed", L"base;"},  // its own name in another case
      {0, L"Second", L"", L"base;Second;"},
      {2, L"Base", L"", L"Label 'Base' already exists in this project."},
      {9, L"Other", L"", L"The label does not exist."},
      {1, nullptr, nullptr, L"Second;"},
  };
  for (const SCase& c : cases) EXPECT_EQ(sRequest(c.id, c.name, c.description), c.answer) << c.id;
  // The labels need level 1 of documents, graphics and TOCs; the author has 2, 3 and 4.
  EXPECT_EQ(sRequest(0, L"Third", L"", kAuthor), L"You do not have the rights for this in the project.");
}

TEST_F(LabelsAndLanguages, LanguagesOfTheDialogsAndOfTheProject) {
  SLanguageList* languages = nullptr;
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_GetLanguages(&mSession, false, &languages, &error));
  DeleteRpcLanguages guard(languages);
  ASSERT_EQ(languages->miCount, 3);
  EXPECT_EQ(languages->pItems()[1].miId, 2);
  EXPECT_EQ(std::wstring(languages->pItems()[1].mpwText1), L"English");
  EXPECT_EQ(std::wstring(languages->pItems()[1].mpwText2), L"en");
  SIntList* ids = nullptr;
  ASSERT_TRUE(ZERAN_GetLanguageIds(&mSession, &ids, &error));
  DeleteRpcPlainList<std::int32_t> idGuard(ids);
  ASSERT_EQ(ids->miCount, 3);
  EXPECT_EQ(ids->pItems()[0], 1);
  EXPECT_EQ(ids->pItems()[2], 3);
}

TEST_F(LabelsAndLanguages, TranslationCheckOutStopsAtAnotherUsersCheckOut) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO files (file_id, doclist_id, project_id, kind, name, language_id, issue,"
                         " checked_out_by) VALUES (8001, 9001, 1, 0, 'g.xml', 1031, 2, NULL),"
                         " (8002, 9001, 1, 0, 'g.xml', 1033, 1, NULL), (8003, 9002, 1, 0, 'h.xml', 1031, 2, NULL),"
                         " (8004, 9002, 1, 0, 'h.xml', 1033, 1, 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  struct SCase {
    std::int32_t original;
    bool ok;
    std::int32_t count, flags;
  };
  const SCase cases[] = {{9002, false, 0, 0}, {9001, true, 1, 4}};
  for (const SCase& c : cases) {
    std::int32_t id = c.original;
    SIntList* ids = static_cast<SIntList*>(std::calloc(1, RpcListBytes<std::int32_t>(1)));
    ids->miCount = 1;
    ids->pItems()[0] = id;
    SFileStatusList* files = nullptr;
    wchar_t* error = nullptr;
    EXPECT_EQ(ZERAN_CheckOutFiles(&mSession, true, ids, L"here", L"", &files, &error), c.ok) << c.original;
    std::free(ids);
    DeleteRpcFileStatusList guard(files);
    if (!c.ok) {
      EXPECT_EQ(sTake(error), L"A language version is checked out by another user.");
      continue;
    }
    ASSERT_EQ(files->miCount, c.count);
    EXPECT_EQ(files->pItems()[0].miNumber6, c.flags);
    EXPECT_EQ(files->pItems()[0].miNumber5, kAuthor);
    SFileStatusList* languages = nullptr;
    ASSERT_TRUE(ZERAN_GetFileLanguages(&mSession, SFileKey{true, c.original}, &languages, &error));
    DeleteRpcFileStatusList languageGuard(languages);
    ASSERT_EQ(languages->miCount, 2);
    EXPECT_EQ(languages->pItems()[0].miNumber6, 0);  // the German version is not behind
    EXPECT_EQ(languages->pItems()[1].miNumber6, 4);
  }
}

}  // namespace
}  // namespace devtest
