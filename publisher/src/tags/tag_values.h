// Reading names, attributes and texts of a module's generation for the
// element objects of procedures, parts data and applicability.
#pragma once

#include <string>
#include <vector>

#include "database/database.h"
#include "tags/tag_module.h"
#include "pressel/tag.h"
#include "xml/node.h"

namespace pressel_tag_values {
inline const std::wstring& rsName(const ITagModule* module, unsigned id) {
  return CTag::rsGet(CTag::eName(id), module != nullptr ? module->pGetFileHead() : nullptr);
}
inline const std::wstring& rsRelPath(const ITagModule* module, unsigned id) {
  return CTag::rsGet(CTag::eRelPath(id), module != nullptr ? module->pGetFileHead() : nullptr);
}
inline std::wstring sNormal(std::wstring text) {
  CorrectTextForDB(text);
  return text;
}
// The attribute named by entry id as read; empty when the generation lacks the name.
inline std::wstring sAttrRaw(const ITagModule* module, const CXmlNode& node, unsigned id) {
  const std::wstring& name = rsName(module, id);
  return name.empty() || !node || node.eType() != eXmlElement ? std::wstring() : node.sGetAttribute(name);
}
inline std::wstring sAttr(const ITagModule* module, const CXmlNode& node, unsigned id) {
  return sNormal(sAttrRaw(module, node, id));
}
// A path of child steps (names or "*"), optionally ending in "@name": walked
// directly, in document order, as XPath would select it.
inline bool oIsChildPath(const std::wstring& path) {
  return !path.empty() && path.find_first_of(L"|[]().:$ ") == std::wstring::npos && path.front() != L'/' &&
         path.back() != L'/' && path.find(L"//") == std::wstring::npos &&
         (path.find(L'@') == std::wstring::npos ||
          (path.find(L'@') == path.rfind(L'@') && (path.find(L'@') == 0 || path[path.find(L'@') - 1] == L'/')));
}
// Appends what the steps from first select below the node; stops after the
// first node found when single is set.
inline void WalkChildPath(const CXmlNode& node, const std::wstring& path, std::size_t first, bool single,
                          std::vector<CXmlNode>& out) {
  const std::size_t slash = path.find(L'/', first);
  const std::wstring step = path.substr(first, slash == std::wstring::npos ? std::wstring::npos : slash - first);
  if (step.front() == L'@') {
    const CXmlNode attribute = node.attributes().getNamedItem(step.substr(1));
    if (attribute) out.push_back(attribute);
    return;
  }
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement) continue;
    if (step != L"*" && (child.sNodeName() != step || !child.sNamespaceURI().empty())) continue;
    if (slash == std::wstring::npos) out.push_back(child);
    else WalkChildPath(child, path, slash + 1, single, out);
    if (single && !out.empty()) return;
  }
}
// The nodes the path selects below the node; none for an empty path.
inline std::vector<CXmlNode> vSelect(const CXmlNode& node, const std::wstring& path) {
  std::vector<CXmlNode> out;
  if (path.empty() || !node) return out;
  if (oIsChildPath(path)) {
    WalkChildPath(node, path, 0, false, out);
    return out;
  }
  for (const CXmlNode& found : node.selectNodes(path)) out.push_back(found);
  return out;
}
// The first node the path selects below the node; null for an empty path.
inline CXmlNode Select(const CXmlNode& node, const std::wstring& path) {
  if (path.empty() || !node) return CXmlNode();
  if (!oIsChildPath(path)) return node.selectSingleNode(path);
  std::vector<CXmlNode> out;
  WalkChildPath(node, path, 0, true, out);
  return out.empty() ? CXmlNode() : out.front();
}
inline std::wstring sTextOf(const CXmlNode& node) { return node ? node.sText() : std::wstring(); }
// The first child element of the name; null for an empty name.
inline CXmlNode FirstChildNamed(const CXmlNode& node, const std::wstring& name) {
  if (name.empty() || !node) return CXmlNode();
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement && child.sBaseName() == name) return child;
  return CXmlNode();
}
// The next sibling that is an element; null at the end.
inline CXmlNode NextElement(const CXmlNode& node) {
  CXmlNode next = node ? node.nextSibling() : CXmlNode();
  while (next && next.eType() != eXmlElement) next = next.nextSibling();
  return next;
}
inline CXmlNode FirstElement(const CXmlNode& node) {
  CXmlNode child = node ? node.firstChild() : CXmlNode();
  while (child && child.eType() != eXmlElement) child = child.nextSibling();
  return child;
}
}  // namespace pressel_tag_values
