// The publication database schema and table set on the PostgreSQL server.
#include <gtest/gtest.h>

#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "pg_environment.h"
#include "fundel/numbers.h"
#include "pubdb/db_publish.h"
#include "pressel_test_helpers.h"
#include "publication/publication_fixture.h"
#include "pubdb/pubdb_cases.h"
#include "pubdb/pubdb_schema_readback.h"

namespace {
// Checks the publication database schema, the property and deletion queries and the writer's
// version fill on a PostgreSQL database made new for each test. mDb is the test's own connection:
// it creates the schema, seeds rows and reads results back. The later tests also build a server
// setting from mDb's connection data, so that the code under test reaches the same database over a
// second connection. Rows seeded through mDb must be in place before that code runs.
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
  // GoogleTest calls TearDown after a skipped SetUp too, so this also runs on a core that was
  // never connected.
  void TearDown() override { mDb.Disconnect(); }
  CDBCoreW mDb;
};

TEST_F(PgPubDb, SchemaSeedsAndRows) {
  // Both checks use the same database, so their order matters: the row check follows the one for
  // the schema and its seeds.
  pressel_pubdb_cases::CheckSchemaAndSeeds(mDb);
  pressel_pubdb_cases::CheckRowsThroughTabs(mDb);
}

// Columns, keys, indexes and rows as the server reports them after creation.
TEST_F(PgPubDb, ReadBack) {
  CreatePubDbSchema(mDb);
  pressel_pubdb_readback::ExpectReadBackGolden(mDb, "schema_postgresql.txt");
}
}  // namespace

namespace pubdb_pg_services {
// Properties through the SQL Server cast and the deletion queries through
// the SQL Server setting, on the server.
TEST_F(PgPubDb, PropertiesAndDeletionQueries) {
  CreatePubDbSchema(mDb);
  // The schema is created first, while the core still has the type it got on connecting; from here
  // on it acts as a SQL Server core.
  mDb.SetDBType(eDBTypeSQLServer);
  mDb.SetNForVarchar();
  mDb.Execute(L"INSERT INTO AppConf (Prop, Val) VALUES ('ServerEnv', 'test')");
  // Publication 2 has no file and publication 3 has one, which gives the file counts below their
  // different results.
  mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (2, 'B_de'), (3, 'A_de')");
  mDb.Execute(L"INSERT INTO PubFile (ID_PubFile, PubID) VALUES (10, 3)");
  CDBPublish writer(nullptr);
  writer.SetDBMain(&mDb);
  EXPECT_EQ(writer.sGetAppConf(L"ServerEnv"), L"test");
  // A property without a row reads as an empty string, not as an error.
  EXPECT_EQ(writer.sGetAppConf(L"None"), L"");
  // The test inserts nothing into AppInfo, so this value comes from the schema creation.
  EXPECT_EQ(writer.sGetAppInfo(L"DBVersion"), sGetPubDbVersion());

  const std::string setting = mDb.rSGetConnectionData().sConnection + "|" + CTestPgServer::kUser + "|" +
                              sEncodeText(CTestPgServer::kPassword);
  std::vector<SPubDeleteEntry> list;
  ASSERT_TRUE(CDBPublish::oPreDeleteAll(list, L"", L"", sToWString(setting)));
  ASSERT_EQ(list.size(), 2u);
  // A_de comes first although it has the higher ID and was inserted second, so the list does not
  // follow ID or insertion order.
  EXPECT_EQ(list[0].sInstPath, L"A_de");
  EXPECT_EQ(CDBPublish::uGetNFiles(L"", L"A_de", L"", L"", sToWString(setting)), 1u);
  EXPECT_EQ(CDBPublish::uGetNFiles(L"2", L"", L"", L"", sToWString(setting)), 0u);
  // An unknown publication gives 0xFFFFFFFF, which keeps it apart from a known one without files,
  // such as ID 2 with its 0.
  EXPECT_EQ(CDBPublish::uGetNFiles(L"", L"C_de", L"", L"", sToWString(setting)), 0xFFFFFFFFu);
}
}  // namespace pubdb_pg_services

namespace pubdb_pg_writer {
// The writer's set-up and the version fill on the server, reached through
// the SQL Server setting.
class CPubDbPgRun : public CPublicationRun {
 public:
  // Sets up a run for a new publication whose database settings carry the server setting, which is
  // how the writer finds the database.
  explicit CPubDbPgRun(const std::string& setting) : CPublicationRun(CREA_NEW, PUBENV_ZERAN, 0xFFFFFFFFu) {
    msDLLVersion = L"1.0.7.1";
    pCGetPubSetsNotConst()->rGetIniOutput().SetWebServer(L"srv");
    pCGetPubSetsNotConst()->rGetIniDatabase().SetSQLConn(sToWString(setting));
  }
};

TEST_F(PgPubDb, WriterStateAndVersionFill) {
  CreatePubDbSchema(mDb);
  mDb.Execute(L"INSERT INTO AppInfo (Prop, Val) VALUES ('AppServerName', 'SRV')");
  mDb.Execute(L"INSERT INTO AppConf (Prop, Val) VALUES ('ServerEnv', 'stage')");
  mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (5, 'P1_de')");
  // Two versions are both marked Latest: 13 is version 3 in state 20, and 14 is version 4 in state
  // 10. Init is expected to take 13 as the previous version and to hang 14 on it as mpCOther.
  mDb.Execute(L"INSERT INTO PubVersion (ID_PubVersion, PubID, Version, LifeCycID, Latest, PVRelID) VALUES "
              L"(13, 5, 3, 20, 1, 13), (14, 5, 4, 10, 1, 14)");
  const std::string setting = mDb.rSGetConnectionData().sConnection + "|" + CTestPgServer::kUser + "|" +
                              sEncodeText(CTestPgServer::kPassword);
  CHubReset reset;
  CPubDbPgRun run(setting);
  auto* writer = new CDBPublish(&run);
  // The run holds the writer from here on; the test does not delete it.
  run.SetDBPublish(writer);
  std::wstring modelic;
  writer->Init(false, false, false, modelic);
  ASSERT_NE(writer->pCGetPrevVersion(), nullptr);
  EXPECT_EQ(writer->pCGetPrevVersion()->muPubVersionID, 13u);
  ASSERT_NE(writer->pCGetPrevVersion()->mpCOther, nullptr);
  EXPECT_EQ(writer->pCGetPrevVersion()->mpCOther->muPubVersionID, 14u);
  EXPECT_EQ(writer->eGetServerEnv(), SERVERENV_STAGE);
  EXPECT_EQ(writer->uGetMaxRelVersion(), 3u);

  // Init has loaded the earlier versions by now. The fill then needs its order: connect, create
  // the table set, write the publication and version, finish the version, and only then read its
  // ID.
  writer->pCGetCore()->Connect();
  writer->rCreateTabs();
  writer->PersistPubAndVersion(45000, 20);
  writer->FinishVersion(false, false, false);
  const std::wstring versId = sGetStrW(writer->uGetPubVersionID());
  // The number follows the highest one of either state, 4 + 1 = 5, while VersionPrev names the
  // previous release, 3. mDb is a separate connection, and PostgreSQL shows it committed rows
  // only.
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT Version FROM PubVersion WHERE ID_PubVersion = " + versId), 5u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT VersionPrev FROM PubVersion WHERE ID_PubVersion = " + versId), 3u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM PubVersion WHERE Latest = 1"), 1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT PVMainActID FROM PubVersion WHERE ID_PubVersion = " + versId),
            writer->uGetMainActID());
  // One row is publication 5 from above, the other is there from the schema creation.
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Pub"), 2u) << "no second row for the publication";
  writer->DisconnectAll();
}
}  // namespace pubdb_pg_writer
