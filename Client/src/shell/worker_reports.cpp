#include "quillon/shell/worker_reports.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <mutex>

#include "fenestra/messages.h"
#include "quillon/shell/dialog_done_event.h"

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
  if (!gpHandler.load() && !oIsTextReport(code)) return;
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

int iAskFromWorker(int kind, int titleId, const std::wstring& text, int iconId) {
  SWorkerQuestion question;
  question.miKind = kind;
  question.miValue = titleId;
  question.msText = text;
  question.miNumber = iconId;
  question.mbOwnBox = true;
  question.miAnswer = IDCANCEL;
  ReportToFrame(kReportQuestion, &question);
  return question.miAnswer;
}

int iAskFromWorker(int kind, int number, int messageId, const std::wstring& p1, const std::wstring& p2,
                   const std::wstring& p3, const std::wstring& p4) {
  SWorkerQuestion question{kind, messageId, p1, p2, p3, p4, number, false, IDCANCEL};
  ReportToFrame(kReportQuestion, &question);
  return question.miAnswer;
}

int iAskFromWorker(int kind, int messageId, const std::wstring& p1, const std::wstring& p2, const std::wstring& p3,
                   const std::wstring& p4) {
  return iAskFromWorker(kind, 0, messageId, p1, p2, p3, p4);
}
