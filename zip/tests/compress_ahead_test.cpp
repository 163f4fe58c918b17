// Where the workers that compress ahead run.
#include <dirent.h>
#include <sched.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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
