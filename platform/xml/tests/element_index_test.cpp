// The one-walk element index against the XPath descendant paths it stands
// for: the same nodes in the same order, from the document element and from
// inner nodes, for single names and unions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/document.h"
#include "xml/element_index.h"
#include "xml/error.h"

namespace xml_element_index_test {

// Nested elements of one name, a namespaced and a prefixed element with a
// local name that also appears plain, comments, texts and processing
// instructions between them, an element of the start's own name.
const wchar_t kTree[] =
    LR"(<root xmlns:x="urn:x"><a id="1"><b id="2"><a id="3"><a id="4"/></a></b><!-- a --><?a pi?>text<c id="5">
<b id="6"/></c></a><x:a id="7"/><a xmlns="urn:d" id="8"><b id="9"/></a><d><e><b id="10"/><a id="11"/></e></d>
<root id="12"><a id="13"/></root></root>)";

std::vector<CXmlNode> vNodes(const CXmlNodeList& list) { return std::vector<CXmlNode>(list.begin(), list.end()); }

TEST(XmlElementIndex, FindsWhatTheDescendantPathsFind) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetSelectionNamespaces(L"xmlns:x=\"urn:x\"");
  ASSERT_TRUE(doc.loadXML(kTree));
  const CXmlNode root = doc.documentElement();
  struct SCase {
    const wchar_t* from;  // XPath to the start node from the document element
    std::vector<std::wstring> names;
  } cases[] = {
      {L".", {L"a"}},
      {L".", {L"b"}},
      {L".", {L"a", L"b"}},
      {L".", {L"b", L"c", L"a"}},
      {L".", {L"root"}},
      {L".", {L"none"}},
      {L"a[@id='1']", {L"a"}},
      {L"a[@id='1']", {L"a", L"b"}},
      {L"a[@id='1']/b", {L"a"}},
      {L"d", {L"b", L"a"}},
      {L"root", {L"a"}},
      {L"a[@id='1']/b/a/a", {L"a"}},
  };
  for (const SCase& c : cases) {
    const CXmlNode from = root.selectSingleNode(c.from);
    ASSERT_TRUE(from) << c.from;
    const CXmlElementIndex index(from, c.names);
    std::wstring path;
    for (const std::wstring& name : c.names) {
      EXPECT_TRUE(index.oHas(name));
      EXPECT_EQ(vNodes(index.list(name)), vNodes(from.selectNodes(L".//" + name))) << c.from << " " << name;
      path += (path.empty() ? L".//" : L"|.//") + name;
    }
    EXPECT_EQ(vNodes(index.list(c.names)), vNodes(from.selectNodes(path))) << c.from << " " << path;
  }
}

TEST(XmlElementIndex, AttributeWalksFindWhatXPathFinds) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetSelectionNamespaces(L"xmlns:x=\"urn:x\"");
  ASSERT_TRUE(doc.loadXML(
      LR"(<root xmlns:x="urn:x" id="r" k="0"><a k="1" id="2" x:k="3"><b k="4"/><b x:id="5"/></a><c id="6" k="7"/>)"
      LR"(<a xmlns="urn:d" k="8"/></root>)"));
  const CXmlNode root = doc.documentElement();
  struct SCase {
    const wchar_t* from;
    std::vector<std::wstring> names;
  } cases[] = {
      {L".", {L"k"}}, {L".", {L"id", L"k"}}, {L".", {L"k", L"id"}}, {L"a", {L"k"}},
      {L"a/b", {L"id"}}, {L".", {L"none"}}, {L".", {L"x:k"}}, {L".", {L"x:id", L"id"}},
  };
  for (const SCase& c : cases) {
    const CXmlNode from = root.selectSingleNode(c.from);
    ASSERT_TRUE(from) << c.from;
    std::wstring path;
    for (const std::wstring& name : c.names) {
      EXPECT_EQ(vNodes(vXmlElementsWithAttribute(from, name)),
                vNodes(from.selectNodes(L"descendant-or-self::*[@" + name + L"]")))
          << c.from << " " << name;
      path += (path.empty() ? L".//@" : L"|.//@") + name;
    }
    EXPECT_EQ(vNodes(vXmlAttributesBelow(from, c.names)), vNodes(from.selectNodes(path))) << c.from << " " << path;
  }
}

TEST(XmlElementIndex, TakesOnlyPlainNames) {
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(kTree));
  const CXmlElementIndex index(doc.documentElement(), {L"x:a", L"a|b", L"d/e", L"", L"a"});
  for (const wchar_t* name : {L"x:a", L"a|b", L"d/e", L""}) {
    EXPECT_FALSE(index.oHas(name)) << name;
    EXPECT_THROW(index.list(name), CXmlError) << name;
  }
  EXPECT_TRUE(index.oHas(L"a"));
  EXPECT_THROW(CXmlElementIndex(CXmlNode(), {L"a"}), CXmlError);
  EXPECT_FALSE(CXmlElementIndex().oHas(L"a"));
}

}  // namespace xml_element_index_test
