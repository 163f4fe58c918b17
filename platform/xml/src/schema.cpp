// Schema collections over libxml2's XSD support, and loading with validation.
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>

#include "doc_impl.h"
#include "xml/schema.h"

struct SXmlSchemaSet {
  SXmlSchemaSet() = default;
  SXmlSchemaSet(const SXmlSchemaSet&) = delete;
  SXmlSchemaSet& operator=(const SXmlSchemaSet&) = delete;
  ~SXmlSchemaSet() {
    for (auto& entry : vSchemas) xmlSchemaFree(entry.second);
  }
  std::mutex mLock;  // guards the list while schemas are added
  std::vector<std::pair<std::string, xmlSchemaPtr>> vSchemas;  // namespace (UTF-8), schema
};

namespace {

// Collects the first error message of a schema parse or a validation.
struct SSchemaErrors {
  std::wstring sFirst;
  LONG iLine = 0;
};

void OnSchemaError(void* userData, xmlErrorPtr err) {
  auto* errors = static_cast<SSchemaErrors*>(userData);
  if (errors == nullptr || err == nullptr || err->level < XML_ERR_ERROR || !errors->sFirst.empty()) return;
  std::wstring text = sFromXml(reinterpret_cast<const xmlChar*>(err->message));
  while (!text.empty() && (text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  errors->sFirst = text.empty() ? L"Schema error." : text;
  errors->iLine = err->line;
}

bool oIsUrlLocation(const std::string& location) {
  const std::size_t scheme = location.find("://");
  return scheme != std::string::npos && location.rfind("file://", 0) != 0;
}

xmlSchemaPtr pParseSchemaFile(const std::string& absolutePath) {
  // The parse reads its includes and imports through the layer's entity
  // loader: local files anywhere, nothing else.
  SParsePolicy policy;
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
  pSwapParseState(previous);
  xmlResetLastError();
  if (state.oRefused) {
    if (schema != nullptr) xmlSchemaFree(schema);
    throw CXmlError(XML_E_EXTERNAL_REFUSED,
                    L"Reading the external resource is not allowed: " + sFromXml(pXml(state.sRefusedUrl)));
  }
  if (schema == nullptr)
    throw CXmlError(XML_E_SCHEMA, errors.sFirst.empty() ? L"Not a valid schema." : errors.sFirst);
  return schema;
}

// Validates the parsed tree against the schema of its root's namespace; the
// error when it fails.
bool oValidateTree(xmlDocPtr doc, SXmlSchemaSet& set, SXmlParseError& error) {
  xmlNodePtr root = xmlDocGetRootElement(doc);
  std::string ns = root != nullptr && root->ns != nullptr && root->ns->href != nullptr
                       ? reinterpret_cast<const char*>(root->ns->href)
                       : "";
  xmlSchemaPtr schema = nullptr;
  {
    std::lock_guard<std::mutex> guard(set.mLock);
    for (auto& entry : set.vSchemas)
      if (entry.first == ns) schema = entry.second;
  }
  error = SXmlParseError{};
  error.hrErrorCode = XML_E_INVALID;
  if (schema == nullptr) {
    error.sReason = L"No schema for the namespace '" + sFromXml(pXml(ns)) + L"'.";
    return false;
  }
  SSchemaErrors errors;
  xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(schema);
  if (ctxt == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  xmlSchemaSetValidStructuredErrors(ctxt, OnSchemaError, &errors);
  const int result = xmlSchemaValidateDoc(ctxt, doc);
  xmlSchemaFreeValidCtxt(ctxt);
  xmlResetLastError();
  if (result == 0) return true;
  error.sReason = errors.sFirst.empty() ? L"The document is not valid." : errors.sFirst;
  error.iLine = errors.iLine;
  return false;
}

bool oFinishValidatedLoad(SXmlDocImpl& impl, xmlDocPtr doc, const CXmlSchemaCollection& schemas) {
  if (doc != nullptr && schemas) {
    SXmlParseError error;
    if (!oValidateTree(doc, *schemas.pGetSet(), error)) {
      xmlFreeDoc(doc);
      doc = nullptr;
      impl.vErrors = {error};
    }
  }
  return oFinishLoad(impl, doc);
}

SXmlDocImpl& rDocImpl(CXmlDocument& document) {
  if (!document) throw CXmlError(E_POINTER, L"Null document.");
  return *document.pGetImpl();
}

}  // namespace

CXmlSchemaCollection CXmlSchemaCollection::create() {
  InitXmlLayer();
  CXmlSchemaCollection collection;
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
  if (file.empty() || !std::filesystem::is_regular_file(file, ec))
    throw CXmlError(XML_E_FILE, L"The system cannot locate the object specified: " + path);
  const std::string absolute = std::filesystem::absolute(file, ec).lexically_normal().string();
  xmlSchemaPtr schema = pParseSchemaFile(absolute);
  const std::string ns = sToXml(namespaceURI);
  const std::string target = schema->targetNamespace != nullptr
                                 ? reinterpret_cast<const char*>(schema->targetNamespace)
                                 : "";
  if (target != ns) {
    xmlSchemaFree(schema);
    throw CXmlError(XML_E_SCHEMA, L"The target namespace of the schema is not '" + namespaceURI + L"'.");
  }
  std::lock_guard<std::mutex> guard(mpSet->mLock);
  for (auto& entry : mpSet->vSchemas)
    if (entry.first == ns) {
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
    impl.vErrors = {SXmlParseError{XML_E_FILE, L"The system cannot locate the object specified.", {}, path, 0, 0}};
    return oFinishValidatedLoad(impl, nullptr, schemas);
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SParsePolicy policy = impl.policy;
  policy.oDropBlanks = !impl.oPreserveWhiteSpace;
  xmlDocPtr doc = pParseMemory(bytes.data(), bytes.size(), file, policy, impl.vErrors);
  for (auto& e : impl.vErrors)
    if (e.sUrl.empty()) e.sUrl = path;
  return oFinishValidatedLoad(impl, doc, schemas);
}

bool oLoadXMLValidated(CXmlDocument& document, const CXmlSchemaCollection& schemas, const std::wstring& text) {
  SXmlDocImpl& impl = rDocImpl(document);
  std::string bytes = sToXml(text);
  const std::string declared = DeclareUtf8(bytes);
  SParsePolicy policy = impl.policy;
  policy.oDropBlanks = !impl.oPreserveWhiteSpace;
  xmlDocPtr doc = pParseMemory(bytes.data(), bytes.size(), std::string(), policy, impl.vErrors);
  if (doc != nullptr && !declared.empty()) {
    xmlFree(const_cast<xmlChar*>(doc->encoding));
    doc->encoding = xmlStrdup(pXml(declared));
  }
  return oFinishValidatedLoad(impl, doc, schemas);
}
