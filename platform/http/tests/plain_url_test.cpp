/*
 * Checks the plain URL split against libcurl's, which serves as the reference. One test runs a
 * fixed table that also says whether the plain split must take each URL, the other runs 3000
 * generated URLs. Both go through ExpectAsLibcurl, which compares only what the plain split
 * accepts. A split that refuses too much therefore passes there and is caught by the table alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "curl_url.h"
#include "plain_url.h"

namespace {

// A field added to SHttpUrlParts must be compared here as well, or the two splits can differ in it
// unnoticed.
bool operator==(const SHttpUrlParts& a, const SHttpUrlParts& b) {
  return a.sScheme == b.sScheme && a.sHost == b.sHost && a.sUser == b.sUser && a.sPassword == b.sPassword &&
         a.sPath == b.sPath && a.sExtra == b.sExtra && a.uPort == b.uPort;
}

std::string sShown(const SHttpUrlParts& p) {
  return p.sScheme + " | " + p.sHost + " | " + std::to_string(p.uPort) + " | " + p.sUser + ":" + p.sPassword + " | " +
         p.sPath + " | " + p.sExtra;
}

// Whatever the plain split takes, it splits as libcurl does.
void ExpectAsLibcurl(const std::string& url) {
  SHttpUrlParts plain;
  if (!oSplitPlainUrl(url, plain)) return;
  SHttpUrlParts curl;
  // A failed ASSERT leaves only this helper; the loop of the calling test goes on with the next
  // URL.
  ASSERT_TRUE(oCurlSplitUrl(url, curl)) << url;
  EXPECT_TRUE(plain == curl) << url << "\n plain: " << sShown(plain) << "\n curl:  " << sShown(curl);
}

TEST(PlainUrl, TakesTheUsualFormsAndLeavesTheRestToLibcurl) {
  struct SCase { const char* url; bool plain; } cases[] = {
      {"http://127.0.0.1:8282/ivSetup?Action=Ping", true},
      {"http://localhost:8080", true},
      {"http://localhost:8080?", true},
      {"https://viewer.example.org/a/b;c=d/%41?q=%2F&r=?s", true},
      {"http://h:80/", true},
      {"http://h:65535/", true},
      {"HTTP://h/", false},           // scheme in capitals
      {"http://Host/", false},        // host in capitals
      {"http://127.1/", false},       // numeric forms libcurl rewrites
      {"http://0x7f.0.0.1/", false},
      {"http://127.000.0.1/", false},
      {"http://256.0.0.1/", false},
      {"http://1.2.3.4.5/", false},
      {"http://h..x/", false},
      {"http://h./", false},
      {"http://[::1]:81/", false},
      {"http://u:p@h/", false},
      {"http://h/#top", false},
      {"http://h/a/./b", false},
      {"http://h/a/..", false},
      {"http://h/%zz", false},
      {"http://h/%4", false},
      {"http://h/a b", false},
      {"http://h:/", false},
      {"http://h:0/", false},
      {"http://h:080/", false},
      {"http://h:65536/", false},
      {"http://h:8x/", false},
      {"ftp://h/", false},
      {"http:/h/", false},
  };
  for (const auto& c : cases) {
    SHttpUrlParts parts;
    EXPECT_EQ(oSplitPlainUrl(c.url, parts), c.plain) << c.url;
    ExpectAsLibcurl(c.url);
  }
}

TEST(PlainUrl, SplitsGeneratedUrlsAsLibcurl) {
  const std::vector<std::string> schemes{"http://", "https://", "HTTP://", "http:/"};
  const std::vector<std::string> hosts{"h", "viewer.example.org", "a-b.c1", "10.0.0.1", "255.255.255.255", "127.1",
                                       "0.0.0.0", "01.2.3.4", "x.", ".x", "UP", "h_x", "1a.b"};
  const std::vector<std::string> ports{"", ":1", ":80", ":443", ":8080", ":65535", ":0", ":65536", ":", ":007"};
  const std::vector<std::string> pieces{"/", "a", "b1", ".", "..", "%41", "%4", "%", "?", "=", "&", ";", ":", "@",
                                        "~", "-", "_", "'", "(", "!", "*", "+", ",", "$", "#", " ", "\"", "<", "[",
                                        "\\", "^", "`", "{", "|"};
  // The fixed seed gives the same URLs on each run of a build, so a failure can be repeated.
  std::mt19937 random(1143);
  auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  for (int i = 0; i < 3000; ++i) {
    std::string url = pick(schemes) + pick(hosts) + pick(ports);
    // About one URL in four ends after the host or port, to cover a missing path. The others get a
    // slash and 0 to 7 pieces.
    if (random() % 4 != 0) {
      url += "/";
      for (int n = static_cast<int>(random() % 8); n > 0; --n) url += pick(pieces);
    }
    ExpectAsLibcurl(url);
  }
}

}  // namespace
