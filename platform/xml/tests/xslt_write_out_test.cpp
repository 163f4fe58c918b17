// A result written in parts where the sheet places the write-out
// instruction (CXslProcessor::transformInto): the same bytes as the whole
// result serialised at the end, wherever the instruction stands (under
// elements that are open or closed since, between texts that join, in a
// variable's fragment, around comments and processing instructions, with
// namespaces, before the root, between two top-level elements), for sheets
// whose output allows it and for those that do not; the instruction runs
// only where the result can be written in parts.
#include <gtest/gtest.h>

#include <string>

#include "xml/document.h"
#include "xml/xslt.h"

namespace {

const std::wstring kInput =
    L"<d><p id='a'>one &amp; &lt;1&gt;</p><p id='b'>two \u00E4</p><p id='c'>three</p><p id='d'/></d>";

CXslProcessor Processor(const std::wstring& output, const std::wstring& templates, const std::wstring& input) {
  CXmlDocument style = CXmlDocument::create();
  EXPECT_TRUE(style.loadXML(L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                            L"xmlns:w='urn:vx:xslt-output' extension-element-prefixes='w'>" +
                            output + templates + L"</xsl:stylesheet>"));
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_TRUE(doc.loadXML(input));
  CXslProcessor proc = CXslTemplate(style).createProcessor();
  proc.SetInput(doc);
  return proc;
}

// The bytes written in parts and those of the whole result.
std::pair<std::string, std::string> Results(const std::wstring& output, const std::wstring& templates,
                                            const std::wstring& input = kInput) {
  std::string whole;
  CXslProcessor plain = Processor(output, templates, input);
  EXPECT_TRUE(plain.transform());
  plain.OutputUtf8(whole);
  std::string parts = "left from before";
  EXPECT_TRUE(Processor(output, templates, input).transformInto(parts));
  return {parts, whole};
}

const std::wstring kPlainXml = L"<xsl:output method='xml' encoding='UTF-8' indent='no'/>";
const std::wstring kOut = L"<w:write-out><xsl:fallback/></w:write-out>";

TEST(XsltWriteOut, PartsMakeTheWholeResult) {
  const struct {
    const char* name;
    std::wstring templates;
  } cases[] = {
      {"flat", L"<xsl:template match='/'><r><xsl:for-each select='//p'>" + kOut +
                   L"<q n='{@id}'><xsl:value-of select='.'/></q></xsl:for-each></r></xsl:template>"},
      {"nested, closed since",
       L"<xsl:template match='/'><a x='1'><b><xsl:apply-templates select='//p'/></b><c>tail" + kOut +
           L"</c>end</a></xsl:template><xsl:template match='p'><i>" + kOut + L"<s>" + kOut +
           L"<xsl:value-of select='.'/></s>" + kOut + L"</i>" + kOut + L"</xsl:template>"},
      {"joined texts", L"<xsl:template match='/'><r>a" + kOut + L"b" + kOut +
                           L"<xsl:value-of select='//p[1]'/>" + kOut + L"c</r></xsl:template>"},
      {"empty elements", L"<xsl:template match='/'><r><e/>" + kOut + L"<s>" + kOut + L"</s><t>" + kOut +
                             L"<u/></t>" + kOut + L"</r></xsl:template>"},
      {"in a fragment", L"<xsl:template match='/'><xsl:variable name='v'><x>" + kOut +
                            L"in<y/></x></xsl:variable><r><xsl:copy-of select='$v'/>" + kOut +
                            L"<xsl:copy-of select='$v'/></r></xsl:template>"},
      {"namespaces", L"<xsl:template match='/'><m:r xmlns:m='urn:m'><n:s xmlns:n='urn:n' n:a='1'>" + kOut +
                         L"<n:t/>" + kOut + L"<m:v/></n:s>" + kOut + L"<m:u/></m:r></xsl:template>"},
      {"around the root",
       L"<xsl:template match='/'>" + kOut + L"<xsl:comment>c</xsl:comment>" + kOut +
           L"<xsl:processing-instruction name='pi'>x</xsl:processing-instruction><r>" + kOut +
           L"<s/></r><xsl:comment>after</xsl:comment></xsl:template>"},
      {"two top elements",
       L"<xsl:template match='/'><a>" + kOut + L"<b/></a>" + kOut + L"<c>" + kOut + L"<d/></c></xsl:template>"},
      {"unescaped text", L"<xsl:template match='/'><r><xsl:text disable-output-escaping='yes'>&lt;b&gt;</xsl:text>" +
                             kOut + L"x &amp; y</r></xsl:template>"},
      {"nothing after", L"<xsl:template match='/'><r><s/>" + kOut + L"</r></xsl:template>"},
  };
  const std::wstring outputs[] = {
      kPlainXml,
      L"<xsl:output method='xml' encoding='utf-8' omit-xml-declaration='yes'/>",
      L"<xsl:output method='xml' encoding='UTF-8' standalone='yes'/>",
      L"<xsl:output method='xml' encoding='UTF-8' standalone='no'/>",
      // Written at the end: not plain UTF-8 XML without indenting.
      L"<xsl:output method='xml' encoding='UTF-8' indent='yes'/>",
      L"<xsl:output encoding='UTF-8'/>",
      L"<xsl:output method='xml' encoding='ISO-8859-1'/>",
      L"<xsl:output method='xml' encoding='UTF-8' doctype-system='r.dtd'/>",
  };
  for (const auto& c : cases)
    for (const std::wstring& output : outputs) {
      const auto [parts, whole] = Results(output, c.templates);
      EXPECT_EQ(parts, whole) << c.name << " with " << std::string(output.begin(), output.end());
    }
}

// Many parts at every depth: paragraphs of runs and lists, each with
// attributes, texts and the instruction in several places.
TEST(XsltWriteOut, ManyPartsOfALargeResult) {
  std::wstring input = L"<d>";
  for (int i = 0; i < 300; ++i) {
    input += L"<p id='p" + std::to_wstring(i) + L"'>text " + std::to_wstring(i) + L" <b>bold</b> tail";
    if (i % 3 == 0) input += L"<l><i>one</i><i>two</i></l>";
    input += L"</p>";
  }
  input += L"</d>";
  const std::wstring templates =
      L"<xsl:template match='/'><html><body><div class='All'><xsl:apply-templates select='d/p'/></div>"
      L"<div class='End'>end</div></body></html></xsl:template>"
      L"<xsl:template match='p'>" + kOut + L"<div class='P' id='{@id}'><xsl:apply-templates/></div></xsl:template>"
      L"<xsl:template match='b'><span>" + kOut + L"<xsl:apply-templates/></span>" + kOut + L"</xsl:template>"
      L"<xsl:template match='l'><ul><xsl:for-each select='i'><li>" + kOut +
      L"<xsl:value-of select='.'/></li></xsl:for-each></ul></xsl:template>";
  const auto [parts, whole] = Results(kPlainXml, templates, input);
  EXPECT_EQ(parts, whole);
  EXPECT_GT(whole.size(), 20000u);
}

// The instruction's fallback runs where the result is not written in parts
// (another output, or transform itself), never where it is.
TEST(XsltWriteOut, FallbackOnlyWhereNotWrittenInParts) {
  const std::wstring templates =
      L"<xsl:template match='/'><r><s/><w:write-out><xsl:fallback>F</xsl:fallback></w:write-out></r></xsl:template>";
  std::string bytes;
  EXPECT_TRUE(Processor(kPlainXml, templates, kInput).transformInto(bytes));
  EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><s/></r>");
  EXPECT_TRUE(Processor(L"<xsl:output method='xml' encoding='UTF-8' indent='yes'/>", templates, kInput)
                  .transformInto(bytes));
  EXPECT_NE(bytes.find("F</r>"), std::string::npos) << bytes;
  CXslProcessor plain = Processor(kPlainXml, templates, kInput);
  EXPECT_TRUE(plain.transform());
  EXPECT_NE(plain.sOutputUtf8().find("F</r>"), std::string::npos);
}

// A sheet that ends the run after parts were written: false, as transform.
TEST(XsltWriteOut, TerminatedAfterParts) {
  const std::wstring templates = L"<xsl:template match='/'><r><xsl:for-each select='//p'>" + kOut +
                                 L"<q/><xsl:if test='@id = \"c\"'><xsl:message terminate='yes'>stop</xsl:message>"
                                 L"</xsl:if></xsl:for-each></r></xsl:template>";
  std::string bytes;
  EXPECT_FALSE(Processor(kPlainXml, templates, kInput).transformInto(bytes));
  EXPECT_FALSE(Processor(kPlainXml, templates, kInput).transform());
}

}  // namespace
