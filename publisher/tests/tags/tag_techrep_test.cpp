// Repository items, alternatives and references, and their factories.
#include <gtest/gtest.h>

#include "library/message_ids.h"
#include "module/mod_types.h"
#include "tags/tag_fixture.h"
#include "pressel/run.h"
#include "tags/tag_techrep.h"

namespace tag_techrep_test {

using tag_test::TagTest;

// The object of the entry made by the reference factory, owned by the caller.
std::unique_ptr<CTagTRRef> pRef(CMod& module, const CXmlNode& node, unsigned entry) {
  // The factory hands back a plain pointer, which is wrapped at once so that it is deleted on
  // leaving the caller's scope. A null result stays null and can be compared directly.
  return std::unique_ptr<CTagTRRef>(module.pCreateTRRef(node, CTag::eName(entry)));
}

// Checks which kind and which key the factory derives from a reference element, under the element
// and attribute names of two issues.
TEST_F(TagTest, RepositoryReferenceKeys) {
  CMod& old = rModule(2.3);
  CMod& now = rModule(4.1);
  // The entry number selects the tag name given to the factory, type is the numeric value of the
  // resulting element type, and key is the reference id expected from the XML.
  const struct {
    CMod* module;
    unsigned entry;
    const wchar_t* xml;
    int type;
    const wchar_t* key;
  } cases[] = {
      {&old, 131, L"<accpnl accpnlnbr=' 12 '><nomen>Panel</nomen></accpnl>", 47, L"12"},
      {&old, 133, L"<ein einnbr='E1' eintype='t'/>", 48, L"E1"},
      {&old, 136, L"<cb cbnbr='C1'/>", 49, L"C1"},
      {&old, 138, L"<consupply consupplyref='S1' consupplyreftype='sp'/>", 50, L"S1_sp"},
      {&now, 138, L"<supplyRef supplyNumber='S1' supplyNumberType='sp'/>", 50, L"S1_sp"},
      {&old, 141, L"<con connbr='R1'/>", 51, L"R1"},
      {&old, 143, L"<mfc> K 0 </mfc>", 52, L"K 0"},
      {&old, 145, L"<identno><mfc>K1</mfc><pnr> P1 </pnr></identno>", 54, L"P1_K1"},
      {&old, 146, L"<altid><pnr>P1</pnr></altid>", 55, L"P1"},
      {&old, 147, L"<sid><mfc>K1</mfc></sid>", 56, L"K1"},
      {&old, 145, L"<identno/>", 54, L""},
      {&old, 150, L"<tool toolnbr='T1' mfc='K'/>", 57, L"T1"},
      {&old, 153, L"<zone zonenbr='Z1'/>", 58, L"Z1"},
      {&now, 145, L"<identNumber><manufacturerCode>K4</manufacturerCode><partAndSerialNumber partNumberValue='P4'/>"
                  L"</identNumber>", 54, L""},
      {&now, 145, L"<identNumber><x manufacturerCodeValue=' K4 '/></identNumber>", 54, L"K4"},
  };
  // Two-part keys are joined by an underscore, as in P1 and K1 giving P1_K1. If one part is
  // missing the other stands alone without the underscore, and with neither the key is empty.
  // Attributes such as eintype, or mfc on a tool, do not enter the key. At issue 4.1 the code
  // comes from the manufacturerCodeValue attribute, so ' K4 ' gives K4 while the same code as
  // element text gives an empty key.
  for (const auto& c : cases) {
    const std::unique_ptr<CTagTRRef> ref = pRef(*c.module, Load(c.xml), c.entry);
    // A null result must end the test here, because the following lines dereference the pointer.
    ASSERT_NE(ref, nullptr) << c.xml;
    EXPECT_EQ(static_cast<int>(ref->eGetType()), c.type) << c.xml;
    EXPECT_EQ(ref->msRefId, c.key) << c.xml;
    // A new reference starts with link state 0 and without a title, but it already has an id.
    EXPECT_EQ(ref->meLinkState, 0);
    EXPECT_FALSE(ref->rsGetVXId().empty());
    EXPECT_TRUE(ref->sGetLinkTitle().empty());
  }
  CRecordingListener listener;
  // Entry 5 is not a reference kind. The factory answers with null and an error message, not with
  // an exception, so callers have to check the pointer.
  EXPECT_EQ(pRef(old, Load(L"<para/>"), 5), nullptr);
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kDataModuleTypeNotSupported));
}

TEST_F(TagTest, IdentificationNumbersWithSerialRanges) {
  CMod& module = rModule(2.3);
  // Serial numbers belong to the part number before them. Both serialno elements follow P1 and are
  // collected there, while P2 comes after them and has none.
  CTagIdentno ident(&module,
                    Load(L"<identno><mfc>K1</mfc><pnr>P1</pnr><serialno><single>5</single></serialno>"
                         L"<serialno><range from='7' to='9'/></serialno><pnr>P2</pnr></identno>"),
                    false, true);
  ASSERT_EQ(ident.mvParts.size(), 2u);
  EXPECT_EQ(ident.mvParts[0].msPnr, L"P1");
  // A single serial number is stored as a range with equal ends, so 5 becomes 5 to 5 beside the
  // true range 7 to 9.
  EXPECT_EQ(ident.mvParts[0].mvSerials, (std::vector<SRange> {{L"5", L"5"}, {L"7", L"9"}}));
  EXPECT_TRUE(ident.mvParts[1].mvSerials.empty());
  // The key is built from the first part number alone; P2 does not appear in it.
  EXPECT_EQ(ident.msRefId, L"P1_K1");
  EXPECT_EQ(ident.eGetType(), eTagElement) << "the factory sets the kind";

  // With the two flags the other way round the node itself is the mfc element. Its text is trimmed
  // and kept, but neither a reference id nor an element id is given.
  CTagIdentno model(&module, Load(L"<mfc> K 2 </mfc>"), true, false);
  EXPECT_EQ(model.msMfc, L"K 2");
  EXPECT_TRUE(model.msRefId.empty());
  EXPECT_TRUE(model.rsGetVXId().empty());
  // The object had no parts before, so adding P9 by hand makes exactly one.
  model.pAddPart(L"P9");
  EXPECT_EQ(model.mvParts.size(), 1u);

  // Below issue 2 only the first part number, no serial numbers.
  CFileHead head = CFileHead::create(DESCRIPT, 1.7);
  // The module is declared before the identification object that points to it, so it is destroyed
  // after that object.
  std::unique_ptr<CMod> early(CMod::pCCreate(&head, nullptr, &mRun));
  ASSERT_NE(early, nullptr);
  CTagIdentno first(early.get(),
                    Load(L"<identno><mfc>K1</mfc><pnr>P1</pnr><serialno><single>5</single></serialno>"
                         L"<pnr>P2</pnr></identno>"),
                    false, true);
  // The source still has two part numbers and a serial number, yet one part without serials is
  // left. The key is the same as at issue 2.3, since it depends on the first part.
  ASSERT_EQ(first.mvParts.size(), 1u);
  EXPECT_TRUE(first.mvParts[0].mvSerials.empty());
  EXPECT_EQ(first.msRefId, L"P1_K1");
}

TEST_F(TagTest, RepositoryItemsAndTheirAlternatives) {
  CFileHead head = CFileHead::create(TECHREP, 2.3);
  std::unique_ptr<CMod> owner(CMod::pCCreate(&head, nullptr, &mRun));
  ASSERT_NE(owner, nullptr);
  // The cast is unchecked. It holds because the head was created with the TECHREP type, which
  // decides the class of module that pCCreate builds.
  auto& module = static_cast<CModTechRep&>(*owner);
  // Each row gives the item kind, its source, the numeric element type, the key under which the
  // module must find the item, and the normalised title.
  const struct {
    unsigned kind;
    const wchar_t* xml;
    int type;
    const wchar_t* key;
    const wchar_t* title;
    std::size_t alts;
  } cases[] = {
      {81, L"<accpnlinfo><accpnlid accpnlnbr='A1'/><accpnlalt altnbr='1'><acctype accpnltype=' x  y '/></accpnlalt>"
           L"</accpnlinfo>", 32, L"A1", L"", 1},
      {82, L"<eininfo><einid einnbr='E1' eintype='t'/><nomen> Pump  one </nomen><einalt altnbr='1'/><einalt/>"
           L"</eininfo>", 33, L"E1", L"Pump one", 2},
      {83, L"<cbinfo><cbid cbnbr='C1'/><nomen>Breaker</nomen></cbinfo>", 34, L"C1", L"Breaker", 0},
      {84, L"<consupplyinfo><consupplyid consupplyref='S1' consupplyreftype='sp'/></consupplyinfo>", 35, L"S1_sp",
       L"", 0},
      {85, L"<conitem><conitemid itemnbr='R1'/><conitemalt><conitemaltid itemnbr='R2' nature='n'/></conitemalt>"
           L"</conitem>", 36, L"R1_", L"", 1},
      {86, L"<organizationinfo><organizationid mfc='K1'/></organizationinfo>", 37, L"K1", L"", 0},
      {87, L"<partinfo><partid pnr='P1' mfc='K1'/><nomdata><nomen>Bolt</nomen></nomdata></partinfo>", 38, L"P1_K1",
       L"Bolt", 0},
      {88, L"<toolinfo><toolid toolnbr='T1' mfc='K'/><nomdata><nomen>Wrench</nomen></nomdata><toolalt/></toolinfo>",
       39, L"T1", L"Wrench", 1},
      {89, L"<zoneinfo zonetype='z'><zoneid zonenbr='Z1'/><zonealt/></zoneinfo>", 40, L"Z1", L"", 1},
  };
  for (const auto& c : cases) {
    CRecordingListener listener;
    // Creating an item also enters it in the module under its key. The keys in the table all
    // differ, so the lookup below cannot be satisfied by an item of an earlier row.
    const std::unique_ptr<CTagTechRep> item(module.pCreateTRItem(Load(c.xml), CTag::eName(c.kind)));
    ASSERT_NE(item, nullptr) << c.xml;
    EXPECT_EQ(static_cast<int>(item->eGetType()), c.type) << c.xml;
    // The key of a connection item keeps its underscore even without a nature, so R1 becomes
    // 'R1_'. This differs from part keys, where a missing half drops the underscore.
    EXPECT_EQ(item->msId, c.key) << c.xml;
    // Titles come from nomen, directly or inside nomdata, with blanks normalised: ' Pump  one '
    // becomes 'Pump one'. An item without nomen has an empty title.
    EXPECT_EQ(item->sGetLinkTitle(), c.title) << c.xml;
    EXPECT_TRUE(item->sGetLinkNum().empty());
    EXPECT_EQ(module.pGetTRInfoById(c.key), item.get()) << c.xml;
    EXPECT_FALSE(oHasText(listener, L"not built yet")) << c.xml;
  }
  // The items of the loop are gone by now, so this one is created again from the first row. The
  // fixed positions 0 and 4 must match kinds 81 and 85, so reordering the table breaks these
  // casts.
  const std::unique_ptr<CTagTechRep> accpnl(
      module.pCreateTRItem(Load(cases[0].xml), CTag::eName(81)));
  const auto& alt = static_cast<const CTagTRAccpnlAlt&>(*static_cast<CTagTRAccpnl&>(*accpnl).mvAlts[0]);
  EXPECT_EQ(alt.msType, L" x  y ") << "kept as read";
  EXPECT_EQ(alt.msAltId, L"1");
  EXPECT_EQ(alt.eGetType(), eTagTRAccpnlAlt);
  const std::unique_ptr<CTagTechRep> con(module.pCreateTRItem(Load(cases[4].xml), CTag::eName(85)));
  const auto& conAlt = static_cast<const CTagTRConAlt&>(*static_cast<CTagTRCon&>(*con).mvAlts[0]);
  // The key of the alternative is its number and nature joined, R2 and n, and is independent of
  // the item's own 'R1_'.
  EXPECT_EQ(conAlt.msAltId, L"R2_n");

  CRecordingListener listener;
  // An unknown kind and a broken item fail differently: kind 90 gives null with an error message,
  // while a known kind without its identification element throws.
  EXPECT_EQ(module.pCreateTRItem(Load(L"<x/>"), CTag::eName(90)), nullptr);
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kDataModuleTypeNotSupported));
  EXPECT_THROW(module.pCreateTRItem(Load(L"<cbinfo/>"), CTag::eName(83)), CXmlError) << "no identification element";
}

TEST_F(TagTest, EnterpriseNamesKeepTheirWhiteSpace) {
  CFileHead head = CFileHead::create(TECHREP, 2.3);
  std::unique_ptr<CMod> owner(CMod::pCCreate(&head, nullptr, &mRun));
  auto& module = static_cast<CModTechRep&>(*owner);
  const std::unique_ptr<CTagTechRep> item(module.pCreateTRItem(
      Load(L"<organizationinfo><organizationid mfc='K1'/><contactaddr><enterprise><ent-name>A  B</ent-name>"
           L"<ent-name>C</ent-name></enterprise></contactaddr></organizationinfo>"),
      CTag::eName(86)));
  // Both ent-name children are collected in document order, and the double blank in the first one
  // survives, unlike in item titles.
  EXPECT_EQ(static_cast<CTagTROrganization&>(*item).vsNames, (std::vector<std::wstring> {L"A  B", L"C"}))
      << "not normalised";
}

}  // namespace tag_techrep_test
