// 8 threads writing log lines through one CLogging, against fwrite under one mutex.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "bench_folder.h"
#include "fundel/logging.h"

namespace {
// Times eight threads appending the same line to one log file, through CLogging or through fwrite
// guarded by a mutex. RunThreads starts the threads, divides the line count among them and joins
// them; both benchmarks hand it their write step as a callable. The scratch folder is new in every
// iteration, so neither benchmark appends to the log of an earlier one.
constexpr int kThreads = 8;
const std::string kLine = "2024-05-06 worker finished item 123456 of the publication run";

template <class Write>
void RunThreads(long lines, Write write) {
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      // 1,000,000 lines give 125,000 per thread. The threads share one callable, so write has to
      // cope with concurrent calls.
      for (long i = 0; i < lines / kThreads; ++i) write();
    });
  for (auto& t : threads) t.join();
}

void BM_CLoggingWriteLine(benchmark::State& state) {
  long lines = lBenchSize("ZERAN_BENCH_LOG_LINES", 1000000);
  for (auto _ : state) {
    CBenchFolder folder;
    CLogging log(folder.Path() + "/run.log");
    log.SetKeepOpen();
    RunThreads(lines, [&] { log.WriteLine(kLine); });
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_FwriteUnderMutex(benchmark::State& state, bool flushEachLine) {
  long lines = lBenchSize("ZERAN_BENCH_LOG_LINES", 1000000);
  const std::string row = kLine + "\r\n";
  for (auto _ : state) {
    CBenchFolder folder;
    std::FILE* f = std::fopen((folder.Path() + "/run.log").c_str(), "ab");
    std::mutex mutex;
    RunThreads(lines, [&] {
      std::lock_guard<std::mutex> lock(mutex);
      std::fwrite(row.data(), 1, row.size(), f);
      if (flushEachLine) std::fflush(f);
    });
    // Closing inside the loop puts the last flush of the buffered variant into the measured time.
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
}  // namespace

BENCHMARK(BM_CLoggingWriteLine)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FwriteUnderMutex, buffered, false)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FwriteUnderMutex, flushed, true)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
