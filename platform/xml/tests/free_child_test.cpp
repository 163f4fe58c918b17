// FreeChild: the child and everything below it leave the tree and are freed
// at once (the siblings stay in order, the handle becomes null); a node
// removed once and inserted below it again is freed with it and not a
// second time with the document; a node that is no child is refused.
#include <gtest/gtest.h>

#include <string>

#include "xml/document.h"
#include "xml/error.h"

TEST(XmlFreeChild, FreesTheChildWithItsSubtree) {
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<r><a><x/>text</a><b><y>deep<z/></y></b><c/></r>"));
  CXmlNode root = doc.documentElement();
  CXmlNode a = root.firstChild();
  CXmlNode b = a.nextSibling();
  // A node moved from elsewhere into the subtree that is freed.
  CXmlNode moved = a.firstChild();
  a.removeChild(moved);
  b.firstChild().appendChild(moved);
  root.FreeChild(b);
  EXPECT_FALSE(b);
  EXPECT_EQ(root.sXml(), L"<r><a>text</a><c/></r>");
  root.FreeChild(a);
  EXPECT_EQ(root.sXml(), L"<r><c/></r>");
  CXmlNode other = doc.createElement(L"o");
  EXPECT_THROW(root.FreeChild(other), CXmlError);
  CXmlNode c = root.firstChild();
  EXPECT_THROW(c.FreeChild(root), CXmlError);
}
