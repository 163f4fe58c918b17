// The copy of a publication tree with CopyFileList against `cp -r`, and a
// full package of that tree against `zip -r -P`. 20,000 files of 1 GiB in
// all (PRESSEL_BENCH_OUTPUT_MB sets another total).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "packrat/zipper.h"
#include "publication/publication.h"
#include "settings/secrets.h"

// Generates one tree of text files per process and times four ways of handling it: two in-process
// calls into the project's code and two external tools started as child processes. The tree is a
// function-local static, built before the first timed loop and deleted at exit. Each iteration
// removes its copy or archive with the timer paused, so the next one starts without a target. The
// copy pair shares one target name and the archive pair another, which makes that removal matter
// across benchmarks too.
extern char** environ;

namespace {
namespace fs = std::filesystem;
constexpr int kOutputBenchFiles = 20000;

struct SOutputBenchTree {
  ~SOutputBenchTree() {
    std::error_code ec;
    if (!sRoot.empty()) fs::remove_all(sRoot, ec);
  }
  std::string sRoot;                  // temporary folder, removed at exit
  std::vector<std::wstring> vsFiles;  // entries below Work/XML
};

// Makes the tree once: Work/XML/sub<n>/DMC-<i>.xml with text that compresses like modules.
const SOutputBenchTree& rOutputBenchTree() {
  static SOutputBenchTree tree = [] {
    SOutputBenchTree t;
    std::string pattern = fs::temp_directory_path().string() + "/pressel-output-bench-XXXXXX";
    t.sRoot = mkdtemp(pattern.data());
    const char* mb = std::getenv("PRESSEL_BENCH_OUTPUT_MB");
    const std::uint64_t total = (mb != nullptr ? std::strtoull(mb, nullptr, 10) : 1024) * 1048576ull;
    // The division rounds down: 1024 MiB over 20,000 files gives 53,687 bytes each, 1,824 bytes
    // short of the total. A setting that reads as 0 gives empty files.
    const std::size_t size = static_cast<std::size_t>(total / kOutputBenchFiles);
    // The fixed seed makes the tree identical in each run. The state carries on from file to file,
    // so the files differ from one another.
    std::uint32_t state = 12345;
    std::string block;
    for (int i = 0; i < kOutputBenchFiles; ++i) {
      block.clear();
      while (block.size() < size) {
        // Wraps modulo 2^32 by unsigned arithmetic. The first step gives 3554416254, hence
        // paragraph id p867777 and valve 370.
        state = state * 1103515245u + 12345u;
        block += "<para id='p" + std::to_string(state >> 12) + "'>Check the valve " + std::to_string(state % 977) +
                 " and torque to spec.</para>\n";
      }
      // Cuts to the exact size, often in the middle of a paragraph. That is enough here, since the
      // files are copied and packed as bytes.
      block.resize(size);
      // Spreads the files over 50 folders of 400 each; file 123 becomes sub23/DMC-123.xml.
      std::string entry = "sub" + std::to_string(i % 50) + "/DMC-" + std::to_string(i) + ".xml";
      fs::path file = fs::path(t.sRoot) / "Work/XML" / entry;
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << block;
      t.vsFiles.emplace_back(entry.begin(), entry.end());
    }
    return t;
  }();
  return tree;
}

// Runs a program found through PATH in the given folder and waits for it. The arguments come by
// value because the child's argument array needs writable strings that live until the spawn. The
// result is the raw wait status, so exit code 1 reads as 256, and it stays -1 if the spawn fails.
int iOutputBenchRun(std::vector<std::string> argv, const std::string& folder) {
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Changes the folder in the child alone; the benchmark process keeps its own.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

// Widens byte by byte, which is right for ASCII paths.
std::wstring sOutputBenchWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

void BM_CopyFileList(benchmark::State& state) {
  const SOutputBenchTree& tree = rOutputBenchTree();
  const std::string target = tree.sRoot + "/copy";
  for (auto _ : state) {
    std::uint64_t counter = 0;
    bool ok = CopyFileList(sOutputBenchWide(tree.sRoot + "/Work/XML"), tree.vsFiles, sOutputBenchWide(target), counter,
                           L"", true, false, 7);
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    fs::remove_all(target);
    state.ResumeTiming();
  }
}

void BM_CpRecursive(benchmark::State& state) {
  const SOutputBenchTree& tree = rOutputBenchTree();
  for (auto _ : state) {
    iOutputBenchRun({"cp", "-r", "Work/XML", "copy"}, tree.sRoot);
    state.PauseTiming();
    // With the folder still there, cp would put the next copy inside it as copy/XML instead of
    // creating it.
    fs::remove_all(tree.sRoot + "/copy");
    state.ResumeTiming();
  }
}

void BM_FullPackage(benchmark::State& state) {
  const SOutputBenchTree& tree = rOutputBenchTree();
  const std::wstring work = sOutputBenchWide(tree.sRoot + "/Work");
  SPubOutput out;
  for (auto _ : state) {
    // A new zipper and a new set of stored names for each iteration, so nothing carries over from
    // the previous archive.
    CZipper zip;
    zip.OpenZip((work + L"/bench.zip").c_str(), nullptr, false);
    std::set<std::wstring> stored;
    AddListToPackage(out, zip, false, work, tree.vsFiles, L"", work + L"/XML", true, false, false, stored,
                     std::string());
    zip.CloseZip();
    state.PauseTiming();
    fs::remove(tree.sRoot + "/Work/bench.zip");
    state.ResumeTiming();
  }
}

void BM_InfoZipWithPassword(benchmark::State& state) {
  const SOutputBenchTree& tree = rOutputBenchTree();
  const std::string password = pressel::sGetPackagePassword();
  for (auto _ : state) {
    iOutputBenchRun({"zip", "-q", "-r", "-P", password, "bench.zip", "XML"}, tree.sRoot + "/Work");
    state.PauseTiming();
    // zip updates an archive that already exists, so it has to go before the next iteration.
    fs::remove(tree.sRoot + "/Work/bench.zip");
    state.ResumeTiming();
  }
}
}  // namespace

BENCHMARK(BM_CopyFileList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CpRecursive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FullPackage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InfoZipWithPassword)->Unit(benchmark::kMillisecond)->Iterations(1);
