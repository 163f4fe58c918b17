#include "admin/shell_steps.h"

#include "quillon/shell/not_built.h"
#include "quillon/toc/toc_ctrl.h"

namespace admin_steps {

bool oTocSaveModified() { return quillon::gpTocCtrl == nullptr || quillon::gpTocCtrl->oSaveModified(true); }
void OpenProject() { WarnNotBuiltYet("OpenProject"); }
void CloseProject() { WarnNotBuiltYet("CloseProject"); }
void UpdateProjectState() { WarnNotBuiltYet("UpdateProjectState"); }
void RefreshProjectViews() { WarnNotBuiltYet("RefreshProjectViews"); }
void MruSetName(int, const std::wstring&) { WarnNotBuiltYet("CMruProjects::SetName"); }
void MruRemoveProject(int) { WarnNotBuiltYet("CMruProjects::RemoveProject"); }
void CacheRenameProject(const std::wstring&) { WarnNotBuiltYet("CLocalCache::SetProjectName"); }
void UpdateComboToolBar() { WarnNotBuiltYet("CComboListToolBar::UpdateButtons"); }

}  // namespace admin_steps
