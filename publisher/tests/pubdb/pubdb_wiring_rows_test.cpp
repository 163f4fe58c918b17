// The wiring applicability rows' order and copies, and the column numbers.
#include <gtest/gtest.h>

#include "pubdb/pubdb_rows_wiring.h"

namespace pubdb_wiring_rows_tests {
TEST(PubDbWiringRows, OrderCopiesAndColumnNumbers) {
  CDBElecApplic a(L"T", L"M", L"1"), b(L"T", L"M", L"2"), c(L"T", L"N", L"0");
  // The pointers go in reversed, so only SLess can bring them into order. The second argument
  // outranks the third: T/M/1, T/M/2, then T/N/0.
  std::set<CDBElecApplic*, CDBElecApplic::SLess> applics{&c, &b, &a};
  EXPECT_EQ(std::vector<CDBElecApplic*>(applics.begin(), applics.end()), (std::vector<CDBElecApplic*>{&a, &b, &c}));

  // The ranges are added as 2-3, 1-10 and 1-9 and come back as 1-9, 1-10, 2-3, sorted by start and
  // then by end.
  const CDBElecAppRange* later = a.pCAddRange(2, 3);
  const CDBElecAppRange* high = a.pCAddRange(1, 10);
  const CDBElecAppRange* low = a.pCAddRange(1, 9);
  EXPECT_EQ(a.pCAddRange(1, 9), low) << "an equal range is the one held";
  std::vector<CDBElecAppRange*> ranges;
  a.TestGetRanges(ranges);
  EXPECT_EQ(ranges, (std::vector<CDBElecAppRange*>{const_cast<CDBElecAppRange*>(low), const_cast<CDBElecAppRange*>(high),
                                                   const_cast<CDBElecAppRange*>(later)}));
  EXPECT_EQ(low->pCGetParent(), &a);
  // The range 1-9 lies within 1-10 but not the other way round; the argument is the enclosing
  // range.
  EXPECT_TRUE(low->oIsInside(*high));
  EXPECT_FALSE(high->oIsInside(*low));
  CDBElecApplic copy(a);
  std::vector<CDBElecAppRange*> copied;
  copy.TestGetRanges(copied);
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_NE(copied[0], low) << "the copy has its own ranges";
  EXPECT_EQ(copied[0]->pCGetParent(), &copy);
  // A move hands over the same range objects, so the pointers equal those read from the copy, yet
  // each range must name its new owner as parent.
  CDBElecApplic moved(std::move(copy));
  std::vector<CDBElecAppRange*> movedRanges;
  moved.TestGetRanges(movedRanges);
  EXPECT_EQ(movedRanges, copied);
  EXPECT_EQ(movedRanges[0]->pCGetParent(), &moved);

  CDBElecAppConfig x(L"x"), y(L"y");
  std::set<CDBElecAppConfig*, CDBElecAppConfig::SLess> configs{&y, &x};
  EXPECT_EQ(*configs.begin(), &x);
  EXPECT_EQ(a.pCAddRangeConfig(low, &x), a.pCAddRangeConfig(low, &x)) << "the same range and configuration link once";
  EXPECT_NE(a.pCAddRangeConfig(low, &x), a.pCAddRangeConfig(high, &y));
  EXPECT_EQ(a.rvGetRangeConfs().size(), 2u);

  // The lookup is case-sensitive, and a name it does not hold, the empty one included, yields 0
  // instead of a column number.
  const std::pair<const wchar_t*, DWORD> names[] = {{L"WIRES_CIRCODE", 200}, {L"WIRES_MOD_VALUE", 210},
                                                    {L"ELECEQUIP_MOD_VALUE", 303}, {L"HARNESS_PNR", 402},
                                                    {L"wires_circode", 0}, {L"", 0}};
  for (const auto& [name, id] : names) EXPECT_EQ(uGetElecColID(name), id);
  EXPECT_EQ(gmElecColIDs.size(), 19u);
  CCritSect lock(&gmCSElectric);
}
}  // namespace pubdb_wiring_rows_tests
