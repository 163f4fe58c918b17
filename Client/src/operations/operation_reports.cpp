// The texts and progress reports the document operations share.
#include "quillon/operations/operation_reports.h"

#include <cstdint>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"

// Builds message texts in the session's language and passes step counts, the progress window and a
// cancellation on to the frame as reports.
std::wstring sOperationText(DWORD id, const std::wstring& p1) {
  return sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{id}, p1);
}

void ReportStepCount(std::size_t count) {
  std::int32_t value = static_cast<std::int32_t>(count);
  // The frame gets the address of a local, valid until this call returns, so the value must be
  // read within it.
  ReportToFrame(kReportStepCount, &value);
}

void OpenLogProgress(DWORD titleId, bool bCancelAllowed) {
  SProgressOpen open;
  if (titleId != 0) open.msTitle = sOperationText(titleId);
  open.mbCancelAllowed = bCancelAllowed;
  open.miKind = 1;
  ReportToFrame(kReportOpenProgress, &open);
}

bool oReportCancelled() {
  if (!gbCancelRequested) return false;
  ReportToFrame(kReportErrorLine, sOperationText(kMsgCanceled));
  return true;
}
