#include "run/start_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {
// A task that ends some time after it began, so that a wait that does not
// wait sees it unfinished.
void SlowlySet(std::atomic<bool>& done) {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  done = true;
}
}  // namespace

TEST(StartTask, WaitAndTheEndOfTheObjectWaitForTheTask) {
  std::atomic<bool> waited{false}, ended{false};
  {
    pressel::CStartTask task([&] { SlowlySet(waited); });
    task.Wait();
    EXPECT_TRUE(waited);
    task.Wait();  // once more: nothing left to wait for
  }
  { pressel::CStartTask task([&] { SlowlySet(ended); }); }
  EXPECT_TRUE(ended);
}

TEST(StartTask, AFailingTaskEndsItselfOnly) {
  std::atomic<bool> after{false};
  {
    pressel::CStartTask failing([] { throw std::runtime_error("no registry"); });
    pressel::CStartTask other([&] { after = true; });
    failing.Wait();
  }
  EXPECT_TRUE(after);
}
