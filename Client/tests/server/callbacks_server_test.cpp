// The callbacks of a server call run on the thread that waits in the call.
#include <thread>

#include "quillon/base/worker_reports.h"
#include "quillon/server/session_calls.h"
#include "server_test_support.h"

namespace server_test {
namespace {

class CThreadRecordingFrame : public IWorkerReportHandler {
 public:
  CThreadRecordingFrame() { SetWorkerReportHandler(this); }
  ~CThreadRecordingFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    mvCodes.push_back(report.muCode);
    mvThreads.push_back(std::this_thread::get_id());
  }
  std::vector<DWORD> mvCodes;
  std::vector<std::thread::id> mvThreads;
};

using CallbacksOnServerTest = devtest::CDevServerTest;

TEST_F(CallbacksOnServerTest, TheDataChecksReportOnTheCallingThread) {
  SContextHandle context{};
  ASSERT_EQ(devtest::iLogOn(context, L"admin", devtest::kSamplePassword), devtest::kAdmin);
  const SSessionContext session{devtest::kAdmin, devtest::kSample, eLangEnglish, 0};
  auto run = [&](std::thread::id& caller, std::vector<DWORD>& codes, std::vector<std::thread::id>& threads) {
    CThreadRecordingFrame frame;
    caller = std::this_thread::get_id();
    EXPECT_TRUE(oRpcRunInternalChecks(session, 0, 0, 0, {}));
    codes = frame.mvCodes;
    threads = frame.mvThreads;
  };
  std::thread::id caller;
  std::vector<DWORD> codes;
  std::vector<std::thread::id> threads;
  run(caller, codes, threads);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes[0], static_cast<DWORD>(kReportDetailText)) << "the first check's progress text";
  for (const auto& id : threads) EXPECT_EQ(id, caller);

  std::thread worker([&] { run(caller, codes, threads); });
  worker.join();
  ASSERT_FALSE(codes.empty());
  for (const auto& id : threads) EXPECT_EQ(id, caller);
  EXPECT_NE(caller, std::this_thread::get_id());
}

}  // namespace
}  // namespace server_test
