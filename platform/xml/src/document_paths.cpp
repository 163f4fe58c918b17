// One walk of a document for the first steps "//name" and "//@name" of many
// paths, each path then evaluated from the nodes that hold its first step.
#include "xml/document_paths.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cwctype>
#include <utility>

#include "doc_impl.h"

namespace {
constexpr char kHoldersVariable[] = "holders";

// The first step of path when it is "//name" or "//@name" with an
// unprefixed name that is a name test (no axis, prefix or node type follows):
// the name, "@" before it for an attribute. Empty for any other path, and for
// one that names a variable (the holders are given as one).
std::wstring sFirstStep(const std::wstring& path) {
  if (path.compare(0, 2, L"//") != 0 || path.find(L'$') != std::wstring::npos) return {};
  std::size_t pos = 2;
  const bool attribute = pos < path.size() && path[pos] == L'@';
  if (attribute) ++pos;
  const std::size_t start = pos;
  while (pos < path.size() && path[pos] != L'/' && path[pos] != L'[' && path[pos] != L'|' && path[pos] != L':' &&
         path[pos] != L'(' && path[pos] != L'=' && path[pos] != L'!' && path[pos] != L'<' && path[pos] != L'>' &&
         path[pos] != L')' && path[pos] != L']' && !std::iswspace(path[pos]))
    ++pos;
  const std::wstring name = path.substr(start, pos - start);
  if (!oIsXmlName(name, false)) return {};
  while (pos < path.size() && std::iswspace(path[pos])) ++pos;
  if (pos < path.size() && (path[pos] == L':' || path[pos] == L'(')) return {};
  return attribute ? L"@" + name : name;
}
}  // namespace

CXmlFirstStep::CXmlFirstStep(const std::wstring& path) : msPath(path) {
  const std::wstring step = sFirstStep(path);
  if (step.empty()) return;
  msStep = sToXml(step);
  msFromHolders = "$" + std::string(kHoldersVariable) + sToXml(path.substr(1));
}

CXmlDocumentPaths::CXmlDocumentPaths(const CXmlNode& node, const std::vector<const CXmlFirstStep*>& steps)
    : mNode(node) {
  if (node.pGetRaw() == nullptr) throw CXmlError(E_POINTER, L"Null node.");
  for (const CXmlFirstStep* step : steps)
    if (step != nullptr && step->oHeld()) mvNames.push_back(step->msStep);
  std::sort(mvNames.begin(), mvNames.end());
  mvNames.erase(std::unique(mvNames.begin(), mvNames.end()), mvNames.end());
  xmlDocPtr doc = node.pGetRaw()->doc;
  if (mvNames.empty() || doc == nullptr) return;
  std::unordered_map<std::string_view, std::size_t> elements, attributes;  // name: index into mvHolders
  for (const std::string& name : mvNames) {
    mmHolders.emplace(name, mvHolders.size());
    if (name[0] == '@')
      attributes.emplace(std::string_view(name).substr(1), mvHolders.size());
    else
      elements.emplace(name, mvHolders.size());
    mvHolders.emplace_back();
  }
  // The elements in document order (entity references are not entered, as
  // the XPath axes do not enter them), each holder kept with its position.
  std::vector<std::vector<std::pair<std::size_t, xmlNodePtr>>> held(mvHolders.size());
  const xmlNodePtr top = reinterpret_cast<xmlNodePtr>(doc);
  std::vector<std::pair<std::size_t, xmlNodePtr>> open{{0, top}};  // the elements above, the document first
  std::size_t position = 0;
  xmlNodePtr item = top->children;
  while (item != nullptr) {
    if (item->type == XML_ELEMENT_NODE) {
      const std::size_t mine = ++position;
      if (item->ns == nullptr && !elements.empty())
        if (const auto name = elements.find(reinterpret_cast<const char*>(item->name)); name != elements.end())
          held[name->second].push_back(open.back());
      if (!attributes.empty())
        for (xmlAttrPtr attr = item->properties; attr != nullptr; attr = attr->next)
          if (attr->ns == nullptr)
            if (const auto name = attributes.find(reinterpret_cast<const char*>(attr->name)); name != attributes.end())
              held[name->second].emplace_back(mine, item);
      if (item->children != nullptr) {
        open.emplace_back(mine, item);
        item = item->children;
        continue;
      }
    }
    while (item != nullptr && item->next == nullptr) {
      item = item->parent;
      if (item == top || item == nullptr)
        item = nullptr;
      else
        open.pop_back();
    }
    if (item != nullptr) item = item->next;
  }
  for (std::size_t i = 0; i < held.size(); ++i) {
    std::sort(held[i].begin(), held[i].end());
    held[i].erase(std::unique(held[i].begin(), held[i].end()), held[i].end());
    mvHolders[i].reserve(held[i].size());
    for (const auto& holder : held[i]) mvHolders[i].push_back(holder.second);
  }
}

CXmlNodeList CXmlDocumentPaths::select(const std::wstring& path, const CXmlFirstStep& step) const {
  if (step.oHeld() && step.msPath == path) {
    if (const auto holders = mmHolders.find(step.msStep); holders != mmHolders.end()) {
      std::vector<CXmlNode> nodes;
      if (oXmlSelectFromNodes(mNode, step.msFromHolders, kHoldersVariable, mvHolders[holders->second], path, nodes))
        return CXmlNodeList(std::move(nodes));
    }
  }
  return mNode.selectNodes(path);
}
