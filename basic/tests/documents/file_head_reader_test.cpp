/*
 * Checks how CFileHeadContent picks values out of an XML document by simple paths. AddXPath pairs
 * a path with an output and an operator, a parse fills the outputs, and oFoundAll and GetResults
 * are asked afterwards. The end of a path chooses what is collected: a plain name gives the
 * element with its tags, a trailing slash its content, and @name an attribute value.
 */
#include "fundel/file_head_reader.h"

#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "xml_test_util.h"

namespace {

TEST(FileHeadContent, StopsWhenAllPathsAreFound) {
  CFileHeadContent head;
  std::wstring schema, code;
  head.AddXPath(L"/dmodule/@noNamespaceSchemaLocation", &schema, eStrOpNone);
  head.AddXPath(L"/dmodule/idstatus/dmaddres/dmc/", &code, eStrOpNone);
  head.SetStopXPath(L"/dmodule/content");
  std::wstring error = L"x";
  EXPECT_TRUE(head.oParseFile(wXmlFixture("dm_issue2.xml"), error));
  EXPECT_TRUE(head.oFoundAll());
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(schema, L"http://www.s1000d.org/S1000D_2-3/xml_schema_flat/descript.xsd");
  EXPECT_EQ(code.substr(0, 32), L"<avee><modelic>zx9</modelic><sdc");
}

TEST(FileHeadContent, StopPathEndsTheParseWhenAPathIsMissing) {
  CFileHeadContent head;
  std::string schema, code = "old", issue;
  head.AddXPath("/dmodule/@noNamespaceSchemaLocation", &schema, eStrOpNone);
  head.AddXPath("/dmodule/idstatus/dmaddres/dmc/", &code, eStrOpNone);
  // This path cannot match under a dmodule root, so oFoundAll stays false. The parse still counts
  // as a success, and the old text in code is cleared.
  head.AddXPath("/pm/idstatus/pmaddres/pmc", &issue, eStrOpNone);  // a publication module path
  head.SetStopXPath("/dmodule/content");
  std::string error;
  EXPECT_TRUE(head.oParseFile(sXmlFixture("dm_issue4.xml"), error));
  EXPECT_FALSE(head.oFoundAll());
  EXPECT_EQ(code, "");
  EXPECT_EQ(issue, "");
  EXPECT_NE(schema.find("S1000D_4-1"), std::string::npos);
}

TEST(FileHeadContent, MarkupContentAndOperators) {
  CFileHeadContent head;
  std::wstring markup, content, up, fill2, fill3, first, empty, none;
  head.AddXPath(L"/r/e", &markup, eStrOpNone);
  head.AddXPath(L"/r/m/", &content, eStrOpNone);
  head.AddXPath(L"/r/m/b/@k", &up, eStrOpUpper);
  head.AddXPath(L"/r/n/@one", &fill2, eStrOpFill2);
  head.AddXPath(L"/r/n/@two", &fill3, eStrOpFill3);
  head.AddXPath(L"/r/d/", &first, eStrOpNone);
  // An attribute missing from an element that does occur counts as found with an empty value, and
  // eStrOpFill3 does not pad it to 000.
  head.AddXPath(L"/r/n/@absent", &empty, eStrOpFill3);
  EXPECT_THROW(head.AddXPath(L"/", &none, eStrOpNone), CVXExceptionW);
  std::wstring error;
  EXPECT_TRUE(head.oParseString(L"<r><e a='1' b='x'/><m>t1<b k='v'>in</b>t2</m><n one='1' two='12'/>"
                                L"<d>first</d><d>second</d></r>",
                                error));
  EXPECT_TRUE(head.oFoundAll());
  EXPECT_EQ(markup, L"<e a=\"1\" b=\"x\"></e>");
  // Tags inside the collected element lose their attributes: k='v' is gone here, while e above,
  // the collected element itself, keeps a and b.
  EXPECT_EQ(content, L"t1<b>in</b>t2");
  EXPECT_EQ(up, L"V");
  EXPECT_EQ(fill2, L"01");
  EXPECT_EQ(fill3, L"012");
  EXPECT_EQ(first, L"first");
  EXPECT_EQ(empty, L"");
  std::vector<std::wstring> results{L"kept"};
  head.GetResults(results);
  // Seven accepted paths are appended to the one string already there; the rejected path adds
  // nothing.
  EXPECT_EQ(results.size(), 8u);
  EXPECT_EQ(results[0], L"kept");
}

TEST(FileHeadContent, LocalNamesBeyondAsciiAndNestedCollectors) {
  CFileHeadContent head;
  head.AddXPath(L"/r/\u00e4", static_cast<std::wstring*>(nullptr), eStrOpNone);
  head.AddXPath(L"/r/\u00e4/\u00e9/", static_cast<std::wstring*>(nullptr), eStrOpNone);
  head.AddXPath(L"/r/\u00e4/\u00e9/@\u00f6", static_cast<std::wstring*>(nullptr), eStrOpNone);
  std::wstring error;
  // Prefixes are ignored, but names must match whole: the second child only begins with the wanted
  // name and is passed over.
  EXPECT_TRUE(head.oParseString(L"<x:r xmlns:x='u'><a/><x:\u00e4x/><x:\u00e4 k='1'>t\u20ac<\u00e9 \u00f6='\u00fc'>"
                                L"in&amp;</\u00e9></x:\u00e4><later/></x:r>",
                                error));
  EXPECT_TRUE(head.oFoundAll());
  std::vector<std::wstring> results;
  head.GetResults(results);
  // Results follow the order in which the paths were added, although the inner values are complete
  // first. Text is collected unescaped, so the ampersand comes out bare.
  const std::vector<std::wstring> expected{L"<\u00e4 k=\"1\">t\u20ac<\u00e9>in&</\u00e9></\u00e4>", L"in&", L"\u00fc"};
  EXPECT_EQ(results, expected);
}

TEST(FileHeadContent, NoPathsStopAtTheDocumentElement) {
  CFileHeadContent head;
  std::wstring error;
  // The mismatched tag does no harm: without paths the parse ends at the root element before
  // reaching it, and nothing counts as missing.
  EXPECT_TRUE(head.oParseString(L"<a><unclosed></a>", error));
  EXPECT_TRUE(head.oFoundAll());
}

TEST(FileHeadContent, BrokenDocumentGivesLineAndEmptyOutputs) {
  CFileHeadContent head;
  std::wstring value = L"old";
  head.AddXPath(L"/a/b/", &value, eStrOpNone);
  std::wstring error;
  EXPECT_FALSE(head.oParseString(L"<a>\n<c></a>", error));
  EXPECT_EQ(error.rfind(L"Line 2, Column ", 0), 0u);
  EXPECT_NE(error.find(L", Reason: "), std::wstring::npos);
  EXPECT_EQ(value, L"");
  EXPECT_FALSE(head.oParseFile(wXmlFixture("missing.xml"), error));
}

}  // namespace
