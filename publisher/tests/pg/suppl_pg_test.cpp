// Supplements in the publication database on the PostgreSQL server: the same
// rows, act lookup and empty runs as on SQLite.
#include <gtest/gtest.h>

#include "dataset/suppl_persist_cases.h"
#include "pg_new_database.h"

namespace suppl_pg_test {
class PgSupplPersist : public suppl_fixture::SupplPersist {
 protected:
  bool oConnect() override { return oConnectNewPgDatabase(mDb, "suppl"); }
};

TEST_F(PgSupplPersist, NormalRunWithoutResolvedReferenceWritesNothing) { CheckNormalRunWithoutResolvedReferenceWritesNothing(); }
TEST_F(PgSupplPersist, SupplementRunLinksStatusActsAndAttachment) { CheckSupplementRunLinksStatusActsAndAttachment(); }
TEST_F(PgSupplPersist, DefectiveAttachmentGetsNoRows) { CheckDefectiveAttachmentGetsNoRows(); }
TEST_F(PgSupplPersist, ActLookupBindsCodesAndVariants) { CheckActLookupBindsCodesAndVariants(); }
}  // namespace suppl_pg_test
