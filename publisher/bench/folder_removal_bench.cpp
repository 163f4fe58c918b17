// The removal of a work folder at the run's end (a tree like a publication's:
// one folder of 200 module files, one of 130 figures, ten small ones, 8 kB
// a file, written into the folders by turns), moved aside and deleted on its
// threads, against the tree deleted by DeletePathComplete on the calling
// thread. The tree is made anew, outside the timing, before each removal.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fundel/convert.h"
#include "fundel/files.h"
#include "run/folder_removal.h"

namespace folder_removal_bench {
namespace fs = std::filesystem;

class CBenchFolder {
 public:
  CBenchFolder() {
    std::string pattern = fs::temp_directory_path().string() + "/pressel-removal-bench-XXXXXX";
    msFolder = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~CBenchFolder() { fs::remove_all(msFolder); }
  // Makes the tree and answers its path.
  std::string sMakeTree() const {
    const fs::path tree = fs::path(msFolder) / "__Work";
    const std::string content(8192, 'x');
    std::vector<std::pair<fs::path, int>> folders = {{tree / "XML", 200}, {tree / "Images" / "SVG", 130}};
    for (int n = 0; n < 10; ++n) folders.emplace_back(tree / ("Part" + std::to_string(n)), 2);
    for (const auto& folder : folders) fs::create_directories(folder.first);
    // The folders grow side by side, as a run's steps fill them, and their
    // blocks lie among each other's. Names as long as a module's.
    for (int n = 0; n < 200; ++n)
      for (const auto& [folder, count] : folders)
        if (n < count)
          std::ofstream(folder / ("DMC-BENCH-AAA-D00-00-00-00AA-" + std::to_string(n) + "A-A_001-00_EN-US.XML"),
                        std::ios::binary)
              << content;
    return tree.string();
  }

 private:
  std::string msFolder;
};

void BM_RemoveFolderAside(benchmark::State& state) {
  CBenchFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    const std::wstring tree = sToWString(folder.sMakeTree());
    state.ResumeTiming();
    pressel::RemoveFolderAside(tree);
    pressel::WaitForFolderRemovals();
  }
}
BENCHMARK(BM_RemoveFolderAside)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeletePathCompleteOneThread(benchmark::State& state) {
  CBenchFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string tree = folder.sMakeTree();
    state.ResumeTiming();
    DeletePathComplete(tree, false);
  }
}
BENCHMARK(BM_DeletePathCompleteOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace folder_removal_bench
