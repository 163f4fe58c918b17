// The IPC module's checks: hotspots linked to CSNs by item number, the parts
// data of every CSN and item, and the provisioning projects its links name.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "library/message_ids.h"
#include "module/mod_ipc_internal.h"
#include "module/mod_types.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"

namespace pressel_mod_ipc_checks {
bool oIsMandantPLV(const CPubMainBase* run) { return run != nullptr && run->oIsMandantPLV(); }
bool oIsMandantQOR(const CPubMainBase* run) { return run != nullptr && run->oIsMandantQOR(); }

// An item number, callout or hotspot name as they are compared: without the
// blanks around it and its leading zeros ("004" and "4" alike), in capitals.
std::wstring sCallout(const std::wstring& text) { return sTrimZeros(sToUpper(sTrimBlanks(text, true))); }

// Whether the CSN stands in the figure at the position (counted from 0): its
// figure number is that position's, or it gives none.
bool oInFigure(const CTagCSN& csn, std::size_t position) {
  if (csn.msFigure.empty() || !oIsNumber(csn.msFigure)) return true;
  return sTrimZeros(csn.msFigure) == std::to_wstring(position + 1);
}

// Whether a figure of the CSN's figure number (every figure, when it gives
// none or no figure has it) has a hotspot of its callout.
bool oHasCallout(const CTagCSN& csn, const std::vector<std::set<std::wstring>>& callouts) {
  const std::wstring item = sCallout(csn.msItem);
  bool numbered = false;
  for (std::size_t i = 0; i < callouts.size(); ++i) {
    if (csn.msFigure.empty() || !oInFigure(csn, i)) continue;
    numbered = true;
    if (callouts[i].count(item) != 0) return true;
  }
  if (numbered) return false;
  for (const std::set<std::wstring>& names : callouts)
    if (names.count(item) != 0) return true;
  return false;
}
}  // namespace pressel_mod_ipc_checks

void CModIPC::LinkHotspots(const CTagFigure& figure, std::size_t position) {
  using pressel_mod_ipc::sLabel;
  using pressel_mod_ipc_checks::sCallout;
  std::map<std::wstring, CTagCSN*> cache;
  for (const std::unique_ptr<CTagFigGraph>& graphic : figure.rvGetFigGraphs()) {
    for (const std::unique_ptr<CTagHotspot>& hotspot : graphic->rvGetHotspots()) {
      const std::wstring name = sCallout(hotspot->msApsName);
      if (name.empty()) continue;
      CTagCSN* taken = nullptr;
      if (const auto cached = cache.find(name); cached != cache.end()) {
        taken = cached->second;
      } else {
        for (CTagCSN* csn : mvpCCSNs) {
          if (sCallout(csn->msItem) != name || !pressel_mod_ipc_checks::oInFigure(*csn, position)) continue;
          if (taken == nullptr) {
            taken = csn;
            cache.emplace(name, csn);
            continue;
          }
          rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kCSNItemUsedMultipleTimes, sLabel(taken->msCSN), taken->msItem);
          break;
        }
      }
      hotspot->mpCCSN = taken;
    }
  }
}

void CModIPC::CheckInternExtended() {
  CMessage& hub = rCGetMsgInst();
  const CTagFigure* figure = rvGetFigures().empty() ? nullptr : rvGetFigures()[0];
  if (figure == nullptr) hub.Write(MSG_DEBUG, pressel_msg::kDataModuleDoesNotContain);
  std::vector<std::set<std::wstring>> callouts;
  for (std::size_t i = 0; i < rvGetFigures().size(); ++i) {
    const CTagFigure* each = rvGetFigures()[i];
    callouts.emplace_back();
    if (each == nullptr) continue;
    LinkHotspots(*each, i);
    for (const std::unique_ptr<CTagFigGraph>& graphic : each->rvGetFigGraphs())
      for (const std::unique_ptr<CTagHotspot>& hotspot : graphic->rvGetHotspots())
        if (!hotspot->msApsName.empty()) callouts.back().insert(pressel_mod_ipc_checks::sCallout(hotspot->msApsName));
  }
  if (rsGetIPPN().empty()) hub.Write(MSG_WARN, pressel_msg::kIPCModuleIPPAttributeIPPN);
  if (mvpCCSNs.empty()) hub.Write(MSG_WARN, pressel_msg::kIPCContainsNoCSNs);
  DWORD missingCSNs = 0;
  for (CTagCSN* csn : mvpCCSNs) CheckCSN(*csn, figure, callouts, missingCSNs);
  if (missingCSNs > 0) hub.Write(MSG_ERROR, pressel_msg::kMissingCSNAttributes, std::to_wstring(missingCSNs));
}

void CModIPC::CheckCSN(CTagCSN& csn, const CTagFigure* figure, const std::vector<std::set<std::wstring>>& callouts,
                       DWORD& missingCSNs) {
  using namespace pressel_mod_ipc_checks;
  using pressel_mod_ipc::sLabel;
  CMessage& hub = rCGetMsgInst();
  const std::wstring label = sLabel(csn.msCSN);
  const bool qor = oIsMandantQOR(mpRun);
  if (csn.msCSN.empty()) {
    ++missingCSNs;
  } else if (oIsMandantPLV(mpRun)) {
    const std::size_t length = csn.msCSN.size();
    const std::wstring& mandator = mpRun->rsGetMandator();
    if (length <= 12)
      hub.Write(MSG_WARN, pressel_msg::kCSNNotDefinedLength13, csn.msCSN, mandator);
    else if (length == 14 || length == 15)
      hub.Write(MSG_WARN, pressel_msg::kCSNNotDefinedLength16, csn.msCSN, mandator);
    else if (length > 16)
      hub.Write(MSG_WARN, pressel_msg::kCSNLongerThan16Characters, csn.msCSN, mandator);
  } else if (qor && mmapCSNMulti.count(sCSNKey(csn.msCSN)) != 0) {
    hub.Write(MSG_CORRECTION, pressel_msg::kIPPCSNSameCSNUsed, sLabel(rsGetIPPN()), csn.msCSN);
  }

  if (csn.msIndenture.empty())
    hub.Write(MSG_ERROR, pressel_msg::kCSNNoIndentureInformation, label);
  else if (csn.msIndenture.size() != 1 || csn.msIndenture[0] < L'1' || csn.msIndenture[0] > L'9')
    hub.Write(MSG_ERROR, pressel_msg::kCSNInvalidIndentureInformationAccording, label, csn.msIndenture);

  bool hotspot = false;
  if (figure != nullptr) {
    if (!csn.msItem.empty())
      hotspot = oHasCallout(csn, callouts);
    else
      hub.Write(MSG_ERROR, pressel_msg::kCSNNoItemNumber, label);
  }

  if ((!qor || oIsFirstOfKey(&csn)) && !csn.mvpISNs.empty() && sToUpper(csn.mvpISNs.front()->msISN) != L"00A")
    hub.Write(MSG_WARN, pressel_msg::kCSNFirstISNNot00A, label);

  const std::wstring& nilPath = CTag::rsGet(CTag::eRelPath(35), mpCFileHead);
  const std::wstring& isnName = pressel_mod_ipc::rsName(251, mpCFileHead);
  DWORD missingISNs = 0;
  for (const std::unique_ptr<CTagISN>& isn : csn.mvpISNs) {
    if (isn->msISN.empty()) ++missingISNs;
    if (!isn->msMFC.empty() && (isn->msMFC.size() != 5 || !oIsAlphaUpperNum(isn->msMFC)))
      hub.Write(MSG_ERROR, pressel_msg::kValueMFCNotSpecified, isnName, isn->msMFC);
    if (!csn.msItem.empty()) {
      if (!isn->msNotIllustrated.empty() && hotspot) {
        hub.Write(MSG_CORRECTION, pressel_msg::kCSNItemNILFieldNeedless, label, csn.msItem);
        isn->msNotIllustrated.clear();
        AddCorrection(isn->rsGetVXId(), eCorrText, nilPath, std::wstring());
      } else if (isn->msNotIllustrated.empty() && !hotspot) {
        if (figure != nullptr) hub.Write(MSG_CORRECTION, pressel_msg::kCSNItemNILFieldMissing, label, csn.msItem);
        isn->msNotIllustrated = L"-";
        AddCorrection(isn->rsGetVXId(), eCorrText, nilPath, L"-");
      }
    }
    if (const CTagNSN* nsn = isn->pGetNSN()) {
      const std::wstring isnLabel = sLabel(isn->msISN);
      if (nsn->oErrFlagIsNSNNONE())
        hub.Write(MSG_WARN, pressel_msg::kCSNISNNSNEmpty, label, isnLabel);
      else if (nsn->oErrFlagIsNSNPARTSMISSING())
        hub.Write(MSG_ERROR, pressel_msg::kCSNISNNSNIncomplete, label, isnLabel);
      else if (nsn->oErrFlagIsNSNMULTI())
        hub.Write(MSG_WARN, pressel_msg::kCSNISNNSNDefinedMultiple, label, isnLabel);
    }
  }
  if (missingISNs > 0) {
    if (csn.mvpISNs.size() >= 2)
      hub.Write(MSG_ERROR, pressel_msg::kCSNMissingISNAttributes, label, std::to_wstring(missingISNs));
    else
      hub.Write(MSG_WARN, pressel_msg::kCSNISNAttributeMissing, label);
  }
}

void CModIPC::CheckExternExtended() {
  const CPubDataSet* dataSet = pressel_mod_ipc::pRunDataSet(mpRun);
  for (const CTagIPCLink* link : mvpCIPCLinks) {
    for (const std::unique_ptr<CTagIPPRef>& ref : link->rvGetIPPRefs()) {
      if (ref->msIPP.empty())
        ref->muLinkState = 2;
      else if (dataSet == nullptr || dataSet->pvFindIPPN(ref->msIPP) == nullptr)
        ref->muLinkState = 1;
    }
  }
}
