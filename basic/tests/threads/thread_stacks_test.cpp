/*
 * Checks that the stack of an ended thread goes to a later one, and that threads alive together,
 * or started in a forked child, get stacks of their own. Each test runs probes that record the
 * bounds of their stack and then block on a flag, so the test decides how long a stack stays in
 * use. Since threads left by earlier tests also change the count of free stacks, the helpers poll
 * that count before a test relies on it. Where threads keep no stacks, the tests skip themselves.
 */
#include "threads/thread_stacks.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "fundel/threads.h"

namespace {
// Notes the stack it runs on, then waits until released.
class CStackProbe final : public IRunnable {
 public:
  DWORD uRun() override {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      void* address = nullptr;
      std::size_t size = 0;
      pthread_attr_getstack(&attributes, &address, &size);
      pthread_attr_destroy(&attributes);
      // The address is the lowest byte of the stack, so the stack is the half-open range from
      // muLow up to muHigh. When the query fails, muLow stays 0.
      muLow = reinterpret_cast<std::uintptr_t>(address);
      muHigh = muLow + size;
    }
    int local = 0;
    muLocal = reinterpret_cast<std::uintptr_t>(&local);
    // Set after the plain fields: a test that has seen this atomic flag as true may read muLow,
    // muHigh and muLocal without a lock.
    mbRunning = true;
    while (!mbOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 7;
  }
  std::atomic<bool> mbOpen{false};
  std::atomic<bool> mbRunning{false};
  std::uintptr_t muLow = 0, muHigh = 0, muLocal = 0;
};

// Runs the probe on a thread of its own to its end; the handle is closed.
void RunToEnd(CStackProbe& probe) {
  // The probe is released before it starts, so the unlimited wait in Run cannot block on it.
  probe.mbOpen = true;
  CThread thread(&probe);
  thread.Run(INFINITE_WAIT, false);
  DWORD code = 0;
  ASSERT_TRUE(oGetThreadExitCode(thread.hGetHandle(), code));
  EXPECT_EQ(code, 7u);
  CloseThreadHandle(thread.hGetHandle());
}

// Waits until the threads that earlier tests left ending have ended: the
// count of free stacks stays the same for a while.
void SettleEndingThreads() {
  // Needs ten equal readings in a row, 2 ms apart; a change starts the count again, so 3, 3, 4
  // leaves same at 0. After 2000 readings it returns without a failure.
  std::size_t last = fundel_threads::uFreeKeptStacks();
  for (int same = 0, i = 0; same < 10 && i < 2000; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::size_t now = fundel_threads::uFreeKeptStacks();
    same = now == last ? same + 1 : 0;
    last = now;
  }
}

// Waits until the stacks of the ended threads are free again.
std::size_t uFreeStacksOnceSettled(std::size_t atLeast) {
  std::size_t free = 0;
  // Gives up after 2000 polls and returns the last count, so a shortfall shows in the caller's own
  // check.
  for (int i = 0; i < 2000 && (free = fundel_threads::uFreeKeptStacks()) < atLeast; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return free;
}
}  // namespace

TEST(ThreadStacks, AThreadStartedOnceAnotherHasEndedRunsOnItsStack) {
  if (!fundel_threads::oKeepsThreadStacks()) GTEST_SKIP() << "threads keep no stacks under ThreadSanitizer";
  SettleEndingThreads();
  CStackProbe first;
  RunToEnd(first);
  ASSERT_NE(first.muLow, 0u);
  EXPECT_GT(first.muLocal, first.muLow);
  EXPECT_LT(first.muLocal, first.muHigh);
  // The handle signals the end of the thread before its stack need be free, so the second probe
  // starts only once the count has settled.
  SettleEndingThreads();

  CStackProbe second;
  RunToEnd(second);
  EXPECT_EQ(second.muLow, first.muLow);
  EXPECT_EQ(second.muHigh, first.muHigh);
  // The size of the threads the C library makes.
  pthread_attr_t defaults;
  ASSERT_EQ(pthread_getattr_default_np(&defaults), 0);
  std::size_t size = 0;
  pthread_attr_getstacksize(&defaults, &size);
  pthread_attr_destroy(&defaults);
  EXPECT_GE(second.muHigh - second.muLow, size);
}

TEST(ThreadStacks, ThreadsRunningAtOnceHaveStacksOfTheirOwnThatAreKeptAfterwards) {
  if (!fundel_threads::oKeepsThreadStacks()) GTEST_SKIP() << "threads keep no stacks under ThreadSanitizer";
  for (int round = 0; round < 2; ++round) {
    // Held by pointer because running threads use the probes while the vector grows.
    std::vector<std::unique_ptr<CStackProbe>> probes;
    std::vector<HANDLE> handles;
    for (int i = 0; i < 16; ++i) {
      probes.push_back(std::make_unique<CStackProbe>());
      CThread thread(probes.back().get());
      HANDLE handle = thread.hStart();
      ASSERT_NE(handle, nullptr);
      handles.push_back(handle);
    }
    for (const auto& probe : probes)
      while (!probe->mbRunning) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
    for (const auto& probe : probes) ranges.emplace_back(probe->muLow, probe->muHigh);
    std::sort(ranges.begin(), ranges.end());
    // Sorted by low end, neighbours are enough to find an overlap. Equal values are allowed, since
    // the high end is exclusive.
    for (std::size_t i = 1; i < ranges.size(); ++i) EXPECT_LE(ranges[i - 1].second, ranges[i].first);
    for (const auto& probe : probes) probe->mbOpen = true;
    EXPECT_EQ(WaitForThreads(handles.size(), handles.data(), true, INFINITE_WAIT), WAIT_THREAD_ENDED);
    for (HANDLE handle : handles) {
      DWORD code = 0;
      EXPECT_TRUE(oGetThreadExitCode(handle, code));
      EXPECT_EQ(code, 7u);
      CloseThreadHandle(handle);
    }
    // All 16 stacks were in use at once, so at least 16 must be free after the round; other tests
    // may have left more.
    EXPECT_GE(uFreeStacksOnceSettled(16), 16u);
  }
}

TEST(ThreadStacks, AProcessForkedWhileThreadsRunStartsThreadsOfItsOwn) {
  if (!fundel_threads::oKeepsThreadStacks()) GTEST_SKIP() << "threads keep no stacks under ThreadSanitizer";
  CStackProbe running;
  CThread thread(&running);
  HANDLE handle = thread.hStart();
  ASSERT_NE(handle, nullptr);
  while (!running.mbRunning) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CStackProbe probe;
    probe.mbOpen = true;
    CThread inChild(&probe);
    inChild.Run(INFINITE_WAIT, true);
    // Only the forking thread lives on in the child, but the copied running.muLow still names the
    // other thread's stack. _exit skips the parent's exit handlers and the rest of the test run,
    // and the status carries the result back.
    _exit(probe.muLow != 0 && probe.muLow != running.muLow ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  running.mbOpen = true;
  EXPECT_EQ(WaitForThread(handle, INFINITE_WAIT), WAIT_THREAD_ENDED);
  CloseThreadHandle(handle);
}
