/*
 * Tests how grid columns turn a displayed text into an ID, depending on the flag bits and the list
 * of a column, and what construction and moving leave behind. The fixture fixes the language
 * because the word for yes depends on it.
 */
#include "fundel/grid_columns.h"

#include <gtest/gtest.h>

#include "fundel/messages.h"

namespace {

class GridColumns : public ::testing::Test {
 protected:
  // Remembers the language in use so that TearDown can restore it for later tests, even after a
  // failed assertion.
  void SetUp() override {
    mSaved = eGetBasicLanguage();
    SetBasicLanguage(eLangEnglish, false);
  }
  void TearDown() override { SetBasicLanguage(mSaved, false); }
  eLanguage mSaved = eLangGerman;
};

TEST_F(GridColumns, ReplaceByIdRules) {
  // Only the exact English "yes" gives "1"; another case, another language and empty text all give
  // "0".
  SGridColBaseW yesNo(0x20);
  for (auto [text, expected] : std::vector<std::pair<std::wstring, std::wstring>>{
           {L"yes", L"1"}, {L"Yes", L"0"}, {L"ja", L"0"}, {L"no", L"0"}, {L"", L"0"}})
    EXPECT_EQ(yesNo.sReplaceByID(text), expected) << std::string(text.begin(), text.end());

  // The first of several equal entries wins, so "Blue" gives 9, not 12. Case matters, an unknown
  // text gives "-1", and empty text stays empty.
  SGridColBaseW list(0x50);
  list.mvList = {{7, L"Red"}, {9, L"Blue"}, {12, L"Blue"}};
  EXPECT_EQ(list.sReplaceByID(L"Blue"), L"9");
  EXPECT_EQ(list.sReplaceByID(L"blue"), L"-1");
  EXPECT_EQ(list.sReplaceByID(L""), L"");
  // 0x70 combines the bits 0x20 and 0x50; the yes/no rule is then applied before the list.
  SGridColBaseW both(0x70);
  both.mvList = list.mvList;
  EXPECT_EQ(both.sReplaceByID(L"yes"), L"1");
  // The list is used only if both bits of 0x50 are set; either one alone returns the text
  // unchanged.
  for (DWORD flags : {0x40u, 0x10u}) {
    SGridColBaseA plain(flags);
    plain.mvList = {{1, "Red"}};
    EXPECT_EQ(plain.sReplaceByID("Red"), "Red") << flags;
  }
}

TEST_F(GridColumns, ConstructionAndIds) {
  SGridColW col;
  EXPECT_EQ(col.muFlags, 0x2u);
  EXPECT_EQ(col.mpfCheck, nullptr);
  SGridCol2A missing("Colour", "Green", 0x50);
  missing.mvList = {{7, "Red"}};
  // The "-1" of an unknown text, read as an unsigned number.
  EXPECT_EQ(missing.uReplaceByID(), 0xFFFFFFFFu);
  EXPECT_FALSE(missing.moModified);
  EXPECT_EQ(SGridCol2W(L"n", L"abc", 0).uReplaceByID(), 0u);
  SGridCol2W found(L"n", L"Red", 0x50);
  found.mvList = {{7, L"Red"}};
  EXPECT_EQ(found.uReplaceByID(), 7u);
  SGridCol2W moved = std::move(found);
  EXPECT_TRUE(found.mvList.empty());
  EXPECT_EQ(moved.mvList.size(), 1u);
}

}  // namespace
