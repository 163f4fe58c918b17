#include "module/mod_blanks.h"

#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "xml/node.h"

namespace pressel_mod {
namespace {
// The walk reads the tree's nodes as they stand (types, texts, siblings);
// only the removals and the attribute go through the handles.
bool oIsBlank(const xmlChar* text) {
  const char* bytes = reinterpret_cast<const char*>(text);
  return bytes == nullptr || bytes[std::strspn(bytes, " \t\r\n")] == '\0';
}

bool oIsText(const xmlNode* node) { return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE; }

// Whether the element names an attribute that may be xml:space ("space"
// in a namespace, or the name whole): only then is its value asked for.
bool oMayHaveXmlSpace(const xmlNode* element) {
  for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
    const char* name = reinterpret_cast<const char*>(attribute->name);
    if (std::strcmp(name, "space") == 0 || std::strcmp(name, "xml:space") == 0) return true;
  }
  return false;
}

// Whether the element's blanks stay, given whether its parent's stay.
bool oPreserves(const std::shared_ptr<SXmlDocImpl>& document, xmlNode* element, bool parent) {
  if (!oMayHaveXmlSpace(element)) return parent;
  const std::wstring space = CXmlNode(document, element).sGetAttribute(L"xml:space");
  return space == L"preserve" || (parent && space != L"default");
}

void RemoveBelow(const std::shared_ptr<SXmlDocImpl>& document, xmlNode* node, bool preserve) {
  xmlNode* const first = node->children;
  bool mixed = false;
  for (const xmlNode* child = first; child != nullptr && !mixed; child = child->next)
    mixed = oIsText(child) && !oIsBlank(child->content);
  std::vector<xmlNode*> layout;
  for (xmlNode* child = first; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      RemoveBelow(document, child, oPreserves(document, child, preserve));
      continue;
    }
    if (preserve || mixed || child->type != XML_TEXT_NODE) continue;
    if (!oIsBlank(child->content)) continue;
    const xmlNode* before = child->prev;
    const xmlNode* after = child->next;
    const char* text = reinterpret_cast<const char*>(child->content);
    const bool lineBreak = text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
    const bool wordSpace = !lineBreak && before != nullptr && before->type == XML_ELEMENT_NODE && after != nullptr &&
                           after->type == XML_ELEMENT_NODE;
    if (!wordSpace) layout.push_back(child);
  }
  if (layout.empty()) return;
  CXmlNode parent(document, node);
  for (xmlNode* blank : layout) parent.removeChild(CXmlNode(document, blank));
}
}  // namespace

void RemoveLayoutBlanks(const CXmlNode& node) {
  RemoveBelow(node.pGetDoc(), node.pGetRaw(),
              node.eType() == eXmlElement && oPreserves(node.pGetDoc(), node.pGetRaw(), false));
}
}  // namespace pressel_mod
