// 20,000 reads of the session user's rights through the client's call
// against the bare stub on the same binding to one in-process development
// server, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "devserver/dev_server.h"
#include "fundel/cipher.h"
#include "loopback_binding.h"
#include "quillon/server/session_calls.h"

namespace {

constexpr int kCalls = 20000;

struct SBenchServer {
  SBenchServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zeran-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    server = std::make_unique<CDevServer>(folder);
    server->oFillSample("Bench-Secret-1");
    server->Listen(0);
    devtest::BindLoopback(server->uPort());
    session = SSessionContext{0, 1, 2, 0};
    oRpcLogin(session, L"admin", sEncodePassword("Bench-Secret-1").c_str(), session);
  }
  ~SBenchServer() {
    RpcBindingFree(&ghBinding);
    server.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<CDevServer> server;
  SSessionContext session{};
};

SBenchServer& Server() {
  static SBenchServer server;
  return server;
}

void BareStubGetUserRights(benchmark::State& state) {
  const SSessionContext session = Server().session;
  for (auto _ : state) {
    SUserRights rights{};
    wchar_t* error = nullptr;
    if (!ZERAN_GetUserRights(&session, &rights, &error)) state.SkipWithError("rights failed");
    std::free(error);
  }
}

void WrapperGetUserRights(benchmark::State& state) {
  const SSessionContext session = Server().session;
  for (auto _ : state) {
    SUserRights rights{};
    if (!oRpcGetUserRights(session, rights)) state.SkipWithError("rights failed");
  }
}

}  // namespace

BENCHMARK(BareStubGetUserRights)->Iterations(kCalls)->UseRealTime();
BENCHMARK(WrapperGetUserRights)->Iterations(kCalls)->UseRealTime();
