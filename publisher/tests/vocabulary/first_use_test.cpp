// The vocabulary is built at its first lookup (a run builds it ahead on a
// thread of its own): lookups from several threads at once, the first of
// this process's suite, each get their generation's names.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "pressel/tag.h"
#include "test_heads.h"

namespace {

TEST(VocabularyFirstUse, LookupsOnSeveralThreadsAtOnceFindTheirGeneration) {
  const STestHeads heads;
  const auto name = static_cast<CTag::eName>(18);
  constexpr int kThreads = 8;
  std::atomic<int> ready{0};
  std::vector<std::wstring> older(kThreads), newer(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      older[i] = CTag::rsGet(name, &heads.m2);
      newer[i] = CTag::rsGet(name, &heads.m4);
    });
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(older[i], L"techname") << "thread " << i;
    EXPECT_EQ(newer[i], L"techName") << "thread " << i;
  }
}

}  // namespace
