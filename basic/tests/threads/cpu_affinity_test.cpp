#include "fundel/cpu_affinity.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {
cpu_set_t CpusOf(std::initializer_list<int> cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cpus) CPU_SET(cpu, &set);
  return set;
}
}  // namespace

// Each case runs on a thread of its own, whose processors it changes.
TEST(CpuAffinity, MovesTheThreadOffTheCpuUnlessItIsTheOnlyOneAllowed) {
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 3; ++cpu)
    if (CPU_ISSET(cpu, &mine)) cpus.push_back(cpu);
  if (cpus.size() < 2) GTEST_SKIP() << "the test needs two processors";
  const int a = cpus[0], b = cpus[1];
  struct SCase {
    cpu_set_t allowed;
    int off;
    cpu_set_t expected;
  };
  const std::vector<SCase> cases = {
      {CpusOf({a, b}), a, CpusOf({b})},     // kept off a
      {CpusOf({a, b}), b, CpusOf({a})},     // kept off b
      {CpusOf({a, b}), -1, CpusOf({a, b})}, // none to keep off
      {CpusOf({a}), a, CpusOf({a})},        // the only one stays
      {CpusOf({b}), a, CpusOf({b})},        // not among those allowed
      {CpusOf({a, b}), CPU_SETSIZE, CpusOf({a, b})},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const SCase& c = cases[i];
    cpu_set_t got;
    bool moved = false;
    std::thread([&] {
      moved = oMoveThreadOffCpu(c.allowed, c.off);
      sched_getaffinity(0, sizeof got, &got);
    }).join();
    EXPECT_TRUE(moved) << i;
    EXPECT_TRUE(CPU_EQUAL(&got, &c.expected)) << i;
  }
  // Without a set: off the thread's own processors.
  cpu_set_t got;
  std::thread([&] {
    const cpu_set_t two = CpusOf({a, b});
    sched_setaffinity(0, sizeof two, &two);
    EXPECT_TRUE(oMoveThreadOffCpu(a));
    sched_getaffinity(0, sizeof got, &got);
  }).join();
  const cpu_set_t expected = CpusOf({b});
  EXPECT_TRUE(CPU_EQUAL(&got, &expected));
  // The processor a thread runs on is one it may run on.
  const int now = iCurrentCpu();
  ASSERT_GE(now, 0);
  EXPECT_TRUE(CPU_ISSET(now, &mine));
}
