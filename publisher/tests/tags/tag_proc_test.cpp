// Cascades, lists, answers, required persons and parts-list links.
#include <gtest/gtest.h>

#include "tags/tag_fixture.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"

namespace tag_proc_test {

using tag_test::TagTest;

// Builds the element objects of procedural markup by hand and checks the numbers, titles and links
// they report. For cascades and lists, a number grows by handing sGetLinkNum() plus a dot down to
// the next level, so the outer object has to exist before the inner one. Required persons work
// differently: their constructor takes the node cursor by reference and moves it past what it has
// read, so a loop over one cursor yields all entries. Markup of issues 2.3 and 4.1 fills the same
// fields.
TEST_F(TagTest, TagProcCascadeNumbersAndTitles) {
  CMod& module = rModule(2.3);
  const CXmlNode step = Load(L"<step1><title>Remove  the <b>wheel</b></title><step2/><step2><step3/></step2></step1>");
  // The position is an argument and is not counted from the siblings: 4 with an empty prefix gives
  // '4', 2 with '4.' gives '4.2', and 1 with '4.2.' gives '4.2.1'. XPath positions start at 1, so
  // step2[2] agrees with the 2 passed for it.
  CTagCascade top(&module, step, 4, L"");
  CTagCascade second(&module, step.selectSingleNode(L"step2[2]"), 2, top.sGetLinkNum() + L".");
  CTagCascade third(&module, step.selectSingleNode(L"step2[2]/step3"), 1, second.sGetLinkNum() + L".");
  // Adding a child does not number it: third is never added and still reports '4.2.1'. The child
  // is a local object here, so the parent holds its address without owning it.
  top.AddChild(&second);
  EXPECT_EQ(top.eGetType(), eTagCascade);
  // The constructor leaves the level at -1 and does not derive it from the element name.
  EXPECT_EQ(top.miLevel, -1);
  EXPECT_EQ(top.meCascName, CTag::eName(47));
  EXPECT_EQ(top.sGetLinkNum(), L"4");
  EXPECT_EQ(second.sGetLinkNum(), L"4.2");
  EXPECT_EQ(third.sGetLinkNum(), L"4.2.1");
  // The text inside b is joined in and the double blank collapsed.
  EXPECT_EQ(top.sGetLinkTitle(), L"Remove the wheel");
  EXPECT_TRUE(second.sGetLinkTitle().empty());
  EXPECT_EQ(top.rvGetChildren(), std::vector<CTagCascade*>{&second});
  CTagCascade unknown(&module, Load(L"<para/>"), 1, L"");
  EXPECT_EQ(unknown.meCascName, CTag::eNameCount) << "not a cascade of the generation";
  CTagCascade modern(&rModule(4.1), Load(L"<levelledPara><title>T</title></levelledPara>"), 3, L"1.");
  EXPECT_EQ(modern.meCascName, CTag::eName(34));
  EXPECT_EQ(modern.sGetLinkNum(), L"1.3");
  EXPECT_EQ(modern.sGetLinkTitle(), L"T");
}

TEST_F(TagTest, TagProcListsItemsAndAnswers) {
  CMod& module = rModule(4.1);
  const CXmlNode outer = Load(L"<sequentialList><title>Steps</title><listItem/><listItem/><listItem>"
                              L"<sequentialList><listItem/></sequentialList></listItem></sequentialList>");
  CTagSeqList list(&module, outer, L"");
  // An item is given just its own number. The prefix comes from the list it is added to, so the
  // full number needs AddItem first, which also makes the list its parent.
  CTagItem* third = new CTagItem(&module, outer.selectSingleNode(L"listItem[3]"), 3);
  list.AddItem(third);
  CTagSeqList inner(&module, outer.selectSingleNode(L"listItem[3]/sequentialList"), third->sGetLinkNum() + L".");
  // The 2 is passed although this is the list's sole listItem, and the result is '3.2': the prefix
  // '3.' of the inner list, then the argument, whatever the place in the markup.
  inner.AddItem(new CTagItem(&module, outer.selectSingleNode(L"listItem[3]/sequentialList/listItem"), 2));
  EXPECT_EQ(list.eGetType(), eTagSeqList);
  EXPECT_EQ(list.sGetLinkTitle(), L"Steps");
  EXPECT_TRUE(list.sGetLinkNum().empty());
  EXPECT_EQ(third->eGetType(), eTagItem);
  EXPECT_EQ(third->pGetParentTagElement(), &list);
  EXPECT_EQ(third->sGetLinkNum(), L"3");
  EXPECT_EQ(inner.rvGetItems()[0]->sGetLinkNum(), L"3.2");
  EXPECT_TRUE(inner.sGetLinkTitle().empty());

  // The reference is trimmed at its ends, but the blank inside it stays.
  CTagAnswer answer(&module, Load(L"<isolationStepAnswer nextActionRefId=' s 2 '/>"));
  EXPECT_EQ(answer.eGetType(), eTagAnswer);
  EXPECT_EQ(answer.msNextActionRef, L"s 2");
  EXPECT_EQ(answer.muLinkState, 0u);
}

TEST_F(TagTest, TagProcRequiredPersonsReadSiblingsAndMoveTheCursor) {
  struct SEntry {
    bool asRequired;
    const wchar_t* man;
    const wchar_t* category;
    const wchar_t* skill;
    const wchar_t* trade;
    const wchar_t* time;
  };
  // In issue 2.3 the details are siblings, so an entry runs on until the next person, and trade X
  // goes to B. A leading note uses up an entry with empty fields, and the trade after it forms one
  // of its own. In 4.1 the details are children of person, and personnel sets moAsRequired as
  // asrequir does in 2.3.
  const struct {
    double issue;
    const wchar_t* xml;
    std::vector<SEntry> entries;
  } cases[] = {
      {2.3,
       L"<reqpers><person man=' A '/><perscat category='C'/><perskill skill='S'/><trade> T </trade>"
       L"<esttime>0.5 h</esttime><person man='B'/><trade>X</trade></reqpers>",
       {{false, L"A", L"C", L"S", L"T", L"0.5 h"}, {false, L"B", L"", L"", L"X", L""}}},
      {2.3, L"<reqpers><asrequir/><perscat category='C'/></reqpers>", {{true, L"", L"C", L"", L"", L""}}},
      {2.3, L"<reqpers><note/><trade>T</trade></reqpers>",
       {{false, L"", L"", L"", L"", L""}, {false, L"", L"", L"", L"T", L""}}},
      {4.1,
       L"<reqPersons><person man='A'><personCategory personCategoryCode='C'/><personSkill skillLevelCode='S'/>"
       L"<trade>T</trade><estimatedTime>2</estimatedTime></person><personnel><trade>U</trade></personnel>"
       L"</reqPersons>",
       {{false, L"A", L"C", L"S", L"T", L"2"}, {true, L"", L"", L"", L"U", L""}}},
  };
  for (const auto& c : cases) {
    CMod& module = rModule(c.issue);
    CXmlNode cursor = Load(c.xml).firstChild();
    // The loop ends only if each object moves the cursor on. The cap of ten turns an endless loop
    // into a wrong count, which the assertion below catches.
    std::vector<std::unique_ptr<CTagReqPers>> entries;
    while (cursor && entries.size() < 10) entries.push_back(std::make_unique<CTagReqPers>(&module, cursor));
    ASSERT_EQ(entries.size(), c.entries.size()) << c.xml;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const CTagReqPers& e = *entries[i];
      const SEntry& x = c.entries[i];
      EXPECT_EQ(e.eGetType(), eTagReqPers);
      EXPECT_EQ(e.moAsRequired, x.asRequired) << c.xml << i;
      EXPECT_EQ(e.msMan, x.man) << c.xml << i;
      EXPECT_EQ(e.msCategory, x.category) << c.xml << i;
      EXPECT_EQ(e.msSkill, x.skill) << c.xml << i;
      EXPECT_EQ(e.msTrade, x.trade) << c.xml << i;
      EXPECT_EQ(e.msEstTime, x.time) << c.xml << i;
      // The time is kept as text. Even '0.5 h' is not converted by the constructor, so the minutes
      // stay at -1.
      EXPECT_EQ(e.miMinutes, -1);
    }
  }
}

TEST_F(TagTest, TagProcPartsListLinks) {
  CRecordingListener listener;
  CMod& module = rModule(4.1);
  // The same children go into referTo and lru, so a difference in what the two collect comes from
  // their classes and not from the markup.
  const std::wstring children =
      L"<name> Wheel  nut </name><initialProvisioningProjectRef initialProvisioningProjectValue='P1'/>"
      L"<initialProvisioningProjectRef initialProvisioningProjectValue='P2'/>"
      L"<natoStockNumber fullNatoStockNumber='1234-56-789-0123'/><x><natoStockNumber/></x>";
  const std::wstring inner = children + L"<catalogSeqNumberRef catalogSeqNumberValue='01'/>";
  CTagRTX refer(&module, Load(L"<referTo>" + inner + L"</referTo>"));
  CTagLRU lru(&module, Load(L"<lru>" + children + L"</lru>"));
  CTagSRU sru(&module, Load(L"<sru/>"));
  CTagEquip equip(&module, Load(L"<equip/>"));
  EXPECT_EQ(refer.eGetType(), eTagRTX);
  EXPECT_EQ(lru.eGetType(), eTagLRU);
  EXPECT_EQ(sru.eGetType(), eTagSRU);
  EXPECT_EQ(equip.eGetType(), eTagEquip);
  EXPECT_EQ(refer.rvGetIPPRefs().size(), 2u);
  // References keep document order, so index 1 is the second project.
  EXPECT_EQ(refer.rvGetIPPRefs()[1]->msIPP, L"P2");
  EXPECT_TRUE(lru.rvGetIPPRefs().empty()) << "only referTo reads provisioning references";
  ASSERT_EQ(refer.rvGetNSNs().size(), 1u) << "children only, not deeper";
  EXPECT_EQ(refer.rvGetNSNs()[0]->rsGetNSN(), L"1234567890123");
  EXPECT_EQ(refer.rvGetNSNs()[0]->pGetParentTagElement(), &refer);
  // Stock numbers collected by the parent are given a VX id, unlike those a test builds with
  // false.
  EXPECT_FALSE(refer.rvGetNSNs()[0]->rsGetVXId().empty());
  EXPECT_EQ(refer.sGetLinkTitle(), L"Wheel nut");
  EXPECT_TRUE(refer.sGetLinkNum().empty());
  EXPECT_TRUE(sru.sGetLinkTitle().empty());
  ASSERT_EQ(refer.rvGetCSNRefs().size(), 1u) << "built by the module's builder";
  EXPECT_EQ(refer.rvGetCSNRefs()[0]->pGetParentTagElement(), &refer);
}

TEST_F(TagTest, TagProcRequirementQuantities) {
  // A plain string of digits gives its value, an empty or absent quantity gives 0, and other text
  // gives -1. The sign in '-1' already makes it other text. A value too large for an int is held
  // at 2147483647, while msQty keeps the twenty digits as written.
  const struct {
    const wchar_t* quantity;  // null: no quantity element
    const wchar_t* text;
    int number;
  } cases[] = {
      {L"12", L"12", 12},          {L" 12 ", L"12", 12}, {nullptr, L"", 0}, {L"", L"", 0},
      {L"2.5", L"2.5", -1},        {L"ca 3", L"ca 3", -1}, {L"-1", L"-1", -1},
      {L"2147483647", L"2147483647", 2147483647},
      {L"99999999999999999999", L"99999999999999999999", 2147483647},
  };
  CMod& module = rModule(4.1);
  for (const auto& c : cases) {
    std::wstring xml = L"<spareDescr><name>Nut</name>";
    if (c.quantity != nullptr) xml += std::wstring(L"<reqQuantity unitOfMeasure=' EA '>") + c.quantity + L"</reqQuantity>";
    CTagSpare spare(&module, Load(xml + L"</spareDescr>"), 5);
    EXPECT_EQ(spare.msQty, c.text) << xml;
    EXPECT_EQ(spare.miQty, c.number) << xml;
    // The unit is an attribute of the quantity element, so it is read even when the element's text
    // is empty.
    EXPECT_EQ(spare.msUnit, c.quantity != nullptr ? L"EA" : L"") << xml;
    EXPECT_EQ(spare.sGetLinkNum(), L"5");
    EXPECT_EQ(spare.sGetLinkTitle(), L"Nut");
  }
  CMod& old = rModule(2.3);
  // Issue 2.3 writes name, quantity and unit as nomen, qty and uom, and they end up in the same
  // fields.
  CTagSupply supply(&old, Load(L"<supply><nomen>Oil</nomen><qty uom='l'>3</qty></supply>"), 2);
  CTagSupequi tool(&old, Load(L"<supequi/>"), 1);
  EXPECT_EQ(supply.eGetType(), eTagSupply);
  EXPECT_EQ(tool.eGetType(), eTagSupequi);
  EXPECT_EQ(supply.miQty, 3);
  EXPECT_EQ(supply.msUnit, L"l");
  EXPECT_EQ(supply.sGetLinkTitle(), L"Oil");
}

}  // namespace tag_proc_test
