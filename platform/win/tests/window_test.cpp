/*
 * Drives window receivers through SendMessageW and IsWindow, checking the thread a receiver runs
 * on, the value the sender gets back and the point where a handle goes dead. Receivers capture the
 * test's locals by reference, so those locals must outlive the window. Each test therefore removes
 * its windows before it ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "win/window.h"

TEST(WindowReceiver, SendCallsTheReceiverOnTheSendersThread) {
  std::thread::id seen;
  UINT seenMessage = 0;
  LPARAM seenParam = 0;
  HWND window = hCreateWindowReceiver([&](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
    seen = std::this_thread::get_id();
    seenMessage = message;
    seenParam = lParam;
    return 42;
  });
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindow(window));
  int record = 7;
  // SendMessageW returns after the receiver has run, so seen can be compared right away; join()
  // then orders the receiver's plain writes before the reads below.
  std::thread sender([&] {
    EXPECT_EQ(SendMessageW(window, WM_USER + 250, 0, reinterpret_cast<LPARAM>(&record)), 42);
    EXPECT_EQ(seen, std::this_thread::get_id());
  });
  sender.join();
  EXPECT_EQ(seenMessage, WM_USER + 250);
  EXPECT_EQ(seenParam, reinterpret_cast<LPARAM>(&record));
  EXPECT_TRUE(oDestroyWindowReceiver(window));
  EXPECT_FALSE(oDestroyWindowReceiver(window));
}

TEST(WindowReceiver, NullUnknownAndDestroyedHandlesDoNothing) {
  int calls = 0;
  HWND window = hCreateWindowReceiver([&](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return ++calls; });
  HWND other = hCreateWindowReceiver({});
  EXPECT_NE(window, other);
  EXPECT_EQ(SendMessageW(nullptr, 1, 0, 0), 0);
  EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(0x7), 1, 0, 0), 0);
  EXPECT_EQ(SendMessageW(other, 1, 0, 0), 0);  // empty receiver swallows
  EXPECT_EQ(SendMessageW(window, 1, 0, 0), 1);
  oDestroyWindowReceiver(window);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(nullptr));
  EXPECT_EQ(SendMessageW(window, 1, 0, 0), 0);
  EXPECT_EQ(calls, 1);
  oDestroyWindowReceiver(other);
}

TEST(WindowReceiver, ReceiverMaySendAndRemoveItself) {
  HWND window = nullptr;
  std::atomic<int> depth {0};
  // Message 1 re-enters the receiver with message 2, which returns 10, so the outer call gives 11
  // and depth ends at 2.
  window = hCreateWindowReceiver([&](HWND self, UINT message, WPARAM, LPARAM) -> LRESULT {
    ++depth;
    if (message == 1) return SendMessageW(self, 2, 0, 0) + 1;
    oDestroyWindowReceiver(self);  // still completes this call
    return 10;
  });
  EXPECT_EQ(SendMessageW(window, 1, 0, 0), 11);
  EXPECT_EQ(depth.load(), 2);
  EXPECT_FALSE(IsWindow(window));
}
