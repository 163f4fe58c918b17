// Schema collections over libxml2's XSD support, and loading with validation.
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include "doc_impl.h"
#include "xml/schema.h"

// Keeps compiled XSD schemas by target namespace and validates documents against the one for their
// root's namespace. Schemas come from a file or from a document in memory; both add functions
// compile first and take the lock only to read or change the lists. A load parses the text, then
// pValidateLoaded passes the tree to oValidateTree, which borrows a validation context from the
// set and returns it afterwards. The set owns its schemas, idle contexts and kept trees, and these
// point into one another, which fixes the order in which they are freed.
struct SXmlSchemaSet {
  SXmlSchemaSet() = default;
  SXmlSchemaSet(const SXmlSchemaSet&) = delete;
  SXmlSchemaSet& operator=(const SXmlSchemaSet&) = delete;
  // Contexts refer to their schema and schemas point into the kept trees, so each group is freed
  // before the one it depends on.
  ~SXmlSchemaSet() {
    for (auto& idle : vIdleContexts) xmlSchemaFreeValidCtxt(idle.second);
    for (auto& entry : vSchemas) xmlSchemaFree(entry.second);
    for (xmlDocPtr doc : vKeptDocs) xmlFreeDoc(doc);
  }
  std::mutex mLock;  // guards the lists while schemas are added
  std::vector<std::pair<std::string, xmlSchemaPtr>> vSchemas;  // namespace (UTF-8), schema
  // Schema documents added as documents: their namespaces and, under a
  // URL of the collection, their text with imports pointing at each other.
  std::vector<std::string> vSourceNamespaces;
  // Runs parallel to vSourceNamespaces: entry i of both lists belongs to the same document, so the
  // two must change together. Each pair holds the URL first and then the text.
  std::vector<std::pair<std::string, std::string>> vSources;
  std::vector<xmlDocPtr> vKeptDocs;  // trees the compiled schemas point into
  // Goes up with each schema document, also when adding it fails later, so no two documents get
  // the same URL from one set.
  unsigned uNextSource = 0;
  // Validation contexts no validation uses at the moment, by their schema:
  // a validation takes one (or makes one) and gives it back when done.
  std::vector<std::pair<xmlSchemaPtr, xmlSchemaValidCtxtPtr>> vIdleContexts;

  // The schema of the namespace with a validation context for it (null,
  // null when the collection has none); guarded by the lock.
  std::pair<xmlSchemaPtr, xmlSchemaValidCtxtPtr> TakeContext(const std::string& ns) {
    std::lock_guard<std::mutex> guard(mLock);
    xmlSchemaPtr schema = nullptr;
    // The add functions replace an existing entry for a namespace, so at most one matches.
    for (auto& entry : vSchemas)
      if (entry.first == ns) schema = entry.second;
    if (schema == nullptr) return {nullptr, nullptr};
    // Searches from the back, so the context returned last is used first. Taking it off the list
    // gives this validation sole use of it; a second one running on the same schema gets another.
    for (auto idle = vIdleContexts.rbegin(); idle != vIdleContexts.rend(); ++idle)
      if (idle->first == schema) {
        xmlSchemaValidCtxtPtr context = idle->second;
        // erase needs a forward iterator, and base() of a reverse one points one element further
        // on. With three contexts and a match on the last, idle.base() is the end, while
        // std::next(idle).base() is element 2, the match.
        vIdleContexts.erase(std::next(idle).base());
        return {schema, context};
      }
    // The new context may be null when memory runs out. The schema is then still set, which lets
    // the caller tell this from a namespace without a schema.
    return {schema, xmlSchemaNewValidCtxt(schema)};
  }
  // Keeps the context for the next validation while its schema is still in
  // the collection, else frees it.
  void GiveBack(xmlSchemaPtr schema, xmlSchemaValidCtxtPtr context) {
    std::lock_guard<std::mutex> guard(mLock);
    // The schema may have been replaced while the context was out, so the pointer is looked up and
    // compared here, not followed.
    for (auto& entry : vSchemas)
      if (entry.second == schema) {
        vIdleContexts.emplace_back(schema, context);
        return;
      }
    xmlSchemaFreeValidCtxt(context);
  }
  // Frees the idle contexts of a schema about to be replaced; the lock is held.
  void DropContextsOf(xmlSchemaPtr schema) {
    // Has to run before the schema is freed, or TakeContext could later hand out a context that
    // points to a freed schema. erase returns the next element, so the iterator advances only in
    // the other branch.
    for (auto idle = vIdleContexts.begin(); idle != vIdleContexts.end();)
      if (idle->first == schema) {
        xmlSchemaFreeValidCtxt(idle->second);
        idle = vIdleContexts.erase(idle);
      } else {
        ++idle;
      }
  }
};

namespace {

// Collects the errors of a schema parse or a validation.
struct SSchemaErrors {
  std::vector<SXmlParseError> vErrors;
  // When false, only the first error is kept, and OnSchemaError drops the rest.
  bool oAll = false;
};

// libxml2 calls this for each problem, with the SSchemaErrors registered next to it as userData.
// Warnings are skipped, so a schema that only causes warnings leaves the list empty.
void OnSchemaError(void* userData, xmlErrorPtr err) {
  auto* errors = static_cast<SSchemaErrors*>(userData);
  if (errors == nullptr || err == nullptr || err->level < XML_ERR_ERROR) return;
  if (!errors->oAll && !errors->vErrors.empty()) return;
  std::wstring text = sFromXml(reinterpret_cast<const xmlChar*>(err->message));
  while (!text.empty() && (text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  SXmlParseError e;
  // The same code is used for compile and validation errors. The compiling functions take only the
  // text from here and throw with XML_E_SCHEMA.
  e.hrErrorCode = XML_E_INVALID;
  e.sReason = text.empty() ? L"Schema error." : text;
  e.iLine = err->line;
  if (err->file != nullptr) e.sUrl = sFromXml(reinterpret_cast<const xmlChar*>(err->file));
  errors->vErrors.push_back(std::move(e));
}

std::wstring sFirstSchemaError(const SSchemaErrors& errors, const wchar_t* fallback) {
  return errors.vErrors.empty() ? std::wstring(fallback) : errors.vErrors.front().sReason;
}

bool oIsUrlLocation(const std::string& location) {
  const std::size_t scheme = location.find("://");
  return scheme != std::string::npos && location.rfind("file://", 0) != 0;
}

// libxml2 builds its table of built-in schema types on the first parse, and
// two first parses at once leave it half built: build it once, up front.
void InitSchemaTypesOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSchemaInitTypes();
  });
}

// The caller owns the returned schema and frees it with xmlSchemaFree. Failure is reported by
// throwing, never by a null result.
xmlSchemaPtr pParseSchemaFile(const std::string& absolutePath) {
  InitSchemaTypesOnce();
  // The parse reads its includes and imports through the layer's entity
  // loader: local files anywhere, nothing else.
  SParsePolicy policy;
  // Unlike the default used for schemas added as documents, this policy lets a schema file carry a
  // DTD and read other files.
  policy.oProhibitDTD = false;
  policy.oResolveExternals = true;
  policy.vExternalRoots.push_back("/");
  std::vector<SXmlParseError> ignored;
  SParseState state;
  state.pPolicy = &policy;
  state.pErrors = &ignored;
  SParseState* previous = pSwapParseState(&state);

  SSchemaErrors errors;
  xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewParserCtxt(absolutePath.c_str());
  xmlSchemaPtr schema = nullptr;
  if (ctxt != nullptr) {
    xmlSchemaSetParserStructuredErrors(ctxt, OnSchemaError, &errors);
    schema = xmlSchemaParse(ctxt);
    xmlSchemaFreeParserCtxt(ctxt);
  }
  // Restored before any of the throws below, since the installed state is a local that ends with
  // this function.
  pSwapParseState(previous);
  xmlResetLastError();
  // Checked even when a schema came back: libxml2 treats an import it can't load as a warning and
  // may still return a schema, which would lack the imported parts.
  if (state.oRefused) {
    if (schema != nullptr) xmlSchemaFree(schema);
    throw CXmlError(XML_E_EXTERNAL_REFUSED,
                    L"Reading the external resource is not allowed: " + sFromXml(pXml(state.sRefusedUrl)));
  }
  if (schema == nullptr) throw CXmlError(XML_E_SCHEMA, sFirstSchemaError(errors, L"Not a valid schema."));
  return schema;
}

// The source line of the text at the line number (from 1); empty when out of range.
std::wstring sLineOfText(const std::string& bytes, LONG line) {
  if (line <= 0) return {};
  std::size_t pos = 0;
  for (LONG i = 1; i < line; ++i) {
    pos = bytes.find('\n', pos);
    if (pos == std::string::npos) return {};
    ++pos;
  }
  std::size_t stop = bytes.find('\n', pos);
  if (stop == std::string::npos) stop = bytes.size();
  if (stop > pos && bytes[stop - 1] == '\r') --stop;
  // The limit of 2000 bytes keeps a document written on a single line from being copied whole into
  // each error.
  return sFromXml(bytes.data() + pos, std::min<std::size_t>(stop - pos, 2000));
}

// Validates the parsed tree against the schema of its root's namespace;
// false with the errors (all of them, or the first one) when it fails.
bool oValidateTree(xmlDocPtr doc, SXmlSchemaSet& set, bool all, std::vector<SXmlParseError>& out, bool premarked) {
  xmlNodePtr root = xmlDocGetRootElement(doc);
  // A root without a namespace gives the empty string, which finds a schema that has no target
  // namespace, as those are stored under the empty string too.
  std::string ns = root != nullptr && root->ns != nullptr && root->ns->href != nullptr
                       ? reinterpret_cast<const char*>(root->ns->href)
                       : "";
  const auto [schema, ctxt] = set.TakeContext(ns);
  // Clears errors left by an earlier call, so the list is empty when validation succeeds.
  out.clear();
  if (schema == nullptr) {
    out.push_back({XML_E_INVALID, L"No schema for the namespace '" + sFromXml(pXml(ns)) + L"'.", {}, {}, 0, 0});
    return false;
  }
  if (ctxt == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  SSchemaErrors errors;
  errors.oAll = all;
  xmlSchemaSetValidStructuredErrors(ctxt, OnSchemaError, &errors);
  // Attribute defaults of the schema are added to the tree, marked as not
  // specified in the document.
  xmlSchemaSetValidOptions(ctxt, XML_SCHEMA_VAL_VC_I_CREATE);
  // Has to happen before the validation adds attributes, because afterwards nothing would tell
  // them from those in the document. premarked says the caller has already done it.
  if (!premarked) MarkPresentAttributes(root);
  const int result = xmlSchemaValidateDoc(ctxt, doc);
  MarkAddedAttributesDefaulted(root);
  // The handler points to the local errors object, so it must be removed before the context goes
  // back to the pool, where it outlives this call.
  xmlSchemaSetValidStructuredErrors(ctxt, nullptr, nullptr);
  set.GiveBack(schema, ctxt);
  xmlResetLastError();
  // libxml2 returns 0 for a valid document, a positive code for an invalid one and -1 for an
  // internal failure; the last two are treated alike.
  if (result == 0) return true;
  out = std::move(errors.vErrors);
  // A false result thus comes with at least one error, even if libxml2 reported none.
  if (out.empty()) out.push_back({XML_E_INVALID, L"The document is not valid.", {}, {}, 0, 0});
  return false;
}

// Validates with the given collection in place of the document's own, which is set aside and put
// back afterwards. An empty collection skips this validation. A null tree, from a failed parse or
// validation, goes on to oFinishLoad as a failed load.
bool oFinishValidatedLoad(SXmlDocImpl& impl, xmlDocPtr doc, const CXmlSchemaCollection& schemas,
                          const std::string& bytes) {
  if (doc != nullptr && schemas) {
    std::shared_ptr<SXmlSchemaSet> saved = std::move(impl.pSchemas);
    impl.pSchemas = schemas.pGetSet();
    // The result must replace doc, because a tree that fails validation has been freed and null
    // comes back.
    doc = pValidateLoaded(impl, doc, bytes);
    impl.pSchemas = std::move(saved);
  }
  return oFinishLoad(impl, doc);
}

// Compares the namespace and not the prefix, so xs:import and xsd:import both match.
bool oIsXsdElement(xmlNodePtr node, const char* name) {
  return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->ns->href, pXml("http://www.w3.org/2001/XMLSchema")) &&
         xmlStrEqual(node->name, pXml(name));
}

// A missing attribute and an empty one both give the empty string. xmlGetNoNsProp returns a copy
// the caller owns, hence the xmlFree.
std::string sAttributeOf(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetNoNsProp(node, pXml(name));
  std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

// Points the schema's imports at the collection's documents and imports
// every namespace of the collection it does not import yet.
void LinkImports(xmlDocPtr doc, const std::string& ownNamespace, const std::vector<std::string>& namespaces,
                 const std::vector<std::pair<std::string, std::string>>& sources) {
  xmlNodePtr root = xmlDocGetRootElement(doc);
  std::vector<bool> imported(namespaces.size(), false);
  for (xmlNodePtr child = root->children; child != nullptr; child = child->next) {
    if (!oIsXsdElement(child, "import")) continue;
    const std::string ns = sAttributeOf(child, "namespace");
    // An import without a namespace attribute gives the empty string and so matches a schema
    // without a target namespace. Any schemaLocation already there is overwritten.
    for (std::size_t i = 0; i < namespaces.size(); ++i)
      if (namespaces[i] == ns) {
        xmlSetProp(child, pXml("schemaLocation"), pXml(sources[i].first));
        imported[i] = true;
      }
  }
  // Goes backwards because each new import is put in front of the root's first child: for
  // namespaces a and b, b goes in first and a before it, giving a, b. They have to be at the
  // front, as XSD wants imports ahead of the declarations.
  for (std::size_t i = namespaces.size(); i-- > 0;) {
    // XSD does not allow a schema to import its own target namespace.
    if (imported[i] || namespaces[i] == ownNamespace) continue;
    xmlNodePtr import = xmlNewDocNode(doc, root->ns, pXml("import"), nullptr);
    // An import without this attribute is how XSD refers to components that have no namespace.
    if (!namespaces[i].empty()) xmlSetProp(import, pXml("namespace"), pXml(namespaces[i]));
    xmlSetProp(import, pXml("schemaLocation"), pXml(sources[i].first));
    if (root->children != nullptr)
      xmlAddPrevSibling(root->children, import);
    else
      xmlAddChild(root, import);
  }
}

SXmlDocImpl& rDocImpl(CXmlDocument& document) {
  if (!document) throw CXmlError(E_POINTER, L"Null document.");
  return *document.pGetImpl();
}

}  // namespace

CXmlSchemaCollection CXmlSchemaCollection::create() {
  InitXmlLayer();
  CXmlSchemaCollection collection;
  // The other members throw E_POINTER while this pointer is null, so a default-constructed
  // collection can't be filled.
  collection.mpSet = std::make_shared<SXmlSchemaSet>();
  return collection;
}

void CXmlSchemaCollection::add(const std::wstring& namespaceURI, const std::wstring& path) {
  if (!mpSet) throw CXmlError(E_POINTER, L"Null schema collection.");
  std::string file = sToXml(path);
  if (oIsUrlLocation(file))
    throw CXmlError(XML_E_EXTERNAL_REFUSED, L"Reading the external resource is not allowed: " + path);
  if (file.rfind("file://", 0) == 0) file.erase(0, 7);
  std::error_code ec;
  // The overload with an error code returns false instead of throwing, so an unreadable path ends
  // in the same error as a missing file.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec))
    throw CXmlError(XML_E_FILE, L"The system cannot locate the object specified: " + path);
  const std::string absolute = std::filesystem::absolute(file, ec).lexically_normal().string();
  // Compiled before the lock is taken, so validations and other threads are not held up by a long
  // parse.
  xmlSchemaPtr schema = pParseSchemaFile(absolute);
  const std::string ns = sToXml(namespaceURI);
  const std::string target = schema->targetNamespace != nullptr
                                 ? reinterpret_cast<const char*>(schema->targetNamespace)
                                 : "";
  // Validation looks a schema up by the root's namespace, so one stored under a name other than
  // its target would be applied to the wrong documents.
  if (target != ns) {
    xmlSchemaFree(schema);
    throw CXmlError(XML_E_SCHEMA, L"The target namespace of the schema is not '" + namespaceURI + L"'.");
  }
  std::lock_guard<std::mutex> guard(mpSet->mLock);
  // A second schema for the same namespace takes over the entry and its index. vSources is left
  // alone, so schemas added from files are not linked into those added as documents.
  for (auto& entry : mpSet->vSchemas)
    if (entry.first == ns) {
      mpSet->DropContextsOf(entry.second);
      xmlSchemaFree(entry.second);
      entry.second = schema;
      return;
    }
  mpSet->vSchemas.emplace_back(ns, schema);
}

LONG CXmlSchemaCollection::length() const {
  if (!mpSet) throw CXmlError(E_POINTER, L"Null schema collection.");
  std::lock_guard<std::mutex> guard(mpSet->mLock);
  return static_cast<LONG>(mpSet->vSchemas.size());
}

std::wstring CXmlSchemaCollection::sNamespaceURI(LONG index) const {
  if (!mpSet) throw CXmlError(E_POINTER, L"Null schema collection.");
  std::lock_guard<std::mutex> guard(mpSet->mLock);
  if (index < 0 || static_cast<std::size_t>(index) >= mpSet->vSchemas.size())
    throw CXmlError(E_INVALIDARG, L"Index out of range.");
  return sFromXml(pXml(mpSet->vSchemas[static_cast<std::size_t>(index)].first));
}

bool oLoadValidated(CXmlDocument& document, const CXmlSchemaCollection& schemas, const std::wstring& path) {
  SXmlDocImpl& impl = rDocImpl(document);
  const std::string file = sToXml(path);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // A file that can't be opened gives an error in the document and a false result, not an
    // exception.
    impl.vErrors = {SXmlParseError{XML_E_FILE, L"The system cannot locate the object specified.", {}, path, 0, 0}};
    return oFinishValidatedLoad(impl, nullptr, schemas, std::string());
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SParsePolicy policy = impl.policy;
  policy.oDropBlanks = !impl.oPreserveWhiteSpace;
  xmlDocPtr doc = pParseMemory(bytes.data(), bytes.size(), file, policy, impl.vErrors);
  const bool ok = oFinishValidatedLoad(impl, doc, schemas, bytes);
  // Errors without a file name get the path of this load. That has to happen before parseError is
  // copied from the first entry below.
  for (auto& e : impl.vErrors)
    if (e.sUrl.empty()) e.sUrl = path;
  if (!ok) impl.parseError = impl.vErrors.front();
  return ok;
}

bool oLoadXMLValidated(CXmlDocument& document, const CXmlSchemaCollection& schemas, const std::wstring& text) {
  SXmlDocImpl& impl = rDocImpl(document);
  std::string bytes = sToXml(text);
  const std::string declared = DeclareUtf8(bytes);
  SParsePolicy policy = impl.policy;
  policy.oDropBlanks = !impl.oPreserveWhiteSpace;
  xmlDocPtr doc = pParseMemory(bytes.data(), bytes.size(), std::string(), policy, impl.vErrors);
  if (doc != nullptr && !declared.empty()) {
    // The tree owns this string and xmlFreeDoc will free it, so the old one is released with
    // xmlFree and the new one comes from xmlStrdup.
    xmlFree(const_cast<xmlChar*>(doc->encoding));
    doc->encoding = xmlStrdup(pXml(declared));
  }
  return oFinishValidatedLoad(impl, doc, schemas, bytes);
}

void CXmlSchemaCollection::add(const std::wstring& namespaceURI, const CXmlDocument& schemaDocument) {
  if (!mpSet) throw CXmlError(E_POINTER, L"Null schema collection.");
  if (!schemaDocument || schemaDocument.pGetImpl()->pDoc == nullptr ||
      !oIsXsdElement(xmlDocGetRootElement(schemaDocument.pGetImpl()->pDoc), "schema"))
    throw CXmlError(XML_E_SCHEMA, L"The document is not a schema.");
  const std::string ns = sToXml(namespaceURI);
  std::vector<std::string> namespaces;
  std::vector<std::pair<std::string, std::string>> sources;
  std::string url;
  {
    std::lock_guard<std::mutex> guard(mpSet->mLock);
    // Copies the sources under the lock, so compiling can run without it. The document stored for
    // the same namespace is left out, since the new one is about to replace it.
    for (std::size_t i = 0; i < mpSet->vSources.size(); ++i)
      if (mpSet->vSourceNamespaces[i] != ns) {
        namespaces.push_back(mpSet->vSourceNamespaces[i]);
        sources.push_back(mpSet->vSources[i]);
      }
    url = "zeran-schema:" + std::to_string(mpSet->uNextSource++);
  }
  // A deep copy, because LinkImports changes the tree and the caller's document must stay as it
  // is.
  xmlDocPtr copy = xmlCopyDoc(schemaDocument.pGetImpl()->pDoc, 1);
  if (copy == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  LinkImports(copy, ns, namespaces, sources);
  xmlChar* text = nullptr;
  int size = 0;
  // Dumped after linking, so the stored text already has the collection's URLs in its imports when
  // a later schema reads it.
  xmlDocDumpMemory(copy, &text, &size);
  const std::string bytes = text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : "";
  xmlFree(text);

  // Compiling reads nothing but the collection's own documents.
  SParsePolicy policy;
  std::vector<SXmlParseError> ignored;
  SParseState state;
  state.pPolicy = &policy;
  state.pErrors = &ignored;
  // Points to the local copy made above, which stays unchanged during the compile even if another
  // thread adds a schema.
  state.pMemory = &sources;
  SParseState* previous = pSwapParseState(&state);
  SSchemaErrors errors;
  xmlSchemaPtr schema = nullptr;
  InitSchemaTypesOnce();
  // A schema compiled from a document does not own the tree, yet keeps pointing into it. The copy
  // therefore has to live on after success and is freed by hand on failure.
  xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewDocParserCtxt(copy);
  if (ctxt != nullptr) {
    xmlSchemaSetParserStructuredErrors(ctxt, OnSchemaError, &errors);
    schema = xmlSchemaParse(ctxt);
    xmlSchemaFreeParserCtxt(ctxt);
  }
  pSwapParseState(previous);
  xmlResetLastError();
  const std::string target = schema != nullptr && schema->targetNamespace != nullptr
                                 ? reinterpret_cast<const char*>(schema->targetNamespace)
                                 : "";
  if (state.oRefused || schema == nullptr || target != ns) {
    // The schema goes before the tree it points into.
    if (schema != nullptr) xmlSchemaFree(schema);
    xmlFreeDoc(copy);
    // Tested first, as a refused import can itself be the reason why no schema was produced.
    if (state.oRefused)
      throw CXmlError(XML_E_EXTERNAL_REFUSED, L"Reading the external resource is not allowed: " +
                                                  sFromXml(pXml(state.sRefusedUrl)));
    if (schema == nullptr) throw CXmlError(XML_E_SCHEMA, sFirstSchemaError(errors, L"Not a valid schema."));
    throw CXmlError(XML_E_SCHEMA, L"The target namespace of the schema is not '" + namespaceURI + L"'.");
  }
  std::lock_guard<std::mutex> guard(mpSet->mLock);
  // Kept until the whole set is destroyed, also when the schema is replaced later, so repeated
  // adds for one namespace make this list grow.
  mpSet->vKeptDocs.push_back(copy);
  bool replaced = false;
  // Unlike the version for files, this does not return after replacing, because the source lists
  // below must be updated too.
  for (auto& entry : mpSet->vSchemas)
    if (entry.first == ns) {
      mpSet->DropContextsOf(entry.second);
      xmlSchemaFree(entry.second);
      entry.second = schema;
      replaced = true;
    }
  if (!replaced) mpSet->vSchemas.emplace_back(ns, schema);
  // Searched separately from vSchemas, since a namespace first added from a file has a schema
  // there but no source yet.
  for (std::size_t i = 0; i < mpSet->vSourceNamespaces.size(); ++i)
    if (mpSet->vSourceNamespaces[i] == ns) {
      mpSet->vSources[i] = {url, bytes};
      return;
    }
  mpSet->vSourceNamespaces.push_back(ns);
  mpSet->vSources.emplace_back(url, bytes);
}

void CXmlDocument::SetSchemas(const CXmlSchemaCollection& schemas) { rImpl().pSchemas = schemas.pGetSet(); }

// Takes over the tree: returns it when it is valid or no schemas are set, otherwise frees it, puts
// the errors into impl and returns null. The caller must not use its old pointer afterwards.
xmlDocPtr pValidateLoaded(SXmlDocImpl& impl, xmlDocPtr doc, const std::string& bytes, bool premarked) {
  if (doc == nullptr || !impl.pSchemas) return doc;
  std::vector<SXmlParseError> errors;
  if (oValidateTree(doc, *impl.pSchemas, impl.policy.oMultipleErrors, errors, premarked)) return doc;
  // The line numbers refer to the parsed text, so bytes must be the same text the tree was built
  // from.
  for (auto& e : errors) e.sSrcText = sLineOfText(bytes, e.iLine);
  xmlFreeDoc(doc);
  impl.vErrors = std::move(errors);
  return nullptr;
}
