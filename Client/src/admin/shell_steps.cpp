/*
 * Forwards steps of the project administration to the main view, the table of contents editor, the
 * recent projects, the local cache and the combo toolbar. Views and controls that may not exist
 * are tested first, and their step is then skipped.
 */
#include "admin/shell_steps.h"

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "quillon/base/main_view.h"
#include "quillon/cache/local_cache.h"
#include "quillon/list/combo_list_ctrl.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/tools/mru_projects.h"

namespace admin_steps {

// Without an editor there is nothing to save, which counts as consent to go on.
bool oTocSaveModified() { return quillon::gpTocCtrl == nullptr || quillon::gpTocCtrl->oSaveModified(true); }
void OpenProject() {
  if (IMainView* view = pMainView()) view->OpenProject();
}
void CloseProject() {
  if (IMainView* view = pMainView()) view->CloseProject();
}
void UpdateProjectState() {
  if (IMainView* view = pMainView()) view->UpdateProjectState();
}
void RefreshProjectViews() {
  if (IMainView* view = pMainView()) view->RefreshProjectViews(false);
}
void MruSetName(int projectId, const std::wstring& name) {
  rGetMruProjects().SetName(static_cast<std::uint32_t>(projectId), name);
}
void MruRemoveProject(int projectId) { rGetMruProjects().DeleteProject(static_cast<std::uint32_t>(projectId)); }
void CacheRenameProject(const std::wstring& name) {
  // A failure of this type is shown to the user and ends here, so the caller carries on with its
  // rename.
  try {
    // If setting the name throws, the index is not loaded.
    gLocalCache.SetProjectName(name);
    gLocalCache.oLoad();
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
  }
}
void UpdateComboToolBar() {
  if (CComboListCtrl* references = pFrameReferences()) references->pGetToolBar()->UpdateButtons();
}

}  // namespace admin_steps
