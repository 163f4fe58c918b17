// Building the folder tree of 10,000 folders from one record list as the
// server sends it (depth first, siblings in no order) against inserting the
// same items into a bare QStandardItemModel; a tree of three levels and one
// flat level of 10,000 folders.
#include <benchmark/benchmark.h>

#include <QStandardItemModel>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "quillon/list/folder_tree_build.h"
#include "rpcmain/wire.h"

namespace {

// Prepares two record lists, one nested and one flat, and times turning them into a tree in two
// ways. The records hold pointers into mvNames, so the names must stay unchanged while the list is
// in use. Both benchmarks read the same shared lists through rRecords, and their argument picks
// the shape. Building and destroying the resulting tree both fall inside the timed loop.
struct SFolderRecords {
  std::vector<std::wstring> mvNames;
  std::vector<int> mvLevels;
  SFolderList* mpList = nullptr;
  explicit SFolderRecords(bool flat) {
    // The fixed seed gives the same names in every run with the same standard library, so timings
    // stay comparable.
    std::mt19937 random(11);
    auto name = [&](const wchar_t* prefix) {
      return prefix + std::to_wstring(std::uniform_int_distribution<int>(0, 99999)(random));
    };
    // The root at level 0 comes first. Its empty name is a placeholder that becomes a null pointer
    // in the record.
    mvNames.emplace_back(), mvLevels.push_back(0);
    if (flat) {
      for (int i = 0; i < 10000; ++i) mvNames.push_back(name(L"Folder ")), mvLevels.push_back(1);
    } else {
      // 20 chapters, 400 sections and 9,600 modules make 10,020 folders, 10,021 records with the
      // root; the flat list has 10,001.
      for (int a = 0; a < 20; ++a) {
        mvNames.push_back(name(L"Chapter ")), mvLevels.push_back(1);
        for (int b = 0; b < 20; ++b) {
          mvNames.push_back(name(L"Section ")), mvLevels.push_back(2);
          for (int c = 0; c < 24; ++c) mvNames.push_back(name(L"Module ")), mvLevels.push_back(3);
        }
      }
    }
    // The zeroed memory starts miCount at 0, which the loop below relies on as its write index.
    mpList = static_cast<SFolderList*>(std::calloc(1, RpcListBytes<SFolder>(mvNames.size())));
    for (std::size_t i = 0; i < mvNames.size(); ++i)
      mpList->pItems()[mpList->miCount++] = {i == 0 ? nullptr : mvNames[i].data(), mvLevels[i],
                                             static_cast<std::int32_t>(i + 1)};
  }
  ~SFolderRecords() { std::free(mpList); }
  // A copy would free the same list a second time and its records would still point into the
  // source's names.
  SFolderRecords(const SFolderRecords&) = delete;
  SFolderRecords& operator=(const SFolderRecords&) = delete;
};

const SFolderRecords& rRecords(bool flat) {
  static const SFolderRecords tree(false), level(true);
  return flat ? level : tree;
}

void BM_FolderTreeBuild(benchmark::State& state) {
  const SFolderRecords& records = rRecords(state.range(0) != 0);
  for (auto _ : state) {
    FolderRoots roots = BuildFolderTree(*records.mpList, 0, L"Documents");
    benchmark::DoNotOptimize(roots.data());
  }
  state.counters["folders"] = records.mpList->miCount;
}

void BM_FolderTreeQStandardItemModel(benchmark::State& state) {
  const SFolderRecords& records = rRecords(state.range(0) != 0);
  for (auto _ : state) {
    QStandardItemModel model;
    std::vector<QStandardItem*> stack;
    for (std::int32_t i = 0; i < records.mpList->miCount; ++i) {
      const SFolder& record = records.mpList->pItems()[i];
      auto* item = new QStandardItem(QString::fromWCharArray(record.mpwName ? record.mpwName : L"Documents"));
      item->setData(record.miFolderId);
      const auto level = static_cast<std::size_t>(record.miLevel);
      if (level == 0) {
        model.appendRow(item);
        stack.assign(1, item);
        continue;
      }
      // Cutting the stack to the record's level leaves its ancestors, with the parent last. After
      // a module at level 3 the stack holds four items; a section at level 2 cuts it to root and
      // chapter and is appended to the chapter. This needs parents to come before their children.
      stack.resize(level);
      stack.back()->appendRow(item);
      stack.push_back(item);
    }
    benchmark::DoNotOptimize(model.rowCount());
  }
}

}  // namespace

BENCHMARK(BM_FolderTreeBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderTreeQStandardItemModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
