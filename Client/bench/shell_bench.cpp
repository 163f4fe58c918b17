// The dispatcher against a bare blocking queued call (100,000 code-3 reports
// from a worker while the user-interface thread serves its loop), and the
// command-line tokenizer against splitting with std::wistringstream (1 MB).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <sstream>
#include <thread>

#include "quillon/base/worker_reports.h"
#include "quillon/shell/command_line.h"
#include "quillon/shell/frame_reports.h"

namespace {

// Compares two ways of getting a report from a worker to the user-interface thread, and two ways
// of splitting a long line. Both report benchmarks pass their loop to ServeWhile, which runs it on
// a new thread while the calling thread pumps Qt events, so a call that blocks the worker has a
// loop to answer it. The tokenizer pair needs neither the application nor a second thread; both
// split the same generated line.
constexpr int kReports = 100000;

QCoreApplication& App() {
  // Qt keeps references to argc and argv for the life of the application object, so all of them
  // are static.
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

class CCountingHandler : public IWorkerReportHandler {
 public:
  void OnWorkerReport(SWorkerReport&) override { ++miCount; }
  int miCount = 0;
};

template <class F>
void ServeWhile(F work) {
  // The flag is set only after the work has returned, so the serving loop cannot stop while the
  // worker still waits for an answer.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  // Destroying a thread that is still joinable ends the process, so the join has to come before
  // the scope closes.
  worker.join();
}

void BM_ReportToFrame(benchmark::State& state) {
  App();
  CCountingHandler handler;
  SetWorkerReportHandler(&handler);
  const std::wstring text = L"step";
  for (auto _ : state)
    ServeWhile([&] {
      for (int i = 0; i < kReports; ++i) ReportToFrame(kReportNextStep, text);
    });
  // The handler is a local object; it is unregistered here so that no pointer to it outlives this
  // function.
  SetWorkerReportHandler(nullptr);
  benchmark::DoNotOptimize(handler.miCount);
}
BENCHMARK(BM_ReportToFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareBlockingInvoke(benchmark::State& state) {
  QCoreApplication& app = App();
  CCountingHandler handler;
  for (auto _ : state)
    ServeWhile([&] {
      for (int i = 0; i < kReports; ++i) {
        SWorkerReport report{kReportNextStep, nullptr};
        // The lambda may capture the local report by reference because the worker stays blocked
        // until it has run. Called from the application's own thread, this connection type would
        // deadlock.
        QMetaObject::invokeMethod(&app, [&] { handler.OnWorkerReport(report); }, Qt::BlockingQueuedConnection);
      }
    });
  benchmark::DoNotOptimize(handler.miCount);
}
BENCHMARK(BM_BareBlockingInvoke)->Unit(benchmark::kMillisecond)->Iterations(3);

// The size counts characters. The repeated piece has 54 of them, so 18,519 pieces give 1,000,026.
std::wstring MegabyteLine() {
  std::wstring line;
  while (line.size() < 1000000) line += L"host:8282 -u \"a user\" -WindowProfile 2 plain\targument ";
  return line;
}

void BM_Tokenizer(benchmark::State& state) {
  const std::wstring line = MegabyteLine();
  for (auto _ : state) {
    SCommandLine record;
    benchmark::DoNotOptimize(oParseCommandLine(record, line.c_str(), L'-'));
  }
}
BENCHMARK(BM_Tokenizer)->Unit(benchmark::kMillisecond);

void BM_WistringstreamSplit(benchmark::State& state) {
  const std::wstring line = MegabyteLine();
  for (auto _ : state) {
    std::wistringstream stream(line);
    std::vector<std::wstring> tokens;
    // Splitting at white space ignores quotes, so "a user" becomes two tokens and each piece of
    // the line yields eight.
    for (std::wstring token; stream >> token;) tokens.push_back(std::move(token));
    benchmark::DoNotOptimize(tokens.size());
  }
}
BENCHMARK(BM_WistringstreamSplit)->Unit(benchmark::kMillisecond);

}  // namespace
