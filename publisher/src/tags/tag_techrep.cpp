/*
 * Builds three families of objects from XML nodes: entries with an id (CTagTechRep), their
 * alternatives (CTagTRAlt) and references (CTagTRRef). An entry is built from the element that
 * carries its identifying attributes and reaches its name and alternatives through the parent
 * element. Entries end with msId and references with msRefId, each made of one corrected text or
 * of two joined by an underscore. CTagIdentno differs: it walks a row of sibling elements and
 * collects parts with their serial ranges. Element and attribute names come from CTag for the file
 * head, so the same constructors can serve different schema issues.
 */
#include "tags/tag_techrep.h"

#include "database/database.h"
#include "tags/tag_module.h"
#include "pressel/tag.h"
#include "xml/node.h"

namespace pressel_tag_techrep {
const std::wstring& rsName(const ITagModule* module, unsigned id) {
  return CTag::rsGet(CTag::eName(id), module->pGetFileHead());
}
// The parameter is a copy, since CorrectTextForDB changes its argument in place.
std::wstring sNormal(std::wstring text) {
  CorrectTextForDB(text);
  return text;
}
// Attribute id of the node, normalised.
std::wstring sAttr(const ITagModule* module, const CXmlNode& node, unsigned id) {
  const std::wstring& name = rsName(module, id);
  // The node may be the result of parentNode() or a selection, so an empty one is accepted and
  // gives an empty text, as does a name this file head lacks.
  return name.empty() || !node ? std::wstring() : sNormal(node.sGetAttribute(name));
}
// The first node the element selects with entry id as a relative path.
CXmlNode Select(const ITagModule* module, const CXmlNode& node, unsigned id) {
  const std::wstring& path = rsName(module, id);
  return path.empty() || !node ? CXmlNode() : node.selectSingleNode(path);
}
// Its text as read.
std::wstring sRawText(const ITagModule* module, const CXmlNode& node, unsigned id) {
  const CXmlNode found = Select(module, node, id);
  return found ? found.sText() : std::wstring();
}
std::wstring sText(const ITagModule* module, const CXmlNode& node, unsigned id) {
  return sNormal(sRawText(module, node, id));
}
// The alternatives the specification element selects with entry id.
template <class TAlt>
void AddAlts(ITagModule* module, const CXmlNode& spec, unsigned id, std::vector<std::unique_ptr<CTagTRAlt>>& alts) {
  // TAlt must derive from CTagTRAlt and be constructible from module and node. Without a path or a
  // specification the list stays as it is.
  const std::wstring& path = rsName(module, id);
  if (path.empty() || !spec) return;
  for (const CXmlNode& node : spec.selectNodes(path)) alts.push_back(std::make_unique<TAlt>(module, node));
}
CXmlNode NextElement(const CXmlNode& node) {
  // Text and comments between elements are siblings as well; without skipping them, the walk in
  // CTagIdentno would stop at the first line break of an indented document.
  CXmlNode next = node.nextSibling();
  while (next && next.eType() != eXmlElement) next = next.nextSibling();
  return next;
}
}  // namespace pressel_tag_techrep

using pressel_tag_techrep::sAttr;
using pressel_tag_techrep::sText;

CTagTechRep::CTagTechRep(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {}

// Both attributes are read for every kind of alternative; a derived constructor may replace
// msAltId afterwards, as CTagTRConAlt does.
CTagTRAlt::CTagTRAlt(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node), msAltId(sAttr(module, node, 90)), msApplicRefId(sAttr(module, node, 6)) {}

CTagTRRef::CTagTRRef(ITagModule* module, const CXmlNode& node, bool registration)
    : CTagElement(module, node, registration) {}

// The type is kept as read, without the correction the other alternatives apply to their texts.
CTagTRAccpnlAlt::CTagTRAccpnlAlt(ITagModule* module, const CXmlNode& node)
    : CTagTRAlt(module, node), msType(pressel_tag_techrep::sRawText(module, node, 94)) {}

CTagTREinAlt::CTagTREinAlt(ITagModule* module, const CXmlNode& node)
    : CTagTRAlt(module, node),
      msName(sText(module, node, 5)),
      msQuantity(sText(module, node, 99)),
      msUnit(sText(module, node, 100)) {}

CTagTRCbAlt::CTagTRCbAlt(ITagModule* module, const CXmlNode& node)
    : CTagTRAlt(module, node), msName(sText(module, node, 5)), msClass(sText(module, node, 104)) {}

CTagTRConAlt::CTagTRConAlt(ITagModule* module, const CXmlNode& node)
    : CTagTRAlt(module, node), msNumber(sText(module, node, 112)), msNature(sText(module, node, 113)) {
  // Replaces the id the base class took from attribute 90 by one built from the content: number
  // "A12" and nature "3" give "A12_3".
  msAltId = msNumber + L"_" + msNature;
  msName = sText(module, node, 5);
}

CTagTRToolAlt::CTagTRToolAlt(ITagModule* module, const CXmlNode& node)
    : CTagTRAlt(module, node), msDescr(sText(module, node, 124)) {}

CTagTRZoneAlt::CTagTRZoneAlt(ITagModule* module, const CXmlNode& node)
    : CTagTRAlt(module, node), msDescr(sText(module, node, 129)) {}

CTagTRAccpnl::CTagTRAccpnl(ITagModule* module, const CXmlNode& node)
    : CTagTechRep(module, node), msNumber(sAttr(module, node, 92)) {
  msId = msNumber;
  // The alternatives lie below the parent, not below node, so the parent is passed as the
  // specification element.
  pressel_tag_techrep::AddAlts<CTagTRAccpnlAlt>(module, node.parentNode(), 93, mvAlts);
}

CTagTREin::CTagTREin(ITagModule* module, const CXmlNode& node)
    : CTagTechRep(module, node),
      msNumber(sAttr(module, node, 96)),
      msType(sAttr(module, node, 97)),
      msName(sText(module, node.parentNode(), 5)) {
  msId = msNumber;
  pressel_tag_techrep::AddAlts<CTagTREinAlt>(module, node.parentNode(), 98, mvAlts);
}

CTagTRCb::CTagTRCb(ITagModule* module, const CXmlNode& node)
    : CTagTechRep(module, node), msNumber(sAttr(module, node, 102)), msName(sText(module, node.parentNode(), 5)) {
  msId = msNumber;
  pressel_tag_techrep::AddAlts<CTagTRCbAlt>(module, node.parentNode(), 103, mvAlts);
}

CTagTRConsupply::CTagTRConsupply(ITagModule* module, const CXmlNode& node)
    : CTagTechRep(module, node), msNumber(sAttr(module, node, 106)), msType(sAttr(module, node, 107)) {
  // Number and type together form the id, in the same form CTagConsupply uses for msRefId, so a
  // change here must be made there too.
  msId = msNumber + L"_" + msType;
}

CTagTRCon::CTagTRCon(ITagModule* module, const CXmlNode& node)
    : CTagTechRep(module, node), msNumber(sAttr(module, node, 109)), msNature(sAttr(module, node, 110)) {
  // Number and nature form the id, joined like msAltId in CTagTRConAlt. The two values come from
  // attributes here and from child elements there.
  msId = msNumber + L"_" + msNature;
  pressel_tag_techrep::AddAlts<CTagTRConAlt>(module, node.parentNode(), 111, mvAlts);
}

CTagTROrganization::CTagTROrganization(ITagModule* module, const CXmlNode& node)
    : CTagTechRep(module, node), msMfc(sAttr(module, node, 115)) {
  msId = msMfc;
  const std::wstring& path = CTag::rsGet(CTag::eRelPath(36), module->pGetFileHead());
  // Every name the path selects below the parent is kept, as read and without correction.
  if (!path.empty())
    for (const CXmlNode& name : node.parentNode().selectNodes(path)) vsNames.push_back(name.sText());
}

CTagTRPart::CTagTRPart(ITagModule* module, const CXmlNode& node)
    : CTagTechRep(module, node),
      msPnr(sAttr(module, node, 117)),
      msMfc(sAttr(module, node, 118)),
      msName(sText(module, node.parentNode(), 119)) {
  // The underscore is written even if one of the two attributes is empty, so the id is never
  // empty.
  msId = msPnr + L"_" + msMfc;
}

CTagTRTool::CTagTRTool(ITagModule* module, const CXmlNode& node)
    : CTagTechRep(module, node),
      msNumber(sAttr(module, node, 121)),
      msMfc(sAttr(module, node, 122)),
      msName(sText(module, node.parentNode(), 119)) {
  // Only the number forms the id; msMfc is stored but does not tell two entries with the same
  // number apart.
  msId = msNumber;
  pressel_tag_techrep::AddAlts<CTagTRToolAlt>(module, node.parentNode(), 123, mvAlts);
}

// The two attributes come from different elements: the number from node, the type from its parent.
CTagTRZone::CTagTRZone(ITagModule* module, const CXmlNode& node)
    : CTagTechRep(module, node), msNumber(sAttr(module, node, 126)), msType(sAttr(module, node.parentNode(), 127)) {
  msId = msNumber;
  pressel_tag_techrep::AddAlts<CTagTRZoneAlt>(module, node.parentNode(), 128, mvAlts);
}

CTagAccpnl::CTagAccpnl(ITagModule* module, const CXmlNode& node)
    : CTagTRRef(module, node), msNumber(sAttr(module, node, 132)), msName(sText(module, node, 5)) {
  msRefId = msNumber;
}

CTagEin::CTagEin(ITagModule* module, const CXmlNode& node)
    : CTagTRRef(module, node),
      msNumber(sAttr(module, node, 134)),
      msType(sAttr(module, node, 135)),
      msName(sText(module, node, 5)) {
  // The type is stored but left out of the id, as in CTagTREin, whose msId is the number alone.
  msRefId = msNumber;
}

CTagCb::CTagCb(ITagModule* module, const CXmlNode& node)
    : CTagTRRef(module, node), msNumber(sAttr(module, node, 137)), msName(sText(module, node, 5)) {
  msRefId = msNumber;
}

CTagConsupply::CTagConsupply(ITagModule* module, const CXmlNode& node)
    : CTagTRRef(module, node), msNumber(sAttr(module, node, 139)), msType(sAttr(module, node, 140)) {
  msRefId = msNumber + L"_" + msType;
}

CTagCon::CTagCon(ITagModule* module, const CXmlNode& node) : CTagTRRef(module, node), msNumber(sAttr(module, node, 142)) {
  msRefId = msNumber;
}

// The code is the text of the element itself and not an attribute.
CTagMfc::CTagMfc(ITagModule* module, const CXmlNode& node)
    : CTagTRRef(module, node), msCode(pressel_tag_techrep::sNormal(node.sText())) {
  msRefId = msCode;
}

CTagTool::CTagTool(ITagModule* module, const CXmlNode& node)
    : CTagTRRef(module, node), msNumber(sAttr(module, node, 151)), msMfc(sAttr(module, node, 152)) {
  // The id is the number alone, as in CTagTRTool; msMfc does not enter it.
  msRefId = msNumber;
}

CTagZone::CTagZone(ITagModule* module, const CXmlNode& node)
    : CTagTRRef(module, node), msNumber(sAttr(module, node, 154)), msName(sText(module, node, 5)) {
  msRefId = msNumber;
}

CTagIdentno::CTagIdentno(ITagModule* module, const CXmlNode& node, bool fromModel, bool registration)
    : CTagTRRef(module, node, registration) {
  using pressel_tag_techrep::rsName;
  const CFileHead* head = module->pGetFileHead();
  // In this mode only msMfc can be filled, and only if node itself is the element named by entry
  // 143. The return comes before the id is built, so msRefId is not set here and no parts are
  // added.
  if (fromModel) {
    if (node.sBaseName() == rsName(module, 143)) msMfc = pressel_tag_techrep::sNormal(node.sText());
    return;
  }
  // The null test must come first, as it keeps uGetSchemaMajor from being called without a head;
  // such a module is read like issue 2 or later.
  if (head == nullptr || CTag::uGetSchemaMajor(head) >= 2) {
    const CXmlNode mfc = pressel_tag_techrep::Select(module, node, 149);
    if (mfc) msMfc = mfc.sText();
    // The walk starts behind the msMfc element if there is one, otherwise at the first part
    // number.
    CXmlNode cursor = mfc ? pressel_tag_techrep::NextElement(mfc) : pressel_tag_techrep::Select(module, node, 148);
    const std::wstring& pnr = rsName(module, 148);
    const std::wstring& serial = rsName(module, 264);
    // Expects part numbers, each followed by any number of serial elements, and ends at the first
    // element of another name. For D1, P1, serial, serial, P2 it yields two parts, the first with
    // the values of both serial elements, the second with none.
    while (cursor && cursor.sBaseName() == pnr) {
      SIdentPart* part = pAddPart(pressel_tag_techrep::sNormal(cursor.sText()));
      cursor = pressel_tag_techrep::NextElement(cursor);
      while (cursor && cursor.sBaseName() == serial) {
        // The part pointer is used only until the next pAddPart call, so all serial elements of a
        // part must be read before another part is added.
        ReadSingleRangeValues(module->pGetRun(), head, cursor, part->mvSerials);
        cursor = pressel_tag_techrep::NextElement(cursor);
      }
    }
  } else {
    // Issues before 2 give at most one part, and no serial values are read for it.
    if (const CXmlNode part = pressel_tag_techrep::Select(module, node, 148))
      pAddPart(pressel_tag_techrep::sNormal(part.sText()));
    msMfc = pressel_tag_techrep::sRawText(module, node, 149);
  }
  // Both branches leave msMfc as read, so it is corrected once here, before it enters the id.
  msMfc = pressel_tag_techrep::sNormal(msMfc);
  // Only the first part counts for the id: P1 and P2 with D1 give "P1_D1". Without parts it is
  // msMfc alone, and with an empty msMfc the underscore is dropped.
  if (mvParts.empty()) msRefId = msMfc;
  else msRefId = mvParts.front().msPnr + (msMfc.empty() ? std::wstring() : L"_" + msMfc);
}

SIdentPart* CTagIdentno::pAddPart(const std::wstring& pnr) {
  mvParts.push_back(SIdentPart{pnr, {}});
  return &mvParts.back();
}
