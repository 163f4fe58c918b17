// Nodes of a document: elements, attributes, texts, comments, processing
// instructions. Handles share ownership of their document: a node keeps the
// document's storage alive, so a handle never dangles, also after the document
// was reloaded or the node was removed from the tree (FreeChild alone frees
// nodes at once, for a caller that holds no other handle into them).
//
// Text rules (those of the document object model the system was written
// against, as far as the callers see them):
//  - sText() of an element, document or fragment: the text and CDATA data of
//    all descendants in document order (comments and processing instructions
//    excluded); of a text, CDATA, comment or processing instruction: its data;
//    of an attribute: its value. Unless the document preserves white space,
//    blanks, tabs, carriage returns and line feeds at both ends of the result
//    are removed (attribute values excepted).
//  - sNodeValue(): the data of attributes, texts, CDATA, comments and
//    processing instructions unchanged; empty for every other node.
//  - Loading without preserveWhiteSpace drops text nodes made only of white
//    space, except inside xml:space="preserve".
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win/types.h"

struct SXmlDocImpl;
struct _xmlNode;
class CXmlNodeList;
class CXmlNamedNodeMap;

// Node types, numbered as in the DOM.
enum eXmlNodeType : LONG {
  eXmlInvalid = 0,
  eXmlElement = 1,
  eXmlAttribute = 2,
  eXmlText = 3,
  eXmlCData = 4,
  eXmlEntityRef = 5,
  eXmlEntity = 6,
  eXmlPI = 7,
  eXmlComment = 8,
  eXmlDocument = 9,
  eXmlDocType = 10,
  eXmlFragment = 11,
  eXmlNotation = 12,
};

// True when the text is an XML name (qualified: prefix and colon allowed).
bool oIsXmlName(const std::wstring& name, bool qualified);

class CXmlNode {
 public:
  CXmlNode() = default;  // the null handle
  CXmlNode(std::shared_ptr<SXmlDocImpl> doc, _xmlNode* node);

  explicit operator bool() const { return mpNode != nullptr; }
  bool operator==(const CXmlNode& other) const { return mpNode == other.mpNode; }

  // Every operation below throws CXmlError(E_POINTER) on the null handle.
  eXmlNodeType eType() const;
  std::wstring sNodeName() const;   // qualified name; "#text", "#comment", ... for others
  std::wstring sBaseName() const;   // local name (empty for nodes without a name)
  std::wstring sPrefix() const;
  std::wstring sNamespaceURI() const;
  std::wstring sText() const;
  std::wstring sNodeValue() const;
  // False for an attribute that a default of the DTD or of the schema added
  // while the document loaded; true for every other node, also for
  // attributes set later through the layer.
  bool oIsSpecified() const;
  // Replaces the children by one text node (elements) or the data (others).
  void SetText(const std::wstring& text);
  void SetNodeValue(const std::wstring& value);  // throws E_FAIL for elements and documents
  std::wstring sXml() const;  // the node serialised

  CXmlNode parentNode() const;  // null for documents, attributes and unlinked nodes
  CXmlNode firstChild() const;
  CXmlNode lastChild() const;
  CXmlNode nextSibling() const;
  CXmlNode previousSibling() const;
  CXmlNodeList childNodes() const;
  // The attributes of an element; throws E_POINTER for nodes without attributes.
  CXmlNamedNodeMap attributes() const;
  bool oHasChildNodes() const;
  // True for an element without children that the loaded text wrote as an
  // empty-element tag ("<a/>"); false for "<a></a>", for elements created or
  // given children since, and for other nodes. Serialisation does not keep
  // the difference.
  bool oIsEmptyElementTag() const;

  // Inserts (or moves) newChild before refChild (null: at the end); returns
  // newChild. Throws E_INVALIDARG when refChild is not a child of this node or
  // the insertion would make a node its own ancestor.
  CXmlNode insertBefore(const CXmlNode& newChild, const CXmlNode& refChild);
  CXmlNode appendChild(const CXmlNode& newChild);
  // Unlinks the child (it stays usable and may be inserted again).
  CXmlNode removeChild(const CXmlNode& child);
  // Unlinks the child and frees it with everything below it now, so that a
  // walk over a large document can give back what it is done with; the
  // handle becomes the null handle. Any other handle to the child or into
  // it must not be used afterwards. Throws E_INVALIDARG when it is no child
  // of this node.
  void FreeChild(CXmlNode& child);

  // Element attributes by qualified name ("" when absent); throws E_FAIL on
  // non-elements. SetAttribute accepts only XML names.
  std::wstring sGetAttribute(const std::wstring& name) const;
  void SetAttribute(const std::wstring& name, const std::wstring& value);
  void RemoveAttribute(const std::wstring& name);
  // The same in UTF-8, for attribute names without a prefix.
  std::string sGetAttributeUtf8(const char* name) const;
  void SetAttributeUtf8(const char* name, const std::string& value);
  // The base name in UTF-8 (as sBaseName).
  std::string sBaseNameUtf8() const;
  // The namespace declarations written on this element ("xmlns:p" as "p",
  // the default one as ""), each with its URI, in order; and a declaration
  // added unless the element declares the prefix already (then false).
  std::vector<std::pair<std::wstring, std::wstring>> vGetNamespaceDeclarations() const;
  bool oDeclareNamespace(const std::wstring& prefix, const std::wstring& uri);

  // XPath 1.0 from this node with the document's selection namespaces. An
  // expression that does not parse or gives no node set throws XML_E_XPATH.
  CXmlNode selectSingleNode(const std::wstring& xpath) const;
  CXmlNodeList selectNodes(const std::wstring& xpath) const;

  _xmlNode* pGetRaw() const { return mpNode; }
  const std::shared_ptr<SXmlDocImpl>& pGetDoc() const { return mpDoc; }

 private:
  _xmlNode* pChecked() const;
  std::shared_ptr<SXmlDocImpl> mpDoc;
  _xmlNode* mpNode = nullptr;
};

// A snapshot of nodes (a selection or the children at the time of the call).
class CXmlNodeList {
 public:
  CXmlNodeList() = default;  // the null list
  explicit CXmlNodeList(std::vector<CXmlNode> nodes) : mvNodes(std::move(nodes)), moValid(true) {}
  explicit operator bool() const { return moValid; }
  LONG length() const { return static_cast<LONG>(mvNodes.size()); }
  // The node at the index; null outside 0 .. length - 1.
  CXmlNode item(LONG index) const;
  auto begin() const { return mvNodes.begin(); }
  auto end() const { return mvNodes.end(); }

 private:
  std::vector<CXmlNode> mvNodes;
  bool moValid = false;
};

// One namespace declaration of an element: its attribute name ("xmlns" or
// "xmlns:p") and the namespace it names.
struct SXmlNamespaceDecl {
  std::wstring sName;
  std::wstring sURI;
};

// The attributes of one element, in document order. The namespace
// declarations are not among them; vGetNamespaceDecls lists them.
class CXmlNamedNodeMap {
 public:
  explicit CXmlNamedNodeMap(const CXmlNode& element) : mElement(element) {}
  LONG length() const;
  CXmlNode item(LONG index) const;
  // The attribute of that qualified name as written ("xsi:type"); null when absent.
  CXmlNode getNamedItem(const std::wstring& name) const;
  // The namespace declarations the element itself makes, in document order.
  std::vector<SXmlNamespaceDecl> vGetNamespaceDecls() const;

 private:
  CXmlNode mElement;
};
