/*
 * Checks how data module, publication module and data set codes are built from XML. Root parses a
 * text and returns its document element; the functions under test look for a code element below
 * the given node, join its parts with hyphens and put them in upper case. The tables also fix what
 * becomes of the output when there is no code, which differs between the functions.
 */
#include "fundel/s1000d_codes.h"

#include <gtest/gtest.h>

#include "fundel/xml_dom.h"
#include "xml/error.h"
#include "xml_test_util.h"

namespace {

CXmlNode Root(const std::wstring& text) {
  CXmlDocument doc = pCXMLCreateInstanceW();
  // ASSERT macros need a void function, so a failed parse is only recorded here and the run goes
  // on.
  EXPECT_TRUE(doc.loadXML(text));
  return doc.documentElement();
}

TEST(S1000DCodes, DataModuleCodesOfBothGenerations) {
  CXmlDocument doc2 = pCXMLCreateInstanceW();
  ASSERT_TRUE(doc2.load(wXmlFixture("dm_issue2.xml")));
  std::wstring code;
  GetDMCFromNode(doc2.documentElement().selectSingleNode(L"idstatus/dmaddres"), code);
  EXPECT_EQ(code, L"ZX9-A-24-10-01-00A-040A-A");

  CXmlDocument doc4 = pCXMLCreateInstanceW();
  ASSERT_TRUE(doc4.load(wXmlFixture("dm_issue4.xml")));
  std::string narrow;
  GetDMCFromNode(doc4.documentElement().selectSingleNode(L"identAndStatusSection/dmAddress/dmIdent"), narrow);
  EXPECT_EQ(narrow, "ZX9-A-24-10-01-00A-040A-A-H10") << "the learn code follows the item location";

  // A code has eight fields and absent ones keep their hyphens: model m with system 1 gives
  // M--1-----. A learn code adds a ninth field with the learn event joined on, as in H10A; an
  // event without a learn code is dropped.
  const struct {
    const wchar_t* xml;
    const wchar_t* expected;
  } cases[] = {
      {L"<r><dmRefIdent><dmc><dmCode modelIdentCode='m' systemCode='1'/></dmc></dmRefIdent></r>", L"M--1-----"},
      {L"<r><dmCode modelIdentCode='m' itemLocationCode='d' learnCode='h10' learnEventCode='a'/></r>", L"M-------D-H10A"},
      {L"<r><dmCode modelIdentCode='m' itemLocationCode='d' learnCode='t07'/></r>", L"M-------D-T07"},
      {L"<r><dmCode modelIdentCode='m' itemLocationCode='d' learnEventCode='a'/></r>", L"M-------D"},
      {L"<r><!--c--><dmcextension/><age><modelic>q</modelic><itemloc>z</itemloc></age></r>", L"Q-------Z"},
      {L"<r><dmRefIdent><identExtension extensionProducer='e' extensionCode='c'/> <dmCode modelIdentCode='m' "
       L"itemLocationCode='d'/></dmRefIdent></r>", L"M-------D"},
      {L"<r><avee><modelic>a</modelic></avee></r>", L"A-------"},
      {L"<r><other/></r>", L"PREVIOUS"},
      {L"<r>text only</r>", L"previous"},
  };
  for (const auto& c : cases) {
    // Set anew for each row, because an unknown child leaves the old text in upper case and a
    // text-only node leaves it untouched.
    std::wstring out = L"previous";
    GetDMCFromNode(Root(c.xml), out);
    EXPECT_EQ(out, c.expected) << std::wstring(c.xml).size();
  }
  std::wstring out;
  // An extension with no code after it throws, while the null node below is accepted.
  EXPECT_THROW(GetDMCFromNode(Root(L"<r><dmcextension/></r>"), out), CXmlError);
  GetDMCFromNode(CXmlNode(), out);
}

TEST(S1000DCodes, PublicationModuleAndDataSetCodes) {
  // A data set code has five parts, so model m and year 2009 alone give M---2009-. An unknown
  // child returns false and empties the output.
  const struct {
    const wchar_t* xml;
    bool ok;
    const wchar_t* expected;
  } cases[] = {
      {L"<r><pmRefIdent><pmCode modelIdentCode='zx9' pmIssuer='c0419' pmNumber='00001' pmVolume='00'/></pmRefIdent></r>",
       true, L"ZX9-C0419-00001-00"},
      {L"<r><pmCode/></r>", true, L"---"},
      {L"<r><pmc><modelic>a</modelic><pmissuer>b</pmissuer><pmnumber>1</pmnumber><pmvolume>2</pmvolume></pmc></r>",
       true, L"A-B-1-2"},
      {L"<r><ioc><modelic>m</modelic><orig>o</orig><seqnum>9</seqnum></ioc></r>", true, L"M-O-9"},
      {L"<r><dscode><modelic>m</modelic><dsyear>2009</dsyear></dscode></r>", true, L"M---2009-"},
      {L"<r><other/></r>", false, L""},
  };
  for (const auto& c : cases) {
    std::wstring out = L"previous";
    EXPECT_EQ(oGetSubCFromNode(Root(c.xml), out), c.ok);
    EXPECT_EQ(out, c.expected);
  }
  std::wstring fragment = L"<pmCode modelIdentCode='zx9' pmIssuer='c0419' pmNumber='00001' pmVolume='00'/>";
  std::wstring out = L"x";
  EXPECT_TRUE(oGetSubCFromXml(fragment, out));
  EXPECT_EQ(out, L"ZX9-C0419-00001-00");
  std::string broken = "<pmCode", narrow = "untouched";
  // Text that does not parse leaves the output alone, unlike a node with an unknown child.
  EXPECT_FALSE(oGetSubCFromXml(broken, narrow));
  EXPECT_EQ(narrow, "untouched");
  EXPECT_FALSE(oGetSubCFromNode(CXmlNode(), out));
}

}  // namespace
