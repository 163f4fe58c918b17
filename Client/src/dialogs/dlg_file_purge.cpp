// The purge dialog.
#include "quillon/dialogs/dlg_file_purge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fundel/date_formats.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/export_calls.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free_value.h"

namespace quillon {

namespace {

// Asks how far old file versions are to be deleted: up to the current version or up to a label.
// OnInitDialog fetches the labels and the metadata field ids, and SPurgeChoice::Build turns them
// into list entries and enabled states that are then copied to the controls. OK stays disabled
// until the user makes a choice. OnOK leaves the result in miLabelId and mbSummarize; the dialog
// itself deletes nothing.
constexpr UINT kPurgeTemplate = 532;
constexpr DWORD kPurgeHelp = 110;
// The metadata field whose presence offers the summary of comments.
constexpr std::int32_t kCommentField = 1;

// Appends the ids to the caller's vector and returns whether the call succeeded. On failure the
// loop is skipped and ids stays as passed in. The list is released on both paths, which is why
// fields starts as null.
bool oReadFieldIds(bool documents, std::vector<std::int32_t>& ids) {
  SIdKindTextList* fields = nullptr;
  const bool ok = oRpcGetMetaFields(rSession(), documents, false, fields);
  for (std::int32_t i = 0; ok && fields != nullptr && i < fields->miCount; ++i) ids.push_back(fields->pItems()[i].miId);
  RpcFreeValue(fields);
  return ok;
}

}  // namespace

// Works on plain data without touching controls. labelsRead and fieldsRead tell a failed read from
// an empty result, a difference that matters for the label radio button.
void SPurgeChoice::Build(bool labelsRead, std::vector<SLabelItem> labels, bool fieldsRead,
                         const std::vector<std::int32_t>& fieldIds) {
  mvLabels = std::move(labels);
  mvEntries.clear();
  miSelected = -1;
  for (std::size_t i = 0; i < mvLabels.size(); ++i) {
    const SLabelItem& label = mvLabels[i];
    // Entries follow the order of mvLabels, so a combo box index is also an index into mvLabels;
    // OnOK relies on this. An entry reads like "Name   (Heading: date)".
    mvEntries.push_back(label.msName + L"   (" + sLabelViewHeading(label.miType) + L": " +
                        sGetDateLocW(label.mdDate, 4) + L")");
    // Id 0 means that no label is active, so it must not match an entry. Without a match
    // miSelected stays -1 and the combo box starts with no selection.
    if (label.miId == rActiveLabel().miId && rActiveLabel().miId != 0) miSelected = static_cast<int>(i);
  }
  // Disabled only when the read succeeded and found no labels. After a failed read the button
  // stays enabled, although the list may be empty.
  mbLabelRadio = !(labelsRead && mvLabels.empty());
  mbCombo = rActiveLabel().miId != 0;
  const bool hasField = std::find(fieldIds.begin(), fieldIds.end(), kCommentField) != fieldIds.end();
  // A failed field read disables the summary just as a missing field does. Where the summary is
  // offered, it also starts checked.
  mbSummarize = fieldsRead && hasField;
  mbSummarizeChecked = mbSummarize;
}

CDlgFilePurge::CDlgFilePurge(bool documents, CWnd* parent)
    : CDialogVX(kPurgeTemplate, kPurgeHelp, kIdiDialog, parent), mbDocuments(documents) {
  setWindowTitle(qsTemplateText(L"Dateien bereinigen", L"Purge Files"));
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox(qsTemplateText(L"Alle alten Versionen der Dateien l\u00f6schen",
                                           L"Delete all old versions of the files"),
                            this);
  auto* inner = new QVBoxLayout(box);
  mpCurrent = new QRadioButton(qsTemplateText(L"bis zur &aktuellen Version", L"up to the &current version"), box);
  SetDlgCtrlID(mpCurrent, 1460);
  mpLabel = new QRadioButton(qsTemplateText(L"bis zum folgenden &Label:", L"up to the following &label:"), box);
  SetDlgCtrlID(mpLabel, 1461);
  mpCombo = new QComboBox(box);
  SetDlgCtrlID(mpCombo, 1187);
  inner->addWidget(mpCurrent);
  inner->addWidget(mpLabel);
  inner->addWidget(mpCombo);
  layout->addWidget(box);
  auto* row = new QHBoxLayout;
  mpSummarize = new QCheckBox(qsTemplateText(L"&Kommentare zusammenfassen", L"Summarize &comments"), this);
  SetDlgCtrlID(mpSummarize, 1063);
  mpKindIcon = new QLabel(this);
  SetDlgCtrlID(mpKindIcon, 1770);
  row->addWidget(mpSummarize, 1);
  row->addWidget(mpKindIcon);
  layout->addLayout(row);
  mpOk = pAddOkCancelRow(this, layout);
  // Neither radio button is preselected, so the user has to decide before anything can be
  // confirmed.
  mpOk->setEnabled(false);
  connect(mpCurrent, &QRadioButton::clicked, this, [this] {
    mpCombo->setEnabled(false);
    mpOk->setEnabled(true);
  });
  // With no entry selected currentIndex is -1, and OK stays disabled until the user picks a label.
  connect(mpLabel, &QRadioButton::clicked, this, [this] {
    mpCombo->setEnabled(true);
    mpOk->setEnabled(mpCombo->currentIndex() >= 0);
  });
  // Qt sends activated for a user's choice but not for setCurrentIndex, so preselecting the active
  // label in OnInitDialog does not enable OK.
  connect(mpCombo, &QComboBox::activated, this, [this](int) { mpOk->setEnabled(true); });
  SetTemplateSize(240, 100);
}

BOOL CDlgFilePurge::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpKindIcon->setPixmap(hGetIconRes(mbDocuments ? 1048 : 1049).pixmap(32, 32));
  std::vector<SLabelItem> labels;
  const bool labelsRead = oFetchLabels(labels);
  std::vector<std::int32_t> fieldIds;
  const bool fieldsRead = oReadFieldIds(mbDocuments, fieldIds);
  // labels is moved into mChoice here; from now on the labels have to be read from
  // mChoice.mvLabels.
  mChoice.Build(labelsRead, std::move(labels), fieldsRead, fieldIds);
  mpCombo->clear();
  for (const std::wstring& entry : mChoice.mvEntries) mpCombo->addItem(QString::fromStdWString(entry));
  mpCombo->setCurrentIndex(mChoice.miSelected);
  mpLabel->setEnabled(mChoice.mbLabelRadio);
  mpCombo->setEnabled(mChoice.mbCombo);
  mpSummarize->setEnabled(mChoice.mbSummarize);
  mpSummarize->setChecked(mChoice.mbSummarizeChecked);
  mpOk->setEnabled(false);
  return TRUE;
}

// Stores the id of the selected label, or 0 for the current version. If neither case applies, it
// returns without closing and leaves both results untouched. The index is checked against mvLabels
// before use, since it may be -1.
void CDlgFilePurge::OnOK() {
  const int entry = mpCombo->currentIndex();
  if (mpLabel->isChecked() && entry >= 0 && static_cast<std::size_t>(entry) < mChoice.mvLabels.size())
    miLabelId = mChoice.mvLabels[static_cast<std::size_t>(entry)].miId;
  else if (mpCurrent->isChecked())
    miLabelId = 0;
  else
    return;
  mbSummarize = mpSummarize->isChecked();
  CDialogVX::OnOK();
}

}  // namespace quillon
