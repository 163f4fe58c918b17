#include "helper/attribute_text.h"

#include <libxml/tree.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fundel/convert.h"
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
  return local != nullptr && local[0] == name[0] && std::strcmp(local, name) == 0;
}

// The content of a text piece when it is plain ASCII, else a view without data.
std::string_view svPlainText(const xmlNode* piece) {
  const char* text = reinterpret_cast<const char*>(piece->content);
  const std::size_t length = std::strlen(text);
  // The high bits of all bytes gathered eight bytes at a time (long path
  // data is the common case), the last few one by one.
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; length - i >= 8; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + i, 8);
    high |= word;
  }
  for (; i < length; ++i) high |= static_cast<unsigned char>(text[i]);
  return (high & 0x8080808080808080) == 0 ? std::string_view(text, length) : std::string_view();
}

// Appends a value made only of text pieces in ASCII; false for any other.
bool oAppendPlainValue(const xmlAttr* attribute, std::string& out) {
  for (const xmlNode* piece = attribute->children; piece != nullptr; piece = piece->next) {
    if (piece->type != XML_TEXT_NODE && piece->type != XML_CDATA_SECTION_NODE) return false;
    if (piece->content == nullptr) continue;
    const std::string_view text = svPlainText(piece);
    if (text.data() == nullptr) return false;
    out.append(text);
  }
  return true;
}

// Views a value that is empty or one text piece in ASCII; false for any other.
bool oViewPlainValue(const xmlAttr* attribute, std::string_view& text) {
  const xmlNode* piece = attribute->children;
  if (piece == nullptr) {
    text = {};
    return true;
  }
  if (piece->next != nullptr || piece->content == nullptr ||
      (piece->type != XML_TEXT_NODE && piece->type != XML_CDATA_SECTION_NODE))
    return false;
  text = svPlainText(piece);
  return text.data() != nullptr;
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

std::string_view svAttribView(const CXmlNode& element, const char* name, std::string& storage) {
  const xmlNode* raw = element ? element.pGetRaw() : nullptr;
  if (raw != nullptr && raw->type == XML_ELEMENT_NODE && name != nullptr && *name != 0) {
    const xmlAttr* attribute = raw->properties;
    for (; attribute != nullptr; attribute = attribute->next) {
      if (!oIsNamed(attribute, name)) continue;
      std::string_view text;
      if (oViewPlainValue(attribute, text)) return text;
      break;
    }
    // The walk found no such attribute: sAttribText gives an empty text.
    if (attribute == nullptr) return {};
  }
  storage = sAttribText(element, name);
  return storage;
}

void ReadAttribTexts(const CXmlNode& element, const char* const* names, std::size_t count, std::string* values) {
  const xmlNode* raw = element ? element.pGetRaw() : nullptr;
  // A name is taken by its first attribute, as sAttribText takes it; an
  // empty one is left to sAttribText.
  constexpr std::size_t kMostNames = 64;
  bool taken[kMostNames] = {};
  const bool walk = raw != nullptr && raw->type == XML_ELEMENT_NODE && count <= kMostNames;
  for (std::size_t i = 0; i < count; ++i) {
    values[i].clear();
    if (!walk || names[i] == nullptr || *names[i] == 0) {
      values[i] = sAttribText(element, names[i]);
      if (walk) taken[i] = true;
    }
  }
  if (!walk) return;
  for (const xmlAttr* attribute = raw->properties; attribute != nullptr; attribute = attribute->next) {
    for (std::size_t i = 0; i < count; ++i) {
      if (taken[i] || !oIsNamed(attribute, names[i])) continue;
      taken[i] = true;
      if (!oAppendPlainValue(attribute, values[i])) values[i] = sXMLGetAttrib(element, names[i]);
    }
  }
}

std::size_t uViewAttribTexts(const CXmlNode& element, const CAttribNameSet& names, SAttribValue* out) {
  const xmlNode* raw = element ? element.pGetRaw() : nullptr;
  if (raw == nullptr || raw->type != XML_ELEMENT_NODE) return kNotViewed;
  std::size_t found = 0;
  for (const xmlAttr* attribute = raw->properties; attribute != nullptr; attribute = attribute->next) {
    // The first letter of the qualified name: the prefix's, if it has one.
    const bool prefixed = attribute->ns != nullptr && attribute->ns->prefix != nullptr;
    const xmlChar* first = prefixed ? attribute->ns->prefix : attribute->name;
    if (first == nullptr) continue;
    std::uint32_t candidates = names.uStartingWith(static_cast<char>(*first));
    while (candidates != 0 && !oIsNamed(attribute, names.pName(std::countr_zero(candidates))))
      candidates &= candidates - 1;
    if (candidates == 0) continue;
    // Qualified names are unique in a parsed element; more than the names
    // would overrun out.
    if (found == names.uCount()) return kNotViewed;
    std::string_view text;
    if (!oViewPlainValue(attribute, text)) return kNotViewed;
    out[found++] = {static_cast<std::size_t>(std::countr_zero(candidates)), text};
  }
  return found;
}

std::string sElementName(const CXmlNode& element) {
  const xmlNode* raw = element ? element.pGetRaw() : nullptr;
  if (raw != nullptr && raw->type == XML_ELEMENT_NODE && raw->name != nullptr) {
    std::string name;
    if (raw->ns != nullptr && raw->ns->prefix != nullptr) {
      name = reinterpret_cast<const char*>(raw->ns->prefix);
      name += ':';
    }
    name += reinterpret_cast<const char*>(raw->name);
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      return name;
  }
  return sToString(element.sNodeName());
}

}  // namespace folivo_attributes
