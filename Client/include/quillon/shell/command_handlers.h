// The handler rows of the main view's commands: per command (or block of
// commands) the handler for each place it acts on and the step the view
// takes before it, so that a command goes from its menu entry to its
// handler in one row. The folder tree's, the document list's (with their
// TOC side) and the TOC editor's rows are here; the project, main and
// workflow families keep theirs beside their steps (view_commands.h).
// User-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "quillon/base/commands.h"
#include "quillon/base/frame_services.h"
#include "quillon/shell/command_handler_call.h"

class IViewOperations;

struct SPlaceHandler {
  eHandlerPlace mePlace;
  FnCommandHandler mfnRun;
};

struct SCommandHandler {
  eCommand meFirst, meLast;
  eHandlerStep meStep;
  std::vector<SPlaceHandler> mvHandlers;  // the first whose place has an object runs
  bool oHolds(std::uint32_t id) const { return id >= uCommandId(meFirst) && id <= uCommandId(meLast); }
};

// A row of one command, or of a block of commands.
SCommandHandler HandlerRow(eCommand command, std::vector<SPlaceHandler> handlers);
SCommandHandler HandlerRow(eCommand command, eHandlerStep step, std::vector<SPlaceHandler> handlers);
SCommandHandler HandlerRow(const SCommandBlock& block, eHandlerStep step, std::vector<SPlaceHandler> handlers);

// A handler of the view's own steps, with the view and its operations.
using FnViewHandler = void (*)(CZeranView& view, IViewOperations& operations, const SCommandCall& call);
SPlaceHandler OnView(FnViewHandler handler);
// A window the frame opens on its own.
SPlaceHandler OnFrame(std::function<void()> open);
// A modal dialog the frame opens on its own: the dialog does all its work.
template <class Dialog, class... Arguments>
SPlaceHandler OnDialog(Arguments... arguments) {
  return OnFrame([arguments...] {
    Dialog dialog(arguments...);
    dialog.DoModal();
  });
}

// The rows of the project, main and workflow families, each beside the
// steps it runs (view_*_commands.cpp); rGetCommandHandlers joins them.
std::vector<SCommandHandler> vProjectCommandRows();
std::vector<SCommandHandler> vMainCommandRows();
std::vector<SCommandHandler> vWorkflowCommandRows();
// The open activities of the user; the project's views refresh after a change.
void OpenActivitiesDialog();

// The marked objects' properties (Alt+Enter): those of the list's marked
// documents, else, with the user's TOC right for them, no active label and
// the open TOC (tocOpen) in a pane shown, the TOC's.
void ShowMarkedProperties(IViewOperations& operations, bool tocOpen);

const std::vector<SCommandHandler>& rGetCommandHandlers();
// The row of a command; null when it has none.
const SCommandHandler* pFindCommandHandler(std::uint32_t id);
// Takes the row's step and runs, through the operations, the handler of
// the first place that has an object where the command was chosen (the
// view's own steps only with a view); false for a command without a row.
bool oRunCommandHandler(std::uint32_t id, IViewOperations& operations, eCommandPlace place = eCommandPlace::kFrame,
                        CZeranView* view = nullptr);
