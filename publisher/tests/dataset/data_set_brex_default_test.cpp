// The default BREX of a run and the PLV check of the linked BREX modules.
#include "../brex/brex_fixture.h"
#include "helpers/brex_registry.h"
#include "library/message_ids.h"
#include "pressel/settings.h"
#include "toc/toc_file.h"
#include "toc/toc_test_xml.h"

namespace data_set_brex_default_test {

class DataSetMetaBrexTest : public brex_fixture::BrexRunTest {
 protected:
  DataSetMetaBrexTest() {
    CPubMainBase::gmVXInternalLog.mpRun = &mRun;
    CPubMainBase::gmVXInternalLog.Init(mDir.sPath("VXIntern.log"), true);
  }
  ~DataSetMetaBrexTest() override {
    CPubMainBase::gmVXInternalLog.mpRun = nullptr;
    CPubMainBase::gmVXInternalLog.CleanUp();  // no log file once the folder is gone
  }
  std::size_t uCount(DWORD id) const {
    std::size_t n = 0;
    for (const SMsgEvent& e : mListener.mvEvents) n += e.uId == id ? 1 : 0;
    return n;
  }
  void Check(bool withSecond, bool secondIsSystem, std::size_t warnings, bool logLine);
  std::string sLog() const {
    std::ifstream in(mDir.sPath("VXIntern.log"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// One case: BREX-A, and a second one as a user file after it or a system file
// before it (so the system file is the first candidate).
void DataSetMetaBrexTest::Check(bool withSecond, bool secondIsSystem, std::size_t warnings, bool logLine) {
  Add("BREX-A.xml", brex_fixture::sBrex4("AAA", "", ""));
  if (withSecond && secondIsSystem) AddSystem("BREX-0.xml", brex_fixture::sBrex4("SSS", "", ""));
  if (withSecond && !secondIsSystem) Add("BREX-B.xml", brex_fixture::sBrex4("BBB", "", ""));
  Collect();
  const CBrex* chosen = mRun.pCGetDataSet()->pCGetBrexDef();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(mRun.pGetBrexRegistry()->pCGetBrex(), chosen);  // what the modules' checks take
  EXPECT_EQ(chosen->rsGetFile(), L"BREX-A.xml");
  EXPECT_EQ(uCount(pressel_msg::kSeveralBREXFilesFoundFollowing), warnings);
  EXPECT_EQ(sLog().find("!LinkBrexes-Default!") != std::string::npos, logLine) << sLog();
}

TEST_F(DataSetMetaBrexTest, DataSetMetaDefaultOfOneBrex) { Check(false, false, 0, false); }
TEST_F(DataSetMetaBrexTest, DataSetMetaDefaultBesideASystemBrex) { Check(true, true, 1, false); }
TEST_F(DataSetMetaBrexTest, DataSetMetaDefaultOfTwoUserBrexes) { Check(true, false, 1, true); }

// Two BREX modules whose content does not parse: no default and no message.
TEST_F(DataSetMetaBrexTest, DataSetMetaNoDefaultOfUnparsedBrexModules) {
  Add("BREX-A.xml", brex_fixture::sNotWellFormed(brex_fixture::sBrex4("AAA", "", "")));
  Add("BREX-B.xml", brex_fixture::sNotWellFormed(brex_fixture::sBrex4("BBB", "", "")));
  Collect();
  ASSERT_EQ(mRun.pCGetDataSet()->rvGetBrexes().size(), 2u);
  EXPECT_EQ(mRun.pCGetDataSet()->pCGetBrexDef(), nullptr);
  EXPECT_EQ(uCount(pressel_msg::kSeveralBREXFilesFoundFollowing), 0u);
  EXPECT_EQ(sLog().find("!LinkBrexes-Default!"), std::string::npos);
}

// A run whose TOC is a publication module chooses no default BREX.
TEST_F(DataSetMetaBrexTest, DataSetMetaNoDefaultForAPublicationModuleToc) {
  toc_test_xml::SPm41 pm;
  Add(toc_test_xml::sFileName(pm), toc_test_xml::sText(pm));
  Add("BREX-A.xml", brex_fixture::sBrex4("AAA", "", ""));
  Add("BREX-B.xml", brex_fixture::sBrex4("BBB", "", ""));
  Collect(false);
  mRun.pCGetTocNotConst()->Read(sToWString(mDir.sPath("in/" + toc_test_xml::sFileName(pm))), nullptr, false);
  ASSERT_TRUE(mRun.pCGetToc()->oIsTocPM());
  mRun.pCGetDataSet()->LinkBrexes();
  EXPECT_EQ(mRun.pCGetDataSet()->pCGetBrexDef(), nullptr);
  EXPECT_EQ(uCount(pressel_msg::kSeveralBREXFilesFoundFollowing), 0u);
}

TEST_F(DataSetMetaBrexTest, DataSetMetaPlvNeedsPlvBrexModules) {
  CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
  toc.AddToMandatorList(L"PLV");
  toc.SetMandator(L"PLV", 1);
  ASSERT_TRUE(mRun.oIsMandantPLV());
  Add("BREX-A.xml", brex_fixture::sBrex4("AAA", "", ""));
  Add("BREX-B.xml", brex_fixture::sBrex4("BBB", "AAA", ""));
  Collect();
  EXPECT_EQ(uCount(pressel_msg::kAssignedMandatorRequiresBREXModules), 1u) << "one start BREX without PLV module in its chain";
}

}  // namespace data_set_brex_default_test
