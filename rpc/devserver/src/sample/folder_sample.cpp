/*
 * Walks a path down from the top folder, reusing a folder where project, parent and name match and
 * inserting it otherwise, so a repeated call gives the same id.
 */
#include "sample/folder_sample.h"

#include <vector>

#include "fundel/strings.h"

namespace devserver {

std::int64_t iSampleFolder(CServerDatabase& database, std::int64_t project, bool graphics, std::int64_t top,
                           const std::string& path) {
  std::vector<std::string> names;
  if (!path.empty()) SplitString(names, path, '\\');
  std::int64_t folder = top;
  for (const std::string& name : names) {
    CStatement find(database, "SELECT id FROM folders WHERE project_id = ? AND parent_id = ? AND name = ?");
    if (find.Bind(project, folder, name).oStep()) {
      folder = find.iColumn(0);
      continue;
    }
    CStatement(database, "INSERT INTO folders (project_id, parent_id, name, graphics) VALUES (?, ?, ?, ?)")
        .Bind(project, folder, name, graphics ? 1 : 0)
        .Run();
    // The new folder is the parent for the next name, as "Engine" is for "Fuel system".
    folder = database.iLastInsertId();
  }
  return folder;
}

}  // namespace devserver
