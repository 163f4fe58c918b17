// Documents of the plain form read without the parser. Generated documents
// (drawings above all) are mostly long attribute values of plain text, which
// the parser reads character by character; here they are found with memchr
// and copied once. The plain form: ASCII text without '&', carriage return
// or control characters, the declaration <?xml version="1.0"
// encoding="UTF-8"?>, elements and attributes with names of letters, digits,
// '_', '-' and '.', attribute values without '<', tab or line feed, no
// comments, instructions, document type or CDATA, no "]]>" in text, and as
// the only namespace a default one of a plain URI declared on the root,
// elements nested no deeper than the parser takes them (kMaxPlainDepth).
// Anything else gives null and goes to the parser; for the plain form the
// tree is the one the parser builds.
#include <libxml/tree.h>
#include <libxml/uri.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "doc_impl.h"

namespace {

// The parser refuses elements nested deeper than 256 levels (without its
// option for huge documents); deeper ones go to it, so that they are refused
// as before and nothing that walks the tree meets a depth it never saw.
constexpr std::size_t kMaxPlainDepth = 256;

constexpr std::string_view kPlainDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool oIsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool oIsNameChar(char c) { return oIsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool oIsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool oPlainByte(unsigned char u) { return u < 0x80 && u != '&' && (u >= 0x20 || u == '\t' || u == '\n'); }

// No byte of the text is outside the plain form's characters. Eight bytes
// at a time: none with its top bit set, none equal to '&' (none zero after
// the xor) and none below 0x20, else the eight one by one (tab and line feed
// are plain).
bool oPlainCharacters(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if ((word & kHigh) != 0) return false;
    const std::uint64_t amp = word ^ (kOnes * '&');
    if (((amp - kOnes) & ~amp & kHigh) != 0) return false;
    if (((word - kOnes * 0x20) & ~word & kHigh) != 0)
      for (std::size_t j = i; j < i + 8; ++j)
        if (!oPlainByte(bytes[j])) return false;
  }
  for (; i < n; ++i)
    if (!oPlainByte(bytes[i])) return false;
  return true;
}

// The character is somewhere in the text.
bool oHas(std::string_view text, char c) { return std::memchr(text.data(), c, text.size()) != nullptr; }

// A namespace URI the parser takes without a remark: a scheme and "://".
bool oPlainUri(std::string_view uri) {
  const std::size_t colon = uri.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i)
    if (uri[i] < 'a' || uri[i] > 'z') return false;
  for (const char c : uri)
    if (!oIsNameChar(c) && c != ':' && c != '/') return false;
  return true;
}

class CPlainReader {
 public:
  CPlainReader(std::string_view text, bool keepBlanks) : msvText(text), moKeepBlanks(keepBlanks) {}
  CPlainReader(const CPlainReader&) = delete;
  CPlainReader& operator=(const CPlainReader&) = delete;
  ~CPlainReader() {
    if (mpDoc != nullptr) xmlFreeDoc(mpDoc);
  }

  // The document, or null when the text is not of the plain form.
  xmlDocPtr pRead(const std::string& url) {
    if (msvText.compare(0, kPlainDeclaration.size(), kPlainDeclaration) != 0 || !oPlainCharacters(msvText))
      return nullptr;
    muAt = kPlainDeclaration.size();
    mpDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (mpDoc == nullptr) return nullptr;
    // The names stored once, in a dictionary of the document's own.
    mpDoc->dict = xmlDictCreate();
    if (mpDoc->dict == nullptr || !oReadElements()) return nullptr;
    SkipBlanks();
    if (muAt != msvText.size()) return nullptr;
    mpDoc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
    mpDoc->standalone = -2;  // as the parser leaves it for a declaration without one
    mpDoc->charset = XML_CHAR_ENCODING_UTF8;
    // A parsed document's marks (valid too, as the parser leaves one without DTD).
    mpDoc->properties = XML_DOC_WELLFORMED | XML_DOC_NSVALID | XML_DOC_DTDVALID;
    if (!url.empty()) mpDoc->URL = xmlPathToURI(reinterpret_cast<const xmlChar*>(url.c_str()));
    xmlDocPtr doc = mpDoc;
    mpDoc = nullptr;
    return doc;
  }

 private:
  struct SAttribute {
    std::string_view svName;
    std::string_view svValue;
  };

  bool oAt(char c) const { return muAt < msvText.size() && msvText[muAt] == c; }

  // Skips white space; true when there was some.
  bool SkipBlanks() {
    const std::size_t from = muAt;
    for (; muAt < msvText.size() && oIsBlank(msvText[muAt]); ++muAt)
      if (msvText[muAt] == '\n') ++miLine;
    return muAt > from;
  }

  std::string_view svName() {
    const std::size_t from = muAt;
    if (muAt >= msvText.size() || !oIsNameStart(msvText[muAt])) return {};
    while (muAt < msvText.size() && oIsNameChar(msvText[muAt])) ++muAt;
    return msvText.substr(from, muAt - from);
  }

  // The line number as the parser records it in a node: from line 65535 on
  // the line itself only in texts.
  void SetLine(xmlNodePtr node) const {
    if (miLine < 65535) {
      node->line = static_cast<unsigned short>(miLine);
    } else {
      node->line = 65535;
      if (node->type == XML_TEXT_NODE) node->psvi = reinterpret_cast<void*>(static_cast<std::ptrdiff_t>(miLine));
    }
  }

  static xmlChar* pCopy(std::string_view text) {
    return xmlStrndup(reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
  }
  // The name in the document's dictionary (the tree does not free it).
  xmlChar* pName(std::string_view name) const {
    return const_cast<xmlChar*>(
        xmlDictLookup(mpDoc->dict, reinterpret_cast<const xmlChar*>(name.data()), static_cast<int>(name.size())));
  }

  // The elements from the root's start tag to its end tag.
  bool oReadElements() {
    SkipBlanks();
    if (!oAt('<')) return false;
    std::vector<xmlNodePtr> open;
    while (true) {
      if (!oAt('<')) {
        if (open.empty() || !oReadText(open.back())) return false;
        continue;
      }
      ++muAt;
      if (oAt('/')) {
        ++muAt;
        const std::string_view name = svName();
        if (open.empty() || name.empty() || name != reinterpret_cast<const char*>(open.back()->name)) return false;
        SkipBlanks();
        if (!oAt('>')) return false;
        ++muAt;
        open.pop_back();
        if (open.empty()) return true;
        continue;
      }
      bool empty = false;
      xmlNodePtr element = pReadStartTag(open.empty() ? nullptr : open.back(), empty);
      if (element == nullptr) return false;
      if (!empty) {
        if (open.size() >= kMaxPlainDepth) return false;
        open.push_back(element);
      } else if (open.empty()) {
        return true;
      }
    }
  }

  // The text up to the next tag; blank text only when blanks are kept.
  bool oReadText(xmlNodePtr parent) {
    const std::size_t end = msvText.find('<', muAt);
    if (end == std::string_view::npos) return false;
    const std::string_view text = msvText.substr(muAt, end - muAt);
    if (text.find("]]>") != std::string_view::npos) return false;
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return oIsBlank(c); });
    miLine += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    muAt = end;
    if (blank && !moKeepBlanks) return true;
    xmlNodePtr node = xmlNewDocTextLen(mpDoc, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
    if (node == nullptr) return false;
    SetLine(node);
    xmlAddChild(parent, node);
    return true;
  }

  // The element of the start tag after '<', linked to its parent (the
  // document for the root); null when the tag is not of the plain form.
  xmlNodePtr pReadStartTag(xmlNodePtr parent, bool& empty) {
    const std::string_view name = svName();
    if (name.empty()) return nullptr;
    mvAttributes.clear();
    std::string_view uri;
    bool declared = false;
    while (true) {
      const bool blank = SkipBlanks();
      if (oAt('>')) break;
      if (oAt('/')) {
        if (muAt + 1 >= msvText.size() || msvText[muAt + 1] != '>') return nullptr;
        empty = true;
        break;
      }
      if (!blank) return nullptr;
      const std::string_view attribute = svName();
      if (attribute.empty()) return nullptr;
      SkipBlanks();
      if (!oAt('=')) return nullptr;
      ++muAt;
      SkipBlanks();
      if (!oAt('"') && !oAt('\'')) return nullptr;
      const char quote = msvText[muAt++];
      const std::size_t close = msvText.find(quote, muAt);
      if (close == std::string_view::npos) return nullptr;
      const std::string_view value = msvText.substr(muAt, close - muAt);
      if (oHas(value, '<') || oHas(value, '\t') || oHas(value, '\n')) return nullptr;
      muAt = close + 1;
      if (attribute == "xmlns") {
        if (parent != nullptr || declared || !oPlainUri(value)) return nullptr;
        declared = true;
        uri = value;
        continue;
      }
      for (const SAttribute& before : mvAttributes)
        if (before.svName == attribute) return nullptr;
      mvAttributes.push_back({attribute, value});
    }
    xmlChar* elementName = pName(name);
    xmlNodePtr element = elementName != nullptr ? xmlNewDocNodeEatName(mpDoc, nullptr, elementName, nullptr) : nullptr;
    if (element == nullptr) return nullptr;
    SetLine(element);
    xmlAddChild(parent != nullptr ? parent : reinterpret_cast<xmlNodePtr>(mpDoc), element);
    if (declared) {
      xmlChar* href = pCopy(uri);
      element->nsDef = xmlNewNs(nullptr, href, nullptr);
      xmlFree(href);
      element->ns = element->nsDef;
    } else if (parent != nullptr) {
      element->ns = parent->ns;
    }
    for (const SAttribute& attribute : mvAttributes) {
      xmlChar* attributeName = pName(attribute.svName);
      xmlAttrPtr node = attributeName != nullptr ? xmlNewNsPropEatName(element, nullptr, attributeName, nullptr) : nullptr;
      xmlNodePtr value = xmlNewDocTextLen(mpDoc, reinterpret_cast<const xmlChar*>(attribute.svValue.data()),
                                          static_cast<int>(attribute.svValue.size()));
      if (node == nullptr || value == nullptr) {
        if (value != nullptr) xmlFreeNode(value);
        return nullptr;
      }
      SetLine(value);
      node->children = node->last = value;
      value->parent = reinterpret_cast<xmlNodePtr>(node);
    }
    if (empty) element->extra |= kEmptyElementTagMark;
    muAt += empty ? 2 : 1;
    return element;
  }

  std::string_view msvText;
  bool moKeepBlanks;
  std::size_t muAt = 0;
  int miLine = 1;
  xmlDocPtr mpDoc = nullptr;
  std::vector<SAttribute> mvAttributes;
};

}  // namespace

xmlDocPtr pReadPlainDocument(const std::string& bytes, const std::string& url, bool keepBlanks) {
  return CPlainReader(bytes, keepBlanks).pRead(url);
}
