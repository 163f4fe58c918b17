#include <gtest/gtest.h>

#include "fenestra/filter_list.h"

TEST(FenestraListAppearance, ColoursOfCellsAndSelection) {
  CSortListCtrl list;
  list.SetSystemColors(RGB(255, 255, 255), RGB(0, 0, 0), RGB(240, 240, 240));
  list.iAddColumn(L"A", 50, eSortText);
  list.iAddColumn(L"B", 50, eSortText);
  for (int r = 0; r < 6; ++r) list.AddItem({L"x", L"y"});
  list.SetRowColor(5, RGB(1, 1, 1));
  list.SetRowColor(2, RGB(200, 200, 200));
  list.SetRowColor(5, RGB(250, 250, 0));
  EXPECT_EQ(list.uGetRowColor(5), RGB(250, 250, 0));
  EXPECT_EQ(list.uGetRowColor(2), RGB(200, 200, 200));
  EXPECT_EQ(list.uGetRowColor(3), CLR_LIST_NONE);
  list.SetCellColor(1, 1, RGB(0, 0, 80));
  list.SetAlternatingColors(RGB(230, 230, 230), RGB(210, 210, 210));
  const struct {
    const char* name;
    int row, pos;
    bool select, focus;
    DWORD style;
    COLORREF background, text;
  } cases[] = {
      {"dark cell has white text", 1, 1, false, false, 0, RGB(0, 0, 80), RGB(255, 255, 255)},
      {"row colour", 2, 0, false, false, 0, RGB(200, 200, 200), RGB(0, 0, 0)},
      {"odd alternating", 3, 0, false, false, 0, RGB(210, 210, 210), RGB(0, 0, 0)},
      {"selected and focused", 2, 1, true, true, 0, RGB(144, 200, 246), RGB(0, 0, 0)},
      {"selected, no focus", 2, 0, true, false, 0, RGB(230, 230, 230), RGB(0, 0, 0)},
      {"selected, no focus, shown always", 2, 0, true, false, LVS_SHOWSELALWAYS, RGB(240, 240, 240), RGB(0, 0, 0)},
  };
  for (const auto& c : cases) {
    list.UnmarkAll();
    list.SetItemSelected(c.row, c.select);
    list.SetFocusState(c.focus);
    list.ModifyStyle(LVS_SHOWSELALWAYS, c.style);
    COLORREF background = 0, text = 0;
    list.GetCellColors(c.row, c.pos, background, text);
    EXPECT_EQ(background, c.background) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST(FenestraListAppearance, TipsHeightsAndContextPoint) {
  CSortListCtrl list;
  list.iAddColumn(L"A", 100, eSortText);
  list.SetTextMeasure([](const std::wstring& text) { return static_cast<int>(text.size()) * 7; });
  list.AddItem({std::wstring(100, L'x')});
  list.AddItem(std::vector<std::wstring>{L"short"});
  EXPECT_EQ(list.sGetToolTip(0, 0), std::wstring(77, L'x') + L"...");
  EXPECT_EQ(list.sGetToolTip(1, 0), L"");
  EXPECT_EQ(CSortListCtrl::sCutToolTip(std::wstring(80, L'y')), std::wstring(80, L'y'));
  list.ModifyStyle(LVS_OWNERDRAWFIXED, 0);
  EXPECT_EQ(list.sGetToolTip(0, 0), L"");

  EXPECT_EQ(list.iGetRowHeight(13, 2), 19);
  list.SetLinesPerRow(3);
  list.SetExtendedStyle(LVS_EX_GRIDLINES);
  EXPECT_EQ(list.iGetRowHeight(13, 2), 47);

  int x = -1, y = -1;
  SListRect header{0, 0, 100, 20}, whole{0, 0, 100, 200};
  EXPECT_EQ(list.eCheckContextMenuPos(x, y, header, whole, nullptr, 500, 300), eCntxtKeyboard);
  EXPECT_EQ(x, 499);
  EXPECT_EQ(y, 299);
  x = 10, y = 50;
  EXPECT_EQ(list.eCheckContextMenuPos(x, y, header, whole, nullptr, 0, 0), eCntxtList);
}

TEST(FenestraListAppearance, FilterHeaderLayout) {
  const SListRect item{100, 0, 200, 40};
  // Arrow 9 pixels higher without a filter; a wide title goes left with the arrow at the edge.
  SFilterItemLayout filtered = SLayoutFilterItem(item, true, 4, true, HDF_CENTER, 30);
  SFilterItemLayout plain = SLayoutFilterItem(item, false, 4, true, HDF_CENTER, 30);
  EXPECT_EQ(filtered.rcTitle.bottom, 20);
  EXPECT_EQ(filtered.rcFilter.top, 20);
  EXPECT_EQ(filtered.rcFilter.bottom, 37);
  EXPECT_EQ(filtered.iAlign, HDF_CENTER);
  EXPECT_EQ(filtered.rcArrow.left, (104 + 180) / 2 + 15);
  EXPECT_EQ(filtered.rcArrow.top - plain.rcArrow.top, 20 / 2 + 9 - 20);
  SFilterItemLayout wide = SLayoutFilterItem(item, false, 3, true, HDF_RIGHT, 500);
  EXPECT_EQ(wide.iAlign, HDF_LEFT);
  EXPECT_EQ(wide.rcArrow.left, wide.rcTitle.right);
  EXPECT_EQ(wide.rcTitle.left, 105);  // pressed: shifted by one
  EXPECT_TRUE(SLayoutFilterItem(item, false, 1, false, HDF_LEFT, 10).rcArrow.oIsEmpty());

  EXPECT_EQ(iFilterItemState(true, false, false, true), 2);
  EXPECT_EQ(iFilterItemState(true, false, true, false), 3);
  EXPECT_EQ(iFilterItemState(true, true, true, false), 2);
  EXPECT_EQ(iFilterItemState(false, false, false, true), 4);
  EXPECT_EQ(uFilterFieldColor(L"*"), RGB(255, 255, 255));
  EXPECT_EQ(uFilterFieldColor(L""), RGB(255, 255, 255));
  EXPECT_EQ(uFilterFieldColor(L" "), RGB(217, 255, 153));
}
