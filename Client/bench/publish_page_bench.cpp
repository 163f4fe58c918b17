// 20,000 information lines (code 2) sent from two threads through the
// publishing page against the same lines appended directly to a log view.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench_qt_app.h"
#include "fenestra/richlog.h"
#include "quillon/toc/dlg_toc_publish.h"

namespace {

// Measures what it costs to show 20,000 lines when they are sent as window messages to the
// publishing page, from two threads or from its own, and when they go straight to a log control.
// Every iteration creates a new page or log and ends by processing the pending events, so creation
// and outstanding display work are timed as well.
constexpr int kPageLines = 20000;

const std::vector<std::wstring>& rvPageLines() {
  // The two senders may get here first at the same time; C++ lets one build the lines while the
  // other waits. The records carry bare pointers to them, so they must outlive every message.
  static const std::vector<std::wstring> lines = [] {
    std::vector<std::wstring> out;
    for (int i = 0; i < kPageLines; ++i) out.push_back(L"\t\tAnalysed DMC-ZRN-A-00-00-00-00A-040A-D, line " + std::to_wstring(i));
    return out;
  }();
  return lines;
}

void BM_PublishPageTwoSenders(benchmark::State& state) {
  EnsureBenchApplication();
  for (auto _ : state) {
    CDlgTocPublishPubIETD page(nullptr, true);
    page.oCreate();
    const HWND window = page.hGetHandle();
    std::atomic<int> running = 2;
    auto send = [&](int first) {
      // One sender takes the even lines and the other the odd ones, so each line is sent once.
      for (int i = first; i < kPageLines; i += 2) {
        // The record lives on the sender's stack, so it must have been handled by the time
        // SendMessageW returns.
        SPubWindowRecord record{2, reinterpret_cast<std::uint64_t>(rvPageLines()[i].c_str())};
        SendMessageW(window, WM_PUB_MESSAGE, 0, reinterpret_cast<LPARAM>(&record));
      }
      // Counted down after the last line, which lets the event loop below end.
      --running;
    };
    // This thread owns the page and has to process events while the senders run. Joining at once
    // would block it while they wait for their messages to be handled.
    std::thread a(send, 0), b(send, 1);
    while (running > 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    a.join();
    b.join();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PublishPageTwoSenders)->Unit(benchmark::kMillisecond);

void BM_RichLogDirect(benchmark::State& state) {
  EnsureBenchApplication();
  for (auto _ : state) {
    CRichLogCtrl log;
    log.Initialize(static_cast<eLanguage>(2));
    log.show();
    for (const std::wstring& line : rvPageLines()) log.LogMessage(line, RGB(0, 0, 0), false);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_RichLogDirect)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same lines sent on the page's own thread (no hand-over).
void BM_PublishPageSameThread(benchmark::State& state) {
  EnsureBenchApplication();
  for (auto _ : state) {
    CDlgTocPublishPubIETD page(nullptr, true);
    page.oCreate();
    for (const std::wstring& line : rvPageLines()) {
      SPubWindowRecord record{2, reinterpret_cast<std::uint64_t>(line.c_str())};
      SendMessageW(page.hGetHandle(), WM_PUB_MESSAGE, 0, reinterpret_cast<LPARAM>(&record));
    }
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PublishPageSameThread)->Unit(benchmark::kMillisecond);

}  // namespace
