// What the main view's families offer besides their handler rows
// (command_handlers.h). User-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "quillon/shell/view_operations.h"

class IMainView;

// The folder the cache-folder command opens: root, project, language code;
// false (with 39038) when the project name is not one plain folder name.
bool oGetCacheFolder(const std::wstring& root, const std::wstring& project, int language, std::wstring& folder);

// 32772 (also the cache page of the settings): asks 50358, then releases the
// vanished check-outs of the open project and clears the cache.
void ClearProjectCache(IViewOperations& operations);

// Closes the open project and runs the Project menu's Open, which lets the
// user choose another project.
void ChooseProjectInstead(IMainView& view);
