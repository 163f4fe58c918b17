// XmlCpyVal over small documents: elements, attributes, default and own
// namespace prefixes, unchanged values and the errors it reports.
#include "file_fixture.h"
#include "files/xml_value.h"
#include "messages/message_ids.h"

namespace {

// The expected text is the whole target file, so a change outside the selected value fails the row
// as well.
struct SXmlCase {
  const char* pcSource;
  const char* pcTarget;
  const char* pcXPath;
  const char* pcNamespaces;
  const char* pcExpected;  // the target afterwards
};

TEST_F(FileCommandsTest, XmlCpyValCopiesElementAndAttributeValues) {
  // Port and text both differ from the target's, so the two rows that use this source show that
  // just the selected one of them is copied.
  const char* server = "<Server xmlns='urn:s'><Service><Connector port='8443'>new</Connector></Service></Server>";
  // The first row keeps the target's line breaks and indentation. Rewritten attributes come out in
  // double quotes. In the row with q, the expression and the documents use different prefixes, so
  // the namespace name decides the match. In the last row the target has no /a/b: the call
  // succeeds and changes nothing.
  const SXmlCase cases[] = {
      {"<a><b>new</b></a>", "<a>\n  <b>old</b>\n</a>", "/a/b", "", "<a>\n  <b>new</b>\n</a>"},
      {"<a><b x='1'/></a>", "<a><b x='2'/></a>", "/a/b/@x", "", "<a><b x=\"1\"/></a>"},
      {server, "<Server xmlns='urn:s'><Service><Connector port='80'>old</Connector></Service></Server>",
       "/Server/Service/Connector/@port", "",
       "<Server xmlns=\"urn:s\"><Service><Connector port=\"8443\">old</Connector></Service></Server>"},
      {server, "<Server xmlns='urn:s'><Service><Connector port='80'>old</Connector></Service></Server>",
       "//Connector", "xmlns='urn:s'",
       "<Server xmlns=\"urn:s\"><Service><Connector port=\"80\">new</Connector></Service></Server>"},
      {"<p:a xmlns:p='urn:p'><p:b>new</p:b></p:a>", "<p:a xmlns:p='urn:p'><p:b>old</p:b></p:a>", "/q:a/q:b",
       "xmlns:q='urn:p'", "<p:a xmlns:p=\"urn:p\"><p:b>new</p:b></p:a>"},
      {"<a><b>new</b></a>", "<a><c>old</c></a>", "/a/b", "", "<a><c>old</c></a>"},
  };
  for (const SXmlCase& test : cases) {
    WriteSystem("/etc/source.xml", test.pcSource);
    WriteSystem("/etc/target.xml", test.pcTarget);
    EXPECT_TRUE(oXmlCpyVal("/etc/source.xml", "/etc/target.xml", test.pcXPath, test.pcNamespaces)) << test.pcXPath;
    std::string written = sRead("/etc/target.xml");
    // A rewritten file may begin with an XML declaration and end with line feeds, which are
    // removed before comparing. The untouched target of the last row has neither.
    if (written.rfind("<?xml", 0) == 0) written.erase(0, written.find('\n') + 1);
    while (!written.empty() && written.back() == '\n') written.pop_back();
    EXPECT_EQ(written, test.pcExpected) << test.pcXPath;
  }
}

TEST_F(FileCommandsTest, XmlCpyValLeavesAnEqualTargetUntouchedAndReportsBadExpressions) {
  WriteSystem("/etc/source.xml", "<a><b>same</b></a>");
  WriteSystem("/etc/target.xml", "<a><b>same</b></a>");
  // An old, fixed time makes a rewrite visible even if it would produce the same bytes.
  SetTime("/etc/target.xml", 1000000000);
  EXPECT_TRUE(Run("XmlCpyVal /etc/source.xml /etc/target.xml /a/b"));
  EXPECT_EQ(iTime("/etc/target.xml"), 1000000000);
  // A source that is missing or cannot be parsed counts as success, whereas a malformed expression
  // or namespace declaration returns false with a report.
  EXPECT_TRUE(oXmlCpyVal("/etc/none.xml", "/etc/target.xml", "/a/b", ""));
  WriteSystem("/etc/broken.xml", "<a>");
  EXPECT_TRUE(oXmlCpyVal("/etc/broken.xml", "/etc/target.xml", "/a/b", ""));
  EXPECT_FALSE(oXmlCpyVal("/etc/source.xml", "/etc/target.xml", "/a/[", ""));
  EXPECT_EQ(vReported().back(), msg::uXmlValueError);
  EXPECT_FALSE(oXmlCpyVal("/etc/source.xml", "/etc/target.xml", "/a/b", "no declaration"));
  EXPECT_EQ(vReported().back(), msg::uXmlValueError);
}

// In XPath 1.0 a name without a prefix means "no namespace", so elements under a default namespace
// are found only through a prefix. Attributes, names with their own prefix, "*", text() and the
// contents of a predicate stay as they are; the slash in '/c' starts no step.
TEST(XmlValuePrefix, ElementStepsGetTheDefaultPrefix) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b", "/d:a/d:b"}, {"//a", "//d:a"}, {"/a/@x", "/d:a/@x"}, {"/a/p:b", "/d:a/p:b"},
      {"/a[b='/c']/text()", "/d:a[b='/c']/text()"}, {"/a/*", "/d:a/*"},
  };
  for (const auto& [xpath, expected] : cases) EXPECT_EQ(sPrefixXPathSteps(xpath), expected) << xpath;
}
}  // namespace
