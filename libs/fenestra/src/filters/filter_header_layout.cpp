// Where the filter header draws its titles, arrows and filter fields.
#include "fenestra/filter_list.h"

int iFilterItemState(bool underCursor, bool onDivider, bool buttonDown, bool sortColumn) {
  if (underCursor) return (!buttonDown || onDivider) ? 2 : 3;
  return sortColumn ? 4 : 1;
}

COLORREF uFilterFieldColor(const std::wstring& text) {
  return text.empty() || text == L"*" ? RGB(255, 255, 255) : RGB(217, 255, 153);
}

SFilterItemLayout SLayoutFilterItem(const SListRect& item, bool hasFilter, int state, bool sortColumn, int format,
                                    int titleWidth) {
  SFilterItemLayout layout;
  SListRect title = item;
  title.left += 4;
  title.right -= 4;
  if (hasFilter) {
    title.bottom -= 20;
    layout.rcFilter = SListRect{item.left, title.bottom, item.right, item.bottom - 3};
  }
  if (state == 3) {
    title.left += 1;
    title.right += 1;
    title.top += 1;
    title.bottom += 1;
  }
  if (sortColumn) title.right -= 16;
  bool fits = titleWidth <= title.iWidth();
  layout.iAlign = !fits ? HDF_LEFT : (format & HDF_CENTER) ? HDF_CENTER : (format & HDF_RIGHT) ? HDF_RIGHT : HDF_LEFT;
  layout.rcTitle = title;
  if (sortColumn) {
    int x = title.right;
    if (fits && layout.iAlign == HDF_CENTER) x = (title.left + title.right) / 2 + titleWidth / 2;
    if (fits && layout.iAlign == HDF_LEFT) x = title.left + titleWidth;
    int middle = (title.top + title.bottom) / 2;
    layout.rcArrow = SListRect{x, middle - 6, x + 13, middle - 1};
    if (!hasFilter) {
      layout.rcArrow.top -= 9;
      layout.rcArrow.bottom -= 9;
    }
  }
  return layout;
}

SListRect SFilterFieldFrame(const SListRect& filter) {
  SListRect frame = filter;
  frame.right -= 2;
  return frame;
}

SListRect SFilterFieldText(const SListRect& filter, bool pressed) {
  SListRect text = SFilterFieldFrame(filter);
  text.left += 1 + 1 + 2;
  text.right -= 1 + 2;
  text.top += 1 + 1;
  text.bottom -= 1 + 1;
  if (pressed) {
    text.left += 1;
    text.right += 1;
    text.top += 1;
    text.bottom += 1;
  }
  return text;
}
