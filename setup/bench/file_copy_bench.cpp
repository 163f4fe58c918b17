// The tree copy of 2,000 files (200 MiB) against "cp -r" of the same tree,
// and the extraction of a 100 MiB archive against "unzip -q".
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/file_copy.h"
#include "packrat/zipper.h"

namespace {
constexpr int giFiles = 2000;
// 2,000 files of 102,400 bytes make 204,800,000 bytes, about 195 MiB.
constexpr std::size_t guFileBytes = 100 * 1024;

// The other paths are built from sBase by their initialisers, so sBase must stay the first member.
struct SBenchTree {
  std::string sBase = std::string(P_tmpdir) + "/setup-copy-bench";
  std::string sSource = sBase + "/src";
  std::string sZip = sBase + "/half.zip";
  std::string sTarget = sBase + "/dst";
};

// Files of bytes that do not compress much, in 20 folders; the first half
// zipped. Made once, removed at the end.
const SBenchTree& rTree() {
  // The first caller builds the tree. The benchmarks call rTree before their loops, which keeps
  // this work out of the measured time.
  static const SBenchTree tree = [] {
    SBenchTree made;
    std::filesystem::remove_all(made.sBase);
    std::filesystem::create_directories(made.sSource);
    // The fixed seed gives the same file contents in every run.
    std::mt19937 random(7);
    std::string bytes(guFileBytes, '\0');
    CZipper zipper;
    zipper.OpenZip(made.sZip.c_str(), made.sSource.c_str(), false);
    for (int index = 0; index < giFiles; ++index) {
      // File 23 becomes d3/f23.bin. The zipped indexes 0 to 999 spread evenly, 50 of the 100 files
      // in each folder.
      const std::string folder = made.sSource + "/d" + std::to_string(index % 20);
      std::filesystem::create_directories(folder);
      // Six random bits per byte: packing can save about a quarter at best.
      for (char& c : bytes) c = static_cast<char>(random() & 0x3f);
      const std::string file = folder + "/f" + std::to_string(index) + ".bin";
      // The temporary stream closes at the end of this statement, so the file is complete before
      // it is added to the archive.
      std::ofstream(file, std::ios::binary) << bytes;
      if (index < giFiles / 2) zipper.AddFileToZip(file, "d" + std::to_string(index % 20), nullptr);
    }
    zipper.CloseZip();
    // atexit takes a plain function, so the lambda cannot capture made.sBase; the path is repeated
    // and must match it.
    std::atexit([] { std::filesystem::remove_all(std::string(P_tmpdir) + "/setup-copy-bench"); });
    return made;
  }();
  return tree;
}

// Each pass must start without a target: with dst in place, "cp -r" would create dst/src instead
// of dst. The removal is not timed.
void ClearTarget(benchmark::State& state, const SBenchTree& tree) {
  state.PauseTiming();
  std::filesystem::remove_all(tree.sTarget);
  state.ResumeTiming();
}

void BM_CopyPath(benchmark::State& state) {
  const SBenchTree& tree = rTree();
  for (auto _ : state) {
    ClearTarget(state, tree);
    if (!oCopyPath(tree.sTarget, tree.sSource, false, false, true)) state.SkipWithError("the tree was not copied");
  }
}
BENCHMARK(BM_CopyPath)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpRecursive(benchmark::State& state) {
  const SBenchTree& tree = rTree();
  const std::string command = "cp -r '" + tree.sSource + "' '" + tree.sTarget + "'";
  for (auto _ : state) {
    ClearTarget(state, tree);
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  }
}
// Wall time is what counts here, as cp works in a child process whose CPU time is not charged to
// this one. The other benchmarks use it too, to stay comparable.
BENCHMARK(BM_CpRecursive)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyUnzip(benchmark::State& state) {
  const SBenchTree& tree = rTree();
  for (auto _ : state) {
    ClearTarget(state, tree);
    if (!oCopyUnzip(tree.sTarget, tree.sZip, false, false)) state.SkipWithError("the archive was not extracted");
  }
}
BENCHMARK(BM_CopyUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipQuiet(benchmark::State& state) {
  const SBenchTree& tree = rTree();
  // The -o option overwrites without asking, so no prompt can stall the run.
  const std::string command = "unzip -q -o '" + tree.sZip + "' -d '" + tree.sTarget + "' 2>/dev/null";
  for (auto _ : state) {
    ClearTarget(state, tree);
    // 1: warnings only (the archive's names use "\\" as separator)
    if (const int status = std::system(command.c_str()); WEXITSTATUS(status) > 1) state.SkipWithError("unzip failed");
  }
}
BENCHMARK(BM_UnzipQuiet)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
