// The filter header's records and its editor state machine.
#include <algorithm>

#include "fenestra/filter_list.h"
#include "fundel/strings.h"

CFilterHeaderCtrl::CFilterHeaderCtrl(DWORD textLimit) : muTextLimit(textLimit) {}
CFilterHeaderCtrl::~CFilterHeaderCtrl() = default;

int CFilterHeaderCtrl::iGetHeaderHeight() const { return (moAllowed ? 2 : 1) * miFontHeight + 9; }

CFilterHeaderCtrl::CFilterInfo* CFilterHeaderCtrl::pRecord(int column) {
  return column >= 0 && column < static_cast<int>(mvRecords.size()) ? mvRecords[static_cast<std::size_t>(column)].get()
                                                                      : nullptr;
}

const CFilterHeaderCtrl::CFilterInfo* CFilterHeaderCtrl::pCGetFilter(int column) const {
  return column >= 0 && column < static_cast<int>(mvRecords.size()) ? mvRecords[static_cast<std::size_t>(column)].get()
                                                                      : nullptr;
}

void CFilterHeaderCtrl::OnItemInserted(int position) {
  position = std::clamp(position, 0, static_cast<int>(mvRecords.size()));
  mvRecords.insert(mvRecords.begin() + position, std::make_unique<CFilterInfo>());
}

void CFilterHeaderCtrl::OnItemDeleted(int position) {
  if (position < 0 || position >= static_cast<int>(mvRecords.size())) return;
  if (meEditor != eEditor::None && miCurrent == position) oHideEdit(0);
  mvRecords.erase(mvRecords.begin() + position);
  if (miCurrent > position) --miCurrent;
}

void CFilterHeaderCtrl::SetFilterType(int column, eFilterType type) {
  if (CFilterInfo* record = pRecord(column)) record->eType = type;
  if (mpHost) mpHost->Redraw();
}

eFilterType CFilterHeaderCtrl::eGetFilterType(int column) const {
  const CFilterInfo* record = pCGetFilter(column);
  return record ? record->eType : eFilterNone;
}

void CFilterHeaderCtrl::SetFilterText(int column, const std::wstring& text) {
  CFilterInfo* record = pRecord(column);
  if (!record) return;
  if (record->eType == eFilterSelect) {
    auto it = std::find(record->vValues.begin(), record->vValues.end(), text);
    if (it == record->vValues.end()) return;
    std::size_t index = static_cast<std::size_t>(it - record->vValues.begin());
    record->iSelID = static_cast<int>(record->vIDs.at(index));
  }
  record->sText = text;
}

std::wstring CFilterHeaderCtrl::sGetFilterText(int column) const {
  const CFilterInfo* record = pCGetFilter(column);
  return record ? record->sText : std::wstring();
}

void CFilterHeaderCtrl::SetFilterSelID(int column, int id) {
  CFilterInfo* record = pRecord(column);
  if (!record) return;
  record->iSelID = id;
  auto it = std::find(record->vIDs.begin(), record->vIDs.end(), static_cast<DWORD>(id));
  if (it == record->vIDs.end()) {
    record->iSelID = -1;
    record->sText.clear();
    return;
  }
  record->sText = record->vValues.at(static_cast<std::size_t>(it - record->vIDs.begin()));
}

int CFilterHeaderCtrl::iGetFilterSelID(int column) const {
  const CFilterInfo* record = pCGetFilter(column);
  return record ? record->iSelID : -1;
}

void CFilterHeaderCtrl::SetSelectValues(int column, int id, const std::vector<DWORD>& ids,
                                        const std::vector<std::wstring>& values) {
  CFilterInfo* record = pRecord(column);
  if (!record) return;
  record->vIDs = ids;
  record->vValues = values;
  SetFilterSelID(column, id);
}

void CFilterHeaderCtrl::SetComboValues(int column, int selection, const std::vector<std::wstring>& values) {
  CFilterInfo* record = pRecord(column);
  if (!record) return;
  record->vValues = values;
  record->iSelID = selection;
}

void CFilterHeaderCtrl::SetLimitText(int column, int limit) {
  if (CFilterInfo* record = pRecord(column)) record->iLimit = limit;
}

int CFilterHeaderCtrl::iGetEditorLimit(int column) const {
  const CFilterInfo* record = pCGetFilter(column);
  if (record && record->iLimit != -1) return record->iLimit;
  if (record && (record->eType == eFilterSelect || record->eType == eFilterCombo)) return -1;
  return static_cast<int>(muTextLimit);
}

int CFilterHeaderCtrl::iIndexToOrder(int column) const { return mpList ? mpList->iIndexToOrder(column) : -1; }

LRESULT CFilterHeaderCtrl::lSend(UINT code, std::uintptr_t id, const wchar_t* text) {
  return mpFilterList ? mpFilterList->OnHeaderNotify(code, id, text) : 0;
}

// --- Geometry -----------------------------------------------------------------

SListRect CFilterHeaderCtrl::SGetItemRect(int column) const {
  if (mfnItemRect) return mfnItemRect(column);
  SListRect rect;
  rect.bottom = iGetHeaderHeight();
  if (!mpList) return rect;
  int x = 0;
  for (int c : mpList->rvGetColumnOrder()) {
    int width = mpList->iGetColumnWidth(c);
    if (c == column) {
      rect.left = x;
      rect.right = x + width;
      return rect;
    }
    x += width;
  }
  return SListRect{};
}

SListRect CFilterHeaderCtrl::SGetEditorRect(int column) const {
  SListRect rect = SGetItemRect(column);
  rect.top += miFontHeight + 2;
  rect.bottom += 1;
  rect.right -= 1;
  return rect;
}

SListRect CFilterHeaderCtrl::SGetFilterArea(int column) const {
  SListRect rect = SGetItemRect(column);
  rect.top += miFontHeight + 2;
  rect.left += 3;
  rect.right -= 3;
  rect.top += 2;
  rect.bottom -= 2;
  return rect;
}

// --- The editor ---------------------------------------------------------------

void CFilterHeaderCtrl::ShowEdit(int column) {
  if (meEditor != eEditor::None) return;
  const CFilterInfo* record = pCGetFilter(column);
  if (!record) return;
  SListRect rect = SGetEditorRect(column);
  if (lSend(FLN_SHOWEDIT, static_cast<std::uintptr_t>(column), nullptr) != 0) return;
  if (moPhasePending) {
    lSend(FLN_BEGINEDIT, static_cast<std::uintptr_t>(column), nullptr);
    moPhasePending = false;
  }
  miCurrent = column;
  bool combo = record->eType == eFilterSelect || record->eType == eFilterCombo;
  meEditor = combo ? eEditor::Combo : eEditor::Edit;
  moDone = false;
  moEditorFocus = true;
  msEditorText = record->sText;
  miEditorSel = -1;
  if (record->eType == eFilterSelect) {
    auto it = std::find(record->vIDs.begin(), record->vIDs.end(), static_cast<DWORD>(record->iSelID));
    if (it != record->vIDs.end()) miEditorSel = static_cast<int>(it - record->vIDs.begin());
  }
  if (combo) rect.bottom += 200;
  if (mpHost) mpHost->OpenEditor(column, meEditor, rect);
}

bool CFilterHeaderCtrl::oHideEdit(int accept) {
  if (meEditor == eEditor::None) return true;
  CFilterInfo* record = pRecord(miCurrent);
  std::wstring text = msEditorText;
  if (record && meEditor == eEditor::Combo) {
    if (record->eType == eFilterSelect) {
      if (miEditorSel >= 0 && static_cast<std::size_t>(miEditorSel) < record->vIDs.size())
        record->iSelID = static_cast<int>(record->vIDs[static_cast<std::size_t>(miEditorSel)]);
    } else {
      record->iSelID = miEditorSel;
    }
  }
  TrimBlanks(text);
  if (text.empty()) text = L"*";
  if (record && accept && text != record->sText) {
    if (lSend(FLN_TEXTCHANGING, static_cast<std::uintptr_t>(miCurrent), text.c_str()) == 1) {
      if (mpHost) mpHost->FocusEditor();
      return false;
    }
    record->sText = text;
    if (mpHost) mpHost->Redraw();
    lSend(FLN_TEXTCHANGED, static_cast<std::uintptr_t>(miCurrent), text.c_str());
  }
  // Destroying an editor that still has the focus is a loss of focus: unless
  // it was done, that ends the editing phase.
  bool lostFocus = moEditorFocus && !moDone;
  meEditor = eEditor::None;
  moEditorFocus = false;
  if (mpHost) mpHost->CloseEditor();
  if (lostFocus) EndPhase();
  return true;
}

void CFilterHeaderCtrl::EndPhase() {
  lSend(FLN_ENDEDIT, 0, nullptr);
  moPhasePending = true;
  // The view's list reports the focus it gets (7) itself.
  if (mpHost)
    mpHost->FocusList();
  else if (mpFilterList)
    mpFilterList->OnSetFocus();
}

void CFilterHeaderCtrl::OnEditTextChanged(int accept, int where) {
  if (!oHideEdit(accept)) return;
  if (where == eWhereEnd) {
    EndPhase();
    return;
  }
  if (!mpList) return;
  const std::vector<int>& order = mpList->rvGetColumnOrder();
  int n = static_cast<int>(order.size());
  int pos = iIndexToOrder(miCurrent);
  if (n == 0 || pos < 0) return;
  int step = where == eWhereNext ? 1 : -1;
  int column = miCurrent;
  for (int i = 0; i < n; ++i) {
    pos = (pos + step + n) % n;
    column = order[static_cast<std::size_t>(pos)];
    if (eGetFilterType(column) != eFilterNone && mpList->iGetColumnWidth(column) >= 10) break;
  }
  miCurrent = column;
  ShowEdit(column);
}

void CFilterHeaderCtrl::OnEditorKey(eKey key, bool shift) {
  if (meEditor == eEditor::None) return;
  moDone = true;
  switch (key) {
    case eKey::Enter:
      OnEditTextChanged(1, eWhereEnd);
      break;
    case eKey::Escape:
      OnEditTextChanged(0, eWhereEnd);
      break;
    case eKey::Tab:
      OnEditTextChanged(1, shift ? eWherePrevious : eWhereNext);
      break;
  }
}

void CFilterHeaderCtrl::OnEditorKillFocus() {
  if (meEditor == eEditor::None) return;
  moEditorFocus = false;
  if (moDone) return;
  moDone = true;
  OnEditTextChanged(0, eWhereEnd);
}

void CFilterHeaderCtrl::OnComboPicked(int index) {
  if (meEditor != eEditor::Combo) return;
  const CFilterInfo* record = pCGetFilter(miCurrent);
  miEditorSel = index;
  // The picked entry's text becomes the editor's text (a drop-down list shows it too).
  if (record && index >= 0 && static_cast<std::size_t>(index) < record->vValues.size())
    msEditorText = record->vValues[static_cast<std::size_t>(index)];
  moDone = true;
}

void CFilterHeaderCtrl::Reset(int column) {
  if (meEditor != eEditor::None) {
    bool lostFocus = moEditorFocus && !moDone;
    meEditor = eEditor::None;
    moEditorFocus = false;
    if (mpHost) mpHost->CloseEditor();
    if (lostFocus) EndPhase();
  }
  SetFilterText(column, L"*");
}

bool CFilterHeaderCtrl::oOnLButtonDown(int x, int y) {
  if (meEditor != eEditor::None) oHideEdit(0);
  if (!moAllowed) return false;
  for (int c = 0; c < static_cast<int>(mvRecords.size()); ++c) {
    if (mvRecords[static_cast<std::size_t>(c)]->eType == eFilterNone) continue;
    if (SGetFilterArea(c).oContains(x, y)) {
      ShowEdit(c);
      return true;
    }
  }
  return false;
}
