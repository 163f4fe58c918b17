// 10,000 progress messages from a worker thread through the wizard frame
// (posted to the frame's thread and waited for, the page flow's filter, the run
// page) against bare blocking queued calls of an empty slot. The main
// thread runs the event loop in both.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <cstdlib>
#include <thread>

#include "pages/wizard_frame.h"

namespace {
constexpr int giCalls = 10000;

class CBenchRunPage : public CDlgBase, public IRunPage {
 public:
  CBenchRunPage() : CDlgBase("") {}
  void SetStatus(const std::string&) override {}
  void SetProgress(int position) override { miPosition = position; }
  int miPosition = 0;
};

QApplication& rApplication() {
  static int argc = 1;
  static char name[] = "Setup_bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication application(argc, argv);
  return application;
}

// Runs the sender on a worker while this thread handles its calls.
template <class Sender>
void RunFromWorker(Sender send) {
  QEventLoop loop;
  std::thread worker([&] {
    for (int call = 0; call < giCalls; ++call) send(call);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
}

void BM_ProgressThroughTheFrame(benchmark::State& state) {
  rApplication();
  SetPageFactory([](const SPageKind&) -> CDlgBase* { return new CBenchRunPage; });
  setup::CMainFrame frame;
  frame.SendFrameMessage(guWmShowPage, 0, "DlgRunInstall");
  for (auto _ : state)
    RunFromWorker([&](int call) { frame.SendFrameMessage(guWmProgress, static_cast<DWORD>(call * 100 / giCalls), ""); });
  frame.BeginClose();
  SetPageFactory(nullptr);
}
BENCHMARK(BM_ProgressThroughTheFrame)->Unit(benchmark::kMillisecond);

void BM_BareBlockingQueuedCalls(benchmark::State& state) {
  rApplication();
  QObject receiver;
  for (auto _ : state)
    RunFromWorker([&](int) { QMetaObject::invokeMethod(&receiver, [] {}, Qt::BlockingQueuedConnection); });
}
BENCHMARK(BM_BareBlockingQueuedCalls)->Unit(benchmark::kMillisecond);
}  // namespace
