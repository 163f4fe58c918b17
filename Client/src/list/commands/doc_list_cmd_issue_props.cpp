// The property changes of the marked files: each starts its action after
// its dialog with the dialog's result.
#include <memory>

#include "doc_list_cmd_steps.h"
#include "fundel/date_formats.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_issue_props.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/operations/thread_doc_list_action.h"

namespace {

// Shows the dialog that make builds from the marked rows' file ids; on OK,
// when fill takes the dialog's result into the worker, the action starts.
template <class FnMake, class FnFill>
void ChangeProperty(CDocumListCmd& cmd, eDocListAction action, FnMake make, FnFill fill) {
  std::vector<std::int32_t> ids;
  if (cmd.mpList == nullptr || !cmd.mpList->oGetSelectedIDs(ids)) return;
  auto dialog = make(ids);
  if (dialog->DoModal() != IDOK) return;
  std::unique_ptr<CThreadDocListAction> worker(pNewDocListWorker(cmd.mpList, action));
  if (!fill(*dialog, *worker)) return;
  cmd.oStartAction(worker.release(), 0, quillon_msg::kChangeAttributeS1000d);
}

template <class TDialog>
std::unique_ptr<TDialog> pPlain(const std::vector<std::int32_t>&) {
  return std::make_unique<TDialog>();
}

bool oTakeNumber(const CDlgFileNumberChange& dialog, CThreadDocListAction& worker) {
  worker.msText = dialog.rsResult();
  return true;
}

}  // namespace

void CDocumListCmd::ChangeINWORK() {
  ChangeProperty(*this, kActionInWork, pPlain<CDlgFileINWORKChange>, oTakeNumber);
}

void CDocumListCmd::ChangeISSNO() {
  ChangeProperty(*this, kActionIssueNumber, pPlain<CDlgFileISSNOChange>, oTakeNumber);
}

void CDocumListCmd::ChangeISSDATE() {
  ChangeProperty(*this, kActionIssueDate, pPlain<CDlgFileISSDATEChange>,
                 [](const CDlgFileISSDATEChange& dialog, CThreadDocListAction& worker) {
                   worker.mdDate = dGetDateTimeUTC(dialog.msDate);
                   return true;
                 });
}

void CDocumListCmd::ChangeISSTYPE() {
  const bool documents = oIsDocuments();
  ChangeProperty(
      *this, kActionIssueType,
      [documents](const std::vector<std::int32_t>& ids) { return std::make_unique<CDlgFileISSTYPEChange>(documents, ids); },
      [](const CDlgFileISSTYPEChange& dialog, CThreadDocListAction& worker) {
        // Confirmed without a word counts as Cancel.
        if (dialog.iGetChosen() < 0) return false;
        worker.msText = dialog.sGetChosenWord();
        return true;
      });
}

void CDocumListCmd::ChangeQA() {
  const bool documents = oIsDocuments();
  ChangeProperty(
      *this, kActionSetQA,
      [documents](const std::vector<std::int32_t>& ids) { return std::make_unique<CDlgFileQAChange>(documents, ids); },
      [](const CDlgFileQAChange& dialog, CThreadDocListAction& worker) {
        worker.miNumber1 = dialog.iGetLevel();
        worker.miNumber2 = dialog.iGetType();
        return true;
      });
}
