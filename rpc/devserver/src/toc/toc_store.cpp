/*
 * Reads the TOC tables for the other TOC code: the current version, its items as a tree, and the
 * references between TOCs. The current version is the row with the highest id, so a new version
 * takes effect by being inserted. Apart from iReserveTocItemIds, which moves a counter in the
 * settings, nothing here writes.
 */
#include "toc/toc_store.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace devserver {

std::int64_t iTocVersion(CServerDatabase& database, std::int32_t projectId, std::int32_t tocId) {
  CStatement find(database,
                  "SELECT max(v.id) FROM toc_versions v JOIN tocs t ON t.id = v.toc_id WHERE t.id = ? AND t.project_id = ?");
  // max over no rows still yields one row, holding NULL; without the null test a missing TOC would
  // not be told apart.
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

std::vector<STreeRecord> vTreeRecords(CServerDatabase& database, std::int64_t versionId) {
  std::map<std::int64_t, std::vector<SItemRow>> children;
  CStatement items(database,
                   "SELECT i.id, coalesce(i.parent_id, 0), i.kind, i.file_id, i.sub_toc_id,"
                   " CASE WHEN i.sub_toc_id <> 0 THEN coalesce(t.name, i.title) ELSE i.title END"
                   " FROM toc_items i LEFT JOIN tocs t ON t.id = i.sub_toc_id"
                   " WHERE i.toc_version_id = ? ORDER BY i.position, i.id");
  items.Bind(versionId);
  while (items.oStep())
    children[items.iColumn(1)].push_back(SItemRow{static_cast<std::int32_t>(items.iColumn(0)),
                                                  static_cast<std::int32_t>(items.iColumn(2)),
                                                  static_cast<std::int32_t>(items.iColumn(3)),
                                                  static_cast<std::int32_t>(items.iColumn(4)), items.sColumn(5)});
  std::vector<STreeRecord> records;
  // The walk starts at parent 0, the root. The stack holds the path to the current item, so its
  // size is the level: 1 while only the root is on it.
  std::vector<std::pair<std::int64_t, std::size_t>> stack{{0, 0}};  // parent, next child
  while (!stack.empty()) {
    auto& [parent, next] = stack.back();
    const auto& list = children[parent];
    if (next == list.size()) {
      stack.pop_back();
      continue;
    }
    // next must be advanced before emplace_back, which may move the stack and leave the reference
    // dangling. row stays valid, as a map does not move its lists.
    const SItemRow& row = list[next++];
    records.push_back(STreeRecord{row, static_cast<std::int32_t>(stack.size())});
    stack.emplace_back(row.iId, 0);
  }
  return records;
}

std::int64_t iReserveTocItemIds(CServerDatabase& database, std::int64_t count) {
  CStatement highest(database, "SELECT coalesce(max(id), 0) FROM toc_items");
  highest.oStep();
  // With a highest id of 40, a setting of 38 and a count of 3, the result is 41 and the setting
  // becomes 44. The setting keeps reserved ids from being given out again even if no row uses them
  // yet.
  const std::int64_t first =
      std::max<std::int64_t>(highest.iColumn(0) + 1, std::atoll(database.sSetting("next_toc_item_id", "1").c_str()));
  database.SetSetting("next_toc_item_id", std::to_string(first + count));
  return first;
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
      // Only a TOC seen for the first time is opened, so cycles end: for A to B to A the result is
      // B and A.
      if (found.insert(sub).second) open.push_back(sub);
    }
  }
  return found;
}

}  // namespace devserver
