// The document-list action worker: its frame and the actions that make one
// server call per row.
#include "quillon/operations/thread_doc_list_action.h"

#include <QFileDialog>

#include <exception>

#include "fenestra/wnd.h"
#include "fundel/exception.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/operations/dmrl_export_action.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/folder_calls.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/ui_thread.h"
#include "quillon/base/worker_reports.h"
#include "quillon/base/tool_texts.h"

namespace {

// Carries out one action on the marked rows of a document list and reports its progress to the
// frame. oCollectRows fetches the rows first; uRun then dispatches through RunAction, and the
// actions listed in kRowActions share the loop in RunRows. What the list has to refresh is
// gathered as bits and ids in its CListUpdates while the rows run, and the list is reported to the
// frame afterwards. uRun deletes the worker, so it must live on the heap and nobody may use it
// afterwards.
FnStartStackVersions gpfnStartStackVersions = nullptr;

struct SRowAction {
  eDocListAction meAction;
  DWORD muTextId;          // 0: the text of the status value
  std::uint32_t muBits;    // per successful row
  bool mbClearSelect;      // the list's ids to select are emptied first
  bool mbMainDocuments;    // report 16 also for the main documents list
};

constexpr std::uint32_t kStackBits = list_update::kVersions | list_update::kRefsOldGraphics | list_update::kRefill;
constexpr std::uint32_t kQualityBits = list_update::kDocumentRefs | list_update::kRefillAll;
constexpr std::uint32_t kStatusBits = list_update::kGraphicFolderTree | list_update::kRefill;
constexpr std::uint32_t kRowsChanged = list_update::kRefillAll, kRefillMarked = list_update::kRefill;
// Unlock: the locked bit cleared.
constexpr std::uint32_t kUnlockBits = CThreadDocListAction::kClearStatusBits | CDocum::kLocked;
// RunRows is driven by this table. An action listed here without a case of its own there goes to
// oSetProperty, which sends the enum value as the request's type, so for those the number matters.
// Update slaves and next issue have no bits here because theirs are added once after the loop.
constexpr SRowAction kRowActions[] = {
    {kActionUpdateSlaves, 50459, 0, false, false},      {kActionNextIssue, 50515, 0, true, false},
    {kActionStack, 50654, kStackBits, false, false},    {kActionUnstack, 50656, kStackBits, false, false},
    {kActionSetQA, 50752, kQualityBits, true, false},   {kActionUpdateGraphicRefs, 50776, kRefillMarked, false, true},
    {kActionIssueDate, 50672, kRowsChanged, true, true}, {kActionStatusBits, 0, kStatusBits, false, false},
    {kActionIssueNumber, 50673, kRowsChanged, true, true}, {kActionInWork, 50943, kRowsChanged, true, true},
    {kActionIssueType, 50901, kRowsChanged, true, true}, {kActionRfu, 50779, kRowsChanged, true, true},
    {kActionRemarks, 50891, kRowsChanged, true, true},  {kActionFillRefs, 50777, kRowsChanged, true, true},
};

const SRowAction* pFindRowAction(eDocListAction action) {
  for (const SRowAction& row : kRowActions)
    if (row.meAction == action) return &row;
  return nullptr;
}

}  // namespace

void ReportListUpdates(IDocActionList* list) {
  if (list != nullptr) ReportToFrame(kReportListUpdates, list);
}

bool CThreadDocListAction::oCollectRows() { return mpList != nullptr && mpList->oGetSelectedActions(mvRows); }

void CThreadDocListAction::CollectFileIDs() {
  // Appends the ids of the rows already collected, so it needs oCollectRows first, and a second
  // call would enter them twice.
  for (const CDocumAction& row : mvRows) mviFileIDs.push_back(row.miFileID);
}

DWORD CThreadDocListAction::uRun() {
  try {
    RunAction();
  } catch (const CVXExceptionW& failure) {
    ReportToFrame(kReportErrorLine, failure.sGetMsg(static_cast<DWORD>(rSession().miLanguage)));
    // The exception may have skipped the action's own closing report, so the progress is closed
    // here.
    ReportToFrame(kReportCloseProgress, nullptr);
  } catch (...) {
    // Any other exception would end the process; it is reported like the
    // module's other general errors and the worker ends as usual.
    ReportToFrame(kReportErrorLine, sOperationText(quillon_msg::kGeneralErrorModule, kOperationsModule));
    ReportToFrame(kReportCloseProgress, nullptr);
    ReportListUpdates(mpList);
  }
  delete this;
  return 0;
}

void CThreadDocListAction::RunAction() {
  switch (meAction) {
    case kActionDelete: return Remove(0);
    case kActionDeactivate: return Remove(1);
    case kActionReactivate: return ReactivateRows();
    case kActionCheckIn: return CheckIn(false);
    case kActionTempCheckIn: return CheckIn(true);
    case kActionCheckOut: return CheckOutRows();
    case kActionUndoCheckOut: return UndoCheckOutRows();
    case kActionWriteCache: return WriteCache();
    case kActionWriteDmrl: return WriteDmrl();
    default:
      // The check keeps RunRows from dereferencing a null table row; an action known neither here
      // nor in the table does nothing.
      if (pFindRowAction(meAction) != nullptr) RunRows();
  }
}

std::wstring CThreadDocListAction::sStatusActionText() const {
  // The first match decides, in the order locked, released, invalid. With the locked and clear
  // bits set the text is the unlock one, even if released is set as well; a value with none of the
  // three bits gives an empty text.
  const bool clear = (muValue & CDocum::kClearStatusBits) != 0;
  if (muValue & CDocum::kLocked) return sOperationText(clear ? quillon_msg::kUnlockDocument : quillon_msg::kLockDocument);
  for (std::uint32_t bit : {std::uint32_t(CDocum::kReleased), std::uint32_t(CDocum::kInvalid)})
    if (muValue & bit) return sOperationText(clear ? quillon_msg::kUnsetStatusDocument : quillon_msg::kSetStatusDocument, sGetStatusText(bit));
  return {};
}

void CThreadDocListAction::RunRows() {
  const SRowAction& spec = *pFindRowAction(meAction);
  // Relies on the order of the enum: for kActionIssueDate and those after it the step count is
  // sent after the bar restart and the main text, for the earlier ones before.
  const bool late = meAction >= kActionIssueDate;
  const std::wstring text = spec.muTextId != 0 ? sOperationText(spec.muTextId) : sStatusActionText();
  CListUpdates* updates = mpList != nullptr ? &mpList->rUpdates() : nullptr;
  CListUpdates* mainDocs = mpMainDocuments != nullptr ? &mpMainDocuments->rUpdates() : nullptr;
  if (spec.mbClearSelect && updates != nullptr) updates->ClearSelectIDs();
  if (meAction == kActionUpdateGraphicRefs && mainDocs != nullptr) mainDocs->ClearSelectIDs();
  if (!late) ReportStepCount(mvRows.size());
  ReportToFrame(kReportRestartBar, nullptr);
  ReportToFrame(kReportMainText, text);
  if (late) ReportStepCount(mvRows.size());

  std::uint32_t bits = spec.muBits;
  // Both bits, clear and locked, must be set for this to be an unlock; in a versions list it then
  // refreshes the document folder tree in addition.
  if (meAction == kActionStatusBits && (muValue & kUnlockBits) == kUnlockBits && mpList != nullptr &&
      mpList->iGetListKind() == eDocListVersions)
    bits = kStatusBits | list_update::kDocFolderTree;
  bool anySucceeded = false, anyFailed = false;
  for (CDocumAction& row : mvRows) {
    ReportToFrame(kReportNextStep, row.msFileName);
    // The row's own methods put the ids to select into this list, so it has to be set before the
    // action.
    row.mpActionList = mpList;
    bool ok = false;
    switch (meAction) {
      case kActionUpdateSlaves: ok = row.oUpdateSlaves(); break;
      case kActionNextIssue: ok = row.oCreateNextIssue(); break;
      case kActionStack: ok = row.oStack(); break;
      case kActionUnstack: ok = row.oUnstack(); break;
      case kActionSetQA: ok = row.oSetQA(miNumber1, miNumber2); break;
      case kActionUpdateGraphicRefs: ok = row.oUpdateGraphicRefs(mainDocs); break;
      case kActionIssueDate: ok = row.oSetIssueDate(mdDate); break;
      case kActionStatusBits: ok = row.oSetStatusBits(muValue); break;
      case kActionFillRefs: ok = row.oFillRefs(); break;
      default: ok = row.oSetProperty(msText, meAction); break;
    }
    (ok ? anySucceeded : anyFailed) = true;
    if (ok && updates != nullptr && bits != 0) updates->AddBits(bits);
    if (ok && meAction == kActionUpdateGraphicRefs && mainDocs != nullptr) mainDocs->AddBits(kRowsChanged);
    // Cancel takes effect between rows: the call just made is complete and its bits are kept.
    if (oReportCancelled()) break;
  }
  // One success among the rows is enough, even when others failed or the user cancelled.
  if ((meAction == kActionUpdateSlaves || meAction == kActionNextIssue) && anySucceeded) {
    if (updates != nullptr) updates->AddBits(meAction == kActionUpdateSlaves ? kRefillMarked : kQualityBits);
    CheckFolder();
  }
  ReportToFrame(kReportCloseProgress, nullptr);
  // A non-null updates means that mpList is set too, which the calls on mpList in this condition
  // rely on.
  if (meAction == kActionStatusBits && mvRows.size() == 1 && updates != nullptr &&
      (mpList->iGetListKind() == eDocListDocuments || mpList->iGetListKind() == eDocListGraphics))
    updates->AddBits(list_update::kVersions);
  ReportListUpdates(mpList);
  // When both pointers name the same list, the report above has covered it.
  if (spec.mbMainDocuments && mpMainDocuments != nullptr && mpMainDocuments != mpList)
    ReportListUpdates(mpMainDocuments);
  if (meAction == kActionNextIssue && !anyFailed && mpList != nullptr && mpList->iGetListKind() == eDocListGraphics &&
      iAskFromWorker(ask_kind::kYesNo, 0, quillon_msg::kShallCreatedNextIssuesStacked, L"", L"", L"", L"") == IDYES && gpfnStartStackVersions != nullptr)
    gpfnStartStackVersions(mpList);
}

void SetStackVersionsStart(FnStartStackVersions start) { gpfnStartStackVersions = start; }

// Moves the list to another folder when the server resolves the shown one to a different id:
// folder 12 answered with 15 gives SetFolderID(15) and the folder-select bit, 12 answered with 12
// changes nothing. A failed call leaves the list where it is.
void CThreadDocListAction::CheckFolder() {
  std::int32_t folder = 0;
  if (mpList == nullptr || !mpList->oGetShownFolder(folder)) return;
  const bool documents = mpList->iGetListKind() == eDocListDocuments;
  std::int32_t shown = folder;
  if (!oRpcResolveFolder(rSession(), documents, folder, shown) || shown == folder) return;
  mpList->SetFolderID(shown);
  mpList->rUpdates().AddBits(list_update::uFolderSelect(documents));
}

// The marked modules' DMRL rows into a workbook the user names in a save
// dialog (on the user-interface thread); Cancel ends with report 2 alone.
void CThreadDocListAction::WriteDmrl() {
  CollectFileIDs();
  bool chosen = false;
  const auto chooseFile = [&chosen](DWORD titleId, DWORD filterId, std::wstring& path) {
    // The lambda writes path and chosen by reference and chosen is read right below, so this call
    // has to return after the dialog has closed.
    RunOnUserInterfaceThread([&] {
      QFileDialog dialog(nullptr, qsToolText(titleId), QString(), qsNameFilter(sToolText(filterId)));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        path = dialog.selectedFiles().front().toStdWString();
        chosen = true;
      }
    });
    if (chosen) ReportToFrame(kReportRestartBar, nullptr);
    return chosen;
  };
  quillon::oWriteDmrl(std::vector<int>(mviFileIDs.begin(), mviFileIDs.end()), chooseFile);
  ReportToFrame(kReportCloseProgress, nullptr);
  // chosen is still false when the callback was not called or the user cancelled, and then the
  // list gets no update report.
  if (chosen) ReportListUpdates(mpList);
}
