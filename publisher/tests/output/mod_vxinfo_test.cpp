// The element-number annotation of figures, lists and other numbered
// elements, and the index it looks elements up in.
#include <gtest/gtest.h>

#include "output/output_fixture.h"
#include "output/vxid_index.h"

namespace out_test {

// Checks how the numbers of figures, list items and steps reach a module's XML as vxinfo children,
// and how elements are found by their vxid. The two fixture tests wrap a file head and the
// fixture's run in a CModProbe, call its writers on a hand-loaded document and compare the
// serialised node, so attribute order and placement count. The last test needs neither module nor
// run: it queries CVXIdIndex directly, and once more after the tree has changed.
class ModWriteVxinfoTest : public OutputTest {};

TEST_F(ModWriteVxinfoTest, NumberedElementsBelowTheNodeGetTheirNumber) {
  struct SCase {
    const char* name;
    eCreation kind;
    std::wstring vxid;
    std::wstring number;
    std::wstring expected;  // the content after the call
  } cases[] = {
      {"figure 3 before its title", CREA_NEW, L"VX$2", L"3",
       L"<content><d vxid=\"VX$1\"><figure vxid=\"VX$2\"><vxinfo num=\"3\"/><title>F</title></figure></d>"
       L"<x vxid=\"VX$9\"/></content>"},
      {"empty link number", CREA_NEW, L"VX$2", L"",
       L"<content><d vxid=\"VX$1\"><figure vxid=\"VX$2\"><title>F</title></figure></d><x vxid=\"VX$9\"/></content>"},
      {"FrameMaker run", CREA_FM, L"VX$2", L"3",
       L"<content><d vxid=\"VX$1\"><figure vxid=\"VX$2\"><title>F</title></figure></d><x vxid=\"VX$9\"/></content>"},
      {"element outside the node", CREA_NEW, L"VX$9", L"4",
       L"<content><d vxid=\"VX$1\"><figure vxid=\"VX$2\"><title>F</title></figure></d><x vxid=\"VX$9\"/></content>"},
      {"the node itself is not searched", CREA_NEW, L"VX$1", L"5",
       L"<content><d vxid=\"VX$1\"><figure vxid=\"VX$2\"><title>F</title></figure></d><x vxid=\"VX$9\"/></content>"},
  };
  CFileHead& head = rHead("info.xml", mod_test::sModule23(mod_test::SModuleText{"descript", "<descript/>", "", "new"}));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The run outlives the case, so the kind is set each time. If CREA_FM stayed on after the
    // third case, the last two would also see unchanged content and pass without testing the
    // search.
    SetKind(c.kind);
    CXmlDocument doc = CXmlDocument::create();
    ASSERT_TRUE(doc.loadXML(
        L"<dmodule><content><d vxid=\"VX$1\"><figure vxid=\"VX$2\"><title>F</title></figure></d><x vxid=\"VX$9\"/>"
        L"</content></dmodule>"));
    // The comparison is made on the parent of the searched node, so a vxinfo wrongly added to the
    // sibling x would show too.
    const CXmlNode content = doc.documentElement().firstChild();
    CModProbe module(&head, &mRun);
    const CNumberedTag tag(c.vxid, c.number);
    // The search starts at d (VX$1). VX$2 lies below it and gets its number as first child, before
    // the title; VX$9 is a sibling and VX$1 the start itself, so neither is found.
    module.Write_vxinfo(doc, content.firstChild(), &tag);
    EXPECT_EQ(content.sXml(), c.expected);
  }
}

TEST_F(ModWriteVxinfoTest, ListItemsAndCascadesAreAnnotatedButNotTheList) {
  CFileHead& head = rHead("seq.xml", mod_test::sModule23(mod_test::SModuleText{"descript", "<descript/>", "", "new"}));
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<dmodule><descript vxid=\"VX$1\"><seqlist vxid=\"VX$2\"><item vxid=\"VX$3\"/>"
                          L"<item vxid=\"VX$4\"/><item vxid=\"VX$5\"/></seqlist><step vxid=\"VX$6\"/></descript>"
                          L"</dmodule>"));
  const CXmlNode type = doc.documentElement().firstChild();
  CModProbe module(&head, &mRun);
  const CNumberedTag a(L"VX$3", L"1"), b(L"VX$4", L"2"), c(L"VX$5", L"3"), step(L"VX$6", L"1.1");
  // One inner vector stands for one list and holds only its items. The list element VX$2 has no
  // tag here and must come out without a vxinfo.
  module.WriteSeqLists(doc, type, std::vector<std::vector<const CNumberedTag*>>{{&a, &b, &c}});
  // Works on the document the previous call has already changed, so the final text also shows that
  // the two writers leave each other's results alone.
  module.WriteCascs(doc, type, std::vector<const CNumberedTag*>{&step});
  EXPECT_EQ(type.sXml(),
            L"<descript vxid=\"VX$1\"><seqlist vxid=\"VX$2\"><item vxid=\"VX$3\"><vxinfo num=\"1\"/></item>"
            L"<item vxid=\"VX$4\"><vxinfo num=\"2\"/></item><item vxid=\"VX$5\"><vxinfo num=\"3\"/></item></seqlist>"
            L"<step vxid=\"VX$6\"><vxinfo num=\"1.1\"/></step></descript>");
}

TEST(ModWriteVxIdIndex, FindsWhatTheDescendantSearchFinds) {
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<r vxid=\"1\"><a vxid=\"2\"><b vxid=\"3\"><e vxid=\"5\"/>text</b><!--note--></a>"
                          L"<c vxid=\"3\"/><d vxid=\"x'y\"/><g><f vxid=\"5\"/></g></r>"));
  // Built once and used for every lookup, including the one after the removal below.
  pressel_output::CVXIdIndex index(doc);
  const CXmlNode root = doc.documentElement();
  const CXmlNode a = root.firstChild();
  struct SCase {
    const char* name;
    CXmlNode below;
    std::wstring vxid;
    std::wstring expected;  // the found element's name, empty for none
  } cases[] = {
      {"self excluded", root, L"1", L""},
      {"first in document order", root, L"3", L"b"},
      {"only below the node", a.nextSibling(), L"3", L""},
      {"a quote in the number is a plain value", root, L"x'y", L"d"},
      {"unknown number", root, L"9", L""},
      {"deep first, after texts and comments", root, L"5", L"e"},
      {"below an element without a number", root.lastChild(), L"5", L"f"},
  };
  // Two cases in numbers: a.nextSibling() is c, whose own vxid is 3, but the start is excluded and
  // b lies elsewhere, so nothing is found. For 5 below the root, e inside b comes before f in
  // document order.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CXmlNode found = index.Find(c.below, c.vxid);
    EXPECT_EQ(found ? found.sNodeName() : std::wstring(), c.expected);
  }
  // root is const, so the removal goes through a temporary handle to the same tree. Taking out a
  // also takes out b, the former first match for 3, which leaves c.
  CXmlNode(root).removeChild(a);
  const CXmlNode after = index.Find(root, L"3");
  EXPECT_EQ(after ? after.sNodeName() : std::wstring(), L"c");  // the removed one no longer counts
}

}  // namespace out_test
