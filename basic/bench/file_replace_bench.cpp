// Threads replacing the files of one folder, as a run's workers write their
// modules into its work folder: each file written whole under a temporary
// name and moved over the old one (oMoveFileOver), against a file made
// without a name and linked in its place (eReplaceByNamelessFile), and the
// same into a folder of new names. The arguments are the threads; each
// iteration replaces ZERAN_BENCH_FILES files (200) of 12 KiB; the CPU time
// is the whole process's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "bench_folder.h"
#include "fundel/files.h"

namespace file_replace_bench {

const std::string kBytes(12 * 1024, 'x');

bool oWriteBytes(int fd) {
  return ::write(fd, kBytes.data(), kBytes.size()) == static_cast<ssize_t>(kBytes.size());
}

void ByMove(const std::wstring& target, unsigned thread) {
  const std::wstring temp = target + L"." + std::to_wstring(thread) + L".tmp";
  WriteFile(kBytes, temp, L"wb");
  oMoveFileOver(temp, target);
}

void ByLink(const std::wstring& target, unsigned) { (void)eReplaceByNamelessFile(target, &oWriteBytes); }

// Replaces the folder's files on the threads, each taking the next name.
template <void (*Replace)(const std::wstring&, unsigned)>
void Replacing(benchmark::State& state, bool existing) {
  const auto threads = static_cast<unsigned>(state.range(0));
  const long files = lBenchSize("ZERAN_BENCH_FILES", 200);
  CBenchFolder folder;
  const std::wstring base(folder.Path().begin(), folder.Path().end());
  std::vector<std::wstring> names;
  for (long i = 0; i < files; ++i) names.push_back(base + L"/DMC-" + std::to_wstring(i) + L".XML");
  long round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::wstring sub = base + L"/" + std::to_wstring(round++);
    CreatePath(sub);
    std::vector<std::wstring> targets;
    for (const std::wstring& name : names) targets.push_back(sub + name.substr(base.size()));
    if (existing)
      for (const std::wstring& target : targets) WriteFile(kBytes, target, L"wb");
    state.ResumeTiming();
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
      workers.emplace_back([&, t] {
        for (std::size_t i = next++; i < targets.size(); i = next++) Replace(targets[i], t);
      });
    for (std::thread& worker : workers) worker.join();
  }
  state.SetItemsProcessed(state.iterations() * files);
}

void BM_ReplaceByMove(benchmark::State& state) { Replacing<&ByMove>(state, true); }
void BM_ReplaceByLink(benchmark::State& state) { Replacing<&ByLink>(state, true); }
void BM_NewByMove(benchmark::State& state) { Replacing<&ByMove>(state, false); }
void BM_NewByLink(benchmark::State& state) { Replacing<&ByLink>(state, false); }
BENCHMARK(BM_ReplaceByMove)->Arg(1)->Arg(15)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceByLink)->Arg(1)->Arg(15)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewByMove)->Arg(1)->Arg(15)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewByLink)->Arg(1)->Arg(15)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace file_replace_bench
