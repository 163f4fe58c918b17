#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "front/reader.h"

namespace {

using namespace std::chrono_literals;

TEST(TessalyLock, ParserFrontsOfOtherThreadsWaitUntilTheHolderIsDestroyed) {
  auto holder = std::make_unique<CQuirevoReadBase>(1, 0);
  // The owning thread builds a second front at once (the lock is re-entrant).
  { CQuirevoReadBase second(2, 0); }

  std::atomic<bool> released{false};
  std::atomic<bool> built{false};
  auto other = std::async(std::launch::async, [&] {
    CQuirevoReadBase front(1, 0);
    built = true;
    return released.load();
  });
  // A front of type 4 takes no lock: another thread builds one meanwhile.
  auto dom = std::async(std::launch::async, [] {
    CQuirevoReadBase front(4, 0);
    return true;
  });
  ASSERT_EQ(dom.wait_for(10s), std::future_status::ready);
  EXPECT_TRUE(dom.get());
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(built.load());
  released = true;
  holder.reset();
  ASSERT_EQ(other.wait_for(10s), std::future_status::ready);
  EXPECT_TRUE(other.get());  // constructed only after the holder was destroyed
}

}  // namespace
