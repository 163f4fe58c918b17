// Where a worker's report lines go: the main frame's progress window. The
// shell's dispatcher is plugged in behind this interface; a worker is given a
// sink and never touches a window.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace quillon {

// Report codes of the lines a worker writes.
enum eFrameReport : DWORD {
  eFrameReportInfo = 20,
  eFrameReportWarningLine = 23,
  eFrameReportErrorLine = 24,
};

class IFrameReportSink {
 public:
  virtual ~IFrameReportSink() = default;
  // One line of the report code: the message id and its parameters, whose
  // text the sink resolves in the user-interface language.
  virtual void ReportMessage(DWORD code, DWORD messageId, const std::vector<std::wstring>& params) = 0;
};

}  // namespace quillon
