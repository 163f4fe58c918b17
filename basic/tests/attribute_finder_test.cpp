/*
 * Checks the search for an attribute's value in XML, first in texts held in memory, then in files
 * of several encodings, and last through sGetSchemaLoc, which also falls back to the DOCTYPE. The
 * finders get their input in the constructor and are then only queried. Files are written to a
 * CXmlTempFolder or come from the fixtures.
 */
#include "fundel/attribute_finder.h"

#include <gtest/gtest.h>

#include "xml_test_util.h"

namespace {

// The fallback callback. Its fixed answer shows in the results whether the finder asked for a
// value or took one from the text.
std::wstring sAsk(const std::wstring&) { return L"asked"; }

TEST(FindAttrib, SearchRules) {
  const struct {
    const wchar_t* text;
    bool found;
    const wchar_t* value;
  } cases[] = {
      {L"<a x='noNamespaceSchemaLocation' p:noNamespaceSchemaLocation = \"it's\"/>", true, L"it's"},
      {L"<a noNamespaceSchemaLocation='say \"hi\"'/>", true, L"say \"hi\""},
      {L"<a noNamespaceSchemaLocationX='no' noNamespaceSchemaLocation='yes'/>", true, L"yes"},
      {L"<noNamespaceSchemaLocation noNamespaceSchemaLocation='late'/>", false, L"asked"},
      {L"<a noNamespaceSchemaLocation=''/>", true, L"asked"},
      {L"<a noNamespaceSchemaLocation='open/>", false, L"asked"},
      {L"<a noNamespaceSchemaLocation=x/>", false, L"asked"},
  };
  for (const auto& c : cases) {
    CFindAttribW finder(std::wstring(c.text), L"noNamespaceSchemaLocation", &sAsk);
    EXPECT_EQ(finder.oHasFound(), c.found) << std::wstring(c.text).size();
    EXPECT_EQ(finder.rsGetValue(), c.value) << std::wstring(c.text).size();
  }
  CFindAttribA none(std::string("<a/>"), "href", nullptr);
  EXPECT_EQ(none.rsGetValue(), "");
  // All bits set is the position reported when nothing was found.
  EXPECT_EQ(none.uGetPos(), ~std::uint64_t{0});
  CFindAttribA at(std::string("<a href='v'/>"), "href", nullptr);
  // The position is that of the value's first character, after the quote: in this text the quote
  // is at 8 and the v at 9.
  EXPECT_EQ(at.uGetPos(), 9u);
  CFindAttribA copy = at;
  EXPECT_EQ(copy.rsGetValue(), "v");
}

TEST(FindAttrib, FilesInEveryEncoding) {
  CXmlTempFolder tmp;
  std::string ascii = "<?xml version='1.0'?>\r\n<!-- a comment that is long enough to need a few blocks -->\r\n"
                      "<dmodule xsi:noNamespaceSchemaLocation=\"../S1000D_4-1/descript.xsd\">\r\n</dmodule>";
  auto utf16 = [&](bool be, bool mark) {
    std::string out = mark ? (be ? "\xFE\xFF" : "\xFF\xFE") : "";
    // The braces build a string of two bytes, including the zero that a C string literal would end
    // at.
    for (char c : ascii) out += be ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
  };
  // The last two inputs have no byte order mark, so the encoding must be recognised from the
  // content.
  for (const std::string& bytes : {ascii, utf16(false, true), utf16(true, true), utf16(false, false), utf16(true, false)}) {
    std::string path = tmp.sWrite("f.xml", bytes);
    CFindAttribW wide(std::wstring(path.begin(), path.end()).c_str(), L"noNamespaceSchemaLocation", nullptr);
    EXPECT_EQ(wide.rsGetValue(), L"../S1000D_4-1/descript.xsd") << bytes.size();
    CFindAttribA narrow(path.c_str(), "noNamespaceSchemaLocation", nullptr);
    EXPECT_EQ(narrow.rsGetValue(), "../S1000D_4-1/descript.xsd");
  }
  CFindAttribA missing("/no/such/file", "x", nullptr);
  EXPECT_FALSE(missing.oHasFound());
}

TEST(SchemaLoc, LocationOrDtd) {
  EXPECT_EQ(sGetSchemaLoc(sXmlFixture("dm_issue4.xml").c_str()), "S1000D_4-1/xml_schema_flat/descript.xsd");
  EXPECT_EQ(sGetSchemaLoc(wXmlFixture("doctype_dtd.xml").c_str()), L"S1000D_2-0/proced.xsd");
  CXmlTempFolder tmp;
  std::string other = tmp.sWrite("o.xml", "<!DOCTYPE dmodule SYSTEM \"../dtd/MyDM.dtd\"><dmodule/>");
  // A DTD that isn't mapped to a schema is returned as its system identifier, in lower case.
  EXPECT_EQ(sGetSchemaLoc(other.c_str()), "../dtd/mydm.dtd");
  std::string both = tmp.sWrite("b.xml", "<!DOCTYPE dmodule SYSTEM \"d_230.dtd\"><dmodule noNamespaceSchemaLocation='https://h/x.xsd'/>");
  // The attribute wins over a DOCTYPE that would give a schema by itself, as the next case shows.
  EXPECT_EQ(sGetSchemaLoc(both.c_str()), "https://h/x.xsd");
  std::string dtd23 = tmp.sWrite("d.xml", "<!DOCTYPE dmodule SYSTEM \"D_230.dtd\"><dmodule/>");
  EXPECT_EQ(sGetSchemaLoc(dtd23.c_str()), "S1000D_2-3/descript.xsd");
  EXPECT_EQ(sGetSchemaLoc(tmp.sWrite("n.xml", "<dmodule/>").c_str()), "");
  EXPECT_EQ(sGetSchemaLoc("/no/such/file"), "");
}

}  // namespace
