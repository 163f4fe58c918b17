// The inputs of the command rules as they are now, and a command's enabling.
#pragma once

#include <cstdint>

#include "quillon/shell/command_rules.h"

class CMainFrame;
class IMainView;

// Reads the open project, the rights, the project words, the view's flags
// and the frame's window states (either may be null).
SCommandState ReadCommandState(const CMainFrame* frame, const IMainView* view);
// The command's rule (true without one), and not on the forbidden list.
bool oIsCommandEnabled(std::uint32_t id, const SCommandState& state);
