// The heartbeat: its interval, the connection state it keeps, and that a
// stop does not wait for the interval.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "dev_server_fixture.h"
#include "quillon/base/globals.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "quillon/shell/heartbeat.h"

namespace {

TEST(Heartbeat, IntervalFromSeconds) {
  const std::pair<std::int32_t, std::uint32_t> cases[] = {
      {0, 0}, {1, 1000}, {300, 300000}, {-1, 4294966296u}, {4294967, 4294967000u}, {4294968, 704}};
  for (const auto& [seconds, ms] : cases) EXPECT_EQ(uHeartbeatIntervalMs(seconds), ms) << seconds;
}

// Waits up to 30 s for the connection state.
bool oStateBecomes(std::uint8_t state) {
  for (int i = 0; i < 3000 && iGetConnectionState() != state; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return iGetConnectionState() == state;
}

TEST(Heartbeat, NoIntervalNoBeatAndStopDoesNotWait) {
  SetConnectionState(255);
  std::atomic<int> beats{0};
  CHeartbeat none([&] { return ++beats, true; });
  none.Start(0);
  EXPECT_FALSE(none.oIsRunning());
  CHeartbeat hourly([&] { return ++beats, true; });
  hourly.Start(3600 * 1000);
  EXPECT_TRUE(hourly.oIsRunning());
  hourly.Stop();  // returns at once; a wait for the interval would hang the test
  EXPECT_FALSE(hourly.oIsRunning());
  EXPECT_EQ(beats, 0);
  EXPECT_EQ(iGetConnectionState(), 255);
}

TEST(Heartbeat, StateFollowsTheServer) {
  ghLoginContext = SContextHandle{};
  SetConnectionState(255);
  devtest::CTempFolder folder;
  auto server = std::make_unique<devtest::CDevServerProcess>(folder.rPath());
  // The stop frees the binding the beats call through: never during a beat.
  std::mutex binding;
  CHeartbeat heartbeat([&] {
    const std::lock_guard lock(binding);
    return oRpcHeartBeat();
  });
  heartbeat.Start(60);
  EXPECT_TRUE(oStateBecomes(1));
  {
    const std::lock_guard lock(binding);
    server->iStop();
  }
  EXPECT_TRUE(oStateBecomes(0));
  heartbeat.Stop();
  SetConnectionState(255);
}

TEST(Heartbeat, StateReturnsWhenTheServerAnswersAgain) {
  SetConnectionState(255);
  std::atomic<bool> answers{false};
  CHeartbeat heartbeat([&] { return answers.load(); });
  heartbeat.Start(60);
  EXPECT_TRUE(oStateBecomes(0));
  answers = true;
  EXPECT_TRUE(oStateBecomes(1));
  heartbeat.Stop();
  SetConnectionState(255);
}

}  // namespace
