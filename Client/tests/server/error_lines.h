// The error lines that the server wrappers report through the worker-report
// dispatcher, collected for a test while the object lives.
#pragma once

#include <string>
#include <vector>

#include "quillon/base/worker_reports.h"

class CErrorLines : public IWorkerReportHandler {
 public:
  CErrorLines() { SetWorkerReportHandler(this); }
  ~CErrorLines() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    if (report.muCode == kReportErrorLine && report.mpPayload != nullptr)
      mvLines.emplace_back(static_cast<const wchar_t*>(report.mpPayload));
  }
  std::vector<std::wstring> mvLines;
};
