// The vxlink elements and states of the references of a module's body.
#include <set>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "output/annot_common.h"
#include "output/annot_steps.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"
#include "xml/element_index.h"

namespace pressel_output_links {

using pressel_annot::rsVX;

// What a cross reference's vxlink shows of its target.
struct SLinkData {
  std::wstring sKind;
  std::wstring sNumber;
  std::wstring sTitle;
  std::wstring sHotspot;
  std::wstring sPage;
  std::wstring sFigure;
};

void SetIfNotEmpty(CXmlNode& element, unsigned id, const std::wstring& value) {
  if (!value.empty()) element.SetAttribute(rsVX(id), value);
}

bool oIsGraphicOrSheet(const CTagElement& element) {
  return element.eGetType() == eTagFigGraph || element.eGetType() == eTagSheet;
}

// The target's values for a hotspot reference; false (and the internal-log
// line) when no rule applies.
bool oHotspotLinkData(const CMod& module, const CTagXREF& xref, CTagElement& target, SLinkData& data) {
  if (target.eGetXREFType() == eXREFFigure && !xref.msTarget.empty()) {
    data.sKind = target.rsGetName();
    data.sNumber = target.sGetLinkNum();
    data.sTitle = target.sGetLinkTitle();
    data.sHotspot = xref.msTarget;
    data.sFigure = target.rsGetVXId();
    return true;
  }
  if (oIsGraphicOrSheet(target) && !xref.msTarget.empty()) {
    module.GetFigDataByChild(&target, data.sKind, data.sNumber, data.sTitle, data.sPage, data.sFigure);
    data.sHotspot = xref.msTarget;
    return true;
  }
  CTagElement* graphic = target.pGetParentTagElement();
  CTagElement* figure = graphic != nullptr ? graphic->pGetParentTagElement() : nullptr;
  if (target.eGetXREFType() == eXREFHotspot && figure != nullptr) {
    data.sKind = figure->rsGetName();
    data.sNumber = figure->sGetLinkNum();
    data.sTitle = figure->sGetLinkTitle();
    data.sHotspot = target.sGetLinkNum();
    data.sFigure = figure->rsGetVXId();
    return true;
  }
  CPubMainBase::gmVXInternalLog.WritePubLine(module.rsGetDMC(),
                                             sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kXREFHotspotNotImplementedType, target.rsGetName()));
  return false;
}

// The reference elements to repository items, the attribute of their
// number, and whether they stand beside the body in the content (the
// references to the repository's applicabilities) rather than in it.
struct SRepositoryReference {
  const wchar_t* pReference;
  const wchar_t* pNumber;
  bool oBesideBody;
};
constexpr SRepositoryReference kRepositoryReferences[] = {
    {L"controlIndicatorRef", L"controlIndicatorNumber", false},
    {L"functionalItemRef", L"functionalItemNumber", false},
    {L"circuitBreakerRef", L"circuitBreakerNumber", false},
    {L"zoneRef", L"zoneNumber", false},
    {L"accessPointRef", L"accessPointNumber", false},
    {L"toolRef", L"toolNumber", false},
    {L"applicRef", L"applicIdentValue", true},
};

// A vxlink with the name and shown number of the item each reference means,
// found in the run's repositories.
void WriteRepositoryItemLinks(const CPubDataSet* set, CXmlDocument document, const CXmlNode& body) {
  if (set == nullptr) return;
  // The references in the body, found in one walk: the links added below
  // change nothing of which elements they are.
  std::vector<std::wstring> inBody;
  for (const SRepositoryReference& kind : kRepositoryReferences)
    if (!kind.oBesideBody) inBody.emplace_back(kind.pReference);
  const CXmlElementIndex index = body ? CXmlElementIndex(body, inBody) : CXmlElementIndex();
  for (const SRepositoryReference& kind : kRepositoryReferences) {
    const CXmlNode scope = kind.oBesideBody ? body.parentNode() : body;
    if (!scope) continue;
    const CXmlNodeList references =
        kind.oBesideBody ? pressel_annot::vSelectDescendants(scope, kind.pReference) : index.list(kind.pReference);
    for (const CXmlNode& node : references) {
      const SRepositoryItem* item = set->pFindRepositoryItem(kind.pReference, node.sGetAttribute(kind.pNumber));
      if (item == nullptr) continue;
      CXmlNode link = pXMLInsertFirstChild(document, node, rsVX(10));
      link.SetAttribute(rsVX(11), kind.pReference);
      SetIfNotEmpty(link, 12, item->sNumber);
      SetIfNotEmpty(link, 13, item->sName);
    }
  }
}

// A vxlink in the part reference of each item of a parts list with the name
// of the part the run's parts repositories hold and a copy of its
// `partSpec` entry (without its identifiers), whose data the parts list prints
// where the item gives none; a part no repository holds, whose item has no
// description of its own (in either form of the generation's vocabulary), is
// named once per module (36881).
void WritePartLinks(const CPubDataSet* set, CXmlDocument document, const CXmlNode& body, const CFileHead* head) {
  if (set == nullptr) return;
  std::set<std::wstring> named;
  const std::wstring& description = CTag::rsGet(CTag::eRelPath(33), head);
  for (const CXmlNode& part : pressel_annot::vSelectDescendants(body, L"itemSeqNumber")) {
    CXmlNode node = part.selectSingleNode(L"partRef");
    if (!node) continue;
    const std::wstring number = sTrimBlanks(node.sGetAttribute(L"partNumberValue"), true);
    const std::wstring maker = sTrimBlanks(node.sGetAttribute(L"manufacturerCodeValue"), true);
    const SRepositoryItem* item = set->pFindRepositoryItem(L"partRef", sPartItemKey(number, maker));
    if (item == nullptr) {
      if (!number.empty() && (description.empty() || !part.selectSingleNode(description)) &&
          named.insert(sPartItemKey(number, maker)).second)
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kPartsListPartMakerNo, number, maker);
      continue;
    }
    CXmlNode link = pXMLInsertFirstChild(document, node, rsVX(10));
    link.SetAttribute(rsVX(11), L"partRef");
    SetIfNotEmpty(link, 13, item->sName);
    CXmlDocument source = pCXMLCreateInstanceW();
    if (item->sSpec.empty() || !source.loadXML(item->sSpec) || !source.documentElement()) continue;
    CXmlNode copy = link.appendChild(document.importNode(source.documentElement(), true));
    for (CXmlNode element : copy.selectNodes(L"descendant-or-self::*[@id]")) element.RemoveAttribute(L"id");
  }
}

}  // namespace pressel_output_links

void CMod::GetFigDataByChild(const CTagElement* child, std::wstring& name, std::wstring& number,
                             std::wstring& title, std::wstring& sheet, std::wstring& figureVXId) const {
  CTagElement* figure = child != nullptr ? child->pGetParentTagElement() : nullptr;
  if (figure == nullptr) return;
  name = figure->rsGetName();
  number = figure->sGetLinkNum();
  title = figure->sGetLinkTitle();
  figureVXId = figure->rsGetVXId();
  if (child->eGetType() == eTagSheet) {
    sheet = static_cast<const CTagSheet*>(child)->msSheetNo;
  } else if (child->eGetType() == eTagFigGraph) {
    if (const CTagSheet* own = static_cast<const CTagFigGraph*>(child)->pGetSibSheet()) sheet = own->msSheetNo;
  }
}

void CMod::Write_vxlink(CXmlDocument document, const CXmlNode& body) {
  using pressel_annot::rsName;
  using pressel_annot::vSelectDescendants;
  using pressel_output_links::SetIfNotEmpty;
  const CFileHead* head = mpCFileHead;
  const std::wstring& vxid = pressel_annot::rsVX(0);
  const std::wstring& vxstate = pressel_annot::rsVX(8);
  const std::wstring& vxlink = pressel_annot::rsVX(10);
  const bool preview = pressel_annot::oIsRunPrvwHTML(mpRun) || pressel_annot::oIsRunPrvwIETD(mpRun);

  // Cross references.
  for (CXmlNode node : vSelectDescendants(body, rsName(head, 179))) {
    const auto* xref = dynamic_cast<const CTagXREF*>(pGetTagElementByVXId(sXMLGetAttrib(node, vxid)));
    if (xref == nullptr) continue;
    if (xref->miCheckState == 2 || xref->miCheckState == 1) {
      node.SetAttribute(vxstate, xref->miCheckState == 2 ? L"defect" : L"unavail");
      continue;
    }
    if (pressel_annot::oIsRunFM(mpRun)) continue;
    auto found = mmapIDs.find(xref->msRefId);
    if (found == mmapIDs.end() || found->second == nullptr) continue;
    CTagElement& target = *found->second;
    pressel_output_links::SLinkData data;
    if (xref->meTargetType == eXREFHotspot) {
      pressel_output_links::oHotspotLinkData(*this, *xref, target, data);
    } else if (pressel_output_links::oIsGraphicOrSheet(target)) {
      GetFigDataByChild(&target, data.sKind, data.sNumber, data.sTitle, data.sPage, data.sFigure);
    } else {
      data.sKind = CTag::rsGetXREFType(xref->meTargetType, head);
      data.sNumber = target.sGetLinkNum();
      data.sTitle = target.sGetLinkTitle();
    }
    CXmlNode link = pXMLInsertFirstChild(document, node, vxlink);
    link.SetAttribute(pressel_annot::rsVX(11), data.sKind);
    SetIfNotEmpty(link, 12, data.sNumber);
    SetIfNotEmpty(link, 13, data.sTitle);
    SetIfNotEmpty(link, 14, data.sHotspot);
    SetIfNotEmpty(link, 15, data.sPage);
    link.SetAttribute(pressel_annot::rsVX(16), xref->msTargetText);
    link.SetAttribute(pressel_annot::rsVX(18), target.rsGetVXId());
    SetIfNotEmpty(link, 19, data.sFigure);
  }

  // References to modules, and the required modules of the older vocabulary.
  for (const CXmlNode& node : vSelectDescendants(body, rsName(head, 186))) WriteRexDM(document, node);
  for (const CXmlNode& node : vSelectDescendants(body, rsName(head, 188))) WriteRexDM(document, node);

  // Stock numbers.
  for (CXmlNode node : vSelectDescendants(body, rsName(head, 258))) {
    const auto* nsn = dynamic_cast<const CTagNSN*>(pGetTagElementByVXId(sXMLGetAttrib(node, vxid)));
    if (nsn != nullptr && nsn->oErrFlagIsNSNINVALID()) node.SetAttribute(vxstate, L"defect");
  }

  // Catalogue sequence number references.
  const unsigned long major = head != nullptr ? head->uGetSchemaMajor() : 0;
  for (CXmlNode node : vSelectDescendants(body, rsName(head, 190))) {
    if (major >= 4) node.SetAttribute(pressel_annot::rsVX(26), CTag::sParseCSN(node, true, head));
    const auto* ref = dynamic_cast<const CTagCSNRef*>(pGetTagElementByVXId(sXMLGetAttrib(node, vxid)));
    if (ref == nullptr) continue;
    if (ref->muLinkState == 2) {
      node.SetAttribute(vxstate, L"defect");
    } else if (ref->muLinkState == 3) {
      node.SetAttribute(vxstate, L"ambig");
    } else if (ref->muLinkState == 1 || preview) {
      node.SetAttribute(vxstate, L"unavail");
    }
  }

  // References to the items of issue-4 repositories: the item's name and number.
  if (major >= 4) {
    const CPubDataSet* set = mpRun != nullptr ? mpRun->pCGetDataSet() : nullptr;
    pressel_output_links::WriteRepositoryItemLinks(set, document, body);
    pressel_output_links::WritePartLinks(set, document, body, head);
  }

  // Repository references (schema majors 2 and 3).
  if (major != 2 && major != 3) return;
  const std::wstring& union_ = rsName(head, 130);
  if (union_.empty()) return;
  CPubDataSet* set = mpRun != nullptr ? mpRun->pCGetDataSet() : nullptr;
  for (CXmlNode node : body.selectNodes(union_)) {
    const auto* ref = dynamic_cast<const CTagTRRef*>(pGetTagElementByVXId(sXMLGetAttrib(node, vxid)));
    if (ref == nullptr) continue;
    if (ref->meLinkState == 2) {
      node.SetAttribute(vxstate, L"defect");
      continue;
    }
    if (ref->meLinkState == 1 || preview) {
      node.SetAttribute(vxstate, L"unavail");
      continue;
    }
    const CModTechRep* repository = set != nullptr ? set->pCFindTRID(ref->msRefId, ref->eGetType()) : nullptr;
    if (repository == nullptr) continue;
    CTagTechRep* item = pressel_annot::pCGetTRInfoById(*repository, ref->msRefId);
    if (item == nullptr) continue;
    CXmlNode link = pXMLInsertFirstChild(document, node, vxlink);
    link.SetAttribute(pressel_annot::rsVX(11), node.sBaseName());
    SetIfNotEmpty(link, 12, item->msLinkNum);
    SetIfNotEmpty(link, 13, item->sGetLinkTitle());
  }
}
