// The handler rows of the main view's commands: per command the place whose
// object its handler acts on and the handler itself, so that a command goes
// from its menu entry to its handler in one row. The families folded in so
// far: the folder tree's; the others still go through the routing table of
// view_commands.h and the view's operations. User-interface thread.
#pragma once

#include <cstdint>
#include <vector>

#include "quillon/base/commands.h"

class IViewOperations;

// What a handler acts on.
enum class eHandlerPlace {
  kFolderTree,  // the active folder tree; without one the command does nothing
};

struct SCommandHandler {
  eCommand meCommand;
  eHandlerPlace mePlace;
  void (*mpfnRun)();
};

const std::vector<SCommandHandler>& rGetCommandHandlers();
// The row of a command; null when it has none.
const SCommandHandler* pFindCommandHandler(std::uint32_t id);
// Runs the row's handler through the operations when its place has an
// object; false for a command without a row.
bool oRunCommandHandler(std::uint32_t id, IViewOperations& operations);
