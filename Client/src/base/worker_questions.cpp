#include "quillon/base/worker_questions.h"

#include "fenestra/messages.h"
#include "fenestra/wnd.h"

namespace {

bool oIsOwnBoxKind(int kind) {
  switch (kind) {
    case 0: case 1: case 3: case 4: case 13: case 14: case 15: return true;
    default: return false;
  }
}

}  // namespace

std::int32_t iAskFromWorker(std::int32_t kind, std::int32_t titleId, const std::wstring& text, std::int32_t iconId) {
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

std::int32_t iAskFromWorker(std::int32_t kind, std::int32_t number, std::int32_t messageId, const std::wstring& p1,
                            const std::wstring& p2, const std::wstring& p3, const std::wstring& p4) {
  SWorkerQuestion question{kind, messageId, p1, p2, p3, p4, number, false, IDCANCEL};
  ReportToFrame(kReportQuestion, &question);
  return question.miAnswer;
}

std::int32_t iAskFromWorker(std::int32_t kind, std::int32_t messageId, const std::wstring& p1,
                            const std::wstring& p2, const std::wstring& p3, const std::wstring& p4) {
  return iAskFromWorker(kind, 0, messageId, p1, p2, p3, p4);
}

void AnswerQuestion(SWorkerQuestion& question, const std::function<int(const SWorkerQuestion&)>& ownBox) {
  if (question.mbOwnBox) {
    question.miAnswer = oIsOwnBoxKind(question.miKind) ? ownBox(question) : IDCANCEL;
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
  switch (question.miKind & 0xF) {
    case 0:
      if (info) oErrorInfo(id, p1, p2, p3, p4);
      else oErrorMsg(id, p1, p2, p3, p4);
      question.miAnswer = IDOK;
      break;
    case 1:
      question.miAnswer = info ? iErrorInfoOKCancel(id, p1, p2, p3, p4) : iErrorOKCancel(id, p1, p2, p3, p4);
      break;
    case 3: question.miAnswer = iErrorAskCancel(id, p1, p2, p3, p4); break;
    case 4: question.miAnswer = iErrorAsk(id, p1, p2, p3, p4); break;
    default: question.miAnswer = IDCANCEL; break;
  }
}

int iOwnBoxWithoutFrame(const SWorkerQuestion& question) {
  return MessageBoxExW(question.msText.c_str(), L"", static_cast<UINT>(question.miKind), 0);
}
