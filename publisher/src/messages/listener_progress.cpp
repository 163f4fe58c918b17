// Progress listener and the rich-text window listener.
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "fundel/http.h"
#include "fundel/messages.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "pressel/engine.h"
#include "pressel/listeners.h"

// Stores its arguments only; record and window may each be null, and the record must live as long
// as messages arrive.
CMessageListenerProgress::CMessageListenerProgress(DWORD maxSteps, CDBProgress* record, HWND window)
    : muMaxSteps(maxSteps), mpRecord(record), mhWnd(window) {}

CMessageListenerProgress::~CMessageListenerProgress() { rCGetMsgInst().RemoveListener(this); }

// The step count goes on: after 5 steps, a new maximum of 10 makes the next step 60 percent.
void CMessageListenerProgress::SetValues(DWORD maxSteps, CDBProgress* record, HWND window) {
  muMaxSteps = maxSteps;
  mpRecord = record;
  mhWnd = window;
}

void CMessageListenerProgress::Listen(const SMsgEvent* event) {
  switch (event->eType) {
    case MSG_STEP: {
      // Counted before the silent test, so that steps passed in silence still show in the next
      // percentage.
      ++muStep;
      // No maximum: nothing is known of the progress yet.
      double ratio = muMaxSteps == 0 ? 0.0 : static_cast<double>(muStep) / muMaxSteps * 100.0;
      // Held at 98 until MSG_FINISHED: 50 of 50 gives 98, while 1 of 3 gives 33.
      DWORD percent = ratio >= 98.0 ? 98 : static_cast<DWORD>(ratio);
      if (moSilent) return;
      if (mpRecord != nullptr) {
        mpRecord->SetProgress(percent, event->sText);
        if (!moCallbackFetched) {
          // Set before the call, so the callback is asked for once, even if the answer is empty or
          // the call throws.
          moCallbackFetched = true;
          mpRecord->GetCallback(msCallback);
        }
        if (!msCallback.empty()) {
          // The parameters are appended with an ampersand, so the callback address must already
          // contain a query. The step text is encoded, or an ampersand in it would start a new
          // parameter.
          std::string url = sToString(msCallback + L"&Progress=" + std::to_wstring(percent) + L"&ProgressTxt=" +
                                      pressel::sEncodeQueryText(event->sText));
          std::string reply;
          DWORD status = 0;
          eTearGet(url.c_str(), status, reply, nullptr, 0, nullptr, false, nullptr);  // failures are ignored
        }
      } else if (mhWnd != nullptr) {
        SendPubWindowMessage(mhWnd, 14, percent);
      }
      return;
    }
    case MSG_POOL_PROGRESS:
      // Sent even when silent or when a record is set. The pointer is good only while the event
      // lives.
      if (mhWnd != nullptr) SendPubWindowMessage(mhWnd, 17, reinterpret_cast<std::uint64_t>(event->sText.c_str()));
      return;
    case MSG_FINISHED:
      if (mpRecord != nullptr) mpRecord->SetFinished();
      return;
    default:
      return;
  }
}

CMessageListenerRich::CMessageListenerRich(HWND window) : mhWnd(window) { rCGetMsgInst().AddListener(this); }

CMessageListenerRich::~CMessageListenerRich() {
  // Only resets the nesting state; closing sends nothing to the window.
  CloseStepTag();
  rCGetMsgInst().RemoveListener(this);
}

// Indents by one tab per level. The text is a local, so the receiver must have read it before the
// call returns.
void CMessageListenerRich::Send(DWORD code, const std::wstring& line) {
  std::wstring text = std::wstring(muLevel, L'\t') + line;
  SendPubWindowMessage(mhWnd, code, reinterpret_cast<std::uint64_t>(text.c_str()));
}

void CMessageListenerRich::CloseFileTag() {
  if (!moFileOpen) return;
  moFileOpen = false;
  // The guard keeps the unsigned level from wrapping below zero.
  if (muLevel > 0) --muLevel;
}

void CMessageListenerRich::CloseSubStepTag() {
  // Comes before the substep test, because a file can be open directly under a step.
  CloseFileTag();
  if (!moSubStepOpen) return;
  moSubStepOpen = false;
}

void CMessageListenerRich::CloseStepTag() {
  CloseSubStepTag();
  moStepOpen = false;
}

void CMessageListenerRich::Listen(const SMsgEvent* event) {
  const std::wstring& text = event->sText;
  std::wstring date = oIsLogTime() ? L" (" + sGetDateLocW(dGetNowUTC(), 4) + L")" : std::wstring();
  switch (event->eType) {
    case MSG_INFO: Send(2, text); break;
    // Debug lines, corrections, warnings and errors are passed on only after the summary has
    // begun; MSG_START resets this.
    case MSG_DEBUG: if (moSummarySeen) Send(3, text); break;
    case MSG_INIT: Send(4, text); break;
    case MSG_CORRECTION: if (moSummarySeen) Send(6, text); break;
    case MSG_WARN: if (moSummarySeen) Send(5, text); break;
    case MSG_ERROR: if (moSummarySeen) Send(7, text); break;
    case MSG_MAJOR: Send(8, text); break;
    case MSG_CRITICAL: Send(9, text); break;
    case MSG_STEP:
      CloseStepTag();
      // Levels are set outright instead of counted: step 0, substep 1, file 2, and what follows
      // each goes one deeper. A skipped level thus can't shift later lines.
      muLevel = 0;
      Send(11, text + date);
      moStepOpen = true;
      muLevel = 1;
      break;
    case MSG_SUBSTEP:
      CloseSubStepTag();
      muLevel = 1;
      Send(10, text + date);
      moSubStepOpen = true;
      muLevel = 2;
      break;
    case MSG_FILE:
      CloseFileTag();
      muLevel = 2;
      Send(15, L"- " + text);
      moFileOpen = true;
      muLevel = 3;
      break;
    case MSG_SUMMARY:
      moSummarySeen = true;
      muLevel = 0;
      Send(12, text);
      muLevel = 1;
      break;
    case MSG_START:
      muLevel = 0;
      moStepOpen = moSubStepOpen = moFileOpen = moSummarySeen = false;
      Send(1, text + L" - " + sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kFlowTrace));
      break;
    case MSG_BLOCK: if (!text.empty()) Send(4, text); break;
    case MSG_DETAIL: Send(15, L"- " + text); break;
    case MSG_WARN_NOCOUNT: Send(16, text); break;
    default: break;
  }
}
