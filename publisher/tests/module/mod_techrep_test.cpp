// The technical repository module: its kind, its items by key, the numbers
// per kind over the publication, the annotation and the list-item rows;
// and the wiring module's hand-off to the run's wiring collector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "library/message_ids.h"
#include "mod_fixture.h"
#include "module/mod_types.h"
#include "persist/persist_fixture.h"
#include "persist/toc_db_props.h"
#include "pressel/run.h"
#include "pubdb/electric.h"
#include "tags/tag_proc.h"
#include "tags/tag_techrep.h"

namespace mod_test {

// The items of a 2.3 tool list, one per number.
std::string sToolList(const std::vector<std::string>& numbers) {
  std::string items;
  // The number serves both as the item's key and in its title, so a test can tell from 'Tool T4'
  // which item a link or title came from.
  for (const std::string& number : numbers)
    items += "<toolinfo><toolid toolnbr=\"" + number + "\" mfc=\"K\"/><nomdata><nomen>Tool " + number +
             "</nomen></nomdata></toolinfo>";
  return "<techrep><toollist>" + items + "</toollist></techrep>";
}

// Tests work with several repositories at once, because numbers and keys depend on what the run
// has seen before. The fixture therefore owns the modules and hands out references.
class ModTechRepTest : public ModTest {
 protected:
  // The typed pointer is taken before ownership moves into mvModules. Moving a unique_ptr leaves
  // the object where it is, so references stay valid when the vector grows with later calls.
  CModTechRep& rRepository(const std::string& file, const std::string& content) {
    std::unique_ptr<CMod> parsed = pParsed(file, sModule23({"techrep", content, ""}));
    EXPECT_TRUE(parsed);
    auto* repository = dynamic_cast<CModTechRep*>(parsed.get());
    EXPECT_NE(repository, nullptr) << file;
    mvModules.push_back(std::move(parsed));
    return *repository;
  }
  // Items come in document order, so the result can be compared position by position. An item not
  // numbered yet would show as whatever its link number is before CreateNum.
  static std::vector<std::wstring> vNumbers(const CModTechRep& repository) {
    std::vector<std::wstring> numbers;
    for (const CTagTechRep* item : repository.rvGetTRInfo()) numbers.push_back(item->sGetLinkNum());
    return numbers;
  }
  // As members of the derived class, the modules are destroyed before the members of the base
  // fixture.
  std::vector<std::unique_ptr<CMod>> mvModules;
};

// The first part of a number counts the modules of the same kind numbered so far, the second the
// item's place in its module. The zone list between the two tool lists starts its own count at 1
// and does not push the second tool list beyond 2.
TEST_F(ModTechRepTest, NumbersRunPerKindOverThePublication) {
  CModTechRep& tools = rRepository("tools.xml", sToolList({"T1", "T2", "T3"}));
  CModTechRep& zones = rRepository(
      "zones.xml",
      "<techrep><zonelist><zoneinfo zonetype=\"a\"><zoneid zonenbr=\"Z1\"/><zonealt altnbr=\"1\"><desc>d</desc>"
      "</zonealt></zoneinfo><zoneinfo><zoneid zonenbr=\"Z2\"/></zoneinfo></zonelist></techrep>");
  CModTechRep& more = rRepository("more.xml", sToolList({"T4"}));
  EXPECT_EQ(tools.eGetTRType(), eTagTRTool);
  EXPECT_EQ(tools.eGetDBModTypeSub(), 1106u);
  EXPECT_EQ(zones.eGetTRType(), eTagTRZone);
  EXPECT_EQ(zones.eGetDBModTypeSub(), 1104u);
  ASSERT_EQ(tools.rvGetTRInfo().size(), 3u);
  ASSERT_EQ(tools.rvGetCascade().size(), 3u) << "one cascade entry per item";
  EXPECT_EQ(tools.pGetTRInfoById(L"T2"), tools.rvGetTRInfo()[1]);
  // The lookup covers the module's own items only: T4 exists in the run, but in another
  // repository.
  EXPECT_EQ(tools.pGetTRInfoById(L"T4"), nullptr);
  EXPECT_EQ(more.pGetTRInfoById(L"T4")->sGetLinkTitle(), L"Tool T4");

  // The order of these calls decides the first part of the numbers: were 'more' called before
  // 'tools', it would get 1.1 and the others 2.1 to 2.3.
  for (CModTechRep* module : {&tools, &zones, &more}) module->CreateNum();
  EXPECT_EQ(vNumbers(tools), (std::vector<std::wstring>{L"1.1", L"1.2", L"1.3"}));
  EXPECT_EQ(vNumbers(zones), (std::vector<std::wstring>{L"1.1", L"1.2"})) << "a count of its own";
  EXPECT_EQ(vNumbers(more), (std::vector<std::wstring>{L"2.1"}));
  // The counts live in the run's data set, not in the modules. After Clear the same module can be
  // numbered again, and its old 2.1 is replaced by 1.1.
  mRun.pCGetDataSet()->Clear();
  more.CreateNum();
  EXPECT_EQ(vNumbers(more), (std::vector<std::wstring>{L"1.1"})) << "a new run counts from 1";
}

// Two kinds of number end up in the tree: the link number on the item's id element, which needs
// CreateNum, and the cascade number on the item itself, which is there without it. The second
// module skips CreateNum to tell them apart.
TEST_F(ModTechRepTest, NumberedItemsAndCascadesAreAnnotated) {
  CModTechRep& numbered = rRepository("numbered.xml", sToolList({"T1", "T2"}));
  CModTechRep& unnumbered = rRepository("unnumbered.xml", sToolList({"T3"}));
  numbered.CreateNum();
  for (CModTechRep* module : {&numbered, &unnumbered}) {
    const std::string file = module == &numbered ? "numbered.xml" : "unnumbered.xml";
    CXmlDocument doc = CXmlDocument::create();
    // WriteExtended works on a tree passed in, so the work copy is loaded afresh here and the
    // result is read from memory.
    ASSERT_TRUE(doc.loadXMLUtf8(sWorkCopy(file))) << file;
    const CXmlNode content = doc.documentElement().selectSingleNode(L"content/techrep");
    ASSERT_TRUE(content);
    module->WriteExtended(doc, content);
    std::vector<std::wstring> items, cascades;
    for (const CXmlNode& info : content.selectNodes(L"toollist/toolinfo/toolid/vxinfo"))
      items.push_back(info.sGetAttribute(L"num"));
    // The predicates apply in order: take the first child element of toolinfo, then keep it if it
    // is a vxinfo. This checks the position too; the other order would accept a vxinfo further
    // down.
    for (const CXmlNode& info : content.selectNodes(L"toollist/toolinfo/*[1][self::vxinfo]"))
      cascades.push_back(info.sGetAttribute(L"num"));
    if (module == &numbered) {
      EXPECT_EQ(items, (std::vector<std::wstring>{L"1.1", L"1.2"}));
      EXPECT_EQ(cascades, (std::vector<std::wstring>{L"1", L"2"}));
    } else {
      EXPECT_TRUE(items.empty()) << "an item without number is not annotated";
      EXPECT_EQ(cascades, (std::vector<std::wstring>{L"1"}));
    }
  }
}

// A repeated key is reported but loses no item: both stay in the list and are numbered, and the
// lookup keeps pointing to the first. The later modules have no items and must neither report nor
// count.
TEST_F(ModTechRepTest, RepeatedKeysEmptyModulesAndKindNames) {
  CRecordingListener listener;
  CModTechRep& twice = rRepository("twice.xml", sToolList({"T1", "T1"}));
  EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kTechRepIDNotUniqueData), 1u);
  EXPECT_TRUE(oHasText(listener, L"TechRep-ID 'T1' is not unique in the data module."));
  EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kTechRepIDAlreadyUsedModule), 1u) << "the data set names the same module";
  ASSERT_EQ(twice.rvGetTRInfo().size(), 2u) << "both items stay";
  EXPECT_EQ(twice.pGetTRInfoById(L"T1"), twice.rvGetTRInfo()[0]) << "the first keeps the key";

  // A second listener is made after the errors of the repeated key, so its counts cover only the
  // modules without items.
  CRecordingListener quiet;
  CModTechRep& empty = rRepository("empty.xml", "<techrep/>");
  // The issue 4.1 module holds a toolRepository, which yields no items of this kind. It must
  // behave just like the empty techrep.
  std::unique_ptr<CMod> parsed41 = pParsed("rep41.xml", sModule41({"techrep", "<toolRepository/>", ""}));
  ASSERT_TRUE(parsed41);
  auto* issue4 = dynamic_cast<CModTechRep*>(parsed41.get());
  ASSERT_NE(issue4, nullptr);
  for (CModTechRep* module : {&empty, issue4}) {
    EXPECT_EQ(module->eGetTRType(), eTagElement);
    EXPECT_EQ(module->eGetDBModTypeSub(), 0u);
    EXPECT_TRUE(module->rvGetTRInfo().empty());
    // Numbering a module without items must not advance any count; the check of 1.2 further down
    // would otherwise see a higher first part.
    module->CreateNum();
  }
  EXPECT_EQ(uCount(quiet, MSG_ERROR, pressel_msg::kTechRepIDNotUniqueData) + uCount(quiet, MSG_ERROR, pressel_msg::kDataModuleTypeNotSupported), 0u);
  EXPECT_FALSE(oHasText(quiet, L"not built yet"));
  twice.CreateNum();
  EXPECT_EQ(twice.rvGetTRInfo()[1]->sGetLinkNum(), L"1.2") << "modules without items count nothing";

  // The kind follows the first item name exactly; another name keeps it.
  const struct {
    const wchar_t* pcName;
    eTagType eKind;
  } names[] = {{L"accpnlinfo", eTagTRAccpnl}, {L"eininfo", eTagTREin},         {L"cbinfo", eTagTRCb},
               {L"conitem", eTagTRCon},       {L"consupplyinfo", eTagTRConsupply}, {L"organizationinfo", eTagTROrganization},
               {L"partinfo", eTagTRPart},     {L"toolinfo", eTagTRTool},      {L"zoneinfo", eTagTRZone},
               {L"ZONEINFO", eTagTRZone},     {L"", eTagTRZone}};
  // All names go through the same module, so the order of the rows matters: 'ZONEINFO' and the
  // empty name are unknown and leave the kind set by 'zoneinfo' just before them.
  for (const auto& n : names) {
    empty.SetTRTypeByTagName(n.pcName);
    EXPECT_EQ(empty.eGetTRType(), n.eKind) << sToString(n.pcName);
  }
}

// A descriptive module with the link writer open.
class CLinkProbe : public CModDesc {
 public:
  // The run is set along with the head here, since the link writer has to find repository items
  // that belong to other modules of the run.
  CLinkProbe(const CFileHead* head, CPubMainBase* run) {
    mpCFileHead = head;
    mpRun = run;
  }
  using CMod::Write_vxlink;
};

TEST_F(ModTechRepTest, ReferencesLinkToTheNumberedItem) {
  CModTechRep& tools = rRepository("tools.xml", sToolList({"T1", "T2"}));
  // The numbers must exist before the links are written, because the link text takes over the
  // item's number and title.
  tools.CreateNum();
  CLinkProbe probe(&rHead("refs.xml", sModule23({"descript",
                                                  "<descript><para0><title>T</title><para><tool toolnbr=\"T2\"/>"
                                                  "<tool toolnbr=\"T9\"/></para></para0></descript>",
                                                  ""})),
                   &mRun);
  // The probe is built by hand to reach the protected writer, so it is also parsed by hand;
  // pParsed would return a plain CMod.
  ASSERT_TRUE(CMod::oParse(&probe));
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXMLUtf8(sWorkCopy("refs.xml")));
  const CXmlNode body = doc.documentElement().selectSingleNode(L"content");
  ASSERT_TRUE(body);
  probe.Write_vxlink(doc, body);
  const CXmlNodeList refs = body.selectNodes(L".//tool");
  ASSERT_EQ(refs.length(), 2);
  // T2 is the second tool, so its link shows 1.2 and 'Tool T2'. T9 is in no repository, and its
  // reference gets no vxlink at all.
  const std::wstring known = refs.item(0).sXml(), unknown = refs.item(1).sXml();
  EXPECT_NE(known.find(L"1.2"), std::wstring::npos) << sToString(known);
  EXPECT_NE(known.find(L"Tool T2"), std::wstring::npos) << sToString(known);
  EXPECT_EQ(unknown.find(L"vxlink"), std::wstring::npos) << sToString(unknown);
}

// A publication run with its database: the repository's list items.
class ModTechRepPersistTest : public persist_test::PersistTest {};

// Each row shows one rule of the texts. Three enterprises give the first name with ',...' on the
// item and one alternative each. A part's key joins number and maker. The connector R1 stands
// alone, while its alternative adds the nature. Two items with the same key A1 give two rows.
TEST_F(ModTechRepPersistTest, ListItemsAndTheirAlternatives) {
  const struct {
    const char* pcFile;
    const char* pcContent;
    // For the module without items this value is never compared, since there are no rows to loop
    // over.
    DWORD uListKind;
    const wchar_t* pcItems;  // RefIdent|T01 of every row in order, ";" after each
    const wchar_t* pcAlts;   // RefIdentAlt|T01 of every alternative row in order
  } cases[] = {
      {"org.xml",
       "<techrep><organizationlist><organizationinfo><organizationid mfc=\"K1234\"/><contactaddr><enterprise>"
       "<ent-name>First  Co</ent-name></enterprise><enterprise><ent-name>Second</ent-name></enterprise><enterprise>"
       "<ent-name>Third</ent-name></enterprise></contactaddr></organizationinfo><organizationinfo><organizationid "
       "mfc=\"K9\"/><contactaddr><enterprise><ent-name>Only</ent-name></enterprise></contactaddr></organizationinfo>"
       "</organizationlist></techrep>",
       6, L"K1234|First  Co,...;K9|Only;", L"|First  Co;|Second;|Third;|Only;"},
      {"part.xml",
       "<techrep><partlist><partinfo><partid pnr=\"4711-1\" mfc=\"K1234\"/><nomdata><nomen>Bolt</nomen></nomdata>"
       "</partinfo></partlist></techrep>",
       3, L"4711-1_K1234|Bolt;", L""},
      {"accpnl.xml",
       "<techrep><accpnllist><accpnlinfo><accpnlid accpnlnbr=\"A1\"/><accpnlalt altnbr=\"1\" refapplic=\"ap\"/>"
       "<accpnlalt altnbr=\"2\"/></accpnlinfo><accpnlinfo><accpnlid accpnlnbr=\"A1\"/></accpnlinfo></accpnllist>"
       "</techrep>",
       5, L"A1|;A1|;", L"1|;2|;"},
      {"con.xml",
       "<techrep><conlist><conitem><conitemid itemnbr=\"R1\" nature=\"n\"/><conitemalt><conitemaltid itemnbr=\"R2\" "
       "nature=\"m\"/><nomen>Grease</nomen></conitemalt></conitem></conlist></techrep>",
       7, L"R1|;", L"R2_m|Grease;"},
      {"empty.xml", "<techrep/>", 0, L"", L""},
  };
  CTocDBProps toc;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcFile);
    std::unique_ptr<CMod> module = pParsed(c.pcFile, mod_test::sModule23({"techrep", c.pcContent, ""}));
    ASSERT_TRUE(module);
    module->Persist(&mRun, rTabs(), toc, mHashes, 1, 1, 0);
    // The database is shared by the cases, so every query on list items is limited to the rows of
    // the module just persisted.
    const std::wstring act = std::to_wstring(module->uGetLastDBActID());
    std::wstring items, alts;
    const DWORD count = uQuery(L"SELECT count(*) FROM ListItem WHERE ActID = " + act);
    for (DWORD i = 0; i < count; ++i) {
      // sQuery yields one value, so the rows are fetched one at a time by offset; the sort by id
      // makes the offsets stable and keeps insertion order.
      const std::wstring row = L" FROM ListItem WHERE ActID = " + act + L" ORDER BY ID_ListItem LIMIT 1 OFFSET " +
                               std::to_wstring(i);
      // Joining with NULL gives NULL in SQL. COALESCE turns a missing column into an empty text,
      // so 'A1|;' shows a row with a key and no text.
      items += sQuery(L"SELECT COALESCE(RefIdent, '') || '|' || COALESCE(T01, '') || ';'" + row);
      EXPECT_EQ(uQuery(L"SELECT ListItemTypeID" + row), c.uListKind);
      // A new row starts a history group of its own: the group id equals the row's id.
      EXPECT_EQ(uQuery(L"SELECT HistGrpID - ID_ListItem" + row), 0u);
      EXPECT_EQ(sQuery(L"SELECT COALESCE(T02, 'null')" + row), L"null");
      const std::wstring id = std::to_wstring(uQuery(L"SELECT ID_ListItem" + row));
      const DWORD altCount = uQuery(L"SELECT count(*) FROM ListItemAlt WHERE ListItemID = " + id);
      for (DWORD k = 0; k < altCount; ++k)
        alts += sQuery(L"SELECT COALESCE(RefIdentAlt, '') || '|' || COALESCE(T01, '') || ';' FROM ListItemAlt WHERE "
                       L"ListItemID = " + id + L" ORDER BY rowid LIMIT 1 OFFSET " + std::to_wstring(k));
    }
    EXPECT_EQ(items, c.pcItems);
    EXPECT_EQ(alts, c.pcAlts);
  }
}

// The wiring module reaches the collector only in runs that make electrical
// data and are no preview or FrameMaker run.
TEST_F(ModTechRepTest, WiringModuleHandOffPerRunKind) {
  const struct {
    eCreation eKind;
    bool oElectric;
    bool oHandedOff;
  } cases[] = {{CREA_NEW, true, true},          {CREA_NEW, false, false},     {CREA_CHECK, true, true},
               {CREA_PrvwHTML, true, false},    {CREA_FM, true, false},       {CREA_PrvwIETD, true, false},
               {CREA_PrvwHTML, false, false}};
  // The collector belongs to the run, not to a module, so all cases fill the same object and each
  // has to empty it again.
  CElectric& electric = mRun.pCGetDataSet()->rCGetElectric();
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.eKind) + (c.oElectric ? " electric" : ""));
    // Run kind and electric setting must be in place before the module is parsed, as the hand-off
    // happens during parsing.
    mJob.eType = c.eKind;
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(c.oElectric);
    CRecordingListener listener;
    bool result = false;
    std::unique_ptr<CMod> module =
        pParsed("wd" + std::to_string(++file) + ".xml",
                sModule41({"wrngdata", "<wiringData><wireGroup><wire/></wireGroup></wiringData>", ""}), &result);
    ASSERT_TRUE(module);
    EXPECT_TRUE(result);
    EXPECT_EQ(uCount(listener, MSG_DEBUG, pressel_msg::kElectricDataParse), c.oHandedOff ? 1u : 0u);
    // The text is compared with the expectation in both directions, so a run without hand-off must
    // not report these counts either. The middle figure matches the single wire in the module.
    EXPECT_TRUE(oHasText(listener, L"0 | 1 | 0") == c.oHandedOff);
    EXPECT_EQ(electric.oHasElectric(), c.oHandedOff);
    // Without this the wire of a case that was handed off would still be there when the next case
    // expects none.
    electric.CleanUp();
  }
  // Without equipment, wires and harnesses the collector writes nothing.
  mJob.eType = CREA_NEW;
  mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(true);
  CRecordingListener listener;
  // The run kind and the setting would allow a hand-off here, so the missing message comes from
  // the empty wiring data alone.
  ASSERT_TRUE(pParsed("wd-empty.xml", sModule41({"wrngdata", "<wiringData/>", ""})));
  EXPECT_EQ(uCount(listener, MSG_DEBUG, pressel_msg::kElectricDataParse), 0u);
  EXPECT_FALSE(electric.oHasElectric());
  mJob.eType = CREA_NONE;
}

}  // namespace mod_test
