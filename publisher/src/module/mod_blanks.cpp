#include "module/mod_blanks.h"

#include <string>
#include <vector>

#include "xml/node.h"

namespace pressel_mod {
namespace {
bool oIsBlank(const std::wstring& text) { return text.find_first_not_of(L" \t\r\n") == std::wstring::npos; }

// Whether the element's blanks stay, given whether its parent's stay.
bool oPreserves(const CXmlNode& element, bool parent) {
  const std::wstring space = element.sGetAttribute(L"xml:space");
  return space == L"preserve" || (parent && space != L"default");
}

void RemoveBelow(const CXmlNode& node, bool preserve) {
  bool mixed = false;
  for (CXmlNode child = node.firstChild(); child && !mixed; child = child.nextSibling())
    mixed = (child.eType() == eXmlText || child.eType() == eXmlCData) && !oIsBlank(child.sNodeValue());
  std::vector<CXmlNode> layout;
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() == eXmlElement) {
      RemoveBelow(child, oPreserves(child, preserve));
      continue;
    }
    if (preserve || mixed || child.eType() != eXmlText) continue;
    const std::wstring text = child.sNodeValue();
    if (!oIsBlank(text)) continue;
    const CXmlNode before = child.previousSibling();
    const CXmlNode after = child.nextSibling();
    const bool wordSpace = text.find_first_of(L"\r\n") == std::wstring::npos && before &&
                           before.eType() == eXmlElement && after && after.eType() == eXmlElement;
    if (!wordSpace) layout.push_back(child);
  }
  CXmlNode parent = node;
  for (const CXmlNode& blank : layout) parent.removeChild(blank);
}
}  // namespace

void RemoveLayoutBlanks(const CXmlNode& node) {
  RemoveBelow(node, node.eType() == eXmlElement && oPreserves(node, false));
}
}  // namespace pressel_mod
