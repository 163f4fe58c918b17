// The status-bits action of the document-list worker over 5,000 rows
// against the development server, against the same number of bare
// document-action calls (procedure 63) through the client stub in one loop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "../tests/operations/quiet_action_list.h"
#include "bench_server.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "rpcmain/procedures.h"
#include "rpcmain/free.h"

namespace {

constexpr int kRows = 5000;
constexpr std::int32_t kSampleProject = 1;
constexpr std::int32_t kSampleDocuments[] = {1002, 1003};
constexpr std::uint32_t kStatusBit = 8;

std::vector<CDocumAction> vRows() {
  std::vector<CDocumAction> rows(kRows);
  for (int i = 0; i < kRows; ++i) {
    CDocumAction& row = rows[static_cast<std::size_t>(i)];
    row.miFileID = kSampleDocuments[i % 2];
    row.moIsDocument = true;
    row.msFileName = L"A.XML";
    row.miProjectID = kSampleProject;
    row.miLanguage = 2;
  }
  return rows;
}

void BM_StatusBitsAction(benchmark::State& state) {
  SBenchSampleServer server(L"admin");
  CDroppingFrame frame;
  optest::CQuietActionList list;
  const std::vector<CDocumAction> rows = vRows();
  for (auto _ : state) {
    auto* worker = new CThreadDocListAction(&list, kActionStatusBits);
    worker->mvRows = rows;
    worker->muValue = kStatusBit;
    worker->uRun();
  }
  std::uint32_t bits = 0;
  std::vector<std::int32_t> ids;
  list.mUpdates.Take(bits, ids);
  if (bits == 0) state.SkipWithError("the server refused the action");
}

void BM_StatusBitsBareCalls(benchmark::State& state) {
  SBenchSampleServer server(L"admin");
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      SDocActionRequest request{};
      request.miNumber1 = 17;
      request.miNumber2 = kSampleDocuments[i % 2];
      request.miNumber4 = static_cast<std::int32_t>(kStatusBit);
      request.mbFlag2 = true;
      request.mpwText1 = const_cast<wchar_t*>(L"A.XML");
      SSessionContext session = server.session;
      session.miProjectId = kSampleProject;
      SIntPairList* pairs = nullptr;
      SDocActionResult result{};
      wchar_t* error = nullptr;
      if (!ZERAN_DocumentAction(&session, &request, &pairs, &result, &error) || error != nullptr) {
        state.SkipWithError("the server refused the call");
      }
      std::free(error);
      FreeRpcDocActionResult(result);
      FreeRpcPlainList(pairs);
    }
  }
}

}  // namespace

BENCHMARK(BM_StatusBitsAction)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatusBitsBareCalls)->Unit(benchmark::kMillisecond)->Iterations(3);
