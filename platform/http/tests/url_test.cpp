/*
 * Checks oHttpCrackUrl through the public header, whichever split does the work, and the texts of
 * oHttpErrorText. The URL cases cover the separate parts, a default and an explicit port, and both
 * sides of the path and extra limits. One parts object is reused throughout, as each successful
 * call replaces it whole.
 */
#include <gtest/gtest.h>

#include "http/http.h"

namespace {

TEST(HttpCrackUrl, PartsAndLimits) {
  SHttpUrlParts parts;
  ASSERT_TRUE(oHttpCrackUrl("HTTPS://u:p@example.org/a/b?x=1#top", parts));
  EXPECT_EQ(parts.sScheme, "https");
  EXPECT_EQ(parts.sHost, "example.org");
  EXPECT_EQ(parts.sUser, "u");
  EXPECT_EQ(parts.sPassword, "p");
  EXPECT_EQ(parts.sPath, "/a/b");
  EXPECT_EQ(parts.sExtra, "?x=1#top");
  // The URL names no port, so 443 follows from the scheme, although that was given in capitals.
  EXPECT_EQ(parts.uPort, 443u);
  ASSERT_TRUE(oHttpCrackUrl("http://127.0.0.1:8282", parts));
  EXPECT_EQ(parts.uPort, 8282u);
  EXPECT_EQ(parts.sPath, "/");

  // The leading '?' counts towards the extra part: 1 + 1022 = 1023 passes, 1 + 1023 = 1024 does
  // not.
  struct SCase { std::string url; bool ok; } cases[] = {
      {"not a url", false},
      {"ftp://host/file", false},
      {"http://", false},
      {"http://h/" + std::string(254, 'p'), true},   // path of 255
      {"http://h/" + std::string(255, 'p'), false},  // path of 256
      {"http://h/?" + std::string(1022, 'q'), true},
      {"http://h/?" + std::string(1023, 'q'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(oHttpCrackUrl(c.url, parts), c.ok) << c.url.substr(0, 40);
}

TEST(HttpErrorText, GermanAndEnglish) {
  std::string text;
  ASSERT_TRUE(oHttpErrorText(ERROR_INTERNET_CANNOT_CONNECT, LANG_ID_ENGLISH, text));
  EXPECT_EQ(text, "A connection with the server could not be established.");
  ASSERT_TRUE(oHttpErrorText(ERROR_INTERNET_CANNOT_CONNECT, LANG_ID_GERMAN, text));
  EXPECT_NE(text.find("Verbindung"), std::string::npos);
  EXPECT_FALSE(oHttpErrorText(12193, LANG_ID_ENGLISH, text));
}

}  // namespace
