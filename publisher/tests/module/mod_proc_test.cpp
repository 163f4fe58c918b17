// The procedure module: its parts, steps, required persons and support
// items, and its rows of the required-persons and support-item lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "mod_fixture.h"
#include "module/mod_types.h"
#include "tags/tag_proc.h"

namespace mod_test {

// Two procedures, one of each schema generation, are parsed and cast to CModProc, whose lists of
// steps, persons and support items are then compared with expected numbers and types. The first
// test also has the module write its rows through C file handles and reads them back with sRead.
// The module pointer in each test only looks into the object that parsed owns, so parsed has to
// live until the last check.
class ModProcTest : public ModTest {
 protected:
  // Binary mode keeps the \r\n of the rows visible to the comparison. A file that cannot be opened
  // gives an empty string.
  std::string sRead(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
};

// The text gathers the special cases checked below: an applic ahead of the persons, equipment
// embedded in other equipment, a name with quotes, a quantity that starts with letters, the same
// stock number twice, and two steps as alternatives.
const char kProc41[] =
    "<procedure><preliminaryRqmts><reqCondGroup><noConds/></reqCondGroup>"
    "<reqPersons><applic><displayText/></applic><person man=\"A\"><trade>T</trade></person>"
    "<person man=\"B\"/></reqPersons>"
    "<reqSupportEquips><supportEquipDescrGroup><supportEquipDescr><name>Jack</name>"
    "<embeddedSupportEquipDescr><name>Handle</name></embeddedSupportEquipDescr></supportEquipDescr>"
    "</supportEquipDescrGroup></reqSupportEquips>"
    "<reqSupplies><supplyDescrGroup><supplyDescr><name>Oil \"X\"</name><reqQuantity unitOfMeasure=\"l\">2"
    "</reqQuantity></supplyDescr></supplyDescrGroup></reqSupplies>"
    "<reqSpares><spareDescrGroup><spareDescr><name>Nut</name><reqQuantity>ca 3</reqQuantity>"
    "<natoStockNumber fullNatoStockNumber=\"1234-56-789-0123\"/><natoStockNumber "
    "fullNatoStockNumber=\"1234-56-789-0123\"/></spareDescr></spareDescrGroup></reqSpares>"
    "</preliminaryRqmts><mainProcedure><proceduralStep><para>one</para><proceduralStep/></proceduralStep>"
    "<proceduralStepAlts><proceduralStep/><proceduralStep/></proceduralStepAlts></mainProcedure>"
    "<closeRqmts><noConds/></closeRqmts></procedure>";

TEST_F(ModProcTest, PartsStepsPersonsAndSupportItems) {
  bool result = false;
  std::unique_ptr<CMod> parsed = pParsed("proc41.xml", sModule41({"proced", kProc41, ""}), &result);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(result);
  auto* module = dynamic_cast<CModProc*>(parsed.get());
  ASSERT_NE(module, nullptr);
  ASSERT_NE(module->pCGetReqconds(), nullptr);
  ASSERT_NE(module->pCGetMainfunc(), nullptr);
  ASSERT_NE(module->pCGetClose(), nullptr);
  EXPECT_EQ(module->pCGetClose()->rsGetName(), L"closeRqmts");
  std::vector<std::wstring> steps;
  for (const CTagCascade* step : module->rvGetCascade()) {
    steps.push_back(step->sGetLinkNum());
    EXPECT_EQ(step->eGetXREFType(), eXREFStep);
  }
  // The nested step takes its parent's number as a prefix, giving 1.1. The two steps inside
  // proceduralStepAlts share the number 2, since they are alternatives for one place in the
  // sequence.
  EXPECT_EQ(steps, (std::vector<std::wstring> {L"1", L"1.1", L"2", L"2"}));
  EXPECT_EQ(module->rvGetCascade()[0]->pGetParentTagElement(), module->pCGetMainfunc());
  EXPECT_TRUE(module->rvGetClose().empty()) << "issue-4 close-up requirements are not numbered";
  ASSERT_EQ(module->rvGetReqPers().size(), 2u) << "the leading applic is passed over";
  EXPECT_EQ(module->rvGetReqPers()[0]->msMan, L"A");
  const auto& items = module->rvGetSuSuSpa();
  ASSERT_EQ(items.size(), 4u);
  const eTagType types[] = {eTagSupequi, eTagSupequi, eTagSupply, eTagSpare};
  const eXREFType kinds[] = {eXREFSupequip, eXREFSupequip, eXREFSupply, eXREFSpares};
  // The embedded Handle counts as an item of its own right after Jack, so equipment runs 1, 2.
  // Supplies and spares each begin again at 1.
  const wchar_t* numbers[] = {L"1", L"2", L"1", L"1"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->eGetType(), types[i]);
    EXPECT_EQ(items[i]->eGetXREFType(), kinds[i]);
    EXPECT_EQ(items[i]->sGetLinkNum(), numbers[i]);
  }

  const std::string persons = mDir.sPath("persons.txt"), support = mDir.sPath("support.txt"),
                    links = mDir.sPath("links.txt");
  std::FILE* p = std::fopen(persons.c_str(), "wb");
  std::FILE* s = std::fopen(support.c_str(), "wb");
  std::FILE* l = std::fopen(links.c_str(), "wb");
  // The counter is passed by reference and gives each item row its number: four items starting at
  // 7 take 7 to 10 and leave 11 for the next module. The 3 passed beside it comes back as a column
  // in each row.
  DWORD counter = 7;
  EXPECT_TRUE(module->WriteCsvDMReqPers(p, 3));
  EXPECT_TRUE(module->WriteCsvDMSuSuSpa(s, l, 3, counter));
  // Closing the handles flushes their buffers; read before that, the files could still be empty or
  // cut short.
  std::fclose(p);
  std::fclose(s);
  std::fclose(l);
  EXPECT_EQ(counter, 11u);
  EXPECT_EQ(sRead(persons), "3,\"A\",,,\"T\",,\r\n3,\"B\",,,,,\r\n");
  // The third column is the group: 1 for equipment, 2 for supplies, 3 for spares. Then come the
  // name, with inner quotes doubled, the quantity as a number, its text and its unit. Jack has no
  // quantity and gets 0, "2" gives 2, and "ca 3" leaves the number empty but keeps the text.
  EXPECT_EQ(sRead(support),
            "7,3,1,\"Jack\",0,,\r\n8,3,1,\"Handle\",0,,\r\n9,3,2,\"Oil \"\"X\"\"\",2,\"2\",\"l\"\r\n"
            "10,3,3,\"Nut\",,\"ca 3\",\r\n");
  // The row starts with 10, the number given to Nut above, which ties the link to its item. The
  // stock number is written without its dashes.
  EXPECT_EQ(sRead(links), "10,3,12,\"1234567890123\",,\r\n") << "a repeated NSN gives one row";
}

TEST_F(ModProcTest, OlderProceduresNumberTheirCloseUp) {
  std::unique_ptr<CMod> parsed = pParsed(
      "proc23.xml",
      sModule23({"proced",
                 "<proced><prelreqs><reqpers><person man=\"A\"/></reqpers><supplies><supply><nomen>Oil</nomen>"
                 "</supply></supplies><spares><spare><nomen>Nut</nomen></spare></spares></prelreqs>"
                 "<mainfunc><step1><para>a</para><step2/></step1><step1/></mainfunc>"
                 "<closeup><step1/><step1/></closeup></proced>",
                 ""}));
  ASSERT_TRUE(parsed);
  auto* module = dynamic_cast<CModProc*>(parsed.get());
  ASSERT_NE(module, nullptr);
  // Both step1 elements and the nested step2 count here, while the steps of the close-up stay in
  // their own list.
  EXPECT_EQ(module->rvGetCascade().size(), 3u);
  ASSERT_EQ(module->rvGetClose().size(), 2u);
  // Close-up steps are counted from 1 again and do not continue from the main steps, so the second
  // one is 2.
  EXPECT_EQ(module->rvGetClose()[1]->sGetLinkNum(), L"2");
  EXPECT_EQ(module->rvGetClose()[0]->pGetParentTagElement(), module->pCGetClose());
  // The preliminary requirements of this text hold no conditions, and the getter then gives null,
  // so callers must check it.
  EXPECT_EQ(module->pCGetReqconds(), nullptr);
  ASSERT_EQ(module->rvGetSuSuSpa().size(), 2u);
  EXPECT_EQ(module->rvGetSuSuSpa()[0]->sGetLinkNum(), L"1");
  EXPECT_EQ(module->rvGetSuSuSpa()[1]->sGetLinkNum(), L"1") << "items are numbered per group";
}

}  // namespace mod_test
