// The drag text of the drag list.
#include "fenestra/lists.h"
#include "fundel/numbers.h"

// Fields are joined by '|' across rows as well: two rows of two columns give a|b|c|d right after
// msDragHeader. Position 0xFFFFFFFF stands for the row's item data, written as a number.
bool CDragListCtrl::oGetDragText(std::wstring& text) const {
  if (uGetSelectedItem() == 0xFFFFFFFFu) return false;
  std::wstring out = msDragHeader;
  for (int r = 0; r < GetItemCount(); ++r) {
    if (!oIsSelected(r)) continue;
    for (DWORD pos : mvDragPos) {
      if (pos == 0xFFFFFFFFu)
        out += sGetStrInt64W(static_cast<std::int64_t>(GetItemData(r)));
      else
        out += GetItemText(r, static_cast<int>(pos));
      out += L'|';
    }
  }
  if (!out.empty()) out.pop_back();
  text = std::move(out);
  return true;
}

bool CDragListCtrl::OnBeginDrag(int /*item*/) {
  if (!moDrag) return false;
  std::wstring text;
  // Without a selected row no drag starts.
  if (!oGetDragText(text)) return false;
  if (mfnDrag) mfnDrag(text);
  return true;
}
