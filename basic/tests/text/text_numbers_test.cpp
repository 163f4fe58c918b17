#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>

#include "fundel/numbers.h"
#include "text_test_util.h"

TEST(Numbers, Integers) {
  EXPECT_EQ(sGetStrA(4294967295u), "4294967295");
  EXPECT_EQ(sGetStrW(0), L"0");
  EXPECT_EQ(sGetStrIntA(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(sGetStrIntW(-5), L"-5");
  EXPECT_EQ(sGetStrInt64A(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(sGetStr64A(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(sGetStr64W(std::numeric_limits<std::uint64_t>::max()), L"18446744073709551615");
  EXPECT_EQ(sGetStrHexA(255), "0x00FF");
  EXPECT_EQ(sGetStrHexA(0xFFFF), "0xFFFF");
  EXPECT_EQ(sGetStrHexW(0x10000), L"0x00010000");
  EXPECT_EQ(sGetStrNullA(5, 0), "5");
  EXPECT_EQ(sGetStrNullW(0, 0), L"NULL");
}

TEST(Numbers, DoublesIgnoreTheProcessLocale) {
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (german) {
    EXPECT_EQ(std::string(localeconv()->decimal_point), ",");
  }
  EXPECT_EQ(sGetStrDblA(2.5), "2.50000");
  EXPECT_EQ(sGetStrDblW(-0.5), L"-0.50000");
  EXPECT_EQ(sGetStrDblA(3.25, "%.1f"), "3.2");
  EXPECT_EQ(sGetStrDblW(1e300, L"%f").size(), 63u) << "cut to 63 characters";
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0"},        {10, "10"},      {100.1, "100.1"},   {1.23456789, "1.23457"},
               {0.25, ".25"},   {-0.5, "-.5"},   {0.000004, "0"},    {0.000005, ".00001"},
               {-0.000001, "-0"}, {-0.25, "-.25"}};
  for (const Case& c : cases) {
    EXPECT_EQ(sGetStrDblCompA(c.value), c.text) << c.value;
    EXPECT_EQ(sGetStrDblCompW(c.value), W(c.text)) << c.value;
  }
  std::setlocale(LC_ALL, "C");
}

TEST(Numbers, BytesRomanAndYesNo) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {{1023, "1023 Byte (1023 Bytes)"},
               {1, "1 Byte (1 Bytes)"},
               {1536, "1.5 kB (1536 Bytes)"},
               {1000000, "977 kB (1000000 Bytes)"},
               {1048575, "1.02e+03 kB (1048575 Bytes)"},
               {5u << 20, "5 MB (5242880 Bytes)"},
               {1000000000000ull, "931 GB (1000000000000 Bytes)"}};
  for (const Case& c : cases) {
    EXPECT_EQ(sFormatBytesA(c.bytes), c.text);
    EXPECT_EQ(sFormatBytesW(c.bytes), W(c.text));
  }
  EXPECT_EQ(sInt2RomanA(0), "");
  EXPECT_EQ(sInt2RomanA(-5), "");
  EXPECT_EQ(sInt2RomanA(1994), "MCMXCIV");
  EXPECT_EQ(sInt2RomanW(3999), L"MMMCMXCIX");
  EXPECT_EQ(sInt2RomanA(5000), "MMMMM");
  EXPECT_EQ(sGetYesNoA(eLangGerman, true), "ja");
  EXPECT_EQ(sGetYesNoW(eLangGerman, false), L"nein");
  EXPECT_EQ(sGetYesNoW(eLangEnglish, true), L"yes");
  EXPECT_EQ(sGetYesNoA(eLangEnglish, false), "no");
}

TEST(Numbers, Padding) {
  EXPECT_EQ(sFillChar(std::string("ab"), 4, '*'), "ab**");
  EXPECT_EQ(sFillChar(std::wstring(L"abcde"), 4, L'*'), L"abcde");
  EXPECT_EQ(sFillBlanks(std::string("a"), 3), "a  ");
  EXPECT_EQ(sFillZero(std::string("7"), 3), "007");
  EXPECT_EQ(sFillZero(std::wstring(L"1234"), 3), L"1234");
}

TEST(Numbers, Joins) {
  EXPECT_EQ(sJoinA(std::set<DWORD>{3, 1, 2}, ","), "1,2,3");
  EXPECT_EQ(sJoinW(std::vector<DWORD>{3, 1}, L", "), L"3, 1");
  EXPECT_EQ(sJoinA(std::vector<DWORD>{}, ","), "");
  EXPECT_EQ(sJoinA(std::vector<std::string>{"a", "", "b"}, ","), "a,,b");
  EXPECT_EQ(sJoinA(std::set<std::string>{"", "a", "b"}, ","), "a,b");
  EXPECT_EQ(sJoinW(std::set<std::wstring, CLessIgnoreCaseW>{L"b", L"A", L""}, L";"), L"A;b");
  EXPECT_EQ(sJoinQuot(std::vector<std::string>{"a", "b"}, ", "), "'a', 'b'");
  EXPECT_EQ(sJoinQuotNull(std::vector<std::wstring>{L"a", L""}, L","), L"N'a',NULL");
}

TEST(Numbers, SqlLiterals) {
  EXPECT_EQ(sQuotStr(std::string("O'Brien")), "'O''Brien'");
  EXPECT_EQ(sQuotStr(std::wstring(L"O'Brien")), L"N'O''Brien'");
  EXPECT_EQ(sQuotStrNoN(std::wstring(L"''")), L"''''''");
  EXPECT_EQ(sQuotStrNoN(std::string("")), "''");
  EXPECT_EQ(sQuotStrNull(std::string()), "NULL");
  EXPECT_EQ(sQuotStrNull(static_cast<const char*>(nullptr)), "NULL");
  EXPECT_EQ(sQuotStrNull(L"x"), L"N'x'");
  EXPECT_EQ(sQuotStrNullNoN(std::wstring(L"x")), L"'x'");
  EXPECT_EQ(sQuotStrNullNoN(static_cast<const wchar_t*>(nullptr)), L"NULL");
  EXPECT_EQ(sWhereNull(std::string()), "IS NULL");
  EXPECT_EQ(sWhereNull("abc"), "= 'abc'");
  EXPECT_EQ(sWhereNull(std::wstring(L"abc")), L"= N'abc'");
  EXPECT_EQ(sWhereNull(static_cast<const wchar_t*>(nullptr)), L"IS NULL");
}
