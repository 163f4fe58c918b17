// The main view's command handlers by family; each answers false for a
// command that is not its own. They run on the user-interface thread.
#pragma once

#include <cstdint>
#include <climits>
#include <string>

#include "quillon/base/commands.h"
#include "quillon/base/frame_services.h"
#include "quillon/shell/view_operations.h"

class CZeranView;

// Commands on documents, lists and folders (routed to the active list, the
// TOC editor or the active folder tree). Chosen in the TOC editor, a command
// that also applies to a TOC entry acts on the selected entry's document.
bool oRunDocumentCommand(std::uint32_t id, IViewOperations& operations, eCommandPlace place = eCommandPlace::kFrame);
// How a command of the document table is routed: L the active list, LT the
// list or else the focused TOC editor, LTW as LT with a wait cursor, S the
// save question first, then the list, F the active folder tree.
enum class eRoute { kList, kListToc, kListTocWait, kSaveList };
// An argument that stands for the command id itself (the program ranges).
inline constexpr std::int64_t kRouteCommandId = INT64_MIN;
struct SDocumentRoute {
  eCommand meFirst, meLast;
  eRoute meRoute;
  eViewOperation meListOperation;
  std::int64_t miListArgument;
  eViewOperation meTocOperation;  // for LT and LTW
  std::int64_t miTocArgument;  // -1 the default program, 0 ask for one
};
// The row of a command; null when the table has none.
const SDocumentRoute* pFindDocumentRoute(std::uint32_t id);

// Project, administration, review and help commands.
bool oRunProjectCommand(CZeranView& view, std::uint32_t id, IViewOperations& operations);
// The TOC menu.
bool oRunTocCommand(std::uint32_t id, IViewOperations& operations);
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
