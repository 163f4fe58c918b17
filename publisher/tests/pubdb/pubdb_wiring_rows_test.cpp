// The wiring applicability rows' order and copies, and the column numbers.
#include <gtest/gtest.h>

#include "pressel/pubdb_rows_wiring.h"

namespace pubdb_wiring_rows_tests {
TEST(PubDbWiringRows, OrderCopiesAndColumnNumbers) {
  CDBElecApplic a(L"T", L"M", L"1"), b(L"T", L"M", L"2"), c(L"T", L"N", L"0");
  std::set<CDBElecApplic*, CDBElecApplic::SLess> applics{&c, &b, &a};
  EXPECT_EQ(std::vector<CDBElecApplic*>(applics.begin(), applics.end()), (std::vector<CDBElecApplic*>{&a, &b, &c}));

  CDBElecAppRange low(1, 9, &a), high(1, 10, &a), later(2, 3, &a);
  a.msetRanges = {&later, &high, &low};
  EXPECT_EQ(*a.msetRanges.begin(), &low);
  low.IncrementFrom();
  EXPECT_EQ(low.miFrom, 2);
  CDBElecApplic copy(a);
  EXPECT_EQ(copy.msetRanges.size(), 3u);
  copy.msetRanges.clear();
  EXPECT_EQ(a.msetRanges.size(), 3u) << "the copy has its own sets";

  CDBElecAppConfig x(L"x"), y(L"y");
  std::set<CDBElecAppConfig*, CDBElecAppConfig::SLess> configs{&y, &x};
  EXPECT_EQ(*configs.begin(), &x);
  CDBElecAppRangeConfig first(&low, &x), second(&low, &x), third(&high, &y);
  std::set<CDBElecAppRangeConfig*, CDBElecAppRangeConfig::SLess> links{&first, &second, &third};
  EXPECT_EQ(links.size(), 2u) << "the same range and configuration link once";

  const std::pair<const wchar_t*, DWORD> names[] = {{L"WIRES_CIRCODE", 200}, {L"WIRES_MOD_VALUE", 210},
                                                    {L"ELECEQUIP_MOD_VALUE", 303}, {L"HARNESS_PNR", 402},
                                                    {L"wires_circode", 0}, {L"", 0}};
  for (const auto& [name, id] : names) EXPECT_EQ(uGetElecColID(name), id);
  EXPECT_EQ(gmElecColIDs.size(), 19u);
  CCritSect lock(&gmCSElectric);
}
}  // namespace pubdb_wiring_rows_tests
