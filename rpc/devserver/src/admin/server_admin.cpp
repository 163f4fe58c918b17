// Server administration: the open sessions and the lock of the database.
#include "server/handler.h"
#include "store/texts.h"

#include <string>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

// Lists the open sessions by id, for administrators only. The rows are collected first because
// pNewList needs their number; the name shown is the login where the full name is empty.
bool CDevServerHandler::oHandle(rows::ZERAN_GetSessions, SessionRef session, SSessionInfoList** sessions,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oAdministers(session, error)) return false;
    struct SRow {
      std::int32_t iUserId, iSessionId;
      std::string sName;
      double dStarted;
    };
    std::vector<SRow> found;
    CStatement rows(mDatabase,
                    "SELECT s.user_id, s.id, CASE u.full_name WHEN '' THEN u.login ELSE u.full_name END, s.started"
                    " FROM sessions s JOIN users u ON u.id = s.user_id ORDER BY s.id");
    while (rows.oStep())
      found.push_back({static_cast<std::int32_t>(rows.iColumn(0)), static_cast<std::int32_t>(rows.iColumn(1)),
                       rows.sColumn(2), rows.dColumn(3)});
    *sessions = pNewList<SSessionInfo>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
      (*sessions)->pItems()[i] =
          SSessionInfo{found[i].iUserId, found[i].iSessionId, pWire(found[i].sName), found[i].dStarted};
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_EndSession, SessionRef session, std::int32_t userId, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oAdministers(session, error)) return false;
    // The delete below goes by user id, so it would take the caller's own session along.
    if (userId == session->miUserId) {
      SetError(error, sInLanguage(session->miLanguage, L"You cannot end your own session.",
                                  L"Die eigene Sitzung kann nicht beendet werden."));
      return false;
    }
    // Ends every session of the user, not just one. A user without sessions is no error, as the
    // number of deleted rows is not looked at.
    CStatement(mDatabase, "DELETE FROM sessions WHERE user_id = ?").Bind(userId).Run();
    return true;
  });
}

// The parameter locked works in both directions: without set it receives the state, and any
// logged-on user may ask; with set it carries the wanted state, and the caller must be an
// administrator.
bool CDevServerHandler::oHandle(rows::ZERAN_LockDatabase, SessionRef session, bool set, bool* locked,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!set) {
      if (!oLoggedOn(session, error)) return false;
      *locked = mDatabase.sSetting(kLockedBySetting, "0") != "0";
      return true;
    }
    if (!oAdministers(session, error)) return false;
    // The setting keeps who locked the database: user 7 stores "7", which the query above reports
    // as locked because it differs from "0"; unlocking stores "0".
    mDatabase.SetSetting(kLockedBySetting, *locked ? std::to_string(session->miUserId) : "0");
    return true;
  });
}

}  // namespace devserver
