// The handler rows of the main view's commands: per command (or block of
// commands) the handler for each place it acts on and the step the view
// takes before it, so that a command goes from its menu entry to its
// handler in one row. The families folded in so far: the folder tree's,
// the document list's (with their TOC side) and the TOC editor's; the
// others still go through the view's families (view_commands.h).
// User-interface thread.
#pragma once

#include <cstdint>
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

const std::vector<SCommandHandler>& rGetCommandHandlers();
// The row of a command; null when it has none.
const SCommandHandler* pFindCommandHandler(std::uint32_t id);
// Takes the row's step and runs, through the operations, the handler of
// the first place that has an object where the command was chosen; false
// for a command without a row.
bool oRunCommandHandler(std::uint32_t id, IViewOperations& operations, eCommandPlace place = eCommandPlace::kFrame);
