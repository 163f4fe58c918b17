// Reading names, attributes and texts of a module's generation for the
// element objects of procedures, parts data and applicability.
#pragma once

#include <string>

#include "pressel/database.h"
#include "pressel/mod.h"
#include "pressel/tag.h"
#include "xml/node.h"

namespace pressel_tag_values {
inline const std::wstring& rsName(const CMod* module, unsigned id) {
  return CTag::rsGet(CTag::eName(id), module != nullptr ? module->pGetFileHead() : nullptr);
}
inline const std::wstring& rsRelPath(const CMod* module, unsigned id) {
  return CTag::rsGet(CTag::eRelPath(id), module != nullptr ? module->pGetFileHead() : nullptr);
}
inline std::wstring sNormal(std::wstring text) {
  CorrectTextForDB(text);
  return text;
}
// The attribute named by entry id as read; empty when the generation lacks the name.
inline std::wstring sAttrRaw(const CMod* module, const CXmlNode& node, unsigned id) {
  const std::wstring& name = rsName(module, id);
  return name.empty() || !node || node.eType() != eXmlElement ? std::wstring() : node.sGetAttribute(name);
}
inline std::wstring sAttr(const CMod* module, const CXmlNode& node, unsigned id) {
  return sNormal(sAttrRaw(module, node, id));
}
// The first node the path selects below the node; null for an empty path.
inline CXmlNode Select(const CXmlNode& node, const std::wstring& path) {
  return path.empty() || !node ? CXmlNode() : node.selectSingleNode(path);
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
