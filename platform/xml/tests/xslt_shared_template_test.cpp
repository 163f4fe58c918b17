// A compiled template shared by transformations at once: its position
// filters are rewritten where the XSLT library compiles XPath, nothing else
// of the sheet changes, and a sheet the library writes into during a run is
// marked as serving one transformation at a time.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "xml/document.h"
#include "xml/xslt.h"

namespace xslt_shared_template_test {

const std::wstring kHead =
    L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:d='urn:data' "
    L"xmlns:e='urn:ext' extension-element-prefixes='e' exclude-result-prefixes='d e'><xsl:output method='xml' omit-xml-declaration='yes'/>";

CXslTemplate Compile(const std::wstring& body) {
  CXmlDocument style = CXmlDocument::create();
  EXPECT_TRUE(style.loadXML(kHead + body + L"</xsl:stylesheet>"));
  return CXslTemplate(style);
}

std::string sRun(const CXslTemplate& sheet, const std::wstring& input) {
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_TRUE(doc.loadXML(input));
  CXslProcessor proc = sheet.createProcessor();
  proc.SetInput(doc);
  EXPECT_TRUE(proc.transform());
  return proc.sOutputUtf8();
}

// The results are those of the filters as written; texts, plain attributes,
// the attributes of extension elements and the sheet's data are not XPath
// and stay as they are.
TEST(XsltSharedTemplate, RewritesOnlyWhatIsCompiledAsXPath) {
  const CXslTemplate sheet = Compile(
      L"<d:data x='{(a|b)[1]}'/>"
      L"<xsl:key name='k' match='r/*[(@n|@m)[1] = 2]' use='(@n|@m)[last()]'/>"
      L"<xsl:template match='r[(a|b)[1]/@n = 1]'><out t='(a|b)[1]' v='{(b|a)[last()]/@n}'>"
      L"<xsl:value-of select='(b|a)[1]/@n'/><xsl:text>(a|b)[1]</xsl:text>"
      L"<xsl:value-of select='count(key(\"k\", 3))'/>"
      L"<e:x y='{(a|b)[1]}'><xsl:fallback><xsl:value-of select='document(\"\")//d:data/@x'/></xsl:fallback></e:x>"
      L"</out></xsl:template>");
  EXPECT_TRUE(sheet.oShared());
  EXPECT_EQ(sRun(sheet, L"<r><a n='1'/><b n='2' m='3'/></r>"),
            "<out t=\"(a|b)[1]\" v=\"2\">1(a|b)[1]1{(a|b)[1]}</out>\n");
}

TEST(XsltSharedTemplate, SheetsTheLibraryWritesIntoServeOneAtATime) {
  struct SSharingCase {
    const wchar_t* body;
    bool shared;
  };
  const SSharingCase cases[] = {
      {L"<xsl:for-each select='*'><xsl:sort select='.' data-type='number' order='descending' lang='en'/>"
       L"</xsl:for-each>", true},
      {L"<xsl:for-each select='*'><xsl:sort select='.' case-order='{$p}'/></xsl:for-each>", true},
      {L"<xsl:for-each select='*'><xsl:sort select='.' data-type='{$p}'/></xsl:for-each>", false},
      {L"<xsl:for-each select='*'><xsl:sort select='.' order='{$p}'/></xsl:for-each>", false},
      {L"<xsl:for-each select='*'><xsl:sort select='.' lang='{$p}'/></xsl:for-each>", false},
      {L"<xsl:value-of select='format-number(1, \"#\")'/>", true},
      {L"<xsl:value-of select='format-number(1, \"#\", \"f\")'/>", false},
      {L"<out a='{format-number(1, \"#\", \"f\")}'/>", false},
  };
  for (const SSharingCase& c : cases) {
    const CXslTemplate sheet = Compile(L"<xsl:param name='p' select='\"text\"'/><xsl:decimal-format name='f'/>"
                                       L"<xsl:template match='/'>" + std::wstring(c.body) + L"</xsl:template>");
    EXPECT_EQ(sheet.oShared(), c.shared) << std::string(c.body, c.body + std::wcslen(c.body));
  }
}

// A file the sheet includes is prepared as the sheet is.
TEST(XsltSharedTemplate, IncludedFilesArePreparedToo) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("xslt-shared-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto included = [&](const std::string& name, const std::string& body) {
    std::ofstream(folder / name, std::ios::binary)
        << "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
           "<xsl:template name='t'>" + body + "</xsl:template></xsl:stylesheet>";
    return (folder / name).wstring();
  };
  const std::wstring plain = included("plain.xsl", "<xsl:value-of select=\"(r/b|r/a)[1]/@n\"/>");
  const std::wstring named = included("named.xsl", "<xsl:value-of select=\"format-number(1, '#', 'f')\"/>");
  for (const auto& [file, shared] : {std::pair{plain, true}, std::pair{named, false}}) {
    const CXslTemplate sheet = Compile(L"<xsl:decimal-format name='f'/><xsl:include href='" + file +
                                       L"'/><xsl:template match='/'><xsl:call-template name='t'/></xsl:template>");
    EXPECT_EQ(sheet.oShared(), shared);
    if (shared) EXPECT_EQ(sRun(sheet, L"<r><a n='1'/><b n='2'/></r>"), "1\n");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace xslt_shared_template_test
