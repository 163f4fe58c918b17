// The workflow activity overview dialog.
#include "quillon/admin/dlg_wf_act_overview.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/admin/wf_todo_core.h"
#include "quillon/admin/wf_types.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"
#include "quillon/server/workflow_calls.h"
#include "wf_widgets.h"

namespace {

constexpr int kOverviewListId = 1317, kColorId = 1042, kOverviewExportId = 1462, kSumsLabelId = 1297;
constexpr int kSumIds[] = {1454, 1455, 1456};
struct SBreakdownBox {
  int iId;
  std::uint32_t uBit;
  DWORD uTip;
  QStyle::StandardPixmap eIcon;
};
constexpr SBreakdownBox kBreakdownBoxes[] = {{1115, kWfBreakdownState, 50821, QStyle::SP_MessageBoxInformation},
                                             {1116, kWfBreakdownEditor, 50822, QStyle::SP_DirHomeIcon},
                                             {1114, kWfBreakdownGroup, 50820, QStyle::SP_DirIcon}};

std::uint32_t uFromRgb(QColor color) { return static_cast<std::uint32_t>(color.rgb()) & 0xFFFFFFu; }

}  // namespace

CDlgWfActOverview::CDlgWfActOverview(CWnd* parent) : CDialogVX(601, 125, 353, parent) {
  SetTemplateSize(330, 230);
  const eLanguage language = eGetUserLanguage();
  setWindowTitle(qWfText(language == eLangGerman ? L"Workflow Aktivit\u00e4ten - \u00dcbersicht"
                                                 : L"Workflow Activities - Overview"));
  auto* caption = new QLabel(qWfText(language == eLangGerman ? L"Liste aller Aktivit\u00e4ten:" : L"List of all activities:"), this);
  caption->setGeometry(MapDialogRect(7, 10, 120, 9));
  int x = 250;
  for (const SBreakdownBox& box : kBreakdownBoxes) {
    auto* check = pWfIconButton(*this, new QCheckBox, box.iId, box.eIcon, box.uTip, QRect(x, 6, 24, 16));
    connect(check, &QAbstractButton::clicked, this, [this, bit = box.uBit](bool checked) { OnBreakdown(bit, checked); });
    x += 26;
  }
  auto* color = pWfIconButton(*this, new QPushButton, kColorId, QStyle::SP_DesktopIcon, 50851, QRect(224, 6, 20, 16));
  connect(color, &QAbstractButton::clicked, this, [this] { OnColor(); });
  auto* sums = new QLabel(qWfText(language == eLangGerman ? L"Summen der markierten Zeilen:" : L"Sums of selected rows:"), this);
  SetDlgCtrlID(sums, kSumsLabelId);
  sums->setGeometry(MapDialogRect(7, 190, 110, 9));
  x = 120;
  for (int id : kSumIds) {
    auto* edit = new QLineEdit(this);
    SetDlgCtrlID(edit, id);
    edit->setReadOnly(true);
    edit->setGeometry(MapDialogRect(x, 188, 40, 12));
    x += 44;
  }
  mpListView = pWfListWithButtons(*this, mList, kOverviewListId, QRect(7, 25, 316, 158), kOverviewExportId, 211, 209,
                                  msExportFile, muExportFormat);
  connect(mpListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChanged(); });
  mfnChooseColor = [this](std::uint32_t initial, std::uint32_t& chosen) {
    const QColor color = QColorDialog::getColor(QColor::fromRgb(initial), this);
    if (!color.isValid()) return false;
    chosen = uFromRgb(color);
    return true;
  };
}

CDlgWfActOverview::~CDlgWfActOverview() {
  delete mpListView;
  FreeRpcActivities(mpActivities);
}

BOOL CDlgWfActOverview::OnInitDialog() {
  CDialogVX::OnInitDialog();
  muBreakdown = 0;
  moNoAdmin = !oHasProjectAdministration(rUserRights());
  mvsStateNames = vWfStateNames(eGetUserLanguage());
  if (moNoAdmin) {
    for (const SBreakdownBox& box : kBreakdownBoxes) pControl(box.iId)->setEnabled(false);
    pControl(kSumsLabelId)->setEnabled(false);
    for (int id : kSumIds) pControl(id)->setEnabled(false);
  }
  pControl(kColorId)->setEnabled(false);
  pControl(kOverviewExportId)->setEnabled(false);
  mImages.Create(16, 16, ILC_COLOR32, 0, 2);
  mList.SetHasSmallImages(true);
  mColorImages.uGetImage(uFromRgb(palette().color(QPalette::Base)));
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  sizeable.AddControl(mpListView, 12);
  sizeable.AddControl(pControl(IDOK), 3);
  sizeable.AddControl(pControl(kOverviewExportId), 2);
  for (int id : {kColorId, 1115, 1116, 1114}) sizeable.AddControl(pControl(id), 1);
  sizeable.AddControl(pControl(kSumsLabelId), 2);
  for (int id : kSumIds) sizeable.AddControl(pControl(id), 3);
  if (!oBuildList()) OnCancel();
  return TRUE;
}

bool CDlgWfActOverview::oBuildList() {
  const eLanguage language = eGetUserLanguage();
  mList.DeleteAllColumns();
  FreeRpcActivities(mpActivities);
  mList.SetExtendedStyle(mList.uGetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.SetHiddenCols(1);
  for (const SWfOverviewColumn& column : vWfOverviewColumns(moNoAdmin, muBreakdown))
    mList.iAddColumn(sGetErrorTextW(language, MsgId{column.uTextId}), static_cast<DWORD>(column.iWidth),
                     column.oNumber ? eSortInt : eSortText, column.oNumber ? LVCFMT_RIGHT : LVCFMT_LEFT);
  miIndexCell = static_cast<int>(mList.uGetCols());
  mList.DeleteAllItems();
  if (!oRpcGetActivities(rSession(), muBreakdown, mpActivities)) {
    mpListView->SyncFromList();
    return false;
  }
  for (std::int32_t i = 0; i < mpActivities->miCount; ++i) {
    const SActivity& activity = mpActivities->pItems()[i];
    std::vector<std::wstring> cells{activity.mpwText1 ? activity.mpwText1 : sGetErrorTextW(language, quillon_msg::kWithoutActivity)};
    if (!moNoAdmin) {
      if (muBreakdown & kWfBreakdownState) cells.push_back(sWfStateName(mvsStateNames, activity.miNumber3));
      if (muBreakdown & kWfBreakdownEditor) cells.push_back(sWfText(activity.mpwText2));
      if (muBreakdown & kWfBreakdownGroup) cells.push_back(sWfText(activity.mpwText3));
      for (std::int32_t count : {activity.miNumber4, activity.miNumber5, activity.miNumber6})
        cells.push_back(std::to_wstring(count));
    }
    cells.push_back(std::to_wstring(i));
    const int row = mList.AddItem(cells);
    mList.SetItemImage(row, 0,
                       activity.mpwText1 ? static_cast<int>(mColorImages.uGetImage(static_cast<std::uint32_t>(activity.miNumber2))) : -1);
  }
  mpListView->SyncFromList();
  OnSelectionChanged();
  return true;
}

void CDlgWfActOverview::OnBreakdown(std::uint32_t bit, bool checked) {
  muBreakdown = checked ? (muBreakdown | bit) : (muBreakdown & ~bit);
  for (const SBreakdownBox& box : kBreakdownBoxes)
    if (box.uBit == bit) static_cast<QCheckBox*>(pControl(box.iId))->setChecked(checked);
  oBuildList();
}

void CDlgWfActOverview::OnSelectionChanged() {
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  pControl(kOverviewExportId)->setEnabled(!rows.empty());
  if (moNoAdmin || mpActivities == nullptr) return;
  std::vector<std::size_t> records;
  for (DWORD row : rows) records.push_back(std::stoul(mList.GetItemText(static_cast<int>(row), miIndexCell)));
  mSums = WfOverviewSums(*mpActivities, records, oHasProjectAdministration(rUserRights()));
  pControl(kColorId)->setEnabled(mSums.oColorButton);
  const std::uint32_t values[] = {mSums.uDocs, mSums.uGraphics, mSums.uTocs};
  for (int i = 0; i < 3; ++i) static_cast<QLineEdit*>(pControl(kSumIds[i]))->setText(QString::number(values[i]));
}

void CDlgWfActOverview::OnColor() {
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  if (rows.empty() || mpActivities == nullptr) return;
  const SActivity& activity =
      mpActivities->pItems()[std::stoul(mList.GetItemText(static_cast<int>(rows.front()), miIndexCell))];
  std::uint32_t chosen = 0;
  if (!mfnChooseColor(static_cast<std::uint32_t>(activity.miNumber2), chosen)) return;
  if (!oRpcSetActivityColor(rSession(), activity.miNumber1, chosen)) return;
  moChanged = true;
  oBuildList();
}

void CDlgWfActOverview::keyPressEvent(QKeyEvent* event) {
  const eWfListKey key = WfListKey(event, mList, mpListView);
  if (key == eWfListKey::SelectedAll) OnSelectionChanged();
  if (key == eWfListKey::None) CDialogVX::keyPressEvent(event);
}
