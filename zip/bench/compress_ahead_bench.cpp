// The owner's own work while the package's files are compressed ahead beside
// it: alone, beside workers that may share its processor, and beside workers
// kept off it. The time is the owner's work alone (a fixed count of CRC
// rounds); the workers get entries enough to be busy all through it.
// Run: Packrat_bench --benchmark_filter=OwnerBeside
// BM_HandOverBeforeOpen: the caller's own processor time for handing a
// package's files to the workers before the archive is open.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <time.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include "compress_ahead.h"
#include "packrat/zipper.h"
#include "fundel/cpu_affinity.h"

namespace {
constexpr std::size_t kEntryBytes = 256u << 10;

// Text-like bytes, compressible as the modules of a package are.
const std::vector<unsigned char>& rEntryBytes() {
  static const std::vector<unsigned char> bytes = [] {
    std::mt19937 random(7);
    const char* words[] = {"<para>", "</para>", "bike ", "wheel ", "brake ", "the ", "check ", "\n"};
    std::vector<unsigned char> out;
    while (out.size() < kEntryBytes)
      for (const char* c = words[random() % 8]; *c != 0; ++c) out.push_back(static_cast<unsigned char>(*c));
    out.resize(kEntryBytes);
    return out;
  }();
  return bytes;
}

unsigned uAllowedCpus() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 1u;
}

double dThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The owner's work: CRC rounds over a buffer that stays in its cache.
unsigned long uOwnerWork() {
  static const std::vector<unsigned char> buffer(64u << 10, 'x');
  unsigned long crc = 0;
  for (int round = 0; round < 400; ++round) crc = crc32(crc, buffer.data(), static_cast<uInt>(buffer.size()));
  return crc;
}

// state.range(0): 0 the owner alone, 1 beside workers, 2 beside workers
// kept off the owner's processor; state.range(1): the workers, as that many
// eighths of the processors but the owner's (at least one).
void BM_OwnerBesideCompressAhead(benchmark::State& state) {
  const unsigned cpus = uAllowedCpus();
  if (cpus < 3) {
    state.SkipWithError("needs three processors");
    return;
  }
  double ownerCpu = 0;
  const unsigned workers = std::max<unsigned>(1, (cpus - 1) * static_cast<unsigned>(state.range(1)) / 8);
  for (auto _ : state) {
    std::unique_ptr<packrat::CCompressAhead> ahead;
    if (state.range(0) != 0) {
      ahead = std::make_unique<packrat::CCompressAhead>(workers);
      if (state.range(0) == 2) ahead->KeepOffCpu(iCurrentCpu());
      for (unsigned i = 0; i < workers * 6; ++i) {
        auto entry = std::make_unique<packrat::SAheadEntry>();
        entry->sName = "entry" + std::to_string(i);
        entry->data = rEntryBytes();
        entry->uSize = entry->data.size();
        ahead->Push(std::move(entry));
      }
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = dThreadCpuSeconds();
    benchmark::DoNotOptimize(uOwnerWork());
    ownerCpu += dThreadCpuSeconds() - cpuStart;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (ahead)
      while (ahead->pTakeReady(true)) {
      }
  }
  state.counters["workers"] = state.range(0) != 0 ? workers : 0;
  // The owner's processor time for its work (the CPU column holds the set-up).
  state.counters["owner_cpu_ms"] = benchmark::Counter(ownerCpu * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OwnerBesideCompressAhead)
    ->Args({0, 0})
    ->ArgsProduct({{1, 2}, {4, 8}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// state.range(0): the files named (besides the large first one), state.range(1):
// the workers. The iteration's time is the caller's processor time for
// CompressBeforeOpen (the workers' start and the files handed to them); the
// workers' end is left out.
void BM_HandOverBeforeOpen(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "packrat-hand-over";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto write = [](const fs::path& path, std::size_t bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(rEntryBytes().data()), static_cast<std::streamsize>(bytes));
  };
  const std::string first = (folder / "edition.pdf").string();
  write(first, kEntryBytes);
  std::vector<std::string> further;
  for (long i = 0; i < state.range(0); ++i) {
    further.push_back((folder / ("module" + std::to_string(i) + ".xml")).string());
    write(further.back(), 8192 + static_cast<std::size_t>(i % 7) * 4096);
  }
  for (auto _ : state) {
    const double cpuStart = dThreadCpuSeconds();
    CZipper::CompressBeforeOpen(first.c_str(), further, "pw", static_cast<unsigned>(state.range(1)));
    state.SetIterationTime(dThreadCpuSeconds() - cpuStart);
    CZipper::DropCompressionBeforeOpen();
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_HandOverBeforeOpen)->Args({170, 13})->Args({40, 4})->UseManualTime()->Unit(benchmark::kMicrosecond);
}  // namespace
