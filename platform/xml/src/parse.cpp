// Parsing with the layer's safety policy: no network, external resources only
// from registered folders, no DTD unless allowed, libxml2's entity limits.
#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/xmlIO.h>
#include <libxslt/xsltutils.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#include "doc_impl.h"
#include "xml/kept_parser.h"

namespace {

thread_local SParseState* gtpState = nullptr;
xmlExternalEntityLoader gpDefaultLoader = nullptr;
// The mark of MarkPresentAttributes: present before a validation.
char gcXmlPresentAttr = 0;

std::wstring sSourceLine(xmlParserCtxtPtr ctxt) {
  if (ctxt == nullptr || ctxt->input == nullptr || ctxt->input->base == nullptr || ctxt->input->cur == nullptr)
    return {};
  const xmlChar* base = ctxt->input->base;
  const xmlChar* cur = ctxt->input->cur;
  const xmlChar* end = ctxt->input->end != nullptr ? ctxt->input->end : cur;
  if (cur > end) cur = end;
  const xmlChar* start = cur;
  if (start > base && (*start == '\n' || start == end)) --start;
  while (start > base && start[-1] != '\n' && cur - start < 1000) --start;
  const xmlChar* stop = cur;
  while (stop < end && *stop != '\n' && *stop != '\r' && stop - start < 2000) ++stop;
  return sFromXml(reinterpret_cast<const char*>(start), static_cast<std::size_t>(stop - start));
}

void OnParseError(void* userData, xmlErrorPtr err) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
  if (gtpState == nullptr || gtpState->pErrors == nullptr || err == nullptr) return;
  if (err->level < XML_ERR_ERROR) return;
  SXmlParseError e;
  e.hrErrorCode = XML_E_PARSE_BASE | static_cast<HRESULT>(err->code & 0xFFF);
  std::wstring reason = sFromXml(reinterpret_cast<const xmlChar*>(err->message));
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L' ')) reason.pop_back();
  e.sReason = reason;
  e.iLine = err->line;
  e.iLinePos = err->int2;
  if (err->file != nullptr) e.sUrl = sFromXml(reinterpret_cast<const xmlChar*>(err->file));
  if (ctxt != nullptr && err->domain == XML_FROM_PARSER) e.sSrcText = sSourceLine(ctxt);
  gtpState->pErrors->push_back(std::move(e));
}

xmlParserInputPtr LayerEntityLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  if (gtpState == nullptr || gtpState->pPolicy == nullptr)
    return xmlNoNetExternalEntityLoader(url, id, ctxt);
  if (gtpState->pMemory != nullptr && url != nullptr)
    for (const auto& entry : *gtpState->pMemory)
      if (entry.first == url) {
        xmlParserInputBufferPtr buffer =
            xmlParserInputBufferCreateMem(entry.second.data(), static_cast<int>(entry.second.size()),
                                          XML_CHAR_ENCODING_NONE);
        if (buffer == nullptr) return nullptr;
        xmlParserInputPtr input = xmlNewIOInputStream(ctxt, buffer, XML_CHAR_ENCODING_NONE);
        if (input == nullptr) {
          xmlFreeParserInputBuffer(buffer);
          return nullptr;
        }
        input->filename = reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(url)));
        return input;
      }
  const SParsePolicy& policy = *gtpState->pPolicy;
  if (url != nullptr && policy.oResolveExternals && oExternalAllowed(url, policy.vExternalRoots))
    return gpDefaultLoader(url, id, ctxt);
  if (!gtpState->oRefused) {
    gtpState->oRefused = true;
    gtpState->sRefusedUrl = url != nullptr ? url : (id != nullptr ? id : "");
  }
  return nullptr;
}

thread_local SXsltMessages* gtpMessages = nullptr;

void CollectGeneric(void*, const char* format, ...) {
  if (gtpMessages == nullptr) return;
  char buf[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  gtpMessages->sText += sFromXml(reinterpret_cast<const xmlChar*>(buf));
}

// Marks the attributes the DTD supplied (the last nbDefaulted of the start
// tag's list) on the element the tree builder has just made.
void MarkDefaultedAttributes(xmlParserCtxtPtr ctxt, const xmlChar* localname, int nbAttributes, int nbDefaulted,
                             const xmlChar** attributes) {
  if (nbDefaulted <= 0 || ctxt->node == nullptr || !xmlStrEqual(ctxt->node->name, localname)) return;
  for (int i = nbAttributes - nbDefaulted; i < nbAttributes; ++i) {
    const xmlChar* name = attributes[i * 5];
    const xmlChar* attrUri = attributes[i * 5 + 2];
    for (xmlAttrPtr attr = ctxt->node->properties; attr != nullptr; attr = attr->next) {
      const xmlChar* href = attr->ns != nullptr ? attr->ns->href : nullptr;
      if (xmlStrEqual(attr->name, name) && xmlStrEqual(href, attrUri)) attr->_private = &gcXmlDefaultedAttr;
    }
  }
}

}  // namespace

void OnInternalSubset(void* userData, const xmlChar* name, const xmlChar* externalID, const xmlChar* systemID) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
  if (gtpState != nullptr && gtpState->pPolicy != nullptr && gtpState->pPolicy->oProhibitDTD) {
    gtpState->oDtdRefused = true;
    SXmlParseError e;
    e.hrErrorCode = XML_E_DTD_PROHIBITED;
    e.sReason = L"DTD is prohibited.";
    e.iLine = xmlSAX2GetLineNumber(ctxt);
    e.iLinePos = xmlSAX2GetColumnNumber(ctxt);
    e.sSrcText = sSourceLine(ctxt);
    if (gtpState->pErrors != nullptr) gtpState->pErrors->push_back(std::move(e));
    xmlStopParser(ctxt);
    return;
  }
  xmlSAX2InternalSubset(userData, name, externalID, systemID);
}

void OnStartElementNs(void* userData, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                      int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int nbDefaulted,
                      const xmlChar** attributes) {
  xmlSAX2StartElementNs(userData, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes, nbDefaulted,
                        attributes);
  auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
  MarkDefaultedAttributes(ctxt, localname, nbAttributes, nbDefaulted, attributes);
  // The marks of MarkPresentAttributes, given while the element is at hand.
  if (gtpState != nullptr && gtpState->oMarkPresent && ctxt->node != nullptr && xmlStrEqual(ctxt->node->name, localname))
    for (xmlAttrPtr attr = ctxt->node->properties; attr != nullptr; attr = attr->next)
      if (attr->_private == nullptr) attr->_private = &gcXmlPresentAttr;
  // The parser stands behind the attributes: "/>" follows for an empty-element tag.
  if (ctxt->node != nullptr && ctxt->input != nullptr && ctxt->input->cur != nullptr && ctxt->input->cur[0] == '/')
    ctxt->node->extra |= kEmptyElementTagMark;
}

SParseState* pSwapParseState(SParseState* state) {
  SParseState* previous = gtpState;
  gtpState = state;
  return previous;
}

void InitXmlLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlCatalogSetDefaults(XML_CATA_ALLOW_NONE);  // the system's catalogues are not ours
    gpDefaultLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(LayerEntityLoader);
    xsltSetGenericErrorFunc(nullptr, CollectGeneric);
  });
}

SXsltMessages::SXsltMessages() : pPrevious(gtpMessages) { gtpMessages = this; }
SXsltMessages::~SXsltMessages() { gtpMessages = pPrevious; }

bool oExternalAllowed(const char* url, const std::vector<std::string>& roots) {
  std::string path = url;
  if (path.rfind("file://", 0) == 0) {
    path.erase(0, 7);
    if (path.rfind("localhost/", 0) == 0) path.erase(0, 9);
  }
  if (path.find("://") != std::string::npos || path.empty() || path[0] != '/') return false;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return false;
  std::string real = resolved;
  for (const auto& root : roots)
    if (real.rfind(root, 0) == 0) return true;
  return false;
}

namespace {

// The parser context of this thread's CXmlKeptParser objects.
struct SKeptParser {
  int iScopes = 0;
  bool oLent = false;  // a load parses with it
  int iOptions = 0;    // of its last load
  xmlParserCtxtPtr pCtxt = nullptr;
  SKeptParser() = default;
  SKeptParser(const SKeptParser&) = delete;
  SKeptParser& operator=(const SKeptParser&) = delete;
  ~SKeptParser() {
    if (pCtxt != nullptr) xmlFreeParserCtxt(pCtxt);
  }
};
thread_local SKeptParser gtKept;
// The size from which a document is parsed for a small tree.
constexpr std::size_t kLargeDocumentBytes = std::size_t{8} << 20;
// A kept context whose dictionary has grown past this many names is made
// anew (the dictionary keeps every name of every load).
constexpr int kMaxKeptNames = 100000;

// The kept context for a load with these options (made anew when the last
// load had others: libxml2 keeps some option settings in the context).
xmlParserCtxtPtr pLendKept(int options) {
  SKeptParser& kept = gtKept;
  if (kept.pCtxt != nullptr && (kept.iOptions != options || xmlDictSize(kept.pCtxt->dict) > kMaxKeptNames)) {
    xmlFreeParserCtxt(kept.pCtxt);
    kept.pCtxt = nullptr;
  }
  if (kept.pCtxt == nullptr) kept.pCtxt = xmlNewParserCtxt();
  if (kept.pCtxt == nullptr) return nullptr;
  kept.iOptions = options;
  kept.oLent = true;
  return kept.pCtxt;
}

// Ends the load: the input and the state go;
// the namespace stack too, which a parse that stopped inside elements left
// (upstream 2.9.14's reset keeps it; Debian's resets it too).
void GiveBackKept(xmlParserCtxtPtr ctxt) {
  xmlCtxtReset(ctxt);
  ctxt->nsNr = 0;
  gtKept.oLent = false;
}

}  // namespace

CXmlKeptParser::CXmlKeptParser() { ++gtKept.iScopes; }
CXmlKeptParser::~CXmlKeptParser() { --gtKept.iScopes; }

namespace {
// inPlace: the bytes end in a NUL (a std::string's) and stay unchanged until
// the parse returns, so the parser may read them where they are.
xmlDocPtr pParse(const char* data, std::size_t size, bool inPlace, bool markPresent, const std::string& url,
                 const SParsePolicy& policy, std::vector<SXmlParseError>& errors, xmlDictPtr dict);
}  // namespace

xmlDocPtr pParseMemory(const char* data, std::size_t size, const std::string& url, const SParsePolicy& policy,
                       std::vector<SXmlParseError>& errors, xmlDictPtr dict) {
  return pParse(data, size, false, false, url, policy, errors, dict);
}

xmlDocPtr pParseText(const std::string& bytes, const std::string& url, const SParsePolicy& policy,
                     std::vector<SXmlParseError>& errors, bool markPresent) {
  return pParse(bytes.data(), bytes.size(), true, markPresent, url, policy, errors, nullptr);
}

bool oMarkedPresent(xmlDocPtr doc) { return doc != nullptr && doc->intSubset == nullptr && doc->extSubset == nullptr; }

namespace {
// Whether the parser may read the bytes where they are: they hold no NUL
// before their end, start with markup (after a UTF-8 byte order mark), and a
// declaration names UTF-8 or no encoding, so no conversion is needed (an
// input read in place is not converted). libxml2 2.9's read from memory
// copies the bytes whole first, which for a large document stands beside the
// caller's bytes and the growing tree.
bool oReadsInPlace(const char* data, std::size_t size) {
  const std::string_view bytes(data, size);
  const std::size_t start = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  if (bytes.size() <= start || bytes[start] != '<' || std::strlen(data) != size) return false;
  if (bytes.compare(start, 5, "<?xml") != 0) return true;
  const std::size_t close = bytes.find("?>", start);
  if (close == std::string_view::npos) return false;
  std::string head(bytes.substr(start, close + 2 - start));
  const std::string named = DeclareUtf8(head);
  const auto names = [&named](const char* name) {
    return xmlStrcasecmp(pXml(named), reinterpret_cast<const xmlChar*>(name)) == 0;
  };
  return named.empty() || names("UTF-8") || names("UTF8");
}

xmlDocPtr pParse(const char* data, std::size_t size, bool inPlace, bool markPresent, const std::string& url,
                 const SParsePolicy& policy, std::vector<SXmlParseError>& errors, xmlDictPtr dict) {
  InitXmlLayer();
  errors.clear();
  if (size > static_cast<std::size_t>(INT_MAX)) {
    errors.push_back({XML_E_PARSE_BASE, L"Document too large.", {}, {}, 0, 0});
    return nullptr;
  }
  SParseState state;
  state.pPolicy = &policy;
  state.pErrors = &errors;
  state.oMarkPresent = markPresent;
  SParseState* previous = pSwapParseState(&state);

  int options = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_BIG_LINES | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  if (policy.oDropBlanks) options |= XML_PARSE_NOBLANKS;
  if (policy.oResolveExternals) options |= XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR;
  if (policy.oResolveExternals && policy.oValidate) options |= XML_PARSE_DTDVALID;
  // A kept context parses without dictionary names: the document owns its
  // names and holds no reference to the context's dictionary. A large
  // document gets a context and dictionary of its own instead (its names and
  // smallest texts are stored once, not once a node) and keeps its short
  // texts in their nodes, not in blocks of their own: one lock taken does
  // not weigh beside its parse, and its tree is smaller.
  const bool large = size > kLargeDocumentBytes;
  const bool kept = dict == nullptr && gtKept.iScopes > 0 && !gtKept.oLent && !policy.oResolveExternals && !large;
  if (kept) options |= XML_PARSE_NODICT;
  if (large) options |= XML_PARSE_COMPACT;

  xmlDocPtr doc = nullptr;
  xmlParserCtxtPtr ctxt = kept ? pLendKept(options) : xmlNewParserCtxt();
  if (ctxt != nullptr && dict != nullptr) {
    xmlDictFree(ctxt->dict);
    ctxt->dict = dict;
    xmlDictReference(dict);
  }
  if (ctxt != nullptr) {
    ctxt->sax->serror = OnParseError;
    ctxt->sax->internalSubset = OnInternalSubset;
    ctxt->sax->startElementNs = OnStartElementNs;
    const char* name = url.empty() ? nullptr : url.c_str();
    doc = inPlace && oReadsInPlace(data, size)
              ? xmlCtxtReadDoc(ctxt, reinterpret_cast<const xmlChar*>(data), name, nullptr, options)
              : xmlCtxtReadMemory(ctxt, data, static_cast<int>(size), name, nullptr, options);
    // Validity counts only for a document that has a DTD.
    bool hasDtd = doc != nullptr && (doc->intSubset != nullptr || doc->extSubset != nullptr);
    bool ok = doc != nullptr && ctxt->wellFormed &&
              (!policy.oValidate || !policy.oResolveExternals || !hasDtd || ctxt->valid);
    if (state.oRefused) {
      ok = false;
      errors.insert(errors.begin(), SXmlParseError{XML_E_EXTERNAL_REFUSED,
                                                   L"Reading the external resource is not allowed: " +
                                                       sFromXml(pXml(state.sRefusedUrl)),
                                                   {}, sFromXml(pXml(url)), 0, 0});
    }
    if (state.oDtdRefused) ok = false;
    if (!ok) {
      if (errors.empty()) errors.push_back({XML_E_PARSE_BASE, L"The document could not be parsed.", {}, {}, 0, 0});
      if (doc != nullptr) xmlFreeDoc(doc);
      doc = nullptr;
    }
    if (kept)
      GiveBackKept(ctxt);
    else
      xmlFreeParserCtxt(ctxt);
  } else {
    errors.push_back({E_OUTOFMEMORY, L"Out of memory.", {}, {}, 0, 0});
  }
  pSwapParseState(previous);
  return doc;
}
}  // namespace

void StripBlankTexts(xmlNodePtr node, bool preserve) {
  for (xmlNodePtr child = node->children; child != nullptr;) {
    xmlNodePtr next = child->next;
    if (child->type == XML_ELEMENT_NODE) {
      bool keep = preserve;
      for (xmlAttrPtr attr = child->properties; attr != nullptr; attr = attr->next) {
        if (attr->ns == nullptr || !xmlStrEqual(attr->ns->href, XML_XML_NAMESPACE) ||
            !xmlStrEqual(attr->name, reinterpret_cast<const xmlChar*>("space")))
          continue;
        const xmlChar* value = attr->children != nullptr ? attr->children->content : nullptr;
        keep = value != nullptr && xmlStrEqual(value, reinterpret_cast<const xmlChar*>("preserve"));
      }
      StripBlankTexts(child, keep);
    } else if (child->type == XML_TEXT_NODE && !preserve && xmlIsBlankNode(child)) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    }
    child = next;
  }
}

char gcXmlDefaultedAttr = 0;

void MarkPresentAttributes(xmlNodePtr node) {
  for (xmlNodePtr child = node; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    for (xmlAttrPtr attr = child->properties; attr != nullptr; attr = attr->next)
      if (attr->_private == nullptr) attr->_private = &gcXmlPresentAttr;
    MarkPresentAttributes(child->children);
  }
}

void MarkAddedAttributesDefaulted(xmlNodePtr node) {
  for (xmlNodePtr child = node; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    for (xmlAttrPtr attr = child->properties; attr != nullptr; attr = attr->next) {
      if (attr->_private == nullptr)
        attr->_private = &gcXmlDefaultedAttr;
      else if (attr->_private == &gcXmlPresentAttr)
        attr->_private = nullptr;
    }
    MarkAddedAttributesDefaulted(child->children);
  }
}
