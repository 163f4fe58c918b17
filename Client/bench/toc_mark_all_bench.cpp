// Mark All over a TOC that references 200 sub-TOCs of 50 documents each,
// beside one bare GetTocTree per sub-TOC in a loop. The TOCs come from an
// in-process server on the loopback.
#include <benchmark/benchmark.h>

#include "fenestra/messages.h"
#include "loopback_binding.h"
#include "quillon/base/globals.h"
#include "quillon/server/toc_calls.h"
#include "quillon/toc/toc_documents.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "rpcmain/server.h"

namespace {

using namespace quillon;
namespace rows = rpcmain::rows;
// Measures collecting the documents of a whole tree of TOCs against fetching the same TOCs one by
// one. The handler answers from arithmetic alone: TOC 1 lists 200 object ids, a second call turns
// each into a TOC id, and those TOCs list 50 documents each. rMarkAllServer must run before any
// client call, since it starts the server and sets the binding, session and language these calls
// use.
constexpr int kSubTocs = 200, kDocumentsPerToc = 50;

// TOC 1 holds the references (object id k, TOC id k + 1), every other TOC
// its documents.
class CMarkAllServer : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;
  bool oHandle(rows::ZERAN_GetTocTree, const SSessionContext*, std::int32_t, std::int32_t, std::int32_t tocId,
               STocHeader* header, STocTreeItemList** items, wchar_t**) override {
    *header = STocHeader{rpcmain::pCopyText(L"Benchmark"), 2.0, false};
    const int count = tocId == 1 ? kSubTocs : kDocumentsPerToc;
    auto* list = static_cast<STocTreeItemList*>(rpcmain::pAllocateZeroed(RpcListBytes<STocTreeItem>(count)));
    list->miCount = count;
    for (int i = 0; i < count; ++i) {
      const bool reference = tocId == 1;
      const std::wstring name = (reference ? L"Sub TOC " : L"Data module ") + std::to_wstring(i);
      // In TOC 1, entry 0 carries object id 1, which the other handler maps to TOC 2; the last one
      // leads to TOC 201. Documents are numbered by TOC: TOC 2 has 2000 to 2049, TOC 201 has
      // 201000 to 201049. With 50 per TOC the ranges cannot meet, so all 10,000 ids differ.
      list->pItems()[i] = STocTreeItem{rpcmain::pCopyText(name), 0, 1, i + 1, reference ? i + 1 : 0,
                                       reference ? 0 : tocId * 1000 + i,
                                       reference ? nullptr : rpcmain::pCopyText(L"DMC-" + name), true};
    }
    *items = list;
    return true;
  }
  // Must stay in step with the object ids given out above; another offset would lead to the wrong
  // TOCs.
  bool oHandle(rows::ZERAN_GetSubTocId, const SSessionContext*, std::int32_t objectId, std::int32_t* tocId,
               wchar_t**) override {
    *tocId = objectId + 1;
    return true;
  }
};

struct SMarkAllServer {
  SMarkAllServer() {
    server.AddInterface(RpcMainServerInterface(handler));
    server.Listen();
    devtest::BindLoopback(server.uPort());
    gSession = SSessionContext{1, 1, eLangEnglish, 0};
    giDocLanguage = eLangEnglish;
    SetUserLanguage(eLangEnglish, false);
  }
  // Constructed before the server and destroyed after it, by the order of declaration.
  CMarkAllServer handler;
  CRpcServer server;
};

SMarkAllServer& rMarkAllServer() {
  static SMarkAllServer server;
  return server;
}

void MarkAllThroughSubTocs(benchmark::State& state) {
  rMarkAllServer();
  for (auto _ : state) {
    // A new collector in each round, so nothing found earlier affects the count or the time.
    CTocDocumentCollector collector;
    // By the handler's mapping, object 0 leads to TOC 1, the one with the references.
    collector.CollectSubToc(0, true);
    // Documents may land in either container, so both sizes are added; the sum must be 200 times
    // 50, that is 10,000, without the references themselves.
    if (collector.rGetSet().mvByLanguage.size() + collector.rGetSet().mvByName.size() !=
        static_cast<std::size_t>(kSubTocs * kDocumentsPerToc))
      state.SkipWithError("wrong number of documents");
  }
}
BENCHMARK(MarkAllThroughSubTocs)->Unit(benchmark::kMillisecond);

void BareTocTreeCalls(benchmark::State& state) {
  rMarkAllServer();
  for (auto _ : state)
    for (int toc = 1; toc <= kSubTocs + 1; ++toc) {
      STocHeader header{};
      STocTreeItemList* items = nullptr;
      benchmark::DoNotOptimize(oRpcGetTocTree(gSession, 0, giDocLanguage, toc, header, items));
      // The guards release the reply at the end of each round, so the time includes freeing it.
      DeleteRpcTocHeader freeHeader(header);
      DeleteRpcTocTree freeItems(items);
    }
}
BENCHMARK(BareTocTreeCalls)->Unit(benchmark::kMillisecond);

}  // namespace
