#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "fundel/machine.h"
#include "text/text_machine.h"

TEST(Machine, ComputerNameFromHostName) {
  EXPECT_EQ(sComputerNameFromHost("build-host.example.org"), "build-host");
  EXPECT_EQ(sComputerNameFromHost("averyveryverylonghostname"), "averyveryverylo");
  EXPECT_EQ(sComputerNameFromHost(""), "");
  EXPECT_EQ(sComputerNameFromHost("\xC3\xA4" "bcdefghijklmnop"), "\xC3\xA4" "bcdefghijklmno") << "cut by characters";
  std::string name = sGetComputerNameA();
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 15u);
  EXPECT_EQ(sGetComputerNameW().size(), name.size());
}

TEST(Machine, DnsDomain) {
  EXPECT_EQ(sDnsDomainFrom("host.corp.example", "domain other.example\n"), "corp.example");
  EXPECT_EQ(sDnsDomainFrom("host", "# x\nsearch a.example\ndomain  lan.example \n"), "lan.example");
  EXPECT_EQ(sDnsDomainFrom("host", "search a.example\n"), "");
  EXPECT_EQ(sDnsDomainFrom("host.", ""), "");
  EXPECT_TRUE(sGetComputerWinDomainW().empty()) << "no domain membership on this system";
  EXPECT_TRUE(sGetComputerWinDomainA().empty());
}

TEST(Machine, UserName) {
  std::string user = sGetUserNameA();
  EXPECT_FALSE(user.empty());
  EXPECT_NE(user, "Unknown");
  EXPECT_EQ(sGetUserNameW().size(), user.size());
}

TEST(Machine, MemoryAndProcessors) {
  auto counters = oParseProcStatus("Name:\tx\nVmHWM:\t   12288 kB\nVmRSS:\t   10240 kB\n");
  ASSERT_TRUE(counters);
  EXPECT_EQ(sFormatMemUsage(*counters), "Memory-Usage: 10240/12288");
  EXPECT_EQ(sFormatMemUsage({1023, 2047}), "Memory-Usage: 0/1") << "KiB rounded down";
  EXPECT_FALSE(oParseProcStatus("VmRSS: 1 kB\n"));
  EXPECT_FALSE(oParseProcStatus("VmRSS: x kB\nVmHWM: 1 kB\n"));
  std::string info = sGetMemUsageInfo();
  EXPECT_EQ(info.rfind("Memory-Usage: ", 0), 0u) << info;
  EXPECT_GT(uGetMemUsage(), 0u);
  cpu_set_t mask;
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  EXPECT_LE(uGetNumberOfProcessors(), static_cast<DWORD>(CPU_COUNT(&mask))) << "the affinity mask counts";
  EXPECT_GE(uGetNumberOfProcessors(), 1u);
}

TEST(Machine, ProcessorsFollowTheAffinityMask) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  int first = 0;
  while (!CPU_ISSET(first, &saved)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  DWORD counted = uGetNumberOfProcessors();
  ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(counted, 1u) << "one processor allowed, as under taskset -c N";
}

TEST(Machine, ProcessorsOfACgroupQuota) {
  struct Case {
    const char* text;
    unsigned processors;
  } cases[] = {
      {"max 100000\n", 0},     {"200000 100000\n", 2}, {"150000 100000", 2}, {"50000 100000\n", 1},
      {"", 0},                 {"garbage", 0},          {"0 100000", 0},      {"100000 0", 0},
      {"1500000 100000\n", 15},
  };
  for (const Case& c : cases) EXPECT_EQ(uProcessorsOfCpuMax(c.text), c.processors) << '"' << c.text << '"';
}

// Threads that end leave their heaps with the memory they freed at the top,
// resident for the next threads; given back, it leaves the resident set, and
// the settings that keep it hold again afterwards.
TEST(Machine, LeftHeapsReturned) {
  UseWorkerHeapSettings();
  ReturnLeftHeaps(0);  // nothing to wait for
  constexpr std::size_t kBlock = std::size_t{24} << 20;
  auto useAndFree = [] {
    // Through a volatile pointer: a compiler may drop an allocation whose
    // memory nobody reads.
    char* volatile block = static_cast<char*>(std::malloc(kBlock));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    std::free(block);
  };
  auto runTogether = [&](unsigned count) {
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(useAndFree);
    for (std::thread& thread : threads) thread.join();
  };
  runTogether(4);
  const std::uint64_t left = uGetMemUsage();
  ReturnLeftHeaps(8);
  const std::uint64_t returned = uGetMemUsage();
  runTogether(1);
  const std::uint64_t keptAgain = uGetMemUsage();
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  GTEST_SKIP() << "the sanitizer's allocator keeps heaps of its own";
#endif
#endif
  EXPECT_LT(returned + 3 * kBlock, left) << "the ended threads' freed blocks were given back";
  EXPECT_GT(keptAgain, returned + kBlock / 2) << "a thread's freed block is kept again";
}
