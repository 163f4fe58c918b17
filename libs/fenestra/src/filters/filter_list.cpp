// The filterable list: its columns and the notifications it passes on.
#include "fenestra/filter_list.h"

CFilterListCtrl::CFilterListCtrl(DWORD textLimit)
    : CDragListCtrl(std::make_unique<CFilterHeaderCtrl>(textLimit)), muFilterLimit(textLimit) {
  pCGetFilterHeader()->mpFilterList = this;
}

int CFilterListCtrl::iAddColumn(const std::wstring& title, DWORD width, eFilterType filter, eSortType type, int format,
                                int sortPos) {
  int column = CSortListCtrl::iAddColumn(title, width, type, format, sortPos);
  if (column >= 0) pCGetFilterHeader()->SetFilterType(column, filter);
  return column;
}

LRESULT CFilterListCtrl::OnHeaderNotify(UINT code, std::uintptr_t id, const wchar_t* text) {
  switch (code) {
    case FLN_TEXTCHANGING:
    case FLN_TEXTCHANGED:
    case FLN_BEGINEDIT:
    case FLN_ENDEDIT:
      return lNotifyOwner(code, id, text);
    case FLN_SHOWEDIT: {
      if (!mfnScrollState || !mfnScroll) return 0;
      SListRect item = pCGetFilterHeader()->SGetItemRect(static_cast<int>(id));
      int dx = iScrollForColumn(item.left, item.right, mfnScrollState());
      if (dx != 0) mfnScroll(dx);
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT CFilterListCtrl::lNotifyOwner(UINT code, std::uintptr_t id, const wchar_t* text) {
  SFilterNotify notify{this, id, code, text};
  return SendMessage(WM_NOTIFY, reinterpret_cast<WPARAM>(static_cast<const CWnd*>(this)),
                     reinterpret_cast<LPARAM>(&notify));
}

void CFilterListCtrl::OnHeaderChanged(UINT code, int column) {
  lNotifyOwner(code, static_cast<std::uintptr_t>(column), nullptr);
}

void CFilterListCtrl::OnSetFocus() { lNotifyOwner(FLN_SETFOCUS, 0, nullptr); }

int CFilterListCtrl::iScrollForColumn(int left, int right, const SListScroll& scroll) {
  const int p = scroll.iPos, w = scroll.iClientWidth, s = scroll.iBarWidth;
  if (left <= p) return left - p;
  if (right > p + w - s) return (right - left > w - s) ? left - p : right - w - p;
  return 0;
}
