/*
 * Pins down the conversions between narrow text, read as Latin-1 or UTF-8 depending on the
 * function, and wide text holding UTF-16 units. Further tests cover cutting text to a size in
 * UTF-8, URI escapes, file URLs, doubled ampersands and hex numbers. Much of it concerns edge
 * cases: null characters, malformed bytes, surrogates and characters that do not fit the target.
 */
#include <gtest/gtest.h>

#include "fundel/convert.h"
#include "text_test_util.h"

TEST(Convert, WidthsAreLatin1) {
  // The euro sign lies above 0xFF and becomes '?', while the null character is kept and counted.
  std::wstring wide = {0xE4, 0x20AC, 0};
  EXPECT_EQ(sToString(wide), std::string("\xE4?\0", 3));
  EXPECT_EQ(sToWString("\xE4\x80"), (std::wstring{0xE4, 0x80}));
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // Every byte value has to survive the way to wide text and back.
  EXPECT_EQ(sToString(sToWString(all)), all);
  EXPECT_TRUE(oContainsUnicode(std::wstring{L'a', 0x100}));
  EXPECT_FALSE(oContainsUnicode(std::wstring{L'a', 0xFF}));
  EXPECT_FALSE(oContainsUnicode(std::wstring{L'a', 0, 0x100})) << "stops at NUL";
  EXPECT_FALSE(oContainsUnicode(L"\u00FF"));
  EXPECT_FALSE(oContainsUnicode("\xFF"));
}

TEST(Convert, Utf8Decoding) {
  // The number of replacement characters depends on where decoding fails. E2 82 is a good start
  // that breaks off and gives one; C0, or ED followed by A0, cannot begin a character, so every
  // byte there gives its own.
  struct Case {
    std::string in;
    std::wstring out;
  } cases[] = {
      {std::string("a\0b", 3), L"a"},
      {"\xC3\xA4", {0xE4}},
      {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"\xE4x", {0xFFFD, L'x'}},              // a Latin-1 byte is no UTF-8
      {"\xE2\x82", {0xFFFD}},                 // truncated
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},         // overlong
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // encoded surrogate
      {"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(sMultiByteToWString(c.in), c.out);
  // Wide input is already decoded and passes unchanged, including what follows a null character.
  EXPECT_EQ(sMultiByteToWString(std::wstring(L"x\0y", 3)), std::wstring(L"x\0y", 3));
}

TEST(Convert, Utf8EncodingWritesRealUtf8) {
  EXPECT_EQ(sEncodeUTF8(std::wstring(L"abc\0d", 5)), std::string("abc\0d", 5)) << "ASCII: narrowed whole";
  EXPECT_EQ(sEncodeUTF8(std::wstring{0xE4}), "\xC3\xA4");
  EXPECT_EQ(sEncodeUTF8(std::wstring{0x20AC, 0, L'x'}), "\xE2\x82\xAC") << "stops at NUL";
  EXPECT_EQ(sEncodeUTF8(std::wstring{0xD83D, 0xDE00}), "\xF0\x9F\x98\x80") << "a pair is one character";
  EXPECT_EQ(sEncodeUTF8(std::wstring{0xD83D, L'a'}), "\xEF\xBF\xBD" "a") << "lone surrogate";
  // Narrow input is read as Latin-1, so even bytes above 0x7F are characters: FC becomes C3 BC and
  // 80 becomes C2 80.
  EXPECT_EQ(sEncodeUTF8(std::string("\xFC\x80")), "\xC3\xBC\xC2\x80");
  EXPECT_EQ(sMultiByteToWString(sEncodeUTF8(std::wstring{L'x', 0xDBFF, 0xDFFF})),
            (std::wstring{L'x', 0xDBFF, 0xDFFF}));
}

TEST(Convert, Utf8ToLatin1KeepsCharactersWhole) {
  EXPECT_EQ(sUtf8ToAnsi("a\xC3\xA4\xC2\x80"), "a\xE4\x80");
  EXPECT_EQ(sUtf8ToAnsi("\xE2\x82\xAC" "b"), "?b") << "a 3-byte character is one '?'";
  EXPECT_EQ(sUtf8ToAnsi("\xF0\x9F\x98\x80" "c"), "?c");
  EXPECT_EQ(sUtf8ToAnsi("x\xC3"), "x?");
}

TEST(Convert, TruncateToUtf8Size) {
  // The limit counts bytes of UTF-8, not characters. Twelve letters cut to 10 leave seven plus
  // three dots. Under a limit of 3, "abc" cut to 2 keeps "ab" without dots, and a two-byte
  // character cut to 1 leaves a single dot. Text after a null character is not counted.
  struct Case {
    std::string text;
    DWORD limit;
    bool cut;
    std::string out;
  } cases[] = {
      {"abcdefghijkl", 10, true, "abcdefg..."}, {"abcdefghijkl", 12, false, "untouched"},
      {"abc", 2, true, "ab"},                   {"\xE4" "bc", 3, true, "..."},
      {"abc", 0, true, ""},                     {"\xE4", 1, true, "."},
      {"ab\xE4", 4, true, "a..."},            {std::string("ab\0cdef", 7), 2, false, "untouched"},
  };
  for (const Case& c : cases) {
    // When nothing is cut the output is not written, so the caller must go on using the original
    // text.
    std::string out = "untouched";
    EXPECT_EQ(oTruncateValUtf8(c.text, out, c.limit), c.cut) << c.text;
    EXPECT_EQ(out, c.out) << c.text;
  }
  std::wstring out;
  EXPECT_TRUE(oTruncateValUtf8(std::wstring{0x20AC, 0x20AC}, out, 2));
  EXPECT_EQ(out, L"..");
  EXPECT_EQ(sTruncateValUtf8(std::wstring{L'a', 0xE4, L'b'}, 4), (std::wstring{L'a', 0xE4, L'b'}));
  EXPECT_EQ(sTruncateValUtf8(std::wstring{L'a', L'b', 0xD83D, 0xDE00, L'c', L'd', L'e'}, 9), L"ab...")
      << "never half a surrogate pair";
  // The letter takes one byte and the pair four, so with a limit of 2 just the letter remains.
  EXPECT_EQ(sTruncateValUtf8(std::wstring{L'a', 0xD83D, 0xDE00}, 2), L"a");
  EXPECT_EQ(sTruncateValUtf8(std::string("abcdef"), 5), "ab...");
}

TEST(Convert, UriEncoding) {
  EXPECT_EQ(sEncodeURI(std::string("a b/c?d=1")), "a b/c?d=1");
  // Reserved characters alone do not cause encoding, as the line above shows. The added percent
  // sign does, and then the slash, question mark and equals sign are escaped too, but the blank is
  // not.
  EXPECT_EQ(sEncodeURI(std::string("a b/c?d=1%")), "a b%2Fc%3Fd%3D1%25");
  // The character is first turned into UTF-8 and then escaped byte by byte, giving two escapes for
  // one Latin-1 byte.
  EXPECT_EQ(sEncodeURI(std::string("\xFC")), "%C3%BC");
  EXPECT_EQ(sEncodeURI(std::wstring{0x20AC}), L"%E2%82%AC");
  EXPECT_EQ(sEncodeURI(std::wstring{L'x', 0xD83D, 0xDE00}), L"x%F0%9F%98%80");
  EXPECT_EQ(sEncodeURI(std::wstring(L"a/%")), L"a%2F%25");
  EXPECT_FALSE(oIsReservedUriCharacter('\''));
  EXPECT_FALSE(oIsReservedUriCharacter('~'));
  EXPECT_FALSE(oIsReservedUriCharacter('\xE4'));
  int reserved = 0;
  for (int c = 0; c < 256; ++c) reserved += oIsReservedUriCharacter(static_cast<char>(c));
  // Counting over all byte values catches a character added to or lost from the set that the
  // single checks do not name.
  EXPECT_EQ(reserved, 18);
  EXPECT_EQ(nibbleToByte('f'), 15);
  EXPECT_EQ(nibbleToByte('G'), 0);
  // The high digit comes first: 4 * 16 + 1 = 65, the code of 'A'.
  EXPECT_EQ(nibblesToChar('4', '1'), 'A');
}

TEST(Convert, UriDecoding) {
  // Decoding makes a single pass: "%25%32" yields "%2", which is not decoded again. Since a bad
  // digit counts as 0, "%4G" is 0x40, the '@', while "%zz" would be a null byte and so stays as it
  // is.
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"a+b%2Bc%25%32", "a b+c%2"}, {"abc%4", "abc%4"}, {"abc%", "abc%"}, {"%41%", "A%"},
      {"%4G", "@"},                 // a non-hex digit counts as 0
      {"x%00y", "x%00y"},           // no NUL bytes from escapes
      {"%zz", "%zz"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    decodeURI(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
  // The unescaped bytes are read as UTF-8 and then narrowed, so the euro sign ends as '?'. The
  // wide form below keeps it.
  EXPECT_EQ(sDecodeURI(std::string("%C3%A4%E2%82%AC")), "\xE4?");
  EXPECT_EQ(sDecodeURI(std::wstring(L"%E2%82%AC+%F0%9F%98%80")), (std::wstring{0x20AC, L' ', 0xD83D, 0xDE00}));
  // A wide character outside an escape that does not fit Latin-1 is lost even in the wide form.
  EXPECT_EQ(sDecodeURI(std::wstring{L'a', 0x20AC}), L"a?");
}

TEST(Convert, FileUrlsMfcEscapesAndHex) {
  EXPECT_EQ(sFileToURL(std::string("C:\\dir\\a b.txt")), "file:///C:/dir/a b.txt");
  // A network path just has its slashes turned and gets no "file:" in front.
  EXPECT_EQ(sFileToURL(std::wstring(L"\\\\server\\share\\x")), L"//server/share/x");
  EXPECT_EQ(sFileToURL(std::string("C:")), "C:");
  EXPECT_EQ(sEscapeMfc(std::string("a&b&&c")), "a&&b&&&&c");
  // Pairs are taken from the left: of three ampersands two become one and the third remains.
  EXPECT_EQ(sUnEscapeMfc(std::wstring(L"a&&b&&&c")), L"a&b&&c");
  EXPECT_EQ(sToHexA(255, 4, true), "00FF");
  EXPECT_EQ(sToHexA(255, 0, false), "ff");
  // The second argument is a minimum width, so a longer number is not cut.
  EXPECT_EQ(sToHexW(0xDEADBEEF, 2, true), L"DEADBEEF");
  EXPECT_EQ(sToHexW(10, 3, false), L"00a");
}
