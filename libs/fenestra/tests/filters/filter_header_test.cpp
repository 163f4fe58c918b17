#include <gtest/gtest.h>

#include "fenestra/filter_list.h"

namespace {

// A list with an owner that records the notifications and may refuse 101.
struct SFilterHeaderFixture {
  CFilterListCtrl list{250};
  CFilterHeaderCtrl& header = *list.pCGetFilterHeader();
  std::vector<std::pair<UINT, std::wstring>> seen;
  LRESULT refuse = 0;

  SFilterHeaderFixture() {
    list.SetOwnerCallback([this](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
      if (message != WM_NOTIFY) return 0;
      auto* notify = reinterpret_cast<const SFilterNotify*>(lParam);
      seen.emplace_back(notify->code, std::to_wstring(notify->idFrom) + L":" + (notify->pcText ? notify->pcText : L""));
      return notify->code == FLN_TEXTCHANGING ? refuse : 0;
    });
    header.CalcFontHeight(10);
    list.iAddColumn(L"Edit", 100, eFilterEdit, eSortText);
    list.iAddColumn(L"None", 100, eFilterNone, eSortText);
    list.iAddColumn(L"Narrow", 5, eFilterEdit, eSortText);
    list.iAddColumn(L"Combo", 100, eFilterCombo, eSortText);
    for (int c = 0; c < 4; ++c) header.SetFilterText(c, L"*");
  }
  std::vector<UINT> vCodes() const {
    std::vector<UINT> codes;
    for (const auto& s : seen) codes.push_back(s.first);
    return codes;
  }
  // A click into the filter field of a column.
  bool oClickFilter(int column) {
    SListRect area = header.SGetFilterArea(column);
    return header.oOnLButtonDown(area.left + 1, area.top + 1);
  }
};

}  // namespace

TEST(FenestraFilterHeader, VetoKeepsTheEditorOpenAndPhasesAreReported) {
  SFilterHeaderFixture f;
  ASSERT_TRUE(f.oClickFilter(0));
  EXPECT_EQ(f.vCodes(), (std::vector<UINT>{FLN_BEGINEDIT}));
  EXPECT_EQ(f.header.eGetEditor(), CFilterHeaderCtrl::eEditor::Edit);
  f.header.SetEditorText(L"  abc ");
  f.refuse = 1;
  f.header.OnEditorKey(CFilterHeaderCtrl::eKey::Enter, false);
  EXPECT_EQ(f.header.eGetEditor(), CFilterHeaderCtrl::eEditor::Edit);
  EXPECT_TRUE(f.header.oEditorDone());
  EXPECT_EQ(f.header.sGetFilterText(0), L"*");
  EXPECT_EQ(f.seen.back(), (std::pair<UINT, std::wstring>{FLN_TEXTCHANGING, L"0:abc"}));
  // Done: losing the focus no longer closes it.
  f.header.OnEditorKillFocus();
  EXPECT_EQ(f.header.eGetEditor(), CFilterHeaderCtrl::eEditor::Edit);
  f.refuse = 0;
  f.seen.clear();
  f.header.OnEditorKey(CFilterHeaderCtrl::eKey::Enter, false);
  EXPECT_EQ(f.header.eGetEditor(), CFilterHeaderCtrl::eEditor::None);
  EXPECT_EQ(f.header.sGetFilterText(0), L"abc");
  EXPECT_EQ(f.vCodes(), (std::vector<UINT>{FLN_TEXTCHANGING, FLN_TEXTCHANGED, FLN_ENDEDIT, FLN_SETFOCUS}));

  // The same text again: no 101 or 102, still 105. A blank text is "*".
  const struct {
    const char* name;
    const wchar_t* typed;
    CFilterHeaderCtrl::eKey key;
    std::vector<UINT> codes;
    const wchar_t* stored;
  } cases[] = {
      {"unchanged", L"abc", CFilterHeaderCtrl::eKey::Enter, {FLN_BEGINEDIT, FLN_ENDEDIT, FLN_SETFOCUS}, L"abc"},
      {"blank", L"  ", CFilterHeaderCtrl::eKey::Enter,
       {FLN_BEGINEDIT, FLN_TEXTCHANGING, FLN_TEXTCHANGED, FLN_ENDEDIT, FLN_SETFOCUS}, L"*"},
      {"escape", L"zzz", CFilterHeaderCtrl::eKey::Escape, {FLN_BEGINEDIT, FLN_ENDEDIT, FLN_SETFOCUS}, L"*"},
  };
  for (const auto& c : cases) {
    f.seen.clear();
    ASSERT_TRUE(f.oClickFilter(0)) << c.name;
    f.header.SetEditorText(c.typed);
    f.header.OnEditorKey(c.key, false);
    EXPECT_EQ(f.vCodes(), c.codes) << c.name;
    EXPECT_EQ(f.header.sGetFilterText(0), c.stored) << c.name;
  }
  // Loss of focus discards the text and ends the phase.
  f.seen.clear();
  f.oClickFilter(0);
  f.header.SetEditorText(L"lost");
  f.header.OnEditorKillFocus();
  EXPECT_EQ(f.vCodes(), (std::vector<UINT>{FLN_BEGINEDIT, FLN_ENDEDIT, FLN_SETFOCUS}));
  EXPECT_EQ(f.header.sGetFilterText(0), L"*");
}

TEST(FenestraFilterHeader, TabSkipsAndWraps) {
  SFilterHeaderFixture f;
  f.oClickFilter(0);
  f.header.OnEditorKey(CFilterHeaderCtrl::eKey::Tab, false);
  EXPECT_EQ(f.header.iGetCurrentColumn(), 3);  // kind 0 and the 5-pixel column skipped
  EXPECT_EQ(f.header.eGetEditor(), CFilterHeaderCtrl::eEditor::Combo);
  f.header.OnEditorKey(CFilterHeaderCtrl::eKey::Tab, false);
  EXPECT_EQ(f.header.iGetCurrentColumn(), 0);  // wrapped
  f.header.OnEditorKey(CFilterHeaderCtrl::eKey::Tab, true);
  EXPECT_EQ(f.header.iGetCurrentColumn(), 3);
  // One phase: 104 once, no 105 while walking.
  EXPECT_EQ(f.vCodes(), (std::vector<UINT>{FLN_BEGINEDIT}));
  // Display order counts, and a single filterable column reopens itself.
  f.header.OnEditorKey(CFilterHeaderCtrl::eKey::Escape, false);
  f.list.SetColumnOrder({3, 2, 1, 0});
  f.oClickFilter(3);
  f.header.OnEditorKey(CFilterHeaderCtrl::eKey::Tab, false);
  EXPECT_EQ(f.header.iGetCurrentColumn(), 0);
  f.header.OnEditorKey(CFilterHeaderCtrl::eKey::Escape, false);
  f.header.SetFilterType(3, eFilterNone);
  f.oClickFilter(0);
  f.header.OnEditorKey(CFilterHeaderCtrl::eKey::Tab, false);
  EXPECT_EQ(f.header.iGetCurrentColumn(), 0);
  EXPECT_EQ(f.header.eGetEditor(), CFilterHeaderCtrl::eEditor::Edit);
}

TEST(FenestraFilterHeader, ClicksTextRulesAndLimits) {
  SFilterHeaderFixture f;
  // The title part and a column without a filter pass the click on (sorting).
  SListRect item = f.header.SGetItemRect(0);
  EXPECT_FALSE(f.header.oOnLButtonDown(item.left + 5, item.top + 2));
  SListRect none = f.header.SGetFilterArea(1);
  EXPECT_FALSE(f.header.oOnLButtonDown(none.left + 1, none.top + 1));
  EXPECT_EQ(f.header.iGetHeaderHeight(), 29);

  f.header.SetSelectValues(3, 8, {7, 8}, {L"seven", L"eight"});
  f.header.SetFilterType(3, eFilterSelect);
  EXPECT_EQ(f.header.sGetFilterText(3), L"eight");
  f.header.SetFilterText(3, L"nine");
  EXPECT_EQ(f.header.sGetFilterText(3), L"eight");
  EXPECT_EQ(f.header.iGetFilterSelID(3), 8);
  f.header.SetFilterText(3, L"seven");
  EXPECT_EQ(f.header.iGetFilterSelID(3), 7);
  f.header.SetFilterSelID(3, 99);
  EXPECT_EQ(f.header.iGetFilterSelID(3), -1);
  EXPECT_EQ(f.header.sGetFilterText(3), L"");

  // A combo pick commits the entry; Esc would keep the text but take the selection.
  f.oClickFilter(3);
  f.header.OnComboPicked(1);
  f.header.CommitPick();
  EXPECT_EQ(f.header.sGetFilterText(3), L"eight");
  EXPECT_EQ(f.header.iGetFilterSelID(3), 8);

  EXPECT_EQ(f.header.iGetEditorLimit(0), 250);
  f.header.SetLimitText(0, 12);
  EXPECT_EQ(f.header.iGetEditorLimit(0), 12);
  EXPECT_EQ(f.header.iGetEditorLimit(3), -1);

  // Reset closes an open editor without its text.
  f.oClickFilter(0);
  f.header.SetEditorText(L"typed");
  f.header.Reset(0);
  EXPECT_EQ(f.header.eGetEditor(), CFilterHeaderCtrl::eEditor::None);
  EXPECT_EQ(f.header.sGetFilterText(0), L"*");
}

TEST(FenestraFilterHeader, ScrollForColumn) {
  const struct {
    int left, right, pos, width, bar, dx;
  } cases[] = {
      {0, 100, 50, 400, 16, -50},     // left of the view
      {50, 100, 50, 400, 16, 0},      // left edge at the position: no move
      {100, 200, 0, 400, 16, 0},      // inside
      {300, 450, 0, 400, 16, 50},     // right part hidden: right - W - P
      {300, 800, 100, 400, 16, 200},  // wider than the view: left - P
  };
  for (const auto& c : cases)
    EXPECT_EQ(CFilterListCtrl::iScrollForColumn(c.left, c.right, SListScroll{c.pos, c.width, c.bar}), c.dx)
        << c.left << "-" << c.right;
  // 103 is answered by the list: the editor opens and the owner never sees it.
  SFilterHeaderFixture f;
  int scrolled = 0;
  f.list.SetScrollFunctions([] { return SListScroll{150, 120, 16}; }, [&](int dx) { scrolled = dx; });
  f.oClickFilter(3);
  EXPECT_EQ(scrolled, 305 - 120 - 150);
  for (UINT code : f.vCodes()) EXPECT_NE(code, FLN_SHOWEDIT);
}
