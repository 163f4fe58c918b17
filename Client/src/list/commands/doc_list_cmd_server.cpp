// The commands on marked rows that call the server directly: purging, the
// workflow steps, the referenced files, translation, language
// synchronisation, the TOC attachments and the entry of a document, publishing, the data module view and
// a new graphic from an ICN.
#include <map>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "fundel/message_ids.h"
#include "junctor/message_ids.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/worker_reports.h"
#include "quillon/cache/file_set.h"
#include "quillon/cache/local_cache.h"
#include "quillon/dialogs/dlg_file_new_icn.h"
#include "quillon/dialogs/dlg_file_purge.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/operations/direct_commands.h"
#include "quillon/operations/doc_export.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/call_context.h"
#include "quillon/server/file_calls.h"
#include "quillon/toc/preview_files.h"
#include "quillon/toc/pub_instructions.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/toc/toc_documents.h"
#include "quillon/operations/tool_functions.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

// A document translation refreshes document references and the document folder tree, a graphic one
// their graphic counterparts. Translate() picks one of the two by the list's family, so a bit
// added here for one family usually needs its partner below.
constexpr std::uint32_t kTranslateDocBits =
    list_update::kRowState | list_update::kDocumentRefs | list_update::kDocFolderTree;
constexpr std::uint32_t kTranslateGraphicBits =
    list_update::kRowState | list_update::kGraphicRefs | list_update::kGraphicFolderTree;
constexpr std::uint32_t kSyncDocBits = list_update::uVersionsAndTree(true);
constexpr std::uint32_t kSyncGraphicBits = list_update::uVersionsAndTree(false);

// The choice is filled only on OK. After Cancel the caller's structure is left as it was, and
// Purge() ends before a progress window is opened.
bool oAskPurge(bool documents, SPurgeChoice& choice) {
  quillon::CDlgFilePurge dialog(documents);
  if (dialog.DoModal() != IDOK) return false;
  choice.miLabelId = dialog.iGetLabelId();
  choice.mbSummarize = dialog.oGetSummarize();
  return true;
}

// The name of a new graphic from the ICN of the template file; false on an
// invalid ICN (reported) or Cancel.
bool oAskNewIcnName(const std::wstring& fileName, std::wstring& newName) {
  quillon::CDlgFileNewICN dialog(fileName);
  // The ICN is taken from the file name before the dialog is shown, so a name without a valid ICN
  // ends in the error message and the user never sees an empty dialog.
  if (!dialog.oSetFromFileName()) {
    oErrorMsg(junctor_msg::kFileNoValidICN, fileName);
    return false;
  }
  if (dialog.DoModal() != IDOK) return false;
  dialog.GetFileName(newName);
  return true;
}

// A file of the server's reference list as the lists mark it: in the open project.
CDocum ReferencedFile(const SReference& record) {
  // The generic number fields of the record get their meaning here: miNumber1 is the file id,
  // miNumber2 the language and miNumber3 the folder. The project comes from the session instead of
  // the record.
  CDocum file;
  file.miFileID = record.miNumber1;
  file.miLanguage = record.miNumber2;
  file.msFileName = rpcmain::sTextOf(record.mpwText);
  file.miFolderID = record.miNumber3;
  file.moIsCurrent = record.mbFlag1;
  file.moIsDeactivated = record.mbFlag2;
  file.miProjectID = rSession().miProjectId;
  return file;
}

// The check-out for translation of the document records' family.
bool oCheckOutForTranslation(bool documents, const std::vector<std::int32_t>& originalIds) {
  std::vector<int> ids(originalIds.begin(), originalIds.end());
  // The row stays empty on purpose. It only gives access to the check-out method, which gets the
  // family and the ids as arguments.
  CDocumAction row;
  return row.oCheckOutForTranslation(documents, ids);
}

}  // namespace

void CDocumListCmd::Purge() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  SPurgeChoice choice;
  if (!oAskPurge(oIsDocuments(), choice)) return;
  // The window is opened only after the user has confirmed, and from here to kReportCloseProgress
  // there is no return, so an opened window is closed again on every normal path.
  SProgressOpen open;
  open.msTitle = sOperationText(fundel_msg::kDelete);
  ReportToFrame(kReportOpenProgress, &open);
  ReportStepCount(rows.size());
  ReportToFrame(kReportRestartBar, nullptr);
  ReportToFrame(kReportMainText, sOperationText(oIsDocuments() ? quillon_msg::kDeletingDocument : quillon_msg::kDeletingGraphic));
  std::size_t purged = 0;
  // uPurgeRows does the work and returns the update bits, so the list refreshes what the purge
  // reports as touched and not a fixed set. The bits are queued first and then processed in one
  // go, after the progress window has closed.
  const std::uint32_t bits = uPurgeRows(rows, oIsDocuments(), choice, purged);
  ReportToFrame(kReportCloseProgress, nullptr);
  mpList->AddUpdate(bits);
  mpList->ProcessUpdates();
}

// Shared body of the five workflow commands below, which differ only in the activity and state
// they pass. Start and cancel pass activity 0, the other three pass -1. The bits returned by
// uWorkflowStep decide what is refreshed.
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
  // Marks go into the main list of the other family: documents lead to graphics and graphics to
  // documents. Its old selection is cleared before the server is asked, so no earlier marks remain
  // if the answer is empty or the call fails.
  if (CDocumListCtrl* target = rGetListPanes().pMainList(!documents)) target->DeselectAll();
  SIntList* idList = MakeRpcIntArray(std::vector<int>(ids.begin(), ids.end()));
  SReferenceList* references = nullptr;
  const bool ok = oRpcGetReferences(rSession(), rActiveLabel().miId, documents, idList, references);
  // The id array is needed only for the call and is freed before the result is tested, so the
  // early return on failure does not leak it.
  RpcFreeValue(idList);
  if (!ok) return;
  if (references == nullptr || references->miCount == 0)
    oErrorInfo(documents ? quillon_msg::kThereNoGraphicsWhichReferenced : quillon_msg::kThereNoDocumentsWhichReference);
  else if (CDocumListCtrl* target = rGetListPanes().pMainList(!documents)) {
    std::map<std::int32_t, CDocum> files;
    for (std::int32_t i = 0; i < references->miCount; ++i) {
      const SReference& record = references->pItems()[i];
      // emplace keeps the first record of an id and ignores later ones. Records with the ids 5, 5
      // and 9 therefore give two files.
      files.emplace(record.miNumber1, ReferencedFile(record));
    }
    std::map<std::int32_t, CDocum*> versions;
    // The second map holds pointers into the first. That works because std::map does not move its
    // nodes, and because files lives until MarkFileVersions has returned.
    for (auto& [id, file] : files) versions.emplace(id, &file);
    target->MarkFileVersions(versions, false);
  }
  RpcFreeValue(references);
}

void CDocumListCmd::Translate() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  // Only the rows that vLaggingFiles picks are checked out. When it finds none, the user gets a
  // message that fits the family and the server is not called.
  const std::vector<std::int32_t> lagging = vLaggingFiles(rows, oIsDocuments());
  if (lagging.empty()) {
    oErrorInfo(oIsDocuments() ? quillon_msg::kNoneSelectedDocumentsMustTranslated : quillon_msg::kNoneSelectedGraphicsMustTranslated);
    return;
  }
  if (oCheckOutForTranslation(oIsDocuments(), lagging))
    mpList->SetUpdate(oIsDocuments() ? kTranslateDocBits : kTranslateGraphicBits);
}

void CDocumListCmd::SynchronizeLanguages() {
  std::vector<CDocumAction> rows;
  // Synchronising works on a pair, so any other number of marked rows ends the command without a
  // message.
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows) || rows.size() != 2) return;
  SFileKey key{};
  std::int32_t number = 0;
  // ChooseSyncTarget decides which of the two rows is the target and fills key and number for the
  // server call. The family is read from the first row.
  ChooseSyncTarget(rows[0], rows[1], rows[0].moIsDocument, key, number);
  if (oRpcSyncLanguages(rSession(), key, number)) mpList->SetUpdate(oIsDocuments() ? kSyncDocBits : kSyncGraphicBits);
}

void CDocumListCmd::RemoveTocAttachments() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  IListPanes& panes = rGetListPanes();
  panes.ShowWaitCursor();
  // A set, because marked rows can share an original id, for example several versions of one
  // document. Such a document is then removed once.
  std::set<std::int32_t> attached;
  bool missing = false;
  for (const CDocumAction& row : rows) {
    if (panes.oTocHasEntry(row.miOriginalID))
      attached.insert(row.miOriginalID);
    else
      missing = true;
  }
  if (attached.empty()) {
    oErrorWarn(quillon_msg::kNoneMarkedDocumentsAttachedActive);
    return;
  }
  // With three marked documents of which two are attached, the user is asked first, and Yes
  // removes the two. Any other answer leaves the TOC unchanged. When all are attached there is no
  // question.
  if (missing && iAskFromWorker(ask_kind::kYesNo, quillon_msg::kNotAllMarkedDocumentsAttached, L"", L"", L"", L"") != IDYES) return;
  if (quillon::gpTocCtrl != nullptr) quillon::RemoveAttachmentsOf(quillon::gpTocCtrl->rEditor(), attached);
  std::vector<CDocum*> marked;
  // The selection itself has not changed, but it is announced again so that whatever depends on it
  // takes in the new attachment state. The rows are fetched anew because the removal may have
  // altered the list.
  if (mpList->oGetSelected(marked)) mpList->OnSelChange(marked);
}

void CDocumListCmd::MarkInToc() {
  CDocumAction row;
  if (mpList == nullptr || quillon::gpTocCtrl == nullptr || !mpList->oGetFirstSelectedAction(row)) return;
  quillon::CTocCtrl& toc = *quillon::gpTocCtrl;
  auto* entry = quillon::hFindDocEntry(toc.rEditor().pGetRoot(), row.miOriginalID);
  if (entry == nullptr) return;
  // The editor's selection is set even when the entry has no tree item. Only the visible part,
  // current item and scrolling, depends on one.
  toc.rEditor().Select(entry);
  if (QTreeWidgetItem* item = toc.pItemOf(entry)) {
    toc.setCurrentItem(item);
    toc.scrollToItem(item);
  }
}

void CDocumListCmd::Publish() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || !mpList->oGetSelectedActions(rows)) return;
  std::vector<std::int32_t> ids;
  if (!oCollectPublishIds(rows, ids)) return;
  // The dialog gets the address of the local id list, which stays valid because DoModal returns
  // before this method ends.
  quillon::CDlgTocPublish dialog(false, mpList->iGetListKind() == eDocListDocuments, &ids, nullptr);
  dialog.DoModal();
}

void CDocumListCmd::DataModuleView() {
  SFileRefList* docRefs = nullptr;
  SFileRefList* graphicRefs = nullptr;
  SIdIntListList* idNames = nullptr;
  if (!oCollectExportRefs(0, docRefs, graphicRefs, idNames)) return;
  bool useChanged = false;
  if (oAskUseCheckedOut(quillon_msg::kCheckedOutSelectedDocumentDo, vFileRefIds(docRefs), {}, useChanged)) {
    // The file set and the preview are built from the three lists, so they live in this inner
    // block and are gone before the lists are freed below. The lists are freed as well when the
    // user declines the question.
    SFileSet files(docRefs, graphicRefs, idNames);
    if (!files.mvDocuments.empty()) {
      quillon::CFileSetPreview preview(files, gLocalCache);
      PreviewModuleHTML(preview, useChanged);
    }
  }
  RpcFreeValue(docRefs);
  RpcFreeValue(graphicRefs);
  RpcFreeValue(idNames);
}

void CDocumListCmd::NewGraphicWithICN() {
  CDocumAction row;
  if (mpList == nullptr || !mpList->oGetFirstSelectedAction(row)) return;
  std::wstring name;
  // The first marked row serves as the template: its file name supplies the ICN that the dialog
  // starts from. Further marked rows are ignored.
  if (!oAskNewIcnName(row.msFileName, name)) return;
  oImportEmptyGraphic(name, [](const std::wstring& folder, const std::wstring& fileName) {
    ImportNewGraphicFile(folder, fileName);
    return true;
  });
}
