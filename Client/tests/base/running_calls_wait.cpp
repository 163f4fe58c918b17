// The development server's stop in these tests frees the binding only after
// the client's workers, whose calls run over it, have ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "../admin/qt_application.h"
#include "dev_server_fixture.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/ui_thread.h"

namespace {

[[maybe_unused]] const bool gbWaitSet = [] {
  devtest::SetRunningCallsWait([] {
    EXPECT_TRUE(oWaitForWorkers(std::chrono::seconds(10))) << "a worker still runs when the server stops";
  });
  return true;
}();

// Asks the user-interface thread first (which answers only while it waits
// for the workers), then calls the server; deletes itself.
class CLateCaller final : public IRunnable {
 public:
  explicit CLateCaller(std::atomic<int>& answered) : mrAnswered(answered) {}
  DWORD uRun() override {
    RunOnUserInterfaceThread([] {});
    try {
      ZERAN_Ping();
      mrAnswered = 1;
    } catch (const CRpcException&) {
      mrAnswered = -1;
    }
    delete this;
    return 0;
  }

 private:
  std::atomic<int>& mrAnswered;
};

TEST(RunningCallsWait, TheServersStopLetsARunningWorkersCallEndFirst) {
  admin_test::EnsureApplication();
  devtest::CTempFolder folder;
  devtest::CDevServerProcess server(folder.rPath());
  std::atomic<int> answered{0};
  StartWorkerThread(new CLateCaller(answered));
  EXPECT_EQ(server.iStop(), 0);
  EXPECT_TRUE(oWaitForWorkers(std::chrono::seconds(10)));
  EXPECT_EQ(answered, 1);
}

}  // namespace
