// XPath 1.0 selection with the document's selection namespaces.
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
// The namespaces registered in it stay until an expression asks for another
// set: registering them anew makes a hash table, and each new table takes a
// process-wide lock of the XML library that the workers of a business-rules
// check waited on by the thousand.
struct SThreadXPathContext {
  xmlXPathContextPtr pCtx = nullptr;
  std::unordered_map<std::string, xmlXPathCompExprPtr> mCompiled;
  std::vector<std::pair<std::string, std::string>> vNamespaces;  // registered in pCtx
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
// The look-ups of the layer's functions in the evaluation under way.
thread_local SXmlLookUps gtLookUps;

void ValueIn(xmlXPathParserContextPtr ctxt, int nargs) {
  if (nargs != 2) {
    xmlXPathErr(ctxt, XPATH_INVALID_ARITY);
    return;
  }
  const double index = xmlXPathPopNumber(ctxt);
  xmlNodeSetPtr nodes = xmlXPathPopNodeSet(ctxt);
  if (xmlXPathCheckError(ctxt)) {
    xmlXPathFreeNodeSet(nodes);
    return;
  }
  const std::vector<std::unordered_set<std::string>>* sets = gtLookUps.pValues;
  if (sets == nullptr || !(index >= 0) || index >= static_cast<double>(sets->size())) {
    xmlXPathFreeNodeSet(nodes);
    xmlXPathErr(ctxt, XPATH_EXPR_ERROR);
    return;
  }
  const std::unordered_set<std::string>& values = (*sets)[static_cast<std::size_t>(index)];
  bool found = false;
  for (int i = 0; nodes != nullptr && i < nodes->nodeNr && !found; ++i) {
    xmlChar* value = xmlXPathCastNodeToString(nodes->nodeTab[i]);
    found = value != nullptr && values.count(reinterpret_cast<const char*>(value)) != 0;
    xmlFree(value);
  }
  xmlXPathFreeNodeSet(nodes);
  valuePush(ctxt, xmlXPathNewBoolean(found ? 1 : 0));
}

void AtOrAbove(xmlXPathParserContextPtr ctxt, int nargs) {
  if (nargs != 1) {
    xmlXPathErr(ctxt, XPATH_INVALID_ARITY);
    return;
  }
  const double index = xmlXPathPopNumber(ctxt);
  if (xmlXPathCheckError(ctxt)) return;
  const auto* entries = gtLookUps.pAtOrAbove;
  if (entries == nullptr || !(index >= 0) || index >= static_cast<double>(entries->size())) {
    xmlXPathErr(ctxt, XPATH_EXPR_ERROR);
    return;
  }
  const xmlNode* node = ctxt->context->node;
  bool found = false;
  for (const std::unordered_set<const xmlNode*>* set : (*entries)[static_cast<std::size_t>(index)])
    if (set->count(node) != 0) {
      found = true;
      break;
    }
  valuePush(ctxt, xmlXPathNewBoolean(found ? 1 : 0));
}

xmlXPathContextPtr pThreadContext(xmlDocPtr doc) {
  if (gtXPath.pCtx == nullptr) {
    gtXPath.pCtx = xmlXPathNewContext(doc);
    if (gtXPath.pCtx != nullptr) {
      xmlXPathRegisterFunc(gtXPath.pCtx, pXml(kXmlValueInFunction), ValueIn);
      xmlXPathRegisterFunc(gtXPath.pCtx, pXml(kXmlAtOrAboveFunction), AtOrAbove);
    }
  }
  if (gtXPath.pCtx == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  xmlXPathContextPtr ctx = gtXPath.pCtx;
  ctx->doc = doc;
  ctx->contextSize = -1;
  ctx->proximityPosition = -1;
  return ctx;
}

// Registers the document's selection namespaces unless they are registered
// already. An expression without a prefix resolves none, so the ones of an
// earlier document may stay for it.
void UseNamespaces(xmlXPathContextPtr ctx, const std::vector<std::pair<std::string, std::string>>& namespaces) {
  if (gtXPath.vNamespaces == namespaces) return;
  xmlXPathRegisteredNsCleanup(ctx);
  gtXPath.vNamespaces.clear();
  for (const auto& [prefix, uri] : namespaces) xmlXPathRegisterNs(ctx, pXml(prefix), pXml(uri));
  gtXPath.vNamespaces = namespaces;
}

// Evaluates the expression (UTF-8) from the node with this thread's context,
// its compiled form kept; null when it fails, the first error's text then in
// errors (and compiled false when it did not compile).
xmlXPathObjectPtr pEvaluateRaw(const CXmlNode& from, const std::string& expr, SXPathErrors& errors,
                               bool* compiledOut = nullptr) {
  xmlNodePtr node = from.pGetRaw();
  if (node == nullptr) throw CXmlError(E_POINTER, L"Null node.");
  const SXmlDocImpl& impl = *from.pGetDoc();
  xmlXPathContextPtr ctx = pThreadContext(node->doc);
  ctx->error = OnXPathError;
  ctx->userData = &errors;
  ctx->node = node;
  // Only a prefixed name needs the prefixes.
  if (expr.find(':') != std::string::npos) UseNamespaces(ctx, impl.vSelectionNamespaces);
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
  if (compiledOut != nullptr) *compiledOut = compiled != nullptr;
  xmlXPathObjectPtr result = compiled != nullptr ? xmlXPathCompiledEval(compiled, ctx) : nullptr;
  ctx->error = nullptr;
  ctx->userData = nullptr;
  ctx->node = nullptr;
  ctx->doc = nullptr;
  if (result == nullptr) xmlResetLastError();
  return result;
}

// The node set of a result, else the failure thrown, named by xpath.
xmlXPathObjectPtr pNodeSetOrThrow(xmlXPathObjectPtr result, const SXPathErrors& errors, const std::wstring& xpath) {
  if (result == nullptr)
    throw CXmlError(XML_E_XPATH, (errors.sFirst.empty() ? L"Invalid XPath" : errors.sFirst) + L": " + xpath);
  if (result->type != XPATH_NODESET) {
    xmlXPathFreeObject(result);
    throw CXmlError(XML_E_XPATH, L"Expression does not return a DOM node: " + xpath);
  }
  return result;
}

// Evaluates the expression from the node; the caller frees the result.
xmlXPathObjectPtr pEvaluate(const CXmlNode& from, const std::wstring& xpath) {
  SXPathErrors errors;
  return pNodeSetOrThrow(pEvaluateRaw(from, sToXml(xpath), errors), errors, xpath);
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

namespace {
// The tree nodes of a node set result, which is freed.
std::vector<CXmlNode> vTakeNodes(const std::shared_ptr<SXmlDocImpl>& doc, xmlXPathObjectPtr result) {
  std::vector<CXmlNode> nodes;
  if (xmlNodeSetPtr set = result->nodesetval; set != nullptr) {
    nodes.reserve(static_cast<std::size_t>(set->nodeNr));
    for (int i = 0; i < set->nodeNr; ++i)
      if (oIsTreeNode(set->nodeTab[i])) nodes.emplace_back(doc, set->nodeTab[i]);
  }
  xmlXPathFreeObject(result);
  return nodes;
}
}  // namespace

CXmlNodeList CXmlNode::selectNodes(const std::wstring& xpath) const {
  return CXmlNodeList(vTakeNodes(mpDoc, pEvaluate(*this, xpath)));
}

bool oXmlSelectFromNodes(const CXmlNode& from, const std::string& xpath, const char* variable,
                         const std::vector<_xmlNode*>& bound, const std::wstring& named, std::vector<CXmlNode>& nodes,
                         const SXmlLookUps& lookUps) {
  if (from.pGetRaw() == nullptr) throw CXmlError(E_POINTER, L"Null node.");
  xmlXPathObjectPtr value = xmlXPathNewNodeSet(nullptr);
  if (value == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  for (xmlNodePtr node : bound)
    if (xmlXPathNodeSetAddUnique(value->nodesetval, node) != 0) {
      xmlXPathFreeObject(value);
      throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
    }
  // The context owns the value from here; the variable is removed again
  // after the evaluation, its table kept for the next one.
  xmlXPathContextPtr ctx = pThreadContext(from.pGetRaw()->doc);
  if (xmlXPathRegisterVariable(ctx, pXml(variable), value) != 0) {
    xmlXPathFreeObject(value);
    throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  }
  SXPathErrors errors;
  bool compiled = false;
  gtLookUps = lookUps;
  xmlXPathObjectPtr result = pEvaluateRaw(from, xpath, errors, &compiled);
  gtLookUps = {};
  xmlXPathRegisterVariable(ctx, pXml(variable), nullptr);
  if (!compiled) return false;
  nodes = vTakeNodes(from.pGetDoc(), pNodeSetOrThrow(result, errors, named));
  return true;
}
