// The property changes of the marked files: each starts its action after
// its dialog with the dialog's result.
#include <memory>
#include <type_traits>

#include "fundel/date_formats.h"
#include "quillon/dialogs/dlg_file_issue_props.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/operations/doc_list_cmd.h"
#include "quillon/shell/not_built.h"

namespace {

constexpr DWORD kMsgChangeAttribute = 50552;

// The worker of an action over the list; null (with a warning) while the
// list cannot yet be handed to a worker.
template <class TList>
std::unique_ptr<CThreadDocListAction> pNewWorker(TList* list, eDocListAction action) {
  if constexpr (std::is_convertible_v<TList*, IDocActionList*>) {
    return std::make_unique<CThreadDocListAction>(list, action);
  } else {
    WarnNotBuiltYet("CDocumListCtrl as the list of a worker");
    return nullptr;
  }
}

// The marked rows' file ids; empty when none is marked.
std::vector<std::int32_t> vMarkedIds(const CDocumListCtrl* list) {
  std::vector<std::int32_t> ids;
  if (list != nullptr) list->oGetSelectedIDs(ids);
  return ids;
}

}  // namespace

void CDocumListCmd::ChangeINWORK() {
  const std::vector<std::int32_t> ids = vMarkedIds(mpList);
  if (ids.empty()) return;
  CDlgFileINWORKChange dialog;
  if (dialog.DoModal() != IDOK) return;
  auto worker = pNewWorker(mpList, kActionInWork);
  if (!worker) return;
  worker->msText = dialog.rsResult();
  oStartAction(worker.release(), 0, kMsgChangeAttribute);
}

void CDocumListCmd::ChangeISSNO() {
  const std::vector<std::int32_t> ids = vMarkedIds(mpList);
  if (ids.empty()) return;
  CDlgFileISSNOChange dialog;
  if (dialog.DoModal() != IDOK) return;
  auto worker = pNewWorker(mpList, kActionIssueNumber);
  if (!worker) return;
  worker->msText = dialog.rsResult();
  oStartAction(worker.release(), 0, kMsgChangeAttribute);
}

void CDocumListCmd::ChangeISSDATE() {
  const std::vector<std::int32_t> ids = vMarkedIds(mpList);
  if (ids.empty()) return;
  CDlgFileISSDATEChange dialog;
  if (dialog.DoModal() != IDOK) return;
  auto worker = pNewWorker(mpList, kActionIssueDate);
  if (!worker) return;
  worker->mdDate = dGetDateTimeUTC(dialog.msDate);
  oStartAction(worker.release(), 0, kMsgChangeAttribute);
}

void CDocumListCmd::ChangeISSTYPE() {
  const std::vector<std::int32_t> ids = vMarkedIds(mpList);
  if (ids.empty()) return;
  CDlgFileISSTYPEChange dialog(oIsDocuments(), ids);
  // Confirmed without a word counts as Cancel.
  if (dialog.DoModal() != IDOK || dialog.iGetChosen() < 0) return;
  auto worker = pNewWorker(mpList, kActionIssueType);
  if (!worker) return;
  worker->msText = dialog.sGetChosenWord();
  oStartAction(worker.release(), 0, kMsgChangeAttribute);
}

void CDocumListCmd::ChangeQA() {
  const std::vector<std::int32_t> ids = vMarkedIds(mpList);
  if (ids.empty()) return;
  CDlgFileQAChange dialog(oIsDocuments(), ids);
  if (dialog.DoModal() != IDOK) return;
  auto worker = pNewWorker(mpList, kActionSetQA);
  if (!worker) return;
  worker->miNumber1 = dialog.iGetLevel();
  worker->miNumber2 = dialog.iGetType();
  oStartAction(worker.release(), 0, kMsgChangeAttribute);
}
