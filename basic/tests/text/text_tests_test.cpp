/*
 * Checks the text predicates, the number scanners and the filter parser against literal cases.
 * Most table rows hold one narrow literal, which W widens where the wide overload is tested, so
 * that one expectation serves both widths. The tests share no state and need no order among
 * themselves.
 */
#include <gtest/gtest.h>

#include "fundel/machine.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "text_test_util.h"

TEST(TextTests, ComparisonsWithoutCase) {
  EXPECT_TRUE(oCompEqualNoCase(std::string("Abc"), std::string("aBC")));
  EXPECT_TRUE(oCompEqualNoCase(std::wstring(L"Abc"), std::wstring(L"aBC")));
  // The underscore (0x5F) lies between the two letter ranges: below 'b' (0x62) but above 'B'
  // (0x42). "a_" comes first only if both sides are lowered.
  EXPECT_TRUE(oCompLessNoCase(std::string("a_"), std::string("aB"))) << "lowered, not raised";
  EXPECT_TRUE(oCompLessNoCase(std::wstring(L"a_"), std::wstring(L"aB")));
  // Texts that differ only in case are equal, so neither may be less than the other.
  EXPECT_FALSE(oCompLessNoCase(std::string("ab"), std::string("AB")));
  // The explicit length keeps the NUL and the x in the string; a plain literal would end before
  // them and test nothing.
  EXPECT_TRUE(oCompEqualNoCase(std::string("a\0x", 3), std::string("A"))) << "up to the first NUL";
  // As a signed unit 0xE4 would be -28, below the end of the shorter text, and the order would
  // turn round.
  EXPECT_TRUE(oCompLessNoCase(std::string("a"), std::string("a\xE4"))) << "unsigned units";
  EXPECT_TRUE(CLessIgnoreCaseW()(L"abc", L"ABD"));
  EXPECT_TRUE(oIsInListNoCase(std::vector<std::string>{"x", "Yes"}, std::string("yES")));
  EXPECT_FALSE(oIsInListNoCase(std::vector<std::wstring>{L"x"}, std::wstring(L"y")));
}

TEST(TextTests, SubstringPrefixSuffix) {
  EXPECT_TRUE(oContains(std::string("Hello"), "LL", false));
  EXPECT_FALSE(oContains(std::string("Hello"), "LL", true));
  EXPECT_TRUE(oContains(std::wstring(L"Hello"), L"", true));
  // A null search text is never found, though the empty one is; oStartsWith accepts null as a
  // prefix.
  EXPECT_FALSE(oContains(std::wstring(L"Hello"), nullptr, true));
  EXPECT_FALSE(oStartsWith(std::string("abc"), "abcd", true));
  EXPECT_TRUE(oStartsWith(std::wstring(L"ABc"), L"ab", false));
  EXPECT_TRUE(oStartsWith(std::string("abc"), nullptr, true));
  EXPECT_TRUE(oEndsWith(std::string("abc"), "", true));
  EXPECT_TRUE(oEndsWith(std::wstring(L"abC"), L"bc", false));
  EXPECT_FALSE(oEndsWith(std::wstring(L"abC"), L"bc", true));
}

TEST(TextTests, CharacterClasses) {
  // Empty text belongs to every class. Hex digits may stand with or without "0x", but the prefix
  // alone is not a number; its small x also rules out oIsAlphaUpperNum.
  struct Case {
    const char* text;
    bool alpha, alnum, upnum, number, hex;
  } cases[] = {
      {"", true, true, true, true, true},          {"abc", true, true, false, false, true},
      {"AB12", false, true, true, false, true},     {"123", false, true, true, true, true},
      {"0x1F", false, true, false, false, true},    {"1F", false, true, true, false, true},
      {"0x", false, true, false, false, false},     {"0xG", false, true, false, false, false},
      {"\xE4", false, false, false, false, false},  {"1-2", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(oIsAlpha(std::string(c.text)), c.alpha) << c.text;
    EXPECT_EQ(oIsAlphaNum(W(c.text)), c.alnum) << c.text;
    EXPECT_EQ(oIsAlphaUpperNum(std::string(c.text)), c.upnum) << c.text;
    EXPECT_EQ(oIsNumber(W(c.text)), c.number) << c.text;
    EXPECT_EQ(oIsHexNumber(std::string(c.text)), c.hex) << c.text;
    EXPECT_EQ(oIsHexNumber(W(c.text)), c.hex) << c.text;
  }
  EXPECT_FALSE(oIsAlpha(std::wstring(L"\u0100"))) << "ASCII only";
  EXPECT_TRUE(oIsNumber(std::string("12\0x", 4))) << "up to the first NUL";
  // Empty text passes oIsNumber but fails the minimum of 1. The upper bound is inclusive: five
  // digits pass, six letters do not.
  EXPECT_FALSE(oIsNumberLen(std::string(), 1, 5));
  EXPECT_TRUE(oIsNumberLen(std::wstring(L"12345"), 1, 5));
  EXPECT_FALSE(oIsAlphaNumLen(std::string("abcdef"), 1, 5));
}

TEST(TextTests, DecimalNumbers) {
  // The flag comma makes the comma the decimal sign and the point the grouping sign; false swaps
  // them, as in "1,234.5". Signs and exponents are refused in both modes.
  struct Case {
    const char* text;
    bool comma, expected;
  } cases[] = {
      {"1.234,5", true, true},   {"12.345", true, true},     {",5", true, true},     {"5,", true, true},
      {"", true, true},          {"12.34,5", true, false},   {"1,2,3", true, false}, {"-1", true, false},
      {"1e5", true, false},      {"1.2", true, true},        {".5", true, true},     {"1234.567,8", true, false},
      {"1.23.45", true, false},  // the positions counted from the end decide
      {"1,234.5", false, true},  {"1.234.567,8", true, true}, {"1.23", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(oIsDouble(std::string(c.text), c.comma), c.expected) << c.text;
    EXPECT_EQ(oIsDouble(W(c.text), c.comma), c.expected) << c.text;
  }
  EXPECT_TRUE(oIsDoubleFull(std::string("-1.234,5"), true));
  // A single leading minus is allowed and may stand alone, just as the empty text passes
  // oIsDouble.
  EXPECT_TRUE(oIsDoubleFull(std::wstring(L"-"), true));
  EXPECT_FALSE(oIsDoubleFull(std::string("--1"), true));
  EXPECT_DOUBLE_EQ(dScanDoubleDE(std::string("1.234,5")), 1234.5);
  // Leading blanks are skipped and the scan ends at the first unit that is no part of the number.
  // Text without a number gives 0.0, so the result alone does not tell "abc" from "0".
  EXPECT_DOUBLE_EQ(dScanDoubleDE(std::wstring(L"  -2,5kg")), -2.5);
  EXPECT_DOUBLE_EQ(dScanDoubleDE(std::string("abc")), 0.0);
}

TEST(TextTests, NumericFilters) {
  // The flag decimal admits a point. The condition is compared for refused filters too: mostly it
  // is empty, but "=5" and "-5" remain in it. Accepted input is normalised: "!=5" becomes "<>5",
  // and "1 - 5" a BETWEEN.
  struct Case {
    const char* text;
    bool decimal, expected;
    const char* condition;
  } cases[] = {
      {"", true, true, ""},           {"   ", true, true, ""},
      {"*", true, true, ""},          {"5", false, true, " = 5"},
      {"1.5", false, false, ""},      {"1.5", true, true, " = 1.5"},
      {"1 - 5", false, true, " BETWEEN 1 AND 5"},
      {">=5", false, true, ">=5"},    {"!=5", false, true, "<>5"},
      {"<>5", false, true, "<>5"},    {"< 5", false, true, "<5"},
      {"=5", false, false, "=5"},     {"1-2-3", false, false, ""},
      {">1-5", false, false, ""},     {"1.2.3", true, false, ""},
      {"abc", false, false, ""},      {"abc5", false, false, ""},
      {">.", true, false, ""},        {"5-", false, false, ""},  // a range needs a number on each side
      {"-5", false, false, "-5"},     {"1.2.3-4", true, false, ""},
  };
  for (const Case& c : cases) {
    // The old content shows that the output is replaced on every path, also for empty and refused
    // filters.
    std::string condition = "old";
    EXPECT_EQ(oIsFilterNumeric(std::string(c.text), c.decimal, &condition), c.expected) << c.text;
    EXPECT_EQ(condition, c.condition) << c.text;
    std::wstring wcondition;
    EXPECT_EQ(oIsFilterNumeric(W(c.text), c.decimal, &wcondition), c.expected) << c.text;
    EXPECT_EQ(wcondition, W(c.condition)) << c.text;
    // Without an output the verdict must stay the same.
    EXPECT_EQ(oIsFilterNumeric(std::string(c.text), c.decimal, nullptr), c.expected) << c.text;
  }
}

TEST(TextTests, LocalHostsAndWebAddresses) {
  for (const char* local : {"127.0.0.1", "::1", "LOCALHOST", "Loopback"}) {
    EXPECT_TRUE(oIsLocalhost(std::string(local))) << local;
    EXPECT_TRUE(oIsLocalhost(W(local))) << local;
  }
  // The machine's own name counts as local, again whatever its case.
  EXPECT_TRUE(oIsLocalhost(sToUpper(sGetComputerNameW())));
  EXPECT_TRUE(oIsLocalhost(sGetComputerNameA()));
  // The whole text must match: a leading blank is refused, and so is another address of the 127
  // range.
  for (const char* other : {"127.0.0.2", " localhost", "example"}) EXPECT_FALSE(oIsLocalhost(std::string(other)));
  // The scheme is compared with its case, and nothing needs to follow it.
  EXPECT_FALSE(oIsValidHttpUrl(std::string("HTTP://x")));
  EXPECT_TRUE(oIsValidHttpUrl(std::wstring(L"https://")));
  EXPECT_TRUE(oIsValidHttpUrl(std::string("http://a/b")));
  EXPECT_FALSE(oIsValidHttpUrl(std::wstring(L"ftp://a")));
}
