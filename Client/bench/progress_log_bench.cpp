// 10,000 lines through the log window's LogInfo against the same lines
// through a bare log view's LogMessage.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_qt_app.h"
#include "fenestra/richlog.h"
#include "quillon/tools/dlg_progress.h"

namespace {

constexpr int kLines = 10000;

const std::vector<std::wstring>& rvLogLines() {
  static const std::vector<std::wstring> lines = [] {
    std::vector<std::wstring> out;
    for (int i = 0; i < kLines; ++i) out.push_back(L"Note " + std::to_wstring(i) + L": matched to DMC-ZRN-A-00-00-00-00A-040A-D");
    return out;
  }();
  return lines;
}

void BM_ProgressLogInfo(benchmark::State& state) {
  EnsureBenchApplication();
  for (auto _ : state) {
    CDlgProgressRich window(nullptr, false);
    window.oCreate();
    for (const std::wstring& line : rvLogLines()) window.LogInfo(line);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ProgressLogInfo)->Unit(benchmark::kMillisecond);

void BM_BareLogMessage(benchmark::State& state) {
  EnsureBenchApplication();
  for (auto _ : state) {
    CRichEditCtrlEx log;
    log.Init(static_cast<eLanguage>(2));
    log.show();
    for (const std::wstring& line : rvLogLines()) log.LogMessage(line, RGB(0, 0, 0), false);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_BareLogMessage)->Unit(benchmark::kMillisecond);

// The reference in the window's conditions: the same tab stops and the size
// of the window's log, so that the difference is the window's own work.
void BM_SameFormatLogMessage(benchmark::State& state) {
  EnsureBenchApplication();
  QSize size;
  {
    CDlgProgressRich window(nullptr, false);
    window.oCreate();
    size = window.rGetLog().size();
  }
  for (auto _ : state) {
    CProgressLog log(nullptr);
    log.Init(static_cast<eLanguage>(2));
    log.InitTabs();
    log.resize(size);
    log.show();
    for (const std::wstring& line : rvLogLines()) log.LogMessage(line, RGB(0, 0, 0), false);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_SameFormatLogMessage)->Unit(benchmark::kMillisecond);

}  // namespace
