#include <gtest/gtest.h>

#include "fenestra/msgbox.h"

namespace {
constexpr int kEscape = 0x01000000, kReturn = 0x01000004;
}

TEST(FenestraMsgBoxRules, KeysAndEndCodes) {
  const struct {
    UINT box;
    eLanguage language;
    int key;
    int code;
  } cases[] = {
      {308, eLangEnglish, kReturn, 1}, {307, eLangEnglish, kReturn, 1}, {305, eLangGerman, kReturn, 1},
      {306, eLangEnglish, kReturn, 6}, {302, eLangGerman, kReturn, 6},  {304, eLangGerman, kReturn, 6},
      {306, eLangEnglish, kEscape, 7}, {302, eLangEnglish, kEscape, 2}, {308, eLangGerman, kEscape, 2},
      {302, eLangGerman, 'J', 6},      {302, eLangGerman, 'Y', 0},      {302, eLangEnglish, 'Y', 6},
      {302, eLangEnglish, 'J', 0},     {302, eLangEnglish, 'N', 7},     {303, eLangEnglish, 'A', 10},
      {303, eLangFrench, 'Y', 6},      {304, eLangEnglish, 'A', 0},     {305, eLangEnglish, 'A', 11},
      {305, eLangEnglish, 'N', 0},     {307, eLangEnglish, 'N', 0},     {306, eLangGerman, 'N', 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(iMsgBoxKeyEnd(c.box, MsgBoxKeyMap(c.box, c.language), c.key), c.code)
        << c.box << " key " << c.key << " language " << c.language;
}

TEST(FenestraMsgBoxRules, ButtonsAndCheckBox) {
  const struct {
    UINT box;
    std::vector<int> ids, codes;
    bool check;
  } cases[] = {
      {302, {1303, 1300, 2}, {6, 7, 2}, false},
      {303, {1303, 1304, 1300, 2}, {6, 10, 7, 2}, false},
      {304, {1303, 1304, 1300, 1301, 2}, {6, 10, 7, 12, 2}, false},
      {305, {1, 1302, 2}, {1, 11, 2}, false},
      {306, {1303, 1300}, {6, 7}, false},
      {307, {1, 2}, {1, 2}, true},
      {308, {1}, {1}, true},
  };
  for (const auto& c : cases) {
    std::vector<int> ids, codes;
    for (const SMsgBoxButton& b : MsgBoxButtons(c.box)) {
      ids.push_back(b.iCtrlId);
      codes.push_back(b.iEndCode);
    }
    EXPECT_EQ(ids, c.ids) << c.box;
    EXPECT_EQ(codes, c.codes) << c.box;
    EXPECT_EQ(oMsgBoxHasCheckBox(c.box), c.check) << c.box;
  }
}

TEST(FenestraMsgBoxRules, WideWordsAreCutIntoLinesOfEqualCounts) {
  auto width = [](const std::wstring& s) { return static_cast<int>(s.size()) * 10; };
  // One token twice as wide as the limit: three lines.
  std::wstring token(200, L'x');
  token[0] = L'a';
  std::wstring wrapped = sWrapWideWords(L"Datei " + token + L" fehlt", 1000, width);
  EXPECT_EQ(wrapped, L"Datei " + token.substr(0, 66) + L"\n" + token.substr(66, 66) + L"\n" + token.substr(132) +
                         L" fehlt");
  // Short texts stay as they are.
  EXPECT_EQ(sWrapWideWords(L"kurz  und  klein", 1000, width), L"kurz  und  klein");
  // Wide as a whole but of short words: only rebuilt.
  std::wstring words;
  for (int i = 0; i < 30; ++i) words += L"word ";
  EXPECT_EQ(sWrapWideWords(words, 1000, width), words);
}
