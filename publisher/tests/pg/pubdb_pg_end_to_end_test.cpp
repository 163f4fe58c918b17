// Two versions of a list publication end to end on the PostgreSQL server
// reached through the SQL Server setting, and a fill killed at three steps.
#include <gtest/gtest.h>

#include <unistd.h>

#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "pg_environment.h"
#include "pubdb/pubdb_end_to_end.h"

namespace pubdb_pg_end_to_end {
using namespace pubdb_end_to_end;

// Gives each end-to-end scenario an empty PostgreSQL database and describes it in mDb in two
// forms: separate connection string, user and password, and one joined server setting. SetUp fills
// both before a test builds its SEndToEndScenario from mDb, and the shared check functions do the
// rest.
class PgPubDbEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gpServer) GTEST_SKIP() << gsSkip;
    static int count = 0;
    const std::string database = "pubdbe2e" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    CDBCoreW admin;
    admin.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
    admin.Execute("CREATE DATABASE " + database);
    admin.Disconnect();
    mDb.sConnect = gpServer->sConnection(database);
    mDb.sUser = CTestPgServer::kUser;
    mDb.sPassword = CTestPgServer::kPassword;
    CDBCoreW probe;
    probe.Connect(mDb.sConnect.c_str(), mDb.sUser.c_str(), mDb.sPassword.c_str());
    // The setting takes the connection string as a connected core reports it, not the text in
    // sConnect, so a probe has to connect first.
    mDb.sServerSetting = sToWString(probe.rSGetConnectionData().sConnection + "|" + CTestPgServer::kUser + "|" +
                                    sEncodeText(CTestPgServer::kPassword));
    probe.Disconnect();
  }
  // Resets the message hub when the fixture is built, before SetUp, and again when it is
  // destroyed.
  CHubReset mReset;
  SEndToEndDb mDb;
};

TEST_F(PgPubDbEndToEnd, SecondReleaseKeepsUserDataAndLeavesNothingOfTheFirst) {
  SEndToEndScenario scenario(mDb);
  CheckSecondRelease(scenario, false);
}

TEST_F(PgPubDbEndToEnd, KilledFillLeavesTheDatabaseAsItWasAndARerunCompletes) {
  SEndToEndScenario scenario(mDb);
  CheckKilledFill(scenario);
}

}  // namespace pubdb_pg_end_to_end
