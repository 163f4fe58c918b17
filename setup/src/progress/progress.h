// The run page's progress bar and status line, the needed space of the
// command list per file system, and the commands Message, DebugMessage and
// Debug.
#pragma once

#include <cstdint>
#include <string>

#include "commands/commands.h"
#include "fundel/message_id.h"

// 0 while installing, 100 while the bar runs back (a rollback or removal).
void SetRollbackScale(unsigned scale);
unsigned uGetRollbackScale();
// Sends the position (mirrored while the rollback scale is set).
void SetProgressPos(unsigned position);
// Moves the bar inside the running step's weight.
void SetStepProgress(unsigned percent);
// The position of the weight done in the total weight; 100 for a total of 0
// or less.
unsigned uGetOverallProgress(const SRunState& run);
// Shows a setup message as status text unless it is the one shown last.
void ShowProgressMsg(MsgId id);
void ResetLastProgressMsg();
void SetStatusText(const std::string& text);
bool oShowMessageCmd(const std::string& text);
// oShowMessageCmd, then a pause of 1.5 s.
bool oDebugMessageCmd(const std::string& text);

// The mount point of the file system holding a path (the path need not
// exist), from /proc/self/mountinfo; empty for a relative path.
std::string sGetMountPoint(const std::string& path);
// Weighs every command of the list; with a table, fills it with the needed
// space per file system: bytes when exact, else MiB plus a quarter.
void CalcNeededSpace(NeededSpaceTable* table, bool exact);
// Adds the sizes of the installer's own files in the current folder.
void AddInstallerFileSizes(std::uint64_t& entry);
