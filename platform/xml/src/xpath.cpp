// XPath 1.0 selection with the document's selection namespaces.
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <string>
#include <unordered_map>

#include "doc_impl.h"

namespace {

struct SXPathErrors {
  std::wstring sFirst;
};

void OnXPathError(void* data, xmlErrorPtr err) {
  auto* errors = static_cast<SXPathErrors*>(data);
  if (errors->sFirst.empty() && err != nullptr && err->message != nullptr) {
    errors->sFirst = sFromXml(reinterpret_cast<const xmlChar*>(err->message));
    while (!errors->sFirst.empty() && errors->sFirst.back() == L'\n') errors->sFirst.pop_back();
  }
}

// One evaluation context per thread, kept for the thread's life: making a
// context registers every XPath function anew, which costs more than most
// evaluations.
// Compiled expressions are kept as well, a bounded number per thread (enough
// for the rules of a large business-rules module and its cascade).
struct SThreadXPathContext {
  xmlXPathContextPtr pCtx = nullptr;
  std::unordered_map<std::string, xmlXPathCompExprPtr> mCompiled;
  void ClearCompiled() {
    for (auto& entry : mCompiled) xmlXPathFreeCompExpr(entry.second);
    mCompiled.clear();
  }
  ~SThreadXPathContext() {
    ClearCompiled();
    if (pCtx != nullptr) xmlXPathFreeContext(pCtx);
  }
};
constexpr std::size_t kMaxCompiledXPaths = 4096;
thread_local SThreadXPathContext gtXPath;

xmlXPathContextPtr pThreadContext(xmlDocPtr doc) {
  if (gtXPath.pCtx == nullptr) gtXPath.pCtx = xmlXPathNewContext(doc);
  if (gtXPath.pCtx == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  xmlXPathContextPtr ctx = gtXPath.pCtx;
  xmlXPathRegisteredNsCleanup(ctx);
  ctx->doc = doc;
  ctx->contextSize = -1;
  ctx->proximityPosition = -1;
  return ctx;
}

// Evaluates the expression from the node; the caller frees the result.
xmlXPathObjectPtr pEvaluate(const CXmlNode& from, const std::wstring& xpath) {
  xmlNodePtr node = from.pGetRaw();
  if (node == nullptr) throw CXmlError(E_POINTER, L"Null node.");
  const SXmlDocImpl& impl = *from.pGetDoc();
  xmlXPathContextPtr ctx = pThreadContext(node->doc);
  SXPathErrors errors;
  ctx->error = OnXPathError;
  ctx->userData = &errors;
  ctx->node = node;
  std::string expr = sToXml(xpath);
  // Only a prefixed name needs the prefixes; registering them costs more than
  // a short evaluation.
  if (expr.find(':') != std::string::npos)
    for (const auto& [prefix, uri] : impl.vSelectionNamespaces) xmlXPathRegisterNs(ctx, pXml(prefix), pXml(uri));
  xmlXPathCompExprPtr compiled = nullptr;
  if (auto found = gtXPath.mCompiled.find(expr); found != gtXPath.mCompiled.end()) {
    compiled = found->second;
  } else {
    compiled = xmlXPathCtxtCompile(ctx, pXml(expr));
    if (compiled != nullptr) {
      if (gtXPath.mCompiled.size() >= kMaxCompiledXPaths) gtXPath.ClearCompiled();
      gtXPath.mCompiled.emplace(expr, compiled);
    }
  }
  xmlXPathObjectPtr result = compiled != nullptr ? xmlXPathCompiledEval(compiled, ctx) : nullptr;
  ctx->error = nullptr;
  ctx->userData = nullptr;
  ctx->node = nullptr;
  ctx->doc = nullptr;
  if (result == nullptr) {
    xmlResetLastError();
    throw CXmlError(XML_E_XPATH, (errors.sFirst.empty() ? L"Invalid XPath" : errors.sFirst) + L": " + xpath);
  }
  if (result->type != XPATH_NODESET) {
    xmlXPathFreeObject(result);
    throw CXmlError(XML_E_XPATH, L"Expression does not return a DOM node: " + xpath);
  }
  return result;
}

bool oIsTreeNode(xmlNodePtr n) { return n != nullptr && n->type != XML_NAMESPACE_DECL; }

}  // namespace

CXmlNode CXmlNode::selectSingleNode(const std::wstring& xpath) const {
  xmlXPathObjectPtr result = pEvaluate(*this, xpath);
  CXmlNode found;
  if (xmlNodeSetPtr set = result->nodesetval; set != nullptr)
    for (int i = 0; i < set->nodeNr; ++i)
      if (oIsTreeNode(set->nodeTab[i])) {
        found = CXmlNode(mpDoc, set->nodeTab[i]);
        break;
      }
  xmlXPathFreeObject(result);
  return found;
}

CXmlNodeList CXmlNode::selectNodes(const std::wstring& xpath) const {
  xmlXPathObjectPtr result = pEvaluate(*this, xpath);
  std::vector<CXmlNode> nodes;
  if (xmlNodeSetPtr set = result->nodesetval; set != nullptr) {
    nodes.reserve(static_cast<std::size_t>(set->nodeNr));
    for (int i = 0; i < set->nodeNr; ++i)
      if (oIsTreeNode(set->nodeTab[i])) nodes.emplace_back(mpDoc, set->nodeTab[i]);
  }
  xmlXPathFreeObject(result);
  return CXmlNodeList(std::move(nodes));
}
