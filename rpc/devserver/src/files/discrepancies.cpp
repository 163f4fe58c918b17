// The differences between the file records and the file store.
#include "paths/server_paths.h"
#include "server/handler.h"
#include "store/texts.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kStoreNotReferenced = 37021;      // a store file without record
constexpr std::int32_t kStoreFileMissing = 39015;    // a record without store file

struct SStoreFinding {
  std::string sProject, sPath;
  std::int32_t iFinding;
};

}  // namespace

// Every store file that no record names (previews below "<project>\Prvw\"
// are the server's own) ("not referenced", the project whose id is its
// first step when there is one) and every record whose
// store file is missing, by path. Needs server administration.
bool CDevServerHandler::oHandle(rows::ZERAN_GetFileDiscrepancies, SessionRef session,
                                SFileDiscrepancyList** findings, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oAdministers(session, error)) return false;
    std::map<std::string, std::string> referenced;  // store path -> project
    {
      CStatement rows(mDatabase, "SELECT f.store_path, p.name FROM files f JOIN projects p ON p.id = f.project_id");
      while (rows.oStep()) referenced.emplace(rows.sColumn(0), rows.sColumn(1));
    }
    std::map<std::string, std::string> projects;  // id -> name
    {
      CStatement rows(mDatabase, "SELECT id, name FROM projects");
      while (rows.oStep()) projects.emplace(std::to_string(rows.iColumn(0)), rows.sColumn(1));
    }
    std::vector<SStoreFinding> found;
    std::set<std::string> stored;
    const std::filesystem::path store = mDataDir / "Files";
    std::error_code failure;
    for (auto it = std::filesystem::recursive_directory_iterator(store, failure);
         !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure)) {
      if (!it->is_regular_file()) continue;
      std::string path;
      for (const auto& step : std::filesystem::relative(it->path(), store))
        path += (path.empty() ? "" : "\\") + step.string();
      stored.insert(path);
      if (referenced.count(path) || path.find("\\Prvw\\") != std::string::npos) continue;  // previews are the server's own
      const std::string first = path.substr(0, path.find('\\'));
      const auto project = projects.find(first);
      found.push_back({project != projects.end() ? project->second : std::string(), path, kStoreNotReferenced});
    }
    for (const auto& [path, project] : referenced)
      if (!stored.count(path)) found.push_back({project, path, kStoreFileMissing});
    std::sort(found.begin(), found.end(), [](const SStoreFinding& a, const SStoreFinding& b) { return a.sPath < b.sPath; });
    *findings = pNewList<SFileDiscrepancy>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
      (*findings)->pItems()[i] = SFileDiscrepancy{pWire(found[i].sProject), pWire(found[i].sPath), found[i].iFinding};
    return true;
  });
}

}  // namespace devserver
