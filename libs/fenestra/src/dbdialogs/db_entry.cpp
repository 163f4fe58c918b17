#include "dbdialogs/db_entry.h"

#include <QFrame>
#include <QPushButton>

#include <cwchar>

#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "shell_dialogs/startup.h"
#include "startup/qt_text.h"

namespace fenestra_db_entry {

bool oIsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

constexpr DWORD kNumberBits = guGridDecimal | guGridInteger | guGridPositive | guGridNotNegative;

}  // namespace fenestra_db_entry

MsgId uGridNumberCheck(const std::wstring& value, DWORD flags) {
  using fenestra_db_entry::oIsDigit;
  if ((flags & fenestra_db_entry::kNumberBits) == 0) return {0};
  const bool integer = (flags & guGridInteger) != 0;
  if (integer) {
    if (value.empty() || !(oIsDigit(value[0]) || value[0] == L'-')) return fenestra_msg::kDataFieldMustContainOnlyIntegers;
    for (std::size_t i = 1; i < value.size(); ++i)
      if (!oIsDigit(value[i])) return fenestra_msg::kDataFieldMustContainOnlyIntegers;
  } else {
    if (value.empty() || !(oIsDigit(value[0]) || value[0] == L'-' || value[0] == L'.')) return fenestra_msg::kDataFieldMustContainOnly;
    for (std::size_t i = 1; i < value.size(); ++i)
      if (!oIsDigit(value[i]) && std::wstring_view(L"+-.Ee").find(value[i]) == std::wstring_view::npos)
        return fenestra_msg::kDataFieldMustContainOnly;
  }
  if (flags & (guGridPositive | guGridNotNegative)) {
    const double number = integer ? static_cast<double>(std::wcstol(value.c_str(), nullptr, 10))
                                  : std::wcstod(value.c_str(), nullptr);
    if (flags & guGridPositive) {
      if (number <= 0) return fenestra_msg::kDataFieldMustContainOnlyPositive;
    } else if (number < 0) {
      return fenestra_msg::kDataFieldMustContainOnlyPositiveNumbers;
    }
  }
  return {0};
}

bool oCheckGridValue(const CWnd* dialog, std::wstring& value, const std::wstring& name,
                     const SGridColBaseW& column, std::wstring* shortened) {
  if (value.empty()) {
    if (column.muFlags & guGridNullable) return true;
    return oErrorMsg(fenestra_msg::kDataFieldMustNotEmpty, name);
  }
  if ((column.muFlags & guGridList) && (column.muFlags & guGridNullable) && value == L"<null>") value.clear();
  if (MsgId id = uGridNumberCheck(value, column.muFlags); id != 0) return oErrorMsg(id, name);
  if (column.muMaxLen != 0 && value.size() > column.muMaxLen) {
    if (shortened) *shortened = value.substr(0, column.muMaxLen);
    return oErrorMsg(fenestra_msg::kDataFieldReducedLengthCharacters, name, std::to_wstring(column.muMaxLen));
  }
  if (column.mpfCheck) {
    try {
      return column.mpfCheck(dialog, name, value, column.mpData);
    } catch (const CVXExceptionW& error) {
      return oErrorMsg(error);
    }
  }
  return true;
}

bool oIsPropGridModified(const std::vector<SGridCol2W*>& columns) {
  for (const SGridCol2W* column : columns)
    if (column && column->moModified) return true;
  return false;
}

// --- CDlgDBEntryBase -----------------------------------------------------------

CDlgDBEntryBase::CDlgDBEntryBase(const std::wstring& title, DWORD iconId)
    : CDialogVX(312, static_cast<DWORD>(-1), iconId, nullptr), msTitle(title) {
  SetTemplateSize(209, 183);
  auto* frame = new QFrame(this);
  SetDlgCtrlID(frame, 2000);
  frame->setGeometry(MapDialogRect(0, 0, 209, 152));
  frame->hide();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetDlgCtrlID(ok, IDOK);
  ok->setGeometry(MapDialogRect(98, 162, 50, 14));
  ok->setAutoDefault(false);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  SetDlgCtrlID(cancel, IDCANCEL);
  cancel->setGeometry(MapDialogRect(153, 162, 50, 14));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

CDlgDBEntryBase::~CDlgDBEntryBase() = default;

int CDlgDBEntryBase::DoModal() {
  SetThreadLang(eGetUserLanguage());
  CResHandle resources(gpcDllNameFenestra);
  return CDialogVX::DoModal();
}

BOOL CDlgDBEntryBase::OnInitDialog() {
  CDialogVX::OnInitDialog();
  setWindowTitle(qsFromW(msTitle));
  QWidget* frame = GetDlgItem(2000);
  const QRect place = frame ? SGetWindowRect(*frame) : QRect();
  mGrid.Create(0x50810000u, place, this, -1);
  const eLanguage language = eGetUserLanguage();
  mGrid.EnableHeaderCtrl(TRUE);
  mGrid.MarkModifiedProperties(TRUE, TRUE);
  mSizeable.Init(this);
  mSizeable.SetMinWindowSize(this, 0, 0);
  mSizeable.AddControl(&mGrid, 12);
  mSizeable.AddControl(GetDlgItem(IDCANCEL), 3);
  mSizeable.AddControl(GetDlgItem(IDOK), 3);
  if (language == eLangEnglish)
    if (auto* cancel = qobject_cast<QPushButton*>(GetDlgItem(IDCANCEL))) cancel->setText(QStringLiteral("Cancel"));
  return TRUE;
}

void CDlgDBEntryBase::AddProperty(const std::wstring& name, const std::wstring& value, const SGridColBaseW& column) {
  CMFCPropertyGridProperty* row = (column.muFlags & guGridUpper) ? new CMFCPropertyGridPropertyUpper(name, value)
                                                                 : new CMFCPropertyGridProperty(name, value);
  if (column.muFlags & guGridList) {
    if (column.muFlags & guGridNullable) row->AddOption(L"<null>");
    for (const auto& entry : column.mvList) row->AddOption(entry.msText, false);
    row->AllowEdit(false);
  } else if (column.muFlags & guGridYesNo) {
    const eLanguage language = eGetUserLanguage();
    row->AddOption(sGetYesNoW(language, true));
    row->AddOption(sGetYesNoW(language, false));
    row->AllowEdit(false);
  }
  row->Enable((column.muFlags & guGridEditable) != 0);
  mGrid.AddProperty(row);
}

bool CDlgDBEntryBase::oDoChecks(std::wstring& value, CMFCPropertyGridProperty* row, const SGridColBaseW& column) {
  std::wstring shortened;
  const std::wstring name = row ? row->GetName() : std::wstring();
  if (oCheckGridValue(this, value, name, column, &shortened)) return true;
  if (!shortened.empty() && row) row->SetValue(shortened);
  return false;
}

std::wstring CDlgDBEntryBase::sGetNewValue(unsigned long row) const {
  CMFCPropertyGridProperty* property = mGrid.GetProperty(static_cast<int>(row));
  return property ? property->GetValue() : std::wstring();
}

std::wstring CDlgDBEntryBase::sGetOrigValue(unsigned long row) const {
  CMFCPropertyGridProperty* property = mGrid.GetProperty(static_cast<int>(row));
  return property ? property->GetOriginalValue() : std::wstring();
}

// --- CDlgDBEntry2 ---------------------------------------------------------------

CDlgDBEntry2::CDlgDBEntry2(std::vector<SGridCol2W*>& columns, const std::wstring& title, DWORD iconId)
    : CDlgDBEntryBase(title, iconId), mpvCols(columns) {}

SGridColBaseW::ColumnFunc CDlgDBEntry2::pFGetActionForCol(unsigned long row) const {
  if (row >= mpvCols.size() || !mpvCols[row]) return nullptr;
  return mpvCols[row]->mpfAction;
}

BOOL CDlgDBEntry2::OnInitDialog() {
  CDlgDBEntryBase::OnInitDialog();
  for (SGridCol2W* column : mpvCols)
    if (column) AddProperty(column->msName, column->msValue, *column);
  return TRUE;
}

void CDlgDBEntry2::OnOK() {
  for (int i = 0; i < mGrid.GetPropertyCount(); ++i) {
    SGridCol2W* column = static_cast<std::size_t>(i) < mpvCols.size() ? mpvCols[static_cast<std::size_t>(i)] : nullptr;
    if (!column) continue;
    CMFCPropertyGridProperty* row = mGrid.GetProperty(i);
    column->msValue = row->GetValue();
    column->moModified = row->IsModified();
    if (!oDoChecks(column->msValue, row, *column)) return;
  }
  CDialogVX::OnOK();
}
