/*
 * Gives element objects their identity and finds the objects that enclose them. Construction takes
 * the next number from the module, stores the identifier in the object and in its DOM element, and
 * then registers the object. The parent search relies on this: it walks up the DOM, reads the
 * identifiers back and asks the module for their objects, so an ancestor has to be registered
 * before its descendants look for it. The remaining functions turn version texts into numbers that
 * can be compared.
 */
#include "tags/tag_element.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "fundel/messages.h"
#include "pressel/messages.h"
#include "database/database.h"
#include "input/file_head.h"
#include "tags/tag_module.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "win/utf8.h"
#include "xml/error.h"
#include "xml/node.h"

namespace pressel_tag_element {
const std::wstring& rsVXIdName() { return CTag::rsGet(CTag::eVXName(0)); }
// The same name in UTF-8, made once.
const std::string& rsVXIdNameUtf8() {
  static const std::string name = sUtf16ToUtf8(rsVXIdName());
  return name;
}

// Walks up from the node's parent to the document: the object of the first
// ancestor with an engine identifier that accept takes becomes the parent;
// without one the parent stays.
template <class FAccept>
void SetParentIf(CTagElement*& parent, ITagModule* module, const CXmlNode& node, FAccept accept) {
  const std::wstring& attribute = rsVXIdName();
  for (CXmlNode up = node ? node.parentNode() : CXmlNode(); up && up.eType() != eXmlDocument; up = up.parentNode()) {
    if (up.eType() != eXmlElement) continue;
    const std::wstring vxid = up.sGetAttribute(attribute);
    if (vxid.empty()) continue;
    // The result goes to accept unchecked, so accept has to cope with null. SetParentTagElement
    // takes even that, and the parent then becomes null; SetParentCascade walks on.
    CTagElement* found = module->pGetTagElementByVXIdNotConst(vxid);
    if (!accept(found)) continue;
    parent = found;
    return;
  }
}
}  // namespace pressel_tag_element

CTagElement::CTagElement(ITagModule* module, const CXmlNode& node, bool registration) {
  if (!node) throw CXmlError(E_POINTER, L"");
  msId = node.eType() == eXmlElement ? node.sGetAttribute(CTag::rsGet(CTag::eName(3), module->pGetFileHead()))
                                     : std::wstring();
  CorrectTextForDB(msId);
  msName = node.sBaseName();
  // Without registration msVXId stays empty and the DOM element is not marked, so a parent search
  // passes over it.
  if (!registration) return;
  SetVXId(module, node);
  // Called last so that the module receives an object with its id, name and identifier set. A
  // derived class is not yet constructed at this point, so eGetType gives eTagElement here for
  // every kind.
  module->CheckID(this);
}

CTagElement::CTagElement(ITagModule* module, const std::wstring& name) : msName(name) {
  SetVXId(module, CXmlNode());
  module->CheckID(this);
}

void CTagElement::SetVXId(ITagModule* module, const CXmlNode& node) {
  const std::wstring& attribute = pressel_tag_element::rsVXIdName();
  const bool element = node && node.eType() == eXmlElement;
  // Logged first, because the old identifier is overwritten below.
  if (element && !node.sGetAttribute(attribute).empty()) module->LogExistingVXId(node);
  // "VX$" and the number, written straight into the identifier and into the
  // UTF-8 value of the attribute (which fits a short string's own buffer);
  // the attribute is set without the wide-name checks and conversions.
  char digits[24];
  // A 64-bit number takes at most 20 characters, so the buffer always suffices. No terminator is
  // written; end alone marks the length.
  const auto end = std::to_chars(digits, digits + sizeof digits, module->uGetNextVXID()).ptr;
  msVXId.assign(L"VX$");
  msVXId.append(digits, end);
  if (!element) return;
  std::string value("VX$");
  value.append(digits, end);
  CXmlNode(node).SetAttributeUtf8(pressel_tag_element::rsVXIdNameUtf8().c_str(), value);
}

void CTagElement::SetParentTagElement(ITagModule* module, const CXmlNode& node) {
  pressel_tag_element::SetParentIf(mpParent, module, node, [](const CTagElement*) { return true; });
}

void CTagElement::SetParentCascade(ITagModule* module, const CXmlNode& node) {
  pressel_tag_element::SetParentIf(mpParent, module, node, [module](const CTagElement* found) {
    return found != nullptr && (found->eGetType() == eTagCascade || found == module->pGetRoot());
  });
}

std::int64_t iDecodeVersRank(const std::wstring& text) {
  // The -1 sorts below every real rank; four characters give at most 62^4 - 1 = 14776335.
  if (text.size() > 4) return -1;
  std::int64_t value = 0;
  for (const wchar_t c : text) {
    std::int64_t digit = 0;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (c >= L'a' && c <= L'z') digit = 2 * (c - L'a') + 10;
    else if (c >= L'A' && c <= L'Z') digit = 2 * (c - L'A') + 11;
    // For "1a" this gives 1 * 62 + 10 = 72 and for "1A" 73. Leading zeros do not count, so "01"
    // and "1" have the same rank.
    value = value * 62 + digit;
  }
  return value;
}

bool oIsAlnumOrReport(const CPubMainBase* run, unsigned index, unsigned messageId, const std::wstring& source,
                      const std::wstring& model, const std::wstring& version, const std::wstring& value,
                      std::int64_t& result) {
  const bool alnum = std::all_of(value.begin(), value.end(), [](wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
  });
  if (alnum) {
    // Length is not tested here, so a value of five letters returns true with a result of -1.
    result = iDecodeVersRank(value);
    return true;
  }
  rCGetMsgInst().Write(MSG_ERROR, MsgId{messageId}, source, model, version, value);
  if (run != nullptr && (run->uGetUnitTestFlags() & CPubMainBase::kUtMachineLines) != 0)
    CPubMainBase::gmVXInternalLog.WritePubLine(std::to_wstring(index),
                                               sGetErrorTextW(eGetPubDllLanguage(), MsgId{messageId}, source, model, version, value));
  return false;
}
