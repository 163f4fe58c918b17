/*
 * Puts a worker's question to the frame and returns the answer as a plain number. The question
 * lives on the worker's stack and ReportToFrame gets its address, so the answer can be read as
 * soon as that call returns.
 */
#include "quillon/base/worker_questions.h"

#include "fenestra/wnd.h"

std::int32_t iAskFromWorker(std::int32_t kind, MsgId titleId, const std::wstring& text, std::int32_t iconId) {
  SWorkerQuestion question;
  question.miKind = kind;
  question.miValue = static_cast<std::int32_t>(titleId.uValue);
  question.msText = text;
  question.miNumber = iconId;
  question.mbOwnBox = true;
  // Preset, so a question that nobody answers counts as cancelled; the overload below does the
  // same in its initializer.
  question.miAnswer = IDCANCEL;
  ReportToFrame(kReportQuestion, &question);
  return question.miAnswer;
}

std::int32_t iAskFromWorker(std::int32_t kind, std::int32_t number, MsgId messageId, const std::wstring& p1,
                            const std::wstring& p2, const std::wstring& p3, const std::wstring& p4) {
  SWorkerQuestion question{kind, static_cast<std::int32_t>(messageId.uValue), p1, p2, p3, p4, number, false, IDCANCEL};
  ReportToFrame(kReportQuestion, &question);
  return question.miAnswer;
}

std::int32_t iAskFromWorker(std::int32_t kind, MsgId messageId, const std::wstring& p1,
                            const std::wstring& p2, const std::wstring& p3, const std::wstring& p4) {
  return iAskFromWorker(kind, 0, messageId, p1, p2, p3, p4);
}
