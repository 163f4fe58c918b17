/*
 * Property kinds for search fields and file names, which tidy typed text by trimming blanks,
 * cutting it to length and wrapping it in wildcards. The text is stored when the edit is taken
 * over and tidied again when the edit ends, where a flag keeps a nested call from repeating the
 * work. A file group shows two sub-items as one text with a bar between them and splits that text
 * again on input. The grid kind at the end passes a change to its parent dialog, using the
 * position of the top-level property as column number.
 */
#include "fenestra/prop_grid_items.h"

#include <QLineEdit>

#include "dbdialogs/db_entry.h"
#include "fenestra/messages.h"
#include "fundel/date_formats.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"

// Keeps two characters fewer than maxLength: 10 keeps 8, and 2 leaves an empty string. For 0 or 1
// the subtraction wraps to a huge number, so nothing is cut.
std::wstring sCutPropText(const std::wstring& text, DWORD maxLength) {
  const DWORD keep = maxLength - 2;  // unsigned: below 2 keeps everything
  if (text.size() > keep) return text.substr(0, keep);
  return text;
}

// Turns plain text into a search for a part: "abc" becomes "*abc*". Text that already has a
// wildcard or a bar, such as "ab*", stays as typed.
std::wstring sContainsPattern(const std::wstring& text) {
  if (text.find_first_of(L"*?|") != std::wstring::npos) return text;
  return L"*" + text + L"*";
}

// --- CPropertyGridPropertyEx -------------------------------------------------

CPropertyGridPropertyEx::CPropertyGridPropertyEx(const std::wstring& name, const std::wstring& value,
                                                 DWORD maxLength, bool date)
    : CMFCPropertyGridProperty(name, value), moDate(date), muMaxLength(maxLength) {}

// An empty entry becomes "*". A call that arrives while another is still running skips the tidying
// and goes straight on to the base class.
BOOL CPropertyGridPropertyEx::OnEndEdit() {
  if (!moInEndEdit) {
    moInEndEdit = true;
    std::wstring text = GetValue();
    if (text.empty() || text == L"*") {
      text = L"*";
    } else if (IsAllowEdit()) {
      // Trimming comes first so that outer blanks do not use up the length. The cut leaves room
      // for the two asterisks added below: with a limit of 10, 8 characters plus 2 fit exactly.
      text = sCutPropText(sTrimBlanks(text), muMaxLength);
      if (moDate) {
        if (!oTestDateTime(text)) {
          oErrorMsg(fundel_msg::kErrorEnteringDate);
          // A date that fails the test is not kept; the field returns to the value it was created
          // with, not to the last one entered.
          text = GetOriginalValue();
        }
      } else {
        text = sContainsPattern(text);
      }
    }
    SetValue(text);
  }
  moInEndEdit = false;
  return CMFCPropertyGridProperty::OnEndEdit();
}

// Trims only when editing is allowed, so fixed texts keep their blanks. The flag is then worked
// out from the stored value.
void CPropertyGridPropertyEx::SetValue(const std::wstring& value) {
  if (value == GetValue()) return;
  CMFCPropertyGridProperty::SetValue(IsAllowEdit() ? sTrimBlanks(value) : value);
  SetModifiedFlag();
}

// --- CPropertyGridFileItemEx -------------------------------------------------

CPropertyGridFileItemEx::CPropertyGridFileItemEx(const std::wstring& name, const std::wstring& value,
                                                 DWORD maxLength)
    : CMFCPropertyGridProperty(name, value), muMaxLength(maxLength) {}

BOOL CPropertyGridFileItemEx::OnUpdateValue() {
  if (sGetEditText() == GetValue()) return TRUE;
  BOOL result = CMFCPropertyGridProperty::OnUpdateValue();
  // The group is reported as well because CPropGridEx looks for the changed property among the
  // top-level ones, where a sub-item is not found.
  if (GetParent() && GetGrid()) GetGrid()->OnPropertyChanged(GetParent());
  return result;
}

BOOL CPropertyGridFileItemEx::OnEndEdit() {
  if (!moInEndEdit) {
    moInEndEdit = true;
    CMFCPropertyGridProperty::SetValue(sCutPropText(sTrimBlanks(GetValue()), muMaxLength));
  }
  moInEndEdit = false;
  return CMFCPropertyGridProperty::OnEndEdit();
}

void CPropertyGridFileItemEx::SetValue(const std::wstring& value) {
  if (value == GetValue()) return;
  CMFCPropertyGridProperty::SetValue(sTrimBlanks(value));
  SetModifiedFlag();
}

// --- CPropertyGridFileGroupEx ------------------------------------------------

CPropertyGridFileGroupEx::CPropertyGridFileGroupEx(const std::wstring& name, DWORD maxLength)
    : CMFCPropertyGridProperty(name, 0, true), muMaxLength(maxLength) {}

// "a.txt" and "b.txt" show as "a.txt|b.txt"; with an empty second item there is no bar.
std::wstring CPropertyGridFileGroupEx::FormatProperty() {
  std::wstring shown;
  if (CMFCPropertyGridProperty* first = GetSubItem(0)) shown = first->GetValue();
  if (CMFCPropertyGridProperty* second = GetSubItem(1); second && !second->GetValue().empty())
    shown += L"|" + second->GetValue();
  // Needed before the cut, since sCutPropText would keep the whole text for a limit below 2.
  if (muMaxLength < 2) return std::wstring();
  return sCutPropText(shown, muMaxLength);
}

BOOL CPropertyGridFileGroupEx::OnUpdateValue() {
  const std::wstring text = sGetEditText();
  if (text == FormatProperty()) return TRUE;
  std::vector<std::wstring> parts;
  SplitString(parts, text, L'|');
  CMFCPropertyGridProperty* first = GetSubItem(0);
  CMFCPropertyGridProperty* second = GetSubItem(1);
  // Two parts are stored as typed apart from trimming and cutting, and further parts are dropped.
  // A single "abc" goes to the first item as "*abc*" and empties the second.
  if (parts.size() >= 2) {
    if (first) first->SetValue(sCutPropText(sTrimBlanks(parts[0]), muMaxLength));
    if (second) second->SetValue(sCutPropText(sTrimBlanks(parts[1]), muMaxLength));
  } else {
    std::wstring one = parts.empty() ? std::wstring() : parts[0];
    if (one.empty() || one == L"*")
      one = L"*";
    else
      one = sContainsPattern(sCutPropText(sTrimBlanks(one), muMaxLength));
    if (first) first->SetValue(one);
    if (second) second->SetValue(std::wstring());
  }
  Redraw();
  return TRUE;
}

// --- CMFCPropertyGridPropertyUpper -------------------------------------------

DWORD uUpperEditStyle(const CMFCPropertyGridProperty& property) {
  DWORD style = 0x50000088u;
  // CreateInPlaceEdit takes just this bit from the result, to make the editor read-only.
  if (!property.IsEnabled() || !property.IsAllowEdit()) style |= 0x800u;
  return style;
}

QWidget* CMFCPropertyGridPropertyUpper::CreateInPlaceEdit(const QRect& rect, BOOL& defaultFormat) {
  // Every value is text, so the editor is always made.
  if (!GetGrid()) return nullptr;
  auto* edit = new QLineEdit(GetGrid()->viewport());
  CWnd::SetDlgCtrlID(edit, 3);
  edit->setReadOnly((uUpperEditStyle(*this) & 0x800u) != 0);
  // textEdited is sent for typing but not for setText, so replacing the text here does not call
  // the handler again. The cursor is saved because setText moves it to the end.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
  edit->setGeometry(rect);
  defaultFormat = TRUE;
  return edit;
}

// --- CPropGridEx --------------------------------------------------------------

void CPropGridEx::OnPropertyChanged(CMFCPropertyGridProperty* property) const {
  // The base class runs first, so the modified flag is set and the signal sent before the dialog's
  // action starts.
  CMFCPropertyGridCtrl::OnPropertyChanged(property);
  int index = -1;
  for (int i = 0; i < GetPropertyCount(); ++i)
    if (GetProperty(i) == property) index = i;
  if (index < 0) return;
  // The action is found only if the grid's direct parent is such a dialog; under another parent
  // the change ends here.
  const auto* dialog = dynamic_cast<const CDlgDBEntryBase*>(parentWidget());
  if (!dialog) return;
  if (auto action = dialog->pFGetActionForCol(static_cast<unsigned long>(index)))
    action(dialog, property->GetName(), property->GetValue(), nullptr);
}
