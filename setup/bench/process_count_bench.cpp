// Counting processes by a LIKE pattern of their program name against a bare
// scan of /proc that only compares the command names.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <cstring>
#include <fstream>
#include <string>

#include "processes/processes.h"

namespace {

void BM_CountProcessesLike(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rGetWmiProcesses().uCountProcesses("zeran-bench-%", ""));
}
BENCHMARK(BM_CountProcessesLike);

void BM_BareCommScan(benchmark::State& state) {
  for (auto _ : state) {
    unsigned count = 0;
    if (DIR* proc = opendir("/proc")) {
      while (dirent* entry = readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        std::ifstream comm(std::string("/proc/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("zeran-bench-", 0) == 0) ++count;
      }
      closedir(proc);
    }
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_BareCommScan);

}  // namespace
