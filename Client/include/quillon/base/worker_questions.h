// The questions a worker or a server callback asks the user: they reach the
// main frame as a question report (code 29) and return the button code of the
// answer (1 OK, 2 Cancel, 6 Yes, 7 No, 10 Yes for all, 11 OK for all, 12 No
// for all).
#pragma once

#include <cstdint>
#include <string>

#include "fundel/message_id.h"
#include "quillon/base/worker_reports.h"

// The kinds of question: the buttons of the box.
namespace ask_kind {
constexpr std::int32_t kOk = 0, kOkCancel = 1, kYesNoCancel = 3, kYesNo = 4;
// The client's own boxes: Yes / Yes for all / No / No for all / Cancel,
// Yes / Yes for all / No / Cancel, OK / OK for all / Cancel.
constexpr std::int32_t kYesAllNoAllCancel = 13, kYesAllNoCancel = 14, kOkAllCancel = 15;
// The number that selects the information style of the standard box.
constexpr std::int32_t kInformation = 64;
// Whether the client's own box answers the kind (a standard box's style
// word above 15, 16 error or 64 information, shows its text alone).
bool oIsOwnBox(std::int32_t kind);
}  // namespace ask_kind

// The title of an own box that has none.
constexpr MsgId kNoTitle{0};

// With one of the client's own boxes (kind 0 OK, 1 OK/Cancel, 3
// Yes/No/Cancel, 4 Yes/No, 13, 14, 15): the title's message id, the text and
// the icon's resource id.
std::int32_t iAskFromWorker(std::int32_t kind, MsgId titleId, const std::wstring& text, std::int32_t iconId);
// With the standard box: message id with %1 to %4; number 64 selects the
// information style.
std::int32_t iAskFromWorker(std::int32_t kind, std::int32_t number, MsgId messageId, const std::wstring& p1,
                            const std::wstring& p2, const std::wstring& p3, const std::wstring& p4);
std::int32_t iAskFromWorker(std::int32_t kind, MsgId messageId, const std::wstring& p1,
                            const std::wstring& p2, const std::wstring& p3, const std::wstring& p4);
