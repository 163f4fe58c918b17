// The global variables of a style sheet: those that spell out a string are
// computed once per compiled sheet, the others for each input, with the
// values, precedence and errors of an evaluation per transformation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/document.h"
#include "xml/error.h"
#include "xml/xslt.h"

namespace {

// The text results of the sheet's globals and template for each input, the
// template's processor given the parameters; "<failed>" for a
// transformation that fails.
std::vector<std::string> vResults(const std::wstring& globals, const std::wstring& body,
                                  const std::vector<std::wstring>& inputs,
                                  const std::vector<std::pair<std::wstring, std::wstring>>& params = {}) {
  CXmlDocument style = CXmlDocument::create();
  EXPECT_TRUE(style.loadXML(L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                            L"xmlns:my='urn:my'><xsl:output method='text'/>" +
                            globals + L"<xsl:template match='/'>" + body + L"</xsl:template></xsl:stylesheet>"));
  const CXslTemplate sheet(style);
  std::vector<std::string> results;
  for (const std::wstring& input : inputs) {
    CXmlDocument doc = CXmlDocument::create();
    EXPECT_TRUE(doc.loadXML(input));
    CXslProcessor proc = sheet.createProcessor();
    proc.SetInput(doc);
    for (const auto& [name, value] : params) proc.AddParameter(name, value, L"");
    try {
      EXPECT_TRUE(proc.transform());
      results.push_back(proc.sOutputUtf8());
    } catch (const CXmlError&) {
      results.push_back("<failed>");
    }
  }
  return results;
}

TEST(XsltGlobals, ValuesAsEvaluatedForEachInput) {
  const std::vector<std::wstring> inputs = {L"<r v='1'/>", L"<s v='2'/>"};
  const struct {
    const char* name;
    std::wstring globals;
    std::wstring body;
    std::string first, second;  // the results of the two inputs
  } cases[] = {
      {"literal", L"<xsl:variable name='w' select=\"'a b'\"/>", L"<xsl:value-of select='$w'/>", "a b", "a b"},
      {"double quotes", L"<xsl:variable name='w' select='\"it&apos;s\"'/>", L"<xsl:value-of select='$w'/>", "it's",
       "it's"},
      {"beyond ASCII", L"<xsl:variable name='w' select=\"'Pr\u00FCfung \u65E5'\"/>", L"<xsl:value-of select='$w'/>",
       "Pr\xC3\xBC" "fung \xE6\x97\xA5", "Pr\xC3\xBC" "fung \xE6\x97\xA5"},
      {"concat of literals", L"<xsl:variable name='w' select=\"concat( 'a' ,&#10;'b',\t'c' )\"/>",
       L"<xsl:value-of select='$w'/>", "abc", "abc"},
      {"concat with the input", L"<xsl:variable name='w' select=\"concat('a', name(/*))\"/>",
       L"<xsl:value-of select='$w'/>", "ar", "as"},
      {"of the input", L"<xsl:variable name='w' select='/*/@v'/>", L"<xsl:value-of select='$w'/>", "1", "2"},
      {"of another global", L"<xsl:variable name='a' select=\"'x'\"/><xsl:variable name='w' select=\"concat($a, /*/@v)\"/>",
       L"<xsl:value-of select='$w'/>", "x1", "x2"},
      {"a number", L"<xsl:variable name='w' select='1 + 1'/>", L"<xsl:value-of select='$w * 2'/>", "4", "4"},
      {"a literal compared", L"<xsl:variable name='w' select=\"'2'\"/>",
       L"<xsl:value-of select='/*/@v = $w'/>", "false", "true"},
      {"in a namespace", L"<xsl:variable name='my:w' select=\"'mine'\"/><xsl:variable name='w' select=\"'plain'\"/>",
       L"<xsl:value-of select=\"concat($my:w, ' ', $w)\"/>", "mine plain", "mine plain"},
      {"shadowed by a local", L"<xsl:variable name='w' select=\"'global'\"/>",
       L"<xsl:variable name='w' select=\"'local'\"/><xsl:value-of select='$w'/>", "local", "local"},
      {"a tree", L"<xsl:variable name='w'>tree <xsl:value-of select='/*/@v'/></xsl:variable>",
       L"<xsl:value-of select='$w'/>", "tree 1", "tree 2"},
      {"defined twice", L"<xsl:variable name='w' select=\"'one'\"/><xsl:variable name='w' select=\"'two'\"/>",
       L"<xsl:value-of select='$w'/>", "<failed>", "<failed>"},
      {"unclosed concat", L"<xsl:variable name='w' select=\"concat('a', 'b'\"/>", L"<xsl:value-of select='$w'/>",
       "<failed>", "<failed>"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> results;
    try {
      results = vResults(c.globals, c.body, inputs);
    } catch (const CXmlError&) {
      results = {"<failed>", "<failed>"};  // the sheet does not compile
    }
    EXPECT_EQ(results, (std::vector<std::string>{c.first, c.second})) << c.name;
  }
}

TEST(XsltGlobals, ParametersGivenOrNot) {
  const std::wstring globals =
      L"<xsl:param name='p' select=\"'default'\"/><xsl:variable name='w' select=\"'word'\"/>";
  const std::wstring body = L"<xsl:value-of select=\"concat($p, ' ', $w)\"/>";
  const std::vector<std::wstring> inputs = {L"<r/>", L"<r/>"};
  EXPECT_EQ(vResults(globals, body, inputs), (std::vector<std::string>{"default word", "default word"}));
  EXPECT_EQ(vResults(globals, body, inputs, {{L"p", L"given"}}),
            (std::vector<std::string>{"given word", "given word"}));
  // A variable is no parameter: a value given for it is not taken.
  EXPECT_EQ(vResults(globals, body, inputs, {{L"w", L"given"}}),
            (std::vector<std::string>{"default word", "default word"}));
}

}  // namespace
