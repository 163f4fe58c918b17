// The publication database schema and table set on the PostgreSQL server.
#include <gtest/gtest.h>

#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "pg_environment.h"
#include "pressel/db_publish.h"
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

namespace pubdb_pg_services {
// Properties through the SQL Server cast and the deletion queries through
// the SQL Server setting, on the server.
TEST_F(PgPubDb, PropertiesAndDeletionQueries) {
  CreatePubDbSchema(mDb);
  mDb.SetDBType(eDBTypeSQLServer);
  mDb.SetNForVarchar();
  mDb.Execute(L"INSERT INTO AppConf (Prop, Val) VALUES ('ServerEnv', 'test')");
  mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (2, 'B_de'), (3, 'A_de')");
  mDb.Execute(L"INSERT INTO PubFile (ID_PubFile, PubID) VALUES (10, 3)");
  CDBPublish writer;
  writer.SetDBMain(&mDb);
  EXPECT_EQ(writer.sGetAppConf(L"ServerEnv"), L"test");
  EXPECT_EQ(writer.sGetAppConf(L"None"), L"");
  EXPECT_EQ(writer.sGetAppInfo(L"DBVersion"), sGetPubDbVersion());

  const std::string setting = mDb.rSGetConnectionData().sConnection + "|" + CTestPgServer::kUser + "|" +
                              sEncodeText(CTestPgServer::kPassword);
  std::vector<SPubDeleteEntry> list;
  ASSERT_TRUE(CDBPublish::oPreDeleteAll(list, L"", L"", sToWString(setting)));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].sInstPath, L"A_de");
  EXPECT_EQ(CDBPublish::uGetNFiles(L"", L"A_de", L"", L"", sToWString(setting)), 1u);
  EXPECT_EQ(CDBPublish::uGetNFiles(L"2", L"", L"", L"", sToWString(setting)), 0u);
  EXPECT_EQ(CDBPublish::uGetNFiles(L"", L"C_de", L"", L"", sToWString(setting)), 0xFFFFFFFFu);
}
}  // namespace pubdb_pg_services
