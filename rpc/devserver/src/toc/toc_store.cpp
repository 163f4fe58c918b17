#include "toc/toc_store.h"

#include <vector>

namespace devserver {

std::int64_t iTocVersion(CServerDatabase& database, std::int32_t projectId, std::int32_t tocId) {
  CStatement find(database,
                  "SELECT max(v.id) FROM toc_versions v JOIN tocs t ON t.id = v.toc_id WHERE t.id = ? AND t.project_id = ?");
  if (!find.Bind(tocId, projectId).oStep() || find.oColumnIsNull(0)) return 0;
  return find.iColumn(0);
}

double dTocStamp(CServerDatabase& database, std::int64_t versionId) {
  CStatement find(database, "SELECT created FROM toc_versions WHERE id = ?");
  return find.Bind(versionId).oStep() ? find.dColumn(0) : 0.0;
}

std::int32_t iLanguageRow(std::int32_t language) {
  switch (language) {
    case 1: return 1031;
    case 2: return 1033;
    case 3: return 1036;
    default: return 0;
  }
}

std::set<std::int32_t> setSubTocsOf(CServerDatabase& database, std::int32_t tocId) {
  std::set<std::int32_t> found;
  std::vector<std::int32_t> open{tocId};
  while (!open.empty()) {
    const std::int32_t current = open.back();
    open.pop_back();
    CStatement refs(database,
                    "SELECT DISTINCT i.sub_toc_id FROM toc_items i WHERE i.sub_toc_id <> 0 AND i.toc_version_id ="
                    " (SELECT max(id) FROM toc_versions WHERE toc_id = ?)");
    refs.Bind(current);
    while (refs.oStep()) {
      const auto sub = static_cast<std::int32_t>(refs.iColumn(0));
      if (found.insert(sub).second) open.push_back(sub);
    }
  }
  return found;
}

}  // namespace devserver
