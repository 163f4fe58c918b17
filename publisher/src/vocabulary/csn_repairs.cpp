// Catalogue sequence number text and the repairs of old-issue documents.
// Only the vocabulary's fixed XPaths are evaluated; no document text ever
// becomes part of an expression.
#include <cstring>

#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "pressel/tag.h"
#include "vocabulary/tables.h"
#include "vocabulary/vocabulary.h"
#include "xml/document.h"
#include "xml/node.h"

namespace {

constexpr CTag::eName kNameCsn = static_cast<CTag::eName>(247);
constexpr CTag::eName kNameCsnAttr = static_cast<CTag::eName>(248);
constexpr CTag::eName kNameCsnRef = static_cast<CTag::eName>(190);
constexpr CTag::eName kNameRefCsn = static_cast<CTag::eName>(191);
constexpr CTag::eName kNameCtl = static_cast<CTag::eName>(257);
constexpr CTag::eName kNamePnr = static_cast<CTag::eName>(263);
constexpr CTag::eName kNameMfc = static_cast<CTag::eName>(143);
constexpr CTag::eRelPath kRelPathQa = static_cast<CTag::eRelPath>(15);

bool oHasAsciiCapital(const std::wstring& text) {
  for (wchar_t c : text)
    if (c >= L'A' && c <= L'Z') return true;
  return false;
}

void LowerNode(CXmlNode node) {
  std::wstring text = node.sText();
  if (oHasAsciiCapital(text)) node.SetText(sToLower(text));
}

void LowerSelection(const CXmlNode& context, const std::wstring& xpath) {
  for (const CXmlNode& node : context.selectNodes(xpath)) LowerNode(node);
}

// Replaces every node the selection gives by a new element of that name
// holding the old node's whole text, appended as its parent's last child.
void RenameSelection(CXmlDocument& document, const CXmlNode& root, const wchar_t* xpath, const std::wstring& name) {
  CXmlNodeList nodes = root.selectNodes(xpath);  // taken before any replacement
  for (const CXmlNode& old : nodes) {
    CXmlNode parent = old.parentNode();
    if (!parent) continue;
    CXmlNode created = document.createNode(eXmlElement, name, std::wstring());
    created.SetText(old.sText());
    parent.appendChild(created);
    parent.removeChild(old);
  }
}

}  // namespace

std::wstring CTag::sParseCSN(const CXmlNode& node, bool full, const CFileHead* head) {
  const CTag* tag = pChoose(head);
  if (!tag || !node || node.eType() != eXmlElement) return std::wstring();
  const std::wstring name = node.sBaseName();
  if (tag == &rGetVocabulary().mCTag2) {
    if (name == tag->mvsNames[kNameCsn]) return sXMLGetAttribRaw(node, tag->mvsNames[kNameCsnAttr]);
    if (name == tag->mvsNames[kNameCsnRef] || name == tag->mvsNames[kNameCtl])
      return sXMLGetAttribRaw(node, tag->mvsNames[kNameRefCsn]);
    return std::wstring();
  }
  if (name != tag->mvsNames[kNameCsn] && name != tag->mvsNames[kNameCsnRef] && name != tag->mvsNames[kNameCtl])
    return std::wstring();
  auto fill = [&node](const wchar_t* attribute, DWORD width) {
    return sFillChar(sXMLGetAttrib(node, attribute), width, L' ');
  };
  if (full)
    return fill(L"systemCode", 3) + fill(L"subSystemCode", 1) + fill(L"subSubSystemCode", 1) +
           fill(L"assyCode", 4) + sXMLGetAttrib(node, L"figureNumber") + fill(L"figureNumberVariant", 1) +
           sXMLGetAttrib(node, L"item") + fill(L"itemVariant", 1);
  return sXMLGetAttrib(node, L"figureNumber") + fill(L"figureNumberVariant", 1) + L"/" +
         sXMLGetAttrib(node, L"item") + fill(L"itemVariant", 1);
}

void CTag::ChangeAttribsToLower(const CXmlNode& node, const CFileHead* head) {
  if (uGetSchemaMajor(head) != 1 || !node) return;
  const CTag& tag = rGetVocabulary().mCTag2;
  if (CXmlNode qa = node.selectSingleNode(L".//" + tag.mvsRelPaths[kRelPathQa])) LowerSelection(qa, L".//@type");
  for (const char* xpath : pressel_vocabulary::kLowerAttribs) LowerSelection(node, std::wstring(xpath, xpath + strlen(xpath)));
}

void CTag::Change17to18(CXmlDocument& document, const CFileHead* head) {
  if (!head || head->rsGetSchemaVersion() != L"1.7") return;
  const CTag* tag = pChoose(head);
  CXmlNode root = document.documentElement();
  if (!tag || !root) return;
  RenameSelection(document, root, L".//partno", tag->mvsNames[kNamePnr]);
  RenameSelection(document, root, L".//manufact", tag->mvsNames[kNameMfc]);
}
