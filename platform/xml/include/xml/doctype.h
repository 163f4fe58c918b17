// The document type node of a loaded document: its name, its declaration as
// XML text (with the internal subset) and its general entity declarations.
#pragma once

#include <string>
#include <vector>

#include "xml/document.h"

// One general entity declared in the internal subset.
struct SXmlEntityDecl {
  std::wstring sName;
  std::wstring sPublicId;
  std::wstring sSystemId;      // empty for an internal entity
  std::wstring sNotationName;  // empty unless the entity is unparsed (NDATA)
  std::wstring sValue;         // replacement text of an internal entity
};

class CXmlDocType {
 public:
  CXmlDocType() = default;  // the null handle: the document has no declaration
  // The document's type declaration; null when it has none.
  static CXmlDocType FromDocument(const CXmlDocument& document);

  explicit operator bool() const { return mpDoc != nullptr; }

  // The following throw CXmlError(E_POINTER) on the null handle.
  std::wstring sName() const;
  // "<!DOCTYPE name PUBLIC ... [ ...declarations... ]>"; without an internal
  // subset only the declaration with its external identifier.
  std::wstring sXml() const;
  // The general entities of the internal subset in declaration order.
  std::vector<SXmlEntityDecl> vEntities() const;
  // The names of the notations declared in the internal subset, in order.
  std::vector<std::wstring> vNotations() const;

 private:
  std::shared_ptr<SXmlDocImpl> mpDoc;
};
