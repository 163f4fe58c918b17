#include "quillon/shell/worker_questions.h"

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/shell/globals.h"

// There is no main frame in this build yet: every question is asked with the
// standard box, its title left to the box.
std::int32_t iAskFromWorker(std::int32_t kind, std::int32_t /*titleId*/, const std::wstring& text,
                            std::int32_t /*iconId*/) {
  return MessageBoxExW(text.c_str(), L"", static_cast<UINT>(kind), 0);
}

std::int32_t iAskFromWorker(std::int32_t kind, std::int32_t messageId, const std::wstring& p1,
                            const std::wstring& p2, const std::wstring& p3, const std::wstring& p4) {
  const std::wstring text = sGetErrorTextW(static_cast<eLanguage>(gSession.miLanguage),
                                           static_cast<DWORD>(messageId), p1, p2, p3, p4);
  return MessageBoxExW(text.c_str(), L"", static_cast<UINT>(kind), 0);
}
