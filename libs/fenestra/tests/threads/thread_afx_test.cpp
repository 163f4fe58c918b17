/*
 * Tests how CThreadAfx starts a runnable on a thread, waits for it with a time limit and reports
 * its exit code. CGatedRunnable blocks on a future, so a test decides when the thread may end and
 * need not guess with sleeps.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "fenestra/threads.h"

namespace {
// Ends once released; records that it ran to its end.
class CGatedRunnable : public IRunnable {
 public:
  // A shared future can be waited on repeatedly, so one runnable can serve several threads; once
  // released, it lets later runs straight through.
  explicit CGatedRunnable(std::shared_future<void> gate) : mGate(std::move(gate)) {}
  DWORD uRun() override {
    mGate.wait();
    // Atomic because the test's thread reads it while the worker writes it.
    mbEnded = true;
    return 42;
  }
  std::atomic<bool> mbEnded{false};

 private:
  std::shared_future<void> mGate;
};
}  // namespace

TEST(FenestraThreadAfx, WithoutWaitReturnsBeforeTheRunnableEnds) {
  std::promise<void> release;
  CGatedRunnable body(release.get_future().share());
  CThreadAfx starter(&body);
  starter.Run(0);
  EXPECT_FALSE(body.mbEnded);
  DWORD code = 0;
  // While the thread runs there is no exit code, and the call reports false.
  EXPECT_FALSE(starter.oGetExitCode(code));
  release.set_value();
  while (!starter.oGetExitCode(code)) std::this_thread::yield();
  EXPECT_EQ(code, 42u);
  // Reset so that the 42 below must come from the second run.
  code = 0;
  starter.Run(60000);  // a second thread with the same runnable, waited for
  EXPECT_TRUE(starter.oGetExitCode(code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(starter.iGetPriority(), 0);
}

TEST(FenestraThreadAfx, WaitEndsWithTheThreadOrTheTimeWhileTheThreadGoesOn) {
  std::promise<void> released;
  released.set_value();
  CGatedRunnable quick(released.get_future().share());
  CThreadAfx(&quick).Run(60000);  // a short-lived starter, as callers use it
  EXPECT_TRUE(quick.mbEnded);

  std::promise<void> release;
  CGatedRunnable slow(release.get_future().share());
  CThreadAfx starter(&slow);
  // The wait gives up after 50 ms, but the thread lives on, still blocked at its gate.
  starter.Run(50);
  EXPECT_FALSE(slow.mbEnded);
  // The thread uses slow, which lives on this stack, so it must be released and seen to end before
  // the test returns.
  release.set_value();
  while (!slow.mbEnded) std::this_thread::yield();
  DWORD code = 0;
  while (!starter.oGetExitCode(code)) std::this_thread::yield();
  EXPECT_EQ(code, 42u);
  // Called directly, the thread function runs the runnable on this thread and returns its result;
  // quick's gate is already open.
  EXPECT_EQ(CThreadAfx::ThreadFuncAfx(&quick), 42u);
}
