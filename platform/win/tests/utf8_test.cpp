#include <gtest/gtest.h>

#include <random>

#include "win/utf8.h"

TEST(Utf8, RoundTrip) {
  std::wstring wide = {L'a', 0xE4, 0x20AC, 0xD83D, 0xDE00};
  EXPECT_EQ(sUtf16ToUtf8(wide), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(sUtf8ToUtf16(sUtf16ToUtf8(wide)), wide);
}

TEST(Utf8, InvalidInputBecomesReplacementCharacters) {
  const wchar_t R = 0xFFFD;
  struct Case {
    std::string in;
    std::wstring out;
  } cases[] = {
      {"\x80", {R}},                              // stray continuation byte
      {"\xC3", {R}},                              // truncated at the end
      {"\xC3x", {R, L'x'}},                       // truncated before ASCII
      {"\xC0\x80", {R, R}},                       // overlong NUL
      {"\xE0\x80\x80", {R, R, R}},                // overlong three-byte form
      {"\xED\xA0\x80", {R, R, R}},                // encoded surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},         // above U+10FFFF
      {"\xE2\x82", {R}},                          // maximal subpart: one U+FFFD
      {"\xE2\x82\xE2\x82\xAC", {R, 0x20AC}},
      {"\xFF\xFE", {R, R}},
      {"\xEF\xBF\xBF\xEE\x80\x80", {0xFFFF, 0xE000}},  // plain three-byte leads
      {"\xF0\x90\x80\x80", {0xD800, 0xDC00}},
  };
  for (const Case& c : cases) EXPECT_EQ(sUtf8ToUtf16(c.in), c.out);
  EXPECT_EQ(sUtf16ToUtf8(std::wstring{0xDC00, L'a', 0xD800}), "\xEF\xBF\xBD" "a\xEF\xBF\xBD");
  EXPECT_EQ(sUtf16ToUtf8(std::wstring{static_cast<wchar_t>(0x110000)}), "\xEF\xBF\xBD");
  EXPECT_EQ(sLatin1ToUtf8("a\xE4\xFF"), "a\xC3\xA4\xC3\xBF");
  EXPECT_EQ(sUtf8ToLatin1("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"), "a\xE4??");
}

TEST(Utf8, LongMixedTextRoundTripsAcrossBlocks) {
  // Lengths well beyond the internal block, with multi-byte characters at
  // every offset, so block edges fall inside sequences.
  const std::wstring pieces[] = {L"a", L"bcdefghij", {0xE4}, {0x3B1, 0x3B2}, {0x20AC}, {0xD83D, 0xDE00}, {0xFFFF}};
  std::mt19937 rng(5);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int round = 0; round < 20; ++round) {
    std::wstring wide;
    while (wide.size() < 9000 + static_cast<std::size_t>(round) * 37) wide += pieces[pick(rng)];
    std::string utf8 = sUtf16ToUtf8(wide);
    ASSERT_EQ(sUtf8ToUtf16(utf8), wide) << round;
    ASSERT_EQ(sUtf16ToUtf8(sUtf8ToUtf16(utf8)), utf8) << round;
  }
}

TEST(Utf8, SequencesAtEveryBlockEdge) {
  // The longest sequences placed at every offset around the internal block.
  for (std::size_t pad = 4070; pad < 4110; ++pad) {
    std::wstring wide(pad, L'a');
    wide += std::wstring{0xD83D, 0xDE00, 0x20AC, 0xE4, 0xD83D, 0xDE00};
    std::string utf8 = sUtf16ToUtf8(wide);
    ASSERT_EQ(utf8.size(), pad + 4 + 3 + 2 + 4) << pad;
    ASSERT_EQ(sUtf8ToUtf16(utf8), wide) << pad;
  }
}
