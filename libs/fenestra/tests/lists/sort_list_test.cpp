/*
 * Checks sorting, pinning, selection, stored layout and drag texts of the list controls, working
 * on the list objects directly. Tests fill a list, call Sort or OnColumnClick, and read the cells
 * back in row order, so a wrong comparison shows up as a wrong sequence. The registry test runs on
 * the FenestraAppRegistry fixture, because it writes column widths and order when one list is
 * destroyed and reads them with later lists.
 */
#include <gtest/gtest.h>

#include "fenestra/lists.h"
#include "fundel/registry.h"
#include "app_registry.h"

namespace {

std::vector<std::wstring> vSortListColumn(const CSortListCtrl& list, int index) {
  std::vector<std::wstring> out;
  for (int r = 0; r < list.GetItemCount(); ++r) out.push_back(list.GetItemText(r, index));
  return out;
}

// The column has to exist before the rows are added; with empty cells this sets up just the typed
// column, and the caller adds its own rows.
void FillSortList(CSortListCtrl& list, eSortType type, const std::vector<std::wstring>& cells) {
  list.iAddColumn(L"A", 100, type);
  for (const std::wstring& cell : cells) list.AddItem({cell});
}

}  // namespace

TEST(FenestraSortList, TypedComparisons) {
  using V = std::vector<std::wstring>;
  // Inputs are chosen so that plain text order would give another result: as text, "10" comes
  // before "9" and "1.10" before "1.9". An empty integer cell ranks above the numbers, so it is
  // last when ascending and first when descending.
  const struct {
    const char* name;
    eSortType type;
    int ascending;
    V cells, sorted;
  } cases[] = {
      {"integer up", eSortInt, 1, {L"10", L"", L"9"}, {L"9", L"10", L""}},
      {"integer down", eSortInt, 0, {L"10", L"", L"9"}, {L"", L"10", L"9"}},
      {"decimal", eSortDouble, 1, {L"1.5", L"1.25"}, {L"1.25", L"1.5"}},
      {"version", eSortVersion, 1, {L"1.10", L"1.9"}, {L"1.9", L"1.10"}},
      {"unknown type keeps order", static_cast<eSortType>(7), 1, {L"b", L"a"}, {L"b", L"a"}},
  };
  for (const auto& c : cases) {
    CSortListCtrl list;
    FillSortList(list, c.type, c.cells);
    // The first argument is the column, the second the direction: 1 ascending, 0 descending.
    list.Sort(0, c.ascending);
    EXPECT_EQ(vSortListColumn(list, 0), c.sorted) << c.name;
  }
  // Case-sensitive text comparison: a and A are not equal.
  CSortListCtrl list;
  FillSortList(list, eSortText, {L"a", L"A"});
  list.Sort(0, 1);
  // Which of the two comes first is left open; only a result of 0 would be wrong, since it would
  // make the rows count as equal.
  EXPECT_NE(CSortListCtrl::CompareFunction(list.pGetRow(0), list.pGetRow(1), &list), 0);
}

TEST(FenestraSortList, EqualVersionsFallToTheSecondKey) {
  CSortListCtrl list;
  list.iAddColumn(L"Version", 80, eSortVersion);
  list.iAddColumn(L"Name", 80, eSortText);
  list.AddItem({L"2.0", L"c"});
  list.AddItem({L"2", L"a"});
  list.AddItem({L"2.0.0", L"b"});
  // Sets key 1, the one after the primary key, to column 1 ascending. The three versions differ
  // only in trailing zero parts and compare equal, so the names alone decide the order.
  list.SetMultiColumnSort(1, 1u, 1);
  list.Sort(0, 1);
  EXPECT_EQ(vSortListColumn(list, 1), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  // Further keys keep their direction when the primary turns round.
  list.Sort(0, 0);
  EXPECT_EQ(vSortListColumn(list, 1), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST(FenestraSortList, ClickCycleHiddenTextAndPins) {
  CSortListCtrl list;
  list.SetHiddenCols(1);
  FillSortList(list, eSortInt, {});
  list.AddItem({L"2", L"z"});
  list.AddItem({L"1", L"y"});
  list.AddItem({L"3", L"x"});
  // The first click on a column sorts it ascending, and further clicks on the same column turn the
  // direction round: up, down, up.
  list.OnColumnClick(0);
  EXPECT_TRUE(list.oGetSortAscending());
  EXPECT_EQ(list.pCGetHeader()->iGetSortColumn(), 0);
  EXPECT_EQ(vSortListColumn(list, 0), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  list.OnColumnClick(0);
  EXPECT_FALSE(list.oGetSortAscending());
  EXPECT_EQ(vSortListColumn(list, 0), (std::vector<std::wstring>{L"3", L"2", L"1"}));
  list.OnColumnClick(0);
  EXPECT_TRUE(list.oGetSortAscending());

  // The hidden text sorts as text and switches the arrow off.
  list.Sort(1, 1);
  EXPECT_EQ(vSortListColumn(list, 1), (std::vector<std::wstring>{L"x", L"y", L"z"}));
  EXPECT_EQ(list.pCGetHeader()->iGetSortColumn(), -1);

  // Pinned rows stay on top in any later sort; a replaced record is no longer pinned.
  list.SetTopItem(2);  // x (3), y (1)
  list.Sort(0, 1);
  EXPECT_EQ(vSortListColumn(list, 0), (std::vector<std::wstring>{L"3", L"1", L"2"}));
  // The texts are the same as before, but the row gets a new record without item data and without
  // the pin, so "3" can move down to its sorted place.
  list.SetItem(0, {L"3", L"x"});
  EXPECT_EQ(list.GetItemData(0), 0u);
  list.Sort(0, 1);
  EXPECT_EQ(vSortListColumn(list, 0), (std::vector<std::wstring>{L"1", L"2", L"3"}));
}

TEST(FenestraSortList, ShortRowsAndDeleteColumnKeepRecords) {
  CSortListCtrl list;
  list.SetHiddenCols(1);
  list.iAddColumn(L"A", 50, eSortText);
  list.iAddColumn(L"B", 50, eSortInt);
  // The last argument makes the column sort by the text at index 3, the hidden one behind the
  // three visible columns, instead of by its own text.
  list.iAddColumn(L"C", 50, eSortText, LVCFMT_LEFT, 3);
  list.AddItem({L"a1", L"2"});  // too short: the rest is empty
  // The null pointer stands for column C and leaves it empty, so that "h2" lands in the hidden
  // place at index 3.
  list.AddItem(L"a2", L"1", nullptr, L"h2");
  EXPECT_EQ(list.GetItemText(0, 3), L"");
  EXPECT_EQ(list.GetItemText(1, 2), L"");
  EXPECT_EQ(list.GetItemText(1, 3), L"h2");
  // Item data, a cell colour, a pin and a second sort key are set first, to see that they survive
  // the deletion. Texts and colours behind column 0 move down by one: the colour from (1, 2) to
  // (1, 1), the hidden text from 3 to 2.
  list.SetItemData(1, 77);
  list.SetCellColor(1, 2, RGB(1, 2, 3));
  list.SetTopItem(1);
  list.SetMultiColumnSort(1, 2u, 0);
  list.DeleteColumn(0);
  EXPECT_EQ(list.uGetCols(), 2u);
  EXPECT_EQ(list.GetItemData(1), 77u);
  EXPECT_EQ(list.uGetCellColor(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(list.GetItemText(1, 2), L"h2");
  // Column C sorts by the hidden text, now at index 2; the key moved with it.
  EXPECT_EQ(list.rvGetSortKeys()[1].iIndex, 2);
  list.Sort(1, 1);
  EXPECT_EQ(list.GetItemText(0, 2), L"");  // row 0 stays pinned
  EXPECT_EQ(list.GetItemText(1, 2), L"h2");
}

using FenestraSortListRegistry = FenestraAppRegistry;

TEST_F(FenestraSortListRegistry, WidthsAndOrder) {
  {
    CSortListCtrl list;
    list.SetExtendedStyle(LVS_EX_HEADERDRAGDROP);
    // The key is set before the columns are added, and it is appended to the application's own
    // path.
    list.SetRegKey(L"Docs");
    EXPECT_EQ(list.sGetFullRegKey(), L"Software\\Org\\App\\Docs");
    list.iAddColumn(L"A", 50, eSortText);
    list.iAddColumn(L"B", 60, eSortText);
    list.SetColumnWidth(0, 111);
    list.SetColumnOrder({1, 0});
    // The layout is saved here. Column order is stored as names in display order with tabs between
    // them, so {1, 0} becomes "B", tab, "A".
    list.OnDestroy();
  }
  std::wstring order;
  ASSERT_TRUE(oGetRegValue(HKEY_CURRENT_USER, L"Software\\Org\\App\\Docs", L"ColOrder", order));
  EXPECT_EQ(order, L"B\tA");
  // Names that match no column are passed over. If a column is missing from the stored names, as C
  // is in the last case, the stored order is not applied at all and the columns stay at 0, 1, 2.
  const struct {
    const char* name;
    const wchar_t* stored;
    bool addC;
    std::vector<int> order;
  } cases[] = {
      {"stored order", L"B\tA", false, {1, 0}},
      {"extra name skipped", L"X\tB\tA", false, {1, 0}},
      {"a column added since", L"B\tA", true, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    // Overwrites the stored order for each case; the widths remain those saved by the first list.
    oSetRegValue(HKEY_CURRENT_USER, L"Software\\Org\\App\\Docs", L"ColOrder", std::wstring(c.stored));
    CSortListCtrl list;
    list.SetExtendedStyle(LVS_EX_HEADERDRAGDROP);
    list.SetRegKey(L"Docs");
    list.iAddColumn(L"A", 50, eSortText);
    list.iAddColumn(L"B", 60, eSortText);
    if (c.addC) list.iAddColumn(L"C", 70, eSortText);
    list.RestoreColOrder();
    EXPECT_EQ(list.rvGetColumnOrder(), c.order) << c.name;
    // The column was added with width 50, so 111 can only come from the registry.
    EXPECT_EQ(list.iGetColumnWidth(0), 111) << c.name;
    EXPECT_EQ(list.iGetColumnWidth(1), 60) << c.name;
  }
  // Without a key nothing is read: the default width stands.
  CSortListCtrl plain;
  plain.iAddColumn(L"A", 50, eSortText);
  EXPECT_EQ(plain.iGetColumnWidth(0), 50);
  plain.OnDestroy();
  EXPECT_FALSE(oRegKeyExists(HKEY_CURRENT_USER, L"Software\\Org\\App\\\\ColWidth"));
}

TEST(FenestraSortList, SelectionAndSearchRowTest) {
  CSortListCtrl list;
  list.SetHiddenCols(1);
  list.iAddColumn(L"A", 50, eSortText);
  list.iAddColumn(L"B", 50, eSortText);
  list.AddItem({L"x", L"Alpha", L"secret"});
  list.AddItem({L"7", L"y", L""});
  // The match is in row 0, column 1, found without regard to case, and the call also selects the
  // row. A text that is present only in the hidden part gives -1.
  EXPECT_EQ(list.uSearchList(0, L"ALP"), 1);
  EXPECT_TRUE(list.oIsSelected(0));
  EXPECT_EQ(list.uSearchList(0, L"secret"), -1);
  // Looks for the number 7 as text in column 0 and returns its row, 1. The row is added to the
  // selection, so row 0 stays selected.
  EXPECT_EQ(list.uSelectListEntry(7u, 0), 1u);
  std::vector<DWORD> rows;
  list.GetSelectedItems(rows);
  EXPECT_EQ(rows, (std::vector<DWORD>{0, 1}));
  // Both rows were selected, so inverting leaves none.
  list.InvertMark();
  EXPECT_EQ(list.uGetSelectedItem(), 0xFFFFFFFFu);
  EXPECT_TRUE(list.oSelectListEntry(std::vector<std::wstring>{L"y"}, 1));
  EXPECT_EQ(list.uGetSelectedItem(), 1u);
}

TEST(FenestraDragList, DragTexts) {
  CDragListCtrl list;
  list.iAddColumn(L"A", 50, eSortText);
  list.AddItem(std::vector<std::wstring>{L"a|b"});
  list.AddItem(std::vector<std::wstring>{L"c"});
  list.AddItem(std::vector<std::wstring>{L"d"});
  list.SetItemData(0, 5);
  // Stored unsigned but written as a signed number, so the drag text shows -7.
  list.SetItemData(2, static_cast<std::uint64_t>(-7));
  std::wstring text = L"unchanged";
  EXPECT_FALSE(list.oGetDragText(text));
  EXPECT_EQ(text, L"unchanged");
  // Selected in the order 2, 0, yet the text lists row 0 first: row order counts, not the order of
  // selection.
  list.SetItemSelected(2, true);
  list.SetItemSelected(0, true);
  list.SetDragAndDropHeader(L"H:");
  // A position is a column index, and 0xFFFFFFFF stands for the item data. Fields and rows are
  // joined by the same "|", and a "|" inside a cell is kept as it is, so "a|b" cannot be told from
  // two fields.
  const struct {
    const char* name;
    std::vector<DWORD> positions;
    const wchar_t* text;
  } cases[] = {
      {"text and data", {0, 0xFFFFFFFFu}, L"H:a|b|5|d|-7"},
      {"data only", {0xFFFFFFFFu}, L"H:5|-7"},
      {"no positions", {}, L"H"},
  };
  for (const auto& c : cases) {
    list.SetDragAndDropPosition(c.positions);
    ASSERT_TRUE(list.oGetDragText(text)) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
  std::wstring dragged;
  list.SetDragFunction([&](const std::wstring& t) { dragged = t; });
  // A drag function alone is not enough: until dragging is enabled, OnBeginDrag returns false. The
  // text it then delivers is "H", because the last case left the positions empty.
  EXPECT_FALSE(list.OnBeginDrag(0));
  list.EnableDragAndDrop(true);
  EXPECT_TRUE(list.OnBeginDrag(0));
  EXPECT_EQ(dragged, L"H");
}
