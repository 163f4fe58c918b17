// The one way workers and the cache hand something to show to the main frame.
#pragma once

#include <string>

#include "win/types.h"

// Report codes with a text payload.
constexpr DWORD kReportWarningLine = 21;
constexpr DWORD kReportErrorLine = 22;

// Hands a text report to the main frame and returns when it was handled.
// While no main frame exists the text is shown as message 39035 ("%1") in an
// error box.
void ReportToFrame(DWORD code, const std::wstring& text);
