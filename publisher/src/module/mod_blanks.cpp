#include "module/mod_blanks.h"

#include <libxml/tree.h>

#include <cstring>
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

// Whether the element's blanks stay, given whether its parent's stay.
bool oPreserves(const CXmlNode& element, bool parent) {
  const std::wstring space = element.sGetAttribute(L"xml:space");
  return space == L"preserve" || (parent && space != L"default");
}

void RemoveBelow(const CXmlNode& node, bool preserve) {
  const CXmlNode firstChild = node.firstChild();
  xmlNode* const first = firstChild.pGetRaw();
  bool mixed = false;
  for (const xmlNode* child = first; child != nullptr && !mixed; child = child->next)
    mixed = oIsText(child) && !oIsBlank(child->content);
  std::vector<xmlNode*> layout;
  for (xmlNode* child = first; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      const CXmlNode element(node.pGetDoc(), child);
      RemoveBelow(element, oPreserves(element, preserve));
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
  CXmlNode parent = node;
  for (xmlNode* blank : layout) parent.removeChild(CXmlNode(node.pGetDoc(), blank));
}
}  // namespace

void RemoveLayoutBlanks(const CXmlNode& node) {
  RemoveBelow(node, node.eType() == eXmlElement && oPreserves(node, false));
}
}  // namespace pressel_mod
