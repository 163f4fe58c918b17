// The list search: asking for the text and the wrapping search loop.
#include <QApplication>

#include "fenestra/input_dialogs.h"
#include "fenestra/list_search.h"
#include "fenestra/message_ids.h"
#include "fenestra/messages.h"

// The text goes in as the preset and comes back changed only on success. A set mfnAsk replaces the
// dialog; otherwise a QApplication is required.
bool CSearchList::oAsk(std::wstring& text) const {
  if (mfnAsk) return mfnAsk(text);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  CDlgInput dialog(eGetUserLanguage(), muIconID, fenestra_msg::kSearch38115, 38116, 0, 100);
  dialog.msText = text;
  dialog.SetOKEnabled();
  if (dialog.DoModal() != IDOK) return false;
  text = dialog.msText;
  return true;
}

void CSearchList::Start() {
  if (!mpList) return;
  std::wstring text = msText;
  if (!oAsk(text)) return;
  msText = text;
  int start;
  if (moMultiSelect) {
    // The start row must be read before UnmarkAll clears the selection. Several selected rows give
    // no clear start, so the search begins at row 0.
    start = mpList->uGetSelectedCount() == 1 ? static_cast<int>(mpList->uGetSelectedItem()) : 0;
    mpList->UnmarkAll();
  } else {
    DWORD selected = mpList->uGetSelectedItem();
    start = selected == 0xFFFFFFFFu ? 0 : static_cast<int>(selected);
  }
  miStart = start;
  miFound = -1;
  // The start row itself is searched too, unlike in GoOn, which first steps past it.
  oSearchText(start, true);
}

void CSearchList::GoOn(bool forward) {
  if (!mpList || miStart == -1) return;
  DWORD selected = mpList->uGetSelectedItem();
  int r = selected == 0xFFFFFFFFu ? -1 : static_cast<int>(selected);
  if (moMultiSelect) {
    // With two or more rows selected the search starts over from the end that fits the direction.
    if (mpList->uGetSelectedCount() >= 2) r = -1;
    mpList->UnmarkAll();
  }
  int n = mpList->GetItemCount();
  if (forward)
    r = (r == -1 || r == n) ? 0 : r + 1;
  else
    r = (r != 0 && r != -1) ? r - 1 : n - 1;
  miFound = r;
  oSearchText(r, forward);
}

bool CSearchList::oSearchText(int start, bool forward) {
  const int n = mpList->GetItemCount();
  for (int i = 0; i < n; ++i) {
    // Wraps round so that each row is tested once. Backward from row 1 of 5, the third step gives
    // ((1 - 2) % 5 + 5) % 5 = 4; the added n is needed because % keeps the minus sign.
    int row = forward ? (start + i) % n : ((start - i) % n + n) % n;
    if (row < 0 || row >= n) continue;
    // uSearchList selects the row it hits, so nothing more is to be marked here.
    if (mpList->uSearchList(row, msText) >= 0) {
      miFound = row;
      return true;
    }
  }
  return oErrorMsg(fenestra_msg::kSearchTermNotFound);
}
