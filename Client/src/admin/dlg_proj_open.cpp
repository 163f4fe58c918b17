#include "quillon/admin/dlg_proj_open.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "admin/admin_texts.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "quillon/admin/project_filter.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/tools/mru_projects.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

constexpr int kListId = 1298;

}  // namespace

CDlgProjOpen::CDlgProjOpen(unsigned userGroupId, CWnd* parent)
    : CDialogVX(566, 86, 353, parent), muUserGroupId(userGroupId) {
  setWindowTitle(QString::fromWCharArray(oAdminEnglish() ? L"Open Project" : L"Projekt \u00f6ffnen"));
  auto* layout = new QGridLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QString::fromWCharArray(oAdminEnglish() ? L"Projects:" : L"Projekte:")));
  top->addStretch();
  for (int i = 0; i < 3; ++i) {
    auto* button = pMakeClassButton(this, i);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, i] { ToggleClass(kProjectClassBits[i]); });
    top->addWidget(button);
    mClassButtons[static_cast<std::size_t>(i)] = button;
  }
  layout->addLayout(top, 0, 0, 1, 3);
  mpView = new CSortListView(mList, this);
  SetDlgCtrlID(mpView, kListId);
  layout->addWidget(mpView, 1, 0, 1, 3);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(0, 1);
  mpOk = new QPushButton(QStringLiteral("OK"), this);
  mpOk->setEnabled(false);
  mpOk->setDefault(true);
  mpCancel = new QPushButton(QString::fromWCharArray(oAdminEnglish() ? L"Cancel" : L"Abbrechen"), this);
  layout->addWidget(mpOk, 2, 1);
  layout->addWidget(mpCancel, 2, 2);
  connect(mpOk, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(mpCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  resize(560, 380);
}

CDlgProjOpen::~CDlgProjOpen() {
  delete mpView;  // before the list it shows
  FreeRpcProjectList(mpProjects);
}

CMFCButtonVX* CDlgProjOpen::pClassButton(unsigned classBit) const {
  for (int i = 0; i < 3; ++i)
    if (kProjectClassBits[i] == classBit) return mClassButtons[static_cast<std::size_t>(i)];
  return nullptr;
}

BOOL CDlgProjOpen::OnInitDialog() {
  CDialogVX::OnInitDialog();
  InitList();
  for (CMFCButtonVX* button : mClassButtons) {
    button->show();
    button->setChecked(true);
  }
  muClassMask = kClassAll;
  LoadProjects();
  if (muUserGroupId != 0) {
    mpOk->hide();
    mpCancel->setText(QString::fromStdWString(sAdminText(fundel_msg::kClose)));
  }
  if (muCaptionID != 0) setWindowTitle(QString::fromStdWString(sAdminText(muCaptionID)));
  setMinimumSize(size());
  return TRUE;
}

void CDlgProjOpen::InitList() {
  mList.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.ModifyStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
  mList.SetHasSmallImages(true);
  const int half = (width() - 182) / 2;
  mList.iAddColumn(sAdminText(quillon_msg::kName50716), 160, eFilterEdit, eSortText);
  mList.iAddColumn(sAdminText(quillon_msg::kDescription), static_cast<DWORD>(half), eFilterEdit, eSortText);
  mList.iAddColumn(sAdminText(quillon_msg::kNote), static_cast<DWORD>(half), eFilterEdit, eSortText);
  mList.SetOwnerCallback([this](UINT message, WPARAM, LPARAM lParam) { return lOnListMessage(message, lParam); });
  mpView->SyncFromList();
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChanged(); });
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] { OnOK(); });
}

void CDlgProjOpen::LoadProjects() {
  FreeRpcProjectList(mpProjects);
  const bool loaded = muUserGroupId == 0
                          ? oRpcProjectList(rSession(), nullptr, mpProjects)
                          : oRpcGetProjectsByDtd(rSession(), static_cast<int>(muUserGroupId), mpProjects);
  if (!loaded) return;
  miSelectedId = FillList(miProjectId) ? miProjectId : -1;
  if (muUserGroupId == 0) rGetMruProjects().UpdateNames(mpProjects);
  mpOk->setEnabled(mList.uGetSelectedCount() > 0);
}

bool CDlgProjOpen::FillList(int presetId) {
  CFilterHeaderCtrl* header = mList.pCGetFilterHeader();
  std::array<std::wstring, 3> typed;
  for (int column = 0; column < 3; ++column) typed[static_cast<std::size_t>(column)] = header->sGetFilterText(column);
  const CProjectFilter filter(typed);
  for (int column = 0; column < 3; ++column) header->SetFilterText(column, typed[static_cast<std::size_t>(column)]);
  mList.DeleteAllItems();
  bool presetListed = false;
  const int count = mpProjects ? mpProjects->miCount : 0;
  for (const int index : vOpenDialogRows(mpProjects ? mpProjects->pItems() : nullptr, count, muClassMask, filter)) {
    const SProject& project = mpProjects->pItems()[index];
    unsigned classBit = 0;
    const int image = iGetProjectImage(static_cast<unsigned>(project.miDtdKind), classBit, false);
    const int row = mList.AddItem({rpcmain::sTextOf(project.mpwName), sShownText(project.mpwDescription),
                                   sShownText(project.mpwNote)},
                                  {image});
    mList.SetItemData(row, static_cast<std::uint64_t>(index));
    if (project.miId == presetId) {
      mList.SelectItem(row);
      presetListed = true;
    }
  }
  mList.SortAgain(mList.uGetSortCol(), mList.oGetSortAscending());
  if (presetListed) {
    for (int row = 0; row < mList.GetItemCount(); ++row)
      if (mList.oIsSelected(row)) mpView->scrollTo(mpView->model()->index(row, 0));
  }
  return presetListed;
}

const SProject* CDlgProjOpen::pSelectedRecord() const {
  if (mpProjects == nullptr || mList.uGetSelectedCount() == 0) return nullptr;
  const auto index = static_cast<int>(mList.GetItemData(static_cast<int>(mList.uGetSelectedItem())));
  return index >= 0 && index < mpProjects->miCount ? &mpProjects->pItems()[index] : nullptr;
}

void CDlgProjOpen::OnSelectionChanged() {
  const SProject* project = pSelectedRecord();
  miSelectedId = project ? project->miId : -1;
  mpOk->setEnabled(project != nullptr);
}

void CDlgProjOpen::ToggleClass(unsigned classBit) {
  muClassMask ^= classBit;
  FillList(miSelectedId);
  OnSelectionChanged();
}

LRESULT CDlgProjOpen::lOnListMessage(UINT message, LPARAM lParam) {
  if (message != WM_NOTIFY) return 0;
  const auto* notify = reinterpret_cast<const SFilterNotify*>(lParam);
  if (notify->code == FLN_ENDEDIT) {
    FillList(miSelectedId);
    OnSelectionChanged();
  }
  return 0;
}

void CDlgProjOpen::keyPressEvent(QKeyEvent* event) {
  const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_F5 && modifiers == Qt::ControlModifier) {
    FillList(miSelectedId);
    OnSelectionChanged();
    return;
  }
  CDialogVX::keyPressEvent(event);
}

void CDlgProjOpen::OnOK() {
  const SProject* project = pSelectedRecord();
  if (project == nullptr || muUserGroupId != 0) return;
  if (project->miAccessLevel > kLastAccessLevel) return;
  msChosenName = rpcmain::sTextOf(project->mpwName);
  miProjectId = project->miId;
  CDialogVX::OnOK();
}

bool CDlgProjOpen::oGetProject(std::wstring& name, unsigned& id) const {
  if (msChosenName.empty()) return false;
  name = msChosenName;
  id = static_cast<unsigned>(miProjectId);
  return true;
}

bool oChooseProjectToOpen(std::wstring& name, unsigned& projectId) {
  CDlgProjOpen dialog(0);
  dialog.SetProjID(rSession().miProjectId);
  return dialog.DoModal() == IDOK && dialog.oGetProject(name, projectId);
}
