// 20,000 reads of the session user's rights through the client's call
// against the bare stub on the same binding to one in-process development
// server, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_server.h"
#include "quillon/server/session_calls.h"

namespace {

constexpr int kCalls = 20000;

void BareStubGetUserRights(benchmark::State& state) {
  const SBenchSampleServer server(L"admin");
  const SSessionContext session = server.session;
  for (auto _ : state) {
    SUserRights rights{};
    wchar_t* error = nullptr;
    if (!ZERAN_GetUserRights(&session, &rights, &error)) state.SkipWithError("rights failed");
    std::free(error);
  }
}

void WrapperGetUserRights(benchmark::State& state) {
  const SBenchSampleServer server(L"admin");
  const SSessionContext session = server.session;
  for (auto _ : state) {
    SUserRights rights{};
    if (!oRpcGetUserRights(session, rights)) state.SkipWithError("rights failed");
  }
}

}  // namespace

BENCHMARK(BareStubGetUserRights)->Iterations(kCalls)->UseRealTime();
BENCHMARK(WrapperGetUserRights)->Iterations(kCalls)->UseRealTime();
