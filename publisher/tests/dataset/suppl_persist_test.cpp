// Supplements in the publication database on SQLite.
#include "data_set_fixture.h"
#include "library/message_ids.h"
#include "suppl_persist_cases.h"

namespace suppl_fixture {
TEST_F(SupplPersist, SupplPersistNormalRunWithoutResolvedReferenceWritesNothing) { CheckNormalRunWithoutResolvedReferenceWritesNothing(); }
TEST_F(SupplPersist, SupplPersistSupplementRunLinksStatusActsAndAttachment) { CheckSupplementRunLinksStatusActsAndAttachment(); }
TEST_F(SupplPersist, SupplPersistDefectiveAttachmentGetsNoRows) { CheckDefectiveAttachmentGetsNoRows(); }
TEST_F(SupplPersist, SupplPersistActLookupBindsCodesAndVariants) { CheckActLookupBindsCodesAndVariants(); }

// A module with the database acts of its persisted versions.
class CSupplActsMod : public data_set_test::CDsMod {
 public:
  explicit CSupplActsMod(std::vector<DWORD> acts) : CDsMod(nullptr) { mvuDBActIDs = std::move(acts); }
};

// A resolved module reference links every act of the module; the file row
// takes the state folder of the run.
class SupplPersistResolved : public SupplPersist {
 protected:
  void Run(eCreation kind, const wchar_t* folder) {
    mJob.eType = kind;
    CSuppl& s = rChecked();
    CSupplActsMod module({11, 12, 13});
    auto& ref = const_cast<SRefCode&>(s.rvSGetRefDMs().front());
    ref.oResolved = true;
    ref.pCMod = &module;
    Persist(s);
    EXPECT_EQ(mDb.sGetSingleRslt(L"SELECT group_concat(ActID) FROM (SELECT ActID FROM Act2Suppl ORDER BY ActID)"),
              L"11,12,13");
    EXPECT_EQ(mDb.sGetSingleRslt(L"SELECT PFPath FROM PubFile WHERE PFTypeID = 11"), folder);
    EXPECT_EQ(vTexts(pressel_msg::kFollowingReferenceCouldNotLinked, MSG_ERROR).size(), 2u) << "the other two references: no lookup outside a supplement run";
  }
};

TEST_F(SupplPersistResolved, ReleaseRun) { Run(CREA_NEW, L"Release\\Suppl"); }
TEST_F(SupplPersistResolved, DraftRun) { Run(CREA_DRAFT, L"Draft\\Suppl"); }
}  // namespace suppl_fixture
