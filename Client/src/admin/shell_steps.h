// The client services the project administration calls whose owners are
// other families of the client still being built: each reports
// "<name>: not built yet" and returns the empty result.
#pragma once

#include <string>

namespace admin_steps {

// Saves the TOC editor's pending changes; false when the user cancelled.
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
