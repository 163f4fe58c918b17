// Node handles: navigation, names, text rules, insertion and attributes.
#include <libxml/tree.h>

#include <algorithm>
#include <string_view>

#include "doc_impl.h"

namespace {

// These are the four white space characters of XML. Others, such as a no-break space, count as
// text and survive trimming.
bool oIsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring sTrimmed(std::wstring text) {
  // Text of blanks only ends with b equal to e and gives an empty string. For " a b \n" b stops at
  // 1 and e at 4, which leaves "a b".
  std::size_t b = 0, e = text.size();
  while (b < e && oIsBlank(text[b])) ++b;
  while (e > b && oIsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// Appends the text in document order; comments and processing instructions add nothing.
// <a>x<b>y</b><!--z--></a> gives "xy".
void CollectText(xmlNodePtr node, std::string& out) {
  for (xmlNodePtr c = node->children; c != nullptr; c = c->next) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
      if (c->content != nullptr) out += reinterpret_cast<const char*>(c->content);
    } else if (c->type == XML_ELEMENT_NODE || c->type == XML_ENTITY_REF_NODE) {
      CollectText(c, out);
    }
  }
}

// Pass only elements and attributes: some other libxml2 structures, such as a DTD, have no ns
// field at this place. A default namespace has a null prefix and leaves the name alone.
std::wstring sQualifiedName(xmlNodePtr node) {
  std::string name;
  if (node->ns != nullptr && node->ns->prefix != nullptr) {
    name = reinterpret_cast<const char*>(node->ns->prefix);
    name += ':';
  }
  if (node->name != nullptr) name += reinterpret_cast<const char*>(node->name);
  return sFromXml(pXml(name));
}

// Whether the attribute's qualified name (its prefix, a colon and its name;
// its name alone without a prefix) is qname.
bool oHasQualifiedName(xmlAttrPtr attr, std::string_view qname) {
  const std::string_view name(reinterpret_cast<const char*>(attr->name));
  if (attr->ns == nullptr || attr->ns->prefix == nullptr) return name == qname;
  const std::string_view prefix(reinterpret_cast<const char*>(attr->ns->prefix));
  // The length is compared first, which keeps the index of the colon in range. "xlink:href" passes
  // with 5 + 1 + 4 = 10 characters.
  return qname.size() == prefix.size() + 1 + name.size() && qname.substr(0, prefix.size()) == prefix &&
         qname[prefix.size()] == ':' && qname.substr(prefix.size() + 1) == name;
}

bool oIsAncestorOrSelf(xmlNodePtr candidate, xmlNodePtr node) {
  for (xmlNodePtr p = node; p != nullptr; p = p->parent)
    if (p == candidate) return true;
  return false;
}

// Links an unlinked node before ref (null: at the end). Unlike libxml2's own
// insertion it never merges adjacent texts, which would free a node.
void Link(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr ref) {
  // Only the links are set, not the doc field, so the child must already belong to the parent's
  // document, and ref, if given, must be a child of parent.
  child->parent = parent;
  if (ref != nullptr) {
    child->prev = ref->prev;
    child->next = ref;
    // A ref without a predecessor was the first child, so the parent's head pointer moves. Its
    // last pointer stays right, because ref still follows the new node.
    if (ref->prev != nullptr) ref->prev->next = child; else parent->children = child;
    ref->prev = child;
  } else {
    child->prev = parent->last;
    child->next = nullptr;
    // In an empty parent the child becomes both first and last.
    if (parent->last != nullptr) parent->last->next = child; else parent->children = child;
    parent->last = child;
  }
}

}  // namespace

CXmlNode::CXmlNode(std::shared_ptr<SXmlDocImpl> doc, _xmlNode* node) : mpDoc(std::move(doc)), mpNode(node) {
  // A null handle drops its document, so it does not keep the document alive. This lets navigation
  // pass on libxml2's null pointers and get a plain null handle back.
  if (mpNode == nullptr) mpDoc.reset();
}

_xmlNode* CXmlNode::pChecked() const {
  if (mpNode == nullptr) throw CXmlError(E_POINTER, L"Null node.");
  return mpNode;
}

eXmlNodeType CXmlNode::eType() const {
  switch (pChecked()->type) {
    case XML_ELEMENT_NODE: return eXmlElement;
    case XML_ATTRIBUTE_NODE: return eXmlAttribute;
    case XML_TEXT_NODE: return eXmlText;
    case XML_CDATA_SECTION_NODE: return eXmlCData;
    case XML_ENTITY_REF_NODE: return eXmlEntityRef;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL: return eXmlEntity;
    case XML_PI_NODE: return eXmlPI;
    case XML_COMMENT_NODE: return eXmlComment;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return eXmlDocument;
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE: return eXmlDocType;
    case XML_DOCUMENT_FRAG_NODE: return eXmlFragment;
    case XML_NOTATION_NODE: return eXmlNotation;
    // Takes in the node types of libxml2 without a counterpart here, such as element and attribute
    // declarations in a DTD.
    default: return eXmlInvalid;
  }
}

std::wstring CXmlNode::sNodeName() const {
  xmlNodePtr n = pChecked();
  switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: return sQualifiedName(n);
    case XML_TEXT_NODE: return L"#text";
    case XML_CDATA_SECTION_NODE: return L"#cdata-section";
    case XML_COMMENT_NODE: return L"#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return L"#document";
    case XML_DOCUMENT_FRAG_NODE: return L"#document-fragment";
    // Processing instructions, entity references and document types among others keep their target
    // or name in the name field.
    default: return sFromXml(n->name);
  }
}

std::wstring CXmlNode::sBaseName() const {
  xmlNodePtr n = pChecked();
  // libxml2 also gives text and comment nodes internal names, so the types that have a real name
  // are listed.
  if (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE || n->type == XML_PI_NODE ||
      n->type == XML_ENTITY_REF_NODE)
    return sFromXml(n->name);
  return {};
}

std::wstring CXmlNode::sPrefix() const {
  xmlNodePtr n = pChecked();
  if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) && n->ns != nullptr)
    return sFromXml(n->ns->prefix);
  return {};
}

std::wstring CXmlNode::sNamespaceURI() const {
  xmlNodePtr n = pChecked();
  // The type is tested before ns is read. An unprefixed attribute has no ns, even where its
  // element is in a default namespace, and gives an empty string.
  if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) && n->ns != nullptr)
    return sFromXml(n->ns->href);
  return {};
}

std::wstring CXmlNode::sNodeValue() const {
  xmlNodePtr n = pChecked();
  switch (n->type) {
    // libxml2 stores an attribute's value as child nodes; the attribute structure has no content
    // field to read.
    case XML_ATTRIBUTE_NODE: {
      std::string out;
      CollectText(n, out);
      return sFromXml(pXml(out));
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return sFromXml(n->content);
    default: return {};
  }
}

bool CXmlNode::oIsSpecified() const {
  const xmlNodePtr node = pChecked();
  // The address of gcXmlDefaultedAttr in _private marks an attribute as defaulted. SetAttribute()
  // clears the mark, and nodes that are no attributes count as specified.
  return node->type != XML_ATTRIBUTE_NODE || node->_private != &gcXmlDefaultedAttr;
}

std::wstring CXmlNode::sText() const {
  xmlNodePtr n = pChecked();
  bool preserve = mpDoc && mpDoc->oPreserveWhiteSpace;
  std::wstring text;
  switch (n->type) {
    // Returns before the trimming below, so an attribute keeps its outer blanks whatever the
    // document's setting.
    case XML_ATTRIBUTE_NODE: return sNodeValue();
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: text = sFromXml(n->content); break;
    default: {
      std::string out;
      CollectText(n, out);
      text = sFromXml(pXml(out));
    }
  }
  // Only the ends are trimmed; white space between words or child elements stays.
  return preserve ? text : sTrimmed(std::move(text));
}

void CXmlNode::SetText(const std::wstring& text) {
  xmlNodePtr n = pChecked();
  std::string utf8 = sToXml(text);
  if (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_FRAG_NODE) {
    // Old children are unlinked, not freed: handles may still refer to them.
    while (n->children != nullptr) {
      // Unlinking moves n->children on to the next child, which is what ends the loop.
      xmlNodePtr c = n->children;
      xmlUnlinkNode(c);
      mpDoc->AdoptOrphan(c);
    }
    xmlNodePtr t = xmlNewDocText(n->doc, pXml(utf8));
    if (t == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
    // The old children are gone, so xmlAddChild finds no neighbouring text to merge with, a case
    // in which it would free t. The text is taken literally: a "<" stays a character and is
    // escaped by sXml().
    xmlAddChild(n, t);
  } else if (n->type == XML_DOCUMENT_NODE) {
    throw CXmlError(E_FAIL, L"The text of a document cannot be set.");
  } else {
    // These nodes hold their text in content. It is emptied first because xmlNodeAddContent
    // appends.
    xmlNodeSetContent(n, nullptr);
    xmlNodeAddContent(n, pXml(utf8));
  }
}

void CXmlNode::SetNodeValue(const std::wstring& value) {
  xmlNodePtr n = pChecked();
  // Refused here because SetText() would replace all children of an element or fragment.
  if (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE || n->type == XML_DOCUMENT_FRAG_NODE)
    throw CXmlError(E_FAIL, L"This node has no value.");
  SetText(value);
}

std::wstring CXmlNode::sXml() const {
  xmlNodePtr n = pChecked();
  xmlBufferPtr buf = xmlBufferCreate();
  if (buf == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  if (n->type == XML_DOCUMENT_NODE) {
    // A document is written child by child with a line feed after each one, so no XML declaration
    // appears. A comment c before the root a gives "<!--c-->\n<a/>\n".
    for (xmlNodePtr c = n->children; c != nullptr; c = c->next) {
      xmlNodeDump(buf, n->doc, c, 0, 0);
      xmlBufferAdd(buf, reinterpret_cast<const xmlChar*>("\n"), 1);
    }
  } else {
    xmlNodeDump(buf, n->doc, n, 0, 0);
  }
  std::wstring out = sFromXml(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                              static_cast<std::size_t>(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  return out;
}

CXmlNode CXmlNode::parentNode() const {
  xmlNodePtr n = pChecked();
  // libxml2 links an attribute to its element through parent, but in the DOM an attribute has no
  // parent.
  if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE) return {};
  return CXmlNode(mpDoc, n->parent);
}

CXmlNode CXmlNode::firstChild() const {
  xmlNodePtr n = pChecked();
  if (n->type == XML_ATTRIBUTE_NODE) return CXmlNode(mpDoc, n->children);
  xmlNodePtr c = n->children;
  // A DTD at the head of the document is stepped over, in line with previousSibling(), which gives
  // null instead of a DTD.
  if (n->type == XML_DOCUMENT_NODE && c != nullptr && c->type == XML_DTD_NODE) c = c->next;
  return CXmlNode(mpDoc, c);
}

CXmlNode CXmlNode::lastChild() const { return CXmlNode(mpDoc, pChecked()->last); }
CXmlNode CXmlNode::nextSibling() const {
  xmlNodePtr n = pChecked();
  // libxml2 chains the attributes of an element through next and prev; they are not siblings in
  // the DOM, so the chain is hidden.
  return n->type == XML_ATTRIBUTE_NODE ? CXmlNode() : CXmlNode(mpDoc, n->next);
}
CXmlNode CXmlNode::previousSibling() const {
  xmlNodePtr n = pChecked();
  xmlNodePtr p = n->type == XML_ATTRIBUTE_NODE ? nullptr : n->prev;
  if (p != nullptr && p->type == XML_DTD_NODE) p = nullptr;
  return CXmlNode(mpDoc, p);
}

CXmlNodeList CXmlNode::childNodes() const {
  std::vector<CXmlNode> nodes;
  // The handles are collected now, so the list does not follow later changes to the children.
  // Starting at firstChild() leaves out a leading DTD here too.
  for (CXmlNode c = firstChild(); c; c = c.nextSibling()) nodes.push_back(c);
  return CXmlNodeList(std::move(nodes));
}

bool CXmlNode::oHasChildNodes() const { return static_cast<bool>(firstChild()); }

bool CXmlNode::oIsEmptyElementTag() const {
  const _xmlNode* node = pChecked();
  // The mark alone does not decide: an element that was given children after it was marked is not
  // empty.
  return node->type == XML_ELEMENT_NODE && node->children == nullptr && (node->extra & kEmptyElementTagMark) != 0;
}

CXmlNamedNodeMap CXmlNode::attributes() const {
  // The map reads the element's properties field without a check of its own, so the type is tested
  // before one is handed out.
  if (pChecked()->type != XML_ELEMENT_NODE) throw CXmlError(E_POINTER, L"The node has no attributes.");
  return CXmlNamedNodeMap(*this);
}

// Moves the node itself, without a copy. The checks come before the first unlinking, so a call
// that throws leaves both the old and the new place unchanged.
CXmlNode CXmlNode::insertBefore(const CXmlNode& newChild, const CXmlNode& refChild) {
  xmlNodePtr parent = pChecked();
  xmlNodePtr child = newChild.pChecked();
  if (newChild.mpDoc != mpDoc || child->doc != parent->doc)
    throw CXmlError(E_INVALIDARG, L"The node belongs to another document.");
  if (child->type == XML_ATTRIBUTE_NODE || child->type == XML_DOCUMENT_NODE)
    throw CXmlError(E_INVALIDARG, L"This node cannot be inserted.");
  if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE && parent->type != XML_DOCUMENT_FRAG_NODE)
    throw CXmlError(E_FAIL, L"This node cannot have children.");
  // The second test lets the present document element be moved among the document's children, for
  // example behind a comment.
  if (parent->type == XML_DOCUMENT_NODE && child->type == XML_ELEMENT_NODE && xmlDocGetRootElement(parent->doc) != nullptr &&
      xmlDocGetRootElement(parent->doc) != child)
    throw CXmlError(E_FAIL, L"A document has only one document element.");
  // Linking a node below itself would cut the subtree off from the document and close it into a
  // ring.
  if (oIsAncestorOrSelf(child, parent)) throw CXmlError(E_INVALIDARG, L"A node cannot contain itself.");
  xmlNodePtr ref = refChild.mpNode;
  if (ref != nullptr && ref->parent != parent) throw CXmlError(E_INVALIDARG, L"The reference node is no child.");
  // Must come before the unlinking: Link() would otherwise set the node as its own neighbour.
  if (ref == child) return newChild;
  if (child->type == XML_DOCUMENT_FRAG_NODE) {
    // Each child goes directly before the same ref, which keeps their order: x and y before r give
    // first x, r and then x, y, r. The fragment is left empty and is what the caller gets back.
    while (child->children != nullptr) {
      xmlNodePtr c = child->children;
      xmlUnlinkNode(c);
      Link(parent, c, ref);
    }
    return newChild;
  }
  xmlUnlinkNode(child);
  Link(parent, child, ref);
  return newChild;
}

CXmlNode CXmlNode::appendChild(const CXmlNode& newChild) { return insertBefore(newChild, CXmlNode()); }

CXmlNode CXmlNode::removeChild(const CXmlNode& child) {
  xmlNodePtr parent = pChecked();
  xmlNodePtr c = child.pChecked();
  // An attribute's parent is its element as well, so the parent test alone would let one through.
  if (c->parent != parent || c->type == XML_ATTRIBUTE_NODE) throw CXmlError(E_INVALIDARG, L"The node is no child.");
  xmlUnlinkNode(c);
  // The caller's handle still refers to the node, so it is handed to the document instead of being
  // freed.
  mpDoc->AdoptOrphan(c);
  return child;
}

// Unlike removeChild(), this frees the subtree at once. The caller must hold no other handle to
// the child or to nodes below it, as only the handle passed in is reset.
void CXmlNode::FreeChild(CXmlNode& child) {
  xmlNodePtr parent = pChecked();
  xmlNodePtr c = child.pChecked();
  if (c->parent != parent || c->type == XML_ATTRIBUTE_NODE) throw CXmlError(E_INVALIDARG, L"The node is no child.");
  // Has to run while the subtree still exists, since its nodes cannot be looked at once
  // xmlFreeNode has run.
  mpDoc->ForgetOrphansIn(c);
  xmlUnlinkNode(c);
  xmlFreeNode(c);
  child = CXmlNode();
}

std::wstring CXmlNode::sGetAttribute(const std::wstring& name) const {
  if (pChecked()->type != XML_ELEMENT_NODE) throw CXmlError(E_FAIL, L"The node is no element.");
  CXmlNode attr = CXmlNamedNodeMap(*this).getNamedItem(name);
  // A missing attribute and one with an empty value both give an empty string; getNamedItem()
  // tells them apart.
  return attr ? attr.sNodeValue() : std::wstring();
}

void CXmlNode::SetAttribute(const std::wstring& name, const std::wstring& value) {
  xmlNodePtr n = pChecked();
  if (n->type != XML_ELEMENT_NODE) throw CXmlError(E_FAIL, L"The node is no element.");
  if (!oIsXmlName(name, true)) throw CXmlError(E_INVALIDARG, L"Not a valid attribute name: " + name);
  // An attribute already there is changed in place, so handles to it stay valid and see the new
  // value.
  CXmlNode existing = CXmlNamedNodeMap(*this).getNamedItem(name);
  if (existing) {
    existing.SetText(value);
    existing.pGetRaw()->_private = nullptr;  // set through the layer: specified
    return;
  }
  std::string qname = sToXml(name);
  std::string utf8 = sToXml(value);
  if (auto colon = qname.find(':'); colon != std::string::npos) {
    // Finds the prefix on this element or an ancestor. Without a declaration the code below stores
    // "p:x" whole as the name, with no namespace, and getNamedItem() still finds it under that
    // name.
    xmlNsPtr ns = xmlSearchNs(n->doc, n, pXml(qname.substr(0, colon)));
    if (ns != nullptr) {
      xmlSetNsProp(n, ns, pXml(qname.substr(colon + 1)), pXml(utf8));
      return;
    }
  }
  xmlSetProp(n, pXml(qname), pXml(utf8));
}

std::string CXmlNode::sGetAttributeUtf8(const char* name) const {
  xmlNodePtr n = pChecked();
  if (n->type != XML_ELEMENT_NODE) throw CXmlError(E_FAIL, L"The node is no element.");
  // Looks only at attributes in no namespace. The result is a copy that libxml2 allocated, so it
  // has to be released with xmlFree.
  xmlChar* value = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return {};
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

void CXmlNode::SetAttributeUtf8(const char* name, const std::string& value) {
  xmlNodePtr n = pChecked();
  if (n->type != XML_ELEMENT_NODE) throw CXmlError(E_FAIL, L"The node is no element.");
  // An NCName has no colon, so xmlSetProp cannot take part of the name for a prefix. The 0 also
  // rules out blanks around it.
  if (xmlValidateNCName(reinterpret_cast<const xmlChar*>(name), 0) != 0)
    throw CXmlError(E_INVALIDARG, L"Not a valid attribute name: " + sFromXml(reinterpret_cast<const xmlChar*>(name)));
  xmlSetProp(n, reinterpret_cast<const xmlChar*>(name), pXml(value));
}

std::string CXmlNode::sBaseNameUtf8() const {
  xmlNodePtr n = pChecked();
  if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE || n->type == XML_PI_NODE ||
       n->type == XML_ENTITY_REF_NODE) &&
      n->name != nullptr)
    return reinterpret_cast<const char*>(n->name);
  return {};
}

std::vector<std::pair<std::wstring, std::wstring>> CXmlNode::vGetNamespaceDeclarations() const {
  xmlNodePtr n = pChecked();
  std::vector<std::pair<std::wstring, std::wstring>> declarations;
  if (n->type != XML_ELEMENT_NODE) return declarations;
  // nsDef lists only what this element declares, not what it inherits. xmlns="u" xmlns:p="v" gives
  // the pairs ("", "u") and ("p", "v").
  for (xmlNsPtr ns = n->nsDef; ns != nullptr; ns = ns->next)
    declarations.emplace_back(ns->prefix != nullptr ? sFromXml(ns->prefix) : std::wstring(),
                              ns->href != nullptr ? sFromXml(ns->href) : std::wstring());
  return declarations;
}

bool CXmlNode::oDeclareNamespace(const std::wstring& prefix, const std::wstring& uri) {
  xmlNodePtr n = pChecked();
  if (n->type != XML_ELEMENT_NODE) throw CXmlError(E_FAIL, L"The node is no element.");
  if (!prefix.empty() && !oIsXmlName(prefix, false)) throw CXmlError(E_INVALIDARG, L"Not a valid prefix: " + prefix);
  const std::string p = sToXml(prefix);
  // A prefix already declared on this element keeps its URI, and the result is false even if uri
  // differs. One declared on an ancestor does not count and may be declared anew here.
  for (xmlNsPtr ns = n->nsDef; ns != nullptr; ns = ns->next)
    if ((ns->prefix == nullptr && p.empty()) || (ns->prefix != nullptr && p == reinterpret_cast<const char*>(ns->prefix)))
      return false;
  // A null prefix is how libxml2 denotes the default namespace. The new declaration does not put
  // this element or its attributes into the namespace.
  if (xmlNewNs(n, pXml(sToXml(uri)), p.empty() ? nullptr : pXml(p)) == nullptr)
    throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  return true;
}

void CXmlNode::RemoveAttribute(const std::wstring& name) {
  CXmlNode attr = CXmlNamedNodeMap(*this).getNamedItem(name);
  if (!attr) return;
  auto* a = reinterpret_cast<xmlAttrPtr>(attr.mpNode);
  xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
  // The attribute is kept by the document instead of being freed, as handles may still refer to
  // it.
  mpDoc->AdoptOrphan(reinterpret_cast<xmlNodePtr>(a));
}

CXmlNode CXmlNodeList::item(LONG index) const {
  if (index < 0 || index >= length()) return {};
  return mvNodes[static_cast<std::size_t>(index)];
}

LONG CXmlNamedNodeMap::length() const {
  LONG n = 0;
  // Namespace declarations are not counted: libxml2 keeps them in nsDef, and vGetNamespaceDecls()
  // lists them.
  for (xmlAttrPtr a = mElement.pGetRaw()->properties; a != nullptr; a = a->next) ++n;
  return n;
}

CXmlNode CXmlNamedNodeMap::item(LONG index) const {
  LONG i = 0;
  // Walks from the first attribute on each call, so a loop over all indexes takes quadratic time.
  // A negative index or one past the end matches nothing and gives a null handle.
  for (xmlAttrPtr a = mElement.pGetRaw()->properties; a != nullptr; a = a->next, ++i)
    if (i == index) return CXmlNode(mElement.pGetDoc(), reinterpret_cast<xmlNodePtr>(a));
  return {};
}

std::vector<SXmlNamespaceDecl> CXmlNamedNodeMap::vGetNamespaceDecls() const {
  std::vector<SXmlNamespaceDecl> decls;
  for (xmlNsPtr ns = mElement.pGetRaw()->nsDef; ns != nullptr; ns = ns->next) {
    SXmlNamespaceDecl decl;
    // Builds the name as it would be written in the source: "xmlns" for the default namespace,
    // "xmlns:p" for the prefix p.
    decl.sName = L"xmlns";
    if (ns->prefix != nullptr) decl.sName += L":" + sFromXml(ns->prefix);
    if (ns->href != nullptr) decl.sURI = sFromXml(ns->href);
    decls.push_back(std::move(decl));
  }
  return decls;
}

CXmlNode CXmlNamedNodeMap::getNamedItem(const std::wstring& name) const {
  // A short name of ASCII letters (as attribute names mostly are) is the
  // same in UTF-8: it is narrowed in place, not converted.
  char ascii[64];
  std::string converted;
  std::string_view qname;
  // A name of exactly 64 characters still fits, because the view carries its length and no
  // terminator is written.
  if (name.size() <= sizeof ascii &&
      std::all_of(name.begin(), name.end(), [](wchar_t c) { return c > 0 && c < 0x80; })) {
    std::transform(name.begin(), name.end(), ascii, [](wchar_t c) { return static_cast<char>(c); });
    qname = std::string_view(ascii, name.size());
  } else {
    converted = sToXml(name);
    qname = converted;
  }
  // Prefixes are compared as written, not by namespace: "q:x" does not find "p:x" even if both
  // prefixes stand for the same URI.
  for (xmlAttrPtr a = mElement.pGetRaw()->properties; a != nullptr; a = a->next)
    if (oHasQualifiedName(a, qname)) return CXmlNode(mElement.pGetDoc(), reinterpret_cast<xmlNodePtr>(a));
  return {};
}
