// The users and groups as stored.
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_GetUsersAndGroups, SessionRef session, SIdNameList** users,
                                SIdNameList** groups, wchar_t** error) {
  // Both lists are read in one transaction, so they show the same state of the database. pIdNames
  // steps each statement to its end and copies the texts; a user without a full name appears under
  // the login name.
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    CStatement userRows(mDatabase,
                        "SELECT id, CASE full_name WHEN '' THEN login ELSE full_name END FROM users ORDER BY id");
    *users = pIdNames(userRows);
    CStatement groupRows(mDatabase, "SELECT id, name FROM user_groups ORDER BY id");
    *groups = pIdNames(groupRows);
    return true;
  });
}

}  // namespace devserver
