// The development server's stop in these tests frees the binding only after
// the client's workers, whose calls run over it, have ended.
#include <gtest/gtest.h>

#include <chrono>

#include "dev_server_fixture.h"
#include "quillon/base/session_snapshot.h"

namespace {

[[maybe_unused]] const bool gbWaitSet = [] {
  devtest::SetRunningCallsWait([] {
    EXPECT_TRUE(oWaitForWorkers(std::chrono::seconds(10))) << "a worker still runs when the server stops";
  });
  return true;
}();

}  // namespace
