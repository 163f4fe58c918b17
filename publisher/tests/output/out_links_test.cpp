// The vxlink elements and states that Write_vxlink gives the references of a body.
#include <gtest/gtest.h>

#include "dataset/data_set.h"
#include "output/out_fixture.h"
#include "tags/tag_figure.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"
#include "tags/tag_techrep.h"

namespace out_links_test {

using out_test::OutTest;

// Issue 2.3: a table, a two-sheet figure with a hotspot, a paragraph and
// cross references to each kind of target.
const wchar_t kIssue2Body[] =
    L"<descript>"
    L"<table id='t1'><title>Pumps</title></table>"
    L"<figure id='f1'><title>Engine</title><sheet id='s1' sheetno='1'/><sheet id='s2' sheetno='2'/>"
    L"<graphic id='g1' boardno='ICN-1'><hotspot id='h1' apsid='1' apsname='A1'/></graphic>"
    L"<graphic id='g2' boardno='ICN-2'/></figure>"
    L"<para id='p1'>Text</para>"
    L"<xref id='x-table' xrefid='t1' xidtype='table'/>"
    L"<xref id='x-sheet' xrefid='g2' xidtype='figure'/>"
    L"<xref id='x-hotspot' xrefid='h1' xidtype='hotspot'/>"
    L"<xref id='x-figure-hs' xrefid='f1' xidtype='hotspot' target='A2'/>"
    L"<xref id='x-graphic-hs' xrefid='g1' xidtype='hotspot' target='A1'/>"
    L"<xref id='x-no-rule' xrefid='f1' xidtype='hotspot'/>"
    L"<xref id='x-para' xrefid='p1' xidtype='para'/>"
    L"<xref id='x-lost' xrefid='nowhere' xidtype='para'/>"
    L"</descript>";

// The tests add element objects to a module from the nodes of one document, then load the text
// into other documents for the writing. Link states live on the objects while the results are read
// from the document, so a test sets an object by its id and afterwards reads the node with the
// same id.
class OutLinksTest : public OutTest {
 protected:
  // Builds the element objects of the issue-2 body; returns its text with
  // the engine identifiers written.
  std::wstring sBuildIssue2(CMod& module) {
    CXmlDocument doc = Load(kIssue2Body);
    // The number 4 comes back as num in the link expected for x-table.
    CTagTable& table = rAdd<CTagTable>(&module, Find(doc, L"table"), 4);
    (void)table;
    CTagFigure& figure = rAdd<CTagFigure>(&module, Find(doc, L"figure"));
    // The links to the figure's graphics and to its hotspot carry this 3 as their num.
    figure.SetFigNum(3);
    figure.SetXREFType(eXREFFigure);
    // The sheets must be in the figure before the graphics are tied to them below. pGetSheetBySeq
    // counts from 0, so index 1 is s2, and x-sheet, which points at g2, gets page 2.
    figure.AddSheet(std::make_unique<CTagSheet>(&module, Find(doc, L"figure/sheet[1]")));
    figure.AddSheet(std::make_unique<CTagSheet>(&module, Find(doc, L"figure/sheet[2]")));
    CTagFigGraph* g1 = figure.pAddGraphic(&module, Find(doc, L"figure/graphic[1]"));
    CTagFigGraph* g2 = figure.pAddGraphic(&module, Find(doc, L"figure/graphic[2]"));
    g1->SetSibSheet(figure.pGetSheetBySeq(0));
    g2->SetSibSheet(figure.pGetSheetBySeq(1));
    g1->pAddHotspot(&module, Find(doc, L"figure/graphic[1]/hotspot"))->SetXREFType(eXREFHotspot);
    rAdd<CTagElement>(&module, Find(doc, L"para"));
    for (CXmlNode node : doc.documentElement().selectNodes(L"xref")) {
      CTagXREF& xref = rAdd<CTagXREF>(&module, node);
      // This text ends up in vxreftag: x-table refers to t1 and gets tag-t1. Because of the
      // prefix, a link that took the plain xrefid instead would fail the comparison.
      xref.msTargetText = L"tag-" + xref.msRefId;
    }
    return doc.sXml();
  }
  // The repository registers the key "T1" of the kind tool.
  void rSetRepository(CModTechRep& repository) { mRun.pCGetDataSet()->AddTRTool(L"T1", &repository); }
  // The module hands out const elements, so the cast drops const to let a test set states. The
  // result is dereferenced at once: id must name a CTagXREF already added to this module.
  CTagXREF& rXref(CMod& module, const std::wstring& id) {
    return *const_cast<CTagXREF*>(dynamic_cast<const CTagXREF*>(module.pGetTagElementById(id)));
  }
};

// The rows share one set of objects, but each loads its own document, since Write_vxlink changes
// the document it is given.
TEST_F(OutLinksTest, CrossReferencesOfEveryTargetKind) {
  out_test::COutMod& module = rModule(2.3);
  const std::wstring text = sBuildIssue2(module);
  const struct {
    const wchar_t* xref;
    // Goes to miCheckState. In the x-para rows 1 gives unavail and 2 gives defect, and both
    // replace the link.
    int state;
    // With CREA_FM a reference in state 0 gets no link, but states 1 and 2 are still written.
    eCreation kind;
    // Takes one of three forms: a whole vxlink element, a vxstate attribute, or an empty string
    // when neither is added. Names in braces go through sExpand with the module, so the table
    // holds no run-time identifiers.
    const wchar_t* expected;
  } cases[] = {
      {L"x-table", 0, CREA_NEW,
       L"<vxlink vxlang=\"table\" num=\"4\" text=\"Pumps\" vxreftag=\"tag-t1\" vxlinkedvxid=\"{t1}\"/>"},
      {L"x-sheet", 0, CREA_NEW,
       L"<vxlink vxlang=\"figure\" num=\"3\" text=\"Engine\" page=\"2\" vxreftag=\"tag-g2\" vxlinkedvxid=\"{g2}\""
       L" vxlinkedfigvxid=\"{f1}\"/>"},
      {L"x-hotspot", 0, CREA_NEW,
       L"<vxlink vxlang=\"figure\" num=\"3\" text=\"Engine\" hs=\"A1\" vxreftag=\"tag-h1\" vxlinkedvxid=\"{h1}\""
       L" vxlinkedfigvxid=\"{f1}\"/>"},
      {L"x-figure-hs", 0, CREA_NEW,
       L"<vxlink vxlang=\"figure\" num=\"3\" text=\"Engine\" hs=\"A2\" vxreftag=\"tag-f1\" vxlinkedvxid=\"{f1}\""
       L" vxlinkedfigvxid=\"{f1}\"/>"},
      {L"x-graphic-hs", 0, CREA_NEW,
       L"<vxlink vxlang=\"figure\" num=\"3\" text=\"Engine\" hs=\"A1\" page=\"1\" vxreftag=\"tag-g1\""
       L" vxlinkedvxid=\"{g1}\" vxlinkedfigvxid=\"{f1}\"/>"},
      {L"x-no-rule", 0, CREA_NEW, L"<vxlink vxlang=\"\" vxreftag=\"tag-f1\" vxlinkedvxid=\"{f1}\"/>"},
      {L"x-para", 0, CREA_NEW, L"<vxlink vxlang=\"para\" vxreftag=\"tag-p1\" vxlinkedvxid=\"{p1}\"/>"},
      {L"x-para", 0, CREA_PrvwIETD, L"<vxlink vxlang=\"para\" vxreftag=\"tag-p1\" vxlinkedvxid=\"{p1}\"/>"},
      {L"x-para", 1, CREA_NEW, L"vxstate=\"unavail\""},
      {L"x-para", 2, CREA_NEW, L"vxstate=\"defect\""},
      {L"x-para", 0, CREA_FM, L""},
      {L"x-para", 1, CREA_FM, L"vxstate=\"unavail\""},
      {L"x-para", 2, CREA_FM, L"vxstate=\"defect\""},
      {L"x-lost", 0, CREA_NEW, L""},
  };
  for (const auto& c : cases) {
    CXmlDocument doc = Load(text);
    rXref(module, c.xref).miCheckState = c.state;
    SetKind(c.kind);
    // The call covers the whole body, so the other references are handled in each pass too, though
    // only the row's own is compared. The log count at the end relies on this.
    module.Write_vxlink(doc, doc.documentElement());
    const CXmlNode node = Find(doc, std::wstring(L"xref[@id='") + c.xref + L"']");
    const std::wstring vxid = rXref(module, c.xref).rsGetVXId();
    // The comparison is on exact text, so the attribute order matters: id, xrefid, xidtype, an
    // optional target, then vxid. An empty target has to be left out, as for x-table, because the
    // node has no such attribute.
    const std::wstring head = L"<xref id=\"" + std::wstring(c.xref) + L"\" xrefid=\"" +
                              rXref(module, c.xref).msRefId + L"\" xidtype=\"" + node.sGetAttribute(L"xidtype") + L"\"" +
                              (node.sGetAttribute(L"target").empty() ? L"" : L" target=\"" + node.sGetAttribute(L"target") + L"\"") +
                              L" vxid=\"" + vxid + L"\"";
    // The prefix test picks the form: a text starting with vxstate joins the start tag as an
    // attribute, an empty one closes the element, and the rest becomes its content.
    const std::wstring expected = std::wstring(c.expected).rfind(L"vxstate", 0) == 0
                                      ? head + L" " + c.expected + L"/>"
                                      : (*c.expected == 0 ? head + L"/>" : head + L">" + sExpand(module, c.expected) + L"</xref>");
    EXPECT_EQ(node.sXml(), expected) << c.xref << " state " << c.state << " kind " << c.kind;
    // The objects outlive the row, so a state left here would also act in later passes that check
    // another reference.
    rXref(module, c.xref).miCheckState = 0;
  }
  // Each pass outside FrameMaker writes the internal-log line of the hotspot
  // reference without a rule, in the run's language, and no other.
  const std::string log = sLog();
  std::size_t lines = 0, passes = 0;
  for (std::size_t at = log.find("XREF hotspot"); at != std::string::npos; at = log.find("XREF hotspot", at + 1)) ++lines;
  // Of the 14 rows 11 are not CREA_FM, so 11 log lines are expected. The counts agree only if the
  // hotspot references that do get a link, such as x-hotspot, write no such line.
  for (const auto& c : cases) passes += c.kind != CREA_FM ? 1 : 0;
  EXPECT_EQ(lines, passes) << log;
  EXPECT_NE(log.find("XREF hotspot has the not implemented type 'figure'."), std::string::npos) << log;
}

// One module of the issue with one element of each kind the later phases
// read; each case sets one object's state and the run's kind.
TEST_F(OutLinksTest, CatalogueAndRepositoryReferenceStates) {
  struct SModule {
    double issue;
    const wchar_t* body;
  };
  // The values 25, 1, 0, 01, 01 and 003 of c1 reappear in this order in its vxcsn, with blanks
  // between some of them. c2 has none of these attributes and still gets a vxcsn, made of blanks.
  const SModule issue4 = {4.1,
                          L"<description><catalogSeqNumberRef id='c1' systemCode='25' subSystemCode='1'"
                          L" subSubSystemCode='0' assyCode='01' figureNumber='01' item='003'/>"
                          L"<catalogSeqNumberRef id='c2'/><tool id='r1' toolnbr='T1'/></description>"};
  const SModule issue2 = {2.3,
                          L"<descript><csnref id='c1' refcsn='250101'/><tool id='r1' toolnbr='T1'/>"
                          L"<tool id='r2' toolnbr='T2'/><nsn id='n1' nsn='12'/><nsn id='n2' nsn='1234567890123'/>"
                          L"</descript>"};
  // Same tool as r1 of the 2.3 body: state 2 gives defect there, but writes nothing here or in the
  // 4.1 body.
  const SModule issue1 = {1.9, L"<descript><tool id='r1' toolnbr='T1'/></descript>"};
  const struct {
    const SModule* module;
    const wchar_t* id;
    // The effect depends on the kind: for c1 of issue 4, state 0 adds no vxstate with CREA_NEW but
    // gives unavail in both previews. The nsn rows keep 0, as their result depends on the number
    // itself.
    int state;
    eCreation kind;
    const wchar_t* attributes;  // what the element gets beside its own
  } cases[] = {
      {&issue4, L"c1", 0, CREA_NEW, L" vxcsn=\"25 1001  01 003 \""},
      {&issue4, L"c2", 0, CREA_NEW, L" vxcsn=\"           \""},  // blank-filled
      {&issue4, L"c1", 1, CREA_NEW, L" vxcsn=\"25 1001  01 003 \" vxstate=\"unavail\""},
      {&issue4, L"c1", 2, CREA_NEW, L" vxcsn=\"25 1001  01 003 \" vxstate=\"defect\""},
      {&issue4, L"c1", 3, CREA_NEW, L" vxcsn=\"25 1001  01 003 \" vxstate=\"ambig\""},
      {&issue4, L"c1", 3, CREA_PrvwHTML, L" vxcsn=\"25 1001  01 003 \" vxstate=\"ambig\""},
      {&issue4, L"c1", 0, CREA_PrvwHTML, L" vxcsn=\"25 1001  01 003 \" vxstate=\"unavail\""},
      {&issue4, L"c1", 0, CREA_PrvwIETD, L" vxcsn=\"25 1001  01 003 \" vxstate=\"unavail\""},
      {&issue4, L"r1", 2, CREA_NEW, L""},
      {&issue2, L"c1", 0, CREA_NEW, L""},
      {&issue2, L"c1", 2, CREA_FM, L" vxstate=\"defect\""},
      {&issue2, L"r1", 2, CREA_NEW, L" vxstate=\"defect\""},
      {&issue2, L"r1", 1, CREA_NEW, L" vxstate=\"unavail\""},
      {&issue2, L"r1", 0, CREA_PrvwIETD, L" vxstate=\"unavail\""},
      {&issue2, L"r1", 0, CREA_NEW, L""},
      {&issue2, L"r2", 0, CREA_NEW, L""},
      {&issue1, L"r1", 2, CREA_NEW, L""},
      {&issue2, L"n1", 0, CREA_NEW, L" vxstate=\"defect\""},  // not 13 digits
      {&issue2, L"n2", 0, CREA_NEW, L""},
  };
  // Registered by address, so it is declared outside the loop and stays valid for the calls of
  // each row.
  CModTechRep repository;
  rSetRepository(repository);
  for (const auto& c : cases) {
    // Module, document and objects are new for each row, so no state has to be reset as in the
    // test above.
    out_test::COutMod& module = rModule(c.module->issue);
    CXmlDocument doc = Load(c.module->body);
    // An element that is neither tool nor nsn is taken for a catalogue reference, so a further
    // kind in the bodies needs its own branch.
    for (CXmlNode node : doc.documentElement().selectNodes(L"*")) {
      if (node.sBaseName() == L"tool")
        rAdd<CTagTool>(&module, node);
      else if (node.sBaseName() == L"nsn")
        rAdd<CTagNSN>(&module, node, true);
      else
        rAdd<CTagCSNRef>(&module, node);
    }
    CTagElement* object = const_cast<CTagElement*>(module.pGetTagElementById(c.id));
    // The casts send the state to the field of the object's class; a CTagTool is reached through
    // CTagTRRef.
    if (auto* csn = dynamic_cast<CTagCSNRef*>(object)) csn->muLinkState = static_cast<DWORD>(c.state);
    if (auto* tool = dynamic_cast<CTagTRRef*>(object)) tool->meLinkState = c.state;
    SetKind(c.kind);
    CRecordingListener listener;
    module.Write_vxlink(doc, doc.documentElement());
    const CXmlNode node = Find(doc, std::wstring(L"*[@id='") + c.id + L"']");
    // The element's own attributes are read back from the node, so the row lists only what is
    // added after them. The names must stand in document order with vxid last, and an attribute
    // new to the bodies has to be added to the list, or the comparison fails.
    std::wstring own;
    for (const wchar_t* name : {L"id", L"nsn", L"systemCode", L"subSystemCode", L"subSubSystemCode", L"assyCode",
                                L"figureNumber", L"item", L"refcsn", L"toolnbr", L"vxid"})
      if (!node.sGetAttribute(name).empty()) own += L" " + std::wstring(name) + L"=\"" + node.sGetAttribute(name) + L"\"";
    EXPECT_EQ(node.sXml(), L"<" + node.sBaseName() + own + c.attributes + L"/>")
        << c.module->issue << " " << c.id << " state " << c.state << " kind " << c.kind;
    // The repository registers "T1" but holds no item of it: no link.
    EXPECT_FALSE(oHasText(listener, L"not built yet")) << c.id;
  }
}

}  // namespace out_links_test
