// Where the workers that compress ahead run.
#include <dirent.h>
#include <sched.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <set>
#include <string>

#include "compress_ahead.h"

namespace {
std::set<long> ThreadIds() {
  std::set<long> ids;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return ids;
  while (const dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ids.insert(std::strtol(entry->d_name, nullptr, 10));
  closedir(tasks);
  return ids;
}

// Compresses one entry and waits for it.
void CompressOne(packrat::CCompressAhead& ahead) {
  auto entry = std::make_unique<packrat::SAheadEntry>();
  entry->sName = "a.txt";
  entry->data.assign(4096, 'a');
  entry->uSize = entry->data.size();
  ahead.Push(std::move(entry));
  auto done = ahead.pTakeReady(true);
  ASSERT_TRUE(done && done->oCompressed);
}
}  // namespace

// A worker moves off the processor it is told to keep off at its next job,
// and back onto all of the process's processors when told none.
TEST(CompressAhead, WorkersKeepOffTheCpuTheyAreToldAtTheirNextJob) {
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  if (CPU_COUNT(&mine) < 2) GTEST_SKIP() << "the test needs two processors";
  int off = 0;
  while (!CPU_ISSET(off, &mine)) ++off;
  const std::set<long> before = ThreadIds();
  packrat::CCompressAhead ahead(1);
  long worker = 0;
  for (long id : ThreadIds())
    if (before.count(id) == 0) worker = id;
  ASSERT_NE(worker, 0);
  auto cpusOfWorker = [worker] {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(static_cast<pid_t>(worker), sizeof set, &set), 0);
    return set;
  };
  CompressOne(ahead);
  cpu_set_t got = cpusOfWorker();
  EXPECT_TRUE(CPU_EQUAL(&got, &mine));

  ahead.KeepOffCpu(off);
  got = cpusOfWorker();
  EXPECT_TRUE(CPU_EQUAL(&got, &mine));  // not before its next job
  CompressOne(ahead);
  cpu_set_t expected = mine;
  CPU_CLR(off, &expected);
  got = cpusOfWorker();
  EXPECT_TRUE(CPU_EQUAL(&got, &expected));

  ahead.KeepOffCpu(-1);
  CompressOne(ahead);
  got = cpusOfWorker();
  EXPECT_TRUE(CPU_EQUAL(&got, &mine));
}

// The workers asked for are all started (the first one starts the others),
// a later call adds the rest, and the owner may go at any moment, also while
// workers are still being started: every one of them ends with it.
TEST(CompressAhead, AsManyWorkersStartAsAskedForAndAllEndWithTheOwner) {
  auto newThreads = [](const std::set<long>& before) {
    std::size_t count = 0;
    for (long id : ThreadIds()) count += before.count(id) == 0 ? 1 : 0;
    return count;
  };
  auto waitForThreads = [&](const std::set<long>& before, std::size_t expected) {
    for (int i = 0; i < 2000 && newThreads(before) != expected; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return newThreads(before);
  };
  struct SCase {
    unsigned first, later;
    bool waitFirst;  // for the first workers before the later call
  };
  const SCase cases[] = {{1, 1, true}, {1, 6, true}, {4, 9, true}, {4, 9, false}, {9, 2, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.later);
    const std::set<long> before = ThreadIds();
    {
      packrat::CCompressAhead ahead(c.first);
      if (c.waitFirst) {
        EXPECT_EQ(waitForThreads(before, c.first), c.first);
      }
      ahead.AddWorkers(c.later);
      const std::size_t all = std::max(c.first, c.later);
      EXPECT_EQ(waitForThreads(before, all), all);
      CompressOne(ahead);
    }
    EXPECT_EQ(waitForThreads(before, 0), 0u);
  }
  // Gone at random moments of the starts.
  std::mt19937 random(143);
  for (int round = 0; round < 20; ++round) {
    const std::set<long> before = ThreadIds();
    {
      packrat::CCompressAhead ahead(2 + random() % 12);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
      if (random() % 2 != 0) ahead.AddWorkers(16);
    }
    EXPECT_EQ(waitForThreads(before, 0), 0u) << "round " << round;
  }
}
