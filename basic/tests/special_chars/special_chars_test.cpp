#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "fundel/special_chars.h"
#include "special_chars/special_chars_data.h"

namespace {
std::string sSGML(std::string text, bool hex = false) {
  ReplaceCharSGML(text, hex);
  return text;
}
std::wstring sSGML(std::wstring text, bool hex = false) {
  ReplaceCharSGML(text, hex);
  return text;
}
std::wstring sISO(std::wstring text) {
  ReplaceCharSGMLISO(text);
  return text;
}
std::string sForSGML(std::string text) {
  ReplaceCharForSGML(text);
  return text;
}
std::wstring sForSGML(std::wstring text) {
  ReplaceCharForSGML(text);
  return text;
}
}  // namespace

TEST(SpecialChars, TablesHaveTheirRows) {
  EXPECT_EQ(guGeneralEntityCount, 498u);
  EXPECT_EQ(guIsoEntityCount, 969u);
  for (std::size_t i = 1; i < guGeneralEntityCount; ++i)
    ASSERT_LT(std::string(gaGeneralEntities[i - 1].pcName), gaGeneralEntities[i].pcName);
  for (std::size_t i = 1; i < guIsoEntityCount; ++i)
    ASSERT_LT(std::string(gaIsoEntities[i - 1].pcName), gaIsoEntities[i].pcName);
  for (std::size_t i = 0; i < guGeneralEntityCount; ++i) EXPECT_GT(gaGeneralEntities[i].uValue, 0x20);
}

TEST(SpecialChars, ResolvesReferences) {
  struct {
    const char* in;
    const char* narrow;
  } cases[] = {
      {"&amp;lt;", "&lt;"},
      {"a&eacute;b", "a\xE9" "b"},
      {"&euro;", "?"},
      {"&trade;", "?"},  // U+2122 has no Latin-1 byte
      {"&#65;&#x42;&#X43;", "ABC"},
      {"&#10;&#x20;&#32;", "&#10;&#x20;&#32;"},
      {"&#x10000;&#-5;", "&#x10000;&#-5;"},
      {"&AMP;", "&AMP;"},
      {"&thetasym;x", "?x"},
      {"&abcdefghi;", "&abcdefghi;"},
      {"a &amp b", "a &amp b"},
      {"&amp;&#65;& x", "&A& x"},
      {"&&amp;", "&&"},
      {"&#65&amp;", "A"},  // digits end at the first non-digit
      {"&#5;", "&#5;"},
      {"no refs", "no refs"},
  };
  for (const auto& c : cases) EXPECT_EQ(sSGML(std::string(c.in)), c.narrow) << c.in;
  EXPECT_EQ(sSGML(std::wstring(L"&euro;&trade;&dagger;&fnof;&permil;&Dagger;")), L"\u20AC\u2122\u2020\u0192\u2030\u2021");
  EXPECT_EQ(sSGML(std::string("&AElig;&#65;"), true), "&#xC6;&#x41;");
  EXPECT_EQ(sSGML(std::wstring(L"&trade; &apos;"), true), L"&#x2122; &#x27;");
  EXPECT_EQ(sSGML(std::wstring(L"&\u20ACuro;")), L"&\u20ACuro;");
}

TEST(SpecialChars, ResolvesIsoReferencesAsHex) {
  EXPECT_EQ(sISO(L"&Agr;&b.alpha;&euro;&amp;"), L"&#x391;&#x3B1;&euro;&amp;");
  EXPECT_EQ(sISO(L"&hyphen;&gnap;&b.sigmav;"), L"&#x2D;&#xE411;&#x3C2;");
}

TEST(SpecialChars, WritesEntityReferences) {
  EXPECT_EQ(sForSGML(std::string("a&b<c>\"d\te\n")), "a&amp;b&lt;c>\"d?e?");
  EXPECT_EQ(sForSGML(std::string("\xBD\x80\x86\xE9")), "&half;??&eacute;");
  EXPECT_EQ(sForSGML(std::wstring(L"\u00BD\u2019\u2020\u2122\u0086\u0099")),
            L"&half;&rsquor;&dagger;&trade;??");
  std::wstring shared = L"\u00A8\u03A9\u2010\u201A\u2248\u25A1";
  shared += {wchar_t(0xD83D), wchar_t(0xDE00)};
  EXPECT_EQ(sForSGML(shared), L"&uml;&Omega;&hyphen;&sbquo;&asymp;&square;??");
}

TEST(SpecialChars, EscapesForXmlWithoutForbiddenCharacters) {
  EXPECT_EQ(sReplaceCharForXML(std::wstring(L"\u00E9'<"), true, true), L"&#xE9;&apos;&lt;");
  EXPECT_EQ(sReplaceCharForXML(std::wstring(L"\u00E9<"), false, true), L"&#xE9;<");
  EXPECT_EQ(sReplaceCharForXML(std::string("\"&'<>x"), true, false), "&quot;&amp;&apos;&lt;&gt;x");
  EXPECT_EQ(sReplaceCharForXML(std::string("\xE9"), false, true), "&#xE9;");
  EXPECT_EQ(sReplaceCharForXML(std::string("a\x01\tb\x1F\r\n"), true, true), "a?\tb?\r\n");
  // A surrogate pair is one character; lone halves and non-characters are forbidden.
  std::wstring pair = {wchar_t(0xD83D), wchar_t(0xDE00)};
  EXPECT_EQ(sReplaceCharForXML(pair, false, true), L"&#x1F600;");
  EXPECT_EQ(sReplaceCharForXML(pair, false, false), pair);
  std::wstring lone = {L'a', wchar_t(0xDE00), wchar_t(0xD83D), L'b', wchar_t(0xFFFE), wchar_t(0xFFFF), wchar_t(0)};
  EXPECT_EQ(sReplaceCharForXML(lone, false, false), L"a??b???");
  std::string inPlace = "<";
  ReplaceCharForXML(inPlace, true, false);
  EXPECT_EQ(inPlace, "&lt;");
}

TEST(SpecialChars, MakesXmlNamesAndAttributes) {
  struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"1abc", L"_abc"}, {L"a b", L"a_b"}, {L"-x", L"_x"}, {L"x-1.2", L"x-1.2"},
               {L"a:b", L"a:b"},   {L"", L""},       {L"\u00E9t\u0300", L"\u00E9t\u0300"},
               {L"\u0300a", L"_a"}, {L"\u4E00\u3005", L"\u4E00\u3005"}};
  for (const auto& c : cases) EXPECT_EQ(sReplaceCharForXMLTag(std::wstring(c.in)), c.out) << c.in;
  EXPECT_EQ(sReplaceCharForXMLTag(std::string("9\xE9\xD7")), "_\xE9_");
  EXPECT_EQ(sFormatXMLAttr(std::string("id"), std::string("a<b&c\"d>'\x01")), " id=\"a&lt;b&amp;c&quot;d>'?\"");
  EXPECT_EQ(sFormatXMLAttr(std::wstring(L"n"), std::wstring(L"&amp;")), L" n=\"&amp;amp;\"");
}

TEST(SpecialChars, DashesAndKnownEntities) {
  std::wstring dashes = L"\u2010\u2011\u2012\u2013\u2014\u2015";
  NormalizeDashesW(dashes);
  EXPECT_EQ(dashes, L"\u2010\u2011----");
  EXPECT_TRUE(oIsKnownEntity(std::string("thetasym")));
  EXPECT_TRUE(oIsKnownEntity(std::wstring(L"half")));
  EXPECT_FALSE(oIsKnownEntity(std::string("Agr")));  // ISO table only
  EXPECT_FALSE(oIsKnownEntity(std::string("AMP")));
}

TEST(SpecialChars, TablesAreBuiltAgainAfterCleanUpAndUnderConcurrency) {
  SpecCharCleanUp();
  std::vector<std::thread> threads;
  std::vector<std::wstring> results(8);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&results, i] {
      std::wstring text = L"\u00BD<";
      ReplaceCharForSGML(text);
      results[i] = text + sReplaceCharForXMLTag(std::wstring(L"1a"));
    });
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, L"&half;&lt;_a");
  SpecCharCleanUp();
  EXPECT_EQ(sForSGML(std::wstring(L"\u00E9")), L"&eacute;");
}
