// Module persistence on the PostgreSQL server: acts, files, status rows and
// reference links through the same table set.
#include <gtest/gtest.h>

#include <unistd.h>

#include "persist/persist_fixture.h"
#include "pg_environment.h"

namespace persist_pg_test {
class PgPersist : public persist_test::PersistTest {
 protected:
  bool oConnect() override {
    if (!gpServer) return false;
    static int count = 0;
    const std::string database = "persist" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    CDBCoreW admin;
    admin.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
    admin.Execute("CREATE DATABASE " + database);
    admin.Disconnect();
    mDb.Connect(gpServer->sConnection(database).c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
    return true;
  }
};

TEST_F(PgPersist, ModuleShownTwiceHasTwoActsAndOneFile) { CheckModuleShownTwice(); }
TEST_F(PgPersist, ReferenceGroupsWriteLinksPerTargetAct) { CheckReferenceGroups(); }
}  // namespace persist_pg_test
