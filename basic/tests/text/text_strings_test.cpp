#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "fundel/strings.h"
#include "text/text_ini.h"
#include "text_test_util.h"

using V = std::vector<std::string>;

TEST(SplitString, CharacterSeparatorKeepsEmptyPartsAndHonoursTheLimit) {
  struct Case {
    const char* text;
    DWORD max;
    V before, expected;
  } cases[] = {
      {"a,b,", 0xFFFFFFFF, {}, {"a", "b", ""}},
      {"", 0xFFFFFFFF, {}, {""}},
      {",a", 0, {}, {"", "a"}},
      {"a", 0, {}, {"a"}},
      {"a,b,c", 2, {}, {"a", "b,c"}},
      {"", 1, {}, {""}},
      {"a,b", 1, {}, {"a,b"}},
      // The limit counts what the vector held before; at max-1 or more there is none.
      {"a,b,c", 3, {"x"}, {"x", "a", "b,c"}},
      {"a,b,c", 3, {"x", "y"}, {"x", "y", "a", "b", "c"}},
  };
  for (const Case& c : cases) {
    V out = c.before;
    SplitString(out, std::string(c.text), ',', c.max);
    EXPECT_EQ(out, c.expected) << c.text << " max " << c.max;
    std::vector<std::wstring> wout = W(c.before);
    SplitString(wout, W(c.text), L',', c.max);
    EXPECT_EQ(wout, W(c.expected)) << c.text;
  }
  V out;
  SplitString(out, std::string("a,b\0,c", 6), ',');
  EXPECT_EQ(out, (V{"a", "b"})) << "the string form ends at NUL";
}

TEST(SplitString, SeparatorSetDropsTheLastEmptyPart) {
  struct Case {
    const char* text;
    const char* set;
    DWORD max;
    V expected;
  } cases[] = {
      {"a;b,,c", ";,", 0, {"a", "b", "", "c"}}, {"a,b,", ";,", 0, {"a", "b"}},
      {"", ";,", 0, {}},                        {",a", ",;", 0, {"", "a"}},
      {"a::b", "::", 0, {"a", "", "b"}},       {"a,b", "", 0, {"a,b"}},
      {"", ",", 1, {""}},                       {"a,b,c", ",", 2, {"a", "b,c"}},
      {"a,", ",", 0, {"a"}},
  };
  for (const Case& c : cases) {
    V out;
    SplitString(out, c.text, std::string(c.set), c.max);
    EXPECT_EQ(out, c.expected) << c.text << " at " << c.set;
    std::vector<std::wstring> wout;
    SplitString(wout, W(c.text).c_str(), W(c.set), c.max);
    EXPECT_EQ(wout, W(c.expected)) << c.text;
  }
}

TEST(SplitString, NumbersStringsAndRuns) {
  std::vector<DWORD> numbers{7};
  SplitString(numbers, "1,x,-1", ',');
  SplitString(numbers, L"", L',');
  SplitString(numbers, std::wstring(L" +42abc"), L',');
  EXPECT_EQ(numbers, (std::vector<DWORD>{7, 1, 0, 4294967295u, 0, 42}));

  V out;
  SplitStringByStr(out, "a::b::", "::");
  SplitStringByStr(out, "::a", "::");
  SplitStringByStr(out, "", "::");
  EXPECT_EQ(out, (V{"a", "b", "", "a"}));

  V runs;
  SplitStringFollow(runs, " a  b ", ' ');
  SplitStringFollow(runs, "", ',');
  SplitStringFollow(runs, ",,,", ',');
  EXPECT_EQ(runs, (V{"", "a", "b", ""}));
  std::vector<std::wstring> wruns;
  SplitStringFollow(wruns, L"x;;y", L';');
  EXPECT_EQ(wruns, (std::vector<std::wstring>{L"x", L"y"}));
}

TEST(SplitNumberAndUnit, Cases) {
  struct Case {
    const char* text;
    const char* number;
    const char* unit;
  } cases[] = {
      {" 12,5 mm", "12.5", "mm"}, {"1.234,5", "1.234.5", "keep"}, {"   ", "keep", "keep"},
      {"kg", "", "kg"},           {"3,5", "3.5", "keep"},         {"7\t cm ", "7", "cm"},
  };
  for (const Case& c : cases) {
    std::string number = "keep", unit = "keep";
    SplitNumberAndUnit(c.text, number, unit);
    EXPECT_EQ(number, c.number) << c.text;
    EXPECT_EQ(unit, c.unit) << c.text;
    std::wstring wnumber = L"keep", wunit = L"keep";
    SplitNumberAndUnit(W(c.text), wnumber, wunit);
    EXPECT_EQ(wnumber, W(c.number)) << c.text;
    EXPECT_EQ(wunit, W(c.unit)) << c.text;
  }
  std::wstring number, unit;
  SplitNumberAndUnit(std::wstring(L"5\u0661"), number, unit);
  EXPECT_EQ(number, L"5") << "a unit above U+00FF is no number character";
  EXPECT_EQ(unit, L"\u0661");
}

TEST(Trim, BlanksZerosAndRuns) {
  struct Case {
    std::string (*fn)(const std::string&);
    std::wstring (*wfn)(const std::wstring&);
    const char* in;
    const char* out;
  } cases[] = {
      {[](const std::string& s) { return sTrimBlanks(s); }, [](const std::wstring& s) { return sTrimBlanks(s); },
       "\r\nx\r\n", "\r\nx\r\n"},
      {[](const std::string& s) { return sTrimBlanks(s, true); },
       [](const std::wstring& s) { return sTrimBlanks(s, true); }, " \t\r\nx\r\n", "x"},
      {[](const std::string& s) { std::string t = s; TrimBlanksRight(t); return t; },
       [](const std::wstring& s) { std::wstring t = s; TrimBlanksRight(t); return t; }, "   ", ""},
      {[](const std::string& s) { std::string t = s; TrimBlanksLeft(t); return t; },
       [](const std::wstring& s) { std::wstring t = s; TrimBlanksLeft(t); return t; }, " \ta ", "a "},
      {sTrimZeros, sTrimZeros, "007", "7"},
      {sTrimZeros, sTrimZeros, " 0012.5", "12.5"},
      {sTrimZeros, sTrimZeros, "00A1", "0A1"},
      {sTrimZeros, sTrimZeros, "000", "000"},
      {sTrimZeros, sTrimZeros, "0.5", "0.5"},
      {sTrimZeros, sTrimZeros, " 5", " 5"},
      {sCompressBlanks, sCompressBlanks, "a    b  c", "a b c"},
      {sCompressBlanks, sCompressBlanks, "a\t\tb", "a\t\tb"},
      {[](const std::string& s) { return sReplWhitespaces(s); },
       [](const std::wstring& s) { return sReplWhitespaces(s); }, " a\t\tb \n", " a b \n"},
      {[](const std::string& s) { return sReplWhitespaces(s, true); },
       [](const std::wstring& s) { return sReplWhitespaces(s, true); }, "a\r\n\tb", "a b"},
      {[](const std::string& s) { std::string t = s; ShrinkWhitespaces(t); return t; },
       [](const std::wstring& s) { std::wstring t = s; ShrinkWhitespaces(t); return t; },
       "\t a \r\n\xA0 b  ", "a b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.fn(c.in), c.out) << c.in;
    EXPECT_EQ(c.wfn(W(c.in)), W(c.out)) << c.in;
  }
  std::wstring s = L"x";
  CleanUp(s);
  EXPECT_TRUE(s.empty());
}

TEST(Trim, LineBreakSignRoundTrip) {
  EXPECT_EQ(sReplCRLF(std::string("x\r\ny\rz\tw\n"), true), "x\xB6y\xB6z w\xB6");
  EXPECT_EQ(sReplCRLF(std::wstring(L"x\r\ny\rz\tw"), true), L"x\u00B6y\u00B6z w");
  EXPECT_EQ(sReplCRLF(std::string("x\xB6y"), false), "x\r\ny");
  EXPECT_EQ(sReplCRLF(std::wstring(L"x\u00B6y"), false), L"x\r\ny");
}

TEST(Case, UnitsMapOneByOne) {
  EXPECT_EQ(sToLower(std::string("AbC\xC4\xDF")), "abc\xC4\xDF") << "C locale: only A-Z";
  EXPECT_EQ(sToUpper(std::wstring(L"abc\u00DF")), L"ABC\u00DF");
  std::wstring pair = {L'A', 0xD83D, 0xDE00};
  EXPECT_EQ(sToLower(pair), (std::wstring{L'a', 0xD83D, 0xDE00})) << "surrogates untouched";
}

TEST(Replace, CharacterRules) {
  std::string de = "1.234,56";
  ReplDoubleDE(de);
  EXPECT_EQ(de, "1234.56");
  std::wstring wde = L"1.234,56";
  ReplDoubleDE(wde);
  EXPECT_EQ(wde, L"1234.56");
  EXPECT_EQ(sReplWildCards(std::string("a*b?")), "a%b_");
  EXPECT_EQ(sReplWildCards(std::wstring(L"*?")), L"%_");
  EXPECT_EQ(sCharSpacing(std::string("abc")), "a b c");
  EXPECT_EQ(sCharSpacing(std::wstring()), L"");
  EXPECT_EQ(sReverseStr(std::string("abc")), "cba");
  EXPECT_EQ(sReverseStr(std::wstring(L"ab")), L"ba");
}

TEST(Substrings, BetweenEndCountAndIndex) {
  struct Case {
    const char *text, *start, *end;
    bool last;
    const char* expected;
  } cases[] = {
      {"x<a><b>", "<", ">", false, "a"}, {"x<a><b>", "<", ">", true, "a><b"}, {"xa", "<", ">", false, ""},
      {"x<ab", "<", ">", false, "ab"},   {"x<ab", "<", "", false, ""},        {"x<ab", "<", "", true, "ab"},
      {"a>x<b", "<", ">", true, "b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sSubstringBetween(std::string(c.text), c.start, c.end, c.last), c.expected) << c.text;
    EXPECT_EQ(sSubstringBetween(W(c.text), W(c.start), W(c.end), c.last), W(c.expected)) << c.text;
  }
  EXPECT_EQ(sSubstringEnd(std::string("abcdef"), 2), "abcd");
  EXPECT_EQ(sSubstringEnd(std::string("abc"), 3), "");
  EXPECT_EQ(sSubstringEnd(std::wstring(L"abc"), 4), L"");
  EXPECT_EQ(sSubstringEnd(std::wstring(L"abc"), 0xFFFFFFFF), L"abc");
  EXPECT_EQ(uCountSign(std::string("a,b,,c\0,", 8), ','), 3u);
  EXPECT_EQ(uCountSign(std::wstring(L"a,b"), L','), 1u);
  EXPECT_EQ(iIndexOf({"a", "B"}, "b", -1), -1);
  EXPECT_EQ(iIndexOf({"a", "B"}, "B", -1), 1);
  EXPECT_EQ(iIndexOf(std::vector<std::wstring>{}, L"B", 7), 7);
}

TEST(Ini, StripComment) {
  struct Case {
    const char* in;
    bool upper;
    const char* out;
  } cases[] = {
      {";comment", false, ""}, {"  name  ", true, "NAME"}, {"key ;c", false, "key"},
      {"key;c", false, "key"},  // only the comment goes, the key keeps its last character
      {"", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(sStripComm(c.in, c.upper), c.out) << c.in;
}

TEST(Ini, SectionsKeysAndComments) {
  const char* ini =
      "\xEF\xBB\xBFtop=1\r\n"
      "[Other]\r\nx=1\r\n"
      "  [ MySection ]  \r\n"
      "  alpha = 1 \r\n"
      "; a comment\r\n"
      "\r\n"
      "beta;c=2\r\n"
      "gamma\r\n"
      "[next]\nz=9\n"
      "[mysection]\nlater=1\n";
  V entries;
  EXPECT_TRUE(oParseIniSection(ini, "mysection", entries));
  EXPECT_EQ(entries, (V{"alpha=1", "; a comment", "beta;c=2", "gamma"}));
  V none;
  EXPECT_FALSE(oParseIniSection(ini, "missing", none));
  EXPECT_TRUE(none.empty());
}

TEST(Ini, GetIniSecItemsReadsWholeSections) {
  auto dir = std::filesystem::temp_directory_path() / ("zeran-ini-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "t\xC3\xA4st.ini";  // UTF-8 on disk, Latin-1 in the narrow name
  {
    std::ofstream out(file, std::ios::binary);
    out << "[Big]\n";
    for (int i = 0; i < 300; ++i) out << "key" << i << "=value number " << i << "\n";
    out << "; note\nlast;c\n";
  }
  V items{"kept"};
  GetIniSecItems((dir / "t\xE4st.ini").string(), "BIG", items);
  ASSERT_EQ(items.size(), 303u) << "sections are not cut at 1024 characters";
  EXPECT_EQ(items[0], "kept");
  EXPECT_EQ(items[1], "key0");
  EXPECT_EQ(items[300], "key299");
  EXPECT_EQ(items[301], "");
  EXPECT_EQ(items[302], "last");
  V nothing;
  GetIniSecItems((dir / "missing.ini").string(), "Big", nothing);
  GetIniSecItems("", "Big", nothing);
  EXPECT_TRUE(nothing.empty());
  std::filesystem::remove_all(dir);
}
