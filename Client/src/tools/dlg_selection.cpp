#include "quillon/tools/dlg_selection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/combos.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace {

constexpr UINT kTemplateSelection = 567;

}  // namespace

CDlgSelection::CDlgSelection(DWORD titleId, const std::wstring& label, DWORD helpId, const SIdNameList* list,
                             std::int32_t presetId, CWnd* parent)
    : CDialogVX(kTemplateSelection, helpId, kIdiDialog, parent),
      muTitleId(titleId),
      msLabel(label),
      mpItems(list),
      miSelection(presetId) {
  setWindowTitle(QStringLiteral("Dialog"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(this);
  text->setObjectName(QStringLiteral("label"));
  SetDlgCtrlID(text, 1282);
  mpList = new CListBoxEx(this);
  SetDlgCtrlID(mpList, 1312);
  layout->addWidget(text);
  layout->addWidget(mpList, 1);
  mpOK = pAddOkCancelRow(this, layout);
  // Without a selected entry OK is off, so it never reads outside the list.
  connect(mpList, &QListWidget::itemSelectionChanged, this,
          [this] { mpOK->setEnabled(!mpList->selectedItems().isEmpty()); });
  SetTemplateSize(180, 150);
}

BOOL CDlgSelection::OnInitDialog() {
  CDialogVX::OnInitDialog();
  setWindowTitle(qsToolText(muTitleId));
  findChild<QLabel*>(QStringLiteral("label"))->setText(QString::fromStdWString(msLabel));
  mpOK->setEnabled(false);
  if (mpItems) {
    for (std::int32_t i = 0; i < mpItems->miCount; ++i) {
      const SIdName& item = mpItems->pItems()[i];
      const int index = mpList->AddString(item.mpwName ? item.mpwName : L"");
      mpList->SetItemData(index, static_cast<DWORD>(i));
      if (item.miId == miSelection) mpList->setCurrentRow(index);
    }
  }
  setMinimumSize(size());
  return TRUE;
}

void CDlgSelection::OnOK() {
  const QList<QListWidgetItem*> selected = mpList->selectedItems();
  if (!mpItems || selected.isEmpty()) return;
  const int row = mpList->row(selected.front());
  const DWORD index = mpList->GetItemData(row);
  if (index >= static_cast<DWORD>(mpItems->miCount)) return;
  const SIdName& item = mpItems->pItems()[index];
  miSelection = item.miId;
  msName = item.mpwName ? item.mpwName : L"";
  CDialogVX::OnOK();
}
