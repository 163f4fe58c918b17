// Documents: load, save, properties, node creation.
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "doc_impl.h"

// Holds a libxml2 tree behind a shared implementation object and loads, saves, configures and
// creates nodes in it. A load parses the bytes, runs the validation step and ends in oFinishLoad,
// which swaps the new tree in and sets the error state. Replaced trees and unlinked nodes stay
// allocated until the implementation is destroyed, because node handles carry raw pointers into
// them next to a shared reference. A save first looks for a processing instruction that stands for
// the XML declaration and picks its way of writing from that. The constructor starts with an empty
// tree, so a new document can be used before any load.
SXmlDocImpl::SXmlDocImpl() {
  InitXmlLayer();
  pDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  if (pDoc == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
}

SXmlDocImpl::~SXmlDocImpl() {
  // Free the orphans that were never linked again (checked before any free).
  std::vector<xmlNodePtr> loose;
  // A node that has a parent again is freed together with the tree it hangs in, so freeing it here
  // would free it twice.
  for (xmlNodePtr node : mvOrphans)
    if (node->parent == nullptr) loose.push_back(node);
  // The same node may have been recorded more than once; sorting brings equal pointers together so
  // that unique leaves one of each.
  std::sort(loose.begin(), loose.end());
  loose.erase(std::unique(loose.begin(), loose.end()), loose.end());
  for (xmlNodePtr node : loose) {
    // An attribute is an xmlAttr, a different structure from xmlNode, and has its own free
    // function.
    if (node->type == XML_ATTRIBUTE_NODE)
      xmlFreeProp(reinterpret_cast<xmlAttrPtr>(node));
    else
      xmlFreeNode(node);
  }
  // The trees go last: freeing a loose node still reads its document, whose dictionary may own the
  // node's strings.
  for (xmlDocPtr doc : mvRetired) xmlFreeDoc(doc);
  if (pDoc != nullptr) xmlFreeDoc(pDoc);
}

// Makes doc the current tree and takes ownership of it. The old tree is retired, not freed, since
// nodes handed out earlier may still point into it; each load therefore adds to the memory held
// until destruction. Null installs a new empty document, so pDoc is not null after a normal
// return.
void SXmlDocImpl::Replace(xmlDocPtr doc) {
  if (pDoc != nullptr) mvRetired.push_back(pDoc);
  pDoc = doc;
  if (pDoc == nullptr) {
    pDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (pDoc == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  }
}

namespace {

void SilentError(void*, const char*, ...) {}

}  // namespace

// Ends a load, good or bad. A failed one also discards the previous content: the document becomes
// empty, and the first collected error becomes parseError.
bool oFinishLoad(SXmlDocImpl& impl, xmlDocPtr doc) {
  if (doc == nullptr) {
    impl.Replace(nullptr);
    impl.parseError = impl.vErrors.empty() ? SXmlParseError{} : impl.vErrors.front();
    // With three errors collected and multiple messages off, only the first stays, the same one
    // that parseError holds.
    if (!impl.policy.oMultipleErrors && impl.vErrors.size() > 1) impl.vErrors.resize(1);
    return false;
  }
  // The blanks are stripped before the tree is swapped in, so no node handle can point at a text
  // removed here.
  if (!impl.oPreserveWhiteSpace) StripBlankTexts(reinterpret_cast<xmlNodePtr>(doc), false);
  impl.Replace(doc);
  impl.parseError = SXmlParseError{};
  // Messages collected during a load that succeeded in the end are dropped.
  impl.vErrors.clear();
  return true;
}

// Checks that the library found at run time is at least as new as the headers this was built with.
// atoi stops at the first character that is not a digit, so a suffix in the version string does no
// harm.
bool oXmlLayerAvailable() { return std::atoi(xmlParserVersion) >= LIBXML_VERSION; }

CXmlDocument CXmlDocument::create() { return CXmlDocument(std::make_shared<SXmlDocImpl>()); }

// The common entry of the members below: a document object without an implementation ends here
// with E_POINTER instead of a null access.
SXmlDocImpl& CXmlDocument::rImpl() const {
  if (!mpImpl) throw CXmlError(E_POINTER, L"Null document.");
  return *mpImpl;
}

bool CXmlDocument::load(const std::wstring& path) {
  SXmlDocImpl& impl = rImpl();
  std::string file = sToXml(path);
  CLoadBytes read;
  if (!read.oRead(file)) {
    impl.vErrors = {SXmlParseError{XML_E_FILE, L"The system cannot locate the object specified.", {}, path, 0, 0}};
    // An unreadable file takes the same way out as a parse error, so the old content is gone and
    // parseError describes the file.
    return oFinishLoad(impl, nullptr);
  }
  // This is a reference into read, which must live until parsing and validation are done with the
  // bytes.
  const std::string& bytes = read.rsBytes();
  // A copy, so that the blank handling chosen for this load does not change the stored policy.
  SParsePolicy policy = impl.policy;
  policy.oDropBlanks = !impl.oPreserveWhiteSpace;
  // A validation follows: the parse marks the attributes it found on its way.
  const bool validated = impl.pSchemas != nullptr;
  // The plain reader is tried only when asked for and when no schemas are set, because validation
  // wants the marks the full parser makes. Null from it means the full parser takes over.
  xmlDocPtr doc = impl.oPlainReading && !validated ? pReadPlainDocument(bytes, file, impl.oPreserveWhiteSpace) : nullptr;
  if (doc == nullptr) doc = pParseText(bytes, file, policy, impl.vErrors, validated);
  doc = pValidateLoaded(impl, doc, bytes, validated && oMarkedPresent(doc));
  // Errors that name no source get the path of the loaded file.
  for (auto& e : impl.vErrors)
    if (e.sUrl.empty()) e.sUrl = path;
  return oFinishLoad(impl, doc);
}

namespace xml_document_load {

// Loads UTF-8 text whose declaration names UTF-8 (or nothing); declared is
// the encoding it named before, kept for saving.
bool oLoadUtf8Text(SXmlDocImpl& impl, const std::string& bytes, const std::string& declared) {
  SParsePolicy policy = impl.policy;
  policy.oDropBlanks = !impl.oPreserveWhiteSpace;
  const bool validated = impl.pSchemas != nullptr;
  xmlDocPtr doc = pParseText(bytes, std::string(), policy, impl.vErrors, validated);
  if (doc != nullptr && !declared.empty()) {  // saving keeps the declared encoding
    // The encoding string belongs to the tree and is released with it, so the old one is freed and
    // the new one allocated by libxml2's own functions.
    xmlFree(const_cast<xmlChar*>(doc->encoding));
    doc->encoding = xmlStrdup(pXml(declared));
  }
  doc = pValidateLoaded(impl, doc, bytes, validated && oMarkedPresent(doc));
  return oFinishLoad(impl, doc);
}

}  // namespace xml_document_load

bool CXmlDocument::loadXML(const std::wstring& text) {
  SXmlDocImpl& impl = rImpl();
  std::string bytes = sToXml(text);
  // The text is UTF-16 already: an encoding named in its declaration does not apply.
  const std::string declared = DeclareUtf8(bytes);
  return xml_document_load::oLoadUtf8Text(impl, bytes, declared);
}

bool CXmlDocument::loadXMLUtf8(const std::string& text) {
  SXmlDocImpl& impl = rImpl();
  // Only a declaration that names an encoding needs a rewritten copy.
  const std::size_t close = text.rfind("<?xml", 0) == 0 ? text.find("?>") : std::string::npos;
  std::string declared;
  std::string copy;
  if (close != std::string::npos) {
    // For a text that opens with a 45-character declaration, head is those 45 characters including
    // the closing mark. Only head is rewritten; the rest is appended unchanged.
    std::string head = text.substr(0, close + 2);
    declared = DeclareUtf8(head);
    // A declaration that names UTF-8 as written needs no copy of a large text.
    if (!declared.empty() && text.compare(0, head.size(), head) != 0) {
      // The exact final size is reserved, so a large text is allocated and copied only once.
      copy.reserve(text.size() - (close + 2) + head.size());
      copy.append(head);
      copy.append(text, close + 2, std::string::npos);
    }
  }
  // An empty copy means nothing had to be rewritten, and the caller's text is parsed in place.
  return xml_document_load::oLoadUtf8Text(impl, copy.empty() ? text : copy, declared);
}

// The references returned here point into the shared implementation, and the next load changes
// what they show.
const SXmlParseError& CXmlDocument::parseError() const { return rImpl().parseError; }
const std::vector<SXmlParseError>& CXmlDocument::vGetAllErrors() const { return rImpl().vErrors; }

namespace xml_document_save {

// The document's first top-level processing instruction named "xml", which
// stands for the declaration when it is saved; null when there is none.
xmlNodePtr pDeclarationPI(xmlDocPtr doc) {
  for (xmlNodePtr node = doc->children; node != nullptr; node = node->next)
    if (node->type == XML_PI_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>("xml"))) return node;
  return nullptr;
}

// The value of the pseudo-attribute "encoding" of a declaration's data;
// empty when it names none.
std::string sDeclaredEncoding(const xmlChar* data) {
  if (data == nullptr) return {};
  const std::string text = reinterpret_cast<const char*>(data);
  for (std::size_t at = text.find("encoding"); at != std::string::npos; at = text.find("encoding", at + 1)) {
    // The word must stand at the start or after white space, so the tail of a longer name does not
    // count.
    if (at > 0 && text[at - 1] != ' ' && text[at - 1] != '\t' && text[at - 1] != '\r' && text[at - 1] != '\n')
      continue;
    std::size_t i = at + 8;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size() || text[i] != '=') continue;
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
    // In version="1.0" encoding="UTF-16" the word is found at 14, the equals sign at 22 and the
    // quotes at 23 and 30, which gives the six characters from 24. The closing quote must be of
    // the same kind as the opening one.
    const std::size_t close = text.find(text[i], i + 1);
    // An unclosed value ends the search, while the mismatches above only move on to the next
    // occurrence.
    if (close == std::string::npos) return {};
    return text.substr(i + 1, close - i - 1);
  }
  return {};
}

// Writes the document to the open file with the instruction as its
// declaration: "<?xml" and its data first, then every other top-level node in
// order (the document type declaration first of them) in the encoding it
// names. The number of bytes of the declaration line, or -1 when writing
// failed. The file is left open.
int iWriteWithDeclarationPI(int fd, xmlDocPtr doc, xmlNodePtr pi, const std::string& encoding) {
  std::string head = "<?xml";
  // With the data version="1.0" the line has 22 bytes, line end included, and 22 is what the
  // function returns.
  if (pi->content != nullptr && pi->content[0] != 0) head += " " + std::string(reinterpret_cast<const char*>(pi->content));
  head += "?>\n";
  // A short write counts as a failure; the rest is not tried again.
  bool ok = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
  if (ok) {
    // The declaration has just been written by hand, so libxml2 must not add its own.
    xmlSaveCtxtPtr save = xmlSaveToFd(fd, encoding.c_str(), XML_SAVE_NO_DECL);
    if (save == nullptr) {
      ok = false;
    } else {
      // The instruction leaves the tree while the rest is written.
      xmlNodePtr next = pi->next;
      // Left in the tree, the instruction would be written a second time. The tree is changed for
      // the length of the write, even for a const save, so nothing else may use the document
      // meanwhile.
      xmlUnlinkNode(pi);
      const long written = xmlSaveDoc(save, doc);
      // Closing flushes the buffered output and frees the context, so it is done even after a
      // failed write, and its result counts too.
      const int closed = xmlSaveClose(save);
      // The instruction returns to its old place, before its former next sibling or at the end,
      // whether or not the write succeeded.
      if (next != nullptr)
        xmlAddPrevSibling(next, pi);
      else
        xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), pi);
      ok = written >= 0 && closed >= 0;
    }
  }
  return ok ? static_cast<int>(head.size()) : -1;
}

// The encoding the instruction names (UTF-8 when none); empty when no
// converter for it is known.
std::string sKnownDeclaredEncoding(xmlNodePtr pi) {
  const std::string named = sDeclaredEncoding(pi->content);
  const std::string encoding = named.empty() ? "UTF-8" : named;
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding.c_str());
  if (handler == nullptr) return {};
  // The handler only served to test the name; the save context looks up its own.
  xmlCharEncCloseFunc(handler);
  return encoding;
}

// The same into a file made anew; an unknown encoding leaves it untouched.
int iSaveWithDeclarationPI(const std::string& file, xmlDocPtr doc, xmlNodePtr pi) {
  const std::string encoding = sKnownDeclaredEncoding(pi);
  if (encoding.empty()) return -1;
  // O_TRUNC empties an existing file at once, which is why the encoding is settled before this
  // call.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  const int written = iWriteWithDeclarationPI(fd, doc, pi, encoding);
  // Some write errors show only when the file is closed, so a failed close makes the whole save
  // fail.
  if (::close(fd) != 0) return -1;
  return written;
}

// The encoding the document is written in: its declared one, UTF-8 when none.
const char* pcSaveEncoding(xmlDocPtr doc) {
  // The pointer belongs to the document and is valid only while its encoding is left alone.
  return doc->encoding != nullptr ? reinterpret_cast<const char*>(doc->encoding) : "UTF-8";
}

// Runs the write with the library's messages silenced; its last error is
// reset afterwards, also when the write throws.
template <typename Write>
int iSilently(Write write) {
  // Handler and context are kept as a pair so that the caller's own error handling is back after
  // the write; the setter takes the context first.
  xmlGenericErrorFunc previous = xmlGenericError;
  void* previousContext = xmlGenericErrorContext;
  xmlSetGenericErrorFunc(nullptr, SilentError);
  int written = -1;
  try {
    written = write();
  } catch (...) {
    xmlSetGenericErrorFunc(previousContext, previous);
    xmlResetLastError();
    throw;
  }
  xmlSetGenericErrorFunc(previousContext, previous);
  xmlResetLastError();
  return written;
}
}  // namespace xml_document_save

void CXmlDocument::save(const std::wstring& path) const {
  xmlDocPtr doc = rImpl().pDoc;
  const int written = xml_document_save::iSilently([&] {
    if (xmlNodePtr pi = xml_document_save::pDeclarationPI(doc))
      return xml_document_save::iSaveWithDeclarationPI(sToXml(path), doc, pi);
    // Returns the number of bytes written, or -1, so the check below serves both ways of saving.
    return xmlSaveFileEnc(sToXml(path).c_str(), doc, xml_document_save::pcSaveEncoding(doc));
  });
  if (written < 0) throw CXmlError(XML_E_FILE, L"The file cannot be written: " + path);
}

// Writes to a descriptor the caller opened and still has to close. False means nothing was written
// and the caller must save to a path instead; a failed write throws.
bool CXmlDocument::oWriteTo(int fd) const {
  xmlDocPtr doc = rImpl().pDoc;
  // A document read from a compressed file is saved compressed, which only
  // the save to a path does.
  if (doc->compression > 0) return false;
  const int written = xml_document_save::iSilently([&] {
    if (xmlNodePtr pi = xml_document_save::pDeclarationPI(doc)) {
      const std::string encoding = xml_document_save::sKnownDeclaredEncoding(pi);
      // An unknown encoding is turned down before the first byte goes out.
      return encoding.empty() ? -1 : xml_document_save::iWriteWithDeclarationPI(fd, doc, pi, encoding);
    }
    xmlSaveCtxtPtr save = xmlSaveToFd(fd, xml_document_save::pcSaveEncoding(doc), 0);
    if (save == nullptr) return -1;
    const long bytes = xmlSaveDoc(save, doc);
    const int closed = xmlSaveClose(save);
    // Only the sign is looked at afterwards, so success is simply 0.
    return bytes >= 0 && closed >= 0 ? 0 : -1;
  });
  if (written < 0) throw CXmlError(XML_E_FILE, L"The file cannot be written");
  return true;
}

std::wstring CXmlDocument::sXml() const {
  SXmlDocImpl& impl = rImpl();
  xmlChar* mem = nullptr;
  int size = 0;
  // The text is dumped as UTF-8 whatever encoding the document declares, because the conversion to
  // a wide string expects UTF-8.
  xmlDocDumpMemoryEnc(impl.pDoc, &mem, &size, "UTF-8");
  // If the dump fails, mem stays null and the result is an empty string, not an exception.
  std::wstring out = mem != nullptr ? sFromXml(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size)) : L"";
  xmlFree(mem);
  return out;
}

std::string CXmlDocument::sXmlUtf8() const {
  SXmlDocImpl& impl = rImpl();
  xmlChar* mem = nullptr;
  int size = 0;
  // The same dump as in sXml, returned as bytes without the conversion.
  xmlDocDumpMemoryEnc(impl.pDoc, &mem, &size, "UTF-8");
  std::string out = mem != nullptr ? std::string(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size)) : "";
  xmlFree(mem);
  return out;
}

// Loads are finished when they return, so the value is ignored and only the check for a null
// document is left.
void CXmlDocument::SetAsync(bool) { rImpl(); }
// The loads read this and the settings below when they run; changing one does not alter a tree
// already loaded.
void CXmlDocument::SetPreserveWhiteSpace(bool value) { rImpl().oPreserveWhiteSpace = value; }
bool CXmlDocument::oGetPreserveWhiteSpace() const { return rImpl().oPreserveWhiteSpace; }
void CXmlDocument::SetResolveExternals(bool value) { rImpl().policy.oResolveExternals = value; }
void CXmlDocument::SetValidateOnParse(bool value) { rImpl().policy.oValidate = value; }
void CXmlDocument::SetProhibitDTD(bool value) { rImpl().policy.oProhibitDTD = value; }
void CXmlDocument::SetMultipleErrorMessages(bool value) { rImpl().policy.oMultipleErrors = value; }
void CXmlDocument::SetPlainReading(bool value) { rImpl().oPlainReading = value; }

void CXmlDocument::AddExternalRoot(const std::wstring& folder) {
  std::string root = sToXml(folder);
  char resolved[4096];
  // A relative path is refused because its meaning would depend on the working directory. realpath
  // resolves links and dot segments and fails when the path does not exist.
  if (root.empty() || root[0] != '/' || realpath(root.c_str(), resolved) == nullptr)
    throw CXmlError(E_INVALIDARG, L"Not an existing absolute folder: " + folder);
  root = resolved;
  // With the slash, "/data/xml/" is not a prefix of "/data/xml2/a", as "/data/xml" would be.
  if (root.back() != '/') root += '/';
  rImpl().policy.vExternalRoots.push_back(root);
}

// Reads a list such as xmlns:a='urn:x' into pairs of prefix and URI. The pairs are collected in a
// local list, so a syntax error throws and leaves the previous setting as it was.
void CXmlDocument::SetSelectionNamespaces(const std::wstring& declarations) {
  SXmlDocImpl& impl = rImpl();
  std::vector<std::pair<std::string, std::string>> parsed;
  std::size_t i = 0;
  // The lambda checks the range itself, so the skipping loops stop at the end of the text.
  auto blank = [&](std::size_t k) {
    return k < declarations.size() && (declarations[k] == L' ' || declarations[k] == L'\t' ||
                                       declarations[k] == L'\r' || declarations[k] == L'\n');
  };
  while (true) {
    while (blank(i)) ++i;
    if (i >= declarations.size()) break;
    if (declarations.compare(i, 5, L"xmlns") != 0) throw CXmlError(E_INVALIDARG, L"Bad SelectionNamespaces.");
    i += 5;
    std::wstring prefix;
    if (i < declarations.size() && declarations[i] == L':') {
      std::size_t eq = declarations.find(L'=', i);
      if (eq == std::wstring::npos) throw CXmlError(E_INVALIDARG, L"Bad SelectionNamespaces.");
      // In xmlns:a='urn:x' the colon is at 5 and the equals sign at 7, so the prefix is the one
      // character at 6. Blanks before the equals sign are allowed and trimmed next.
      prefix = declarations.substr(i + 1, eq - i - 1);
      while (!prefix.empty() && (prefix.back() == L' ' || prefix.back() == L'\t')) prefix.pop_back();
      if (!oIsXmlName(prefix, false)) throw CXmlError(E_INVALIDARG, L"Bad prefix in SelectionNamespaces.");
      i = eq;
    }
    while (blank(i)) ++i;
    if (i >= declarations.size() || declarations[i] != L'=') throw CXmlError(E_INVALIDARG, L"Bad SelectionNamespaces.");
    ++i;
    while (blank(i)) ++i;
    if (i >= declarations.size() || (declarations[i] != L'"' && declarations[i] != L'\''))
      throw CXmlError(E_INVALIDARG, L"Bad SelectionNamespaces.");
    // The value runs to the next quote of the same kind, so it may contain the other kind.
    std::size_t close = declarations.find(declarations[i], i + 1);
    if (close == std::wstring::npos) throw CXmlError(E_INVALIDARG, L"Bad SelectionNamespaces.");
    std::wstring uri = declarations.substr(i + 1, close - i - 1);
    if (!prefix.empty()) parsed.emplace_back(sToXml(prefix), sToXml(uri));  // a default namespace has no XPath meaning
    // No blank is required before the next declaration; the loop skips any that are there.
    i = close + 1;
  }
  impl.vSelectionNamespaces = std::move(parsed);
  // The text is kept as given, with any default namespace, so the getter returns what was set.
  impl.sSelectionNamespaces = declarations;
}

const std::wstring& CXmlDocument::rsGetSelectionNamespaces() const { return rImpl().sSelectionNamespaces; }

CXmlNode CXmlDocument::documentElement() const {
  SXmlDocImpl& impl = rImpl();
  // The node shares the implementation, which keeps the tree alive. An empty document, as after a
  // failed load, has no root and gives a node around null.
  return CXmlNode(mpImpl, xmlDocGetRootElement(impl.pDoc));
}

CXmlNode CXmlDocument::asNode() const {
  SXmlDocImpl& impl = rImpl();
  // The cast works because xmlDoc and xmlNode begin with the same fields.
  return CXmlNode(mpImpl, reinterpret_cast<xmlNodePtr>(impl.pDoc));
}

// Creates an unlinked node that belongs to this document's current tree. Names are checked before
// anything is allocated, and the new node is recorded as an orphan so that it is freed even if it
// is never inserted.
CXmlNode CXmlDocument::createNode(eXmlNodeType type, const std::wstring& name, const std::wstring& namespaceURI) {
  SXmlDocImpl& impl = rImpl();
  xmlNodePtr node = nullptr;
  std::string qname = sToXml(name);
  switch (type) {
    case eXmlElement: {
      if (!oIsXmlName(name, true)) throw CXmlError(E_INVALIDARG, L"Not a valid element name: " + name);
      std::string local = qname, prefix;
      if (auto colon = qname.find(':'); colon != std::string::npos) {
        prefix = qname.substr(0, colon);
        local = qname.substr(colon + 1);
      }
      node = xmlNewDocNode(impl.pDoc, nullptr, pXml(local), nullptr);
      if (node != nullptr && !namespaceURI.empty()) {
        // The new element has no parent to take a namespace from, so it declares its own: "p:item"
        // with "urn:x" becomes item with p bound to urn:x. Without a prefix the URI becomes the
        // default namespace.
        xmlNsPtr ns = xmlNewNs(node, pXml(sToXml(namespaceURI)), prefix.empty() ? nullptr : pXml(prefix));
        xmlSetNs(node, ns);
      } else if (node != nullptr && !prefix.empty()) {
        // A prefix without a URI cannot be bound, so "p:item" stays whole as the element's name,
        // without a namespace.
        xmlNodeSetName(node, pXml(qname));
      }
      break;
    }
    case eXmlAttribute:
      if (!oIsXmlName(name, true)) throw CXmlError(E_INVALIDARG, L"Not a valid attribute name: " + name);
      node = reinterpret_cast<xmlNodePtr>(xmlNewDocProp(impl.pDoc, pXml(qname), nullptr));
      break;
    case eXmlText: node = xmlNewDocText(impl.pDoc, nullptr); break;
    case eXmlCData: node = xmlNewCDataBlock(impl.pDoc, nullptr, 0); break;
    case eXmlComment: node = xmlNewDocComment(impl.pDoc, nullptr); break;
    case eXmlPI:
      if (!oIsXmlName(name, false)) throw CXmlError(E_INVALIDARG, L"Not a valid target: " + name);
      node = xmlNewDocPI(impl.pDoc, pXml(qname), nullptr);
      break;
    case eXmlFragment: node = xmlNewDocFragment(impl.pDoc); break;
    default: throw CXmlError(E_INVALIDARG, L"This node type cannot be created.");
  }
  // One check covers the allocations of all the cases above.
  if (node == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  impl.AdoptOrphan(node);
  return CXmlNode(mpImpl, node);
}

CXmlNode CXmlDocument::createElement(const std::wstring& name) { return createNode(eXmlElement, name, L""); }

CXmlNode CXmlDocument::createTextNode(const std::wstring& data) {
  CXmlNode node = createNode(eXmlText, L"", L"");
  // createNode leaves the content empty, so the data is set in a second step.
  node.SetNodeValue(data);
  return node;
}

CXmlNode CXmlDocument::createComment(const std::wstring& data) {
  CXmlNode node = createNode(eXmlComment, L"", L"");
  node.SetNodeValue(data);
  return node;
}

CXmlNode CXmlDocument::createProcessingInstruction(const std::wstring& target, const std::wstring& data) {
  CXmlNode node = createNode(eXmlPI, target, L"");
  node.SetNodeValue(data);
  return node;
}

// Copies a node for this document and leaves the source where it is. The copy has no parent until
// the caller inserts it.
CXmlNode CXmlDocument::importNode(const CXmlNode& node, bool deep) {
  SXmlDocImpl& impl = rImpl();
  xmlNodePtr source = node.pGetRaw();
  if (source == nullptr) throw CXmlError(E_POINTER, L"Null node.");
  if (source->type == XML_DOCUMENT_NODE || source->type == XML_ATTRIBUTE_NODE || source->type == XML_DTD_NODE)
    throw CXmlError(E_INVALIDARG, L"This node cannot be imported.");
  // In libxml2, 1 copies the whole subtree and 2 only the node with its attributes and namespaces,
  // so a shallow import keeps an element's attributes but drops its children.
  xmlNodePtr copy = xmlDocCopyNode(source, impl.pDoc, deep ? 1 : 2);
  if (copy == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  impl.AdoptOrphan(copy);
  return CXmlNode(mpImpl, copy);
}
