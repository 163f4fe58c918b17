#include "helper/attribute_text.h"

#include <libxml/tree.h>

#include <cstring>

#include "fundel/xml_dom.h"
#include "xml/node.h"

namespace folivo_attributes {
namespace {

// True when the attribute's qualified name ("prefix:name" or "name") is the name asked for.
bool oIsNamed(const xmlAttr* attribute, const char* name) {
  const char* local = reinterpret_cast<const char*>(attribute->name);
  if (attribute->ns != nullptr && attribute->ns->prefix != nullptr) {
    const char* prefix = reinterpret_cast<const char*>(attribute->ns->prefix);
    const std::size_t length = std::strlen(prefix);
    if (std::strncmp(name, prefix, length) != 0 || name[length] != ':') return false;
    name += length + 1;
  }
  return local != nullptr && std::strcmp(local, name) == 0;
}

// Appends a value made only of text pieces in ASCII; false for any other.
bool oAppendPlainValue(const xmlAttr* attribute, std::string& out) {
  for (const xmlNode* piece = attribute->children; piece != nullptr; piece = piece->next) {
    if (piece->type != XML_TEXT_NODE && piece->type != XML_CDATA_SECTION_NODE) return false;
    if (piece->content == nullptr) continue;
    for (const xmlChar* c = piece->content; *c != 0; ++c)
      if (*c >= 0x80) return false;
    out += reinterpret_cast<const char*>(piece->content);
  }
  return true;
}

}  // namespace

std::string sAttribText(const CXmlNode& element, const char* name) {
  const xmlNode* raw = element ? element.pGetRaw() : nullptr;
  if (raw == nullptr || raw->type != XML_ELEMENT_NODE || name == nullptr || *name == 0)
    return sXMLGetAttrib(element, name);
  for (const xmlAttr* attribute = raw->properties; attribute != nullptr; attribute = attribute->next) {
    if (!oIsNamed(attribute, name)) continue;
    std::string value;
    return oAppendPlainValue(attribute, value) ? value : sXMLGetAttrib(element, name);
  }
  return {};
}

}  // namespace folivo_attributes
