// The small members of the data set, supplements, BREX modules and the
// classes that must not be copied.
#include <gtest/gtest.h>

#include <type_traits>

#include "brex/brex.h"
#include "dataset/data_set.h"
#include "dataset/data_set_fixture.h"
#include "dataset/suppl_fixture.h"
#include "pubdb/db_publish.h"
#include "tags/tag_applic.h"

namespace small_members_data_set_test {

// Copies of these would share and delete the same owned objects.
static_assert(!std::is_copy_constructible_v<CPubDataSet> && !std::is_copy_assignable_v<CPubDataSet>);
// These checks run at compile time, so a class that becomes copyable or movable again stops the
// build before a test can run.
static_assert(!std::is_move_constructible_v<CPubDataSet>);
static_assert(!std::is_copy_constructible_v<CBrex> && !std::is_copy_assignable_v<CBrex>);
static_assert(!std::is_move_constructible_v<CBrex>);
static_assert(!std::is_copy_constructible_v<CTagModel> && !std::is_copy_assignable_v<CTagModel>);
// Models refer to their partners by address, so a model has to stay where it was built. Code that
// hands one on moves the owning pointer instead.
static_assert(!std::is_move_constructible_v<CTagModel> && !std::is_move_assignable_v<CTagModel>);
static_assert(!std::is_copy_constructible_v<CDBPublish>);
// A supplement holds its entities and attachments by value: copies are deep.
static_assert(std::is_copy_constructible_v<CSuppl> && std::is_copy_assignable_v<CSuppl>);

class SmallMembersDataSet : public data_set_test::DataSetTest {};

// These are the values before anything is added. The security class starts at 1, not 0, and
// oHasNoCSNs is phrased negatively, so it is true while the other content queries are false.
TEST_F(SmallMembersDataSet, NewDataSetState) {
  const CPubDataSet& set = rSet();
  EXPECT_EQ(set.uGetMaxSecClass(), 1u);
  EXPECT_TRUE(set.oIsApplClassic());
  EXPECT_FALSE(set.oHasTR());
  EXPECT_FALSE(set.oHasCGM());
  EXPECT_FALSE(set.oHasSuppl());
  EXPECT_FALSE(set.oHasCfgs());
  EXPECT_TRUE(set.oHasNoCSNs());
  // Unlike uGetCntCSN and uGetCntTR, whose first call returns 1, this one returns 0 on a new set.
  EXPECT_EQ(set.uGetCntIPPN(), 0u);
  EXPECT_FALSE(set.oHasApplModelAll1Both());
  EXPECT_FALSE(set.oHasApplModelAll1Other());
  EXPECT_EQ(set.uGetBrexCnt(), 0u);
  EXPECT_EQ(set.pCGetBrexDef(), nullptr);
  EXPECT_TRUE(set.rvGetMods().empty());
}

// Each of these calls advances its counter and returns the new value, so the order and number of
// calls matter, and a call added here would shift the later results.
TEST_F(SmallMembersDataSet, CountersOfEachKindCountApart) {
  EXPECT_EQ(rSet().uGetCntCSN(), 1u);
  for (DWORD kind = 0; kind < 9; ++kind) EXPECT_EQ(rSet().uGetCntTR(kind), 1u) << kind;
  // The loop has used up value 1 of every kind from 0 to 8. Kind 3 therefore goes on with 2 and
  // then 3, and the call for kind 4 in between does not disturb it.
  EXPECT_EQ(rSet().uGetCntTR(3), 2u);
  EXPECT_EQ(rSet().uGetCntTR(4), 2u);
  EXPECT_EQ(rSet().uGetCntTR(3), 3u);
  EXPECT_EQ(rSet().uGetCntCSN(), 2u) << "the CSN counter is apart from the TR counters";
}

// The "both" answer needs the two adders, whereas the "other" answer depends on the OTHER adder
// alone. The EMPTY adder by itself leaves both answers false.
TEST_F(SmallMembersDataSet, All1AddersOneByOne) {
  const struct {
    bool empty, other, both, hasOther;
  } cases[] = {
      {false, false, false, false},
      {true, false, false, false},
      {false, true, false, true},
      {true, true, true, true},
  };
  for (const auto& c : cases) {
    // The adders leave lasting marks, so each row needs a fresh set.
    CPubDataSet set;
    if (c.empty) set.AddApplEmptyAll1OnlyEMPTY();
    if (c.other) set.AddApplEmptyAll1OnlyOTHER();
    if (c.empty) set.AddApplEmptyAll1OnlyEMPTY();  // adding again changes nothing
    EXPECT_EQ(set.oHasApplModelAll1Both(), c.both) << c.empty << c.other;
    EXPECT_EQ(set.oHasApplModelAll1Other(), c.hasOther) << c.empty << c.other;
  }
}

// The constructor gets only a file head. Until the module is parsed, the date is 0, the name and
// the rules are empty, and it already counts as a start BREX but not as a final one.
TEST_F(SmallMembersDataSet, NewBrexBeforeItIsRead) {
  const CBrex brex(&rHead(L"brex.xml", L"X-A-00-00-00-00A-022A-D"));
  EXPECT_TRUE(brex.oIsStartBrex());
  EXPECT_FALSE(brex.oIsFinalBrex());
  EXPECT_FALSE(brex.oIsParsed());
  EXPECT_FALSE(brex.oHasBrexPLV());
  EXPECT_FALSE(brex.oIsBrexDefect());
  EXPECT_EQ(brex.uGetIssDate(), 0u);
  EXPECT_TRUE(brex.rsGetInfoname().empty());
  EXPECT_TRUE(brex.rmGetObjRules().empty());
}

class SmallMembersSuppl : public suppl_fixture::SupplRunTest {};

// All files are added before the single Collect call, and only then is each supplement looked up
// and parsed. The type is queried after oParse.
TEST_F(SmallMembersSuppl, OnlyTheTaTypeIsTa) {
  const struct {
    const char* file;
    const char* content;
    bool ta;
  } cases[] = {
      {"a.xml", "<dscontent><dstypeTA><dsdescription>D</dsdescription></dstypeTA></dscontent>", true},
      {"b.xml", "<dscontent><dstypeBTE><dsdescription>D</dsdescription></dstypeBTE></dscontent>", false},
      {"c.xml", "<dscontent><dsother/></dscontent>", false},
  };
  for (const auto& c : cases) {
    suppl_fixture::SDoc doc;
    doc.content = c.content;
    Add(c.file, doc.sText());
  }
  Collect();
  for (const auto& c : cases) {
    CSuppl& suppl = rSuppl(sToWString(c.file));
    CSuppl::oParse(&suppl);
    EXPECT_EQ(suppl.oIsTypeTA(), c.ta) << c.file;
    // The copy is taken after parsing and carries the type with it. Its file head is the same
    // pointer as in the source, so that object is shared, not duplicated.
    const CSuppl copy(suppl);
    EXPECT_EQ(copy.oIsTypeTA(), c.ta) << c.file;
    EXPECT_EQ(copy.pGetFileHead(), suppl.pGetFileHead());
  }
}

}  // namespace small_members_data_set_test
