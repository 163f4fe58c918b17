// A repository's warning or caution specification made an element of a module.
#include "fundel/find_replace.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "library/message_ids.h"
#include "output/output_annotations.h"
#include "pressel/messages.h"

// Makes the specification's text an element named by elementName inside parent and returns it. A
// null node means nothing was inserted, so WriteRefWaCa tests the result before setting an id on
// it.
CXmlNode InsertWaCaSpec(const CXmlNode& output, const CXmlNode& parent, const CXmlNode& reference,
                    const std::wstring& spec, CTag::eName specName, CTag::eName elementName, CTag::eName identName,
                    bool insertBefore, const CFileHead* head, const std::wstring& identNumber) {
  const CXmlNode held = output;  // kept for the call, as the callers expect
  const std::wstring& from = CTag::rsGet(specName, head);
  const std::wstring& to = CTag::rsGet(elementName, head);
  const std::wstring& ident = CTag::rsGet(identName, head);
  // The start tag is matched without its closing bracket, so one that carries attributes is
  // renamed too.
  std::wstring text = sFindReplConst(spec, L"<" + from, L"<" + to);
  FindRepl(text, L"</" + from + L">", L"</" + to + L">");

  // Outside text: parsed on its own, then copied into the module's document.
  CXmlDocument source = pCXMLCreateInstanceW();
  // A text that fails to parse costs only a warning with its position; parent is still untouched
  // here.
  if (!source.loadXML(text) || !source.documentElement()) {
    const SXmlParseError& error = source.parseError();
    std::wstring reason = error.sReason;
    TrimBlanks(reason, true);
    rCGetMsgInst().Write(MSG_WARN, pressel_msg::kWaCaSpecNotParsed, reason, sGetStrIntW(error.iLine),
                         sGetStrIntW(error.iLinePos), identNumber);
    return CXmlNode();
  }
  CXmlNode copy = CXmlDocument(parent.pGetDoc()).importNode(source.documentElement(), true);
  CXmlNode target = parent;
  // With an existing caution C0 as reference, inserting W1, C1, W2 gives W1, W2, C0, C1.
  CXmlNode inserted = insertBefore ? target.insertBefore(copy, reference) : target.appendChild(copy);

  std::wstring id;
  const std::wstring& idName = CTag::rsGet(CTag::eName(3), head);
  if (!ident.empty()) {
    // The id moves from the identification child to the element itself, and is removed below so it
    // does not stand twice.
    CXmlNode identChild = inserted.selectSingleNode(ident);
    if (identChild && identChild.attributes().getNamedItem(idName)) {
      id = identChild.sGetAttribute(idName);
      identChild.RemoveAttribute(idName);
    }
  }
  // Without an id on that child, the element keeps whatever id it was imported with.
  if (!id.empty()) inserted.SetAttribute(idName, id);
  return inserted;
}
