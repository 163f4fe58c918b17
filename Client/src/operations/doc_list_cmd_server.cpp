// The commands on marked rows that call the server directly: purging, the
// workflow steps, the referenced files, translation, language
// synchronisation, the TOC attachments, publishing, the data module view and
// a new graphic from an ICN.
#include <map>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/operations/direct_commands.h"
#include "quillon/operations/doc_export.h"
#include "quillon/operations/doc_list_cmd.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/call_context.h"
#include "quillon/server/file_calls.h"
#include "quillon/shell/globals.h"
#include "quillon/shell/not_built.h"
#include "quillon/shell/worker_questions.h"
#include "quillon/shell/worker_reports.h"
#include "quillon/tools/tool_functions.h"
#include "rpcmain/free.h"

namespace {

constexpr DWORD kMsgDeleteTitle = 39071, kMsgDeletingDocument = 50493, kMsgDeletingGraphic = 50494;
constexpr DWORD kMsgNoReferencedGraphics = 50157, kMsgNoReferencingDocuments = 50208;
constexpr DWORD kMsgNoDocumentToTranslate = 50326, kMsgNoGraphicToTranslate = 50330;
constexpr DWORD kMsgNoneAttached = 50875, kMsgSomeAttached = 50102, kMsgPreviewChanged = 50288;
constexpr std::int32_t kAskYesNo = 4;
constexpr std::uint32_t kTranslateDocBits = 0xC0D7, kTranslateGraphicBits = 0x127;
constexpr std::uint32_t kSyncDocBits = 0x280, kSyncGraphicBits = 0x300;

// The purge dialog (the file dialogs' family builds it).
bool oAskPurge(bool /*documents*/, SPurgeChoice& /*choice*/) {
  WarnNotBuiltYet("CDlgFilePurge");
  return false;
}

bool oAskNewIcnName(const std::wstring& /*fileName*/, std::wstring& /*newName*/) {
  WarnNotBuiltYet("CDlgFileNewICN");
  return false;
}

// The check-out for translation of the document records' family.
bool oCheckOutForTranslation(bool documents, const std::vector<std::int32_t>& originalIds) {
  std::vector<int> ids(originalIds.begin(), originalIds.end());
  CDocumAction row;
  return row.oCheckOutForTranslation(documents, ids);
}

}  // namespace

void CDocumListCmd::Purge() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  SPurgeChoice choice;
  if (!oAskPurge(oIsDocuments(), choice)) return;
  SProgressOpen open;
  open.msTitle = sOperationText(kMsgDeleteTitle);
  ReportToFrame(kReportOpenProgress, &open);
  ReportStepCount(rows.size());
  ReportToFrame(kReportRestartBar, nullptr);
  ReportToFrame(kReportMainText, sOperationText(oIsDocuments() ? kMsgDeletingDocument : kMsgDeletingGraphic));
  std::size_t purged = 0;
  const std::uint32_t bits = uPurgeRows(rows, oIsDocuments(), choice, purged);
  ReportToFrame(kReportCloseProgress, nullptr);
  mpList->AddUpdate(bits);
  mpList->ProcessUpdates();
}

void CDocumListCmd::WfStep(std::int32_t activity, std::int32_t state) {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  mpList->AddUpdate(uWorkflowStep(rows, oIsDocuments(), activity, state));
  mpList->ProcessUpdates();
}

void CDocumListCmd::WfAbortActivity() { WfStep(-1, 7); }
void CDocumListCmd::WfAcceptActivity() { WfStep(-1, 3); }
void CDocumListCmd::WfCancel() { WfStep(0, 10); }
void CDocumListCmd::WfFinishActivity() { WfStep(-1, 8); }
void CDocumListCmd::WfStart() { WfStep(0, 1); }

void CDocumListCmd::MarkReferenced() {
  std::vector<std::int32_t> ids;
  if (mpList == nullptr || !mpList->oGetSelectedIDs(ids) || ids.empty()) return;
  const bool documents = oIsDocuments();
  if (CDocumListCtrl* target = rGetListPanes().pMainList(!documents)) target->DeselectAll();
  SIntList* idList = MakeRpcIntArray(std::vector<int>(ids.begin(), ids.end()));
  SReferenceList* references = nullptr;
  const bool ok = oRpcGetReferences(gSession, gActiveLabel.miId, documents, idList, references);
  RpcFreeValue(idList);
  if (!ok) return;
  if (references == nullptr || references->miCount == 0)
    oErrorInfo(documents ? kMsgNoReferencedGraphics : kMsgNoReferencingDocuments);
  else
    WarnNotBuiltYet("CDocumListCtrl::MarkFileVersions");
  RpcFreeValue(references);
}

void CDocumListCmd::Translate() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  const std::vector<std::int32_t> lagging = vLaggingFiles(rows, oIsDocuments());
  if (lagging.empty()) {
    oErrorInfo(oIsDocuments() ? kMsgNoDocumentToTranslate : kMsgNoGraphicToTranslate);
    return;
  }
  if (oCheckOutForTranslation(oIsDocuments(), lagging))
    mpList->SetUpdate(oIsDocuments() ? kTranslateDocBits : kTranslateGraphicBits);
}

void CDocumListCmd::SynchronizeLanguages() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows) || rows.size() != 2) return;
  SFileKey key{};
  std::int32_t number = 0;
  ChooseSyncTarget(rows[0], rows[1], rows[0].mbIsDocument, key, number);
  if (oRpcSyncLanguages(gSession, key, number)) mpList->SetUpdate(oIsDocuments() ? kSyncDocBits : kSyncGraphicBits);
}

void CDocumListCmd::RemoveTocAttachments() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  IListPanes& panes = rGetListPanes();
  panes.ShowWaitCursor();
  std::set<std::int32_t> attached;
  bool missing = false;
  for (const CDocumAction& row : rows) {
    if (panes.oTocHasEntry(row.miDocListID))
      attached.insert(row.miDocListID);
    else
      missing = true;
  }
  if (attached.empty()) {
    oErrorWarn(kMsgNoneAttached);
    return;
  }
  if (missing && iAskFromWorker(kAskYesNo, kMsgSomeAttached, L"", L"", L"", L"") != IDYES) return;
  WarnNotBuiltYet("CTocCtrl::RemoveDocAttachments");
  std::vector<CDocum*> marked;
  if (mpList->oGetSelected(marked)) mpList->OnSelChange(marked);
}

void CDocumListCmd::Publish() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  std::vector<std::int32_t> ids;
  if (!oCollectPublishIds(rows, ids)) return;
  WarnNotBuiltYet("CDlgTocPublish");
}

void CDocumListCmd::DataModuleView() {
  SFileRefList* docRefs = nullptr;
  SFileRefList* graphicRefs = nullptr;
  SIdIntListList* idNames = nullptr;
  if (!oCollectExportRefs(0, docRefs, graphicRefs, idNames)) return;
  bool useChanged = false;
  if (oAskUseCheckedOut(kMsgPreviewChanged, vFileRefIds(docRefs), {}, useChanged))
    WarnNotBuiltYet("SFileSet::ShowPreview");
  RpcFreeValue(docRefs);
  RpcFreeValue(graphicRefs);
  RpcFreeValue(idNames);
}

void CDocumListCmd::NewGraphicWithICN() {
  CDocumAction row;
  if (mpList == nullptr || !mpList->oGetFirstSelectedAction(row)) return;
  std::wstring name;
  if (!oAskNewIcnName(row.msFileName, name)) return;
  oImportEmptyGraphic(name, [](const std::wstring& folder, const std::wstring& fileName) {
    ImportNewGraphicFile(folder, fileName);
    return true;
  });
}
