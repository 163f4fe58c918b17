/*
 * Tests the helpers over the XML DOM: parser errors turned into exceptions, reads of attributes
 * and node texts, selection, insertion, processing instructions, whitespace and XSL transforms.
 * Most tests parse a small literal and call both the narrow and the wide form of a helper. They
 * also fix how failures are told apart: absent nodes or names mostly give an empty result, while
 * misuse of the DOM or a bad XPath throws CXmlError, and parser or transform failures throw a
 * CVXException with an id and parameters.
 */
#include "fundel/xml_dom.h"

#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "xml/error.h"
#include "xml_test_util.h"

namespace {

CXmlDocument Doc(const std::wstring& text) {
  CXmlDocument doc = pCXMLCreateInstanceW();
  EXPECT_TRUE(doc.loadXML(text));
  return doc;
}

TEST(XmlDom, CreateAndParserErrors) {
  CheckMSXML6W();
  CXmlDocument doc = pCXMLCreateInstanceW();
  ASSERT_FALSE(doc.loadXML(L"<a>\n<b></a>"));
  try {
    XMLThrowParserErrorW(doc, std::wstring());
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 39031u);
    EXPECT_EQ(e.rsGetParam3(), L"2");
    EXPECT_EQ(e.rsGetParam2(), L"<b></a>");
  }
  try {
    // With a file name the error gets another id, and the name and line move to parameters 3 and
    // 4.
    XMLThrowParserErrorA(doc, "m.xml");
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39042u);
    EXPECT_EQ(e.rsGetParam3(), "m.xml");
    EXPECT_EQ(e.rsGetParam4(), "2");
  }
  // A failure without source text gives a single blank.
  ASSERT_FALSE(doc.load(wXmlFixture("missing.xml")));
  try {
    XMLThrowParserErrorW(doc);
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.rsGetParam2(), L" ");
  }
  // An empty document has no parser error to report, so the DOM error comes through instead.
  EXPECT_THROW(XMLThrowParserErrorW(CXmlDocument()), CXmlError);
}

TEST(XmlDom, AttributeReads) {
  CXmlDocument doc = Doc(L"<a xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' x=' 1 ' "
                         L"xsi:noNamespaceSchemaLocation='s.xsd'/>");
  CXmlNode a = doc.documentElement();
  EXPECT_EQ(sXMLGetAttrib(a, L"x"), L" 1 ");
  EXPECT_EQ(sXMLGetAttrib(a, "xsi:noNamespaceSchemaLocation"), "s.xsd");
  EXPECT_EQ(sXMLGetAttrib(CXmlNode(), L"x"), L"");
  EXPECT_EQ(sXMLGetAttrib(a, static_cast<const wchar_t*>(nullptr)), L"");
  EXPECT_EQ(sXMLGetAttrib(a, L""), L"");
  EXPECT_EQ(sXMLGetAttribRaw(a, L""), L"");
  // The names are tried in order: y is absent, so the value of x is returned with its blanks.
  EXPECT_EQ(sXMLGetAttribFirst(a, std::vector<std::string>{"y", "x"}), " 1 ");
  // Absent attributes still take their place, so three empty values are joined by two separators.
  EXPECT_EQ(sXMLGetAttribs(a, "-", {"p", "q", "r"}), "--");
  EXPECT_EQ(sXMLGetAttribs(a, L"|", {L"x", L"p"}), L" 1 |");
  EXPECT_THROW(sXMLGetAttrib(doc.asNode(), L"x"), CXmlError);  // no attribute map
}

TEST(XmlDom, NodeTextsByXPath) {
  CXmlDocument doc = Doc(L"<a><b>one</b><b>two</b><c/></a>");
  CXmlNode a = doc.documentElement();
  // A preset value shows that a failed read leaves the output untouched.
  std::wstring out = L"keep";
  EXPECT_FALSE(oXMLGetNodeText(a, L"d", out));
  EXPECT_FALSE(oXMLGetNodeText(a, L"", out));
  EXPECT_EQ(out, L"keep");
  EXPECT_TRUE(oXMLGetNodeText(a, L"b", out));
  EXPECT_EQ(out, L"one");
  EXPECT_EQ(sXMLGetNodeText(a, "b[2]"), "two");
  // The missing x gives an empty text between the two separators.
  EXPECT_EQ(sXMLGetNodeTexts(a, "/", {"b", "x", "b[2]"}), "one//two");
  std::vector<std::wstring> texts{L"old"};
  XMLGetNodeTexts(a, L"b", texts);
  // Matches are added behind what the vector already holds.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"old", L"one", L"two"}));
  EXPECT_THROW(sXMLGetNodeText(a, L"b["), CXmlError);
}

TEST(XmlDom, ChildrenAndCaseInsensitiveSelection) {
  CXmlDocument doc = Doc(L"<a>t<!--c--><?p d?><dmCode/><x\u00C4y/><DMCODE/></a>");
  CXmlNode a = doc.documentElement();
  // Text, comment and processing instruction come first in the parent and are passed over, as only
  // elements count.
  EXPECT_EQ(pXMLGetFirstChildW(a).sNodeName(), L"dmCode");
  EXPECT_EQ(pXMLGetNextSiblingA(pXMLGetFirstChildW(a)).sNodeName(), L"x\u00C4y");
  EXPECT_FALSE(pXMLGetNextSiblingW(a.lastChild()));
  // Two elements match without regard to case, and the first in document order is returned.
  EXPECT_EQ(pXMLSelectSingleNodeNoCase(a, "DmCoDe").sNodeName(), L"dmCode");
  EXPECT_EQ(pXMLSelectNodesNoCase(a, L"DMCODE").length(), 2);
  EXPECT_FALSE(pXMLSelectSingleNodeNoCase(a, L"X\u00E4Y"));  // only A-Z fold
  EXPECT_TRUE(pXMLSelectSingleNodeNoCase(a, L"X\u00C4Y"));
  EXPECT_FALSE(pXMLSelectSingleNodeNoCase(CXmlNode(), "a"));
  EXPECT_FALSE(pXMLSelectNodesNoCase(CXmlNode(), "a"));
  // Names that are no XML names never reach the expression.
  for (const char* name : {"x']|//*|*['", "", "a b", "1a"}) {
    EXPECT_FALSE(pXMLSelectSingleNodeNoCase(a, name)) << name;
    // A refused name gives an empty list whose length can be read, where a null node above gives
    // no list at all.
    EXPECT_EQ(pXMLSelectNodesNoCase(a, name).length(), 0) << name;
  }
  EXPECT_THROW(pXMLGetFirstChildW(CXmlNode()), CXmlError);
}

TEST(XmlDom, Insertion) {
  CXmlDocument doc = Doc(L"<a>text<b/></a>");
  CXmlNode a = doc.documentElement();
  CXmlNode b = a.lastChild();
  pXMLInsertAfter(doc, b, "last");
  pXMLInsertBefore(doc, b, std::wstring(L"before"));
  pXMLInsertFirstChild(doc, a, L"first");
  // Traced from text, b: "last" goes behind b, "before" directly in front of it, and "first" ahead
  // of the text, since the first child may be any kind of node.
  EXPECT_EQ(a.sXml(), L"<a><first/>text<before/><b/><last/></a>");
  EXPECT_THROW(pXMLInsertAfter(doc, a, "x"), CXmlError);  // a second document element
  CXmlNode loose = doc.createElement(L"loose");
  // An element that was created but never inserted has no parent to take a sibling.
  EXPECT_THROW(pXMLInsertBefore(doc, loose, "x"), CXmlError);
}

TEST(XmlDom, PseudoAttributesOfProcessingInstructions) {
  CXmlDocument doc = Doc(L"<?xml-stylesheet type='text/xsl' href=\"my file.xsl\" xhref='z'?><!--x--><a/>");
  CXmlNode pi = doc.asNode().firstChild();
  // Values may stand in either kind of quotes and contain blanks, but blanks around the equals
  // sign prevent a match. The last row uses a name that would match x as a regular expression; the
  // empty result shows that it is taken as plain text.
  struct Case {
    const wchar_t* data;
    const wchar_t* name;
    const wchar_t* expected;
  } cases[] = {
      {L"type='text/xsl' href=\"my file.xsl\"", L"href", L"my file.xsl"},
      {L"href = 'a.xsl'", L"href", L""},
      {L"xhref='z'", L"href", L"z"},
      {L"href=''", L"href", L""},
      {L"a.b='v' axb='w'", L"a.b", L"v"},
      {L"axb='w'", L"a.b", L""},  // the dot is matched literally
      {L"x='1'", L"(x+)+", L""},
  };
  for (const Case& c : cases) {
    // The data of the one node is replaced for each row, so no document is parsed again.
    pi.SetNodeValue(c.data);
    EXPECT_EQ(sXMLGetAttribPI(pi, c.name), c.expected) << std::string(c.data, c.data + wcslen(c.data));
  }
  EXPECT_EQ(sXMLGetAttribPI(CXmlNode(), "href"), "");
  EXPECT_EQ(sXMLGetAttribPI(pi, ""), "");
}

TEST(XmlDom, ShrinkWhitespaces) {
  // Whitespace between two tags disappears, while a run next to text shrinks to one blank, so the
  // blanks inside b remain. The no-break space counts as whitespace and is dropped at the end.
  EXPECT_EQ(sShrinkWhitespaces(std::string(" <a>\t\n <b> x  y </b>\xA0")), "<a><b> x y </b>");
  EXPECT_EQ(sShrinkWhitespaces(std::wstring(L"a \u00A0 b")), L"a b");
}

TEST(XmlDom, TransformWithParameters) {
  CXmlTempFolder tmp;
  std::string out = tmp.sFile("out.xml");
  // Parameters are name and value in turn; the last name has no value and must not disturb the
  // transform.
  std::vector<std::string> params{"lang", "de", "unpaired"};
  ASSERT_TRUE(oTransformXSLWithParams(sXmlFixture("transform.xsl"), sXmlFixture("dm_issue2.xml"), params, out));
  std::string text = sReadAll(out);
  EXPECT_NE(text.find("encoding=\"UTF-8\""), std::string::npos) << text;
  EXPECT_NE(text.find("<result lang=\"de\">zx9\xC3\xBC</result>"), std::string::npos) << text;
  // The output must not begin with a UTF-8 byte order mark.
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");

  std::wstring wout = std::wstring(out.begin(), out.end()) + L"2";
  try {
    oTransformXSLWithParams(wXmlFixture("broken.xsl"), wXmlFixture("dm_issue2.xml"), {}, wout);
    // Reached only when nothing was thrown; without it a transform that succeeds would pass the
    // test.
    FAIL();
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 39042u);
    EXPECT_EQ(e.rsGetParam3(), wXmlFixture("broken.xsl"));
  }
  // A stylesheet that fails to load must not leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(out + "2"));
  try {  // the input may have a DTD, but its external entity is not read
    oTransformXSLWithParams(sXmlFixture("transform.xsl"), sXmlFixture("xxe_input.xml"), {}, tmp.sFile("leak.xml"));
    FAIL();
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39042u);
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.sFile("leak.xml")));
  try {
    // The folder "no" does not exist, so the transform is sound and only writing its result fails,
    // which has an id of its own.
    oTransformXSLWithParams(sXmlFixture("transform.xsl"), sXmlFixture("dm_issue2.xml"), {}, tmp.sFile("no/such"));
    FAIL();
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39018u);
  }
}

}  // namespace
