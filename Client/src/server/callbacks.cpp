/*
 * Answers the calls the server makes back to the client. Questions go to the user through
 * iAskFromWorker and their answer is returned; progress and log lines go to the frame as reports.
 * RegisterServerCallbacks connects the functions to their stubs and has to run before the server
 * calls back.
 */
#include "quillon/server/callbacks.h"

#include <string>

#include "fundel/message_ids.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/worker_reports.h"
#include "rpcmain/client.h"

namespace {

// The masks split one style value: 0x34 holds kind 0x04 and icon 0x30.
constexpr std::uint32_t kKindMask = 0xFFFF0F;
constexpr std::uint32_t kIconMask = 0xF0;
constexpr std::uint32_t kStatusClassMask = 0xFF000000;

std::wstring sText(const wchar_t* text) { return text != nullptr ? text : L""; }

}  // namespace

std::uint32_t uGetStatusClassIcon(std::uint32_t statusClass) {
  switch (statusClass) {
    case 0x01000000: return 363;
    case 0x02000000: return 365;
    case 0x03000000: return 366;
    default: return 0;
  }
}

// A status class in the top byte wins over the icon bits: 0x02000030 gives 365, while 0x30 alone
// gives 999.
std::uint32_t uCallbackBoxIcon(std::uint32_t style) {
  const std::uint32_t statusIcon = uGetStatusClassIcon(style & kStatusClassMask);
  if (statusIcon != 0) return statusIcon;
  switch (style & kIconMask) {
    case 0x10: return 997;
    case 0x30: return 999;
    case 0x40: return 998;
    default: return 996;
  }
}

std::int32_t CbMessageBox(const wchar_t* text, std::int32_t style, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(style);
  const auto kind = static_cast<std::int32_t>(bits & kKindMask);
  if (ask_kind::oIsOwnBox(kind))
    return iAskFromWorker(kind, MsgId{static_cast<DWORD>(value)}, sText(text), static_cast<std::int32_t>(uCallbackBoxIcon(bits)));
  return iAskFromWorker(kind, fundel_msg::kFreeText, sText(text), L"", L"", L"");
}

void CbAskProgress(std::int32_t value, bool* answer) {
  // Only an open progress window writes the answer.
  SProgressQuery query{value, false};
  // The query lives on this stack and is read right after, so the report must be handled before
  // ReportToFrame returns.
  ReportToFrame(kReportServerProgress, &query);
  if (answer != nullptr) *answer = query.mbCancelled;
}

void CbLogLine(const wchar_t* text) { ReportToFrame(kReportInfoLine, sText(text)); }

void CbProgressText(const wchar_t* text) { ReportToFrame(kReportDetailText, sText(text)); }

void CbLogLevel(const wchar_t* text, std::int32_t level) {
  // The level is added to a report code, so a value outside 0 to 4 would name some other report.
  if (level < 0 || level > 4) return;
  ReportToFrame(kReportInfoLine + static_cast<DWORD>(level), sText(text));
}

void RegisterServerCallbacks() {
  RpcMainSetCallback(ZERAN_CbMessageBox, &CbMessageBox);
  RpcMainSetCallback(ZERAN_CbAskProgress, &CbAskProgress);
  RpcMainSetCallback(ZERAN_CbLogLine, &CbLogLine);
  RpcMainSetCallback(ZERAN_CbProgressText, &CbProgressText);
  RpcMainSetCallback(ZERAN_CbLogLevel, &CbLogLevel);
}
