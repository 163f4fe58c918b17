#include <gtest/gtest.h>
#include <cerrno>

#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "win/module.h"

TEST(MessageText, FallbacksForIdsWithoutText) {
  struct Case { DWORD id; eLanguage lang; const wchar_t* expected; };
  const Case cases[] = {
      {123, eLangEnglish, L"Error No. 123 is unknown."},     // outside every range
      {39051, eLangEnglish, L"Error No. 39051 is unknown."}, // in the range, no text
      {39051, eLangGerman, L"Error No. 39051 is unknown."},
      {39044, eLangFrench, L"Error No. 39044 is unknown."},  // no French texts
      {39035, eLangFrench, L"%1"},
      {39133, eLangFrench, L"%1 | %2"},
      {39135, eLangFrench, L"%1 | %2 | %3 | %4"},
  };
  for (const auto& c : cases) EXPECT_EQ(sGetErrorTextW(c.lang, MsgId{c.id}), c.expected) << "id " << c.id;
  EXPECT_EQ(sGetErrorTextW(eLangFrench, fundel_msg::kFreeText3, L"a", L"b", L"c"), L"a | b | c");
  EXPECT_EQ(sGetErrorTextA(eLangFrench, fundel_msg::kFreeText2, std::string("x"), std::string("y")), "x | y");
}

TEST(MessageText, ParserErrorGivesThreeLines) {
  EXPECT_EQ(sGetErrorTextW(eLangEnglish, fundel_msg::kParserErrorSourceLine, L"bad tag", L"a.xml", L"12"),
            L"Parser error:\nbad tag\nSource: a.xml (Line 12)");
  EXPECT_EQ(sGetErrorTextW(eLangGerman, fundel_msg::kParserErrorSourceFileLine, L"m", L"s", L"f", L"7"),
            L"Parser-Fehler:\nm\nQuelle: s\nDatei:  f (Zeile 7)");
  EXPECT_EQ(sGetErrorTextW(eLangEnglish, fundel_msg::kParserErrorSourceFileLine, L"m", L"s", L"f", L"7"),
            L"Parser error:\nm\nSource: s\nFile:   f (Line 7)");
}

TEST(MessageText, ReplParamRules) {
  struct Case {
    const wchar_t* text;
    const wchar_t* p1;
    const wchar_t* p2;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"a\\nb", nullptr, nullptr, L"a\nb"},
      {L"%1-%2", L"x%2", L"y", L"xy-y"},      // "%2" inserted for "%1" is expanded later
      {L"%1 %1", L"%1", nullptr, L"%1 %1"},   // a parameter holding its own placeholder: no loop
      {L"%1 %2", nullptr, L"two", L"%1 two"}, // a null parameter keeps its placeholder
      {L"%1 %2", L"", L"two", L"%1 two"},     // so does an empty one
      {L"%1", L"\\n", nullptr, L"\\n"},       // markers inside parameters stay
      {L"%", L"x", nullptr, L"%"},            // shorter than two characters
  };
  for (const auto& c : cases) {
    std::wstring text = c.text;
    ReplParam(text, c.p1, c.p2, nullptr, nullptr);
    EXPECT_EQ(text, c.expected) << "text " << testing::PrintToString(std::wstring(c.text));
  }
  std::string narrow = "%1\\n%3";
  ReplParam(narrow, "a", nullptr, "c", nullptr);
  EXPECT_EQ(narrow, "a\nc");
}

TEST(MessageText, AllFormsAgree) {
  HINSTANCE fundel = hGetErrorModul(39010);
  const std::wstring expected = L"File 'a' cannot be copied to 'b'.";
  std::wstring out;
  EXPECT_TRUE(oGetErrorText(eLangEnglish, out, fundel_msg::kFileCannotCopied, L"a", L"b"));
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(oGetErrorText(fundel, eLangEnglish, out, fundel_msg::kFileCannotCopied, std::wstring(L"a"), std::wstring(L"b")));
  EXPECT_EQ(out, expected);
  EXPECT_EQ(sGetErrorTextW(fundel, eLangEnglish, fundel_msg::kFileCannotCopied, std::wstring(L"a"), std::wstring(L"b")), expected);
  std::string narrow;
  EXPECT_TRUE(oGetErrorText(fundel, eLangEnglish, narrow, fundel_msg::kFileCannotCopied, "a", "b"));
  EXPECT_EQ(narrow, "File 'a' cannot be copied to 'b'.");
  // An explicit module that lacks the id gives the fallback.
  EXPECT_EQ(sGetErrorTextW(nullptr, eLangEnglish, fundel_msg::kFileCannotCopied), L"Error No. 39010 is unknown.");
}

TEST(MessageText, MainProgramTableServesIdsOutsideRanges) {
  const SStringTableRow rows[] = {{123, L"Haupt %1", L"Main %1"}};
  SetMainStringTable(rows);
  EXPECT_EQ(sGetErrorTextW(eLangEnglish, MsgId{123}, L"x"), L"Main x");
  EXPECT_EQ(sGetErrorTextW(eLangGerman, MsgId{123}, L"x"), L"Haupt x");
  SetMainStringTable({});
  EXPECT_EQ(sGetErrorTextW(eLangEnglish, MsgId{123}), L"Error No. 123 is unknown.");
}

TEST(MessageText, LastErrorText) {
  errno = ENOENT;
  SetBasicLanguage(eLangEnglish, false);
  EXPECT_EQ(sGetLastErrorTextW(), L"No such file or directory");
  errno = 99999;
  EXPECT_EQ(sGetLastErrorTextA(), "last error text could not be determined! (ErrorID = 99999)");
  errno = ENOENT;
  SetBasicLanguage(eLangGerman, false);
  std::wstring german = sGetLastErrorTextW();
  // German where the system has its catalogue, else the fallback; never English.
  EXPECT_NE(german, L"No such file or directory");
  EXPECT_FALSE(german.empty());
}
