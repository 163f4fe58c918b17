/*
 * Fills schema collections from documents in memory and validates documents against them on load.
 * One schema uses an attribute that another one declares, so the collection has to bring the two
 * together. The tests check the error list of a failed load, the refusal of schemas that point
 * outside the collection, and one collection shared by several threads. A document gets its
 * collection through SetSchemas before the load, and a failed validation leaves it without a root
 * element.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "xml/schema.h"

namespace schema_collection_test {

// The attribute is declared at the top level of its schema, since only such a declaration can be
// the target of a ref from another schema.
const wchar_t kLinkXsd[] = LR"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    targetNamespace="urn:test:link" xmlns:ln="urn:test:link">
  <xs:attribute name="href" type="xs:anyURI"/>
</xs:schema>)";
// It names ln:href without an import element or a location, so the declaration can come only from
// the link schema in the collection. The content of para must be an integer, which the invalid
// texts below break.
const wchar_t kModuleXsd[] = LR"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:ln="urn:test:link">
  <xs:element name="dmodule">
    <xs:complexType><xs:sequence>
      <xs:element name="para" maxOccurs="unbounded">
        <xs:complexType><xs:simpleContent><xs:extension base="xs:integer">
          <xs:attribute ref="ln:href"/>
        </xs:extension></xs:simpleContent></xs:complexType>
      </xs:element>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>)";

// EXPECT_TRUE is used because the ASSERT macros return without a value and do not compile in a
// function that returns one.
CXmlDocument pSchemaDocOfText(const std::wstring& text) {
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_TRUE(doc.loadXML(text));
  return doc;
}

CXmlSchemaCollection pModuleCollection() {
  CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
  // The link schema goes in first, so that it is present when the module schema that refers to it
  // is added.
  schemas.add(L"urn:test:link", pSchemaDocOfText(kLinkXsd));
  schemas.add(L"", pSchemaDocOfText(kModuleXsd));
  return schemas;
}

std::wstring sModuleText(int number, bool valid) {
  return L"<dmodule xmlns:ln='urn:test:link'>\n<para ln:href='a.xml'>" + std::to_wstring(number) +
         L"</para>\n<para>" + (valid ? std::wstring(L"2") : std::wstring(L"two")) + L"</para>\n</dmodule>";
}

TEST(XmlSchemaDocuments, ImportsResolveFromTheCollectionAndEveryErrorHasItsLine) {
  CXmlSchemaCollection schemas = pModuleCollection();
  EXPECT_EQ(schemas.length(), 2);
  CXmlDocument doc = CXmlDocument::create();
  doc.SetSchemas(schemas);
  EXPECT_TRUE(doc.loadXML(sModuleText(1, true)));

  doc.SetMultipleErrorMessages(true);
  const std::wstring bad = L"<dmodule>\n<para>x</para>\n<para>1</para>\n<para>y</para>\n</dmodule>";
  EXPECT_FALSE(doc.loadXML(bad));
  // The text is well-formed, yet after the failed validation no tree is left to read.
  EXPECT_FALSE(doc.documentElement());
  const auto& errors = doc.vGetAllErrors();
  // Ends the test on a wrong count, so that the indexing below stays within the list.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].hrErrorCode, XML_E_INVALID);
  EXPECT_EQ(errors[0].iLine, 2);
  EXPECT_EQ(errors[0].sSrcText, L"<para>x</para>");
  EXPECT_EQ(errors[1].iLine, 4);
  EXPECT_EQ(errors[1].sSrcText, L"<para>y</para>");
  EXPECT_EQ(doc.parseError().iLine, 2);

  // The same text with its two errors now yields one entry.
  doc.SetMultipleErrorMessages(false);
  EXPECT_FALSE(doc.loadXML(bad));
  EXPECT_EQ(doc.vGetAllErrors().size(), 1u);

  doc.SetSchemas(CXmlSchemaCollection());  // null: no validation
  EXPECT_TRUE(doc.loadXML(bad));
}

// An include of a local file and an import from the network are both refused as external. An
// unknown type, a target namespace other than the one given to add, and a root that is no schema
// count as schema errors.
TEST(XmlSchemaDocuments, CompilingReadsNothingOutsideTheCollection) {
  struct {
    const wchar_t* schema;
    HRESULT expected;
  } cases[] = {
      {LR"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:include schemaLocation="/etc/passwd"/></xs:schema>)",
       XML_E_EXTERNAL_REFUSED},
      {LR"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:import namespace="urn:web"
            schemaLocation="http://www.example.org/web.xsd"/></xs:schema>)",
       XML_E_EXTERNAL_REFUSED},
      {LR"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="a" type="nope"/></xs:schema>)",
       XML_E_SCHEMA},
      {LR"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:other"/>)", XML_E_SCHEMA},
      {LR"(<notaschema/>)", XML_E_SCHEMA},
  };
  for (const auto& c : cases) {
    CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
    // The add has to throw; reaching the line after it is the failure.
    try {
      schemas.add(L"", pSchemaDocOfText(c.schema));
      ADD_FAILURE() << "compiled";
    } catch (const CXmlError& e) {
      EXPECT_EQ(e.hrGetCode(), c.expected);
    }
    EXPECT_EQ(schemas.length(), 0);  // a failed compile keeps nothing
  }
}

TEST(XmlSchemaDocuments, OneCompiledSchemaServesEightThreads) {
  CXmlSchemaCollection schemas = pModuleCollection();
  std::atomic<int> valid{0};
  std::atomic<int> invalid{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      // Each thread loads into a document of its own; the collection is the only XML object they
      // share.
      CXmlDocument doc = CXmlDocument::create();
      doc.SetSchemas(schemas);
      doc.SetMultipleErrorMessages(true);
      for (int i = 0; i < 50; ++i) {
        // i = 0, 10, 20, 30 and 40 are bad, so a thread has 45 good and 5 bad loads, and eight
        // threads give 360 and 40.
        const bool good = (i % 10) != 0;
        const bool loaded = doc.loadXML(sModuleText(t * 50 + i, good));
        if (loaded == good) (good ? valid : invalid)++;
        if (!good && (doc.vGetAllErrors().size() != 1 || doc.parseError().iLine != 3)) invalid--;
      }
    });
  // All threads must have ended before the totals are read.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(valid.load(), 360);
  EXPECT_EQ(invalid.load(), 40);
}

}  // namespace schema_collection_test
