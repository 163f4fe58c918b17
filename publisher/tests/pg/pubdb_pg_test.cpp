// The publication database schema and table set on the PostgreSQL server.
#include <gtest/gtest.h>

#include "pg_environment.h"
#include "pubdb/pubdb_cases.h"

namespace {
class PgPubDb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gpServer) GTEST_SKIP() << gsSkip;
    static int count = 0;
    const std::string database = "pubdb" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    CDBCoreW admin;
    admin.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
    admin.Execute("CREATE DATABASE " + database);
    admin.Disconnect();
    mDb.Connect(gpServer->sConnection(database).c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
  }
  void TearDown() override { mDb.Disconnect(); }
  CDBCoreW mDb;
};

TEST_F(PgPubDb, SchemaSeedsAndRows) {
  pressel_pubdb_cases::CheckSchemaAndSeeds(mDb);
  pressel_pubdb_cases::CheckRowsThroughTabs(mDb);
}
}  // namespace
