// Reading the metadata of 5,000 marked files as the metadata command does
// (fields, values, the texts the dialog starts with) against the bare
// values call for the same ids.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_server.h"
#include "quillon/operations/marked_metadata.h"
#include "quillon/server/export_calls.h"
#include "rpcmain/free.h"

namespace {

constexpr int kMarkedFiles = 5000;

std::vector<int> vIds() {
  std::vector<int> ids;
  for (int n = 0; n < kMarkedFiles; ++n) ids.push_back(100000 + n);
  return ids;
}

void BM_MarkedMetadataRead(benchmark::State& state) {
  SBenchSampleServer server(L"author");
  const std::vector<int> ids = vIds();
  for (auto _ : state) {
    SMarkedMetadata metadata;
    benchmark::DoNotOptimize(oReadMarkedMetadata(gSession, true, ids, metadata));
  }
}
BENCHMARK(BM_MarkedMetadataRead)->Unit(benchmark::kMillisecond);

void BM_BareMetaValuesCall(benchmark::State& state) {
  SBenchSampleServer server(L"author");
  const std::vector<int> ids = vIds();
  for (auto _ : state) {
    SIdNameList* values = nullptr;
    benchmark::DoNotOptimize(oRpcGetMetaValues(gSession, true, true, ids, values));
    FreeRpcIdNameList(values);
  }
}
BENCHMARK(BM_BareMetaValuesCall)->Unit(benchmark::kMillisecond);

}  // namespace
