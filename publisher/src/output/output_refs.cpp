// The states and vxlink elements of module references, and the warnings and
// cautions of the repositories put into a module.
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/paths.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "output/annot_common.h"
#include "output/output_annotations.h"
#include "pressel/run_query.h"
#include "tags/tag_refs.h"
#include "toc/toc_ivz.h"

namespace pressel_output_refs {
// The vxstate text of a link state that gets one (1, 2, 4, 5, 6); else empty.
std::wstring sStateText(const CTagRexDM& ref) {
  return ref.miLinkState == 0 || ref.miLinkState == 3 ? std::wstring() : sToWString(ref.sGetLinkStateText());
}

// The module the reference names: the one it was resolved to, else (a
// reference only listed is not resolved) the data set's module of its key.
const CMod* pTargetOf(CPubMainBase* run, const CTagRexDM& ref) {
  if (ref.mpTargetMod != nullptr) return ref.mpTargetMod;
  const CPubDataSet* set = run != nullptr ? run->pCGetDataSet() : nullptr;
  return set != nullptr && !ref.msDMKey.empty() ? set->pCFindModuleByDMC(ref.msDMKey) : nullptr;
}
}  // namespace pressel_output_refs

void CMod::WriteRefs(const CXmlNode& content) {
  const std::wstring& vxid = pressel_annot::rsVX(0);
  const bool viewerPreview = pressel_annot::oIsRunPrvwIETD(mpRun);
  for (CXmlNode node : pressel_annot::vSelectDescendants(content, pressel_annot::rsName(mpCFileHead, 186))) {
    const auto* ref = dynamic_cast<const CTagRexDM*>(pGetTagElementByVXId(sXMLGetAttrib(node, vxid)));
    if (ref == nullptr) continue;
    // A viewer preview passes over unavailable references and marks the rest.
    if (viewerPreview && ref->miLinkState == 1) continue;
    const std::wstring state = pressel_output_refs::sStateText(*ref);
    if (!state.empty()) node.SetAttribute(pressel_annot::rsVX(8), state);
  }
}

void CMod::WriteRexDM(CXmlDocument document, const CXmlNode& reference) {
  using pressel_annot::rsVX;
  const auto* ref = dynamic_cast<const CTagRexDM*>(pGetTagElementByVXId(sXMLGetAttrib(reference, rsVX(0))));
  if (ref == nullptr) return;
  if (pressel_annot::oIsRunPrvwIETD(mpRun) && ref->miLinkState == 1) return;
  const std::wstring state = pressel_output_refs::sStateText(*ref);
  if (!state.empty()) {
    CXmlNode(reference).SetAttribute(rsVX(8), state);
    return;
  }
  CXmlNode link = pXMLInsertFirstChild(document, reference, rsVX(10));
  link.SetAttribute(rsVX(11), pressel_annot::rsName(mpCFileHead, 186));
  const CMod* targetModule = pressel_output_refs::pTargetOf(mpRun, *ref);
  if (targetModule != nullptr && !targetModule->rsGetTocNum().empty()) {
    link.SetAttribute(rsVX(12), targetModule->rsGetTocNum());
    // The target's file, whose print pages a list of modules links to.
    if (const CFileHead* target = targetModule->pGetFileHead()) {
      std::wstring name;
      SplitPath(target->rsGetFile(), nullptr, &name);
      link.SetAttribute(rsVX(4), name);
    }
  }
  if (ref->oIsPlaceholderTarget()) {
    // The placeholder page of a cited module that cannot be read: its file,
    // and the reference's own titles where it gives them.
    link.SetAttribute(rsVX(4), sToWString(pressel_toc::sPlaceholderName(ref->rsGetDMC())));
    if (ref->msTechName.empty() && ref->msInfoName.empty()) return;
  }
  // The reference's own titles, else its target's.
  const std::wstring& tech =
      ref->msTechName.empty() && targetModule != nullptr ? targetModule->rsGetTechname() : ref->msTechName;
  const std::wstring& info =
      ref->msInfoName.empty() && targetModule != nullptr ? targetModule->rsGetInfoname() : ref->msInfoName;
  link.SetAttribute(rsVX(13), tech + L" - " + info);
  link.SetAttribute(rsVX(20), tech);
  link.SetAttribute(rsVX(21), info);
  if (ref->mpTargetElem == nullptr) return;
  link.SetAttribute(rsVX(16), ref->msTargetText);
  const std::wstring number = ref->mpTargetElem->sGetLinkNum();
  if (!number.empty()) link.SetAttribute(rsVX(17), number);
}

void CMod::WriteRefsList(CXmlDocument document, const CXmlNode& refs) {
  using pressel_annot::rsVX;
  for (const CXmlNode& node : pressel_annot::vSelectDescendants(refs, pressel_annot::rsName(mpCFileHead, 186))) {
    WriteRexDM(document, node);
    const auto* ref = dynamic_cast<const CTagRexDM*>(pGetTagElementByVXId(sXMLGetAttrib(node, rsVX(0))));
    if (ref == nullptr || node.selectSingleNode(rsVX(10))) continue;
    // The reference's own titles, else its target's.
    const CMod* found = pressel_output_refs::pTargetOf(mpRun, *ref);
    if (found == nullptr) continue;
    const CMod& target = *found;
    const std::wstring& tech = ref->msTechName.empty() ? target.rsGetTechname() : ref->msTechName;
    const std::wstring& info = ref->msInfoName.empty() ? target.rsGetInfoname() : ref->msInfoName;
    CXmlNode reference(node);
    if (!tech.empty()) reference.SetAttribute(rsVX(20), tech);
    if (!info.empty()) reference.SetAttribute(rsVX(21), info);
  }
}

void CMod::WriteRefWaCa(CXmlDocument document, const CXmlNode& content) {
  using pressel_annot::rsName;
  const CFileHead* head = mpCFileHead;
  const std::wstring& refsName = rsName(head, 379);
  if (refsName.empty()) return;
  CXmlNode refs = content.selectSingleNode(refsName);
  if (!refs) return;
  // The references, in document order, through their element objects.
  std::vector<const CTagRefWaCa*> references;
  for (CXmlNode child = pXMLGetFirstChildW(refs); child; child = pXMLGetNextSiblingW(child))
    if (const auto* ref = dynamic_cast<const CTagRefWaCa*>(pGetTagElementByVXId(sXMLGetAttrib(child, pressel_annot::rsVX(0)))))
      references.push_back(ref);
  if (references.empty()) return;

  CXmlNode container = content.selectSingleNode(rsName(head, 376));
  CXmlNode anchor;
  if (!container)
    container = pXMLInsertBefore(document, refs, rsName(head, 376));
  else
    anchor = container.selectSingleNode(rsName(head, 377));
  const CPubDataSet* set = mpRun != nullptr ? mpRun->pCGetDataSet() : nullptr;
  for (const CTagRefWaCa* ref : references) {
    const bool warning = ref->muKind == 1;
    if (set == nullptr) break;
    const std::wstring& text = warning ? set->rsFindWarning(ref->msIdentNo) : set->rsFindCaution(ref->msIdentNo);
    if (text.empty()) continue;
    CXmlNode inserted = InsertWaCaSpec(container, container, anchor, text, CTag::eName(warning ? 388 : 386),
                                       CTag::eName(warning ? 378 : 377), CTag::eName(warning ? 389 : 387), warning,
                                       head, ref->msIdentNo);
    // The module cites the text (safety requirements, steps) by the id of its reference.
    if (inserted && !ref->rsGetId().empty()) inserted.SetAttribute(CTag::rsGet(CTag::eName(3), head), ref->rsGetId());
  }
  CXmlNode(content).removeChild(refs);
}
