// Supplements in the publication database on SQLite.
#include "suppl_persist_cases.h"

namespace suppl_fixture {
TEST_F(SupplPersist, SupplPersistNormalRunWithoutResolvedReferenceWritesNothing) { CheckNormalRunWithoutResolvedReferenceWritesNothing(); }
TEST_F(SupplPersist, SupplPersistSupplementRunLinksStatusActsAndAttachment) { CheckSupplementRunLinksStatusActsAndAttachment(); }
TEST_F(SupplPersist, SupplPersistDefectiveAttachmentGetsNoRows) { CheckDefectiveAttachmentGetsNoRows(); }
TEST_F(SupplPersist, SupplPersistActLookupBindsCodesAndVariants) { CheckActLookupBindsCodesAndVariants(); }
}  // namespace suppl_fixture
