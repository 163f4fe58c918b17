#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "http/http.h"

namespace {

// CTest runs each suite in a process of its own: here the library is not
// loaded yet, and the first uses race for its load (URLs with a user: the
// plain split leaves them to libcurl).
TEST(HttpLibraryLoad, FirstUsesFromManyThreads) {
  std::atomic<int> cracked{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&cracked, i] {
      SHttpUrlParts parts;
      if (oHttpCrackUrl("http://u@host" + std::to_string(i) + ".example:81/p", parts) && parts.uPort == 81u &&
          parts.sHost == "host" + std::to_string(i) + ".example")
        ++cracked;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(cracked, 8);
}

}  // namespace
