// The data filter dialog of the document lists.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_meta_filter.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "fenestra/prop_grid_items.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace {

// Edits the filters of a document list in a property grid with a general and a metadata group.
// mCore builds both groups and gives them to the grid, but can still reach them for a reset. Only
// OK takes over the checkbox and applies the filters; a cancel leaves out both steps.
constexpr UINT kFilterTemplate = 525;
constexpr DWORD kFilterHelp = 69;

}  // namespace

CDlgFileMetaFilter::CDlgFileMetaFilter(int listKind, bool allFiles, CWnd* parent)
    : CDialogVX(kFilterTemplate, kFilterHelp, 0, parent), mCore(listKind, allFiles), miListKind(listKind) {
  setWindowTitle(qsTemplateText(L"Daten filtern", L"Filter Data"));
  auto* layout = new QVBoxLayout(this);
  mpGrid = new CPropGridEx(this);
  SetDlgCtrlID(mpGrid, 1306);
  layout->addWidget(mpGrid, 1);
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(this);
  SetDlgCtrlID(icon, 1770);
  // Kind 0 shows a file picture and any other kind a disc picture.
  icon->setPixmap(QApplication::style()->standardIcon(listKind == 0 ? QStyle::SP_FileIcon : QStyle::SP_DriveCDIcon).pixmap(16, 16));
  row->addWidget(icon);
  mpAllFiles = new QCheckBox(qsTemplateText(L"Daten aus allen Projektdateien filtern", L"Filter data from all project files"), this);
  SetDlgCtrlID(mpAllFiles, 1846);
  row->addWidget(mpAllFiles, 1);
  auto* reset = new QPushButton(qsTemplateText(L"Filter zur\u00fccksetzen", L"Reset filters"), this);
  SetDlgCtrlID(reset, 1034);
  row->addWidget(reset);
  layout->addLayout(row);
  pAddOkCancelRow(this, layout);
  connect(reset, &QPushButton::clicked, this, [this] { OnReset(); });
  SetTemplateSize(260, 220);
}

BOOL CDlgFileMetaFilter::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // The checkbox is only read again in OnOK, so toggling it has no effect on the core before that.
  mpAllFiles->setChecked(mCore.oAllFiles());
  const std::wstring field = sToolText(quillon_msg::kDataField), value = sToolText(quillon_msg::kValue50833);
  mpGrid->EnableHeaderCtrl(TRUE, field.c_str(), value.c_str());
  mpGrid->MarkModifiedProperties();
  // The groups must be built before they can be taken.
  mCore.Build();
  // release gives up the core's ownership and passes a plain pointer to the grid. From here on the
  // core reaches the group through pGeneral and pMetadata only.
  mpGrid->AddProperty(mCore.TakeGeneral().release());
  mpGrid->AddProperty(mCore.TakeMetadata().release());
  mpGrid->expandAll();
  mpGrid->setColumnWidth(0, 200);
  mpGrid->setFocus();
  return TRUE;
}

// The core resets the values, but the grid does not notice by itself, so each row is redrawn here.
// The loops cover the items of a group and one level of sub-items; a deeper level would need its
// own loop. A missing group is skipped.
void CDlgFileMetaFilter::OnReset() {
  mCore.Reset();
  for (CMFCPropertyGridProperty* group : {mCore.pGeneral(), mCore.pMetadata()})
    for (int n = 0; group != nullptr && n < group->GetSubItemsCount(); ++n) {
      CMFCPropertyGridProperty* item = group->GetSubItem(n);
      mpGrid->UpdateRow(item);
      for (int s = 0; s < item->GetSubItemsCount(); ++s) mpGrid->UpdateRow(item->GetSubItem(s));
    }
}

void CDlgFileMetaFilter::OnOK() {
  mCore.SetAllFiles(mpAllFiles->isChecked());
  // Comes after SetAllFiles, so that the filters are applied with the scope chosen in the
  // checkbox.
  mCore.Apply();
  CDialogVX::OnOK();
}
