// Pending updates of a document list, its status text and captions, the
// panes that follow its marked row and the operations on single rows.
#include <QWidget>

#include <optional>

#include "fenestra/list_view.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/doc_list_rows.h"
#include "quillon/list/list_cache.h"
#include "quillon/list/list_panes.h"

namespace {

bool oIsFileList(eDocListKind kind) {
  return kind == eDocListVersions || kind == eDocListReferences || kind == eDocListUnreferenced ||
         kind == eDocListReferencedDocs || kind == eDocListReferencingDocs || kind == eDocListOldGraphicRefs;
}

std::wstring sFilterNote() { return sListMessage(quillon_msg::kFiltered); }

// The message with "%1" and "%2" replaced.
std::wstring sFormat(DWORD id, const std::wstring& first, const std::wstring& second = {}) {
  return sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{id}, first, second);
}

}  // namespace

bool CDocumListCtrl::oHasFocus() {
  IListPanes& panes = rGetListPanes();
  QWidget* focus = panes.pFocusWindow();
  if (!focus) return false;
  if (focus == mpView || mpView->isAncestorOf(focus)) return true;
  if (meKind != eDocListDocuments && meKind != eDocListGraphics) return false;
  QWidget* parent = parentWidget();
  return focus == panes.pActiveFolderTree() || focus == parent || (parent && focus == parent->parentWidget());
}

void CDocumListCtrl::SetUpdate(std::uint32_t bits) {
  AddUpdate(bits);
  ProcessUpdates();
}

void CDocumListCtrl::ProcessUpdates() {
  using namespace list_update;
  IListPanes& panes = rGetListPanes();
  std::uint32_t bits = muPending.exchange(0);
  std::vector<CDocum*> marked;
  if (bits & (kStatusText | kCommandFlags | kDependentPanes)) CollectMarkedRows(marked);
  // The panes follow a copy of the one marked row: the calls before them and
  // their own may refill this list (a refused call after a lost log-on does,
  // and so does the versions list's own refill), which frees its records.
  std::optional<CDocum> single;
  if ((bits & kDependentPanes) && marked.size() == 1) single = *marked.front();
  const bool focused = oHasFocus();
  if (bits & kStatusText) {
    UpdateStatusText(marked);
    if (focused && parentWidget() && parentWidget()->isVisible()) panes.SetStatusBarText(msStatusText);
  }
  if ((bits & kCommandFlags) && focused) {
    panes.SetActiveList(this);
    OnSelChange(marked);
  }
  if (bits & kClearNote) panes.ClearNote();
  if (bits & kVersions) {
    bits &= ~kVersions;
    if (CDocumListCtrl* versions = panes.pVersionsList()) versions->oFill(false, true);
  }
  if (bits & kDocFolderTree) {
    bits &= ~kDocFolderTree;
    panes.FillFolderTree(true, 0, 1, 0);
  }
  if (bits & kGraphicFolderTree) {
    panes.FillFolderTree(false, 0, (bits & kGraphicTreeKeep) ? 0 : 1, 0);
    bits &= ~(kGraphicFolderTree | kGraphicFolderSelect);
  }
  if ((bits & kDependentPanes) && focused) UpdateDependentPanes(single ? &*single : nullptr);
  if (bits & kRefill) {
    bits &= ~kRefill;
    oFill(false, !(bits & kRefillUnmarked));
  }
  if (bits & kDocFolderSelect) {
    bits &= ~kDocFolderSelect;
    panes.SelectFolder(true, true);
  }
  if (bits & kGraphicFolderSelect) {
    bits &= ~kGraphicFolderSelect;
    panes.SelectFolder(false, meKind == eDocListGraphics);
  }
  std::int32_t refKind = 0;
  bool refDocuments = false;
  if (panes.oReferences(refKind, refDocuments)) {
    const std::pair<std::uint32_t, bool> refreshes[] = {
        {kRefsUnrefDocs, refKind == eDocListUnreferenced && refDocuments},
        {kRefsUnrefGraphics, refKind == eDocListUnreferenced && !refDocuments},
        {kRefsOldGraphics, refKind == eDocListOldGraphicRefs},
        {kRefsReferenced, refKind == eDocListReferencedDocs},
        {kRefsReferencing, refKind == eDocListReferencingDocs}};
    for (const auto& [bit, matches] : refreshes)
      if ((bits & bit) && matches) panes.RefreshReferences(true);
  }
  if (meKind == eDocListCheckedOut || meKind == eDocListDeactivated) {
    // The bits left after this list's own processing.
    if (CDocumListCtrl* main = panes.pMainList(mbDocuments); main && bits) main->SetUpdate(bits);
  }
}

void CDocumListCtrl::UpdateStatusText(const std::vector<CDocum*>& marked) {
  const std::int32_t user = rSession().miUserId;
  auto mine = [user](const CDocum& r) { return r.miCheckOutUser == user ? 1 : 0; };
  int count = 0, checkedOut = 0;
  DWORD id = 0;
  if (!marked.empty()) {
    for (const CDocum* record : marked) checkedOut += mine(*record);
    count = static_cast<int>(marked.size());
    id = mbDocuments ? 50804 : 50806;
  } else {
    for (const auto& [docId, record] : mmapRows) checkedOut += mine(*record);
    count = static_cast<int>(mmapRows.size());
    id = mbDocuments ? 50803 : 50805;
  }
  msStatusText = sFormat(id, std::to_wstring(count), std::to_wstring(checkedOut));
}

void CDocumListCtrl::UpdateCaption() {
  IListPanes& panes = rGetListPanes();
  const bool fileList = oIsFileList(meKind);
  if (fileList) {
    std::wstring caption = meKind == eDocListVersions ? gsSymbolVersions + sListMessage(quillon_msg::kVersions)
                                                      : gsSymbolRefs + sListMessage(quillon_msg::kReferences);
    if (mbFiltered) caption += sFilterNote();
    panes.SetCaption(parentWidget(), caption);
  }
  mInner.DeleteAllItems();
  mmapRows.clear();
  if (fileList) mbCleared = true;
  msStatusText.clear();
  panes.SetStatusBarText(L"");
}

void CDocumListCtrl::UpdateFilterCaption() {
  if (!mbFiltersEnabled) return;
  IListPanes& panes = rGetListPanes();
  const bool mainKind = meKind == eDocListDocuments || meKind == eDocListGraphics;
  QWidget* window = meKind == eDocListDocuments ? panes.pListPane(0)
                    : meKind == eDocListGraphics ? panes.pListPane(1)
                    : meKind == eDocListVersions ? panes.pListPane(2)
                                                 : parentWidget();
  if (!window) return;
  const std::wstring note = sFilterNote();
  if (mbFolderList || !mainKind) {
    std::wstring caption = panes.sGetCaption(window);
    const bool has = caption.find(note) != std::wstring::npos;
    if (!has && mbFiltered) caption += note;
    else if (has && !mbFiltered) caption.erase(caption.size() - std::min(caption.size(), note.size()));
    else return;
    panes.SetCaption(window, caption);
  } else {
    std::wstring caption = meKind == eDocListDocuments ? gsSymbolDocs + sListMessage(quillon_msg::kListDocuments)
                                                       : gsSymbolImgs + sListMessage(quillon_msg::kListGraphics);
    if (mbFiltered) caption += note;
    panes.SetCaption(window, caption);
  }
}

void CDocumListCtrl::UpdateDependentPanes(const CDocum* r) {
  IListPanes& panes = rGetListPanes();
  CDocumListCtrl* versions = panes.pVersionsList();
  switch (meKind) {
    case eDocListDocuments:
    case eDocListGraphics:
    case eDocListDeactivated:
      if (r) {
        panes.ShowWaitCursor();
        if (versions && versions != this) versions->ShowForFile(r->miFileID, r->moIsDocument, r->msFileName, 0);
        panes.ReferencesShowForFile(r->miFileID, !r->moIsDocument, r->msFileName, 0);
        if (r->moIsDocument) panes.ClearPreview();
        else panes.ShowPreview(r->miFileID, r->msFileName);
        panes.ShowNote(*r);
      } else {
        panes.RefreshReferences(false);
        if (versions && versions != this) versions->UpdateCaption();
        panes.ClearPreview();
        panes.ClearNote();
      }
      break;
    case eDocListVersions:
      if (r) {
        panes.ShowWaitCursor();
        panes.ReferencesShowForFile(r->miFileID, !mbDocuments, r->msFileName, r->miVersion);
        if (mbDocuments) panes.ClearPreview();
        else panes.ShowPreview(r->miFileID, r->msFileName);
      } else {
        panes.RefreshReferences(false);
        panes.ClearPreview();
      }
      panes.ClearNote();
      break;
    case eDocListCheckedOut: break;
    default:
      if (r && !mbDocuments) {
        panes.ShowWaitCursor();
        panes.ShowPreview(r->miFileID, r->msFileName);
      } else {
        panes.ClearPreview();
      }
      panes.ClearNote();
      break;
  }
}

bool CDocumListCtrl::ShowForFile(std::int32_t id, bool documents, const std::wstring& name, std::int32_t version) {
  if (meKind == eDocListUnreferenced || meKind == eDocListOldGraphicRefs) return true;
  const bool refs = meKind == eDocListReferences || meKind == eDocListReferencedDocs || meKind == eDocListReferencingDocs;
  if (meKind == eDocListReferencedDocs || meKind == eDocListReferencingDocs) documents = !documents;
  if (refs && documents != mbDocuments) {
    UpdateCaption();
    return true;
  }
  if ((refs || documents == mbDocuments) && id == miShownFile && !mbCleared) return true;
  mbDocuments = documents;
  miShownFile = id;
  mbCleared = false;
  DWORD message = 0;
  std::wstring prefix = gsSymbolRefs;
  const bool withVersion = version != 0;
  switch (meKind) {
    case eDocListVersions: prefix = gsSymbolVersions; message = documents ? 50837 : 50838; break;
    case eDocListReferences:
      message = documents ? (withVersion ? 50768 : 50765) : (withVersion ? 50773 : 50772);
      break;
    case eDocListReferencedDocs: message = withVersion ? 50762 : 50761; break;
    case eDocListReferencingDocs: message = withVersion ? 50767 : 50766; break;
    default: break;
  }
  if (message)
    rGetListPanes().SetCaption(parentWidget(),
                               prefix + sFormat(message, L"- " + name, withVersion ? std::to_wstring(version) : L""));
  return oFill(false, true);
}

void CDocumListCtrl::UpdateRow(const CDocumAction& action) {
  IListPanes& panes = rGetListPanes();
  if (meKind == eDocListCheckedOut)
    if (CDocumListCtrl* main = panes.pMainList(mbDocuments); main && main != this) main->UpdateRow(action);
  const std::int32_t oldId = action.miPreviousFileID != -1 ? action.miPreviousFileID : action.miFileID;
  const int row = iFindRow(oldId);
  if (row < 0) {
    mmapRows.erase(oldId);
    return;
  }
  CDocum* old = pRowRecord(row);
  if (meKind == eDocListDeactivated) {
    DeleteRowsOf(old);
    mmapRows.erase(oldId);
    return;
  }
  if (mColumns.miMetaCount != static_cast<int>(action.mvsMetaValues.size())) {
    if (oFill(false, true)) {
      const int again = iFindRow(action.miFileID);
      if (again >= 0) {
        mInner.SetItemSelected(again, true);
        mInner.SetFocusedItem(again);
      }
    }
    return;
  }
  // The row points into the map: rebuild it before the old record goes.
  // Every row that showed the old record (a DocID given twice shares it)
  // shows the new one before the old record goes.
  auto copy = std::make_unique<CDocum>(static_cast<const CDocum&>(action));
  for (int other = 0; other < mInner.GetItemCount(); ++other)
    if (pRowRecord(other) == old) SetRow(other, *copy);
  mmapRows.erase(oldId);
  mmapRows[action.miFileID] = std::move(copy);
  // The commands, the status line and the versions follow the changed row at once.
  using namespace list_update;
  SetUpdate(kStatusText | kCommandFlags | kDependentPanes | kVersions);
}

void CDocumListCtrl::RemoveRow(const CDocum& given) {
  const CDocum record = given;  // the given record may be the row's own
  const int row = iFindRow(record.miFileID);
  if (row >= 0) {
    DeleteRowsOf(pRowRecord(row));
    using namespace list_update;
    AddUpdate(kStatusText | kCommandFlags | kDependentPanes |
              (mbDocuments ? kRefsUnrefDocs | kRefsOldGraphics | kRefsReferenced | kRefsReferencing
                           : kRefsUnrefGraphics));
  }
  mmapRows.erase(record.miFileID);
  IListCache& cache = rGetListCache();
  cache.oHasFile(mbDocuments, static_cast<DWORD>(record.miFileID), 5);
  if (!mbDocuments) cache.oHasPreview(static_cast<DWORD>(record.miFileID), 5);
}

void CDocumListCtrl::SetNoteMark(CDocum& record, bool hasNote) {
  record.miNote = hasNote ? 1 : 0;
  const int row = iFindRow(record.miFileID);
  if (row < 0) return;
  const int status = std::stoi(L"0" + mInner.GetItemText(row, mColumns.miStatusNumber));
  if ((status > 22) == hasNote) return;
  const int changed = hasNote ? status + kNoteOffset : status - kNoteOffset;
  mInner.SetItemImage(row, 0, changed);
  mInner.SetItemText(row, mColumns.miStatusNumber, std::to_wstring(changed));
}

void CDocumListCtrl::DeleteRowsOf(const CDocum* record) {
  for (int row = mInner.GetItemCount() - 1; row >= 0; --row)
    if (pRowRecord(row) == record) mInner.DeleteItem(row);
}
