/*
 * Tests starting, waiting for and closing threads through CThread and the handle functions, and
 * what a new thread takes over from its creator. Most tests use a gate whose body blocks until the
 * test opens it, so a thread is known to be still running or free to end without guessing at
 * timing. The gate also notes the nice value it ran with, which is compared with the value of the
 * process. The last test nests threads to follow the locale and UI language down several levels.
 */
#include "fundel/threads.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <vector>

#include "fundel/messages.h"
#include "win/module.h"

namespace {
// Blocks until released, then returns its code.
class CGate : public IRunnable {
 public:
  explicit CGate(DWORD code) : muCode(code) {}
  DWORD uRun() override {
    // On Linux the nice value belongs to the thread, so asking for id 0 from the body gives the
    // value of this thread and not that of the test's.
    miNice = getpriority(PRIO_PROCESS, 0);
    while (!mbOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return muCode;
  }
  std::atomic<bool> mbOpen{false};
  // Nice values run from -20 to 19, so 100 means that the body has not run yet.
  std::atomic<int> miNice{100};

 private:
  DWORD muCode;
};
}  // namespace

TEST(Thread, RunWithoutWaitReturnsAtOnceAndKeepsTheExitCode) {
  CGate gate(42);
  CThread thread(&gate);
  EXPECT_EQ(thread.hGetHandle(), nullptr);
  thread.Run(0, false);
  HANDLE h = thread.hGetHandle();
  ASSERT_NE(h, nullptr);
  EXPECT_NE(thread.uGetID(), 0u);
  DWORD code = 0;
  // The gate is still closed, so there is no exit code to read; the same call succeeds once the
  // wait has seen the end.
  EXPECT_FALSE(oGetThreadExitCode(h, code));
  gate.mbOpen = true;
  EXPECT_EQ(WaitForThread(h, INFINITE_WAIT), WAIT_THREAD_ENDED);
  ASSERT_TRUE(oGetThreadExitCode(h, code));
  EXPECT_EQ(code, 42u);
  EXPECT_TRUE(CloseThreadHandle(h));
}

TEST(Thread, StartWithoutWaitGivesAHandleToJoinAndThePriority) {
  CGate gate(9);
  CThread thread(&gate);
  thread.SetPriority(THREAD_PRIORITY_BELOW_NORMAL);
  HANDLE h = thread.hStart();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(thread.hGetHandle(), h);
  // Unlike Run in the test above, hStart is expected to leave the id at 0 while the handle is
  // already valid.
  EXPECT_EQ(thread.uGetID(), 0u);
  EXPECT_EQ(WaitForThread(h, 20), WAIT_THREAD_TIMEOUT);
  gate.mbOpen = true;
  EXPECT_EQ(WaitForThread(h, INFINITE_WAIT), WAIT_THREAD_ENDED);
  DWORD code = 0;
  ASSERT_TRUE(oGetThreadExitCode(h, code));
  EXPECT_EQ(code, 9u);
  // Five steps above the process value, capped at 19: a process at 0 gives 5, one at 17 gives 19
  // and not 22.
  EXPECT_EQ(gate.miNice, std::min(19, getpriority(PRIO_PROCESS, 0) + 5));
  EXPECT_TRUE(CloseThreadHandle(h));
}

TEST(Thread, TimedRunReturnsWhenTheTimePasses) {
  CGate gate(1);
  CThread thread(&gate);
  thread.Run(50, false);  // the body is still blocked: Run comes back after the wait
  DWORD code = 0;
  EXPECT_FALSE(oGetThreadExitCode(thread.hGetHandle(), code));
  EXPECT_EQ(WaitForThread(thread.hGetHandle(), 10), WAIT_THREAD_TIMEOUT);
  gate.mbOpen = true;
  EXPECT_EQ(WaitForThread(thread.hGetHandle(), 5000), WAIT_THREAD_ENDED);
  CloseThreadHandle(thread.hGetHandle());
}

TEST(Thread, TimedRunReturnsWhenTheThreadEnds) {
  CGate gate(7);
  // Opened before the start, as an unlimited wait on a closed gate would never return.
  gate.mbOpen = true;
  CThread thread(&gate);
  thread.Run(INFINITE_WAIT, false);
  DWORD code = 0;
  ASSERT_TRUE(oGetThreadExitCode(thread.hGetHandle(), code));
  EXPECT_EQ(code, 7u);
  CloseThreadHandle(thread.hGetHandle());
}

TEST(Thread, PrioritiesCountFromTheProcessNiceValue) {
  const int base = getpriority(PRIO_PROCESS, 0);
  const auto clamp = [](int nice) { return std::clamp(nice, -20, 19); };
  // Expected nice value for each priority. With the process at 0 they are 19, 10, 5, 0, -5, -10
  // and -20; at 15, the lowest priority would give 25 and is clamped to 19. The first and last
  // rows do not depend on the process value.
  const struct {
    int iPriority;
    int iNice;
  } cases[] = {
      {THREAD_PRIORITY_IDLE, 19},
      {THREAD_PRIORITY_LOWEST, clamp(base + 10)},
      {THREAD_PRIORITY_BELOW_NORMAL, clamp(base + 5)},
      {THREAD_PRIORITY_NORMAL, base},
      {THREAD_PRIORITY_ABOVE_NORMAL, clamp(base - 5)},
      {THREAD_PRIORITY_HIGHEST, clamp(base - 10)},
      {THREAD_PRIORITY_TIME_CRITICAL, -20},
  };
  for (const auto& c : cases) {
    CGate gate(7);
    gate.mbOpen = true;
    CThread thread(&gate);
    thread.SetPriority(c.iPriority);
    thread.Run(INFINITE_WAIT, false);
    ASSERT_NE(thread.hGetHandle(), nullptr) << c.iPriority;
    DWORD code = 0;
    EXPECT_TRUE(oGetThreadExitCode(thread.hGetHandle(), code));
    EXPECT_EQ(code, 7u);
    CloseThreadHandle(thread.hGetHandle());
    // A raise the process may not make leaves the thread at the process's value.
    if (c.iNice < base && gate.miNice == base) continue;
    EXPECT_EQ(gate.miNice, c.iNice) << "priority " << c.iPriority << " at process nice " << base;
  }
}

TEST(Thread, WaitsForASetAndPriorityAppliesToTheNextRun) {
  CGate a(1), b(2);
  CThread ta(&a), tb(&b);
  tb.Run(0, false);
  // The running thread keeps the process value, which the check of b.miNice below confirms; the
  // new priority shows only in the second run of tb.
  tb.SetPriority(THREAD_PRIORITY_LOWEST);  // after Run: only the next run
  ta.SetPriority(THREAD_PRIORITY_BELOW_NORMAL);
  ta.Run(0, false);
  HANDLE both[2] = {ta.hGetHandle(), tb.hGetHandle()};
  EXPECT_EQ(WaitForThreads(2, both, true, 20), WAIT_THREAD_TIMEOUT);
  a.mbOpen = true;
  // When waiting for any one of the set, the result carries the index of the ended thread: ta
  // stands at index 0.
  EXPECT_EQ(WaitForThreads(2, both, false, 5000), WAIT_THREAD_ENDED + 0);
  b.mbOpen = true;
  // The handle of ta has already ended and still counts as ended in a wait for all.
  EXPECT_EQ(WaitForThreads(2, both, true, 5000), WAIT_THREAD_ENDED);
  int base = getpriority(PRIO_PROCESS, 0);
  EXPECT_EQ(a.miNice, std::min(19, base + 5));
  EXPECT_EQ(b.miNice, base);
  CloseThreadHandle(both[0]);
  CloseThreadHandle(both[1]);
  // Gate b is still open from before, so this run ends at once and overwrites miNice with the
  // lower priority's value.
  tb.Run(INFINITE_WAIT, true);  // detached pattern: the handle is closed by Run
  EXPECT_EQ(b.miNice, std::min(19, base + 10));
  EXPECT_EQ(WaitForThread(nullptr, 0), WAIT_THREAD_FAILED);
}

namespace {
// Starts a thread of its own from its thread (one level deeper each time)
// and notes the locale and UI language each level starts with.
class CLanguageProbe : public IRunnable {
 public:
  explicit CLanguageProbe(int levels) : miLevels(levels) {}
  DWORD uRun() override {
    mvSeen.emplace_back(GetThreadLocale(), GetThreadUILanguage());
    // With three levels the counter goes 2, 1, 0 and the third thread starts no other, which makes
    // three entries. Each level waits for the one it started, so no two threads touch mvSeen or
    // miLevels at the same time.
    if (--miLevels > 0) CThread(this).Run(INFINITE_WAIT, true);
    return 0;
  }
  std::vector<std::pair<LCID, LANGID>> mvSeen;

 private:
  int miLevels;
};
}  // namespace

TEST(Thread, StartsWithTheCreatorsLocaleAndUILanguage) {
  for (eLanguage language : {eLangGerman, eLangEnglish, eLangFrench}) {
    SetThreadLang(language);
    SetUILanguage(static_cast<DWORD>(language));
    CLanguageProbe probe(3);
    CThread(&probe).Run(INFINITE_WAIT, true);
    ASSERT_EQ(probe.mvSeen.size(), 3u);
    for (const auto& [locale, ui] : probe.mvSeen) {
      EXPECT_EQ(locale, uGetBasicLangID(language)) << language;
      // The threads are compared with the test's own thread, whose setting they should have taken
      // over at each level.
      EXPECT_EQ(ui, GetThreadUILanguage()) << language;
    }
  }
  // Resets the test's thread, so that threads started by later tests do not take over the last
  // language of the loop.
  SetThreadLocale(0);
  SetThreadUILanguage(0);
}
