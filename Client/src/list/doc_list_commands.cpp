// The commands that act on a document list itself: filter by a cell's
// value, the column filters, all columns back, sorting by criteria no column
// shows, inverting the marking, searching, copying values, opening a file's
// folder and the list of files.
#include <algorithm>

#include "fenestra/export_list.h"
#include "fenestra/list_search.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/clipboard.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "quillon/base/commands.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_meta_filter.h"
#include "quillon/list/column_layout.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"

namespace {

using C = eCommand;

constexpr wchar_t kParagraphMark = L'\u00B6';

CSearchList& rListSearch() {
  static CSearchList search(0);
  return search;
}

bool oStatusIn(const std::wstring& cell, std::initializer_list<int> states) {
  const int status = static_cast<int>(std::wcstol(cell.c_str(), nullptr, 10));
  return std::find(states.begin(), states.end(), status) != states.end();
}

}  // namespace

void CDocumListCtrl::ApplyValueAsFilter() {
  const int column = iGetContextColumn();
  CDocum* record = nullptr;
  if (column < 0 || !oGetFirstSelected(record)) return;
  std::wstring text = mInner.GetItemText(iFindRow(record->miFileID), column);
  if (text.find(kParagraphMark) != std::wstring::npos) {
    std::replace(text.begin(), text.end(), kParagraphMark, L'*');
    oErrorWarn(quillon_msg::kCarriageReturnCharactersReplacedPlaceholders);
  }
  SetFilterText(column, text);
  oFill(false, true);
}

void CDocumListCtrl::OpenContainingFolder() {
  CDocum* record = nullptr;
  if (!oGetFirstSelected(record)) return;
  IListPanes& panes = rGetListPanes();
  if (CDocumListCtrl* main = panes.pMainList(mbDocuments)) main->SetFolderID(record->miFolderID);
  panes.SendCommand(uCommandId(mbDocuments ? C::kViewDocumentsInFolders : C::kViewGraphicsInFolders));
}

void CDocumListCtrl::CopyValues() {
  const int column = iGetContextColumn();
  if (column < 0) return;
  std::wstring text;
  bool first = true;
  for (int row = 0; row < mInner.GetItemCount(); ++row)
    if (mInner.oIsSelected(row)) {
      text += (first ? L"" : L"\n") + mInner.GetItemText(row, column);
      first = false;
    }
  oClipboardCopyTo(text);
}

void CDocumListCtrl::ShowAllColumns() {
  const std::vector<int> widths = vDefaultColumnWidths(meKind, static_cast<int>(mInner.uGetCols()));
  mInner.SetColWidthAndResetOrder(widths, 80);
  for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
    const std::wstring header = mInner.sGetColumnText(column);
    mpLayout->SetColumnWidth(header, static_cast<std::uint32_t>(widths[static_cast<std::size_t>(column)]));
    mpLayout->MoveColumn(header, column);
  }
  mpView->SyncFromList();
}

void CDocumListCtrl::InvertSelection() { mInner.InvertMark(); }

void CDocumListCtrl::FilterData(bool mode) {
  // The data-filter dialog edits the layout's filter objects of the visible columns.
  const int count = std::min(mColumns.miVisible, static_cast<int>(mvSpecs.size()));
  std::vector<CFiltVal*> filters;
  for (int column = 0; column < count; ++column) {
    CFiltVal* filter = mpLayout->pCGetFilter(mvSpecs[static_cast<std::size_t>(column)].msHeader);
    if (filter == nullptr) return;
    filters.push_back(filter);
  }
  CDlgFileMetaFilter dialog(mbDocuments ? 0 : 1, mode);
  dialog.SetColumn(std::max(0, mColumns.miMetaCount), count, filters);
  if (dialog.DoModal() != IDOK) return;
  CFilterHeaderCtrl* header = mbFiltersEnabled ? mInner.pCGetFilterHeader() : nullptr;
  for (int column = 0; column < count && header != nullptr; ++column) {
    const CFiltVal& filter = *filters[static_cast<std::size_t>(column)];
    if (filter.sGetText() != header->sGetFilterText(column)) header->SetFilterText(column, filter.sGetText());
    if (filter.eGetType() == eFilterSelect) header->SetFilterSelID(column, static_cast<int>(filter.uGetID()));
  }
  if (!mode && dialog.oAllFiles())
    // The pane without folders, which fills it.
    rGetListPanes().SendCommand(uCommandId(mbDocuments ? C::kViewDocuments : C::kViewGraphics));
  else
    oFill(false, true);
}

void CDocumListCtrl::ResetFilters() { oFill(true, true); }

void CDocumListCtrl::SearchStart() {
  rListSearch().SetList(&mInner);
  rListSearch().Start();
  mpView->SyncFromList();
}

void CDocumListCtrl::SearchGoOn(bool backwards) {
  rListSearch().SetList(&mInner);
  rListSearch().GoOn(!backwards);
  mpView->SyncFromList();
}

void CDocumListCtrl::SortByScratch(const std::function<std::wstring(int row, const CDocum&)>& key) {
  for (int row = 0; row < mInner.GetItemCount(); ++row)
    if (const CDocum* record = pRowRecord(row)) mInner.SetItemText(row, mColumns.miScratch, key(row, *record));
  mInner.Sort(static_cast<DWORD>(mColumns.miScratch), FALSE);
  mInner.SetTopItem(0);
  mpView->SyncFromList();
}

void CDocumListCtrl::SortByCheckout() {
  mInner.Sort(static_cast<DWORD>(mColumns.miCheckOutOrder), FALSE);
  mInner.SetTopItem(0);
  mpView->SyncFromList();
}

void CDocumListCtrl::SortByLocked() {
  SortByScratch([this](int row, const CDocum&) {
    return oStatusIn(mInner.GetItemText(row, mColumns.miStatusNumber), {16, 39}) ? L"1" : L"0";
  });
}

void CDocumListCtrl::SortBySelection() {
  SortByScratch([this](int row, const CDocum&) { return mInner.oIsSelected(row) ? L"1" : L"0"; });
}

void CDocumListCtrl::SortByGenerated() {
  SortByScratch([this](int row, const CDocum&) {
    return oStatusIn(mInner.GetItemText(row, mColumns.miStatusNumber), {5, 15, 28, 38}) ? L"1" : L"0";
  });
}

void CDocumListCtrl::SortByNotes() {
  SortByScratch([this](int row, const CDocum&) {
    const std::wstring status = mInner.GetItemText(row, mColumns.miStatusNumber);
    return std::wcstol(status.c_str(), nullptr, 10) >= 23 ? status : std::wstring(L"0");
  });
}

void CDocumListCtrl::SortByExtension() {
  for (int row = 0; row < mInner.GetItemCount(); ++row) {
    const std::wstring name = mInner.GetItemText(row, mColumns.miFile);
    const std::size_t dot = name.rfind(L'.');
    mInner.SetItemText(row, mColumns.miScratch, dot == std::wstring::npos ? L"" : sToLower(name.substr(dot + 1)));
  }
  mInner.SetMultiColumnSort(2, static_cast<DWORD>(mColumns.miFile), 1, static_cast<DWORD>(mColumns.miLang), 1);
  mInner.Sort(static_cast<DWORD>(mColumns.miScratch), TRUE);
  mpView->SyncFromList();
}

bool CDocumListCtrl::oListOfFilesFolder(std::wstring& folder) const {
  folder.clear();
  if (meKind == eDocListVersions) {
    if (CDocumListCtrl* main = rGetListPanes().pMainList(mbDocuments)) main->GetFirstSelectedFolder(folder);
    return true;
  }
  if ((meKind == eDocListDocuments || meKind == eDocListGraphics) && mbFolderList) {
    if (!mmapRows.empty()) folder = mmapRows.begin()->second->msFolder;
    return true;
  }
  return false;
}

void CDocumListCtrl::CreateListOfFiles() {
  CDlgExportList dialog(eGetUserLanguage(), mInner, msListOfFilesName.c_str(), muListOfFilesOptions, 108, 353, true,
                        mbDocuments ? L"DocList" : L"ImgList", nullptr);
  std::wstring folder;
  if (oListOfFilesFolder(folder))
    dialog.UseAdditionalColumn(folder, sGetErrorTextW(eGetUserLanguage(), MsgId{quillon_msg::kFolder50658}));
  if (dialog.DoModal() == IDOK) dialog.GetData(msListOfFilesName, &muListOfFilesOptions);
}
