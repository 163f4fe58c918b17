#include <gtest/gtest.h>

#include "fenestra/filters.h"
#include "fundel/date_formats.h"
#include "fundel/numbers.h"
#include "fundel/registry.h"
#include "app_registry.h"

namespace {
const wchar_t* const kFilterKey = L"Software\\Org\\App\\FiltDocsCombo";

class FenestraFilterValues : public FenestraAppRegistry {
 protected:
  static void StoreEntries(const std::vector<std::pair<int, std::wstring>>& entries) {
    ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, kFilterKey));
    for (const auto& [i, text] : entries)
      oSetRegValue(HKEY_CURRENT_USER, kFilterKey, (L"Entry" + std::to_wstring(i)).c_str(), text);
  }
};
}  // namespace

TEST_F(FenestraFilterValues, ValuesAndHistory) {
  CFiltVal plain(L"t");
  plain.SetText(L"");
  EXPECT_EQ(plain.sGetText(), L"*");

  CFiltValSelect select(L"s");
  select.SetIDs({3, 4});
  select.SetValues({L"three", L"four"});
  select.SetText(L"four");
  EXPECT_EQ(select.uGetID(), 4u);
  select.SetID(9);
  EXPECT_EQ(select.sGetText(), L"*");
  EXPECT_THROW(select.SetIDwithIndex(2), std::out_of_range);
  std::unique_ptr<CFiltVal> clone(select.pCGetClone());
  EXPECT_EQ(clone->eGetType(), eFilterSelect);

  CFiltValCombo combo(L"c", L"FiltDocsCombo", false);
  combo.SetText(L"abc");
  combo.SetText(L"*");
  combo.SetText(L"Abc");
  EXPECT_EQ(combo.rlGetHistory(), (std::list<std::wstring>{L"Abc"}));
  for (int i = 0; i < 10; ++i) combo.SetText(L"t" + std::to_wstring(i));
  EXPECT_EQ(combo.rlGetHistory().size(), 10u);
  EXPECT_EQ(combo.rlGetHistory().front(), L"t9");
  EXPECT_EQ(combo.rlGetHistory().back(), L"t0");  // the eleventh pushed Abc out
}

TEST_F(FenestraFilterValues, LoadStopsAtAGapAndSaveRemovesStaleEntries) {
  StoreEntries({{0, L"a"}, {1, L"b"}, {3, L"d"}});
  CFiltValCombo gap(L"", L"FiltDocsCombo", false);
  gap.Load();
  EXPECT_EQ(gap.rlGetHistory(), (std::list<std::wstring>{L"a", L"b"}));

  std::vector<std::pair<int, std::wstring>> ten;
  for (int i = 0; i < 10; ++i) ten.emplace_back(i, L"old" + std::to_wstring(i));
  StoreEntries(ten);
  CFiltValCombo three(L"", L"FiltDocsCombo", false);
  three.SetValues({L"x", L"y", L"z"});
  three.Save();
  CFiltValCombo again(L"", L"FiltDocsCombo", false);
  again.Load();
  EXPECT_EQ(again.rlGetHistory(), (std::list<std::wstring>{L"x", L"y", L"z"}));
}

TEST_F(FenestraFilterValues, FilterTextsInBothForms) {
  StoreEntries({{0, L"hist"}});
  CFilterListCtrl list;
  list.iAddColumn(L"Edit", 100, eFilterEdit, eSortText);
  list.iAddColumn(L"None", 100, eFilterNone, eSortText);
  list.iAddColumn(L"Sel", 100, eFilterSelect, eSortText);
  list.iAddColumn(L"Combo", 100, eFilterCombo, eSortText);
  list.iAddColumn(L"Date", 100, eFilterCombo, eSortText);
  CFilterHeaderCtrl& header = *list.pCGetFilterHeader();
  CFilterValList values(list);
  values.Load(L"FiltDocs", true);
  values.SetColDate(4);
  EXPECT_TRUE(values.oIsColDate(4));
  // The combo got "*" and its history, a limit of 260 and the text "*".
  EXPECT_EQ(header.pCGetFilter(3)->vValues, (std::vector<std::wstring>{L"*", L"hist"}));
  EXPECT_EQ(header.pCGetFilter(3)->iLimit, 260);
  EXPECT_EQ(header.sGetFilterText(3), L"*");

  const double day = dGetDateTimeLoc(std::wstring(L"<=2/1/2024"));
  const struct {
    const char* name;
    const wchar_t *edit, *none, *combo, *date;
    std::vector<std::wstring> wildcard, regex;
  } cases[] = {
      {"specials",
       L" a.b* ",
       L"*",
       L"x?",
       L"<=2/1/2024",
       {L"a.b*", L"*", L"4294967295", L"x?", L"<=" + sGetStrDblW(day, L"%.5f")},
       {L"a\\.b.*", L"*", L"4294967295", L"x.", L"<=" + sGetStrDblW(day, L"%.5f")}},
      {"brackets and stars",
       L"(1)",
       L"(1)",
       L"",
       L"*",
       {L"(1)", L"(1)", L"4294967295", L"*", L"*"},
       {L"\\(1\\)", L"(1)", L"4294967295", L".*", L".*"}},
  };
  for (const auto& c : cases) {
    for (bool regex : {false, true}) {
      header.SetFilterText(0, c.edit);
      header.SetFilterText(1, c.none);
      header.SetFilterText(3, c.combo);
      header.SetFilterText(4, c.date);
      std::vector<std::wstring> texts{L"kept"};
      values.GetFilterTexts(texts, regex);
      std::vector<std::wstring> expected{L"kept"};
      const auto& tail = regex ? c.regex : c.wildcard;
      expected.insert(expected.end(), tail.begin(), tail.end());
      EXPECT_EQ(texts, expected) << c.name << (regex ? " regex" : " wildcard");
    }
  }
  EXPECT_NE(day, -1.0);
  // Each text was recorded in its combo's history and the header's choices.
  EXPECT_EQ(header.pCGetFilter(3)->vValues, (std::vector<std::wstring>{L"*", L"x?", L"hist"}));
  values.RemoveSpecialText(L"x?");
  EXPECT_EQ(values.sGetText(3), L"*");
  values.Save();
  std::wstring first;
  ASSERT_TRUE(oGetRegValue(HKEY_CURRENT_USER, kFilterKey, L"Entry0", first));
  EXPECT_EQ(first, L"hist");
  EXPECT_FALSE(oRegValueExists(HKEY_CURRENT_USER, kFilterKey, L"Entry1"));
}
