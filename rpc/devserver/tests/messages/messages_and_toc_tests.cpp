// Server messages per user (seeded here, acknowledged by id) and the TOC
// status through our client stubs against the running sample server.
#include "dev_server_fixture.h"

#include "rpcmain/free.h"

#include <sqlite3.h>

#include <cstdlib>
#include <vector>

namespace devtest {
namespace {

class MessagesAndTocTest : public CDevServerTest {
 protected:
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }
  std::int64_t iTocStatus() {
    sqlite3* db = nullptr;
    sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT status FROM tocs ORDER BY id LIMIT 1", -1, &statement, nullptr);
    const std::int64_t status = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return status;
  }
  // Sends the ids as the user; the ids of the messages left.
  std::vector<std::int32_t> Acknowledge(std::int32_t userId, const std::vector<std::int32_t>& ids) {
    SIntList* sent = nullptr;
    if (!ids.empty()) {
      sent = static_cast<SIntList*>(std::calloc(1, RpcListBytes<std::int32_t>(ids.size())));
      sent->miCount = static_cast<std::int32_t>(ids.size());
      std::copy(ids.begin(), ids.end(), sent->pItems());
    }
    const SSessionContext session = Session(userId);
    SServerMessageList* left = nullptr;
    wchar_t* error = nullptr;
    EXPECT_TRUE(ZERAN_GetServerMessages(&session, sent, false, &left, &error)) << sTake(error);
    std::free(sent);
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; left && i < left->miCount; ++i) {
      out.push_back(left->pItems()[i].miNumber1);
      if (left->pItems()[i].miNumber1 == 1) {
        EXPECT_EQ(left->pItems()[i].miNumber3, kSample) << "the project named by the title";
        EXPECT_STREQ(left->pItems()[i].mpwText2, L"checked in");
      }
    }
    FreeRpcServerMessages(left);
    return out;
  }
};

TEST_F(MessagesAndTocTest, MessagesPerUserAcknowledgedById) {
  SContextHandle admin{}, author{};
  ASSERT_EQ(iLogOn(admin, L"admin", kSamplePassword), kAdmin);
  ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
  Sql("INSERT INTO server_messages (id, kind, user_id, title, text, time) VALUES"
      " (1, 40241, 2, 'Sample', 'checked in', 46000.5), (2, 42002, 2, 'Sample', 'changed', 46001),"
      " (3, 40240, 2, '', 'released', 46002), (4, 40240, 1, '', 'for the admin', 46003)");
  EXPECT_EQ(Acknowledge(kAuthor, {}), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(Acknowledge(kAuthor, {2, 4}), (std::vector<std::int32_t>{1, 3})) << "another user's message stays";
  EXPECT_EQ(Acknowledge(kAdmin, {}), (std::vector<std::int32_t>{4, 101, 102, 103, 104}));  // and the sample's
}

TEST_F(MessagesAndTocTest, TheTocStatusIsSetAndTakenAway) {
  SContextHandle author{};
  ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
  const SSessionContext session = Session(kAuthor);
  Sql("UPDATE tocs SET status = 4");
  wchar_t* error = nullptr;
  std::int32_t toc = 0;
  {
    sqlite3* handle = nullptr;
    sqlite3_open((mFolder.rPath() / "server.db").c_str(), &handle);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, "SELECT id FROM tocs ORDER BY id LIMIT 1", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) toc = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(handle);
  }
  ASSERT_NE(toc, 0);
  EXPECT_FALSE(ZERAN_SetTocStatus(&session, toc, 8, L"", L"", &error)) << "without the workflow flag";
  sTake(error);
  Sql("UPDATE group_rights SET review_workflow = 1 WHERE group_id IN (SELECT group_id FROM group_members WHERE user_id = " +
      std::to_string(kAuthor) + ")");
  EXPECT_TRUE(ZERAN_SetTocStatus(&session, toc, static_cast<std::int32_t>(0x80000004u), L"", L"", &error)) << sTake(error);
  EXPECT_EQ(iTocStatus(), 0);
  EXPECT_TRUE(ZERAN_SetTocStatus(&session, toc, 8, L"", L"", &error)) << sTake(error);
  EXPECT_EQ(iTocStatus(), 8);
  EXPECT_FALSE(ZERAN_SetTocStatus(&session, 9999, 8, L"", L"", &error));
  EXPECT_EQ(sTake(error), L"The TOC does not exist.");
}

}  // namespace
}  // namespace devtest
