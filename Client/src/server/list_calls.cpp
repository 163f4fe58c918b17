#include "quillon/server/list_calls.h"

#include "quillon/server/binding.h"
#include "quillon/server/request_statistics.h"

bool oRpcGetDocList(const SSessionContext& session, const SDocListQuery& query, SDocListResult& result) {
  StartTiming();
  const SSessionContext copy = session;
  wchar_t* error = nullptr;
  bool ok = false;
  try {
    ok = ZERAN_GetDocList(&copy, &query, &result, &error);
    ClearServerConnectionLost();
  } catch (const CRpcException& failure) {
    EndTiming();
    std::free(error);
    return ReportRpcStatus(failure.iStatus());
  }
  if (!ok) return oReportServerError(error);
  EndTiming();
  if (error != nullptr) oReportServerError(error);
  return true;
}

bool oRpcDtdList(const SSessionContext& session, const SDtd* change, SDtdList*& dtds, bool* warningShown) {
  return oRpcCallNoted(ZERAN_DtdList, kReportErrorLine, warningShown, session, change, &dtds);
}

bool oRpcNote(const SSessionContext& session, const SFileLangKey& key, const SRpcNote* change, bool flag,
              SRpcNote& note) {
  return oRpcCallNoted(ZERAN_Note, kReportErrorLine, nullptr, session, &key, change, flag, &note);
}

bool oRpcCopyToc(const SSessionContext& session, const STocCopyRequest* request, bool* warningShown) {
  return oRpcCallNoted(ZERAN_CopyToc, kReportWarningLine, warningShown, session, request);
}
