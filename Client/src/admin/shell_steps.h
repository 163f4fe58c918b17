// The client services the project administration calls in other families:
// the TOC editor's save question, the view's project steps, the recent
// projects, the local cache and the combo toolbar.
#pragma once

#include <string>

namespace admin_steps {

// Lets the TOC editor save its pending changes (with Cancel); false when the user cancelled.
bool oTocSaveModified();
void OpenProject();
void CloseProject();
void UpdateProjectState();
void RefreshProjectViews();
void MruSetName(int projectId, const std::wstring& name);
void MruRemoveProject(int projectId);
// Gives the local cache the open project's new name and loads its index again.
void CacheRenameProject(const std::wstring& name);
void UpdateComboToolBar();

}  // namespace admin_steps
