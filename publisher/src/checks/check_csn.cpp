// References to catalogue sequence numbers against the run's parts data.
#include "checks/check_steps.h"
#include "dataset/data_set.h"
#include "fundel/strings.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "pressel/run_query.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"

void CMod::CheckCSNRefs(bool schema1) { CheckCSNRefs(pressel_checks::vModCSNRefs(*this), schema1); }

// Resolves each reference to its catalogue module and records the outcome in muLinkState: 1 if
// there is no parts data or no target, 2 if the CSN is missing or the ISN is missing or not found,
// 3 if the IPP stays open. A reference that passes keeps the state it came with.
void CMod::CheckCSNRefs(const std::vector<CTagCSNRef*>& refs, bool schema1) {
  CMessage& hub = rCGetMsgInst();
  CPubDataSet* set = mpRun != nullptr ? mpRun->pCGetDataSet() : nullptr;
  const bool empty = set == nullptr || set->oHasNoCSNs();
  const bool pursuit = mpRun != nullptr && mpRun->oIsRefPursuit();
  const eMessageType missingType = pursuit ? MSG_ERROR : MSG_WARN;
  if (empty && !refs.empty()) hub.Write(MSG_WARN, pressel_msg::kPublicationContainsNoSparePart);
  DWORD ambiguous = 0;
  for (CTagCSNRef* item : refs) {
    if (item == nullptr) continue;
    CTagCSNRef& ref = *item;
    // Without parts data one message covers the whole list, and each reference is only marked.
    // Past this point set is not null.
    if (empty) {
      ref.muLinkState = 1;
      continue;
    }
    if (ref.msCSN.empty()) {
      hub.Write(MSG_ERROR, pressel_msg::kCsnrefTargetDefinitionCSNMissing);
      ref.muLinkState = 2;
      continue;
    }
    // The lookup below can fill in ipp, so it works on a copy, and the reference keeps its written
    // value unless a correction is made.
    std::wstring ipp = ref.msIPP;
    std::wstring own;
    if (oIsIpc()) {
      // In an IPC module with its own IPPN, an empty IPP is reported here unless the schema is 1,
      // and the later step that fills it in is skipped.
      own = pressel_checks::sIPCOwnIPPN(static_cast<const CModIPC&>(*this));
      if (!own.empty()) {
        if (ref.msIPP.empty() && !schema1) hub.Write(MSG_WARN, pressel_msg::kCSNRefRefcsnRefippEmpty, ref.msCSN);
      } else if (!ref.msIPP.empty()) {
        hub.Write(MSG_WARN, pressel_msg::kCSNRefRefcsnDefinitionRefippWithin, ref.msCSN, ref.msIPP);
      }
    }
    const CTagElement* parent = ref.pGetParentTagElement();
    ref.oCheckRefCSN(mpRun, parent != nullptr ? sToUpper(parent->rsGetName()) : std::wstring(), MSG_WARN, false);
    // A CTL link: the container location of the item it sits in.
    const bool ctl = parent != nullptr && parent->eGetType() == eTagISN &&
                     static_cast<const CTagISN*>(parent)->mpCTLRef == &ref;
    CModIPC* target = set->pCFindCSNIPPNotConst(ref.msCSN, ipp);
    if (target == nullptr) {
      if (ipp == L"***") {
        // Each such reference gets a warning here, and the count gives one closing error after the
        // loop.
        ++ambiguous;
        ref.muLinkState = 3;
        hub.Write(MSG_WARN, pressel_msg::kCSNRefRefcsnDefinitionRefippMissingNo, ref.msCSN);
      } else {
        hub.Write(missingType, ctl ? pressel_msg::kCTLLinkRefcsnTargetDoes : pressel_msg::kCSNRefRefcsnTargetDoesNot, ref.msCSN);
        ref.muLinkState = 1;
      }
      continue;
    }
    // The IPP found by the lookup is written into the reference only when references are pursued;
    // otherwise its absence is just reported.
    if (own.empty() && ref.msIPP.empty()) {
      if (ipp.empty() || !pursuit) {
        hub.Write(MSG_WARN, pressel_msg::kCSNRefRefcsnDefinitionRefippMissing36263, ref.msCSN);
      } else {
        // Set before the message and the correction record, since both read the new value from the
        // reference.
        ref.msIPP = ipp;
        hub.Write(MSG_CORRECTION, pressel_msg::kCSNRefRefcsnDefinitionRefippMissing, ref.msCSN, ref.msIPP);
        AddCorrection(ref.rsGetVXId(), eCorrAttr, CTag::rsGet(CTag::eName(193), mpCFileHead), ref.msIPP);
      }
    }
    if (ref.msISN.empty()) {
      // Searches with ipp, as the reference's own IPP may still be empty. Exactly one ISN settles
      // the matter and leaves the link state alone; none or several are an error.
      const std::vector<std::wstring> isns = pressel_checks::vIPCItemISNs(*target, ref.msCSN, ipp);
      if (isns.size() == 1) {
        hub.Write(MSG_DEBUG, ctl ? pressel_msg::kCTLLinkRefcsnDefinitionRefisn : pressel_msg::kCSNRefRefcsnDefinitionRefisnMissing, ref.msCSN, isns.front());
      } else {
        hub.Write(MSG_ERROR, ctl ? pressel_msg::kCTLLinkRefcsnDefinitionRefisnMissing : pressel_msg::kCSNRefRefcsnDefinitionRefisnMissingCannot, ref.msCSN);
        ref.muLinkState = 2;
      }
    } else if (!pressel_checks::oIPCHasCSNISN(*target, ref.msCSN, ref.msISN)) {
      hub.Write(missingType, ctl ? pressel_msg::kCTLLinkRefcsnRefisnTarget : pressel_msg::kCSNRefRefcsnRefisnTargetDoes, ref.msCSN, ref.msISN);
      ref.muLinkState = 2;
    }
  }
  if (ambiguous > 0) hub.Write(MSG_ERROR, pressel_msg::kCsnrefTargetIPPMissing, std::to_wstring(ambiguous));
}

// Checks the parts data held by each link at error level, not as warnings. The label is empty if
// the link's type has no entry in the name table.
void CMod::CheckIPCLinks(std::vector<CTagIPCLink*>& links) {
  const unsigned long major = CTag::uGetSchemaMajor(mpCFileHead);
  for (CTagIPCLink* link : links) {
    if (link == nullptr) continue;
    const auto found = gmIPCItemNames.find(link->eGetType());
    const std::wstring label = found != gmIPCItemNames.end() ? found->second : std::wstring();
    for (CTagCSNRef* ref : link->rvGetCSNRefs())
      if (ref != nullptr) ref->oCheckRefCSN(mpRun, label, MSG_ERROR, true);
    for (const std::unique_ptr<CTagNSN>& nsn : link->rvGetNSNs())
      if (nsn) nsn->oReportErrFlags(mpRun, label, MSG_ERROR);
    // Only identification numbers are examined here; the cast passes over other kinds of
    // reference.
    for (CTagTRRef* ref : link->rvGetTRRefs())
      if (auto* identno = dynamic_cast<CTagIdentno*>(ref)) identno->oCheckMfcPnr(mpRun, label, true, true, false, major, MSG_ERROR);
  }
}
