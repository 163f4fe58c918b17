// Marking files in a document list: the rows of the files asked for are
// marked, and the files that could not be marked are named with the reasons.
// Where exactly one reason stands in the way and nothing was marked, the
// user is offered once to remove it (reset the filters, open the folder,
// mark the other language versions); the retry only marks and reports.
#include <QDockWidget>

#include <algorithm>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/doc_list_rows.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/list_calls.h"
#include "quillon/server/query_records.h"
#include "rpcmain/free.h"

namespace {

// The most files for which the server is asked in an offer.
constexpr std::size_t kMaxOfferFiles = 10;

std::wstring sJoin(const std::vector<std::wstring>& names) {
  std::wstring text;
  for (const std::wstring& name : names) text += (text.empty() ? L"" : L", ") + name;
  return text;
}

// The one record of a DocID (query kind 7), or false.
bool oGetFileRecord(bool documents, std::int32_t docId, CDocum& record) {
  SDocListQuery query;
  InitDocListQuery(query);
  query.miListKind = 7;
  query.mbDocuments = documents;
  query.miOwnerId = docId;
  query.miOptions = 2;
  SDocListResult result{};
  if (!oRpcGetDocList(rSession(), query, result)) return false;
  DeleteRpcDocListResult guard(result);
  if (!result.mpFiles || result.mpFiles->miCount != 1) return false;
  record = CDocum(result.mpFiles->pItems()[0]);
  return true;
}

// The common folder of the files left, -1 when they are in different
// folders, a call failed or a file has no DocID.
std::int32_t iCommonFolder(const CDocumListCtrl::FilesToMark& left, bool byVersion, bool documents) {
  std::int32_t folder = -1;
  bool first = true;
  for (const auto& [id, file] : left) {
    std::int32_t docId = id;
    if (!byVersion) {
      const SFileLangKey key{documents, id, iDocLanguage()};
      if (!oRpcFindFileId(rSession(), key, rActiveLabel().miId, docId) || docId == 0) return -1;
    }
    CDocum record;
    if (!oGetFileRecord(documents, docId, record)) return -1;
    if (!first && record.miFolderID != folder) return -1;
    folder = record.miFolderID;
    first = false;
  }
  return folder;
}

}  // namespace

void CFilterListCtrlEx::MarkRowSet(const std::vector<int>& rows, bool unmarkOthers) {
  if (unmarkOthers)
    for (auto& row : mvRows) row->oSelected = false;
  for (int row : rows) mvRows[static_cast<std::size_t>(row)]->oSelected = true;
  if (!rows.empty()) miFocused = rows.front();
  Notify(eListChange::Selection);
  if (rows.empty()) return;
  // Scrolled to directly: the view's own report would take the selection over again.
  if (CSortListView* view = mpOwner ? mpOwner->pGetView() : nullptr) view->scrollTo(view->model()->index(rows.front(), 0));
  else Notify(eListChange::EnsureVisible, rows.front());
}

void CDocumListCtrl::MarkRows(FilesToMark& files, bool byVersion, std::vector<std::wstring>& names) {
  IListPanes& panes = rGetListPanes();
  if (!oIsListPaneShown(qobject_cast<QDockWidget*>(panes.pListPane(mbDocuments ? 0 : 1)))) {
    oErrorMsg(quillon_msg::kDocumentGraphicWindowWhereMark);
    return;
  }
  std::vector<int> rows;
  for (int row = 0; row < mInner.GetItemCount() && !files.empty(); ++row) {
    const CDocum* record = pRowRecord(row);
    if (!record) continue;
    auto found = files.find(byVersion ? record->miFileID : record->miOriginalID);
    if (found == files.end()) continue;
    if (!byVersion && found->second.second != record->miLanguage &&
        sLanguageShort(found->second.second) != sLanguageShort(record->miLanguage))
      continue;
    rows.push_back(row);
    files.erase(found);
  }
  mInner.MarkRowSet(rows, false);
  for (const auto& [id, file] : files) names.push_back(file.first);
}

std::wstring CDocumListCtrl::sGetReasonsText(std::set<DWORD>& reasons) const {
  if (mbFolderList) reasons.insert(mbDocuments ? quillon_msg::kDocumentsNotDisplayedFolder : quillon_msg::kGraphicsNotDisplayedFolder);
  if (mbFiltered) reasons.insert(mbDocuments ? quillon_msg::kActivatedFilterListDocuments : quillon_msg::kActivatedFilterListGraphics);
  std::wstring text;
  for (DWORD id : reasons) text += L"- " + sGetErrorTextW(eGetUserLanguage(), MsgId{id}) + L"\n";
  return text.empty() ? L"???" : text;
}

void CDocumListCtrl::MarkFiles(const FilesToMark& files, bool byVersion, const FilesToMark* missing, bool retry) {
  FilesToMark left = files;
  std::vector<std::wstring> names;
  MarkRows(left, byVersion, names);
  if (mpView) mpView->setFocus();
  SetUpdate(list_update::kStatusText | list_update::kCommandFlags | list_update::kDependentPanes);
  const bool noMissing = !missing || missing->empty();
  if (left.empty() && noMissing) return;
  std::set<DWORD> reasons;
  if (!noMissing) {
    for (const auto& [id, file] : *missing) names.push_back(file.first);
    reasons.insert(quillon_msg::kDocumentsDoNotExistCurrent);
  }
  const std::wstring reasonText = sGetReasonsText(reasons);
  oErrorWarn(mbDocuments ? quillon_msg::kFollowingDocumentsCouldNotMarked : quillon_msg::kFollowingGraphicsCouldNotMarked, sJoin(names), reasonText);
  const bool noneMarked = left.size() == files.size();
  if (retry || reasons.size() != 1 || !noneMarked) return;
  const DWORD reason = *reasons.begin();
  IListPanes& panes = rGetListPanes();
  if (reason == quillon_msg::kActivatedFilterListDocuments || reason == quillon_msg::kActivatedFilterListGraphics) {
    if (iErrorAsk(quillon_msg::kWantResetFiltersMarkFiles) == IDYES && oFill(true, true)) MarkFiles(files, byVersion, nullptr, true);
  } else if ((reason == quillon_msg::kDocumentsNotDisplayedFolder || reason == quillon_msg::kGraphicsNotDisplayedFolder) && left.size() <= kMaxOfferFiles) {
    panes.ShowWaitCursor();
    const std::int32_t folder = iCommonFolder(left, byVersion, mbDocuments);
    if (folder != -1 && iErrorAsk(quillon_msg::kWantOpenFolderWhichContains) == IDYES && panes.oSelectFolderID(mbDocuments, folder))
      MarkFiles(files, byVersion, nullptr, true);
  } else if (reason == quillon_msg::kDocumentsDoNotExistCurrent && left.size() + (missing ? missing->size() : 0) <= kMaxOfferFiles &&
             rActiveLabel().miId == 0) {
    panes.ShowWaitCursor();
    // The files without a version in the language are asked for as well.
    FilesToMark asked = left;
    if (missing) asked.insert(missing->begin(), missing->end());
    std::vector<std::int32_t> docIds;
    for (const auto& [id, file] : asked) {
      SFileStatusList* versions = nullptr;
      if (!oRpcGetFileLanguages(rSession(), SFileKey{mbDocuments, id}, versions)) continue;
      DeleteRpcFileStatusList guard(versions);
      for (std::int32_t i = 0; versions && i < versions->miCount; ++i)
        docIds.push_back(versions->pItems()[i].miFileId);
    }
    if (!docIds.empty() && iErrorAsk(quillon_msg::kWantMarkDocumentsAllExisting) == IDYES) {
      mvIdsToSelect = docIds;
      SelectIDs(true);
    }
  }
}

void CDocumListCtrl::MarkFileVersions(const std::map<std::int32_t, CDocum*>& versions, bool retry) {
  FilesToMark files;
  for (const auto& [docId, record] : versions) files[docId] = {record->msFileName, record->miLanguage};
  std::vector<std::wstring> names;
  MarkRows(files, true, names);
  if (files.empty()) return;
  std::set<DWORD> reasons;
  for (const auto& [docId, file] : files) {
    const CDocum& record = *versions.at(docId);
    if (record.moIsDeactivated) reasons.insert(mbDocuments ? quillon_msg::kDocumentsDeactivated : quillon_msg::kGraphicsDeactivated);
    else if (record.miProjectID != rSession().miProjectId) reasons.insert(quillon_msg::kFilesBelongAnotherProject);
    else if (rActiveLabel().miId != 0) {
      if (retry) reasons.insert(quillon_msg::kSelectedVersionDoesNotExist);
    } else if (!record.moIsCurrent) {
      reasons.insert(mbDocuments ? quillon_msg::kDidNotSelectCurrentVersion : quillon_msg::kDidNotSelectCurrentVersionGraphics);
    }
  }
  const std::wstring reasonText = sGetReasonsText(reasons);
  oErrorWarn(mbDocuments ? quillon_msg::kFollowingDocumentsCouldNotMarked : quillon_msg::kFollowingGraphicsCouldNotMarked, sJoin(names), reasonText);
  if (retry || reasons.size() != 1 || files.size() != versions.size()) return;
  const DWORD reason = *reasons.begin();
  if (reason == quillon_msg::kActivatedFilterListDocuments || reason == quillon_msg::kActivatedFilterListGraphics) {
    if (iErrorAsk(quillon_msg::kWantResetFiltersMarkFiles) == IDYES && oFill(true, true)) MarkFileVersions(versions, true);
  } else if (reason == quillon_msg::kDocumentsNotDisplayedFolder || reason == quillon_msg::kGraphicsNotDisplayedFolder) {
    std::int32_t folder = versions.at(files.begin()->first)->miFolderID;
    for (const auto& [docId, file] : files)
      if (versions.at(docId)->miFolderID != folder) folder = -1;
    if (folder != -1 && iErrorAsk(quillon_msg::kWantOpenFolderWhichContains) == IDYES &&
        rGetListPanes().oSelectFolderID(mbDocuments, folder))
      MarkFileVersions(versions, true);
  }
}

int CDocumListCtrl::SelectIDs(bool unmarkOthers) {
  std::vector<std::int32_t> ids = mvIdsToSelect;
  std::sort(ids.begin(), ids.end());
  std::vector<int> rows;
  for (int row = 0; row < mInner.GetItemCount(); ++row)
    if (const CDocum* record = pRowRecord(row); record && std::binary_search(ids.begin(), ids.end(), record->miFileID))
      rows.push_back(row);
  mInner.MarkRowSet(rows, unmarkOthers);
  return mInner.GetItemCount();
}

bool CDocumListCtrl::oCollectSelectedIDs() {
  mvIdsToSelect.clear();
  return oGetSelectedIDs(mvIdsToSelect);
}

void CDocumListCtrl::DeselectAll() {
  mvIdsToSelect.clear();
  mInner.UnmarkAll();
}

std::wstring CDocumListCtrl::sGetFolderPath() const {
  if (CSplitterListCtrl* frame = pFrameFolders(mbDocuments); frame && frame->pGetList() == this)
    return frame->pGetTree()->sGetFolderPath();
  std::wstring folder;
  GetFirstSelectedFolder(folder);
  return folder;
}
