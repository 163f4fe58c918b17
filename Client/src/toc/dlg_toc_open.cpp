// The TOC list dialog (template 573 "Open TOC").
#include "quillon/toc/dlg_toc_open.h"

#include <QLabel>
#include <QPushButton>

#include "fenestra/messages.h"
#include "fenestra/trees.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/toc_calls.h"
#include "toc/toc_text.h"

namespace quillon {

namespace {

constexpr DWORD kAnchorMoveX = 1, kAnchorMoveY = 2, kAnchorSizeX = 4, kAnchorSizeY = 8;

QString qsMessage(DWORD id, const std::wstring& p1 = {}) {
  return qsUnits(sGetErrorTextW(eGetUserLanguage(), MsgId{id}, p1));
}

}  // namespace

CDlgTocOpen::CDlgTocOpen(int tocId, ITocDisplay* editor, int mode)
    : CDialogVX(573, 87, 353, nullptr), miTocId(tocId), mpEditor(editor), miMode(mode) {
  SetTemplateSize(220, 160);
  setWindowTitle(qsTemplateText(L"TOC \u00f6ffnen", L"Open TOC"));
  auto* label = new QLabel(qsTemplateText(L"TOCs:", L"TOCs:"), this);
  label->setGeometry(MapDialogRect(7, 7, 100, 8));
  mpList = new CListBoxEx(this);
  SetDlgCtrlID(mpList, 1298);
  mpList->setGeometry(MapDialogRect(7, 18, 206, 114));
  mpShow = new CButtonVX(qsTemplateText(L"Anzeigen", L"Show"), this);
  SetDlgCtrlID(mpShow, 1036);
  mpShow->setGeometry(MapDialogRect(7, 139, 50, 14));
  mpOK = new QPushButton(qsTemplateText(L"OK", L"OK"), this);
  SetDlgCtrlID(mpOK, IDOK);
  mpOK->setGeometry(MapDialogRect(109, 139, 50, 14));
  mpOK->setDefault(true);
  mpCancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), this);
  SetDlgCtrlID(mpCancel, IDCANCEL);
  mpCancel->setGeometry(MapDialogRect(163, 139, 50, 14));
  connect(mpOK, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(mpCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpShow, &QPushButton::clicked, this, [this] { OnShow(); });
  connect(mpList, &QListWidget::currentRowChanged, this, [this] { OnSelectionChange(); });
  connect(mpList, &QListWidget::itemDoubleClicked, this, [this] {
    if (mpOK->isEnabled()) OnOK();
  });
}

BOOL CDlgTocOpen::OnInitDialog() {
  CDialogVX::OnInitDialog();
  if (miMode == 3) setWindowTitle(qsMessage(quillon_msg::kTOCChangeState));
  if (miMode == 2) {
    setWindowTitle(qsMessage(quillon_msg::kTOCsWhichUseAsSub, msCaptionName));
    mpOK->hide();
    mpCancel->setText(qsMessage(fundel_msg::kClose));
  }
  SParentTocList* records = nullptr;
  DeleteRpcParentTocs freeRecords(records);
  mpList->blockSignals(true);
  if (oRpcGetParentTocs(rSession(), rActiveLabel().miId, miMode, miTocId, records) && records != nullptr) {
    for (std::int32_t i = 0; i < records->miCount; ++i) {
      const SParentToc& record = records->pItems()[i];
      STocChoice choice{record.miNumber1, record.miNumber2, rpcmain::sTextOf(record.mpwText1),
                        rpcmain::sTextOf(record.mpwText2), record.mbFlag};
      const bool enabled = choice.mbSelectable && !(miMode == 1 && choice.miId == miTocId);
      const int index = mpList->AddString(choice.msName.c_str(), enabled ? 1 : 0);
      mpList->SetToolTipText(static_cast<DWORD>(index), choice.msToolTip);
      mvRecords.push_back(std::move(choice));
    }
    ListBoxSetHScrollSize(*mpList);
    for (std::size_t i = 0; i < mvRecords.size(); ++i)
      if (mvRecords[i].miId == miTocId) mpList->setCurrentRow(static_cast<int>(i));
  }
  mpList->blockSignals(false);
  if (miMode == 1) mpShow->hide();
  mpOK->setEnabled(false);
  const STocChoice* selected = pSelected();
  mpShow->EnableWindow(selected != nullptr && selected->miId != miTocId);
  mSizeable.Init(this);
  mSizeable.SetMinWindowSize(static_cast<unsigned long>(width()), static_cast<unsigned long>(height()));
  mSizeable.AddControl(mpList, kAnchorSizeX | kAnchorSizeY);
  mSizeable.AddControl(mpShow, kAnchorMoveY);
  mSizeable.AddControl(mpOK, kAnchorMoveX | kAnchorMoveY);
  mSizeable.AddControl(mpCancel, kAnchorMoveX | kAnchorMoveY);
  return TRUE;
}

const STocChoice* CDlgTocOpen::pSelected() const {
  const int row = mpList->currentRow();
  return row >= 0 && static_cast<std::size_t>(row) < mvRecords.size() ? &mvRecords[static_cast<std::size_t>(row)]
                                                                       : nullptr;
}

void CDlgTocOpen::OnSelectionChange() {
  const STocChoice* selected = pSelected();
  const bool other = selected != nullptr && selected->miId != miTocId;
  if (miMode == 0 || miMode == 1) mpOK->setEnabled(other);
  if (miMode == 3) mpOK->setEnabled(true);
  if (miMode == 2) mpOK->setEnabled(false);
  mpShow->EnableWindow(other);
}

bool CDlgTocOpen::oTakeSelection() {
  const STocChoice* selected = pSelected();
  if (selected == nullptr) return false;
  if (miMode == 1 && !oRpcCheckSubToc(rSession(), miTocId, selected->miObjectId)) return false;
  msChosenName = selected->msName;
  miTocId = selected->miId;
  miChosenObjectId = selected->miObjectId;
  return true;
}

void CDlgTocOpen::OnOK() {
  if (oTakeSelection()) CDialogVX::OnOK();
}

void CDlgTocOpen::OnShow() {
  if (mpEditor == nullptr || !oTakeSelection()) return;
  mpEditor->ShowToc(miTocId);
  if (miMode != 3) {
    mpCancel->setText(qsMessage(fundel_msg::kClose));
    mpOK->setEnabled(false);
  }
  mpShow->EnableWindow(FALSE);
}

bool CDlgTocOpen::oGetTocID(unsigned& id) const {
  if (msChosenName.empty()) return false;
  id = static_cast<unsigned>(miTocId);
  return true;
}

bool CDlgTocOpen::oGetTocObjectID(int& id) const {
  if (msChosenName.empty()) return false;
  id = miChosenObjectId;
  return true;
}

}  // namespace quillon
