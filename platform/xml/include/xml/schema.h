// XML schema collections: XSD files added under their target namespace and
// used to validate documents while they load.
//
// A schema added by path is read from a local file only: its path and every
// include, import and redefine it names must be local files (no network, no
// other URL scheme); otherwise add() throws. A schema added as a document is
// compiled from the collection's own documents only: its imports of the
// namespaces added before resolve to those documents, and nothing is read
// from a file or the network. A collection is a shared handle (copies refer to
// the same compiled schemas); it serves many documents and threads at once,
// each load with a validation context of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xml/document.h"
#include "xml/error.h"

// Codes of schema collections and validation.
constexpr HRESULT XML_E_SCHEMA = static_cast<HRESULT>(0xC00CE5F0u);   // not a usable schema
constexpr HRESULT XML_E_INVALID = static_cast<HRESULT>(0xC00CE5F1u);  // not valid against its schema

struct SXmlSchemaSet;

class CXmlSchemaCollection {
 public:
  CXmlSchemaCollection() = default;  // the null handle
  static CXmlSchemaCollection create();

  explicit operator bool() const { return static_cast<bool>(mpSet); }

  // Reads the schema file and keeps it under the namespace (empty: no
  // namespace), replacing one added before under the same namespace. Throws
  // CXmlError: XML_E_FILE when the file cannot be read, XML_E_EXTERNAL_REFUSED
  // for a network or non-file location (also in includes and imports),
  // XML_E_SCHEMA when it is no valid schema or its target namespace differs.
  void add(const std::wstring& namespaceURI, const std::wstring& path);
  // Compiles a copy of the schema document under the namespace, importing
  // every namespace of the schema documents added before. Throws CXmlError:
  // XML_E_SCHEMA when it is no schema, does not compile or its target
  // namespace differs; XML_E_EXTERNAL_REFUSED when it still includes or
  // imports anything outside the collection.
  void add(const std::wstring& namespaceURI, const CXmlDocument& schemaDocument);
  LONG length() const;
  // The namespace of the schema at the index (in order of adding).
  std::wstring sNamespaceURI(LONG index) const;

  const std::shared_ptr<SXmlSchemaSet>& pGetSet() const { return mpSet; }

 private:
  std::shared_ptr<SXmlSchemaSet> mpSet;
};

// Loading with validation: as CXmlDocument::load / loadXML (the document's
// own properties apply as well), then the document is validated against the
// schema of its root element's namespace. A document whose root namespace
// has no schema in the collection, or that is not valid, does not load: the
// result is false, the document is empty and parseError() tells why (code
// XML_E_INVALID, the line of the offending node). A null collection loads
// without schema validation.
bool oLoadValidated(CXmlDocument& document, const CXmlSchemaCollection& schemas, const std::wstring& path);
bool oLoadXMLValidated(CXmlDocument& document, const CXmlSchemaCollection& schemas, const std::wstring& text);
