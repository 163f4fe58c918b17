// References to other modules, inside the module (cross references), to
// warnings and cautions and to technical repository items.
#include "checks/check_shared.h"
#include "checks/check_steps.h"
#include "dataset/data_set.h"
#include "fundel/strings.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"

namespace pressel_check_refs {
// States shared by the checks below: miCheckState of cross references, miLinkState and meLinkState
// of the others. CheckXREFs and CheckFigure compare with the bare numbers 1 and 2, so these two
// values cannot change alone.
constexpr int kUnavail = 1;
constexpr int kDefect = 2;
// The module was found, but not the element in it that the reference points at.
constexpr int kTargUnav = 4;
// An entry of the reference list that no reference in the content answers to.
constexpr int kUnused = 5;
constexpr int kDeleted = 6;

bool oRefPursuit(const CPubMainBase* run) { return run != nullptr && run->oIsRefPursuit(); }

CPubDataSet* pDataSet(CPubMainBase* run) { return run != nullptr ? run->pCGetDataSet() : nullptr; }

const std::wstring& rsCode(const CTagRexDM& ref) {
  // Static, because the function returns a reference and a local string would be gone by then.
  static const std::wstring empty;
  return ref.mpDmc != nullptr ? ref.mpDmc->rsGetDMC() : empty;
}

// Whether a reference of the module's issue names its hotspot by the
// hotspot's name (issues 1 and 2); issue 4 points at the hotspot's id
// alone, so the name the engine adds for its output is no correction of
// the data.
bool oStatesHotspotName(const CFileHead* head) { return CTag::uGetSchemaMajor(head) < 4; }

// A module without a file head counts as not deleted.
bool oIsDeleted(const CMod& module) {
  return module.pGetFileHead() != nullptr && module.pGetFileHead()->eGetIssType() == eIssDeleted;
}

std::wstring sParentName(const CTagElement& element) {
  const CTagElement* parent = element.pGetParentTagElement();
  return parent != nullptr ? sToUpper(parent->rsGetName()) : std::wstring();
}

// Fills an empty title of the reference from the target, or reports a
// different one (errorId). Returns nothing; the fill is recorded.
void CheckRefTitle(CMod& module, CTagRexDM& ref, std::wstring& title, const std::wstring& target, unsigned path,
                   DWORD differsId, eMessageType differsType) {
  // The title is the reference's own field, so filling it changes the reference. With both titles
  // empty nothing happens; a title that is there is never overwritten, only compared.
  if (title.empty()) {
    if (target.empty()) return;
    title = target;
    module.AddCorrection(ref.rsGetVXId(), CMod::eCorrAddPath, CTag::rsGet(CTag::eRelPath(path), module.pGetFileHead()),
                         target);
  } else if (!pressel_checks::oIsSameText(title, target, pressel_checks::kWhiteSpacePattern)) {
    rCGetMsgInst().Write(differsType, MsgId{differsId}, ref.msDMKey);
  }
}

// The vocabulary entry naming a repository reference kind; 0 for others.
unsigned uTRRefName(eTagType type) {
  // For example, type 47 gives entry 131. A type not listed gives 0, which CheckTRRefs takes as
  // the sign to write an empty name instead of looking one up.
  switch (static_cast<int>(type)) {
    case 47: return 131;
    case 48: return 133;
    case 49: return 136;
    case 50: return 138;
    case 51: return 141;
    case 52: return 143;
    case 54: return 145;
    case 55: return 146;
    case 56: return 147;
    case 57: return 150;
    case 58: return 153;
    default: return 0;
  }
}
}  // namespace pressel_check_refs

// A hotspot counts as present if either source has it: the graphic file, or the hotspot elements
// the module states for the graphic. A missing or defective file is no answer yet, it only leaves
// the decision to the elements. A null graphic gives false, which lets CheckXREF pass a sheet's
// graphic without testing it.
bool CMod::oCheckHSInGraphic(const CTagXREF* xref, const CTagFigGraph* graphic) const {
  if (xref == nullptr || graphic == nullptr) return false;
  if (const CPubDataSet* set = pressel_check_refs::pDataSet(mpRun)) {
    const CGraph* hotspots = set->pCFindGraphHS(rsGetEntiFile(graphic->rsGetICN()));
    if (hotspots != nullptr && !hotspots->oIsDefect() && pressel_checks::oGraphHotspotExists(*hotspots, xref->msTarget))
      return true;
  }
  for (const std::unique_ptr<CTagHotspot>& hotspot : graphic->rvGetHotspots())
    if (hotspot->msApsName == xref->msTarget) return true;
  return false;
}

void CMod::CorrectXREFTypes() { CorrectXREFTypes(pressel_checks::vModXREFs(*this)); }

void CMod::CorrectXREFTypes(const std::vector<CTagXREF*>& xrefs) {
  for (CTagXREF* xref : xrefs)
    if (xref != nullptr) CorrectXREFType(*xref);
}

// Settles what kind of target the reference has, going by the element its id leads to rather than
// by the stated type. CheckXREF and CheckFigure read the type, target and state left here, so they
// rely on this having run first.
void CMod::CorrectXREFType(CTagXREF& xref) {
  using namespace pressel_check_refs;
  CMessage& hub = rCGetMsgInst();
  const CFileHead* head = mpCFileHead;
  if (xref.msRefId.empty()) {
    const std::wstring& text = CTag::rsGetXREFType(xref.meTargetType, head);
    // The type may have no name to show; dashes then keep the message readable.
    hub.Write(MSG_ERROR, pressel_msg::kXREFTypeNoXrefid, text.empty() ? std::wstring(L"---") : text);
    xref.miCheckState = kDefect;
    return;
  }
  const CTagElement* target = pGetTagElementById(xref.msRefId);
  if (target == nullptr) {
    hub.Write(MSG_WARN, pressel_msg::kXREFXrefidTargetUnknown, xref.msRefId);
    xref.miCheckState = kUnavail;
    return;
  }
  // Set before the early returns below, so a reference whose type is left alone has its target
  // text too.
  xref.msTargetText = pressel_checks::sGetTargetTagName(head, target);
  const eTagType kind = target->eGetType();
  if (xref.msTarget.empty()) {
    const CTagElement* parent = xref.pGetParentTagElement();
    // Only references in a legend are filled this early: the legend check compares their target
    // with hotspot names. Other references to a hotspot get the name in CheckXREF.
    if (kind == eTagHotspot && parent != nullptr &&
        (parent->eGetType() == eTagLegTerm || parent->eGetType() == eTagLegDef)) {
      const std::wstring& apsName = static_cast<const CTagHotspot*>(target)->msApsName;
      xref.msTarget = apsName;
      AddCorrection(xref.rsGetVXId(), eCorrAttr, CTag::rsGet(CTag::eName(182), head), apsName);
      if (oStatesHotspotName(head)) hub.Write(MSG_CORRECTION, pressel_msg::kXREFXrefidAttributeTargetContainsNo, xref.msRefId, apsName, sParentName(xref));
    }
  } else if (xref.meTargetType == eXREFHotspot &&
             (kind == eTagHotspot || kind == eTagFigure || kind == eTagSheet || kind == eTagFigGraph)) {
    // A hotspot reference may point at a figure, sheet or graphic and name the hotspot in its
    // target. Taking the type from the element would lose that meaning, so the stated type stays.
    return;
  }
  eXREFType required = target->eGetXREFType();
  // An element without a reference type of its own is still a valid target and is referred to as
  // "other".
  if (required == eXREFNone) required = eXREFOther;
  if (required == xref.meTargetType) return;
  const std::wstring& newText = CTag::rsGetXREFType(required, head);
  // Issue 4 makes the type optional: one the reference leaves out is the
  // engine's to add; only a type the data states wrongly is corrected aloud.
  if (xref.meTargetType != eXREFNone || CTag::uGetSchemaMajor(head) < 4)
    hub.Write(MSG_CORRECTION, pressel_msg::kXREFXrefidWrongTypeCorrected, xref.msRefId, CTag::rsGetXREFType(xref.meTargetType, head), newText,
              target->rsGetName());
  // Assigned after the message, which quotes the old type. The correction is recorded even where
  // the message is left out.
  xref.meTargetType = required;
  AddCorrection(xref.rsGetVXId(), eCorrAttr, CTag::rsGet(CTag::eName(181), head), newText);
}

void CMod::CheckXREFs() { CheckXREFs(pressel_checks::vModXREFs(*this)); }

void CMod::CheckXREFs(const std::vector<CTagXREF*>& xrefs) {
  // References marked unavailable or defective already have their message and are not checked a
  // second time.
  for (CTagXREF* xref : xrefs)
    if (xref != nullptr && xref->miCheckState != 1 && xref->miCheckState != 2) CheckXREF(*xref);
}

void CMod::CheckXREF(CTagXREF& xref) {
  using namespace pressel_check_refs;
  CMessage& hub = rCGetMsgInst();
  const CTagElement* target = pGetTagElementById(xref.msRefId);
  // No message here, as CorrectXREFType reports unknown ids.
  if (target == nullptr) return;
  const eTagType kind = target->eGetType();
  const std::wstring& targetName = CTag::rsGet(CTag::eName(182), mpCFileHead);
  if (kind == eTagFigure || kind == eTagSheet || kind == eTagFigGraph) {
    // A hotspot reference to a figure, sheet or graphic finds its hotspot by name, so the name is
    // required and must exist there. For a reference of another type the name has no use and is
    // cleared.
    if (xref.meTargetType == eXREFHotspot) {
      if (xref.msTarget.empty()) {
        hub.Write(MSG_ERROR, pressel_msg::kFigureAttributeTargetMissingXREF, xref.msRefId);
        xref.miCheckState = kDefect;
        return;
      }
      bool found = false;
      if (kind == eTagFigure) {
        // One graphic with the hotspot is enough for the whole figure, and the search stops there.
        // The single equals sign is meant: the result is stored and tested at once.
        for (const auto& graphic : static_cast<const CTagFigure*>(target)->rvGetFigGraphs())
          if ((found = oCheckHSInGraphic(&xref, graphic.get()))) break;
      } else if (kind == eTagSheet) {
        found = oCheckHSInGraphic(&xref, static_cast<const CTagSheet*>(target)->mpCFigGraph);
      } else {
        found = oCheckHSInGraphic(&xref, static_cast<const CTagFigGraph*>(target));
      }
      if (found) {
        // Replaces the tag name of the figure, since the reader is led to a hotspot inside it.
        xref.msTargetText = L"hotspot";
      } else {
        hub.Write(MSG_ERROR, pressel_msg::kXREFTypeHotspotLinkingFigure, xref.msRefId, xref.msTarget);
        xref.miCheckState = kUnavail;
      }
    } else if (!xref.msTarget.empty()) {
      hub.Write(MSG_CORRECTION, pressel_msg::kXREFXrefidAttributeTargetIgnored, xref.msRefId, xref.msTarget);
      // Cleared after the message, which still quotes the ignored name; the correction records the
      // empty value.
      xref.msTarget.clear();
      AddCorrection(xref.rsGetVXId(), eCorrAttr, targetName, std::wstring());
    }
  } else if (kind == eTagHotspot) {
    // The hotspot the id leads to decides the name. If the reference says "A1" and the hotspot is
    // called "B2", the target becomes "B2" with a message. An empty target is filled, and equal
    // names return without a correction.
    const std::wstring& apsName = static_cast<const CTagHotspot*>(target)->msApsName;
    if (xref.msTarget.empty()) {
      if (oStatesHotspotName(mpCFileHead)) hub.Write(MSG_CORRECTION, pressel_msg::kXREFXrefidAttributeTargetContainsNo, xref.msRefId, apsName, sParentName(xref));
    }
    else if (xref.msTarget != apsName)
      hub.Write(MSG_CORRECTION, pressel_msg::kXREFXrefidAttributeTargetContains, xref.msRefId, xref.msTarget, apsName, sParentName(xref));
    else
      return;
    xref.msTarget = apsName;
    AddCorrection(xref.rsGetVXId(), eCorrAttr, targetName, apsName);
  }
}

void CMod::CheckRefDMs() { CheckRefDMs(pressel_checks::vModRexDMs(*this)); }

// Settles the link state of each reference to a module. CheckREFS reads these states and target
// pointers from the content's references, so it has to come after this. With pursuit on, a target
// that cannot be found is an error instead of a warning.
void CMod::CheckRefDMs(const std::vector<CTagRexDM*>& refs) {
  using namespace pressel_check_refs;
  CMessage& hub = rCGetMsgInst();
  const bool pursuit = oRefPursuit(mpRun);
  std::set<std::wstring> reported;
  DWORD defects = 0;
  for (CTagRexDM* item : refs) {
    if (item == nullptr) continue;
    CTagRexDM& ref = *item;
    if (ref.oTargetsPlaceholder(pCTagDataSetOf(mpRun))) continue;
    if (ref.miLinkState == kUnavail) {
      // The set keeps a module already marked unavailable from being reported at each place that
      // refers to it: five references with one code give one message.
      if (reported.insert(rsCode(ref)).second)
        hub.Write(pursuit ? MSG_ERROR : MSG_WARN, pursuit ? pressel_msg::kReferencedDataModuleCouldNot : pressel_msg::kReferencedDataModuleNotAvailable, ref.msDMKey);
      continue;
    }
    if (ref.miLinkState == kDefect) {
      // Defective references are only counted, and one warning after the loop gives the number.
      ++defects;
      continue;
    }
    CMod* target = ref.mpTargetMod;
    if (target == nullptr) {
      hub.Write(pursuit ? MSG_ERROR : MSG_WARN, pursuit ? pressel_msg::kModuleCouldNotFoundPublication : pressel_msg::kModuleNotAvailablePublication, ref.msDMKey);
      // The state is stored as well as reported, so that CheckREFS can pass it on to the matching
      // entry.
      ref.miLinkState = kUnavail;
      continue;
    }
    if (target == this) {
      // Only a warning: the reference goes on to the checks of its target id and titles like any
      // other.
      hub.Write(MSG_WARN, pressel_msg::kDataModuleReferencesItself);
    } else if (oIsDeleted(*target)) {
      hub.Write(MSG_WARN, pressel_msg::kModuleDeletedPublication, ref.msDMKey);
      ref.miLinkState = kDeleted;
      continue;
    } else if (!target->oIsParsed()) {
      // A module that was not parsed offers no elements or titles to compare with, so the
      // reference is counted as defective.
      ref.miLinkState = kDefect;
      ++defects;
      continue;
    }
    if (target->eGetTypeTag() == 71) hub.Write(MSG_WARN, pressel_msg::kDataModuleReferencesWiringData);
    if (!ref.msTarget.empty()) {
      const CTagElement* element = target->pGetTagElementById(ref.msTarget);
      if (element == nullptr) {
        hub.Write(MSG_ERROR, pressel_msg::kTargetDataModuleIDCould, ref.msDMKey, ref.msTarget);
        // No jump to the next reference here: the module itself was found, so its titles are still
        // compared.
        ref.miLinkState = kTargUnav;
      } else {
        // The search by id gives a const element, while the reference keeps a changeable one; it
        // is fetched again by its internal id.
        ref.mpTargetElem = target->pGetTagElementByVXIdNotConst(element->rsGetVXId());
        ref.msTargetText = pressel_checks::sGetTargetTagName(target->pGetFileHead(), element);
      }
    }
    // The same comparison as in CheckREFS, but as an error and under other message numbers.
    CheckRefTitle(*this, ref, ref.msTechName, target->rsGetTechname(), 27, 36170, MSG_ERROR);
    CheckRefTitle(*this, ref, ref.msInfoName, target->rsGetInfoname(), 28, 36169, MSG_ERROR);
    // Two opposite cases. A target of another type that is part of a container should not be
    // referred to from outside, though the container itself may name its parts. A target that is a
    // container is only noted when this module belongs to that very container.
    if (target->rsGetTypeTag() != CTag::rsGet(CTag::eRelPath(66), target->pGetFileHead())) {
      if (!oIsContainer() && target->oIsInContainer()) hub.Write(MSG_ERROR, pressel_msg::kReferencedDataModulePartContainer, ref.msDMKey);
    } else if (oIsInContainer() && target->eGetTypeTag() == 66 && target == pCGetModInContainer()) {
      hub.Write(MSG_WARN, pressel_msg::kDataModuleContainerModuleReferences);
    }
  }
  if (defects > 0) hub.Write(MSG_WARN, pressel_msg::kRefDMValidTargetDefinitionMissing, std::to_wstring(defects));
}

void CMod::CheckREFS() { CheckREFS(pressel_checks::vModContRefDMs(*this), pressel_checks::vModRexDMs(*this)); }

// Matches the entries of the reference list with the references used in the content. An entry
// takes its state from its match, and one without a match is reported as unused.
void CMod::CheckREFS(const std::vector<CTagRexDM*>& entries, const std::vector<CTagRexDM*>& content) {
  using namespace pressel_check_refs;
  CMessage& hub = rCGetMsgInst();
  const CFileList* files = mpRun != nullptr ? mpRun->pCGetFileList() : nullptr;
  // Gives null without a file list or when the list does not know the key.
  const auto headOf = [files](const CTagRexDM& ref) -> const CFileHead* {
    return files != nullptr ? files->pCFindByDMC(ref.msDMKey) : nullptr;
  };
  DWORD defects = 0;
  for (CTagRexDM* item : entries) {
    if (item == nullptr) continue;
    CTagRexDM& entry = *item;
    // An entry without a module code cannot be matched at all, so it is made defective and counted
    // with the rest.
    if (entry.miLinkState == kDefect || rsCode(entry).empty()) {
      entry.miLinkState = kDefect;
      ++defects;
      continue;
    }
    if (entry.oTargetsPlaceholder(pCTagDataSetOf(mpRun))) continue;
    const CFileHead* head = headOf(entry);
    const CTagRexDM* match = nullptr;
    for (const CTagRexDM* c : content) {
      if (c == nullptr || c->miLinkState == kDefect) continue;
      const CFileHead* other = headOf(*c);
      // When the entry's file is known, the file heads are compared, so two references match if
      // they lead to the same file. When it is unknown, the other must be unknown too and the
      // codes equal.
      const bool same = head != nullptr ? head == other : other == nullptr && rsCode(*c) == rsCode(entry);
      // An entry without a target fits a reference to any place in the module. An entry with
      // target "T1" needs a reference with "T1"; one to the module as a whole does not do.
      if (same && (entry.msTarget.empty() || entry.msTarget == c->msTarget)) {
        match = c;
        break;
      }
    }
    if (match == nullptr) {
      hub.Write(MSG_WARN, pressel_msg::kContentREFSRefdmDataModule, entry.msDMKey);
      entry.miLinkState = kUnused;
      continue;
    }
    const CMod* target = match->mpTargetMod;
    if (target == nullptr) {
      if (match->miLinkState == kDefect) {
        entry.miLinkState = kDefect;
        ++defects;
      } else if (match->miLinkState == kUnavail) {
        // Taken over without a message, as the reference in the content is the one that gets
        // reported.
        entry.miLinkState = kUnavail;
      }
    } else if (oIsDeleted(*target)) {
      entry.miLinkState = kDeleted;
    } else {
      CheckRefTitle(*this, entry, entry.msTechName, target->rsGetTechname(), 27, 36440, MSG_WARN);
      CheckRefTitle(*this, entry, entry.msInfoName, target->rsGetInfoname(), 28, 36439, MSG_WARN);
    }
  }
  if (defects > 0) hub.Write(MSG_WARN, pressel_msg::kContentREFSRefDMValidTarget, std::to_wstring(defects));
}

void CMod::CheckRefWaCa() { CheckRefWaCa(pressel_checks::vModRefWaCas(*this)); }

void CMod::CheckRefWaCa(const std::vector<CTagRefWaCa*>& refs) {
  const CPubDataSet* set = pressel_check_refs::pDataSet(mpRun);
  for (const CTagRefWaCa* ref : refs) {
    if (ref == nullptr) continue;
    const bool warning = ref->muKind == 1;
    // Kind 1 is looked up among the warnings, any other kind among the cautions. Without a data
    // set the result is empty, so each reference is reported as having no target.
    const std::wstring found = set == nullptr                 ? std::wstring()
                               : warning ? set->rsFindWarning(ref->msIdentNo)
                                         : set->rsFindCaution(ref->msIdentNo);
    if (found.empty())
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kReferencesUnavailableTargetID, CTag::rsGet(CTag::eName(warning ? 382 : 380), mpCFileHead),
                           ref->msIdentNo);
  }
}

void CMod::CheckTRRefs() { CheckTRRefs(pressel_checks::vModTRRefs(*this)); }

void CMod::CheckTRRefs(const std::vector<CTagTRRef*>& refs) {
  using namespace pressel_check_refs;
  CMessage& hub = rCGetMsgInst();
  const CPubDataSet* set = pDataSet(mpRun);
  const bool hasData = set != nullptr && set->oHasTR();
  const bool pursuit = oRefPursuit(mpRun);
  // Said once for the module. The references are then marked unavailable below without a message
  // for each.
  if (!hasData && !refs.empty()) hub.Write(MSG_WARN, pressel_msg::kPublicationContainsNoTechrepData);
  DWORD defects = 0;
  for (CTagTRRef* ref : refs) {
    if (ref == nullptr) continue;
    // Without an id there is nothing to look up, so the reference joins the defective ones in the
    // count.
    if (ref->msRefId.empty()) ref->meLinkState = kDefect;
    if (ref->meLinkState == kDefect) {
      ++defects;
      continue;
    }
    if (!hasData) {
      ref->meLinkState = kUnavail;
      continue;
    }
    const eTagType type = ref->eGetType();
    const CTagElement* parent = ref->pGetParentTagElement();
    // This kind is not looked up when it stands inside an element of type 55; its state stays as
    // it was.
    if (type == eTagMfc && parent != nullptr && static_cast<int>(parent->eGetType()) == 55) continue;
    // The data set needs no null test here, because hasData is true only when there is one.
    if (set->pCFindTRID(ref->msRefId, type) != nullptr) continue;
    const unsigned name = uTRRefName(type);
    hub.Write(pursuit ? MSG_ERROR : MSG_WARN, pursuit ? pressel_msg::kTechRepIDCouldNotFound : pressel_msg::kTechRepIDNotAvailablePublication, ref->msRefId,
              name != 0 ? CTag::rsGet(CTag::eName(name), mpCFileHead) : std::wstring());
    ref->meLinkState = kUnavail;
  }
  if (defects > 0) hub.Write(MSG_WARN, pressel_msg::kTechnicalRepositoryReferenceValidTarget, std::to_wstring(defects));
}
