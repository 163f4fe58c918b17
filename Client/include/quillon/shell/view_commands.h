// The main view's command handlers by family that have no handler rows yet
// (command_handlers.h has the others); each answers false for a command
// that is not its own. They run on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "quillon/base/commands.h"
#include "quillon/base/frame_services.h"
#include "quillon/shell/view_operations.h"

class CZeranView;

// Project, administration, review and help commands.
bool oRunProjectCommand(CZeranView& view, std::uint32_t id, IViewOperations& operations);
// Projects, panes, properties key, refresh, DMRL reading, administration.
bool oRunMainCommand(CZeranView& view, std::uint32_t id, IViewOperations& operations);
// The workflow menu with the XPDL exchange.
bool oRunWorkflowCommand(CZeranView& view, std::uint32_t id, IViewOperations& operations);

// The folder the cache-folder command opens: root, project, language code;
// false (with 39038) when the project name is not one plain folder name.
bool oGetCacheFolder(const std::wstring& root, const std::wstring& project, int language, std::wstring& folder);

// 32772 (also the cache page of the settings): asks 50358, then releases the
// vanished check-outs of the open project and clears the cache.
void ClearProjectCache(IViewOperations& operations);
