// The TOC editor with 5,000 entries: recording an undo step beside a plain
// copy of the same entries into a vector, and loading the records into the
// tree widget beside inserting the same labels into a bare QTreeWidget.
// The records come from an in-process server on the loopback.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include "fenestra/messages.h"
#include "loopback_binding.h"
#include "quillon/base/globals.h"
#include "quillon/toc/toc_ctrl.h"
#include "rpcmain/codec.h"
#include "rpcmain/server.h"

namespace {

using namespace quillon;
namespace rows = rpcmain::rows;
// Times the TOC editor's loading and undo recording against bare copies and a bare tree. The
// editor and the widget get their entries through client calls that end at a server inside this
// process, so rTocServer has to run before the first load: its constructor starts the server,
// binds the client to it and fills the global session and language. The server and the application
// are function statics, shared by the benchmarks and created on first use.
constexpr int kEntries = 5000;

// Chapters of 9 documents each, two levels.
class CBenchTocServer : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;
  // Gives the same list for whatever TOC is asked for.
  bool oHandle(rows::ZERAN_GetTocTree, const SSessionContext*, std::int32_t, std::int32_t, std::int32_t,
               STocHeader* header, STocTreeItemList** items, wchar_t**) override {
    *header = STocHeader{rpcmain::pCopyText(L"Benchmark"), 2.0, false};
    // List head and entries lie in one zeroed block, sized for the full count.
    auto* list = static_cast<STocTreeItemList*>(rpcmain::pAllocateZeroed(RpcListBytes<STocTreeItem>(kEntries)));
    list->miCount = kEntries;
    for (int i = 0; i < kEntries; ++i) {
      // Entry 0 is a chapter, 1 to 9 are its documents, 10 is the next chapter: 500 chapters and
      // 4,500 documents. Entry 12 becomes "Data module 12" with id 13, document 10012 and code
      // "DMC-Data module 12".
      const bool chapter = i % 10 == 0;
      const std::wstring name = (chapter ? L"Chapter " : L"Data module ") + std::to_wstring(i);
      // The name is a local string, so its text is copied before the round ends.
      list->pItems()[i] = STocTreeItem{rpcmain::pCopyText(name), chapter ? 256 : 0, chapter ? 1 : 2, i + 1, 0,
                                       chapter ? 0 : 10000 + i, chapter ? nullptr : rpcmain::pCopyText(L"DMC-" + name),
                                       true};
    }
    *items = list;
    return true;
  }
};

struct STocBenchServer {
  // The port is read only after Listen, and the binding is made from it.
  STocBenchServer() {
    server.AddInterface(RpcMainServerInterface(handler));
    server.Listen();
    devtest::BindLoopback(server.uPort());
    gSession = SSessionContext{1, 1, eLangEnglish, 0};
    giDocLanguage = eLangEnglish;
    SetUserLanguage(eLangEnglish, false);
  }
  // Declared before the server, so it is constructed first and still exists while the server is
  // being destroyed.
  CBenchTocServer handler;
  CRpcServer server;
};

STocBenchServer& rTocServer() {
  static STocBenchServer server;
  return server;
}

QApplication& rTocApplication() {
  // Static because Qt goes on referring to argc and argv after the constructor.
  static int argc = 1;
  static char name[] = "toc_bench";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

class CTocQuietHost : public ITocHost {
  void SetLastToc(int) override {}
};

void RecordUndoStep(benchmark::State& state) {
  rTocServer();
  CTocQuietHost host;
  CTocEditor editor(host);
  editor.SetToc(1, true);
  // Loaded once outside the loop; only the recording is timed.
  editor.LoadToc(false);
  for (auto _ : state) editor.RecordUndoStep();
}
BENCHMARK(RecordUndoStep)->Unit(benchmark::kMicrosecond);

void PlainCopyOfTheEntries(benchmark::State& state) {
  rTocServer();
  CTocQuietHost host;
  CTocEditor editor(host);
  editor.SetToc(1, true);
  editor.LoadToc(false);
  for (auto _ : state) {
    // A new vector without reserved space in each round, so its growth is part of the reference
    // time.
    std::vector<STocSnapshotEntry> copy;
    ForEachEntry(*editor.pGetRoot(), [&](STocNode& node, int level) {
      copy.push_back(STocSnapshotEntry{node.mItem, level, node.msLabel});
    });
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(PlainCopyOfTheEntries)->Unit(benchmark::kMicrosecond);

void LoadIntoTheTocTree(benchmark::State& state) {
  rTocServer();
  // Qt requires the application object before the first widget is created.
  rTocApplication();
  CTocCtrl tree;
  tree.Init();
  tree.SetToc(1, true);
  // The same widget is loaded again and again, so from the second round on a load starts from what
  // the last one left.
  for (auto _ : state) tree.LoadToc(false);
}
BENCHMARK(LoadIntoTheTocTree)->Unit(benchmark::kMillisecond);

// The core's part of the load: the records over the loopback, the tree,
// the undo snapshot and the baseline.
void LoadIntoTheCore(benchmark::State& state) {
  rTocServer();
  CTocQuietHost host;
  CTocEditor editor(host);
  editor.SetToc(1, true);
  for (auto _ : state) editor.LoadToc(false);
}
BENCHMARK(LoadIntoTheCore)->Unit(benchmark::kMillisecond);

void InsertIntoABareTree(benchmark::State& state) {
  rTocApplication();
  // The labels are made beforehand, so formatting them is not timed. arg replaces both %1 marks of
  // a document label with the number.
  std::vector<QString> labels;
  for (int i = 0; i < kEntries; ++i)
    labels.push_back((i % 10 == 0 ? QString("Chapter %1") : QString("Data module %1 -> DMC-Data module %1")).arg(i));
  QTreeWidget tree;
  for (auto _ : state) {
    tree.clear();
    auto* root = new QTreeWidgetItem(&tree, QStringList{"Benchmark"});
    // Entry 0 is a chapter, so the pointer is set before a document needs it as parent. For
    // documents the comma expression creates the item and hands back the unchanged chapter.
    QTreeWidgetItem* chapter = nullptr;
    for (int i = 0; i < kEntries; ++i)
      chapter = i % 10 == 0 ? new QTreeWidgetItem(root, QStringList{labels[static_cast<std::size_t>(i)]})
                            : (new QTreeWidgetItem(chapter, QStringList{labels[static_cast<std::size_t>(i)]}), chapter);
  }
}
BENCHMARK(InsertIntoABareTree)->Unit(benchmark::kMillisecond);

}  // namespace
