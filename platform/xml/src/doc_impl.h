// Internal state shared by the layer's sources.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "xml/document.h"
#include "xml/error.h"

struct SParsePolicy {
  bool oProhibitDTD = true;
  bool oResolveExternals = false;
  bool oValidate = true;
  bool oMultipleErrors = false;
  bool oDropBlanks = false;  // let the parser skip most white-space-only texts
  std::vector<std::string> vExternalRoots;  // UTF-8, each ending in "/"
};

// What the entity loader and the DTD check of the current parse on this
// thread follow and what they found.
struct SParseState {
  const SParsePolicy* pPolicy = nullptr;
  std::vector<SXmlParseError>* pErrors = nullptr;
  bool oRefused = false;
  std::string sRefusedUrl;
  bool oDtdRefused = false;
  // Marks the attributes of every start tag as present (pParseText).
  bool oMarkPresent = false;
  // Resources served from memory by URL (schema documents of a collection).
  const std::vector<std::pair<std::string, std::string>>* pMemory = nullptr;
};
// Makes the state current on this thread; returns the one it replaces.
SParseState* pSwapParseState(SParseState* state);
// The mark in an element's extra bits: it was written as an empty-element tag.
constexpr unsigned short kEmptyElementTagMark = 0x4000;
// The parser's startElementNs event: builds the element and marks an
// empty-element tag.
void OnStartElementNs(void* userData, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                      int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int nbDefaulted,
                      const xmlChar** attributes);
// The DTD check for a parser's internalSubset event.
void OnInternalSubset(void* userData, const xmlChar* name, const xmlChar* externalID, const xmlChar* systemID);
// The tree the parser builds for a document of the plain form (plain_read.cpp),
// built without it; null for any other text. keepBlanks: white-space-only
// texts stay.
xmlDocPtr pReadPlainDocument(const std::string& bytes, const std::string& url, bool keepBlanks);
// A leading XML declaration names UTF-8 as its encoding afterwards; returns
// the encoding it named before (empty when none).
std::string DeclareUtf8(std::string& text);

// The XPath function of the layer's own evaluations (CXmlDocumentPaths):
// NAME(nodes, i) is true when the string value of one of the nodes is in the
// i-th value set of the evaluation, as "nodes = //e/@a" is when the set holds
// the values of //e/@a. Without such a set it fails.
inline constexpr char kXmlValueInFunction[] = "zeran-value-in";
// The other one: NAME(i) is true when the context node is in one of the node
// sets of the evaluation's i-th entry, as "descendant-or-self::e" is when
// those hold the elements at or above an element e. Without such an entry it
// fails.
inline constexpr char kXmlAtOrAboveFunction[] = "zeran-at-or-above";

// What the layer's own functions look up in an evaluation.
struct SXmlLookUps {
  const std::vector<std::unordered_set<std::string>>* pValues = nullptr;  // of kXmlValueInFunction
  const std::vector<std::vector<const std::unordered_set<const _xmlNode*>*>>* pAtOrAbove = nullptr;
};

// Evaluates the XPath expression (UTF-8) from the node with the variable of
// the name bound to the nodes (in document order) into nodes, the layer's
// functions looking up in lookUps. False when it does not compile (nothing
// evaluated); a failure of its evaluation is thrown as selectNodes throws
// it, for the expression named.
bool oXmlSelectFromNodes(const CXmlNode& from, const std::string& xpath, const char* variable,
                         const std::vector<_xmlNode*>& bound, const std::wstring& named, std::vector<CXmlNode>& nodes,
                         const SXmlLookUps& lookUps = {});

struct SXmlSchemaSet;

struct SXmlDocImpl {
  SXmlDocImpl();
  ~SXmlDocImpl();
  SXmlDocImpl(const SXmlDocImpl&) = delete;
  SXmlDocImpl& operator=(const SXmlDocImpl&) = delete;

  // Replaces the tree; the old one stays alive until the document goes, so
  // node handles into it stay valid.
  void Replace(xmlDocPtr doc);
  // An unlinked node this document must free unless it is linked again.
  void AdoptOrphan(xmlNodePtr node) { mvOrphans.push_back(node); }
  // Forgets the orphans (removed once, inserted again since) that stand at
  // or below top, which is about to be freed.
  void ForgetOrphansIn(xmlNodePtr top) {
    std::erase_if(mvOrphans, [top](xmlNodePtr node) {
      for (xmlNodePtr at = node; at != nullptr; at = at->parent)
        if (at == top) return true;
      return false;
    });
  }

  xmlDocPtr pDoc = nullptr;
  std::vector<xmlDocPtr> mvRetired;
  std::vector<xmlNodePtr> mvOrphans;
  SParsePolicy policy;
  bool oPreserveWhiteSpace = false;
  bool oPlainReading = false;  // a file of the plain form is read without the parser
  std::wstring sSelectionNamespaces;
  std::vector<std::pair<std::string, std::string>> vSelectionNamespaces;  // prefix, URI
  SXmlParseError parseError;
  std::vector<SXmlParseError> vErrors;
  std::shared_ptr<SXmlSchemaSet> pSchemas;  // validates every load when set
};

// Validates a freshly parsed tree against the document's schemas (none set:
// true); the text it was parsed from gives each error its source line. On
// failure the tree is freed, errors holds every error and the result is null.
// premarked: the parse marked the attributes as present already
// (pParseText with markPresent, for a tree without DTD, oMarkedPresent).
xmlDocPtr pValidateLoaded(SXmlDocImpl& impl, xmlDocPtr doc, const std::string& bytes, bool premarked = false);

// Attributes that a DTD or schema default added carry this marker in their
// _private field (CXmlNode::oIsSpecified).
extern char gcXmlDefaultedAttr;
// Marks every attribute of the tree below the node added after
// MarkPresentAttributes ran (schema defaults), and clears the marks of that
// first walk.
void MarkPresentAttributes(xmlNodePtr node);
void MarkAddedAttributesDefaulted(xmlNodePtr node);

// UTF-8 from libxml2 to UTF-16 and back.
std::wstring sFromXml(const xmlChar* text);
std::wstring sFromXml(const char* text, std::size_t len);
std::string sToXml(const std::wstring& text);
inline const xmlChar* pXml(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// The bytes of a file for one load, in a buffer the thread reuses from load
// to load (a load within a load gets a buffer of its own).
class CLoadBytes {
 public:
  CLoadBytes();
  ~CLoadBytes();
  CLoadBytes(const CLoadBytes&) = delete;
  CLoadBytes& operator=(const CLoadBytes&) = delete;
  // Reads the whole regular file; false when it cannot be opened or is no
  // regular file (a folder), with no bytes then.
  bool oRead(const std::string& file);
  const std::string& rsBytes() const { return msBytes; }

 private:
  std::string msBytes;
};

// Parses bytes with the policy; errors are collected. Null when it fails.
// With a dictionary the document shares it (libxslt wants that for imports).
xmlDocPtr pParseMemory(const char* data, std::size_t size, const std::string& url, const SParsePolicy& policy,
                       std::vector<SXmlParseError>& errors, xmlDictPtr dict = nullptr);
// The same for a whole text; with markPresent every attribute of the start
// tags is marked as the walk before a validation marks it
// (MarkPresentAttributes), while the parser has the element at hand.
xmlDocPtr pParseText(const std::string& bytes, const std::string& url, const SParsePolicy& policy,
                     std::vector<SXmlParseError>& errors, bool markPresent = false);
// Whether the marks of a parse with markPresent stand for the walk: the
// tree has no DTD, so no entity copied nodes into it past the start tags.
bool oMarkedPresent(xmlDocPtr doc);
// Messages of libxslt collected on this thread while a collector is active.
struct SXsltMessages {
  SXsltMessages();
  ~SXsltMessages();
  std::wstring sText;
  SXsltMessages* pPrevious;
};
// Ends a load: the parsed tree (null: the load failed with impl.vErrors)
// replaces the document's, with the parse error set; false when it failed.
bool oFinishLoad(SXmlDocImpl& impl, xmlDocPtr doc);
// Removes white-space-only text nodes outside xml:space="preserve".
void StripBlankTexts(xmlNodePtr node, bool preserve);
// Installs the layer's entity loader and error sinks (once per process).
void InitXmlLayer();
// Whether an external resource may be read under the roots (local file only).
bool oExternalAllowed(const char* url, const std::vector<std::string>& roots);
// An error built from the last libxml2 error of this thread, or the text given.
[[noreturn]] void ThrowXml(HRESULT hr, const std::wstring& fallback);
