// Publication database connections, progress records and the publication
// list against a PostgreSQL server started for this program, reached through
// the SQL Server setting.
#include <gtest/gtest.h>

#include <memory>

#include "database/database.h"
#include "database/db_cases.h"
#include "database/db_fixture.h"
#include "database/db_peek.h"
#include "fundel/cipher.h"
#include "library/message_ids.h"
#include "pg_environment.h"

namespace {
// Runs the connection, progress and publication list checks against a new PostgreSQL database for
// each test. SetUp makes the database through a short-lived admin connection and then connects
// mInspect to it. The tests pass the text from sSetting to the code under test, which opens
// connections of its own, while the case functions also get mInspect on the same database. Without
// a server each test is skipped.
class PgPressel : public PresselDb {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once, so neither the base set-up nor a connection is tried
    // while gpServer is null.
    if (!gpServer) GTEST_SKIP() << gsSkip;
    PresselDb::SetUp();
    // Each test works in a database of its own.
    static int count = 0;
    // The counter keeps names apart within one process and the process id between processes: the
    // third test of process 4711 gets pressel4711_3. The prefix is lower case because PostgreSQL
    // folds unquoted names, and current_database() is later compared with this text.
    msDatabase = "pressel" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    CDBCoreW admin;
    admin.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
    admin.Execute("CREATE DATABASE " + msDatabase);
    admin.Disconnect();
    mInspect.Connect(gpServer->sConnection(msDatabase).c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
  }
  // The SQL Server setting: connection string, user, encoded password.
  std::string sSetting(const std::string& password = CTestPgServer::kPassword) const {
    return gpServer->sConnection(msDatabase) + "|" + CTestPgServer::kUser + "|" + sEncodeText(password);
  }
  std::string msDatabase;
};

TEST_F(PgPressel, ServerCoreWithItsOptions) {
  const std::string file = msDir + "/pub.db";
  {
    CDBCoreW create;
    create.Connect(("DRIVER=libsqlite3odbc.so;Database=" + file + ";").c_str(), "", "");
  }
  std::vector<CDBCoreW*> cores;
  std::vector<CDBOrmListenerDBW*> listeners;
  // Given both a file and a server setting, the call puts two cores in the list, the file's first
  // and the server's second, and returns the second. The 998 comes back as the multi-insert
  // length.
  CDBCoreW* core = pCCreateDBCore(sToWString(file), L"", sToWString(sSetting()), 998, &cores, &listeners);
  ASSERT_NE(core, nullptr);
  ASSERT_EQ(cores.size(), 2u);
  EXPECT_EQ(listeners.size(), 2u);
  EXPECT_EQ(cores[0]->eGetDBType(), eDBTypeAccess);
  EXPECT_EQ(cores[1], core) << "the SQL Server core is returned";
  EXPECT_NE(dynamic_cast<CDBSQLW*>(core), nullptr);
  // The type follows the setting that was used, not the server that answers, so a PostgreSQL
  // connection reports SQL Server here.
  EXPECT_EQ(core->eGetDBType(), eDBTypeSQLServer);
  EXPECT_TRUE(core->oUsesNForVarchar());
  EXPECT_EQ(core->uGetMultiInsertLen(), 998u);
  EXPECT_EQ(SPresselCorePeek::iCommandTimeout(*core), 0) << "no limit";
  EXPECT_EQ(core->sGetSingleRslt(L"SELECT current_database()"), sToWString(msDatabase));
  EXPECT_TRUE(mpRecorder->mvEvents.empty());
  // The listeners and cores handed out through the two lists are deleted here by the caller.
  for (CDBOrmListenerDBW* l : listeners) delete l;
  for (CDBCoreW* c : cores) {
    c->Disconnect();
    delete c;
  }

  // A one-field setting is the connection string itself.
  const std::string inline_ = gpServer->sConnection(msDatabase) + "UID=" + CTestPgServer::kUser +
                              ";PWD=" + CTestPgServer::kPassword + ";";
  std::unique_ptr<CDBCoreW> single(pCCreateDBCore(L"", L"", sToWString(inline_), 5, nullptr, nullptr));
  ASSERT_NE(single, nullptr);
  // A user named inside the connection string is not taken out into sUserID, which stays empty.
  EXPECT_EQ(single->rSGetConnectionData().sUserID, "");
  EXPECT_EQ(single->uGetSingleRslt(L"SELECT 7"), 7u);
  single->Disconnect();
}

TEST_F(PgPressel, FailedLoginGivesOneMajorLineWithoutThePassword) {
  EXPECT_EQ(pCCreateDBCore(L"", L"", sToWString(sSetting("wrong-secret")), 0, nullptr, nullptr), nullptr);
  const std::vector<std::wstring> majors = vTexts(MSG_MAJOR);
  ASSERT_EQ(majors.size(), 1u);
  // rfind with start 0 can match only at the very beginning, so this tests for a prefix.
  EXPECT_EQ(majors[0].rfind(L"pInitDBMain: ", 0), 0u);
  EXPECT_EQ(majors[0].find(L"wrong-secret"), std::wstring::npos) << sToString(majors[0]);
  EXPECT_EQ(uCount(MSG_MAJOR, pressel_msg::kConnectionStringRemoteDatabaseServer), 0u);
}

TEST_F(PgPressel, ProgressRows) {
  // The first connection text is empty here, so the cases have only the server setting to work
  // with.
  pressel_db_cases::CheckProgressCases(mInspect, "", sSetting());
  // The second connection text serves when the first is empty.
  CDBProgressForService record;
  record.Init("", "", sSetting(), L"/srv/Job", false);
  record.SetProgress(5, L"");
}

TEST_F(PgPressel, PublicationList) {
  pressel_db_cases::CheckFillPubCases(mInspect, L"", sToWString(sSetting()));
}
}  // namespace
