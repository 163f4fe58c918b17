// The wiring collector's rows on the PostgreSQL server: every wiring table
// read back through the same table set as on SQLite.
#include <gtest/gtest.h>

#include "pg_new_database.h"
#include "pubdb/electric_persist_cases.h"

namespace electric_pg_test {
class PgElectricPersist : public electric_persist_cases::ElectricPersistTest {
 protected:
  bool oConnect() override { return oConnectNewPgDatabase(mDb, "electric"); }
};

TEST_F(PgElectricPersist, EveryTableReadBack) { CheckEveryTableReadBack(); }
}  // namespace electric_pg_test
