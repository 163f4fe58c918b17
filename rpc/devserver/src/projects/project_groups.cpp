// The user groups assigned to a project: every group of the server and the
// ids of the assigned ones; a store replaces the assignment.
#include "server/handler.h"
#include "store/texts.h"

#include <set>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_ProjectGroups, SessionRef session, const SProjectGroups* change,
                                SProjectGroups* groups, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int32_t project = session->miProjectId;
    if (change != nullptr) {
      if (!oAdministersProject(session, project, error)) return false;
      std::set<std::int32_t> wanted;
      for (std::int32_t i = 0; change->mpAssignedGroupIds != nullptr && i < change->mpAssignedGroupIds->miCount; ++i)
        wanted.insert(change->mpAssignedGroupIds->pItems()[i]);
      CStatement assigned(mDatabase, "SELECT group_id FROM group_rights WHERE project_id = ?");
      assigned.Bind(project);
      std::set<std::int32_t> present;
      while (assigned.oStep()) present.insert(static_cast<std::int32_t>(assigned.iColumn(0)));
      for (const std::int32_t id : present)
        if (!wanted.contains(id))
          CStatement(mDatabase, "DELETE FROM group_rights WHERE group_id = ? AND project_id = ?").Bind(id, project).Run();
      for (const std::int32_t id : wanted)
        if (!present.contains(id))
          CStatement(mDatabase,
                     "INSERT INTO group_rights (group_id, project_id) SELECT id, ? FROM user_groups WHERE id = ?")
              .Bind(project, id)
              .Run();
    }
    CStatement all(mDatabase, "SELECT id, name, description FROM user_groups ORDER BY id");
    std::vector<SIdTwoTexts> found;
    while (all.oStep())
      found.push_back(SIdTwoTexts{static_cast<std::int32_t>(all.iColumn(0)), pWire(all.sColumn(1)), pWire(all.sColumn(2))});
    groups->mpGroups = pNewList<SIdTwoTexts>(found.size());
    std::copy(found.begin(), found.end(), groups->mpGroups->pItems());
    CStatement assigned(mDatabase, "SELECT group_id FROM group_rights WHERE project_id = ? ORDER BY group_id");
    assigned.Bind(project);
    std::vector<std::int32_t> ids;
    while (assigned.oStep()) ids.push_back(static_cast<std::int32_t>(assigned.iColumn(0)));
    groups->mpAssignedGroupIds = pNewList<std::int32_t>(ids.size());
    std::copy(ids.begin(), ids.end(), groups->mpAssignedGroupIds->pItems());
    return true;
  });
}

}  // namespace devserver
