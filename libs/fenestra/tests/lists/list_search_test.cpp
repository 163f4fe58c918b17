/*
 * Drives CSearchList over a three-row CSortListCtrl and checks which row ends up selected.
 * SSearchFixture replaces the ask function with one that supplies the text and the message box
 * with one that counts, so Start and GoOn run without user input. The counter giSearchBoxes is
 * global, so building a fixture sets it back to zero.
 */
#include <gtest/gtest.h>

#include "fenestra/list_search.h"
#include "fenestra/messages.h"

namespace {
int giSearchBoxes = 0;
int SearchTestBox(const wchar_t*, const wchar_t*, UINT, LANGID) {
  ++giSearchBoxes;
  return IDOK;
}

struct SSearchFixture {
  CSortListCtrl list;
  CSearchList search{list, 0};
  PFN_MessageBoxExW previous = SetMessageBoxFunction(SearchTestBox);
  explicit SSearchFixture(bool multi) {
    if (!multi) list.ModifyStyle(0, LVS_SINGLESEL);
    list.SetHiddenCols(1);
    list.iAddColumn(L"Name", 100, eSortText);
    // Rows 0 and 2 contain "alp" when case is ignored; beta has it only in its hidden text, so
    // landing on row 1 would mean that hidden texts are searched.
    for (const wchar_t* name : {L"Alpha", L"beta", L"ALPHABET"}) list.AddItem({name, L"alp hidden"});
    search.SetAskFunction([](std::wstring& text) {
      text = L"alp";
      return true;
    });
    giSearchBoxes = 0;
  }
  ~SSearchFixture() { SetMessageBoxFunction(previous); }
  // With nothing selected the list returns 0xFFFFFFFF, which the cast turns into -1.
  int iSelected() const { return static_cast<int>(list.uGetSelectedItem()); }
};
}  // namespace

TEST(FenestraListSearch, ForwardBackwardAndWrap) {
  SSearchFixture f(false);
  f.search.GoOn(true);  // before Start: nothing
  EXPECT_EQ(f.iSelected(), -1);
  f.search.Start();
  EXPECT_EQ(f.iSelected(), 0);
  const struct {
    bool forward;
    int row;
  } steps[] = {{true, 2}, {true, 0}, {false, 2}, {false, 0}};
  // From row 0: forward skips beta to 2, forward wraps to 0, backward wraps to 2, backward returns
  // to 0.
  for (const auto& s : steps) {
    f.search.GoOn(s.forward);
    EXPECT_EQ(f.iSelected(), s.row) << s.forward;
  }
  EXPECT_EQ(giSearchBoxes, 0);
  // Hidden texts are not searched; a miss shows one box and keeps the selection.
  f.search.SetAskFunction([](std::wstring& text) {
    text = L"hidden";
    return true;
  });
  f.search.Start();
  EXPECT_EQ(giSearchBoxes, 1);
  EXPECT_EQ(f.iSelected(), 0);
  // Cancel changes nothing.
  f.search.SetAskFunction([](std::wstring&) { return false; });
  f.search.Start();
  EXPECT_EQ(f.search.rsGetFindText(), L"hidden");
}

TEST(FenestraListSearch, MultipleSelectionAndEmptyList) {
  SSearchFixture f(true);
  f.search.SetMultiSelect();
  f.search.Start();
  EXPECT_EQ(f.iSelected(), 0);
  f.list.MarkAll();
  f.search.GoOn(true);  // three selected: from row 0 after clearing
  std::vector<DWORD> rows;
  f.list.GetSelectedItems(rows);
  EXPECT_EQ(rows, std::vector<DWORD>{0});
  f.list.DeleteAllItems();
  f.search.GoOn(true);
  f.search.Start();
  EXPECT_EQ(giSearchBoxes, 2);
}
