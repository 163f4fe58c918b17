// The users and groups as stored.
#include "server/handler.h"
#include "store/texts.h"

#include <utility>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// The rows of a query of id and name as a list.
SIdNameList* pIdNames(CServerDatabase& database, const char* sql) {
  std::vector<std::pair<std::int32_t, std::string>> found;
  CStatement rows(database, sql);
  while (rows.oStep()) found.emplace_back(static_cast<std::int32_t>(rows.iColumn(0)), rows.sColumn(1));
  SIdNameList* list = pNewList<SIdName>(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) list->pItems()[i] = SIdName{found[i].first, pWire(found[i].second)};
  return list;
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_GetUsersAndGroups, SessionRef session, SIdNameList** users,
                                SIdNameList** groups, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    *users = pIdNames(mDatabase,
                      "SELECT id, CASE full_name WHEN '' THEN login ELSE full_name END FROM users ORDER BY id");
    *groups = pIdNames(mDatabase, "SELECT id, name FROM user_groups ORDER BY id");
    return true;
  });
}

}  // namespace devserver
