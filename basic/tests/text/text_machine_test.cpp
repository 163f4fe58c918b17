#include <gtest/gtest.h>

#include <unistd.h>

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
  EXPECT_EQ(uGetNumberOfProcessors(), static_cast<DWORD>(sysconf(_SC_NPROCESSORS_ONLN)));
}
