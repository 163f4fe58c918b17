/*
 * Validates documents against schemas read from files and reads back the document type declaration
 * of a loaded document. The schema tests write their files into a temporary folder, add them to a
 * collection by path, and then load text or a file through the validating functions. Adding a
 * schema either succeeds or throws an error with a code, while a failed load returns false and
 * leaves its reason in the document. The doctype test needs no files: it loads declarations from
 * strings and compares name, text, entities and notations.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "xml/doctype.h"
#include "xml/schema.h"

namespace {

// A temporary folder with the files a test writes, removed afterwards.
class CSchemaTestDir {
 public:
  CSchemaTestDir() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // of this function.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/xml-schema-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) msPath = pattern;
  }
  ~CSchemaTestDir() {
    // The overload with an error code does not throw on a file system error, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(msPath, ec);
  }
  // The stream is a temporary and closes at the end of its statement, so the file is complete when
  // the path is returned. The path is widened character by character, which suits ASCII names.
  std::wstring Write(const std::string& name, const std::string& content) const {
    std::ofstream(msPath + "/" + name, std::ios::binary) << content;
    return std::wstring(msPath.begin(), msPath.end()) + L"/" + std::wstring(name.begin(), name.end());
  }

 private:
  std::string msPath;
};

// The include gives a bare file name, which is resolved beside this schema; both files therefore
// belong in the same folder.
const char kModuleXsd[] = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:include schemaLocation="parts.xsd"/>
  <xs:element name="dmodule">
    <xs:complexType><xs:sequence><xs:element ref="part" maxOccurs="unbounded"/></xs:sequence>
    <xs:attribute name="id" type="xs:string"/></xs:complexType>
  </xs:element>
</xs:schema>)";
// Declares part, which the module schema only refers to. Without this file the reference there has
// no target.
const char kPartsXsd[] = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="part" type="xs:integer"/>
</xs:schema>)";

TEST(XmlSchemaCollection, ValidatesOnLoadAgainstTheSchemaOfTheRootNamespace) {
  CSchemaTestDir dir;
  // Written before the module schema is added, because the add follows the include.
  dir.Write("parts.xsd", kPartsXsd);
  CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
  schemas.add(L"", dir.Write("module.xsd", kModuleXsd));
  EXPECT_EQ(schemas.length(), 1);
  EXPECT_EQ(schemas.sNamespaceURI(0), L"");

  struct {
    const wchar_t* text;
    bool valid;
  } cases[] = {
      {L"<dmodule id='a'>\n  <part>1</part>\n  <part>2</part>\n</dmodule>", true},
      {L"<dmodule>\n  <part>1</part>\n  <part>x</part>\n</dmodule>", false},  // not an integer, line 3
      {L"<other/>", false},                                                    // no such element
      {L"<n:dmodule xmlns:n='urn:n'/>", false},                                // no schema for the namespace
  };
  for (const auto& c : cases) {
    CXmlDocument doc = CXmlDocument::create();
    // The length of the text marks the failing case in the output.
    EXPECT_EQ(oLoadXMLValidated(doc, schemas, c.text), c.valid) << std::wstring(c.text).size();
    // A root element exists exactly when the load was valid: a rejected document keeps no tree.
    EXPECT_EQ(static_cast<bool>(doc.documentElement()), c.valid);
    if (!c.valid) {
      EXPECT_NE(doc.parseError().hrErrorCode, S_OK);
      EXPECT_FALSE(doc.parseError().sReason.empty());
    }
  }
  CXmlDocument doc = CXmlDocument::create();
  // The text of the second case again, now for its code and place: the x stands on the third line.
  EXPECT_FALSE(oLoadXMLValidated(doc, schemas, L"<dmodule>\n  <part>1</part>\n  <part>x</part>\n</dmodule>"));
  EXPECT_EQ(doc.parseError().hrErrorCode, XML_E_INVALID);
  EXPECT_EQ(doc.parseError().iLine, 3);
  // From a file, and a null collection skips validation.
  const std::wstring file = dir.Write("bad.xml", "<dmodule><part>x</part></dmodule>");
  // The document is used again after a failed load; the file is well-formed and fails only because
  // x is not an integer.
  EXPECT_FALSE(oLoadValidated(doc, schemas, file));
  EXPECT_TRUE(oLoadValidated(doc, CXmlSchemaCollection(), file));
}

// Every add must throw with the code of its cause. The network cases cover a schema file whose
// include points to the network and a schema path that is itself a network location.
TEST(XmlSchemaCollection, RefusesMissingFilesNonSchemasAndNetworkLocations) {
  CSchemaTestDir dir;
  CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
  struct {
    std::string name, content;
    HRESULT code;
  } cases[] = {
      {"", "", XML_E_FILE},  // the file is not written
      {"plain.xsd", "<notaschema/>", XML_E_SCHEMA},
      {"net.xsd",
       R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:include schemaLocation="http://127.0.0.1:9/p.xsd"/></xs:schema>)",
       XML_E_EXTERNAL_REFUSED},
      {"ns.xsd", R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:x"/>)",
       XML_E_SCHEMA},  // added under the empty namespace
  };
  for (const auto& c : cases) {
    // A case without a name uses a path where no file exists; the others are written first and
    // added by the path returned.
    const std::wstring path = c.name.empty() ? L"/nonexistent/none.xsd" : dir.Write(c.name, c.content);
    try {
      schemas.add(L"", path);
      ADD_FAILURE() << c.name << " was added";
    } catch (const CXmlError& e) {
      EXPECT_EQ(e.hrGetCode(), c.code) << c.name;
    }
  }
  try {
    schemas.add(L"", L"http://127.0.0.1:9/module.xsd");
    ADD_FAILURE() << "a network schema was added";
  } catch (const CXmlError& e) {
    EXPECT_EQ(e.hrGetCode(), XML_E_EXTERNAL_REFUSED);
  }
  // All adds failed on the same collection, and none of them may leave an entry behind.
  EXPECT_EQ(schemas.length(), 0);
}

TEST(XmlDocType, GivesNameDeclarationTextAndEntitiesInOrder) {
  CXmlDocument doc = CXmlDocument::create();
  // The text below has a doctype, so the ban on DTDs is lifted before the load.
  doc.SetProhibitDTD(false);
  ASSERT_TRUE(doc.loadXML(
      L"<!DOCTYPE dmodule PUBLIC '-//X//DTD M//EN' 'm.dtd' [\n"
      L"<!NOTATION cgm PUBLIC '-//USA-DOD//NOTATION Computer Graphics Metafile//EN'>\n"
      L"<!ENTITY ICN-2 SYSTEM 'b.cgm' NDATA cgm>\n<!ENTITY ICN-1 SYSTEM 'a.svg' NDATA svg>\n"
      L"<!ENTITY word 'text'>\n]><dmodule/>"));
  CXmlDocType type = CXmlDocType::FromDocument(doc);
  ASSERT_TRUE(type);
  EXPECT_EQ(type.sName(), L"dmodule");
  const std::wstring xml = type.sXml();
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // quotes are written as double ones although the source has single ones.
  EXPECT_EQ(xml.rfind(L"<!DOCTYPE dmodule PUBLIC \"-//X//DTD M//EN\" \"m.dtd\" [", 0), 0u) << xml.size();
  EXPECT_NE(xml.find(L"<!ENTITY ICN-2 SYSTEM \"b.cgm\" NDATA cgm>"), std::wstring::npos);
  EXPECT_NE(xml.find(L"]>"), std::wstring::npos);
  const auto entities = type.vEntities();
  // The order is that of the declarations, not of the names: ICN-2 comes before ICN-1. The third
  // entity is internal, so it has a value and no system identifier.
  ASSERT_EQ(entities.size(), 3u);
  EXPECT_EQ(entities[0].sName, L"ICN-2");
  EXPECT_EQ(entities[0].sSystemId, L"b.cgm");
  EXPECT_EQ(entities[0].sNotationName, L"cgm");
  EXPECT_EQ(entities[1].sName, L"ICN-1");
  EXPECT_EQ(entities[1].sNotationName, L"svg");
  EXPECT_EQ(entities[2].sName, L"word");
  EXPECT_EQ(entities[2].sSystemId, L"");
  EXPECT_EQ(entities[2].sValue, L"text");
  // Only declared notations are listed. The entity ICN-1 names svg, which has no declaration, so
  // svg shows up there and not here.
  EXPECT_EQ(type.vNotations(), std::vector<std::wstring>{L"cgm"});

  // No declaration: the null handle; a declaration without internal subset: no entities.
  ASSERT_TRUE(doc.loadXML(L"<dmodule/>"));
  EXPECT_FALSE(CXmlDocType::FromDocument(doc));
  ASSERT_TRUE(doc.loadXML(L"<!DOCTYPE dmodule SYSTEM 'm.dtd'><dmodule/>"));
  type = CXmlDocType::FromDocument(doc);
  ASSERT_TRUE(type);
  // The brackets belong to the internal subset, so without one the text holds none.
  EXPECT_EQ(type.sXml().find(L']'), std::wstring::npos);
  EXPECT_TRUE(type.vEntities().empty());
  // A null handle may be tested as a condition, but asking it for a name throws.
  EXPECT_THROW(CXmlDocType().sName(), CXmlError);
}

}  // namespace
