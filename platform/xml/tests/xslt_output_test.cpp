// The serialised result of a transformation: written straight into the
// caller's buffer for UTF-8 (in chunks once it is longer than libxml2's
// output buffer), through a conversion for other encodings; the same bytes
// from OutputUtf8 into a reused buffer and from sOutputUtf8; a result
// serialised after its input tree is freed.
#include <gtest/gtest.h>

#include <string>

#include "xml/document.h"
#include "win/utf8.h"
#include "xml/xslt.h"

namespace {

std::string sResult(const std::wstring& output, const std::wstring& body, const std::wstring& input,
                    std::string& kept) {
  CXmlDocument style = CXmlDocument::create();
  EXPECT_TRUE(style.loadXML(L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>" +
                            output + L"<xsl:template match='/'>" + body + L"</xsl:template></xsl:stylesheet>"));
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_TRUE(doc.loadXML(input));
  CXslProcessor proc = CXslTemplate(style).createProcessor();
  proc.SetInput(doc);
  EXPECT_TRUE(proc.transform());
  proc.OutputUtf8(kept);
  EXPECT_EQ(proc.sOutputUtf8(), kept);
  return kept;
}

TEST(XsltOutput, ResultsOfEveryLengthAndEncoding) {
  std::wstring input = L"<d>";
  std::string paras;
  for (int i = 0; i < 2000; ++i) {
    input += L"<p>" + std::to_wstring(i) + L" \u00E4</p>";
    paras += "<q>" + std::to_string(i) + " \xC3\xA4</q>";
  }
  input += L"</d>";
  const std::wstring copy = L"<r><xsl:for-each select='//p'><q><xsl:value-of select='.'/></q></xsl:for-each></r>";
  std::string kept = std::string(100000, 'x');  // replaced, not appended to
  EXPECT_EQ(sResult(L"", copy, input, kept), "<?xml version=\"1.0\"?>\n<r>" + paras + "</r>\n");
  EXPECT_EQ(sResult(L"<xsl:output encoding='utf-8'/>", copy, input, kept),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>" + paras + "</r>\n");
  EXPECT_EQ(sResult(L"<xsl:output encoding='ISO-8859-1'/>", copy, input, kept),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>" + paras + "</r>\n");
  EXPECT_EQ(sResult(L"<xsl:output method='text'/>", L"<xsl:value-of select='//p[3]'/>", input, kept), "2 \xC3\xA4");
  EXPECT_EQ(sResult(L"<xsl:output method='html'/>", L"<html><body><xsl:value-of select='//p[2]'/></body></html>",
                    input, kept),
            "<html><body>1 \xC3\xA4</body></html>\n");
  EXPECT_EQ(sResult(L"<xsl:output method='text'/>", L"", input, kept), "");
  EXPECT_EQ(sResult(L"", L"", input, kept), "");
}

// The result of the body over the input, serialised after the input tree is
// gone (ReleaseInput and the caller's handle dropped) when release is set.
std::string sResultOf(const std::wstring& body, const std::wstring& input, bool release) {
  CXmlDocument style = CXmlDocument::create();
  EXPECT_TRUE(style.loadXML(L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                            L"xmlns:m='urn:m' xmlns:n='urn:n'><xsl:key name='k' match='p' use='@id'/><xsl:template match='/'>" +
                            body + L"</xsl:template></xsl:stylesheet>"));
  CXslProcessor proc = CXslTemplate(style).createProcessor();
  {
    CXmlDocument doc = CXmlDocument::create();
    doc.SetProhibitDTD(false);
    EXPECT_TRUE(doc.loadXML(input));
    proc.SetInput(doc);
  }
  EXPECT_TRUE(proc.transform());
  if (release) proc.ReleaseInput();
  std::string bytes;
  proc.OutputUtf8(bytes);
  return bytes;
}

// Whatever the result took from the input (text, attributes, copied trees
// with their namespaces, comments and instructions, names, key and id
// look-ups) is its own: serialised without the input it is the same (under
// the address sanitizer, a result that pointed into the freed tree fails).
TEST(XsltOutput, ResultOutlivesItsInput) {
  const std::wstring input =
      L"<!DOCTYPE d [<!ATTLIST p id ID #IMPLIED>]><d xmlns:m='urn:m'><p id='a' m:x='1'>one <b>bold</b> \u00E4</p>"
      L"<!--note--><?pi data?><m:q m:y='2'><p id='b'>two</p></m:q><n:r xmlns:n='urn:n' n:z='3'>three</n:r></d>";
  const std::wstring bodies[] = {
      L"<r><xsl:copy-of select='/'/></r>",
      L"<r><xsl:copy-of select='//@*'/><xsl:copy-of select='//comment() | //processing-instruction()'/></r>",
      L"<r><xsl:for-each select='//*'><xsl:copy><xsl:copy-of select='@*'/><xsl:value-of select='text()'/></xsl:copy>"
      L"</xsl:for-each></r>",
      L"<r a='{//p/@id}'><xsl:attribute name='{name((//*)[3])}'><xsl:value-of select='//@m:x'/></xsl:attribute>"
      L"<xsl:element name='{local-name((//*)[4])}' namespace='{namespace-uri((//*)[4])}'>"
      L"<xsl:value-of select='key(\"k\", \"b\")'/><xsl:value-of select='id(\"a\")/b'/></xsl:element></r>",
      L"<r><xsl:apply-templates/></r>",
  };
  for (const std::wstring& body : bodies) {
    SCOPED_TRACE(sUtf16ToUtf8(body));
    const std::string kept = sResultOf(body, input, false);
    EXPECT_GT(kept.size(), 30u);
    EXPECT_EQ(sResultOf(body, input, true), kept);
  }
}

}  // namespace
