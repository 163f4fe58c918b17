/*
 * Reads XML into a tree of SXmlElem nodes, offers lookups and edits on it, and writes it back as
 * UTF-8. pParseXml runs the SAX reader with CTreeBuilder as its handler, which hangs each element
 * under the one still open. Each node owns its children, and text runs are nodes in the same list,
 * so mixed content keeps its order. sWriteXml walks the tree through AppendXml, and text and
 * attribute values are escaped only at that point.
 */
#include "package/xml_tree.h"

#include "ooxml/package.h"
#include "win/utf8.h"

namespace ooxml {

// Folds only A to Z, whatever the locale, and leaves other letters alone.
std::wstring sAsciiLower(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
}

std::string sAsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// SAX reports namespace declarations before the element that carries them, so they wait in
// mvMappings for the next startElement. The default namespace has no prefix and becomes plain
// "xmlns".
HRESULT CSaxBase::startPrefixMapping(const wchar_t* prefix, int prefixLen, const wchar_t* uri, int uriLen) {
  std::wstring name = prefixLen > 0 ? L"xmlns:" + std::wstring(prefix, static_cast<std::size_t>(prefixLen)) : L"xmlns";
  mvMappings.emplace_back(std::move(name), std::wstring(uri, static_cast<std::size_t>(uriLen)));
  return S_OK;
}

// Lookups by this name ignore the prefix, so "x:row" and "row" both match "row". The namespace
// itself is not compared.
std::wstring_view SXmlElem::sLocal() const {
  std::wstring_view name(sName);
  std::size_t colon = name.find(L':');
  return colon == std::wstring_view::npos ? name : name.substr(colon + 1);
}

// Compares the full name with its prefix. The pointer goes stale once attributes are added or
// removed.
const std::wstring* SXmlElem::pAttr(std::wstring_view name) const {
  for (const auto& attr : vAttrs)
    if (attr.first == name) return &attr.second;
  return nullptr;
}

// An absent attribute and an empty one look the same here; pAttr tells them apart.
std::wstring SXmlElem::sAttr(std::wstring_view name) const {
  const std::wstring* value = pAttr(name);
  return value != nullptr ? *value : std::wstring();
}

void SXmlElem::SetAttr(std::wstring_view name, std::wstring value) {
  for (auto& attr : vAttrs) {
    if (attr.first == name) {
      attr.second = std::move(value);
      return;
    }
  }
  vAttrs.emplace_back(std::wstring(name), std::move(value));
}

void SXmlElem::RemoveAttr(std::wstring_view name) {
  for (auto it = vAttrs.begin(); it != vAttrs.end(); ++it) {
    if (it->first == name) {
      // Erasing ends the validity of the iterator, so the loop must not go on.
      vAttrs.erase(it);
      return;
    }
  }
}

SXmlElem* SXmlElem::pChild(std::wstring_view local) const {
  for (const auto& child : vChildren)
    if (!child->oIsText() && child->sLocal() == local) return child.get();
  return nullptr;
}

// An empty name selects every child element. Text nodes are left out, and the pointers still
// belong to this node.
std::vector<SXmlElem*> SXmlElem::vChildElems(std::wstring_view local) const {
  std::vector<SXmlElem*> result;
  for (const auto& child : vChildren)
    if (!child->oIsText() && (local.empty() || child->sLocal() == local)) result.push_back(child.get());
  return result;
}

SXmlElem& SXmlElem::rAdd(std::wstring name) { return rInsert(vChildren.size(), std::move(name)); }

// The index counts text nodes as well, and one past the end appends. The returned reference
// survives later inserts, because the list moves only the owning pointers and not the nodes.
SXmlElem& SXmlElem::rInsert(std::size_t index, std::wstring name) {
  auto elem = std::make_unique<SXmlElem>();
  elem->sName = std::move(name);
  SXmlElem& result = *elem;
  vChildren.insert(vChildren.begin() + static_cast<std::ptrdiff_t>(std::min(index, vChildren.size())),
                   std::move(elem));
  return result;
}

std::wstring SXmlElem::sAllText() const {
  if (oIsText()) return sText;
  std::wstring text;
  for (const auto& child : vChildren) text += child->sAllText();
  return text;
}

namespace {

class CTreeBuilder : public CSaxBase {
 public:
  std::unique_ptr<SXmlElem> mpRoot;

  HRESULT startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t* qName, int qNameLen,
                       ISAXAttributes* attributes) override {
    auto elem = std::make_unique<SXmlElem>();
    elem->sName.assign(qName, static_cast<std::size_t>(qNameLen));
    // Declarations become ordinary attributes in front of the others, so the writer puts them back
    // without special handling.
    elem->vAttrs = std::move(mvMappings);
    // A moved-from vector has no promised content, so it is emptied before the next element
    // collects its own.
    mvMappings.clear();
    int count = attributes->iGetLength();
    for (int i = 0; i < count; ++i) elem->vAttrs.emplace_back(attributes->sGetQName(i), attributes->sGetValue(i));
    // Taken before the move below, which leaves elem empty. The node keeps its address under its
    // new owner.
    SXmlElem* raw = elem.get();
    if (mvStack.empty()) {
      mpRoot = std::move(elem);
    } else {
      mvStack.back()->vChildren.push_back(std::move(elem));
    }
    mvStack.push_back(raw);
    return S_OK;
  }
  HRESULT endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override {
    if (!mvStack.empty()) mvStack.pop_back();
    return S_OK;
  }
  HRESULT characters(const wchar_t* chars, int len) override {
    // Characters outside the root element have no parent and are dropped.
    if (mvStack.empty()) return S_OK;
    auto& children = mvStack.back()->vChildren;
    // A reader may deliver one run of text in several pieces, which are joined here into a single
    // node.
    if (!children.empty() && children.back()->oIsText()) {
      children.back()->sText.append(chars, static_cast<std::size_t>(len));
    } else {
      auto text = std::make_unique<SXmlElem>();
      text->sText.assign(chars, static_cast<std::size_t>(len));
      children.push_back(std::move(text));
    }
    return S_OK;
  }

 private:
  // The open elements, innermost last. The tree under mpRoot owns them, and these pointers only
  // borrow them.
  std::vector<SXmlElem*> mvStack;
};

}  // namespace

// Never returns null: a parse error or a document without a root throws. partName serves only the
// message.
std::unique_ptr<SXmlElem> pParseXml(const std::string& bytes, const std::string& partName) {
  CTreeBuilder builder;
  CSAXReader reader;
  reader.PutContentHandler(&builder);
  HRESULT hr = reader.parseBytes(bytes.data(), bytes.size());
  if (hr != S_OK || !builder.mpRoot)
    throw COfficeError(L"The part " + sUtf8ToUtf16(partName) + L" is not well-formed XML.");
  return std::move(builder.mpRoot);
}

void AppendEscapedUtf8(std::string& out, std::string_view text, bool quote) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters below.
    unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (quote) {
          out += "&quot;";
        } else {
          out += c;
        }
        break;
      case '\t':
      case '\n':
      case '\r':
        if (quote) {
          // Parsers turn raw tabs and line breaks in attribute values into spaces, and a raw
          // carriage return in text into a line feed. Character references survive both.
          out += c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;";
        } else {
          out += c == '\r' ? "&#13;" : std::string(1, c);
        }
        break;
      default:
        if (u < 0x20) {
          // Not allowed in XML 1.0: the office escape form.
          static const char kHex[] = "0123456789ABCDEF";
          // Builds four hex digits from the byte: 0x0B becomes "_x000B_".
          out += "_x00";
          out += kHex[u >> 4];
          out += kHex[u & 15];
          out += '_';
        } else {
          out += c;
        }
    }
  }
}

void AppendEscaped(std::string& out, std::wstring_view text, bool quote) {
  // Plain ASCII without markup goes straight through; the rest through the codec.
  std::size_t plain = 0;
  while (plain < text.size()) {
    wchar_t c = text[plain];
    // A double quote or a line break ends the quick path even where it needs no escape, which
    // costs only time. For "A&B" the A is copied here and "&B" goes through the codec. The cut
    // follows plain ASCII only, so it cannot split a surrogate pair.
    if (c >= 0x80 || c < 0x20 || c == L'&' || c == L'<' || c == L'>' || c == L'"') break;
    ++plain;
  }
  for (std::size_t i = 0; i < plain; ++i) out += static_cast<char>(text[i]);
  if (plain < text.size()) AppendEscapedUtf8(out, sUtf16ToUtf8(text.substr(plain)), quote);
}

// Recurses once per level of the tree. No white space is added between elements, since it would
// read back as text.
void AppendXml(std::string& out, const SXmlElem& elem) {
  if (elem.oIsText()) {
    AppendEscaped(out, elem.sText, false);
    return;
  }
  std::string name = sUtf16ToUtf8(elem.sName);
  out += '<';
  out += name;
  for (const auto& attr : elem.vAttrs) {
    out += ' ';
    out += sUtf16ToUtf8(attr.first);
    out += "=\"";
    AppendEscaped(out, attr.second, true);
    out += '"';
  }
  // An element without child nodes takes the short form, so "<a></a>" comes back as "<a/>" when
  // the reader reports no text for it.
  if (elem.vChildren.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  for (const auto& child : elem.vChildren) AppendXml(out, *child);
  out += "</";
  out += name;
  out += '>';
}

std::string sWriteXml(const SXmlElem& root) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  AppendXml(out, root);
  return out;
}

}  // namespace ooxml
