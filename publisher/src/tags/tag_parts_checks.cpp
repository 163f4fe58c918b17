// The checks of parts-data references against the run's registries.
#include "fundel/text_tests.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "tags/tag_data_set.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"

bool CTagNSN::oReportErrFlags(CPubMainBase* run, const std::wstring& context, eMessageType type) const {
  CMessage& hub = rCGetMsgInst();
  bool result = false;
  if (oErrFlagIsNSNNONE()) {
    hub.Write(type, pressel_msg::kNSNEmpty, context);
    result = true;
  } else if (oErrFlagIsNSNPARTSMISSING()) {
    hub.Write(type, pressel_msg::kNSNIncomplete, context, msNSN);
    result = true;
  } else if (oErrFlagIsNSNMULTI()) {
    hub.Write(MSG_WARN, pressel_msg::kNSNDefinedMultipleTimesAttribute, context, msNSN);
  } else {
    const ITagDataSet* dataSet = pCTagDataSetOf(run);
    if (dataSet == nullptr || !dataSet->oHasCSNNSN(msNSN)) hub.Write(MSG_WARN, pressel_msg::kNSNMissingPartData, context, msNSN);
  }
  if (!msNSN.empty() && oErrFlagIsNSNINVALID()) {
    hub.Write(type, pressel_msg::kNSNSyntaxInvalid, context, msNSN);
    return true;
  }
  return result;
}

bool CTagCSNRef::oCheckRefCSN(CPubMainBase* run, const std::wstring& context, eMessageType type,
                              bool checkExists) const {
  CMessage& hub = rCGetMsgInst();
  if (run != nullptr && run->oIsMandantPLV()) {
    const std::size_t length = msCSN.size();
    const DWORD id = length < 13 ? 36713 : length == 14 || length == 15 ? 36714 : length > 16 ? 36715 : 0;
    if (id != 0) hub.Write(type, MsgId{id}, context, msCSN, run->rsGetMandator());
  }
  if (checkExists) {
    const ITagDataSet* dataSet = pCTagDataSetOf(run);
    std::wstring ipp = msIPP;
    if (dataSet == nullptr || !dataSet->oHasCSNIPP(msCSN, ipp)) hub.Write(MSG_WARN, pressel_msg::kReferencedCSNNotPartInput, context, msCSN);
  }
  return false;
}

bool CTagIdentno::oCheckMfcPnr(CPubMainBase* run, const std::wstring& context, bool stateOnEmpty, bool stateOnMissing,
                               bool lenient, unsigned long schemaMajor, eMessageType type) {
  CMessage& hub = rCGetMsgInst();
  bool result = false;
  if (!msMfc.empty() && !(msMfc.size() == 5 && oIsAlphaUpperNum(msMfc))) {
    hub.Write(type, pressel_msg::kValueMFCNotSpecified, context, msMfc);
    result = true;
  }
  const bool skip = lenient && schemaMajor == 1;
  const ITagDataSet* dataSet = pCTagDataSetOf(run);
  for (const SIdentPart& part : mvParts) {
    if (msMfc.empty() && part.msPnr.empty()) {
      if (skip) continue;
      hub.Write(MSG_WARN, pressel_msg::kEmptyMFCPNRCannotChecked, context);
      result = true;
      if (stateOnEmpty) meLinkState = 2;
    } else if (msMfc.empty()) {
      if (skip || schemaMajor <= 1) continue;
      hub.Write(MSG_WARN, pressel_msg::kIncompleteMFCPNRCannotChecked, context, std::wstring(L"PNR"), part.msPnr);
      result = true;
    } else if (!part.msPnr.empty()) {
      if (dataSet != nullptr && dataSet->oHasCSNIdentNo(msMfc, part.msPnr)) continue;
      hub.Write(MSG_WARN, pressel_msg::kMFCPNRMissingPartData, context, msMfc, part.msPnr);
      if (stateOnMissing) meLinkState = 1;
    } else if (schemaMajor == 1) {
      hub.Write(MSG_WARN, pressel_msg::kIncompleteMFCPNRCannotChecked, context, std::wstring(L"MFC"), msMfc);
      result = true;
    }
  }
  return result;
}
