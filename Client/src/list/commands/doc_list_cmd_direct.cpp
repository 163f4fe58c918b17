// The commands that work without a document-list action: temporary
// versions, the file names on the clipboard, the check-in watch, marking in
// the main list, the workflow dialogs, the checks and the missing modules.
#include "doc_list_cmd_steps.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/admin/dlg_wf_history.h"
#include "quillon/admin/dlg_wf_todo.h"
#include "quillon/base/globals.h"
#include "quillon/base/main_view.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/toc/dlg_checks.h"

namespace {

std::vector<std::uint32_t> vUnsigned(const std::vector<std::int32_t>& ids) {
  return std::vector<std::uint32_t>(ids.begin(), ids.end());
}

}  // namespace

void CDocumListCmd::CheckInTempServerVersion() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  const bool documents = oIsDocuments();
  const bool search = iListKind() == eDocListCheckedOut;
  for (CDocumAction& row : rows) {
    // The server reports its own errors; the rows are refreshed either way.
    row.oCheckInTempVersion();
    using namespace list_update;
    std::uint32_t bits = kRowState | uRefs(documents) | uFolderTree(documents);
    if (search) bits |= kRefill | uVersionsAndTree(documents);
    mpList->AddUpdate(bits);
  }
  mpList->ProcessUpdates();
}

void CDocumListCmd::LoadTemporaryVersion() {
  CShellWaitCursor wait;
  CDocumAction first;
  if (mpList == nullptr || !mpList->oGetFirstSelectedAction(first)) return;
  if (rDocListCmdUI().iAsk(quillon_msg::kWantGetTemporaryCheckedFile) != IDYES) return;
  first.LoadTempVersion();
}

void CDocumListCmd::CopyFileNames() {
  std::vector<CDocum*> rows;
  if (mpList == nullptr || !mpList->oGetSelected(rows)) return;
  std::wstring text;
  for (const CDocum* row : rows) {
    if (!text.empty()) text += L"\n";
    text += row->msFileName;
  }
  rDocListCmdUI().CopyToClipboard(text);
}

void CDocumListCmd::NotifyAtCheckIn() {
  CDocum* first = nullptr;
  if (mpList == nullptr || pMainView() == nullptr || !mpList->oGetFirstSelected(first)) return;
  SWatchedFile file;
  file.mbDocument = first->moIsDocument;
  file.miFolderId = first->miFolderID;
  file.miFileId = first->miFileID;
  file.miWatchKey = first->miOriginalID;
  file.msFileName = first->msFileName;
  pMainView()->AddCheckInWatch(file);
}

void CDocumListCmd::MarkInMainList() {
  std::map<std::int32_t, CDocum*> marked;
  if (mpList == nullptr || !mpList->GetSelectedIDSet(marked)) return;
  CDocumListCtrl* main = rGetListPanes().pMainList(oIsDocuments());
  if (main == nullptr) return;
  main->DeselectAll();
  main->MarkFileVersions(marked, false);
}

void CDocumListCmd::WfHistory() {
  std::vector<std::int32_t> ids;
  if (mpList == nullptr || !mpList->oGetSelectedIDs(ids)) return;
  CDlgWfHistory dialog(nullptr);
  dialog.SetObjects(vUnsigned(ids), iObjectKind());
  dialog.DoModal();
}

void CDocumListCmd::WfOpenActivities() {
  std::vector<std::int32_t> ids;
  if (mpList == nullptr || !mpList->oGetSelectedIDs(ids)) return;
  CDlgWfTodo dialog(nullptr);
  dialog.SetObjects(vUnsigned(ids), iObjectKind());
  dialog.DoModal();
  if (dialog.moChanged && pMainView() != nullptr) pMainView()->RefreshProjectViews(false);
}

void CDocumListCmd::Checks() {
  std::vector<std::int32_t> ids;
  if (mpList == nullptr) return;
  mpList->oGetSelectedIDs(ids);
  const std::vector<int> fileIds(ids.begin(), ids.end());
  quillon::CDlgChecks dialog(iObjectKind(), &fileIds, nullptr);
  dialog.DoModal();
}

void CDocumListCmd::MissingReferencedDMs() {
  std::vector<std::int32_t> ids;
  if (mpList == nullptr || !mpList->oGetSelectedIDs(ids)) return;
  rDocListCmdUI().ShowMissingReferences(std::vector<int>(ids.begin(), ids.end()));
}
