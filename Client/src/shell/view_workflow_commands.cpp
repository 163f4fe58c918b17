// The workflow menu: export, import and removal of the project's workflow as
// XPDL text, and the three workflow dialogs. The client knows whether the
// project has a workflow by a bit of option word 1, set after an import and
// cleared after a removal.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "fenestra/messages.h"
#include "fundel/encodings.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "quillon/admin/dlg_wf_act_overview.h"
#include "quillon/admin/dlg_wf_history.h"
#include "quillon/admin/dlg_wf_todo.h"
#include "quillon/base/globals.h"
#include "quillon/base/main_view.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/workflow_calls.h"
#include "quillon/shell/command_handlers.h"
#include "quillon/shell/view_operations.h"
#include "quillon/shell/zeran_view.h"

namespace {

using C = eCommand;
using S = eHandlerStep;

constexpr std::int32_t kWorkflowPresent = 0x10;

bool oHasWorkflow() { return (rOpenProject().miOptions1 & kWorkflowPresent) != 0; }

void Export(CZeranView&, IViewOperations& operations, const SCommandCall&) {
  if (!oHasWorkflow() && iErrorOKCancel(quillon_msg::kProjectNoWorkflowExportContain) != IDOK) return;
  std::wstring path;
  if (!operations.oChooseFile(true, quillon_msg::kWorkflowExport, quillon_msg::kWorkflowDefinitionFilesXpdlXpdl, L"xpdl", path)) return;
  wchar_t* xpdl = nullptr;
  if (!oRpcExportWorkflow(rSession(), 0, xpdl)) return;
  const std::unique_ptr<wchar_t, decltype(&std::free)> owned(xpdl, &std::free);
  try {
    WriteFileEncoding(std::wstring(xpdl ? xpdl : L""), path.c_str(), eEncodingUTF8, false);
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
  }
}

// Sends the text; false when the call failed. missing: users or groups of
// the text are not in the project (nothing was imported).
bool oSend(const std::wstring& xpdl, bool newWorkflow, bool& missing) {
  missing = false;
  return oRpcImportWorkflow(rSession(), xpdl.c_str(), newWorkflow, missing);
}

void Import(CZeranView& view, IViewOperations& operations, const SCommandCall&) {
  if (oHasWorkflow() && iErrorAsk(quillon_msg::kProjectWorkflowDoReallyWant) != IDYES) return;
  std::wstring path;
  if (!operations.oChooseFile(false, quillon_msg::kWorkflowImport, quillon_msg::kWorkflowDefinitionFilesXpdlXpdl, L"xpdl", path)) return;
  // An unreadable file is not sent as an empty workflow.
  if (!std::ifstream(std::filesystem::path(path)).good()) {
    oErrorMsg(fundel_msg::kFileNotFound, path);
    return;
  }
  std::wstring xpdl = sFromEncoding(path.c_str());
  const bool newWorkflow = !oHasWorkflow();
  bool missing = false;
  if (!oSend(xpdl, newWorkflow, missing)) return;
  if (missing) {
    if (iErrorInfoOKCancel(quillon_msg::kOneMoreUsersUsergroupsWorkflow) != IDOK) return;
    if (!operations.oEditWorkflow(xpdl)) return;
    if (!oSend(xpdl, newWorkflow, missing)) return;
    if (missing) {
      oErrorInfo(quillon_msg::kWorkflowCouldNotAdaptedProject, L"");
      return;
    }
  }
  gProject.miOptions1 |= kWorkflowPresent;
  view.RefreshProjectViews(false);
}

void Remove(CZeranView& view, IViewOperations&, const SCommandCall&) {
  if (iErrorAsk(quillon_msg::kReallyWantRemoveWorkflowFrom) != IDYES) return;
  const int history = iErrorAskCancel(quillon_msg::kAlsoWantRemoveHistoryDeleted);
  if (history == IDCANCEL) return;
  if (!oRpcRemoveWorkflow(rSession(), history == IDYES)) return;
  gProject.miOptions1 &= ~kWorkflowPresent;
  view.RefreshProjectViews(false);
}

}  // namespace

namespace {

// A workflow dialog; the project's views refresh when it changed something.
template <class Dialog>
void OpenAndRefreshAfterChange() {
  Dialog dialog(nullptr);
  dialog.DoModal();
  if (dialog.moChanged && pMainView()) pMainView()->RefreshProjectViews(false);
}

}  // namespace

void OpenActivitiesDialog() { OpenAndRefreshAfterChange<CDlgWfTodo>(); }

std::vector<SCommandHandler> vWorkflowCommandRows() {
  return {
      HandlerRow(C::kWorkflowExport, {OnView(Export)}),
      HandlerRow(C::kWorkflowImport, {OnView(Import)}),
      HandlerRow(C::kRemove, {OnView(Remove)}),
      HandlerRow(C::kActivitiesOverview, {OnFrame(OpenAndRefreshAfterChange<CDlgWfActOverview>)}),
      HandlerRow(C::kWorkflowOpenActivities, S::kSaveFirst, {OnFrame(OpenActivitiesDialog)}),
      HandlerRow(C::kWorkflowHistory, S::kSaveFirst, {OnDialog<CDlgWfHistory>(nullptr)}),
  };
}
