// The target-folder page's list (the local mounts, their free and needed
// space, formatted) against a bare statvfs loop over the same mount points.
#include <benchmark/benchmark.h>
#include <sys/statvfs.h>

#include "pages/page_checks.h"
#include "vars/vars.h"

namespace {
void PrepareVars() {
  if (!pGetSetupVars()) CreateSetupVarStore();
  pGetSetupVars()->SetVar("InstPath", "/opt/Product", false, false);
}

void BM_TargetDirList(benchmark::State& state) {
  PrepareVars();
  for (auto _ : state) benchmark::DoNotOptimize(FormatSpaceList(vGetMountSpace(), {"Mount point", "Free", "Needed"}));
}
BENCHMARK(BM_TargetDirList);

void BM_BareStatvfsLoop(benchmark::State& state) {
  PrepareVars();
  std::vector<std::string> mounts;
  for (const SMountSpace& mount : vGetMountSpace()) mounts.push_back(mount.sMount);
  for (auto _ : state) {
    unsigned long long total = 0;
    for (const std::string& mount : mounts) {
      struct statvfs info {};
      if (statvfs(mount.c_str(), &info) == 0) total += info.f_bavail * info.f_frsize >> 20;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_BareStatvfsLoop);
}  // namespace
