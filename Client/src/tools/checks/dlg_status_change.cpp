/*
 * Lets the user set a new status for an object or take away the present one. CStatusChangeCore
 * holds the rules: from the status bits it works out what may be set or removed, and it keeps the
 * current choice. The dialog passes clicks on to it and then redraws its fields from it, so the
 * widgets do not decide anything themselves. OK stores the core's result, which oGetStatus hands
 * to the caller.
 */
#include "quillon/tools/dlg_status_change.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "quillon/base/globals.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace {

constexpr UINT kTemplateStatusChange = 569;
constexpr DWORD kHelpStatusChange = 165;
constexpr DWORD kIconToc = 1050;
constexpr DWORD kStatusIconDocuments = 1048;
constexpr std::int32_t kKindToc = 4;

}  // namespace

// The first matching bit decides. An invalid object can just lose that status, even if it is
// released as well. A released one can be made invalid or lose its release, with setting
// preselected. One in review offers nothing, and any other can be released.
CStatusChangeCore::CStatusChangeCore(std::int32_t kind, DWORD status) : miKind(kind) {
  if (status & kStatusInvalid) {
    moRemoveChecked = true;
    muCurrent = muToRemove = kStatusInvalid;
    moRemoveEnabled = true;
  } else if (status & kStatusReleased) {
    moSetMode = moSetChecked = true;
    muCurrent = muToRemove = kStatusReleased;
    muOffered = kStatusInvalid;
    moSetEnabled = moRemoveEnabled = true;
  } else if (!(status & kStatusInReview)) {
    moSetMode = moSetChecked = true;
    muOffered = kStatusReleased;
    moSetEnabled = true;
  }
}

void CStatusChangeCore::ChooseSet() {
  // A choice the status does not permit is ignored, and the earlier one stays.
  if (!moSetEnabled) return;
  moSetMode = moSetChecked = true;
  moRemoveChecked = false;
}

void CStatusChangeCore::ChooseRemove() {
  if (!moRemoveEnabled) return;
  moSetMode = moSetChecked = false;
  moRemoveChecked = true;
}

// Removal is expressed as the status to take away plus the kStatusRemove bit. The 64-bit type
// keeps -1, for no choice, apart from every DWORD value.
std::int64_t CStatusChangeCore::iResult() const {
  if (moRemoveChecked) return static_cast<std::int64_t>(muToRemove | kStatusRemove);
  if (moSetChecked) return muOffered;
  return -1;
}

CDlgStatusChange::CDlgStatusChange(std::int32_t kind, DWORD status, CWnd* parent)
    : CDialogVX(kTemplateStatusChange, kHelpStatusChange, kIdiDialog, parent), miObjectKind(kind), mCore(kind, status) {
  setWindowTitle(qsTemplateText(L"Zustand ändern", L"Change Status"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  mpSet = new QRadioButton(qsTemplateText(L"neuen Zustand setzen:", L"Set new status to:"), this);
  mpRemove = new QRadioButton(qsTemplateText(L"gesetzten Zustand wegnehmen:", L"Unset old status:"), this);
  mpCombo = new QComboBox(this);
  mpNameLabel = new QLabel(qsTemplateText(L"Label-Name:", L"Label name:"), this);
  mpLabelName = new QLineEdit(this);
  mpTextLabel = new QLabel(qsTemplateText(L"Label-Beschreibung:", L"Label description:"), this);
  mpLabelText = new QPlainTextEdit(this);
  mpCurrent = new QLineEdit(this);
  mpCurrent->setReadOnly(true);
  mpIcon = new QLabel(this);
  SetDlgCtrlID(mpSet, 1704);
  SetDlgCtrlID(mpRemove, 1705);
  SetDlgCtrlID(mpCombo, 1706);
  SetDlgCtrlID(mpLabelName, 1708);
  SetDlgCtrlID(mpLabelText, 1710);
  SetDlgCtrlID(mpCurrent, 1711);
  SetDlgCtrlID(mpIcon, 1712);
  grid->addWidget(mpSet, 0, 0);
  grid->addWidget(mpCombo, 0, 1);
  grid->addWidget(mpNameLabel, 1, 0, Qt::AlignRight);
  grid->addWidget(mpLabelName, 1, 1);
  grid->addWidget(mpTextLabel, 2, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(mpLabelText, 2, 1);
  grid->addWidget(mpRemove, 3, 0);
  grid->addWidget(mpCurrent, 3, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);
  layout->addLayout(grid);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(mpIcon);
  layout->addLayout(bottom);
  QPushButton* ok = pAddOkCancelRow(this, layout);
  (void)ok;
  // clicked is sent for user actions alone, so the setChecked calls in UpdateFields do not lead
  // back here.
  connect(mpSet, &QRadioButton::clicked, this, [this] {
    mCore.ChooseSet();
    UpdateFields();
  });
  connect(mpRemove, &QRadioButton::clicked, this, [this] {
    mCore.ChooseRemove();
    UpdateFields();
  });
  SetTemplateSize(260, 150);
}

BOOL CDlgStatusChange::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpIcon->setPixmap(hGetIconRes(miObjectKind == kKindToc ? kIconToc : kStatusIconDocuments).pixmap(32, 32));
  mpSet->setChecked(mCore.oSetChecked());
  mpRemove->setChecked(mCore.oRemoveChecked());
  mpSet->setEnabled(mCore.oSetEnabled());
  mpRemove->setEnabled(mCore.oRemoveEnabled());
  // 0 means that no status is offered or set, and the field then stays empty. The combo box has at
  // most this one entry.
  if (mCore.uOffered()) mpCombo->addItem(QString::fromStdWString(sGetStatusText(mCore.uOffered())), mCore.uOffered());
  if (mCore.uCurrent()) mpCurrent->setText(QString::fromStdWString(sGetStatusText(mCore.uCurrent())));
  // Stays -1 until OK, so a cancelled dialog yields no status.
  miResult = -1;
  UpdateFields();
  // Done last, so that the texts filled in above are included in the size.
  setMinimumSize(sizeHint());
  return TRUE;
}

void CDlgStatusChange::UpdateFields() {
  mpSet->setChecked(mCore.oSetChecked());
  mpRemove->setChecked(mCore.oRemoveChecked());
  mpCombo->setEnabled(mCore.oComboEnabled());
  for (QWidget* field : {static_cast<QWidget*>(mpNameLabel), static_cast<QWidget*>(mpLabelName),
                         static_cast<QWidget*>(mpTextLabel), static_cast<QWidget*>(mpLabelText)})
    field->setEnabled(mCore.oLabelsEnabled());
  mpCurrent->setEnabled(mCore.oCurrentEnabled());
}

void CDlgStatusChange::OnOK() {
  // The values are copied before the dialog closes, so oGetStatus does not need the widgets.
  miResult = mCore.iResult();
  msLabelName = mpLabelName->text().toStdWString();
  msLabelText = mpLabelText->toPlainText().toStdWString();
  CDialogVX::OnOK();
}

bool CDlgStatusChange::oGetStatus(DWORD& status, std::wstring& labelName, std::wstring& labelText) const {
  // Also the case after OK on an object in review, where nothing could be chosen. The caller's
  // variables then remain unchanged.
  if (miResult == -1) return false;
  status = static_cast<DWORD>(miResult);
  labelName = msLabelName;
  labelText = msLabelText;
  return true;
}
