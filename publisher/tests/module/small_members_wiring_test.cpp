// The small members of the wiring rows: the range test, the three orders
// and what they make one set entry, and a new collector.
#include <gtest/gtest.h>

#include <set>
#include <type_traits>
#include <vector>

#include "pubdb/electric.h"
#include "pubdb/pubdb_rows_wiring.h"

namespace small_members_wiring_test {

// The collector and the element rows are held once; copies would share them.
static_assert(!std::is_copy_constructible_v<CElectric> && !std::is_move_constructible_v<CElectric>);
// These conditions are checked while compiling: a change that makes an element row copyable stops
// the build instead of failing a test.
static_assert(!std::is_copy_constructible_v<CDBElecWire> && !std::is_copy_assignable_v<CDBElecWire>);
static_assert(!std::is_copy_constructible_v<CDBElecEquip> && !std::is_copy_constructible_v<CDBElecHarness>);
// Value rows copy.
static_assert(std::is_copy_constructible_v<CDBElecAppRange> && std::is_copy_constructible_v<CDBElecAppConfig>);
// The test of the orders below relies on this, as it keeps links by value in a vector.
static_assert(std::is_copy_constructible_v<CDBElecAppRangeConfig>);

// Both bounds are inclusive: 2 to 5 lies inside 1 to 5 and inside itself. 0 to 5 fails at the
// lower bound and 2 to 6 at the upper one.
TEST(SmallMembersWiring, RangeInside) {
  const struct {
    int from, to, otherFrom, otherTo;
    bool inside;
  } cases[] = {
      {2, 5, 1, 5, true}, {2, 5, 2, 5, true}, {0, 5, 1, 5, false}, {2, 6, 1, 5, false},
  };
  for (const auto& c : cases) {
    const CDBElecAppRange range(c.from, c.to, nullptr), other(c.otherFrom, c.otherTo, nullptr);
    EXPECT_EQ(range.oIsInside(other), c.inside) << c.from << "," << c.to << " in " << c.otherFrom << "," << c.otherTo;
  }
}

TEST(SmallMembersWiring, OrdersAndSetEntries) {
  // The bounds 1 to 3 occur in two objects. The set compares what the pointers refer to, so four
  // pointers make three entries: 0-20, 1-3, 1-9. The expected list holds pointers, so it also asks
  // for r13, the one listed first, as the entry that stays.
  CDBElecAppRange r19(1, 9, nullptr), r13(1, 3, nullptr), r020(0, 20, nullptr), again13(1, 3, nullptr);
  const std::set<CDBElecAppRange*, CDBElecAppRange::SLess> ranges{&r19, &r13, &r020, &again13};
  EXPECT_EQ(std::vector<CDBElecAppRange*>(ranges.begin(), ranges.end()),
            (std::vector<CDBElecAppRange*>{&r020, &r13, &r19}))
      << "by from, then to; equal bounds are one entry";

  // The type "S" goes before "T" although its model "Z" and version "9" are the greater texts.
  // Among equal types and models "10" precedes "2", because the character 1 sorts before 2.
  CDBElecApplic v2(L"T", L"M", L"2"), v10(L"T", L"M", L"10"), same(L"T", L"M", L"10"), type(L"S", L"Z", L"9");
  const std::set<CDBElecApplic*, CDBElecApplic::SLess> applics{&v2, &v10, &same, &type};
  EXPECT_EQ(std::vector<CDBElecApplic*>(applics.begin(), applics.end()),
            (std::vector<CDBElecApplic*>{&type, &v10, &v2}))
      << "the type first; versions as texts, \"10\" before \"2\"";

  // The comparison heeds case: "A" and "a" are two entries, with the capital first, while the
  // second "A" falls together with the first.
  CDBElecAppConfig a(L"A"), lower(L"a"), twice(L"A");
  const std::set<CDBElecAppConfig*, CDBElecAppConfig::SLess> configs{&lower, &a, &twice};
  EXPECT_EQ(std::vector<CDBElecAppConfig*>(configs.begin(), configs.end()), (std::vector<CDBElecAppConfig*>{&a, &lower}));

  // Links: by the range object, then the configuration object; equal texts
  // of different objects are different links.
  CDBElecAppRange* rangeObjs[] = {&r13, &r19};
  // Both configurations hold the text "A", yet they must lead to separate links, since links go by
  // object and not by text.
  CDBElecAppConfig* configObjs[] = {&a, &twice};
  std::vector<CDBElecAppRangeConfig> links;
  for (CDBElecAppRange* range : rangeObjs)
    for (CDBElecAppConfig* config : configObjs) links.emplace_back(range, config);
  // Two ranges times two configurations make four links. The link without a configuration is the
  // fifth, and the next one repeats r13 with a, so the set must stay at five.
  links.emplace_back(&r13, nullptr);
  links.emplace_back(&r13, &a);
  std::set<const CDBElecAppRangeConfig*, CDBElecAppRangeConfig::SLess> linkSet;
  // Addresses are taken only once the vector is complete. Adding a link later could move the
  // elements and leave the set with dangling pointers.
  for (const CDBElecAppRangeConfig& link : links) linkSet.insert(&link);
  ASSERT_EQ(linkSet.size(), 5u) << "the same range and configuration objects are one link";
  // The addresses of the objects differ from build to build, so no fixed sequence can be expected.
  // Instead each neighbouring pair is checked for ascending order.
  const CDBElecAppRangeConfig* previous = nullptr;
  for (const CDBElecAppRangeConfig* link : linkSet) {
    if (previous) {
      // std::less gives a total order for pointers to unrelated objects, which the plain <
      // operator does not promise.
      const bool rangeFirst = std::less<const CDBElecAppRange*>()(previous->pCGetRange(), link->pCGetRange());
      const bool sameRange = previous->pCGetRange() == link->pCGetRange();
      EXPECT_TRUE(rangeFirst ||
                  (sameRange && std::less<const CDBElecAppConfig*>()(previous->pCGetConfig(), link->pCGetConfig())));
    }
    previous = link;
  }
}

// The collector is const, so these getters must work without filling anything first. They have to
// answer with empty lists and null pointers.
TEST(SmallMembersWiring, NewCollectorHasNoWiring) {
  const CElectric electric;
  EXPECT_FALSE(electric.oHasElectric());
  // This is a count, so false means zero.
  EXPECT_FALSE(electric.uGetCountWrngModules());
  EXPECT_TRUE(electric.rvGetApplics().empty());
  EXPECT_TRUE(electric.rvGetAppConfigs().empty());
  EXPECT_EQ(electric.pCGetNomenc(), nullptr);
  EXPECT_EQ(electric.pCGetConfig(), nullptr);
  EXPECT_EQ(electric.pCGetDataDesc(), nullptr);
  EXPECT_EQ(electric.pCGetDataDescDM(), nullptr);
}

}  // namespace small_members_wiring_test
