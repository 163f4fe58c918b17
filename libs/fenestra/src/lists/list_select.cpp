// Selection of the sortable list and the row test of the list search.
#include "fenestra/lists.h"
#include "fundel/strings.h"

void CSortListCtrl::SetItemSelected(int row, bool selected) {
  if (!oValidRow(row)) return;
  // In a single-selection list the old selection goes first, so that one row at most stays
  // selected.
  if (selected && (muStyle & LVS_SINGLESEL))
    for (auto& r : mvRows) r->oSelected = false;
  mvRows[static_cast<std::size_t>(row)]->oSelected = selected;
  Notify(eListChange::Selection, row);
}

bool CSortListCtrl::oIsSelected(int row) const {
  return oValidRow(row) && mvRows[static_cast<std::size_t>(row)]->oSelected;
}

// Also moves the focus and asks for the row to be scrolled into view, which SetItemSelected does
// not do. Other selected rows stay so unless the list is single-selection.
void CSortListCtrl::SelectItem(int row) {
  if (!oValidRow(row)) return;
  SetItemSelected(row, true);
  miFocused = row;
  Notify(eListChange::EnsureVisible, row);
}

void CSortListCtrl::MarkAll() {
  Notify(eListChange::Focus);
  for (auto& r : mvRows) r->oSelected = true;
  // A single-selection list ends up with just row 0 selected.
  if (muStyle & LVS_SINGLESEL)
    for (std::size_t i = 1; i < mvRows.size(); ++i) mvRows[i]->oSelected = false;
  Notify(eListChange::Selection);
}

void CSortListCtrl::UnmarkAll() {
  for (auto& r : mvRows) r->oSelected = false;
  Notify(eListChange::Selection);
}

void CSortListCtrl::InvertMark() {
  for (auto& r : mvRows) r->oSelected = !r->oSelected;
  Notify(eListChange::Selection);
}

// Replaces the contents of rows; the numbers come out in ascending order.
void CSortListCtrl::GetSelectedItems(std::vector<DWORD>& rows) const {
  rows.clear();
  for (std::size_t i = 0; i < mvRows.size(); ++i)
    if (mvRows[i]->oSelected) rows.push_back(static_cast<DWORD>(i));
}

DWORD CSortListCtrl::uGetSelectedCount() const {
  DWORD count = 0;
  for (const auto& r : mvRows) count += r->oSelected ? 1 : 0;
  return count;
}

// The first selected row from the top, which need not be the focused one. 0xFFFFFFFF means none,
// so test for it before casting to int.
DWORD CSortListCtrl::uGetSelectedItem() const {
  for (std::size_t i = 0; i < mvRows.size(); ++i)
    if (mvRows[i]->oSelected) return static_cast<DWORD>(i);
  return 0xFFFFFFFFu;
}

// The whole cell must match, including case, unlike in uSearchList. The first match is selected;
// without one the selection stays as it was.
DWORD CSortListCtrl::uSelectListEntry(const std::wstring& text, int column) {
  for (int r = 0; r < GetItemCount(); ++r) {
    if (GetItemText(r, column) == text) {
      SelectItem(r);
      return static_cast<DWORD>(r);
    }
  }
  return 0xFFFFFFFFu;
}

// The number is compared as decimal text, so 7 does not find a cell that reads "007".
DWORD CSortListCtrl::uSelectListEntry(DWORD number, int column) {
  return uSelectListEntry(std::to_wstring(number), column);
}

// Adds all matching rows to the present selection. The focus ends on the last match, while the
// view goes to the first.
bool CSortListCtrl::oSelectListEntry(const std::set<std::wstring>& texts, int column) {
  int first = -1;
  for (int r = 0; r < GetItemCount(); ++r) {
    if (!texts.count(GetItemText(r, column))) continue;
    // Set directly and not through SetItemSelected, so that one notification after the loop covers
    // all rows.
    mvRows[static_cast<std::size_t>(r)]->oSelected = true;
    miFocused = r;
    if (first < 0) first = r;
  }
  if (first < 0) return false;
  Notify(eListChange::Selection);
  Notify(eListChange::EnsureVisible, first);
  return true;
}

bool CSortListCtrl::oSelectListEntry(const std::vector<std::wstring>& texts, int column) {
  return oSelectListEntry(std::set<std::wstring>(texts.begin(), texts.end()), column);
}

bool CSortListCtrl::oSelectListEntry(const std::vector<DWORD>& numbers, int column) {
  std::set<std::wstring> texts;
  for (DWORD n : numbers) texts.insert(std::to_wstring(n));
  return oSelectListEntry(texts, column);
}

// Looks for the text in any part of a cell, ignoring case, and returns the first matching column
// by number, not by display position. A hit also selects the row. An empty text matches column 0.
int CSortListCtrl::uSearchList(int row, const std::wstring& text) {
  if (!oValidRow(row)) return -1;
  std::wstring lower = sToLower(text);
  for (int c = 0; c < static_cast<int>(mvColumns.size()); ++c) {
    std::wstring cell = GetItemText(row, c);
    // A shorter cell cannot contain the text, which saves converting it.
    if (cell.size() < lower.size()) continue;
    if (sToLower(cell).find(lower) == std::wstring::npos) continue;
    SelectItem(row);
    return c;
  }
  return -1;
}
