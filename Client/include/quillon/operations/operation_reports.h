// The texts the document operations report, in the user-interface language.
#pragma once

#include <cstddef>
#include <string>

#include "junctor/message_ids.h"
#include "win/types.h"

constexpr MsgId kMsgCanceled = junctor_msg::kProcessCanceled;
// Also given for a file or project name from the server that is not one path component.
constexpr MsgId kMsgUnsafeName = junctor_msg::kGraphicRelativePathNoLonger;
constexpr MsgId kMsgLabelsQuestion = junctor_msg::kFileOneMoreLabelsDo;
// %1 of the general error message.
inline constexpr const wchar_t* kOperationsModule = L"Client\\Document";

std::wstring sOperationText(DWORD id, const std::wstring& p1 = std::wstring());

// Report 6 with the count.
void ReportStepCount(std::size_t count);
// Report 0: a progress window with a log, owned by the main frame; title 0: none.
void OpenLogProgress(DWORD titleId, bool bCancelAllowed);
// When the user cancelled: error line 37019 and true.
bool oReportCancelled();
