// XPath 1.0 selection with the document's selection namespaces.
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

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

// Evaluates the expression from the node; the caller frees the result.
xmlXPathObjectPtr pEvaluate(const CXmlNode& from, const std::wstring& xpath) {
  xmlNodePtr node = from.pGetRaw();
  if (node == nullptr) throw CXmlError(E_POINTER, L"Null node.");
  const SXmlDocImpl& impl = *from.pGetDoc();
  xmlXPathContextPtr ctx = xmlXPathNewContext(node->doc);
  if (ctx == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  SXPathErrors errors;
  ctx->error = OnXPathError;
  ctx->userData = &errors;
  ctx->node = node;
  for (const auto& [prefix, uri] : impl.vSelectionNamespaces) xmlXPathRegisterNs(ctx, pXml(prefix), pXml(uri));
  std::string expr = sToXml(xpath);
  xmlXPathObjectPtr result = xmlXPathEvalExpression(pXml(expr), ctx);
  xmlXPathFreeContext(ctx);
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
