// The activity overview's columns and sums.
#include "quillon/admin/wf_overview_core.h"

std::vector<SWfOverviewColumn> vWfOverviewColumns(bool noAdmin, std::uint32_t breakdown) {
  std::vector<SWfOverviewColumn> columns;
  // The first column takes 300 when it stands alone, 150 when it shares the room with breakdown
  // columns and 190 with the counts only.
  columns.push_back({50445, noAdmin ? 300 : (breakdown != 0 ? 150 : 190), false});
  if (noAdmin) return columns;
  if (breakdown & kWfBreakdownState) columns.push_back({50861, 100, false});
  if (breakdown & kWfBreakdownEditor) columns.push_back({50534, 100, false});
  if (breakdown & kWfBreakdownGroup) columns.push_back({50865, 100, false});
  // The three count columns come last, whichever breakdown columns precede them.
  for (DWORD count : {50509u, 50651u, 50810u}) columns.push_back({count, 40, true});
  return columns;
}

SWfOverviewSums WfOverviewSums(const SActivityList& activities, const std::vector<std::size_t>& selected,
                               bool administration) {
  SWfOverviewSums sums;
  for (std::size_t index : selected) {
    // An index beyond the current list, perhaps from an older selection, adds nothing to the sums.
    if (index >= static_cast<std::size_t>(activities.miCount)) continue;
    const SActivity& activity = activities.pItems()[index];
    sums.uDocs += static_cast<std::uint32_t>(activity.miNumber4);
    sums.uGraphics += static_cast<std::uint32_t>(activity.miNumber5);
    sums.uTocs += static_cast<std::uint32_t>(activity.miNumber6);
  }
  // The colour button needs exactly one selected row, and row 0 does not qualify. The test uses
  // the selection itself, not the rows that were summed.
  sums.oColorButton = selected.size() == 1 && selected.front() != 0 && administration;
  return sums;
}
