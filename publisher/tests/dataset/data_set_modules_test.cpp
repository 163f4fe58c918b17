// The data set with analysed heads of modules of both schema generations.
#include "../module/mod_fixture.h"
#include "dataset/data_set.h"
#include "helpers/dm_key.h"

namespace data_set_modules_test {

// Takes one module of each schema generation through adding, lookup by key and a pooled parse,
// then uses the same two heads to register cautions and warnings. The heads come from real file
// texts, so their keys are made by sMakeDMKey and not written by hand.
class DataSetModulesTest : public mod_test::ModTest {
 protected:
  CPubDataSet& rSet() { return *mRun.pCGetDataSet(); }
};

TEST_F(DataSetModulesTest, DataSetModulesOfBothGenerationsParseInThePool) {
  CFileHead& head23 = rHead("DMC-AJ-A-32-10-00-01A-520A-A_003-00_EN-US.xml",
                            mod_test::sModule23({"descript", "<descript/>", "", "new"}));
  CFileHead& head41 = rHead("DMC-S1000DBIKE-AAA-D00-00-00-00AA-041A-D_002-01_EN-US.xml",
                            mod_test::sModule41({"descript", "<description/>", "", "new"}));
  CMod* module23 = rSet().pCAddModule(&head23, nullptr);
  CMod* module41 = rSet().pCAddModule(&head41, nullptr);
  ASSERT_NE(module23, nullptr);
  ASSERT_NE(module41, nullptr);
  EXPECT_EQ(rSet().pCFindModuleByDMC(sMakeDMKey(head23)), module23);
  EXPECT_EQ(rSet().pCFindModuleByDMC(sMakeDMKey(head41)), module41);
  // With two cores the modules are parsed in the pool, and gmpCPool must be null again once
  // ParseModules returns.
  mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(2);
  rSet().ParseModules();
  EXPECT_TRUE(module23->oIsParsed());
  EXPECT_TRUE(module41->oIsParsed());
  EXPECT_EQ(CMod::gmpCPool, nullptr);

  // The repository element of the head's generation names a duplicate id.
  CRecordingListener listener;
  // The pass with head23 registers c1 and w1 without a message; the pass with head41 meets them
  // again. Both expected texts therefore carry the element names of the second head's generation.
  for (CFileHead* head : {&head23, &head41}) {
    rSet().AddCaution(L"c1", L"one", *head);
    rSet().AddWarning(L"w1", L"one", *head);
  }
  std::vector<std::wstring> texts;
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.uId == 36750) texts.push_back(e.sText);
  const std::vector<std::wstring> expected = {L"cautionRepository: Following identNumber is used more than once: 'c1'",
                                              L"warningRepository: Following identNumber is used more than once: 'w1'"};
  EXPECT_EQ(texts, expected);
}

}  // namespace data_set_modules_test
