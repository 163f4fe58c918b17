// Fault reporting and fault isolation: faults and isolation steps as
// cascades, parts-data links, support items, the answers of isolation steps
// with their checks and their links in the output, and the link rows.
#include <string>
#include <vector>

#include "fundel/messages.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod_internal.h"
#include "module/mod_types.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_proc.h"
#include "tags/tag_table.h"
#include "xml/node.h"

namespace pressel_mod_fault {
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }

// The outermost cascade reached from the element (itself when a cascade)
// climbing while the enclosing object is a cascade; null without one.
const CTagElement* pOutermostCascade(const CTagElement* element) {
  const CTagElement* outermost = element->eGetType() == eTagCascade ? element : nullptr;
  for (const CTagElement* up = element->pGetParentTagElement(); up != nullptr && up->eGetType() == eTagCascade;
       up = up->pGetParentTagElement())
    outermost = up;
  return outermost;
}
}  // namespace pressel_mod_fault

CModFault::CModFault() = default;
CModFault::~CModFault() = default;

void CModFault::ParseCascade(const CXmlNode& typeElement) {
  if (!typeElement) return;
  const std::wstring name = typeElement.sBaseName();
  if (name == CTag::rsGet(CTag::eRelPath(60), mpCFileHead))
    AddCasc(typeElement, CTag::eName(55), const_cast<CTagElement*>(pGetRoot()), 0, eXREFPara, mCascade.mvp, false);
  else if (name == CTag::rsGet(CTag::eRelPath(61), mpCFileHead))
    AddCasc(typeElement, CTag::eName(60), nullptr, 0, eXREFStep, mCascade.mvp, true);
}

void CModFault::ParseExtended(const CXmlNode& typeElement) {
  using pressel_mod_fault::rsName;
  moFaultIsolation = typeElement && typeElement.sBaseName() == CTag::rsGet(CTag::eRelPath(61), mpCFileHead);
  if (!typeElement) return;
  if (!moFaultIsolation) {
    ParseIPCLink(typeElement, CTag::eName(241), mvpIPCLink);
    ParseIPCLink(typeElement, CTag::eName(242), mvpIPCLink);
    return;
  }
  if (const CXmlNode prelreqs = typeElement.selectSingleNode(L".//" + rsName(221, mpCFileHead)))
    for (const auto& [group, item] : pressel_mod::kSuSuSpaGroups)
      ParseSuSuSpa(prelreqs, CTag::eName(group), CTag::eName(item), mvpSuSuSpa);
  const std::wstring& choices = rsName(68, mpCFileHead);
  for (const CXmlNode& answer : typeElement.selectNodes(L".//" + rsName(66, mpCFileHead)))
    for (const CXmlNode& choice : answer.selectNodes(choices)) {
      auto* made = new CTagAnswer(this, choice);
      mvpAnswer.push_back(made);
      made->SetParentCascade(this, choice);
    }
}

void CModFault::CheckInternExtended() {
  const bool sameProcedure = mpCFileHead != nullptr && mpCFileHead->uGetSchemaMajor() > 1;
  for (CTagAnswer* answer : mvpAnswer) {
    if (answer->msNextActionRef.empty()) {
      answer->muLinkState = 2;
      continue;
    }
    const CTagElement* target = pGetTagElementById(answer->msNextActionRef);
    if (target == nullptr) {
      answer->muLinkState = 1;
      continue;
    }
    if (!sameProcedure) continue;
    const CTagElement* from = pressel_mod_fault::pOutermostCascade(answer);
    const CTagElement* to = pressel_mod_fault::pOutermostCascade(target);
    if (from != nullptr && to != nullptr && from != to)
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kSourceDestinationInstructionNotContained, target->rsGetName(), answer->msNextActionRef);
  }
}

void CModFault::CheckExternExtended() {
  std::vector<CTagIPCLink*> items = pressel_mod::vPlain(mvpSuSuSpa);
  CheckIPCLinks(items);
  std::vector<CTagIPCLink*> links = pressel_mod::vPlain(mvpIPCLink);
  CheckIPCLinks(links);
}

void CModFault::WriteExtended(CXmlDocument document, CXmlNode node) {
  using pressel_mod_fault::rsName;
  WriteCascs(document, node, mCascade.mvp);
  WriteSuSuSpa(document, node, pressel_mod::vPlain(mvpSuSuSpa));
  const std::wstring& vxidName = CTag::rsGet(CTag::eVXName(0));
  const std::wstring& stateName = CTag::rsGet(CTag::eVXName(8));
  const std::wstring& choices = rsName(68, mpCFileHead);
  for (const CXmlNode& answer : node.selectNodes(L".//" + rsName(66, mpCFileHead)))
    for (CXmlNode choice : answer.selectNodes(choices)) {
      const auto* known = dynamic_cast<const CTagAnswer*>(pGetTagElementByVXId(choice.sGetAttribute(vxidName)));
      if (known == nullptr) continue;
      if (known->muLinkState == 2)
        choice.SetAttribute(stateName, L"defect");
      else if (known->muLinkState == 1)
        choice.SetAttribute(stateName, L"unavail");
      else
        WriteAnswerLink(document, choice, *known);
    }
}

void CModFault::WriteAnswerLink(CXmlDocument& document, CXmlNode element, const CTagAnswer& answer) {
  const CTagElement* found = pGetTagElementById(answer.msNextActionRef);
  // Without the check's link state a missing target is unavailable all the same.
  if (found == nullptr) {
    element.SetAttribute(CTag::rsGet(CTag::eVXName(8)), L"unavail");
    return;
  }
  CTagElement* target = pGetTagElementByVXIdNotConst(found->rsGetVXId());
  if (target == nullptr) target = const_cast<CTagElement*>(found);
  std::wstring number, title;
  switch (target->eGetType()) {
    case eTagCascade:
    case eTagTable:
    case eTagFigure:
      number = target->sGetLinkNum();
      title = target->sGetLinkTitle();
      break;
    case eTagMedia: {
      const auto* media = static_cast<const CTagMedia*>(target);
      number = std::to_wstring(media->uGetMedNum());
      title = media->rsGetTitle();
      break;
    }
    default:
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kFaultModuleItNotPossible, target->rsGetName(), target->rsGetId());
      if (mpCFileHead != nullptr)
        CPubMainBase::gmVXInternalLog.WritePubLine(
            pressel_mod::sLogCode(*mpCFileHead),
            sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kFaultModuleItNotPossible, target->rsGetName(), target->rsGetId()));
      return;
  }
  CXmlNode link = pXMLInsertFirstChild(document, element, CTag::rsGet(CTag::eVXName(10)));
  link.SetAttribute(CTag::rsGet(CTag::eVXName(11)), target->rsGetName());
  if (!number.empty()) link.SetAttribute(CTag::rsGet(CTag::eVXName(12)), number);
  if (!title.empty()) link.SetAttribute(CTag::rsGet(CTag::eVXName(13)), title);
}

void CModFault::PersistExtended(CDBTabs& tables, DWORD id) {
  SIPCKeys keys;
  PersistIPCLinks(tables, uGetDBFileID(), uGetDBActID(id), pressel_mod::vPlain(mvpIPCLink), keys);
}
