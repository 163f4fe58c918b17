// The assignment of input files to publications on the PostgreSQL server of
// this program, reached through the SQL Server setting as the host
// functions open it.
#include <gtest/gtest.h>

#include <memory>

#include "database/database.h"
#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "helpers/pub_db_fixture.h"
#include "pg_environment.h"
#include "pubdb/assign_cases.h"

namespace pg_part_assign_test {
class PgPartAssign : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gpServer) GTEST_SKIP() << gsSkip;
    static int count = 0;
    const std::string database = "assign" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    CDBCoreW admin;
    admin.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
    admin.Execute("CREATE DATABASE " + database);
    admin.Disconnect();
    const std::string setting = gpServer->sConnection(database) + "|" + CTestPgServer::kUser + "|" +
                                sEncodeText(CTestPgServer::kPassword);
    mpCore.reset(pCCreateDBCore(L"", L"", sToWString(setting), 0, nullptr, nullptr));
    ASSERT_NE(mpCore, nullptr);
    CreatePubDbRows(*mpCore);
  }
  void TearDown() override {
    if (mpCore) mpCore->Disconnect();
  }
  CHubReset mReset;
  std::unique_ptr<CDBCoreW> mpCore;
};

TEST_F(PgPartAssign, ByModulePublicationModuleAndModel) { assign_cases::ExpectAssignmentByHeads(*mpCore); }

TEST_F(PgPartAssign, ByDmcWithBoundValues) { assign_cases::ExpectAssignmentByDmc(*mpCore); }
}  // namespace pg_part_assign_test
