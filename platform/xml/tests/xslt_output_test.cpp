// The serialised result of a transformation: written straight into the
// caller's buffer for UTF-8 (in chunks once it is longer than libxml2's
// output buffer), through a conversion for other encodings; the same bytes
// from OutputUtf8 into a reused buffer and from sOutputUtf8.
#include <gtest/gtest.h>

#include <string>

#include "xml/document.h"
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

}  // namespace
