/*
 * Checks replacing, counting and regular-expression helpers, mostly in both their narrow and wide
 * forms. The literal functions are tested for matches that touch, overlap or cross a position
 * limit, and for empty search texts. The regex functions are tested for which group they return,
 * for what a missing group or match gives, and for errors in the pattern.
 */
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "fundel/find_replace.h"
#include "text_test_util.h"

using V = std::vector<std::string>;

TEST(FindRepl, LiteralTextsNeverRescanInsertedText) {
  // Matches are taken from left to right and the search goes on behind the inserted text. "aaa"
  // with "aa" replaced gives "ba", and replacing "X" by "XX" ends instead of finding its own
  // output again. An empty search text changes nothing.
  struct Case {
    const char *text, *search, *repl, *expected;
  } cases[] = {
      {"aXbX", "X", "XX", "aXXbXX"}, {"aaa", "aa", "b", "ba"},  {"    ", "  ", " ", "  "},
      {"abc", "", "x", "abc"},       {"", "a", "b", ""},        {"ab", "abc", "x", "ab"},
      {"a&b", "&", "&amp;", "a&amp;b"},
  };
  for (const Case& c : cases) {
    std::string s = c.text;
    FindRepl(s, c.search, c.repl);
    EXPECT_EQ(s, c.expected) << c.text;
    EXPECT_EQ(sFindReplConst(std::string(c.text), std::string(c.search), std::string(c.repl)), c.expected);
    std::wstring w = W(c.text);
    FindRepl(w, W(c.search), W(c.repl));
    EXPECT_EQ(w, W(c.expected)) << c.text;
    EXPECT_EQ(sFindReplConst(W(c.text), W(c.search).c_str(), W(c.repl).c_str()), W(c.expected));
  }
  std::string s = "xax";
  FindRepl(s, std::string("a\0b", 3), std::string("y"));
  EXPECT_EQ(s, "xyx") << "std-string search ends at NUL";
}

TEST(FindRepl, CharacterFromPosition) {
  std::string s = "xxxx";
  // The last argument is where replacing starts: places 0 and 1 keep their 'x'.
  FindRepl(s, 'x', 'y', 2);
  EXPECT_EQ(s, "xxyy");
  std::wstring w = L"xxxx";
  // A start at or behind the end changes nothing and does not throw, unlike the position limit
  // tested below.
  FindRepl(w, L'x', L'y', 4);
  FindRepl(w, L'x', L'y', 99);
  EXPECT_EQ(w, L"xxxx");
}

TEST(FindRepl, UpToPosition) {
  // A match has to end at or before the position. The first dash covers 1 to 2 and is replaced;
  // the second begins at 3 and ends at 4, so it stays.
  EXPECT_EQ(sFindReplToPosConst(std::string("a-b-c"), "-", "+", 3), "a+b-c");
  EXPECT_EQ(sFindReplToPosConst(std::string("a-b-c"), "-", "+", 0), "a-b-c");
  EXPECT_EQ(sFindReplToPosConst(std::wstring(L"a-b-c"), L"-", L"+", 5), L"a+b+c");
  EXPECT_EQ(sFindReplToPosConst(std::string("aXXb"), "XX", "-", 2), "aXXb") << "a match over the position stays";
  // The length itself is a valid position, as the 5 above shows; one more throws.
  EXPECT_THROW(sFindReplToPosConst(std::string("abc"), "a", "b", 4), std::out_of_range);
  EXPECT_THROW(sFindReplToPosConst(std::wstring(L"abc"), L"a", L"b", 4), std::out_of_range);
}

TEST(FindRepl, CountOccurrences) {
  EXPECT_EQ(uCountOccurence(std::string("a,b,,c"), ","), 3u);
  EXPECT_EQ(uCountOccurence(std::string(), "x"), 0u);
  // Matches do not overlap: "aaaa" holds "aa" twice, not three times.
  EXPECT_EQ(uCountOccurence(std::wstring(L"aaaa"), L"aa"), 2u);
  EXPECT_EQ(uCountOccurence(std::wstring(L"aaaa"), L""), 0u);
}

TEST(Regex, FindGroupsPerMatch) {
  // Each match adds one item, even if the group took no part in it or does not exist; the item is
  // then empty. The list thus stays in step with the matches. "x*" matches emptily before 'a',
  // before 'b' and at the end of "ab", hence three items.
  struct Case {
    const char *text, *pattern;
    DWORD group;
    V expected;
  } cases[] = {
      {"a1b22", "[0-9]+", 0, {"1", "22"}},
      {"a1b22", "[0-9]+", 1, {"", ""}},
      {"y xy", "(x)?y", 1, {"", "x"}},
      {"ab", "x*", 0, {"", "", ""}},
  };
  for (const Case& c : cases) {
    V out{"old"};
    // The preset item shows that results are appended and the list is not cleared.
    FindRegex(c.text, c.pattern, out, c.group);
    V expected{"old"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(out, expected) << c.pattern;
    std::vector<std::wstring> wout;
    FindRegex(W(c.text), W(c.pattern).c_str(), wout, c.group);
    EXPECT_EQ(wout, W(c.expected)) << c.pattern;
  }
}

TEST(Regex, FirstMatchReplaceAndSearch) {
  EXPECT_EQ(sFindRegex(std::string("k=v"), "(\\w)=(\\w)", 2), "v");
  // The pattern has two groups. Asking for a third gives an empty text, the same as no match at
  // all in the next line, so the result does not tell these cases apart.
  EXPECT_EQ(sFindRegex(std::string("k=v"), "(\\w)=(\\w)", 3), "");
  EXPECT_EQ(sFindRegex(std::wstring(L"none"), L"\\d", 0), L"");
  std::string date = "2024-01-31";
  // $1 to $3 stand for the groups, and $& further down for the whole match.
  FindReplRegex(date, "(\\d+)-(\\d+)-(\\d+)", "$3.$2.$1");
  EXPECT_EQ(date, "31.01.2024");
  std::wstring wdate = L"a1b2";
  FindReplRegex(wdate, L"\\d", L"[$&]");
  EXPECT_EQ(wdate, L"a[1]b[2]");
  // The pattern may match anywhere in the text; matching the whole of it takes anchors, as in the
  // next line. Case counts.
  EXPECT_TRUE(oMatchesRegex(std::string("abc"), "b"));
  EXPECT_FALSE(oMatchesRegex(std::string("abc"), "^b$"));
  EXPECT_FALSE(oMatchesRegex(std::wstring(L"abc"), L"B"));
  // A malformed pattern is not treated as "no match": the exception of the regex library reaches
  // the caller.
  EXPECT_THROW(oMatchesRegex(std::string("abc"), "(("), std::regex_error);
  std::vector<std::wstring> out;
  EXPECT_THROW(FindRegex(std::wstring(L"abc"), L"[", out, 0), std::regex_error);
}
