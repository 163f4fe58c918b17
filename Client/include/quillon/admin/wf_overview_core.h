// The activity overview without widgets: its columns by breakdown and
// rights, and the sums and colour button of the marked rows.
#pragma once

#include <cstdint>
#include <vector>

#include "rpcmain/records_toc.h"
#include "win/types.h"

inline constexpr std::uint32_t kWfBreakdownState = 1, kWfBreakdownEditor = 2, kWfBreakdownGroup = 4;

struct SWfOverviewColumn {
  DWORD uTextId;
  int iWidth;
  bool oNumber;  // integer sort, right-aligned
};
std::vector<SWfOverviewColumn> vWfOverviewColumns(bool noAdmin, std::uint32_t breakdown);

struct SWfOverviewSums {
  std::uint32_t uDocs = 0, uGraphics = 0, uTocs = 0;
  bool oColorButton = false;
};
// Over the record indexes of the selected rows.
SWfOverviewSums WfOverviewSums(const SActivityList& activities, const std::vector<std::size_t>& selected,
                               bool administration);
