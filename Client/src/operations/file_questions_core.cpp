// The missing modules' rows and the ids that marking selects.
#include "quillon/operations/file_questions_core.h"

#include <algorithm>

bool CMissingModulesCore::oLoad(const FnLoad& load) {
  mvRows.clear();
  if (!load || !load(mviFileIds, mvRows)) {
    mvRows.clear();
    return false;
  }
  return true;
}

std::vector<std::int32_t> CMissingModulesCore::vIdsToMark(const std::vector<int>& rows) const {
  std::vector<std::int32_t> ids;
  for (int row : rows) {
    if (row < 0 || static_cast<std::size_t>(row) >= mvRows.size()) continue;
    for (std::int32_t id : mvRows[static_cast<std::size_t>(row)].mviFileIds)
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}
