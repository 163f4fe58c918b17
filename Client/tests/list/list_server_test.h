// The fixture of the list tests against the sample development server: the
// user "author" logged on to the sample project, with the rights read.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "../tools/qt_app.h"
#include "dev_server_fixture.h"
#include "quillon/base/globals.h"
#include "quillon/server/session_calls.h"

namespace listtest {

class CSampleServerTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ghLoginContext = SContextHandle{};
    SSessionContext session{0, devtest::kSample, 2, 0};
    ASSERT_TRUE(oRpcLogin(session, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
    gSession = session;
    ASSERT_TRUE(oRpcGetUserRights(gSession, gUserRights));
  }
  // A statement on the server's database, beside the server.
  void RunSql(const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    sqlite3_close(db);
  }
};

}  // namespace listtest
