// What the workflow editor shows and does, without widgets: its rows, the
// assignment menu, a menu choice, "All2Admin" and the assignments of OK.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "quillon/admin/xpdl_workflow.h"
#include "quillon/base/commands.h"

// One list row: a reference of the workflow and what was assigned to it.
struct SWfEditorRow {
  std::wstring sDisplayName;  // cell 0
  std::wstring sAssignedName; // cell 1
  std::wstring sReference;    // hidden cell 2
  std::wstring sAssignment;   // hidden cell 3: "User<n>", "UserGroup<n>" or empty
};

// Person rows, then role rows, each ordered by display name ignoring case;
// one row per reference (two persons whose names differ only in case keep
// a row each).
std::vector<SWfEditorRow> vWfEditorRows(const CXpdlWorkflow& workflow);

// The assignment menu: up to 100 users (commands from kWfUserCommandFirst),
// a separator, up to 100 groups (commands from kWfGroupCommandFirst).
inline constexpr std::uint32_t kWfUserCommandFirst = uCommandId(eCommand::kWfAssignUserFirst);
inline constexpr std::uint32_t kWfUserCommandLast = uCommandId(eCommand::kWfAssignUserLast);
inline constexpr std::uint32_t kWfGroupCommandFirst = uCommandId(eCommand::kWfAssignGroupFirst);
inline constexpr std::uint32_t kWfGroupCommandLast = uCommandId(eCommand::kWfAssignGroupLast);
struct SWfMenuEntry {
  std::uint32_t uCommand = 0;  // 0: the separator
  std::wstring sText;          // "&" doubled
  bool oGroup = false;
};
std::vector<SWfMenuEntry> vWfAssignMenu(const CXpdlWorkflow& workflow, std::map<std::uint32_t, std::uint32_t>& cmdToId);

// A menu choice applied to the row; an unknown command empties it.
void ApplyWfMenuCommand(const CXpdlWorkflow& workflow, const std::map<std::uint32_t, std::uint32_t>& cmdToId,
                        std::uint32_t command, SWfEditorRow& row);
// Every row to the group of the lowest id; false (nothing changed) without groups.
bool oAssignAllToFirstGroup(const CXpdlWorkflow& workflow, std::vector<SWfEditorRow>& rows);

// The assignments of the rows; the display names of unassigned rows, each
// followed by "\n", into missing (empty when every row is assigned).
XpdlAssignments WfCollectAssignments(const std::vector<SWfEditorRow>& rows, std::wstring& missing);

// The text of message 50291's parameter: "\n" before each unknown name.
std::wstring sWfUnknownNames(const std::vector<std::wstring>& unknown);
