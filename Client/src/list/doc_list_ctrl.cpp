// Creation, columns, filling and rows of the document list.
#include "quillon/list/doc_list_ctrl.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QVBoxLayout>

#include "fenestra/list_view.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_dnd.h"
#include "quillon/list/doc_list_query.h"
#include "quillon/list/doc_list_rows.h"
#include "quillon/list/list_cache.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/list_calls.h"
#include "quillon/server/query_records.h"
#include "quillon/server/call_context.h"
#include "quillon/base/globals.h"
#include "quillon/tools/mru_projects.h"
#include "rpcmain/free.h"
#include "status_images.h"

QDockWidget* pCFindDockablePane(QWidget* window) {
  for (QWidget* w = window; w; w = w->parentWidget())
    if (auto* pane = qobject_cast<QDockWidget*>(w)) return pane;
  return nullptr;
}

bool oIsListPaneShown(const QDockWidget* pane) {
  if (!pane) return false;
  if (pane->isVisible()) return true;
  auto* frame = qobject_cast<QMainWindow*>(pane->parentWidget());
  if (!frame || pane->isHidden()) return false;
  for (QDockWidget* tab : frame->tabifiedDockWidgets(const_cast<QDockWidget*>(pane)))
    if (tab->isVisible()) return true;
  return false;
}

CDocumListCtrl::CDocumListCtrl() = default;
CDocumListCtrl::~CDocumListCtrl() {
  if (mpDropTarget) mpDropTarget->Revoke();
  // The view goes before the list core that it shows.
  delete mpView;
}

bool CDocumListCtrl::oCreate(QWidget* parent, int controlId, eDocListKind kind, bool folderList) {
  meKind = kind;
  mbFolderList = folderList;
  setParent(parent);
  setProperty("controlId", controlId);
  mInner.SetOwner(this);
  mpView = new CDocumListView(mInner, this);
  mpView->setObjectName(QStringLiteral("DocumList%1").arg(controlId));
  mInner.ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
  if (!folderList) mpView->setFrameShape(QFrame::StyledPanel);
  else mpView->setFrameShape(QFrame::NoFrame);
  mInner.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_SUBITEMIMAGES);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mpView);
  msStateKey = L"WindowState\\BarState";
  if (controlId == kFindCheckOutsListId) {
    msStateKey += L"-FindCO";
  } else if (controlId == kReactivateListId) {
    msStateKey += L"-FileReact";
  } else {
    // The main frame names its panes "Pane" + control id.
    QDockWidget* pane = pCFindDockablePane(parent);
    const QString name = pane ? pane->objectName() : QString();
    msStateKey += L"-SCBar-" + std::to_wstring(name.startsWith(QLatin1String("Pane")) ? name.mid(4).toInt() : 0);
  }
  mpLayout = std::make_unique<CColumnLayout>(msStateKey + L"\\Columns");
  mpLayout->Load();
  // The notifications of the inner list (filter header, focus, header changes).
  mInner.SetOwnerCallback([this](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
    const auto* notify = reinterpret_cast<const SFilterNotify*>(lParam);
    LRESULT result = 0;
    if (message == WM_NOTIFY && notify)
      OnNotify(notify->code, static_cast<int>(notify->idFrom), notify->pcText, result);
    return result;
  });
  ConnectUserInput();
  show();
  return true;
}

void CDocumListCtrl::oInit(bool dragEnabled, bool filtersEnabled) {
  mbFiltersEnabled = filtersEnabled;
  miFolder = 0;
  if (meKind == eDocListDocuments) mbDocuments = true;
  else if (meKind == eDocListGraphics || meKind == eDocListVersions || meKind == eDocListReferences) mbDocuments = false;
  mStatusImages.Create(16, 16, ILC_MASK, 25, 1);
  AddStatusImages(mStatusImages);
  mInner.SetSmallImageList(&mStatusImages);
  mbDragEnabled = dragEnabled;
  mInner.SetDragEnabled(dragEnabled);
  mInner.pCGetFilterHeader()->AllowFilter(filtersEnabled);
  if (!mpDropTarget) {
    mpDropTarget = std::make_unique<CDocumDropTarget>();
    mpDropTarget->oRegister(this);
  }
}

int CDocumListCtrl::AddColumn(const SDocListColumnSpec& given) {
  SDocListColumnSpec spec = given;
  if (!mbFiltersEnabled) spec.meFilter = eFilterNone;
  const std::uint32_t width =
      mpLayout->uAddColumn(spec.msHeader, spec.msName, spec.muWidth, spec.meFilter, spec.mbDate, spec.mvOtherHeaders);
  const int column = mInner.iAddColumn(spec.msHeader, width, spec.meFilter, spec.meSort, spec.miFormat, spec.miSortColumn);
  if (spec.muColor != CLR_LIST_NONE) mInner.SetColumnColor(column, spec.muColor);
  return column;
}

int CDocumListCtrl::AddColumn(const std::wstring& header, const std::wstring& name, std::uint32_t width,
                              eFilterType filter, COLORREF color) {
  SDocListColumnSpec spec;
  spec.msHeader = header;
  spec.msName = name;
  spec.muWidth = width;
  spec.meFilter = filter;
  spec.muColor = color;
  return AddColumn(spec);
}

void CDocumListCtrl::SetFilterText(int column, const std::wstring& text) {
  mInner.pCGetFilterHeader()->SetFilterText(column, text);
}

bool CDocumListCtrl::oFill(bool resetFilters, bool keepMarked) {
  IListPanes& panes = rGetListPanes();
  if (meKind != eDocListCheckedOut && meKind != eDocListDeactivated) {
    if (mbCleared || !oIsListPaneShown(pCFindDockablePane(parentWidget()))) {
      // A hidden list is filled when it is shown.
      DeselectAll();
      msStatusText.clear();
      return true;
    }
  }
  if (keepMarked) {
    mvIdsToSelect.clear();
    oGetSelectedIDs(mvIdsToSelect);
  }
  SDocListQuery query;
  InitDocListQuery(query);
  query.miFolderId = miFolder;
  std::vector<std::wstring> pairs;
  if (mbFiltersEnabled || resetFilters) {
    CFilterHeaderCtrl* header = mInner.pCGetFilterHeader();
    std::vector<SFilterColumn> filterColumns;
    for (int column = 0; column < static_cast<int>(mvSpecs.size()); ++column) {
      const SDocListColumnSpec& spec = mvSpecs[static_cast<std::size_t>(column)];
      filterColumns.push_back({mpLayout->pCGetFilter(spec.msHeader), header->eGetFilterType(column),
                               header->sGetFilterText(column), header->iGetFilterSelID(column)});
    }
    mbFiltered = false;
    if (resetFilters) ResetFilterColumns(filterColumns);
    else mbFiltered = oCollectFilters(filterColumns, pairs);
  }
  query.miListKind = meKind;
  query.mbDocuments = mbDocuments;
  query.miOptions = static_cast<std::int32_t>(uQueryFlags(
      {meKind, muQueryFlags, panes.oShowOnlyLatest(), (rOpenProject().miOptions1 & 16) != 0}));
  query.miOwnerId = miShownFile;
  query.mpFilters = pairs.empty() ? nullptr : MakeRpcStringArray(pairs);
  DeleteRpcStringList filterGuard(query.mpFilters);

  mpView->setUpdatesEnabled(false);
  mInner.DeleteAllItems();
  mInner.DeleteAllColumns();
  mmapRows.clear();
  mvSpecs.clear();
  SDocListResult result{};
  if (!oRpcGetDocList(rSession(), query, result)) {
    mpView->setUpdatesEnabled(true);
    // The list shows nothing now: a versions or references caption names no
    // file either, and the next row shown fills the list again.
    UpdateCaption();
    return false;
  }
  DeleteRpcDocListResult resultGuard(result);

  SColumnContext context;
  context.meKind = meKind;
  context.mbFolderList = mbFolderList;
  context.mbFiltersEnabled = mbFiltersEnabled;
  context.mbLabelView = rActiveLabel().miId != 0;
  context.mbAttachments = (rOpenProject().miOptions2 & 1) != 0;
  context.muQueryFlags = static_cast<std::uint32_t>(query.miOptions);
  if (result.mpColumns)
    for (std::int32_t i = 0; i < result.mpColumns->miCount; ++i) {
      const SDocListColumn& meta = result.mpColumns->pItems()[i];
      context.mvMeta.push_back({meta.miId, meta.mbFlag, meta.mpwCaption ? meta.mpwCaption : L""});
    }
  mvSpecs = vDocListColumns(context, mColumns);
  mInner.SetHiddenCols(kHiddenColumns);
  mpLayout->ClearShown();
  const bool folderKnown =
      mColumns.miFolder >= 0 && mpLayout->pGetState(mvSpecs[1].msHeader, mvSpecs[1].mvOtherHeaders) != nullptr;
  for (const SDocListColumnSpec& spec : mvSpecs) AddColumn(spec);
  if (mColumns.miFolder >= 0 && !folderKnown) mpLayout->MoveColumn(mvSpecs[1].msHeader, 1);
  std::vector<int> order;
  mpLayout->GetShownOrder(order);
  mInner.SetColumnOrder(order);

  if (mbFiltersEnabled) {
    CFilterHeaderCtrl* header = mInner.pCGetFilterHeader();
    for (int column = 0; column < static_cast<int>(mvSpecs.size()); ++column) {
      const SDocListColumnSpec& spec = mvSpecs[static_cast<std::size_t>(column)];
      CFiltVal* filter = mpLayout->pCGetFilter(spec.msHeader);
      if (spec.meFilter != eFilterCombo || !filter) continue;
      std::vector<std::wstring> values{L"*"};
      filter->GetValues(values);
      header->SetComboValues(column, -1, values);
      header->SetFilterText(column, filter->sGetText());
      header->SetLimitText(column, column == mColumns.miDate ? 23 : 250);
    }
    if (result.mpChoices)
      for (std::int32_t i = 0; i < result.mpChoices->miCount; ++i) {
        const SDocListChoice& choice = result.mpChoices->pItems()[i];
        const int column = choice.miColumnSelector == 0 ? mColumns.miUser : mColumns.miLang;
        std::vector<DWORD> ids;
        std::vector<std::wstring> texts;
        if (choice.mpChoices)
          for (std::int32_t k = 0; k < choice.mpChoices->miCount; ++k) {
            ids.push_back(static_cast<DWORD>(choice.mpChoices->pItems()[k].miId));
            const wchar_t* text = choice.mpChoices->pItems()[k].mpwName;
            texts.push_back(text ? text : L"");
          }
        header->SetSelectValues(column, choice.miSelectedId, ids, texts);
        if (CFiltVal* filter = mpLayout->pCGetFilter(mvSpecs[static_cast<std::size_t>(column)].msHeader)) {
          filter->SetID(static_cast<DWORD>(choice.miSelectedId));
          filter->SetIDs(ids);
          filter->SetValues(texts);
        }
      }
  }

  const bool mainList = meKind == eDocListDocuments || meKind == eDocListGraphics;
  IListCache& cache = rGetListCache();
  if (result.mpFiles)
    for (std::int32_t i = 0; i < result.mpFiles->miCount; ++i) {
      auto record = std::make_unique<CDocum>(result.mpFiles->pItems()[i]);
      if (meKind == eDocListCheckedOut && !rUserRights().mbAdministration) {
        const SUserRights* rights = pGetUserRights(record->miProjectID);
        const std::int32_t level = mbDocuments ? rights->miDocuments : rights->miGraphics;
        if (level > 5 && !rights->mbReviewWorkflowStatus) continue;
      }
      if (mainList && rActiveLabel().miId == 0 && record->miCheckedOut == 0 &&
          cache.oIsCheckedOut(mbDocuments, static_cast<DWORD>(record->miFileID)))
        cache.oHasFile(mbDocuments, static_cast<DWORD>(record->miFileID), 4);
      // A DocID given twice keeps its first copy; both rows show it.
      auto [entry, inserted] = mmapRows.try_emplace(record->miFileID, std::move(record));
      (void)inserted;
      SetRow(-1, *entry->second);
    }
  cache.oSave();

  if (mainList) mInner.SetMultiColumnSort(2, static_cast<DWORD>(mColumns.miFile), 1, static_cast<DWORD>(mColumns.miLang), 1);
  else mInner.SetMultiColumnSort(2, static_cast<DWORD>(mColumns.miVersion), 0, static_cast<DWORD>(mColumns.miLang), 1);
  if (mInner.uGetSortCol() < mInner.uGetCols()) mInner.SortAgain(mInner.uGetSortCol(), mInner.oGetSortAscending());
  else mInner.SortAgain(0, meKind != eDocListVersions);

  if (mbDragEnabled && result.mpFiles && result.mpFiles->miCount > 0) {
    const wchar_t* folder = result.mpFiles->pItems()[0].mpwText1;
    mInner.SetDragHeader(std::to_wstring(meKind) + L"|" + std::to_wstring(miFolder) + L"|" + (folder ? folder : L"") +
                         L"|");
  }
  if (!mvIdsToSelect.empty()) {
    SelectIDs(false);
    // The fill computes the flags itself; later selection changes still start the timer.
    if (mpSelectionTimer) mpSelectionTimer->Stop();
  }
  mpView->setUpdatesEnabled(true);
  SetUpdate(list_update::kStatusText | list_update::kCommandFlags | list_update::kDependentPanes);
  UpdateFilterCaption();
  mpView->SyncFromList();
  update();
  return true;
}

void CDocumListCtrl::SetRow(int row, CDocum& record) {
  SRowContext context;
  context.meKind = meKind;
  context.mbFolderList = mbFolderList;
  context.miSessionUser = rSession().miUserId;
  context.mpColumns = &mColumns;
  context.mpColors = &mColorIcons;
  const SRowCells cells = BuildRowCells(record, context);
  if (row < 0) row = mInner.AddItem(cells.mvTexts, cells.mvImages);
  else mInner.SetItem(row, cells.mvTexts, cells.mvImages);
  mInner.SetItemData(row, reinterpret_cast<std::uintptr_t>(&record));
}

CDocum* CDocumListCtrl::pRowRecord(int row) const {
  return reinterpret_cast<CDocum*>(static_cast<std::uintptr_t>(mInner.GetItemData(row)));
}

void CDocumListCtrl::GetRow(CDocum& record, int row) const {
  if (CDocum* own = pRowRecord(row)) record = *own;
}

int CDocumListCtrl::iFindRow(std::int32_t docId) const {
  for (int row = 0; row < mInner.GetItemCount(); ++row)
    if (const CDocum* record = pRowRecord(row); record && record->miFileID == docId) return row;
  return -1;
}

void CDocumListCtrl::SetFolderID(std::int32_t folderId) {
  miFolder = folderId;
  if (folderId > 0)
    CMruProjects().SetValue(static_cast<std::uint32_t>(rSession().miProjectId), folderId,
                            mbDocuments ? CMruProjects::kDocFolder : CMruProjects::kImgFolder);
}

void CDocumListCtrl::SetHighlight(bool on) {
  mInner.OnSysColorChange();
  if (on) mInner.muBkColor = kLabelViewColor;
  if (mpView) mpView->viewport()->update();
}

void CDocumListCtrl::SaveColumns() {
  if (mpLayout) mpLayout->Save();
}
