// The sample development server of a benchmark: in a private temporary
// folder (the server's data below "data"), in this process, bound as the
// client's server and logged on as the given user.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "devserver/dev_server.h"
#include "fundel/cipher.h"
#include "loopback_binding.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"

struct SBenchSampleServer {
  static constexpr const char* kPassword = "Bench-Secret-1";

  explicit SBenchSampleServer(const wchar_t* user) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zeran-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    server = std::make_unique<CDevServer>(folder / "data");
    server->oFillSample(kPassword);
    server->Listen(0);
    devtest::BindLoopback(server->uPort());
    const SSessionContext logon{0, 1, 2, 0};
    oRpcLogin(logon, user, sEncodePassword(kPassword).c_str(), gSession);
    session = gSession;
  }
  ~SBenchSampleServer() {
    // The log-on context and the session belong to this server only.
    ghLoginContext = SContextHandle{};
    gSession = SSessionContext{};
    RpcBindingFree(&ghBinding);
    server.reset();
    std::filesystem::remove_all(folder);
  }
  SBenchSampleServer(const SBenchSampleServer&) = delete;
  SBenchSampleServer& operator=(const SBenchSampleServer&) = delete;

  std::filesystem::path folder;
  std::unique_ptr<CDevServer> server;
  SSessionContext session{};
};

// Takes the main frame's place and drops every worker report (progress
// texts, the display of a resolved link).
class CDroppingFrame : public IWorkerReportHandler {
 public:
  CDroppingFrame() { SetWorkerReportHandler(this); }
  ~CDroppingFrame() override { SetWorkerReportHandler(nullptr); }
  CDroppingFrame(const CDroppingFrame&) = delete;
  CDroppingFrame& operator=(const CDroppingFrame&) = delete;
  void OnWorkerReport(SWorkerReport&) override {}
};
