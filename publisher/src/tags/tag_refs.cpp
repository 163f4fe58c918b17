/*
 * Builds the objects of reference elements from their XML nodes, taking attribute names and paths
 * from CTag for the file head of the module. CTagRexDM does the most: it reads its code, forms a
 * key from it, looks up the target in the data set of the run and records the outcome in
 * miLinkState. Its oTargetsPlaceholder can later turn a reference that has a code into one to a
 * placeholder page. The other constructors mainly read texts, though CTagCSNRef can also write to
 * its node.
 */
#include "tags/tag_refs.h"

#include "fundel/strings.h"
#include "database/database.h"
#include "helpers/dm_key.h"
#include "tags/tag_data_set.h"
#include "tags/tag_module.h"
#include "pressel/run_query.h"
#include "pressel/tag.h"
#include "xml/node.h"

namespace pressel_tag_refs {
const std::wstring& rsName(const ITagModule* module, unsigned id) {
  return CTag::rsGet(CTag::eName(id), module->pGetFileHead());
}
// The attribute of the generation's name; empty when the generation has none.
std::wstring sAttr(const ITagModule* module, const CXmlNode& node, unsigned id) {
  const std::wstring& name = rsName(module, id);
  return name.empty() ? std::wstring() : node.sGetAttribute(name);
}
std::wstring sCorrected(const ITagModule* module, const CXmlNode& node, unsigned id) {
  std::wstring text = sAttr(module, node, id);
  CorrectTextForDB(text);
  return text;
}
// Takes the first node the relative path selects; without a path for this file head, or without
// such a node, the text is empty.
std::wstring sPathText(const ITagModule* module, const CXmlNode& node, unsigned id) {
  const std::wstring& path = CTag::rsGet(CTag::eRelPath(id), module->pGetFileHead());
  const CXmlNode found = path.empty() ? CXmlNode() : node.selectSingleNode(path);
  std::wstring text = found ? found.sText() : std::wstring();
  CorrectTextForDB(text);
  return text;
}
}  // namespace pressel_tag_refs

CTagXREF::CTagXREF(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  using pressel_tag_refs::sCorrected;
  meTargetType = CTag::eGetXREFType(pressel_tag_refs::sAttr(module, node, 181), module->pGetFileHead(), eXREFNone);
  msRefId = sCorrected(module, node, 180);
  msTarget = sCorrected(module, node, 182);
  msDestTitle = sCorrected(module, node, 183);
  msPreText = sCorrected(module, node, 184);
  msPostText = sCorrected(module, node, 185);
  msText = node.sText();
  CorrectTextForDB(msText);
}

CTagXREF::CTagXREF(ITagModule* module, eXREFType type, const std::wstring& refId)
    : CTagElement(module, pressel_tag_refs::rsName(module, 179)), meTargetType(type), msRefId(refId) {
  // This id comes from the caller and not through sCorrected, so it gets the same correction here
  // to stay comparable with ids read from nodes.
  CorrectTextForDB(msRefId);
}

CTagRexDM::CTagRexDM(ITagModule* module, const CXmlNode& node, bool resolve) : CTagElement(module, node) {
  using pressel_tag_refs::sCorrected;
  const CFileHead* head = module->pGetFileHead();
  const std::wstring& codePath = CTag::rsGet(CTag::eRelPath(37), head);
  mpDmc = codePath.empty() ? nullptr : CDmc::pCCreate(node.selectSingleNode(codePath));
  msTarget = sCorrected(module, node, 187);
  msTechName = pressel_tag_refs::sPathText(module, node, 27);
  msInfoName = pressel_tag_refs::sPathText(module, node, 28);
  msApplicRef = pressel_tag_refs::sAttr(module, node, 6);
  // Without a code there is no key to look up: msDMKey stays empty and the target null. The titles
  // and msApplicRef are read before this point and are filled even then.
  if (!mpDmc) {
    miLinkState = 2;
    return;
  }
  msDMKey = sMakeDMKeyOfRef(mpDmc->rsGetDMC(), node, head);
  // An unresolved reference keeps state 0 with a null target, so state 0 alone does not prove that
  // mpTargetMod is set.
  if (!resolve) return;
  CPubMainBase* run = module->pGetRun();
  ITagDataSet* dataSet = pCTagDataSetOf(run);
  const bool pursue = module->eGetTypeTag() == 66 || (run != nullptr && run->oIsRefPursuit());
  mpTargetMod = dataSet != nullptr ? dataSet->pCFindOrAddReferenced(msDMKey, mpDmc->rsGetDMC(), pursue) : nullptr;
  // A run without a data set ends here too, with the same state as a target that was not found.
  if (mpTargetMod == nullptr) miLinkState = 1;
}

CTagRexDM::~CTagRexDM() = default;

// Success is remembered in moPlaceholder, and later calls return true at once whatever set they
// pass. A call that returns false leaves the reference unchanged.
bool CTagRexDM::oTargetsPlaceholder(const ITagDataSet* set) {
  if (moPlaceholder) return true;
  std::wstring techName, infoName;
  // A cited module that cannot be read, or one of a type that is not
  // printed: both have their placeholder page.
  if (miLinkState == 2 || set == nullptr || !set->oHasPlaceholder(rsGetDMC(), techName, infoName)) return false;
  // Titles the reference leaves out are the placeholder's.
  if (msTechName.empty() && msInfoName.empty()) {
    // The titles are taken only as a pair: if the reference gives just one of them, the other
    // stays empty.
    msTechName = std::move(techName);
    msInfoName = std::move(infoName);
  }
  mpTargetMod = nullptr;
  mpTargetElem = nullptr;
  miLinkState = 0;
  moPlaceholder = true;
  return true;
}

std::string CTagRexDM::sGetLinkStateText() const {
  switch (miLinkState) {
    case 0: return "normal";
    case 1: return "unavail";
    case 2: return "defect";
    case 4: return "targunav";
    case 5: return "unused";
    case 6: return "deleted";
    default: return std::string();
  }
}

CTagCSNRef::CTagCSNRef(ITagModule* module, const CXmlNode& node, bool registration)
    : CTagElement(module, node, registration) {
  msCSN = CTag::sParseCSN(node, true, module->pGetFileHead());
  if (module->pGetRun() != nullptr && module->pGetRun()->oIsMandantQOR()) {
    TrimBlanksLeft(msCSN);
    // The parameter is const, so the attribute is set through a copy, which is a handle to the
    // same element.
    CXmlNode(node).SetAttribute(CTag::rsGet(CTag::eVXName(26)), msCSN);
  }
  msISN = pressel_tag_refs::sCorrected(module, node, 192);
  msIPP = pressel_tag_refs::sCorrected(module, node, 193);
}

CTagIPPRef::CTagIPPRef(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node), msIPP(pressel_tag_refs::sCorrected(module, node, 193)) {}

// Kind 0 reads entry 381, every other value entry 383.
CTagRefWaCa::CTagRefWaCa(ITagModule* module, const CXmlNode& node, unsigned char kind)
    : CTagElement(module, node), msIdentNo(pressel_tag_refs::sAttr(module, node, kind == 0 ? 381 : 383)), muKind(kind) {}
