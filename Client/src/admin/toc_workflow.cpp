// The TOC administration's workflow buttons.
#include "quillon/admin/toc_workflow.h"

#include "quillon/admin/dlg_wf_history.h"
#include "quillon/admin/dlg_wf_todo.h"

// The result is the dialog's own change flag, not the button that closed it.
bool oShowTocWfTodo(const std::vector<std::uint32_t>& tocIds, CWnd* parent) {
  CDlgWfTodo dialog(parent);
  dialog.SetObjects(tocIds, 4);
  dialog.DoModal();
  return dialog.moChanged;
}

void ShowTocWfHistory(const std::vector<std::uint32_t>& tocIds, CWnd* parent) {
  // The dialog is modal, so tocIds needs to live only until this call returns.
  CDlgWfHistory dialog(parent);
  dialog.SetObjects(tocIds, 4);
  dialog.DoModal();
}
