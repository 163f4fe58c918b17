// Maintenance planning: inspection definitions, task definitions or time
// limits as its cascade, the support items of every preliminary-requirements
// element and the equipment links.
#include <string>
#include <vector>

#include "module/mod_internal.h"
#include "module/mod_types.h"
#include "tags/tag_proc.h"
#include "xml/node.h"

CModSched::CModSched() = default;
CModSched::~CModSched() = default;

void CModSched::ParseCascade(const CXmlNode& typeElement) {
  if (!typeElement) return;
  CTagElement* root = const_cast<CTagElement*>(pGetRoot());
  const auto hasChild = [&](unsigned entry) {
    const std::wstring& name = CTag::rsGet(CTag::eName(entry), mpCFileHead);
    return !name.empty() && typeElement.selectSingleNode(name);
  };
  if (hasChild(69))
    AddCasc(typeElement, CTag::eName(69), root, 0, eXREFPara, mCascade.mvp, true);
  else if (hasChild(70))
    AddCasc(typeElement, CTag::eName(70), root, 0, eXREFPara, mCascade.mvp, true);
  else if (hasChild(72))
    AddCascRec(typeElement, CTag::eName(71), CTag::eName(390), root, 0, std::wstring(), eXREFPara, mCascade.mvp);
}

void CModSched::ParseExtended(const CXmlNode& typeElement) {
  if (!typeElement) return;
  for (const CXmlNode& prelreqs : typeElement.selectNodes(L".//" + CTag::rsGet(CTag::eName(221), mpCFileHead)))
    for (const auto& [group, item] : pressel_mod::kSuSuSpaGroups)
      ParseSuSuSpa(prelreqs, CTag::eName(group), CTag::eName(item), mvpSuSuSpa);
  ParseIPCLink(typeElement, CTag::eName(243), mvpIPCLink);
}

void CModSched::CheckExternExtended() {
  std::vector<CTagIPCLink*> items = pressel_mod::vPlain(mvpSuSuSpa);
  CheckIPCLinks(items);
  std::vector<CTagIPCLink*> links = pressel_mod::vPlain(mvpIPCLink);
  CheckIPCLinks(links);
}

void CModSched::WriteExtended(CXmlDocument document, CXmlNode node) {
  WriteCascs(document, node, mCascade.mvp);
  WriteSuSuSpa(document, node, pressel_mod::vPlain(mvpSuSuSpa));
}

// The support items are neither persisted nor listed.
void CModSched::PersistExtended(CDBTabs& tables, DWORD id) {
  SIPCKeys keys;
  PersistIPCLinks(tables, uGetDBFileID(), uGetDBActID(id), pressel_mod::vPlain(mvpIPCLink), keys);
}
