// The data set's BREX modules: one per DMC, found by every fallback silently,
// also through the registry the run hands the business rules.
#include "../brex/brex_fixture.h"
#include "helpers/brex_registry.h"
#include "helpers/dm_key.h"

namespace data_set_brex_test {

// Adds two BREX files that share a DMC and expects the first alone to be kept, then looks it up
// through the data set and through the run's registry. Both ways must return the same object for
// inexact keys, and raise none of the fallback messages that modules get.
class DataSetBrexTest : public brex_fixture::BrexRunTest {};

TEST_F(DataSetBrexTest, DataSetBrexOnePerDmcFoundByFallbacksWithoutMessages) {
  const std::string first = brex_fixture::sBrex4("AAA", "", "");
  std::string second = first;
  // 17 is the length of issueNumber="001", so only the issue changes and both files keep one DMC.
  second.replace(second.find("issueNumber=\"001\""), 17, "issueNumber=\"002\"");
  Add("BREX-1.xml", first);
  Add("BREX-2.xml", second);
  Collect(false);
  CPubDataSet& set = *mRun.pCGetDataSet();
  ASSERT_EQ(set.rvGetBrexes().size(), 1u);
  const CBrex* brex = set.rvGetBrexes().front().get();
  EXPECT_EQ(set.pCFindBrexByFile(L"BREX-1.xml"), brex);
  EXPECT_EQ(set.pCFindBrexByFile(L"BREX-2.xml"), nullptr);
  const std::wstring dmc = brex->rsGetDMC();
  IBrexRegistry* registry = mRun.pGetBrexRegistry();
  ASSERT_NE(registry, nullptr);
  // Drops the messages of Collect, leaving those of the lookups.
  mListener.mvEvents.clear();
  for (const std::wstring& key : {L"*_" + dmc + L"_001_en", L"*_" + dmc + L"_009_de", L"P-E_" + dmc + L"_001_en",
                                  L"P-E_" + dmc + L"_009_*", L"*_" + dmc + L"_*_*"}) {
    EXPECT_EQ(set.pCFindBrexByDMC(key), brex) << sToString(key);
    EXPECT_EQ(registry->pCFindBrexByDMCNotConst(key), brex) << sToString(key);
  }
  EXPECT_EQ(set.pCFindBrexByDMC(L"*_OTHER_*_*"), nullptr);
  EXPECT_EQ(registry->pCFindBrexByDMCNotConst(L"*_OTHER_*_*"), nullptr);
  for (DWORD id : {36634u, 36636u, 36637u}) EXPECT_FALSE(mListener.oHas(MSG_WARN, id) || mListener.oHas(MSG_ERROR, id));
}

}  // namespace data_set_brex_test
