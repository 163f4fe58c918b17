// Notes placed into a source before its layout: before the element of
// their anchor, else after the header and footer definition.
#include "folivo/document.h"
#include "fundel/xml_dom.h"

namespace folivo_notes {

// The first element, in document order, whose attribute has the value.
CXmlNode FindAnchor(const CXmlNode& root, const std::wstring& attribute, const std::wstring& value) {
  CXmlNode node = root;
  while (node) {
    if (node.eType() == eXmlElement && node.sGetAttribute(attribute) == value) return node;
    CXmlNode next = node.firstChild();
    while (!next) {
      if (node == root) return {};
      next = node.nextSibling();
      if (!next) node = node.parentNode();
    }
    node = next;
  }
  return {};
}

CXmlNode HeadFoot(const CXmlNode& body) {
  for (CXmlNode child = body.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement && child.sNodeName() == L"headfoot") return child;
  return body.firstChild();
}

}  // namespace folivo_notes

// Anchors are compared while walking the document, never put into an
// XPath; a note without a place in an empty body is appended to it.
void CPDFMain::AppendNotesToBody(CXmlDocument& dom, CXmlNode& body) {
  if (!mpCNotes || mpCNotes->oIsEmpty()) return;
  const std::vector<SNote*> notes = mpCNotes->rvGetNotes(sGetCurrFile());
  if (notes.empty()) return;
  CXmlNode reference = folivo_notes::HeadFoot(body);
  const CXmlNode root = dom.documentElement();
  for (const SNote* note : notes) {
    CXmlNode element = dom.createElement(L"note");
    element.SetAttribute(L"date", note->sDate);
    element.SetAttribute(L"author", note->sAuthor);
    element.SetAttribute(L"color", note->sColor);
    element.appendChild(dom.createTextNode(note->sText));
    if (!note->sAnchor.empty()) {
      const wchar_t* attribute = note->sAnchor.compare(0, 3, L"VX$") == 0 ? L"vxid" : L"id";
      const CXmlNode target = folivo_notes::FindAnchor(root, attribute, note->sAnchor);
      CXmlNode parent = target ? target.parentNode() : CXmlNode();
      if (parent && parent.eType() == eXmlElement) {
        parent.insertBefore(element, target);
        continue;
      }
    }
    const CXmlNode next = reference ? reference.nextSibling() : CXmlNode();
    if (next)
      body.insertBefore(element, next);
    else
      body.appendChild(element);
    reference = element;
  }
}
