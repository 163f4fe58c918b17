// Attributes written in the document against those a DTD or schema default added.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "win/utf8.h"
#include "xml/schema.h"

namespace xml_specified_test {

// Of the two attributes of para only colour has a default: validation adds a missing colour as
// black, while a missing id stays missing.
const wchar_t kDefaultsXsd[] =
    LR"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="dmodule"><xs:complexType><xs:sequence>
    <xs:element name="para" maxOccurs="unbounded"><xs:complexType><xs:simpleContent>
      <xs:extension base="xs:string">
        <xs:attribute name="colour" type="xs:string" default="black"/>
        <xs:attribute name="id" type="xs:string"/>
      </xs:extension></xs:simpleContent></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

// One node to look up, with the path taken from the root element. The specified field counts only
// where present is true.
struct SSpecifiedCase {
  const wchar_t* name;
  const wchar_t* xpath;
  bool present;
  bool specified;
};

// Shared by the tests below. An ASSERT in here leaves only this function: the remaining cases are
// skipped, but the calling test goes on.
void ExpectSpecified(const CXmlDocument& doc, const SSpecifiedCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const SSpecifiedCase& c = cases[i];
    CXmlNode node = doc.documentElement().selectSingleNode(c.xpath);
    // Presence is compared first, so a default that was not added is reported as missing and not
    // as wrongly marked.
    ASSERT_EQ(static_cast<bool>(node), c.present) << c.name;
    if (node) {
      EXPECT_EQ(node.oIsSpecified(), c.specified) << c.name;
    }
  }
}

// The collection of the schema with the attribute default.
CXmlSchemaCollection DefaultsSchemas() {
  CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
  CXmlDocument xsd = CXmlDocument::create();
  EXPECT_TRUE(xsd.loadXML(kDefaultsXsd));
  schemas.add(L"", xsd);
  return schemas;
}

// The collection is handed to the load and not set on the document. What counts is where an
// attribute came from, not its value: the third para writes black itself and is specified, the
// second gets the same black from the schema and is not.
TEST(XmlSpecified, SchemaDefaultsAreAddedAndNotSpecified) {
  const CXmlSchemaCollection schemas = DefaultsSchemas();
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(oLoadXMLValidated(doc, schemas,
                                L"<dmodule><para id='a' colour='red'>A</para><para id='b'>B</para>"
                                L"<para id='c' colour='black'>C</para></dmodule>"));
  const SSpecifiedCase cases[] = {
      {L"written value", L"para[@id='a']/@colour", true, true},
      {L"schema default", L"para[@id='b']/@colour", true, false},
      {L"written value equal to the default", L"para[@id='c']/@colour", true, true},
      {L"attribute without default", L"para[@id='b']/@id", true, true},
      {L"element", L"para[@id='b']", true, true},
  };
  ExpectSpecified(doc, cases, std::size(cases));
  // The added default reads like any other attribute; only the mark tells it apart.
  EXPECT_EQ(doc.documentElement().selectSingleNode(L"para[@id='b']/@colour").sText(), L"black");
  // Setting the attribute through the layer makes it specified.
  CXmlNode para = doc.documentElement().selectSingleNode(L"para[@id='b']");
  // This replaces the value of the default that was just found unspecified, so the mark must
  // change with the write.
  para.SetAttribute(L"colour", L"blue");
  EXPECT_TRUE(para.selectSingleNode(L"@colour").oIsSpecified());
}

// The document's own schemas (SetSchemas) validate its loads: the parse marks
// the attributes it reads, the validation's defaults stay unmarked.
TEST(XmlSpecified, SchemaDefaultsOfTheDocumentsSchemasAreNotSpecified) {
  const CXmlSchemaCollection schemas = DefaultsSchemas();
  const wchar_t text[] =
      L"<dmodule><para id='a' colour='red'>A</para><para id='b'>B</para><para id='c' colour='black'>C</para></dmodule>";
  const SSpecifiedCase cases[] = {
      {L"written value", L"para[@id='a']/@colour", true, true},
      {L"schema default", L"para[@id='b']/@colour", true, false},
      {L"written value equal to the default", L"para[@id='c']/@colour", true, true},
      {L"attribute without default", L"para[@id='b']/@id", true, true},
  };
  CXmlDocument doc = CXmlDocument::create();
  doc.SetSchemas(schemas);
  ASSERT_TRUE(doc.loadXML(text)) << doc.parseError().sReason;
  ExpectSpecified(doc, cases, std::size(cases));
  const std::string file = ::testing::TempDir() + "specified_test.xml";
  // The text is converted to UTF-8 to agree with the declaration written before it. The temporary
  // stream closes with the statement, so the load below finds the whole file.
  std::ofstream(file, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" << sUtf16ToUtf8(text);
  // A second document, so that nothing from the load of the string can stand in for the result of
  // the file.
  CXmlDocument loaded = CXmlDocument::create();
  loaded.SetSchemas(schemas);
  ASSERT_TRUE(loaded.load(sUtf8ToUtf16(file))) << loaded.parseError().sReason;
  ExpectSpecified(loaded, cases, std::size(cases));
  std::remove(file.c_str());
}

// Nodes that an entity brings (libxml2 copies them for the second reference)
// are marked by the walk before the validation.
TEST(XmlSpecified, AttributesOfEntityTextAreSpecified) {
  const CXmlSchemaCollection schemas = DefaultsSchemas();
  CXmlDocument doc = CXmlDocument::create();
  // The entity is declared in a doctype, which has to be allowed before the load.
  doc.SetProhibitDTD(false);
  doc.SetSchemas(schemas);
  // The two references give two para elements with the same id. The schema types id as a plain
  // string, so the repeated value is valid, and the positions [1] and [2] in the paths tell them
  // apart.
  ASSERT_TRUE(doc.loadXML(L"<!DOCTYPE dmodule [<!ENTITY e \"<para id='e' colour='red'>E</para>\">]>"
                          L"<dmodule>&e;&e;<para id='b'>B</para></dmodule>"))
      << doc.parseError().sReason;
  const SSpecifiedCase cases[] = {
      {L"written in the entity", L"para[@id='e'][1]/@colour", true, true},
      {L"written in the entity, second reference", L"para[@id='e'][2]/@colour", true, true},
      {L"schema default", L"para[@id='b']/@colour", true, false},
  };
  ExpectSpecified(doc, cases, std::size(cases));
}

// Here the defaults come from an attribute list in the document itself, without a schema. The
// second para lacks both attributes and receives them, one of them in the xml namespace.
TEST(XmlSpecified, DtdDefaultsOfTheInternalSubsetAreNotSpecified) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetProhibitDTD(false);
  // Needed for the defaults to be added: the last load of this test leaves it out and gets none.
  doc.SetResolveExternals(true);
  // The DTD declares attributes but no elements, so a validating parse would reject the document.
  doc.SetValidateOnParse(false);
  ASSERT_TRUE(doc.loadXML(L"<!DOCTYPE dmodule [<!ATTLIST para colour CDATA 'black' xml:lang CDATA 'de'>]>"
                          L"<dmodule><para id='a' colour='red'>A</para><para id='b'>B</para></dmodule>"));
  const SSpecifiedCase cases[] = {
      {L"written value", L"para[@id='a']/@colour", true, true},
      {L"DTD default", L"para[@id='b']/@colour", true, false},
      {L"DTD default with a namespace", L"para[@id='b']/@xml:lang", true, false},
      {L"attribute without default", L"para[@id='b']/@id", true, true},
  };
  ExpectSpecified(doc, cases, std::size(cases));
  // Without reading the DTD no default is added.
  CXmlDocument plain = CXmlDocument::create();
  // Only the ban is lifted here, so the doctype is accepted without its default being applied.
  plain.SetProhibitDTD(false);
  ASSERT_TRUE(plain.loadXML(L"<!DOCTYPE dmodule [<!ATTLIST para colour CDATA 'black'>]>"
                            L"<dmodule><para id='b'>B</para></dmodule>"));
  // The null node shows that the attribute is absent altogether, not present and unmarked.
  EXPECT_FALSE(plain.documentElement().selectSingleNode(L"para/@colour"));
}

}  // namespace xml_specified_test
