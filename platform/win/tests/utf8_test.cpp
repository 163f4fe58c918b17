#include <gtest/gtest.h>

#include "win/utf8.h"

TEST(Utf8, RoundTrip) {
  std::wstring wide = {L'a', 0xE4, 0x20AC, 0xD83D, 0xDE00};
  EXPECT_EQ(sUtf16ToUtf8(wide), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(sUtf8ToUtf16(sUtf16ToUtf8(wide)), wide);
}
