/*
 * Brings reports from workers to the registered handler on the user-interface thread, with a
 * fallback for texts and questions when no handler is set. ReportToFrame handles a report directly
 * if it is already on that thread, posts the two dialog codes and waits for an event, and passes
 * other codes through RunOnUserInterfaceThread. AnswerQuestion shows the box for a question and
 * stores the result in the question itself, so a payload must stay valid until ReportToFrame
 * returns.
 */
#include "quillon/base/worker_reports.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <mutex>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "quillon/base/ask_kinds.h"
#include "quillon/base/dialog_done_event.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/ui_thread.h"

namespace {

// Not owned. It is atomic because workers test it in ReportToFrame while another thread may
// replace it.
std::atomic<IWorkerReportHandler*> gpHandler{nullptr};
// One event serves codes 12 and 13, so only one posted report may be outstanding.
std::mutex gPostedReportLock;

// Runs on the user-interface thread: the frame handles the report, or, when
// it is gone, a text is shown in an error box.
void Handle(SWorkerReport& report) {
  // Loaded once, so the test and the call use the same pointer even if the handler is replaced in
  // between.
  if (IWorkerReportHandler* handler = gpHandler.load()) {
    handler->OnWorkerReport(report);
    return;
  }
  if (oIsTextReport(report.muCode) && report.mpPayload)
    oErrorMsg(quillon_msg::kWorkerReportText, static_cast<const wchar_t*>(report.mpPayload));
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
  // Without a handler, Handle has a fallback for texts and questions alone; other codes end here
  // and save the change of thread.
  if (!gpHandler.load() && !oIsTextReport(code) && code != kReportQuestion) return;
  // Must come before the posted path: waiting there on this thread would block the event loop that
  // has to run the queued call.
  if (oOnUserInterfaceThread()) {
    Handle(report);
    return;
  }
  QCoreApplication* app = QCoreApplication::instance();
  if (oIsPostedReport(code)) {
    std::lock_guard outstanding(gPostedReportLock);
    // Reset before posting, or a signal left from an earlier report would end the wait at once.
    ghDialogDoneEvent.Reset();
    // The dialog is modal, so the report is done when the handler returns;
    // setting the event then also frees the worker when no dialog came up.
    CHandover there;
    there.Give();
    QMetaObject::invokeMethod(app, [&report, &there] {
      there.Take();
      Handle(report);
      ghDialogDoneEvent.Set();
    }, Qt::QueuedConnection);
    ghDialogDoneEvent.Wait();
    return;
  }
  RunOnUserInterfaceThread([&report] { Handle(report); });
}

void ReportToFrame(DWORD code, const std::wstring& text) {
  // The const is cast away to fit the void pointer; the fallback in Handle reads the text as const
  // again.
  ReportToFrame(code, const_cast<wchar_t*>(text.c_str()));
}

// Takes one of three routes. With mbOwnBox the callback decides, or the answer is IDCANCEL if the
// kind has no own box. Kinds above 15 show msText as it stands, with the kind passed on to the
// box. The rest treat miValue as a message id and msText as its first parameter.
void AnswerQuestion(SWorkerQuestion& question, const std::function<int(const SWorkerQuestion&)>& ownBox) {
  if (question.mbOwnBox) {
    question.miAnswer = ask_kind::oIsOwnBox(question.miKind) ? ownBox(question) : IDCANCEL;
    return;
  }
  if (question.miKind > 15) {
    question.miAnswer = iErrorMsgBox(question.msText.c_str(), question.miKind);
    return;
  }
  const DWORD id = static_cast<DWORD>(question.miValue);
  const std::wstring& p1 = question.msText;
  const std::wstring& p2 = question.msParam2;
  const std::wstring& p3 = question.msParam3;
  const std::wstring& p4 = question.msParam4;
  const bool info = question.miNumber == 64;
  // Kinds without a case, such as 2, show no box and answer IDCANCEL.
  switch (question.miKind & 0xF) {
    case 0:
      if (info) oErrorInfo(MsgId{id}, p1, p2, p3, p4);
      else oErrorMsg(MsgId{id}, p1, p2, p3, p4);
      // These boxes give no choice that is read back, so the answer is fixed.
      question.miAnswer = IDOK;
      break;
    case 1:
      question.miAnswer = info ? iErrorInfoOKCancel(MsgId{id}, p1, p2, p3, p4) : iErrorOKCancel(MsgId{id}, p1, p2, p3, p4);
      break;
    case 3: question.miAnswer = iErrorAskCancel(MsgId{id}, p1, p2, p3, p4); break;
    case 4: question.miAnswer = iErrorAsk(MsgId{id}, p1, p2, p3, p4); break;
    default: question.miAnswer = IDCANCEL; break;
  }
}

int iOwnBoxWithoutFrame(const SWorkerQuestion& question) {
  return MessageBoxExW(question.msText.c_str(), L"", static_cast<UINT>(question.miKind), 0);
}
