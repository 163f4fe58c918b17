// Module persistence on the PostgreSQL server: acts, files, status rows and
// reference links through the same table set.
#include <gtest/gtest.h>

#include "persist/persist_fixture.h"
#include "pg_new_database.h"

namespace persist_pg_test {
class PgPersist : public persist_test::PersistTest {
 protected:
  bool oConnect() override { return oConnectNewPgDatabase(mDb, "persist"); }
};

TEST_F(PgPersist, ModuleShownTwiceHasTwoActsAndOneFile) { CheckModuleShownTwice(); }
TEST_F(PgPersist, ReferenceGroupsWriteLinksPerTargetAct) { CheckReferenceGroups(); }
}  // namespace persist_pg_test
