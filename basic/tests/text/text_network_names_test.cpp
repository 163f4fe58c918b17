#include <gtest/gtest.h>

#include "text/network_names.h"

TEST(NetworkNames, IPv4) {
  for (const char* ok : {"192.168.1.10", "0.0.0.0", "10.0.0.1", "01.2.3.4", "1.2.3.4x", " 1.2.3.4"})
    EXPECT_TRUE(oIsValidIpAddressV4(ok)) << ok;
  for (const char* bad : {"256.1.1.1", "1.2.3", "1.2.3.4.5", "1..2.3", "00.1.2.3", "-0.1.2.3", "1.2.3.4.",
                          "-1.2.3.4", "99999999999999999999.1.1.1", ""})
    EXPECT_FALSE(oIsValidIpAddressV4(bad)) << bad;
}

TEST(NetworkNames, IPv6) {
  for (const char* ok : {"::1", "fe80::1", "1:2:3:4:5:6:7:8", "::", ":", "FFFF::0"})
    EXPECT_TRUE(oIsValidIpAddressV6(ok)) << ok;
  for (const char* bad : {"1:2:3:4:5:6:7:8:9", "1:2:3:4:5:6:7:8:", "::1:2:3:4:5:6:7", "12345::", "g::", "-1::"})
    EXPECT_FALSE(oIsValidIpAddressV6(bad)) << bad;
  EXPECT_FALSE(oIsValidIpAddress("::ffff:1.2.3.4")) << "judged as IPv4";
  EXPECT_FALSE(oIsValidIpAddress("localhost"));
  EXPECT_TRUE(oIsValidIpAddress("::1"));
  EXPECT_TRUE(oIsValidIpAddress("127.0.0.1"));
}

TEST(NetworkNames, HostNames) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"server-01.example", true}, {"", true},          {"my_host", false},
               {"2001:db8::1", true},       {"host.example:8080", false}, {"h\xFC" "b", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(oCheckHostName(c.name), c.ok) << c.name;
    EXPECT_EQ(oCheckHostName(std::string(c.name)), c.ok) << c.name;
  }
  EXPECT_FALSE(oCheckHostName(std::wstring(L"h\u00FCb")));
  EXPECT_FALSE(oCheckHostName(std::wstring(L"\u0131.1.1.1"))) << "narrowed to ?.1.1.1";
  EXPECT_TRUE(oCheckHostName(L"fe80::1"));
  EXPECT_TRUE(oCheckHostName(std::wstring(L"Example-Host")));
  EXPECT_FALSE(oCheckHostName(static_cast<const char*>(nullptr)));
}
