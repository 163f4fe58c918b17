// The folder frame: the tree and the list side by side.
#include "quillon/list/splitter_list_ctrl.h"

#include <QDockWidget>
#include <QVBoxLayout>

#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/base/profile_store.h"

namespace {
const wchar_t* pcWidthSetting(int kind) { return kind == 0 ? L"FolderWidthDoc" : L"FolderWidthImg"; }
}  // namespace

CSplitterListCtrl::CSplitterListCtrl(QWidget* parent) : QWidget(parent) {}
CSplitterListCtrl::~CSplitterListCtrl() = default;

bool CSplitterListCtrl::oCreate(QWidget* parent, int baseId, int kind) {
  miBaseId = baseId;
  miKind = kind;
  setParent(parent);
  setObjectName(QString::number(baseId));
  miFolderWidth = iGetProfileInt(L"Settings", pcWidthSetting(kind), 150);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  mpSplitter = new CSplitterWndVX(this);
  layout->addWidget(mpSplitter);
  auto* treeHolder = new CHolderView;
  auto* listHolder = new CHolderView;
  mpSplitter->AddColumn(treeHolder);
  mpSplitter->AddColumn(listHolder);
  mpTree = new CFolderCtrl(treeHolder);
  mpTree->setObjectName(QString::number(baseId + 1));
  treeHolder->setWnd(mpTree);
  mpList = new CDocumListCtrl;
  mpList->oCreate(listHolder, baseId + 2, kind == 0 ? eDocListDocuments : eDocListGraphics, true);
  listHolder->setWnd(mpList);
  mpSplitter->setStretchFactor(0, 0);
  mpSplitter->setStretchFactor(1, 1);
  mpTree->SetKindAndList(kind, mpList);
  SetFolderWidth(miFolderWidth);
  show();
  return true;
}

void CSplitterListCtrl::Init(bool dragEnabled, bool filtersEnabled) {
  mpTree->Init();
  mpList->oInit(dragEnabled, filtersEnabled);
}

void CSplitterListCtrl::ShowFolderTree(bool show) {
  if (show) {
    mpSplitter->ShowAllColumns();
    SetFolderWidth(miFolderWidth);
  } else {
    if (mpTree->width() != 0 && !mpSplitter->oIsColHidden()) miFolderWidth = mpSplitter->iGetColumnWidth(0);
    mpSplitter->HideColumn(0);
  }
  mbFolderShown = show;
}

void CSplitterListCtrl::SetFolderWidth(int width) {
  miFolderWidth = width;
  if (mpSplitter->oIsColHidden()) return;
  QList<int> sizes = mpSplitter->sizes();
  if (sizes.size() < 2) return;
  // Before the first layout the columns have no size yet: the list takes what the pane adds.
  const int total = sizes[0] + sizes[1];
  mpSplitter->setSizes({width, std::max(total - width, 4 * std::max(width, 100))});
}

void CSplitterListCtrl::SaveFolderWidth() {
  const int width = mpSplitter->oIsColHidden() ? miFolderWidth : mpSplitter->iGetColumnWidth(0);
  oWriteProfileInt(L"Settings", pcWidthSetting(miKind), width);
}

bool CSplitterListCtrl::oFillFolderTree(bool collapse, bool keepMarked, bool resetFilters) {
  if (oIsListPaneShown(pCFindDockablePane(mpList))) return mpTree->oRefill(collapse, keepMarked, resetFilters);
  Clear();
  return false;
}

void CSplitterListCtrl::Clear() {
  mpTree->Clear();
  mpList->SetFolderID(0);
  mpList->oFill(false, false);
  mpList->UpdateCaption();
}

void CSplitterListCtrl::SelectListFolder(bool remembered) {
  mpTree->oSelectFolder(remembered ? mpList->iGetFolderID() : 0);
}

void CSplitterListCtrl::SetHighlight(bool on) {
  mpTree->SetHighlight(on);
  mpList->SetHighlight(on);
}

void CSplitterListCtrl::ActivateInFrame() { rGetListPanes().SetActiveList(mpList); }

void CSplitterListCtrl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  ActivateInFrame();
  mpList->AddUpdate(list_update::kRowState);
  mpList->ProcessUpdates();
  mpList->setFocus();
}
