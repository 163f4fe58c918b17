/*
 * Finds settings by XPath and turns them into text or flags, leaving the caller's value alone when
 * nothing matches. The flag readers go through oSettingText and that through pSettingNode, so a
 * null element counts as a missing setting.
 */
#include "settings_xml.h"

#include "fundel/convert.h"
#include "fundel/strings.h"
#include "pressel/messages.h"

namespace pressel {
CXmlNode pSettingNode(const CXmlNode& element, const wchar_t* xpath) {
  if (!element) return CXmlNode();
  return element.selectSingleNode(xpath);
}

bool oSettingText(const CXmlNode& element, const wchar_t* xpath, std::wstring& out) {
  CXmlNode node = pSettingNode(element, xpath);
  if (!node) return false;
  out.clear();
  if (node.eType() == eXmlAttribute) {
    out = node.sNodeValue();
    return true;
  }
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlText || child.eType() == eXmlCData) out += child.sNodeValue();
  return true;
}

// An element that is present but empty yields empty text and so sets the flag to false. "Yes" is
// false here but true in ReadJobFlag.
void ReadIniFlag(const CXmlNode& element, const wchar_t* xpath, bool& value) {
  std::wstring text;
  if (oSettingText(element, xpath, text)) value = sToString(text) == "yes";
}

void ReadJobFlag(const CXmlNode& element, const wchar_t* xpath, bool& value) {
  std::wstring text;
  if (oSettingText(element, xpath, text)) value = sToLower(text) == L"yes";
}

CXmlDocument LoadSettingDocument(const std::wstring& path) {
  CXmlDocument doc = CXmlDocument::create();
  // Has to be set before load, because white space is dropped during parsing.
  doc.SetPreserveWhiteSpace(true);  // a rewritten file keeps its layout
  if (!doc.load(path)) CMessage::XMLThrowParserErrorW(doc);
  return doc;
}

std::wstring sSettingAttr(const CXmlNode& element, const wchar_t* name) {
  if (!element) return std::wstring();
  CXmlNode attribute = element.attributes().getNamedItem(name);
  return attribute ? attribute.sNodeValue() : std::wstring();
}
}  // namespace pressel
