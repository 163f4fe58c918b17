// The module types' own rows: parts-data links of fault reporting and
// maintenance planning, persons and support items of procedures.
#include <gtest/gtest.h>

#include "persist/persist_fixture.h"

namespace persist_mod_types_test {

class ModTypesPersist : public persist_test::PersistTest {
 protected:
  // Parses the module and writes its act; the act's id.
  std::wstring sPersisted(CMod& module) {
    CTocDBProps toc;
    toc.muTitleTocID = 1;
    module.Persist(&mRun, rTabs(), toc, mHashes, 7, 1, 0);
    return std::to_wstring(module.uGetLastDBActID());
  }
};

// The links store the number without its dashes, so this one is looked up as 1234567890123.
const char kNsn[] = "<natoStockNumber fullNatoStockNumber=\"1234-56-789-0123\"/>";

TEST_F(ModTypesPersist, FaultReportingLinksOnceEach) {
  // Three stock numbers stand in two units, and the first one appears in both. Since these links
  // hang on the act and not on the unit, the repeat is dropped across units and two rows remain.
  const std::string content = std::string("<faultReporting><isolatedFault><lru><name>Pump</name>") + kNsn +
                              "</lru></isolatedFault><observedFault><sru><name>Card</name>" + kNsn +
                              "<natoStockNumber fullNatoStockNumber=\"9999-56-789-0123\"/></sru></observedFault>"
                              "</faultReporting>";
  auto module = pParsed("afr.xml", mod_test::sModule41({"fault", content, ""}));
  ASSERT_TRUE(module);
  const std::wstring act = sPersisted(*module);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2IPCLink WHERE RefType = 12 AND ActID = " + act), 2u)
      << "the repeated stock number once";
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2IPCLink WHERE T01 = '1234567890123' AND PubFileID = " +
                   std::to_wstring(module->uGetDBFileID())),
            1u);
  // The units serve only as carriers of the links here; they get no support item rows of their
  // own.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM DMSuSuSpa"), 0u);
}

TEST_F(ModTypesPersist, ProcedurePersonsItemsAndTheirLinks) {
  // Nut names the same stock number twice and Bolt names it once. The repeat within Nut is
  // dropped, but the one in Bolt is kept because it belongs to another item row.
  const std::string content = std::string("<procedure><preliminaryRqmts><reqPersons><person man=\"A\"/>"
                                          "<person man=\"B\"/></reqPersons><reqSpares><spareDescrGroup><spareDescr>"
                                          "<name>Nut</name>") + kNsn + kNsn +
                              "</spareDescr><spareDescr><name>Bolt</name>" + kNsn +
                              "</spareDescr></spareDescrGroup></reqSpares></preliminaryRqmts>"
                              "<mainProcedure><proceduralStep/></mainProcedure></procedure>";
  auto module = pParsed("proc.xml", mod_test::sModule41({"proced", content, ""}));
  ASSERT_TRUE(module);
  const std::wstring act = sPersisted(*module);
  // The persons are read back in id order, which shows that they are written in document order.
  EXPECT_EQ(sQuery(L"SELECT group_concat(Person) FROM (SELECT * FROM DMReqPers ORDER BY ID_DMReqPers)"), L"A,B");
  EXPECT_EQ(sQuery(L"SELECT group_concat(Type || ':' || Nomen) FROM (SELECT * FROM DMSuSuSpa ORDER BY ID_DMSuSuSpa)"),
            L"3:Nut,3:Bolt");
  EXPECT_EQ(uQuery(L"SELECT count(DISTINCT DMSuSuSpaID) FROM File2IPCLink WHERE RefType = 12 AND ActID = " + act), 2u)
      << "one link row per item, the repeat within an item filtered";
  // The total equals the two stock number links counted above, so no link of another type has been
  // written.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2IPCLink"), 2u);
}

TEST_F(ModTypesPersist, PlanningPersistsEquipmentLinksOnly) {
  // The two stock numbers differ on purpose: the spare carries one and the equipment the other, so
  // the stored number tells which of the two lists was written.
  const std::string content = std::string("<maintPlanning><inspectionDefinition><preliminaryRqmts><reqSpares>"
                                          "<spareDescrGroup><spareDescr><name>Nut</name>") + kNsn +
                              "</spareDescr></spareDescrGroup></reqSpares></preliminaryRqmts><equip><name>Jack"
                              "</name><natoStockNumber fullNatoStockNumber=\"9999-56-789-0123\"/></equip>"
                              "</inspectionDefinition></maintPlanning>";
  auto module = pParsed("sched.xml", mod_test::sModule41({"schedul", content, ""}));
  ASSERT_TRUE(module);
  const auto* planning = dynamic_cast<const CModSched*>(module.get());
  ASSERT_NE(planning, nullptr);
  // Both lists are checked before anything is persisted. The spare is known to the parsed module,
  // so its absence from the database below is the work of the persistence and not of the parser.
  ASSERT_EQ(planning->rvGetIPCLink().size(), 1u);
  ASSERT_EQ(planning->rvGetSuSuSpa().size(), 1u);
  const std::wstring act = sPersisted(*module);
  // Only the equipment number arrives; the number of the spare would show up here as a second
  // value.
  EXPECT_EQ(sQuery(L"SELECT group_concat(T01) FROM File2IPCLink WHERE ActID = " + act), L"9999567890123");
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM DMSuSuSpa"), 0u) << "support items are not persisted";
}

}  // namespace persist_mod_types_test
