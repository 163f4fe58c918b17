// Module references (WriteRefs, WriteRexDM) and the warnings and cautions of
// the repositories (WriteRefWaCa, InsertWaCaSpec).
#include <gtest/gtest.h>

#include "dataset/data_set.h"
#include "fundel/find_replace.h"
#include "library/message_ids.h"
#include "output/out_fixture.h"
#include "output/output_annotations.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"

namespace out_refs_test {

using out_test::OutTest;

class OutRefsTest : public OutTest {
 protected:
  // Drops const so that a test can set the reference's fields. The id must name a CTagRexDM
  // already added to this module, because the cast result is dereferenced directly.
  CTagRexDM& rRef(CMod& module, const std::wstring& id) {
    return *const_cast<CTagRexDM*>(dynamic_cast<const CTagRexDM*>(module.pGetTagElementById(id)));
  }
};

// One module holds the references, and the other two serve only as targets. Each row fills the
// reference object, runs WriteRexDM on a newly loaded node and compares the node's full text.
TEST_F(OutRefsTest, ModuleReferenceLinksAndStates) {
  out_test::COutMod& module = rModule(2.3);
  out_test::COutMod& numbered = rModule(2.3);
  // With this target the links carry num 12 and a vxfile. The unnumbered module gives neither, the
  // same result as a null target.
  numbered.SetTocNum(L"12");
  out_test::COutMod& unnumbered = rModule(2.3);
  CXmlDocument built = Load(L"<descript><figure id='f7'/><legend><term id='t1'>T</term></legend>"
                            L"<refdm id='d1'/><reqdm id='q1'/></descript>");
  // The 7 returns as vxrefnum when a row uses the figure as its fragment. The legend term used in
  // another row yields a vxreftag but no vxrefnum.
  rAdd<CTagFigure>(&module, Find(built, L"figure")).SetFigNum(7);
  CTagLegTerm& term = rAdd<CTagLegTerm>(&module, Find(built, L"legend/term"));
  rAdd<CTagRexDM>(&module, Find(built, L"refdm"), false);
  rAdd<CTagRexDM>(&module, Find(built, L"reqdm"), false);
  // Taken after the objects are built, because the expected texts contain the vxid that the
  // reloaded nodes must already carry.
  const std::wstring text = built.sXml();
  CTagElement* figure = const_cast<CTagElement*>(module.pGetTagElementById(L"f7"));

  const struct {
    const wchar_t* ref;
    // States 0 and 3 lead to a link here, while 1, 2, 4, 5 and 6 lead to a vxstate and no link.
    // State 1 is the exception in the CREA_PrvwIETD row, which expects neither.
    int state;
    CMod* target;
    // Joined with info by a spaced hyphen even when empty: an empty tech and Test give a text of "
    // - Test", and two empty names leave just the separator.
    const wchar_t* tech;
    const wchar_t* info;
    // May be null, and then the link has neither vxreftag nor vxrefnum.
    CTagElement* fragment;
    const wchar_t* tag;
    eCreation kind;
    const wchar_t* expected;  // the reference's vxstate, or its vxlink
  } cases[] = {
      {L"d1", 0, &numbered, L"Brake", L"Test", nullptr, L"", CREA_NEW,
       L"<vxlink vxlang=\"refdm\" num=\"12\" vxfile=\"Dummy.xml\" text=\"Brake - Test\" vxtechname=\"Brake\" vxinfoname=\"Test\"/>"},
      {L"d1", 0, nullptr, L"", L"Test", nullptr, L"", CREA_NEW,
       L"<vxlink vxlang=\"refdm\" text=\" - Test\" vxtechname=\"\" vxinfoname=\"Test\"/>"},
      {L"d1", 0, &unnumbered, L"", L"", nullptr, L"", CREA_NEW,
       L"<vxlink vxlang=\"refdm\" text=\" - \" vxtechname=\"\" vxinfoname=\"\"/>"},
      {L"d1", 3, &numbered, L"A", L"B", nullptr, L"", CREA_NEW,
       L"<vxlink vxlang=\"refdm\" num=\"12\" vxfile=\"Dummy.xml\" text=\"A - B\" vxtechname=\"A\" vxinfoname=\"B\"/>"},
      {L"d1", 0, &numbered, L"A", L"B", figure, L"figure", CREA_NEW,
       L"<vxlink vxlang=\"refdm\" num=\"12\" vxfile=\"Dummy.xml\" text=\"A - B\" vxtechname=\"A\" vxinfoname=\"B\" vxreftag=\"figure\""
       L" vxrefnum=\"7\"/>"},
      {L"d1", 0, &numbered, L"A", L"B", &term, L"legend", CREA_NEW,
       L"<vxlink vxlang=\"refdm\" num=\"12\" vxfile=\"Dummy.xml\" text=\"A - B\" vxtechname=\"A\" vxinfoname=\"B\" vxreftag=\"legend\"/>"},
      {L"q1", 0, nullptr, L"A", L"B", nullptr, L"", CREA_NEW,
       L"<vxlink vxlang=\"refdm\" text=\"A - B\" vxtechname=\"A\" vxinfoname=\"B\"/>"},
      {L"d1", 1, &numbered, L"A", L"B", nullptr, L"", CREA_NEW, L"unavail"},
      {L"d1", 2, &numbered, L"A", L"B", nullptr, L"", CREA_NEW, L"defect"},
      {L"d1", 4, &numbered, L"A", L"B", nullptr, L"", CREA_NEW, L"targunav"},
      {L"d1", 5, &numbered, L"A", L"B", nullptr, L"", CREA_NEW, L"unused"},
      {L"d1", 6, &numbered, L"A", L"B", nullptr, L"", CREA_NEW, L"deleted"},
      {L"d1", 1, &numbered, L"A", L"B", nullptr, L"", CREA_PrvwIETD, L""},
      {L"d1", 2, &numbered, L"A", L"B", nullptr, L"", CREA_PrvwIETD, L"defect"},
  };
  for (const auto& c : cases) {
    CXmlDocument doc = Load(text);
    CTagRexDM& ref = rRef(module, c.ref);
    // Most rows reuse the object of d1, so each field a row depends on is set again, including the
    // null and empty ones. Leaving one out would carry over the value of the row before.
    ref.miLinkState = c.state;
    ref.mpTargetMod = c.target;
    ref.msTechName = c.tech;
    ref.msInfoName = c.info;
    ref.mpTargetElem = c.fragment;
    ref.msTargetText = c.tag;
    SetKind(c.kind);
    // WriteRexDM gets the single reference, not the root, and the same node is read again after
    // the call.
    CXmlNode node = Find(doc, std::wstring(L"*[@id='") + c.ref + L"']");
    module.WriteRexDM(doc, node);
    const std::wstring own = L"<" + node.sBaseName() + L" id=\"" + c.ref + L"\" vxid=\"" + ref.rsGetVXId() + L"\"";
    // The first character decides: none means the bare element, an opening angle bracket means a
    // child link, and other text is the value of vxstate, so unavail stands without the attribute
    // name.
    const std::wstring expected = *c.expected == 0 ? own + L"/>"
                                  : *c.expected == L'<' ? own + L">" + c.expected + L"</" + node.sBaseName() + L">"
                                                        : own + L" vxstate=\"" + c.expected + L"\"/>";
    EXPECT_EQ(node.sXml(), expected) << c.ref << " state " << c.state << " kind " << c.kind;
  }

  // Issue 4: the link names the vocabulary's module reference.
  out_test::COutMod& now = rModule(4.1);
  CXmlDocument doc4 = Load(L"<description><dmRef id='d4'/></description>");
  CTagRexDM& ref4 = rAdd<CTagRexDM>(&now, Find(doc4, L"dmRef"), false);
  // Only the state is set, so the names are empty and there is no target. The link therefore has
  // the bare separator as text and no num or vxfile.
  ref4.miLinkState = 0;
  SetKind(CREA_NEW);
  now.WriteRexDM(doc4, Find(doc4, L"dmRef"));
  EXPECT_EQ(Find(doc4, L"dmRef/vxlink").sXml(),
            L"<vxlink vxlang=\"dmRef\" text=\" - \" vxtechname=\"\" vxinfoname=\"\"/>");
}

// Checks the states that WriteRefs gives to a whole content tree, where WriteRexDM above handles
// one reference at a time.
TEST_F(OutRefsTest, ReferenceStatesOfTheContent) {
  out_test::COutMod& module = rModule(2.3);
  // States in content order; the last three are normal, unavailable and
  // defect, the order of the viewer preview's case.
  const int states[] = {0, 3, 2, 4, 5, 6, 0, 1, 2};
  // r0 sits in the refs block and r1 to r8 each in a paragraph of their own, so references are
  // found at different depths. The last refdm has no id and gets no object.
  std::wstring text = L"<content><refs><refdm id='r0'/></refs><descript>";
  for (std::size_t i = 1; i < std::size(states); ++i) text += L"<para><refdm id='r" + std::to_wstring(i) + L"'/></para>";
  CXmlDocument built = Load(text + L"<refdm/></descript></content>");
  for (CXmlNode node : built.documentElement().selectNodes(L".//refdm[@id]")) rAdd<CTagRexDM>(&module, node, false);
  // The index ties the three lists together: states[7] is 1, belongs to r7 and is the eighth word
  // of the expected text.
  for (std::size_t i = 0; i < std::size(states); ++i) rRef(module, L"r" + std::to_wstring(i)).miLinkState = states[i];
  const std::wstring stored = built.sXml();
  // The two rows differ only at r7: state 1 is unavail with CREA_NEW and absent in the viewer
  // preview. State 3, at r1, writes nothing in either.
  const struct {
    eCreation kind;
    const wchar_t* expected;  // vxstate per reference, "-" for none
  } cases[] = {
      {CREA_NEW, L"- - defect targunav unused deleted - unavail defect"},
      {CREA_PrvwIETD, L"- - defect targunav unused deleted - - defect"},
  };
  for (const auto& c : cases) {
    CXmlDocument doc = Load(stored);
    SetKind(c.kind);
    module.WriteRefs(doc.documentElement());
    std::wstring got;
    // The nodes come in document order, which is the order of the ids, so the joined words can be
    // compared by position.
    for (CXmlNode node : doc.documentElement().selectNodes(L".//refdm[@id]")) {
      const std::wstring state = node.sGetAttribute(L"vxstate");
      got += (got.empty() ? L"" : L" ") + (state.empty() ? L"-" : state);
    }
    EXPECT_EQ(got, c.expected) << c.kind;
    EXPECT_EQ(Find(doc, L".//refdm[not(@id)]").sXml(), L"<refdm/>") << "no object, no state";
    EXPECT_FALSE(doc.documentElement().selectSingleNode(L".//vxlink")) << "WriteRefs writes no links";
  }
}

// Repository texts of the warnings A, B and the caution C; BAD does not parse.
const wchar_t kSpecA[] = L"<warningSpec><warningIdent warningIdentNumber='A' id='w-a'/><warningAndCautionPara>Hot"
                         L"</warningAndCautionPara></warningSpec>";
// Has no id on its ident, unlike A and C, so it shows what happens when the repository brings
// none.
const wchar_t kSpecB[] = L"<warningSpec><warningIdent warningIdentNumber='B'/><warningAndCautionPara>Sharp"
                         L"</warningAndCautionPara></warningSpec>";
const wchar_t kSpecC[] = L"<cautionSpec><cautionIdent cautionIdentNumber='C' id='c-c'/><warningAndCautionPara>Wet"
                         L"</warningAndCautionPara></cautionSpec>";
// The expected form of kSpecA: the Spec ending is gone from the element name, and the id has moved
// from the ident to the warning. The quotes are double because this is compared with serialised
// text.
const wchar_t kWarningA[] = L"<warning id=\"w-a\"><warningIdent warningIdentNumber=\"A\"/><warningAndCautionPara>"
                            L"Hot</warningAndCautionPara></warning>";
const wchar_t kWarningB[] = L"<warning><warningIdent warningIdentNumber=\"B\"/><warningAndCautionPara>Sharp"
                            L"</warningAndCautionPara></warning>";
const wchar_t kCautionC[] = L"<caution id=\"c-c\"><cautionIdent cautionIdentNumber=\"C\"/><warningAndCautionPara>"
                            L"Wet</warningAndCautionPara></caution>";

// Each row wraps its content, adds objects for the references in it and lets WriteRefWaCa replace
// the reference block with the repository texts.
TEST_F(OutRefsTest, WarningsAndCautionsFromTheRepositories) {
  out_test::COutMod& module = rModule(4.1);
  CPubDataSet& set = *mRun.pCGetDataSet();
  const CFileHead& head = *module.pGetFileHead();
  set.AddWarning(L"A", kSpecA, head);
  set.AddWarning(L"B", kSpecB, head);
  set.AddCaution(L"C", kSpecC, head);
  set.AddWarning(L"BAD", L"<warningSpec><warningIdent id='x'></warningSpec>", head);
  // Well-formed, but it brings a document type with an external entity. The row that cites it
  // expects a warning and no inserted element, just as for BAD.
  set.AddWarning(L"DTD", L"<!DOCTYPE warningSpec [<!ENTITY e SYSTEM 'file:///etc/hostname'>]><warningSpec>&e;"
                         L"</warningSpec>", head);
  // In the first row the warnings A and B go before the existing cautions and C goes after them.
  // Without an existing block, as in the second row, the order of the references is kept. A
  // reference block with no children stays unchanged.
  const struct {
    const wchar_t* content;
    // Holds its own string because the rows join it from several constants; a pointer into such a
    // temporary would dangle after the initialisation.
    const std::wstring expected;
    const wchar_t* warned;  // ident numbers named by warnings 39035, in order
  } cases[] = {
      {L"<warningsAndCautions><caution id='k1'/><caution id='k2'/></warningsAndCautions><warningsAndCautionsRef>"
       L"<warningRef warningIdentNumber='A'/><cautionRef cautionIdentNumber='C'/><warningRef warningIdentNumber='B'/>"
       L"</warningsAndCautionsRef><description/>",
       std::wstring(L"<warningsAndCautions>") + kWarningA + kWarningB +
           L"<caution id=\"k1\"/><caution id=\"k2\"/>" + kCautionC + L"</warningsAndCautions><description/>",
       L""},
      {L"<warningsAndCautionsRef><cautionRef cautionIdentNumber='C'/><warningRef warningIdentNumber='A'/>"
       L"</warningsAndCautionsRef><description/>",
       std::wstring(L"<warningsAndCautions>") + kCautionC + kWarningA + L"</warningsAndCautions><description/>", L""},
      {L"<warningsAndCautionsRef><warningRef warningIdentNumber='NONE'/><warningRef warningIdentNumber='BAD'/>"
       L"<warningRef warningIdentNumber='DTD'/><warningRef warningIdentNumber='B'/></warningsAndCautionsRef>",
       std::wstring(L"<warningsAndCautions>") + kWarningB + L"</warningsAndCautions>", L"BAD DTD"},
      // The module cites a text by its reference's id, which replaces the repository's; without one the
      // repository's id stays.
      {L"<warningsAndCautionsRef><warningRef id='wrn-1' warningIdentNumber='A'/><warningRef id='wrn-2' "
       L"warningIdentNumber='B'/><cautionRef cautionIdentNumber='C'/></warningsAndCautionsRef>",
       std::wstring(L"<warningsAndCautions>") + sFindReplConst(kWarningA, L"w-a", L"wrn-1") +
           sFindReplConst(kWarningB, L"<warning>", L"<warning id=\"wrn-2\">") + kCautionC + L"</warningsAndCautions>",
       L""},
      {L"<warningsAndCautionsRef/><description/>", L"<warningsAndCautionsRef/><description/>", L""},
      {L"<description/>", L"<description/>", L""},
  };
  for (const auto& c : cases) {
    CXmlDocument doc = Load(std::wstring(L"<content>") + c.content + L"</content>");
    // The last argument tells the kinds apart, 1 for a warning and 0 for a caution. Only child
    // references are visited, so the rows without any add no object.
    for (CXmlNode node : doc.documentElement().selectNodes(L"warningsAndCautionsRef/*"))
      rAdd<CTagRefWaCa>(&module, node, node.sBaseName() == L"warningRef" ? 1 : 0);
    CRecordingListener listener;
    module.WriteRefWaCa(doc, doc.documentElement());
    std::wstring warned;
    // Events of another type or number are skipped, and the rest are taken in the order they were
    // raised, so the result also checks the sequence BAD then DTD.
    for (const SMsgEvent& e : listener.mvEvents) {
      if (e.eType != MSG_WARN || e.uId != pressel_msg::kWaCaSpecNotParsed) continue;
      EXPECT_EQ(e.sText.rfind(L"InsertWaCaSpec: ", 0), 0u) << e.sText;
      // The quotes are part of the search, and id + 1 to id + 4 cuts out the three letters between
      // them. An ident of another length would need a different cut, and a new one has to be added
      // to this list to be noticed.
      for (const wchar_t* id : {L"'BAD'", L"'DTD'"})
        if (e.sText.find(id) != std::wstring::npos) warned += (warned.empty() ? L"" : L" ") + std::wstring(id + 1, id + 4);
    }
    EXPECT_EQ(doc.documentElement().sXml(), L"<content>" + c.expected + L"</content>") << c.content;
    EXPECT_EQ(warned, c.warned) << c.content;
  }
}

// Calls InsertWaCaSpec directly, without reference objects or a repository, to check the renaming,
// the id and the position one by one.
TEST_F(OutRefsTest, SpecificationInsertion) {
  out_test::COutMod& module = rModule(4.1);
  const CFileHead* head = module.pGetFileHead();
  const struct {
    const wchar_t* spec;
    // True puts the new element before the node a. False puts it at the end of the parent, after
    // b, and not directly behind a.
    bool before;
    // In the row with warningSpecial, replacing warningSpec by warning leaves the trailing ial,
    // hence warningial.
    const wchar_t* expected;
  } cases[] = {
      // The ident's id moves to the new element, replacing one it has.
      {L"<warningSpec id='old'><warningIdent id='new'/></warningSpec>", true,
       L"<w><warning id=\"new\"><warningIdent/></warning><a/><b/></w>"},
      // An empty id, or none, adds nothing; the element's own id stays.
      {L"<warningSpec id='own'><warningIdent id=''/></warningSpec>", true,
       L"<w><warning id=\"own\"><warningIdent/></warning><a/><b/></w>"},
      {L"<warningSpec><warningIdent/></warningSpec>", false, L"<w><a/><b/><warning><warningIdent/></warning></w>"},
      // Plain text replacement: a start tag beginning with the name changes too.
      {L"<warningSpec><warningSpecial/></warningSpec>", false, L"<w><a/><b/><warning><warningial/></warning></w>"},
      // A namespace the text declares comes along.
      {L"<warningSpec xmlns:x='urn:x'><x:p/></warningSpec>", false,
       L"<w><a/><b/><warning xmlns:x=\"urn:x\"><x:p/></warning></w>"},
  };
  for (const auto& c : cases) {
    // The parent is loaded anew for each row, since the inserted element would otherwise stay for
    // the next one.
    CXmlDocument doc = Load(L"<w><a/><b/></w>");
    const CXmlNode parent = doc.documentElement();
    InsertWaCaSpec(parent, parent, Find(doc, L"a"), c.spec, CTag::eName(388), CTag::eName(378), CTag::eName(389),
                   c.before, head, L"W1");
    EXPECT_EQ(parent.sXml(), c.expected) << c.spec;
  }
}

}  // namespace out_refs_test
