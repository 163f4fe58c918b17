// The empty-element-tag mark: set while loading, kept apart from "<a></a>",
// not part of the serialised text.
#include <gtest/gtest.h>

#include <string>

#include "xml/document.h"
#include "xml/error.h"

// Loads one document with elements written in different forms and checks the mark of each, then
// that other node kinds answer false and a null node throws.
TEST(XmlEmptyTag, LoadMarksOnlyElementsWrittenAsEmptyElementTags) {
  struct SCase {
    const wchar_t* name;
    const wchar_t* xpath;
    bool expected;
  };
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<r><a/><b></b><c x='1' /><d> </d><e>t</e><f><a/></f><g><!--c--></g>"
                          L"<h xmlns='urn:x'/></r>"));
  // Once loaded, b and d have no children, just like a, yet false is expected: the mark follows
  // how an element was written, not whether it is empty.
  const SCase cases[] = {
      {L"empty-element tag", L"/r/a", true},
      {L"start and end tag", L"/r/b", false},
      {L"empty-element tag with attribute and blank", L"/r/c", true},
      {L"white space only (dropped on load)", L"/r/d", false},
      {L"text", L"/r/e", false},
      {L"element with a child element", L"/r/f", false},
      {L"nested empty-element tag", L"/r/f/a", true},
      {L"comment only", L"/r/g", false},
      {L"namespaced empty-element tag", L"/r/*[local-name()='h']", true},
  };
  for (const SCase& c : cases) {
    // The last case goes through local-name() because a plain /r/h would look for h in no
    // namespace and miss the one in urn:x.
    const CXmlNode node = doc.documentElement().selectSingleNode(c.xpath);
    ASSERT_TRUE(node) << c.name;
    EXPECT_EQ(node.oIsEmptyElementTag(), c.expected) << c.name;
  }
  EXPECT_FALSE(doc.documentElement().selectSingleNode(L"/r/e/text()").oIsEmptyElementTag()) << "text node";
  EXPECT_FALSE(doc.asNode().oIsEmptyElementTag()) << "document node";
  EXPECT_THROW((void)CXmlNode().oIsEmptyElementTag(), CXmlError);
}

TEST(XmlEmptyTag, ChildrenAddedOrNewElementsAndSerialisationUnchanged) {
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<r><a/><b></b></r>"));
  EXPECT_EQ(doc.documentElement().sXml(), L"<r><a/><b/></r>") << "serialisation keeps libxml2's form";
  CXmlNode a = doc.documentElement().firstChild();
  // The load marked a, so the false below comes from its new text child.
  a.appendChild(doc.createTextNode(L"x"));
  EXPECT_FALSE(a.oIsEmptyElementTag()) << "an element with children is not empty";
  EXPECT_FALSE(doc.createElement(L"n").oIsEmptyElementTag()) << "created elements carry no mark";
  // The first child, marked in the earlier load, is now written with two tags; it is fetched anew
  // below because the variable a belongs to the old tree.
  ASSERT_TRUE(doc.loadXML(L"<r><a></a></r>"));
  EXPECT_FALSE(doc.documentElement().firstChild().oIsEmptyElementTag()) << "a reload replaces the marks";
}
