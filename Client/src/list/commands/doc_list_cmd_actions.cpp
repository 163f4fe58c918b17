// The commands that start a document-list action: the shared steps, the
// status bits with their questions, delete, undo of the check-out and the
// text properties.
#include <QWidget>

#include <algorithm>

#include "doc_list_cmd_steps.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/wait_cursor.h"
#include "fundel/numbers.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/ui_thread.h"
#include "quillon/cache/local_cache.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/thread_doc_list_action.h"

namespace {
}  // namespace

// The caller owns the new worker until LaunchWorker hands it on; each path that gives up before
// that must delete it.
CThreadDocListAction* pNewDocListWorker(IDocActionList* list, eDocListAction action) {
  auto* worker = new CThreadDocListAction(list, action);
  IListPanes& panes = rGetListPanes();
  worker->mpMainDocuments = panes.pMainList(true);
  worker->mpMainGraphics = panes.pMainList(false);
  return worker;
}

// Reads the marked rows into the worker and asks the question, if there is one, with the row
// count. On false the worker is already deleted and the caller's pointer set to null, so the
// caller only has to return.
bool oCollectAndAsk(CThreadDocListAction*& worker, DWORD question) {
  const bool any = worker->oCollectRows();
  // Writing the DMRL goes on with no rows, so code after this step may rely on at least one row
  // only for other actions.
  if (!any && worker->meAction != kActionWriteDmrl) {
    delete worker;
    worker = nullptr;
    return false;
  }
  if (question != 0 && rDocListCmdUI().iAsk(question, sGetStr64W(worker->mvRows.size())) != IDYES) {
    delete worker;
    worker = nullptr;
    return false;
  }
  return true;
}

void LaunchWorker(CThreadDocListAction* worker, const SProgressRequest& progress) {
  // The progress window opens before the worker starts, so it is there for the first report. Title
  // 0 means no window.
  if (progress.muTitleId != 0) rDocListCmdUI().OpenProgress(progress);
  rDocListCmdUI().StartWorker(worker);
}

void LaunchWorker(CThreadDocListAction* worker, DWORD progressTitle) {
  SProgressRequest progress;
  progress.muTitleId = progressTitle;
  LaunchWorker(worker, progress);
}

bool CDocumListCmd::oStartAction(CThreadDocListAction* worker, DWORD question, DWORD progressTitle) {
  if (!oCollectAndAsk(worker, question)) return false;
  LaunchWorker(worker, progressTitle);
  return true;
}

namespace {

bool oStart(CDocumListCmd& cmd, eDocListAction action, DWORD question, DWORD title) {
  return cmd.oStartAction(pNewDocListWorker(cmd.mpList, action), question, title);
}

}  // namespace

void CDocumListCmd::CheckIn(bool bTemporary) { oStart(*this, bTemporary ? kActionTempCheckIn : kActionCheckIn, 0, 0); }
void CDocumListCmd::CheckOut() { oStart(*this, kActionCheckOut, 0, 0); }
void CDocumListCmd::CreateNextIssue() { oStart(*this, kActionNextIssue, 0, 50514); }
void CDocumListCmd::UpdateSlaves() { oStart(*this, kActionUpdateSlaves, 0, 50458); }
void CDocumListCmd::UnstackVersions() { oStart(*this, kActionUnstack, 0, 50655); }
void CDocumListCmd::WriteCache() { oStart(*this, kActionWriteCache, 0, 50565); }
void CDocumListCmd::FillREFS() { oStart(*this, kActionFillRefs, 0, quillon_msg::kChangeAttributeS1000d); }
void CDocumListCmd::UpdateReferencedGraphics() { oStart(*this, kActionUpdateGraphicRefs, 0, 50775); }
// The action starts whether or not rows are marked.
void CDocumListCmd::WriteDMRL() { oStart(*this, kActionWriteDmrl, 0, 50868); }

void CDocumListCmd::Reactivate() {
  CThreadDocListAction* worker = pNewDocListWorker(mpList, kActionReactivate);
  if (!oCollectAndAsk(worker, 0)) return;
  // Filled in by hand because the short form sets only the title, while here cancelling is ruled
  // out and the window gets an owner.
  SProgressRequest progress;
  progress.muTitleId = 39083;
  progress.mbCancelAllowed = false;
  progress.mpOwner = mpList != nullptr ? mpList->pWidget()->window() : nullptr;
  LaunchWorker(worker, progress);
}

void CDocumListCmd::StackVersions() { StartStackVersions(mpList); }

void StartStackVersions(IDocActionList* list) {
  // The worker of a next issue calls this too: the rows are read on the
  // user-interface thread, and the progress window goes through the reports.
  RunOnUserInterfaceThread([list] {
    // Runs inside the posted step, so the list must still exist when the user-interface thread
    // gets to it.
    CThreadDocListAction* worker = pNewDocListWorker(list, kActionStack);
    if (!oCollectAndAsk(worker, 0)) return;
    SProgressRequest progress;
    progress.muTitleId = 50653;
    LaunchWorker(worker, progress);
  });
}

void CDocumListCmd::SetStatusBits(std::uint32_t value, DWORD question, DWORD title) {
  CThreadDocListAction* worker = pNewDocListWorker(mpList, kActionStatusBits);
  // The value must be in place before the start, since the worker may run as soon as it is
  // launched.
  worker->muValue = value;
  oStartAction(worker, question, title);
}

void CDocumListCmd::Lock() { SetStatusBits(CDocum::kLocked, oIsDocuments() ? 50391 : 50392, 50512); }
void CDocumListCmd::Unlock() {
  // The added flag turns the same action round: the named bits are cleared instead of set.
  SetStatusBits(CThreadDocListAction::kClearStatusBits | CDocum::kLocked, oIsDocuments() ? 50407 : 50408, 50518);
}

void CDocumListCmd::ChangeStatus() {
  CDocum* first = nullptr;
  if (mpList == nullptr || !mpList->oGetFirstSelected(first)) return;
  DWORD status = 0;
  // The dialog starts from the status of the first marked row, but the chosen status is applied to
  // all collected rows.
  if (!rDocListCmdUI().oChooseStatus(first->muStatus, status)) return;
  SetStatusBits(status, 50400, 50516);
}

void CDocumListCmd::Delete(bool bDeactivate) {
  const bool documents = oIsDocuments();
  DWORD question = 0;
  if (iListKind() == eDocListVersions)
    question = documents ? 50361 : 50372;
  else if (bDeactivate)
    question = documents ? 50354 : 50355;
  else
    question = documents ? 50360 : 50370;
  // In the versions list a deactivation becomes a real deletion, matching the question chosen
  // above.
  const bool deactivate = bDeactivate && iListKind() != eDocListVersions;
  // The worker opens its own progress window.
  oStart(*this, deactivate ? kActionDeactivate : kActionDelete, question, 0);
}

// Asks up to two questions before the worker starts: one about the number of rows or a changed
// local copy, then one about check-outs by other users. A No to the first skips the second.
void CDocumListCmd::UndoCheckOut() {
  CShellWaitCursor wait;
  CThreadDocListAction* worker = pNewDocListWorker(mpList, kActionUndoCheckOut);
  if (!oCollectAndAsk(worker, 0)) return;
  IDocListCmdUI& ui = rDocListCmdUI();
  const auto& rows = worker->mvRows;
  bool goOn = true;
  if (rows.size() > 1) {
    goOn = ui.iAsk(quillon_msg::kReallyWantUndoCheckOutPossible, sGetStr64W(rows.size())) == IDYES;
  } else {
    // There is exactly one row here, since oCollectAndAsk has already turned away an empty
    // selection.
    const CDocumAction& row = rows.front();
    bool changed = false;
    {
      // The guard lives only in this block, so the cache is not locked while the question below
      // waits for an answer.
      auto lock = gLocalCache.Guard();
      changed = gLocalCache.oIsLocalCopyChanged(row.moIsDocument, row.msFileName, static_cast<DWORD>(row.miFileID),
                                                static_cast<DWORD>(row.miLanguage));
    }
    if (changed) goOn = ui.iAsk(quillon_msg::kReallyWantUndoCheckOut) == IDYES;
  }
  // Only the list of checked-out files is tested for rows held by another user; one such row is
  // enough to ask.
  if (goOn && iListKind() == eDocListCheckedOut) {
    const auto foreign = std::find_if(rows.begin(), rows.end(), [](const CDocumAction& row) {
      return row.miCheckedOut != 0 && row.miCheckOutUser != rSession().miUserId;
    });
    // Here anything but No continues, whereas the earlier questions need a Yes.
    if (foreign != rows.end()) goOn = ui.iAsk(quillon_msg::kUsersChangesObjectsLostAction) != IDNO;
  }
  if (!goOn) {
    // The rows belong to the worker, so it may be deleted only after the last look at them.
    delete worker;
    return;
  }
  LaunchWorker(worker, 0);
}

void CDocumListCmd::ChangeTextProperty(eDocListAction action, DWORD title, DWORD prompt, DWORD help, FnTextTest test) {
  CThreadDocListAction* worker = pNewDocListWorker(mpList, action);
  if (!oCollectAndAsk(worker, 0)) return;
  std::wstring text;
  // The input is asked for once and applies to all rows; cancelling it ends the worker before
  // anything has started.
  if (!rDocListCmdUI().oInputText(title, prompt, help, test, text)) {
    delete worker;
    return;
  }
  worker->msText = text;
  LaunchWorker(worker, quillon_msg::kChangeAttributeS1000d);
}
