// Wildcard search of a large tree against find, and copying a folder
// against cp -a.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "bench_folder.h"
#include "fundel/files.h"

namespace {
// A tree of `files` files, 100 per folder in folders of 10, a fifth of them *.xml.
const CBenchFolder& SearchTree() {
  static CBenchFolder* folder = [] {
    auto* f = new CBenchFolder;
    long files = lBenchSize("ZERAN_BENCH_TREE_FILES", 100000);
    for (long i = 0; i < files; ++i) {
      // File 12345 goes to d12/e3: 12345 / 1000 is 12, and 123 % 10 is 3. As a multiple of 5 it is
      // named f12345.xml.
      std::string dir = f->Path() + "/d" + std::to_string(i / 1000) + "/e" + std::to_string(i / 100 % 10);
      // The first file of each hundred creates the folder that the next 99 rely on.
      if (i % 100 == 0) std::filesystem::create_directories(dir);
      std::string name = dir + "/f" + std::to_string(i) + (i % 5 == 0 ? ".xml" : ".txt");
      // The files stay empty, since the search goes by name.
      close(open(name.c_str(), O_WRONLY | O_CREAT, 0644));
    }
    return f;
  }();
  return *folder;
}

void BM_FileTreeXml(benchmark::State& state) {
  // The first call builds the tree, so it has to come before the timed loop.
  const std::string root = SearchTree().Path();
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<std::string> list;
    FileTree((root + "/*.xml").c_str(), list);
    found = list.size();
  }
  state.counters["found"] = static_cast<double>(found);
}

void BM_FindXml(benchmark::State& state) {
  // Discarding the output keeps terminal writing out of the time, but starting the shell and find
  // is part of it.
  const std::string command = "find " + SearchTree().Path() + " -name '*.xml' -type f > /dev/null";
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}

// A folder of mixed files: many small, some medium, a few large, `bytes` in all.
const CBenchFolder& CopySource() {
  static CBenchFolder* folder = [] {
    auto* f = new CBenchFolder;
    long long bytes = lBenchSize("ZERAN_BENCH_COPY_BYTES", 1L << 30);
    std::mt19937 random(7);
    std::string block(1 << 20, '\0');
    // Random content, so a file system that compresses data gains nothing from it.
    for (auto& c : block) c = static_cast<char>(random());
    long long written = 0;
    for (int i = 0; written < bytes; ++i) {
      // Out of 100 files, one has 8 MiB, nine have 256 KiB and ninety have 4 KiB: file 99 is
      // large, file 9 medium, file 10 small. That makes about 10.6 MiB per hundred, so the default
      // of 1 GiB takes nearly 9,700 files.
      std::size_t size = i % 100 == 99 ? (8u << 20) : (i % 10 == 9 ? (256u << 10) : (4u << 10));
      std::string dir = f->Path() + "/src/g" + std::to_string(i / 200);
      if (i % 200 == 0) std::filesystem::create_directories(dir);
      int fd = open((dir + "/file" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0644);
      // Writes at most one block of 1 MiB at a time, so a large file takes eight writes and a
      // small one a single short write.
      for (std::size_t done = 0; done < size; done += block.size()) {
        std::size_t n = std::min(block.size(), size - done);
        if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) break;
      }
      close(fd);
      written += static_cast<long long>(size);
    }
    sync();  // both contenders start with the source on disk, nothing to write back
    return f;
  }();
  return *folder;
}

void BM_CopyFolder(benchmark::State& state) {
  const std::string base = CopySource().Path();
  for (auto _ : state) {
    CopyFolder(base + "/src", base + "/dst", true);
    // The copy is removed and the disk synced off the clock, so the next iteration starts without
    // a target folder and without pending writes from this one.
    state.PauseTiming();
    DeletePathComplete(base + "/dst", false);
    sync();
    state.ResumeTiming();
  }
}

void BM_CpA(benchmark::State& state) {
  const std::string base = CopySource().Path();
  const std::string command = "cp -a " + base + "/src " + base + "/dst";
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::system(command.c_str()));
    state.PauseTiming();
    // If dst were left in place, cp -a would copy into it as dst/src instead of creating it anew.
    DeletePathComplete(base + "/dst", false);
    sync();
    state.ResumeTiming();
  }
}
}  // namespace

// Wall-clock time is needed for a fair comparison: find and cp run as child processes, whose CPU
// time is not counted for this one.
BENCHMARK(BM_FileTreeXml)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FindXml)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CopyFolder)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CpA)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
