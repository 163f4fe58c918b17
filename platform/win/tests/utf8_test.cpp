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
      {"\xC1\xBF", {R, R}},                             // overlong two-byte form
      {"\xF0\x80\x80\x80", {R, R, R, R}},             // overlong four-byte form
      {"\xF0\x8F\xBF\xBF", {R, R, R, R}},             // overlong just below U+10000
      {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},         // U+10FFFF, the last character
      {"\xF5\x80\x80\x80", {R, R, R, R}},             // leads above F4
      {"\xED\x9F\xBF\xED\xBF\xBF", {0xD7FF, R, R, R}},  // last before the surrogates, a low one
      {"\xE0\xA0\x80", {0x800}},                       // shortest three-byte form
      {"\xF0\x9F\x98", {R}},                           // four-byte form truncated at the end
      {"\xF0\x9F\x98x", {R, L'x'}},                    // ... and before ASCII
      {"\xF0\x9F\xC3\xA4", {R, 0xE4}},                // ... and before a new lead
      {"\xC3\xA4\xC3", {0xE4, R}},                     // a run of two-byte forms ending truncated
      {"\xE2\x82\xAC\xE2\x82", {0x20AC, R}},         // a run of three-byte forms ending truncated
      {"\xC3\xA4\x80\xC3\xA4", {0xE4, R, 0xE4}},     // a stray continuation inside a run
      {std::string("a\0b", 3), {L'a', L'\0', L'b'}},
      // At the edges of the 16-byte ASCII steps.
      {"0123456789abcde\x80" "0123456789abcdef", std::wstring(L"0123456789abcde") + R + L"0123456789abcdef"},
      {"0123456789abcdef\xC3\xA4" "0123456789abcd\xE2\x82\xAC",
       std::wstring(L"0123456789abcdef\u00E4") + L"0123456789abcd\u20AC"},
      {"0123456789abcdefghijklmnopqrstu\xF0\x9F\x98\x80", std::wstring(L"0123456789abcdefghijklmnopqrstu") + L"\xD83D\xDE00"},
  };
  for (const Case& c : cases) EXPECT_EQ(sUtf8ToUtf16(c.in), c.out) << ::testing::PrintToString(c.in);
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

namespace {

// The decoder byte by byte: the expected length and second-byte range of each
// lead (RFC 3629), one U+FFFD per maximal subpart of an invalid sequence.
std::wstring sDecodeByteByByte(const std::string& text) {
  std::wstring out;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned c = p[i];
    std::size_t len = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c < 0x80) len = 1;
    else if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    if (len == 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    std::size_t k = 1;
    for (; k < len && i + k < text.size(); ++k) {
      const unsigned b = p[i + k];
      if (k == 1 ? (b < lo || b > hi) : (b & 0xC0) != 0x80) break;
      cp = cp << 6 | (b & 0x3F);
    }
    if (k < len) {
      out.push_back(0xFFFD);
      i += k;
      continue;
    }
    if (cp >= 0x10000) {
      out.push_back(static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<wchar_t>(cp));
    }
    i += len;
  }
  return out;
}

}  // namespace

// Random texts of ASCII runs, well-formed sequences of every length, stray
// and truncated bytes, long enough to cross the output blocks.
TEST(Utf8, DecoderAgreesWithTheByteByByteDecoder) {
  const std::string pieces[] = {"a", "0123456789abcdefghij", " ", "\xC3\xA4", "\xCE\xB1\xCE\xB2", "\xE2\x82\xAC",
                                "\xE7\x82\xB9", "\xF0\x9F\x94\xA7", "\x80", "\xBF", "\xC0", "\xC3", "\xE2\x82",
                                "\xED\xA0\x80", "\xF0\x9F\x98", "\xF4\x90", "\xF8", "\xFF", std::string(1, '\0'),
                                "\xEF\xBF\xBF", "\xE0\xA0\x80", "\x7F"};
  std::mt19937 rng(29);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1), count(0, 3000), asciiRun(0, 40);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (std::size_t n = count(rng); n > 0; --n) {
      // Mostly ASCII between the other pieces, as in real text.
      text.append(asciiRun(rng) < 20 ? std::string(asciiRun(rng), 'x') : pieces[pick(rng)]);
    }
    ASSERT_EQ(sUtf8ToUtf16(text), sDecodeByteByByte(text)) << "round " << round << ", " << text.size() << " bytes";
  }
  // Single random bytes, every offset against the steps.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 2000; ++round) {
    std::string text(static_cast<std::size_t>(round % 70), 'a');
    for (int k = 0; k < 6; ++k) text.push_back(static_cast<char>(byte(rng)));
    text.append(static_cast<std::size_t>(round % 23), 'b');
    ASSERT_EQ(sUtf8ToUtf16(text), sDecodeByteByByte(text)) << ::testing::PrintToString(text);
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
