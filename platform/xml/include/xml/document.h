// XML documents: loading from a file or a text, parse errors with their
// position and source line, saving, node creation.
//
// Safe by default: nothing is fetched from the network; a document type
// declaration is refused unless ProhibitDTD is switched off; external DTDs and
// entities are read only with resolveExternals on and only from the folders
// registered with AddExternalRoot; entity expansion is limited (a document
// that expands entities beyond the parser's limits does not load).
// A CXmlDocument is a shared handle (copies refer to the same document); one
// document serves one thread at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xml/node.h"

class CXmlSchemaCollection;

// One parse error. line and column count from 1; srcText is the source line
// at the error (empty when unknown).
struct SXmlParseError {
  HRESULT hrErrorCode = S_OK;
  std::wstring sReason;
  std::wstring sSrcText;
  std::wstring sUrl;
  LONG iLine = 0;
  LONG iLinePos = 0;
};

// True when the XML libraries found at run time serve the layer.
bool oXmlLayerAvailable();

class CXmlDocument {
 public:
  CXmlDocument() = default;  // the null handle
  // A new empty document.
  static CXmlDocument create();

  explicit operator bool() const { return static_cast<bool>(mpImpl); }

  // Loading replaces the content. False when the source does not parse or
  // cannot be read; parseError() then tells why and the document is empty.
  bool load(const std::wstring& path);
  bool loadXML(const std::wstring& text);
  // The first error of the last load (hrErrorCode S_OK after a good load)
  // and, for MultipleErrorMessages, all of them.
  const SXmlParseError& parseError() const;
  const std::vector<SXmlParseError>& vGetAllErrors() const;

  // Writes the document in its declared encoding (UTF-8 when none); throws
  // XML_E_FILE when the file cannot be written. A top-level processing
  // instruction named "xml" is written as the declaration, exactly as it
  // stands and before the document type declaration, and no other
  // declaration is added; the encoding it names (UTF-8 when none) applies.
  void save(const std::wstring& path) const;
  // The bytes save writes, written at the position of the open file fd,
  // which stays open: for a file just made, which save would open again and
  // truncate (on some file systems a truncated file starts its write-back
  // when it is closed). False, with nothing written, for a document that save
  // writes compressed; throws XML_E_FILE when the write fails.
  bool oWriteTo(int fd) const;
  std::wstring sXml() const;

  // The same for UTF-8 text, without converting to UTF-16 and back: the text
  // is taken as UTF-8 whatever its declaration names; sXmlUtf8 is the
  // document in UTF-8.
  bool loadXMLUtf8(const std::string& text);
  std::string sXmlUtf8() const;

  // Properties, with their defaults.
  void SetAsync(bool value);                  // false; loading is always synchronous
  void SetPreserveWhiteSpace(bool value);     // false
  void SetResolveExternals(bool value);       // false
  void SetValidateOnParse(bool value);        // true; DTD validation when a DTD is read
  void SetProhibitDTD(bool value);            // true
  void SetMultipleErrorMessages(bool value);  // false
  // false; load reads a file of a plain form (ASCII, no entities, comments,
  // instructions or document type; generated drawings) without the parser,
  // into the same tree.
  void SetPlainReading(bool value);
  // Prefixes for XPath as a list of xmlns:p="uri" declarations separated by
  // white space; throws E_INVALIDARG for any other text.
  void SetSelectionNamespaces(const std::wstring& declarations);
  const std::wstring& rsGetSelectionNamespaces() const;
  // A folder (absolute) from which external DTDs and entities may be read.
  void AddExternalRoot(const std::wstring& folder);
  bool oGetPreserveWhiteSpace() const;
  // The schemas every later load validates against (xml/schema.h; a null
  // collection: none). A document that is not valid does not load; with
  // MultipleErrorMessages every validation error is kept.
  void SetSchemas(const CXmlSchemaCollection& schemas);

  CXmlNode documentElement() const;  // null when the document is empty
  CXmlNode asNode() const;           // the document node
  // A new unlinked node of the type with a qualified name (elements,
  // attributes, processing instructions) in the namespace (empty: none).
  CXmlNode createNode(eXmlNodeType type, const std::wstring& name, const std::wstring& namespaceURI);
  CXmlNode createElement(const std::wstring& name);
  CXmlNode createTextNode(const std::wstring& data);
  CXmlNode createComment(const std::wstring& data);
  CXmlNode createProcessingInstruction(const std::wstring& target, const std::wstring& data);
  // An unlinked copy in this document of a node of any document (with its
  // descendants when deep); the namespaces it uses are declared on it.
  CXmlNode importNode(const CXmlNode& node, bool deep);

  const std::shared_ptr<SXmlDocImpl>& pGetImpl() const { return mpImpl; }
  explicit CXmlDocument(std::shared_ptr<SXmlDocImpl> impl) : mpImpl(std::move(impl)) {}

 private:
  SXmlDocImpl& rImpl() const;
  std::shared_ptr<SXmlDocImpl> mpImpl;
};
