/*
 * Reduces an XML element to its markup, its full text and a running text without references, and
 * turns the references found on the way into objects of the module. The constructor does all the
 * reading in one pass: CollectText walks the children, then the collected text is corrected and
 * the object is registered with the module. The checks and sGetInnerXML work afterwards on the
 * stored strings alone.
 */
#include "pressel/tag_xml_text.h"

#include "database/database.h"
#include "fundel/special_chars.h"
#include "fundel/xml_dom.h"
#include "library/message_ids.h"
#include "tags/tag_module.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "xml/node.h"

namespace pressel_tag_xml_text {
// Deeper nesting than the parser accepts is not walked.
constexpr unsigned kMaxDepth = 256;

enum class eRefKind { eNone, eXREF, eRefDM, eCSNRef, eTRRef };

eRefKind eKindOf(const std::wstring& name, const CFileHead* head) {
  auto is = [&](unsigned id) { return name == CTag::rsGet(CTag::eName(id), head); };
  if (is(179)) return eRefKind::eXREF;
  if (is(186)) return eRefKind::eRefDM;
  if (is(190)) return eRefKind::eCSNRef;
  for (const unsigned id : {131u, 133u, 136u, 138u, 141u, 143u, 145u, 146u, 147u, 150u, 153u})
    if (is(id)) return eRefKind::eTRRef;
  return eRefKind::eNone;
}
}  // namespace pressel_tag_xml_text

CTagXMLText::CTagXMLText(ITagModule* module, const CFileHead* head, const CXmlNode& node) {
  if (!node) return;
  msTagName = node.sBaseName();
  msXML = sShrinkWhitespaces(node.sXml());
  msFullText = node.sText();
  CollectText(module, head, node);
  CorrectTextForDB(msText);
  ReplaceCharSGML(msText, false);
  // Without a module the strings are filled, but nothing is registered and the closing full stop
  // of a title goes unchecked.
  if (module == nullptr) return;
  module->AddXMLText(this);
  if (msTagName == CTag::rsGet(CTag::eName(4), head) && !msText.empty() && msText.back() == L'.')
    rCGetMsgInst().Write(MSG_WARN, pressel_msg::kAccordingS1000dSpecificationTitlesMust, msText);
}

void CTagXMLText::CollectText(ITagModule* module, const CFileHead* head, const CXmlNode& node) {
  CollectText(module, head, node, 0);
}

void CTagXMLText::CollectText(ITagModule* module, const CFileHead* head, const CXmlNode& node, unsigned depth) {
  using pressel_tag_xml_text::eRefKind;
  // The element itself has depth 0, so nodes down to depth 255 are read and anything deeper is
  // dropped without a message.
  if (!node || depth >= pressel_tag_xml_text::kMaxDepth) return;
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    const eXmlNodeType type = child.eType();
    if (type == eXmlText) {
      msText += child.sXml();
      continue;
    }
    if (type != eXmlElement) continue;
    // A reference is not descended into, so its own text stays out of msText; with no module it
    // leaves no object either. Other elements are flattened in document order: a, an element
    // holding c, then d gives "acd".
    switch (pressel_tag_xml_text::eKindOf(child.sBaseName(), head)) {
      case eRefKind::eXREF:
        if (module != nullptr) mvXREFs.push_back(module->pAddXREF(child));
        break;
      case eRefKind::eRefDM:
        if (module != nullptr) mvRefDMs.push_back(module->pAddRefDM(child));
        break;
      case eRefKind::eCSNRef:
        if (module != nullptr) mvCSNRefs.push_back(module->pAddCSNRef(child));
        break;
      case eRefKind::eTRRef:
        if (module != nullptr) mvTRRefs.push_back(module->pAddTRRef(child));
        break;
      case eRefKind::eNone:
        CollectText(module, head, child, depth + 1);
        break;
    }
  }
}

void CTagXMLText::CheckQuoted() const {
  if (msText.empty()) return;
  const wchar_t first = msText.front();
  const wchar_t last = msText.back();
  if (!((first == L'\'' && last == L'\'') || (first == L'"' && last == L'"'))) return;
  // Texts of up to 20 characters are shown whole; one of 25 shows its first 20 and "...".
  std::wstring shown = msText.substr(0, 20);
  if (msText.size() > 20) shown += L"...";
  rCGetMsgInst().Write(MSG_WARN, pressel_msg::kTagTextApostrophe, msTagName, shown);
}

std::wstring CTagXMLText::sGetInnerXML() const {
  const std::size_t open = msXML.find(L'>');
  const std::size_t start = open == std::wstring::npos ? 0 : open + 1;
  const std::size_t close = msXML.rfind(L'<');
  const std::size_t end = close == std::wstring::npos ? msXML.size() : close;
  // An empty element in short form, such as <p/>, has its only '<' before its '>': start is 4 and
  // end 0, which gives an empty string.
  return start > end ? std::wstring() : msXML.substr(start, end - start);
}
