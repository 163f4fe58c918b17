#include "quillon/base/worker_reports.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <mutex>

#include "fenestra/messages.h"
#include "quillon/base/dialog_done_event.h"
#include "quillon/base/worker_questions.h"

namespace {

std::atomic<IWorkerReportHandler*> gpHandler{nullptr};
// One event serves codes 12 and 13, so only one posted report may be outstanding.
std::mutex gPostedReportLock;

bool oOnUserInterfaceThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

// Runs on the user-interface thread: the frame handles the report, or, when
// it is gone, a text is shown in an error box.
void Handle(SWorkerReport& report) {
  if (IWorkerReportHandler* handler = gpHandler.load()) {
    handler->OnWorkerReport(report);
    return;
  }
  if (oIsTextReport(report.muCode) && report.mpPayload)
    oErrorMsg(39035, static_cast<const wchar_t*>(report.mpPayload));
  else if (report.muCode == kReportQuestion && report.mpPayload)
    AnswerQuestion(*static_cast<SWorkerQuestion*>(report.mpPayload), iOwnBoxWithoutFrame);
}

bool oIsPostedReport(DWORD code) { return code == kReportMetadataValues || code == kReportGraphicsFolder; }

}  // namespace

void SetWorkerReportHandler(IWorkerReportHandler* handler) { gpHandler = handler; }
IWorkerReportHandler* pGetWorkerReportHandler() { return gpHandler.load(); }

bool oIsTextReport(DWORD code) {
  switch (code) {
    case kReportNextStep: case kReportNextSubStep: case kReportMainText: case kReportDetailText:
    case kReportInfoLine: case kReportWarningLine: case kReportErrorLine: case kReportIndentedWarning:
    case kReportIndentedError:
      return true;
    default:
      return false;
  }
}

void ReportToFrame(DWORD code, void* payload) {
  SWorkerReport report{code, payload};
  if (!gpHandler.load() && !oIsTextReport(code) && code != kReportQuestion) return;
  if (oOnUserInterfaceThread()) {
    Handle(report);
    return;
  }
  QCoreApplication* app = QCoreApplication::instance();
  if (oIsPostedReport(code)) {
    std::lock_guard outstanding(gPostedReportLock);
    ghDialogDoneEvent.Reset();
    // The dialog is modal, so the report is done when the handler returns;
    // setting the event then also frees the worker when no dialog came up.
    QMetaObject::invokeMethod(app, [&report] {
      Handle(report);
      ghDialogDoneEvent.Set();
    }, Qt::QueuedConnection);
    ghDialogDoneEvent.Wait();
    return;
  }
  QMetaObject::invokeMethod(app, [&report] { Handle(report); }, Qt::BlockingQueuedConnection);
}

void ReportToFrame(DWORD code, const std::wstring& text) {
  ReportToFrame(code, const_cast<wchar_t*>(text.c_str()));
}
