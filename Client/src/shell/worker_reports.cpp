#include "quillon/shell/worker_reports.h"

#include "fenestra/messages.h"

void ReportToFrame(DWORD /*code*/, const std::wstring& text) {
  // There is no main frame in this build yet: every report takes the path of
  // a process without one.
  oErrorMsg(39035, text);
}
