// The wiring collector: rows read from wiring modules of both generations,
// their checks, values and parsing from several threads.
#include <gtest/gtest.h>

#include <thread>

#include "library/message_ids.h"
#include "pubdb/electric.h"
#include "pubdb/electric_persist_cases.h"
#include "pubdb/pubdb_cases.h"
#include "pubdb/pubdb_schema.h"
#include "tags/tag_fixture.h"
#include "temp_dir.h"

namespace electric_rows_test {

using electric_persist_cases::ElectricPersistTest;

class ElectricRowsTest : public tag_test::TagTest {
 protected:
  CElectric mElectric;
};

using electric_persist_cases::kWiring2;

TEST_F(ElectricRowsTest, RowsOfAnIssue2Module) {
  CMod& module = rModule(2.3);
  mElectric.Parse(&module, Load(kWiring2));
  ASSERT_EQ(mElectric.rvGetEquips().size(), 2u) << "children named like the element only";
  const CDBElecEquip& box = *mElectric.rvGetEquips()[0];
  EXPECT_EQ(box.meChgInfo, eElecChgAdd);
  EXPECT_EQ(box.msRFD, L"E1");
  EXPECT_EQ(box.msName, L"Box");
  EXPECT_EQ(box.msPNR, L"P1");
  EXPECT_EQ(box.msInstLoc, L"L");
  EXPECT_EQ(box.msNextHigher, L"N");
  EXPECT_EQ(box.miCLC, -12);
  EXPECT_EQ(box.sGetNameW(), L"E1");
  EXPECT_EQ(box.sGetType(), L"elecequip");
  ASSERT_EQ(box.mvRangeConfs.size(), 1u) << "the empty applicability";

  ASSERT_EQ(mElectric.rvGetWires().size(), 2u);
  const CDBElecWire& wire = *mElectric.rvGetWires()[0];
  EXPECT_EQ(wire.meChgInfo, eElecChgModify);
  EXPECT_EQ(wire.meState, eWireStowed);
  EXPECT_EQ(wire.msNameSys, L"C- 1") << "dashes normalised";
  EXPECT_EQ(wire.msNameNo, L"W-1");
  EXPECT_EQ(wire.sGetNameW(), L"C- 1W-1S");
  EXPECT_EQ(wire.msHarn, L"H9");
  EXPECT_EQ(wire.msColor, L"red");
  EXPECT_EQ(wire.msScreen, L"a\tb");
  EXPECT_EQ(wire.msTwist, L"t1\tt2");
  EXPECT_EQ(wire.msType, L"T-X");
  EXPECT_EQ(wire.msWSize, L"20");
  EXPECT_EQ(wire.mCFrom.msRFD, L"E1");
  EXPECT_EQ(wire.mCFrom.miNetAnaCode, 7);
  EXPECT_EQ(wire.mCFrom.msWCC, L"K");
  EXPECT_EQ(wire.mCFrom.msCont, L"c1");
  EXPECT_EQ(wire.mCFrom.msFunc, L"f");
  EXPECT_EQ(wire.mCFrom.muScrType, 0x2000Cu);
  EXPECT_EQ(wire.mCFrom.msScreen, L"S1");
  EXPECT_EQ(wire.mCTo.muScrType, 0x1000Cu);
  EXPECT_EQ(wire.mCTo.msScreen, L"S2");
  const CDBElecWire& bare = *mElectric.rvGetWires()[1];
  EXPECT_TRUE(bare.msHarn.empty() && bare.msScreen.empty() && bare.msTwist.empty());
  EXPECT_EQ(bare.mCFrom.muScrType, 0u) << "three screen texts";
  EXPECT_EQ(bare.mCTo.muScrType, 0u) << "five screen texts";
  EXPECT_TRUE(bare.mCTo.msScreen.empty());

  ASSERT_EQ(mElectric.rvGetHarns().size(), 2u);
  EXPECT_EQ(mElectric.rvGetHarns()[0]->msVari, L"V");
  EXPECT_EQ(mElectric.rvGetHarns()[0]->msIssue, L"2");
  EXPECT_EQ(mElectric.rvGetHarns()[0]->msPNR, L"HP");
  EXPECT_TRUE(mElectric.rvGetHarns()[1]->msVari.empty()) << "without harness information";
  EXPECT_TRUE(mElectric.oHasElectric());
  EXPECT_TRUE(mElectric.uGetCountWrngModules());
  std::vector<CDBElecApplic*> applics;
  mElectric.TestGetApplics(applics);
  EXPECT_EQ(applics.size(), 1u) << "elements without applicability share one row";
}

TEST_F(ElectricRowsTest, Issue4GroupsReadOnlyDirectChildren) {
  CMod& module = rModule(4.1);
  mElectric.Parse(&module, Load(L"<wiringData><electricalEquipGroup><electricalEquip><functionalItemRef "
                                L"functionalItemNumber='E1'/><equipName>Box</equipName></electricalEquip>"
                                L"<electricalEquipAlts><electricalEquip/></electricalEquipAlts></electricalEquipGroup>"
                                L"</wiringData>"));
  ASSERT_EQ(mElectric.rvGetEquips().size(), 1u);
  EXPECT_EQ(mElectric.rvGetEquips()[0]->msRFD, L"E1");
  EXPECT_EQ(mElectric.rvGetEquips()[0]->msName, L"Box");
}

TEST_F(ElectricRowsTest, ChecksOfTheCrossReferences) {
  CRecordingListener listener;
  CMod& empty = rModule(2.3);
  mElectric.Parse(&empty, Load(L"<wrngdata/>"));
  EXPECT_TRUE(listener.mvEvents.empty()) << "a module without elements only counts";
  mElectric.Parse(&rModule(2.3), Load(kWiring2));
  mElectric.SplitRanges();
  mElectric.Check(mRun.pCGetToc());
  std::vector<std::wstring> found;
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.uId >= 36347 && e.uId <= 36350) found.push_back(std::to_wstring(e.uId) + L":" + e.sText);
  ASSERT_EQ(found.size(), 5u);
  EXPECT_NE(found[0].find(L"36347:"), std::wstring::npos);
  EXPECT_NE(found[0].find(L"in 'TO' to the unknown equipment 'E5'"), std::wstring::npos);
  EXPECT_NE(found[1].find(L"Wire 'C- 1W-1S' refers to the unknown harness 'H9'"), std::wstring::npos);
  EXPECT_NE(found[2].find(L"in 'FROM' to the unknown equipment"), std::wstring::npos) << "an empty from RFD";
  EXPECT_NE(found[3].find(L"36350:"), std::wstring::npos) << "E1 is its own sibling plug";
  EXPECT_NE(found[4].find(L"36349:"), std::wstring::npos);
  EXPECT_NE(found[4].find(L"'E9'"), std::wstring::npos);
  // Every element's links now lie on split ranges.
  for (const CDBElecEquip* row : mElectric.rvGetEquips()) EXPECT_EQ(row->mRangeConfsSplit.size(), 1u);
  mElectric.CleanUp();
  EXPECT_FALSE(mElectric.oHasElectric());
  EXPECT_TRUE(mElectric.uGetCountWrngModules()) << "the counter stays";
}

TEST_F(ElectricRowsTest, ModulesParsedOnSeveralThreads) {
  constexpr int kModules = 200;
  std::vector<CMod*> modules;
  std::vector<CXmlNode> nodes;
  for (int i = 0; i < kModules; ++i) {
    modules.push_back(&rModule(2.3));
    nodes.push_back(Load(L"<wrngdata><elecequips><elecequip><rfd>E" + std::to_wstring(i) +
                         L"</rfd></elecequip></elecequips><wires><wire><applics><applic><type>T</type><model model='M'>"
                         L"<version version='V'><versrank><range from='" + std::to_wstring(i) + L"' to='" +
                         std::to_wstring(i + 5) + L"'/></versrank></version></model></applic></applics></wire>"
                         L"</wires></wrngdata>"));
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = t; i < kModules; i += 8) mElectric.Parse(modules[i], nodes[i]);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mElectric.rvGetEquips().size(), static_cast<std::size_t>(kModules));
  EXPECT_EQ(mElectric.rvGetWires().size(), static_cast<std::size_t>(kModules));
  std::vector<CDBElecApplic*> applics;
  mElectric.TestGetApplics(applics);
  ASSERT_EQ(applics.size(), 2u);
  std::vector<CDBElecAppRange*> ranges;
  applics[1]->TestGetRanges(ranges);
  EXPECT_EQ(ranges.size(), static_cast<std::size_t>(kModules));
}

TEST_F(ElectricPersistTest, EveryTableReadBackFromSqlite) { CheckEveryTableReadBack(); }

TEST_F(ElectricRowsTest, PersistProgressFromThe501stRow) {
  for (const int rows : {500, 501}) {
    CTempDir dir;
    CDBCoreW db;
    db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + dir.sPath("pub.db") + ";").c_str(), "", "");
    CreatePubDbSchema(db);
    CElectric electric;
    std::wstring xml = L"<wrngdata><elecequips>";
    for (int i = 0; i < rows; ++i) xml += L"<elecequip><rfd>E" + std::to_wstring(i) + L"</rfd></elecequip>";
    electric.Parse(&rModule(2.3), Load(xml + L"</elecequips></wrngdata>"));
    electric.SplitRanges();
    CRecordingListener listener;
    {
      pressel_pubdb_cases::SPubDbFill fill(db);
      db.BeginTrans();  // one write of the file, not one per row
      electric.Persist(*fill.mpTabs, &mRun);
      fill.mpTabs->PersistFinish();
      db.Commit();
    }
    EXPECT_EQ(uCount(listener, MSG_DETAIL, pressel_msg::kEntry), rows == 501 ? 1u : 0u) << rows;
    EXPECT_EQ(uCount(listener, MSG_DETAIL, pressel_msg::kCreateDatabaseEntriesWiringEquip), 1u) << "type 15 outside KORLA";
    if (rows == 501) {
      EXPECT_TRUE(oHasText(listener, L" - Entry 500 of 501"));
    }
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM ElecEquip2App"), static_cast<DWORD>(rows));
    db.Disconnect();
  }
}

}  // namespace electric_rows_test
