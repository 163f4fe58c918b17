// Applicability models of a version on SQLite: the ApplModel rows of both
// maps, predicted and-model ids, defective and skipped models, and the
// ApplInfo rows of each kind of model child.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dataset/data_set.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel_test_helpers.h"
#include "pubdb/pubdb_keep_fixture.h"
#include "pressel/run.h"
#include "database/pubdb_tables.h"
#include "tabulo/rec_set.h"
#include "tags/tag_applic.h"
#include "xml/document.h"

namespace pubdb_appl_models_tests {
using pubdb_keep_fixture::CPubDbKeepRun;

class PubDbApplModels : public ::testing::Test {
 protected:
  PubDbApplModels() : mRun(CREA_NEW), mWriter(mRun.rInit(false)) {
    mWriter.SetRunIDs(0, 5, 40);
    mWriter.rCreateTabs();
    mpHead = std::make_unique<CFileHead>(CFileHead::create(DESCRIPT, 2.3));
    mpModule.reset(CMod::pCCreate(mpHead.get(), nullptr, &mRun));
  }
  CTagApplic& rApplic(const std::wstring& xml, bool isInline = false, bool skip = false) {
    mvDocs.push_back(CXmlDocument::create());
    EXPECT_TRUE(mvDocs.back().loadXML(xml));
    mvApplics.push_back(std::make_unique<CTagApplic>(mpModule.get(), mvDocs.back().documentElement(), isInline, skip));
    return *mvApplics.back();
  }
  CTagModel& rModel(CTagApplic& applic, std::size_t index = 0) { return *applic.rvGetModels().at(index); }
  void Persist() {
    mWriter.PersistApplModels(*mRun.pCGetDataSet());
    mWriter.pCGetTabs()->PersistFinish();
  }
  std::wstring sModel(const CTagModel& model) {
    const std::wstring id = std::to_wstring(model.uGetDBModelID());
    return mRun.mDb.sGetSingleRslt(L"SELECT ifnull(ApplType, '') || '|' || ModelInt || '|' || PubVersionID || '|' || Inline || "
                                   L"'|' || AndModelID || '|' || ApplGroupID FROM ApplModel WHERE ID_ApplModel = " +
                                   id);
  }
  // The info rows of the model in id order, one "type|T01|T02|T03|Grp" each.
  std::vector<std::wstring> vInfos(const CTagModel& model) {
    std::vector<std::wstring> rows;
    CRecSet rs(mRun.mDb, L"SELECT InfoType || '|' || ifnull(T01, '') || '|' || ifnull(T02, '') || '|' || ifnull(T03, '') || '|' || "
                         L"Grp FROM ApplInfo "
                         L"WHERE ApplModelID = " + std::to_wstring(model.uGetDBModelID()) + L" ORDER BY ID_ApplInfo");
    for (; !rs.oEOF(); rs.MoveNext()) rows.push_back(rs.sGetValueW(0));
    return rows;
  }

  CHubReset mReset;
  CPubDbKeepRun mRun;
  CDBPublish& mWriter;
  std::unique_ptr<CFileHead> mpHead;
  std::unique_ptr<CMod> mpModule;
  std::vector<CXmlDocument> mvDocs;
  std::vector<std::unique_ptr<CTagApplic>> mvApplics;
};

TEST_F(PubDbApplModels, ModelRowsAndModelsGroupsAndDefects) {
  CTagApplic& pair = rApplic(L"<applic id='g1'><type>T</type><model model='ALL1'/><model model='ALL2'>"
                             L"<moduleno>7</moduleno></model></applic>");
  CTagApplic& defect = rApplic(L"<applic id='g2'><type>D</type><model model='BAD'/></applic>");
  CTagApplic& later = rApplic(L"<applic><type>T</type><model model='ZED'/></applic>");
  CTagApplic& broken = rApplic(L"<applic id='g3'><type>D</type><model model='AND'/></applic>");
  CTagApplic& inl = rApplic(L"<applic id='i1'><type>I</type><model model='INL'/></applic>", true);
  CTagApplic& skipped = rApplic(L"<applic id='s1'><type>S</type><model model='SKIP'/></applic>", false, true);
  rModel(defect).SetStateDefect();
  // An owner whose and-model is defective; a model in both maps.
  CTagModel& owner = rModel(later);
  owner.SetAndModel(&rModel(broken));
  rModel(broken).SetStateDefect();
  mRun.pCGetDataSet()->rwGetApplModelsNotConst()[L"zz-also-inline"] = &rModel(inl);
  for (auto [model, kind] : {std::pair{&rModel(pair), 1u}, {&rModel(pair, 1), 16u}, {&owner, 2u}}) model->SetModelInt(kind);
  Persist();
  mRun.pCGetDataSet()->rwGetApplModelsNotConst().erase(L"zz-also-inline");  // the data set deletes each entry

  CTagModel& all1 = rModel(pair);
  CTagModel& all2 = rModel(pair, 1);
  ASSERT_NE(all1.uGetDBModelID(), 0u);
  EXPECT_EQ(all2.uGetDBModelID(), all1.uGetDBModelID() + 1) << "the and-model follows its owner";
  const std::wstring group = std::to_wstring(pair.uGetDBApplGroupID(nullptr, 0));
  EXPECT_EQ(sModel(all1), L"T|1|40|0|" + std::to_wstring(all2.uGetDBModelID()) + L"|" + group);
  EXPECT_EQ(sModel(all2), L"T|3|40|0|" + std::to_wstring(all1.uGetDBModelID()) + L"|" + group)
      << "the second takes the id its owner has";
  EXPECT_EQ(rModel(defect).uGetDBModelID(), 0u);
  EXPECT_EQ(rModel(broken).uGetDBModelID(), 0u);
  EXPECT_EQ(sModel(owner).substr(0, 9), L"T|2|40|0|") << sModel(owner);
  EXPECT_EQ(mRun.mDb.uGetSingleRslt(L"SELECT AndModelID FROM ApplModel WHERE ID_ApplModel = " +
                                    std::to_wstring(owner.uGetDBModelID())),
            0u)
      << "a defective and-model is never written, so no id is predicted";
  EXPECT_EQ(rModel(skipped).uGetDBModelID(), 0u);
  EXPECT_EQ(mRun.uCount(L"ApplModel"), 4u) << "ALL1, ALL2, ZED and INL once";
  EXPECT_EQ(mRun.mDb.uGetSingleRslt(L"SELECT Inline FROM ApplModel WHERE ID_ApplModel = " +
                                    std::to_wstring(rModel(inl).uGetDBModelID())),
            0u)
      << "found first in the map of the modules' models";
  // Groups: one per statement asked, the defective one flagged; the one
  // without id is known by its engine identifier.
  EXPECT_EQ(mRun.uCount(L"ApplGroup WHERE Ident = 'g2' AND Defect = 1 AND DisplayText = 'D' AND PubVersionID = 40"),
            1u);
  EXPECT_EQ(mRun.uCount(L"ApplGroup WHERE Ident = 'g1' AND Defect = 0 AND Inline = 0"), 1u);
  EXPECT_EQ(mRun.uCount(L"ApplGroup WHERE Ident = '" + later.rsGetVXId() + L"'"), 1u);
  EXPECT_EQ(mRun.uCount(L"ApplGroup WHERE Ident = 's1'"), 0u);
  EXPECT_EQ(pair.uGetDBApplGroupID(&mWriter.pCGetTabs()->mCApplGroup, 40), std::stoul(group)) << "fixed once written";
  EXPECT_EQ(vInfos(all1), (std::vector<std::wstring>{})) << "kind 1: no model-text row";
  EXPECT_EQ(vInfos(all2), (std::vector<std::wstring>{L"18|7|||0"}));
  EXPECT_EQ(vInfos(owner), (std::vector<std::wstring>{})) << "kind 2: no model-text row";
  EXPECT_EQ(vInfos(rModel(inl)), (std::vector<std::wstring>{L"22|INL|||0"}));
}

TEST_F(PubDbApplModels, InfoRowsOfEveryChild) {
  CTagApplic& full = rApplic(
      L"<applic id='f'><type>T</type><model model='FULL'>"
      L"<mfc>K1</mfc><pnr>P1</pnr><serialno><single>1</single></serialno><serialno><range from='5' to='9'/>"
      L"</serialno><pnr>P2</pnr>"
      L"<batchno><single>B1</single><range from='B3'/></batchno>"
      L"<moduleno>M 1</moduleno><customer>C</customer><softprog>S</softprog>"
      L"<maintlevel><mntlvl mntlvl='2'/></maintlevel>"
      L"<version version='V1'><versrank><single>A</single><range from='B'/></versrank></version>"
      L"<version version='V2'/>"
      L"<nsn nsn='1234-56-789-0123'/><csnref refcsn='01' refisn='00'/>"
      L"<techconds><techcond tcno='T1' tctype='pre'/></techconds><config premod='X' postmod='Y'/>"
      L"<opconds><opcond opcno='O1'/></opconds>"
      L"</model></applic>");
  CTagApplic& all = rApplic(L"<applic id='a'><type>T</type><model model='VERS'><version version='All'/>"
                            L"<version version='V3'/></model></applic>");
  rModel(all).SetModelInt(16);
  Persist();

  const std::vector<std::wstring> expected = {
      L"22|FULL|||0",  L"14|V1|A|A|0",   L"14|V2|||0",     L"11||01|00|0",   L"12|1234567890123|||0",
      L"13|K1|P1|1~1|0", L"13|K1|P1|5~9|0", L"13|K1|P2||0",  L"15|T1|1||1",    L"15|X|1||2",
      L"15|Y|2||2",    L"16|O1|||1",     L"17|B1|B1||0",   L"17|B3|||0",     L"18|M 1|||0",
      L"19|C|||0",     L"20|S|||0",      L"21|2|||0"};
  EXPECT_EQ(vInfos(rModel(full)), expected);
  EXPECT_EQ(vInfos(rModel(all)), (std::vector<std::wstring>{L"14|V3|||0"})) << "kind 16 and \"all\": no row";
}

}  // namespace pubdb_appl_models_tests
