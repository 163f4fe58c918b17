// The questions a worker or a server callback asks the user: they reach the
// main frame as a question report (code 29) and return the button code of the
// answer (1 OK, 2 Cancel, 6 Yes, 7 No, 10 Yes for all, 11 OK for all, 12 No
// for all).
#pragma once

#include <cstdint>
#include <string>

#include "fundel/message_id.h"
#include "quillon/base/ask_kinds.h"
#include "quillon/base/worker_reports.h"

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
