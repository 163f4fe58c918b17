// The user administration: the user list with its store, and a user's groups
// and rights in the projects.
#include "access/password_hash.h"
#include "server/handler.h"
#include "store/texts.h"
#include "users/rights_levels.h"

#include <optional>
#include <string>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int64_t kUserAdministration = 1;  // the users table's flags
constexpr std::int64_t kUserDeactivated = 2;
// Bit 1 means administration in the table but inactive on the wire, so the flags have to be
// translated in both directions and never copied.
constexpr std::int32_t kWireInactive = 1;  // the flags of the user records on the wire
constexpr double kUnixEpochDay = 25569.0;  // 1 January 1970 as a day number

// Null means the client did not send the field. An empty string was sent and counts as a value, so
// it can clear a stored text.
bool oGiven(const wchar_t* text) { return text != nullptr; }
bool oGiven(const char* text) { return text != nullptr; }
// Carries the difference between absent and empty into the UPDATE, where coalesce keeps the stored
// column for an absent value.
std::optional<std::string> TextOrNull(const wchar_t* text) {
  return text != nullptr ? std::optional<std::string>(sUtf8(text)) : std::nullopt;
}

// Only the id: the record deletes its user.
bool oIsUserDeletion(const SUserInput& user) {
  // The flags in miNumber are not looked at. A record with an id and flags but no text is
  // therefore a deletion, and a client that only wants to change the flags has to send at least
  // one text along.
  return !oGiven(user.mpwUserId) && !oGiven(user.mpwFullName) && !oGiven(user.mpwEMail) &&
         !oGiven(user.mpcPassword) && !oGiven(user.mpwDescription);
}

SUserList* pUserRows(CServerDatabase& database) {
  struct SRow {
    std::int32_t iId, iFlags, iGroups, iProjects;
    std::string sFullName, sLogin, sEMail, sDescription;
    double dLastLogon;
  };
  std::vector<SRow> found;
  // DISTINCT matters in the project count: a user in two groups that both have rights in the same
  // project is counted there once.
  CStatement rows(database,
                  "SELECT u.id, u.full_name, u.login, u.email, u.flags, u.description,"
                  " (SELECT count(*) FROM group_members m WHERE m.user_id = u.id),"
                  " (SELECT count(DISTINCT r.project_id) FROM group_rights r JOIN group_members m"
                  "  ON m.group_id = r.group_id WHERE m.user_id = u.id), u.last_logon FROM users u ORDER BY u.id");
  while (rows.oStep()) {
    // Only the deactivated bit goes to the client, as kWireInactive; the administration bit is not
    // passed on.
    found.push_back({static_cast<std::int32_t>(rows.iColumn(0)),
                     (rows.iColumn(4) & kUserDeactivated) != 0 ? kWireInactive : 0,
                     static_cast<std::int32_t>(rows.iColumn(6)), static_cast<std::int32_t>(rows.iColumn(7)),
                     rows.sColumn(1), rows.sColumn(2), rows.sColumn(3), rows.sColumn(5), rows.dColumn(8)});
  }
  SUserList* list = pNewList<SUser>(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const SRow& row = found[i];
    // Turns the stored day number into Unix seconds: 25570.5 is 1.5 days after the epoch and gives
    // 129600. A stored 0 stays 0 instead of becoming a large negative time.
    const std::int64_t seconds =
        row.dLastLogon > 0 ? static_cast<std::int64_t>((row.dLastLogon - kUnixEpochDay) * 86400) : 0;
    list->pItems()[i] = SUser{row.iId, pWire(row.sFullName), pWire(row.sLogin), pWire(row.sEMail), row.iFlags,
                              pWire(row.sDescription), row.iGroups, row.iProjects, seconds};
  }
  return list;
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_UserList, SessionRef session, const SUserInput* change, SUserList** users,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Also needed by the UPDATE below, where it decides whether the flags column is touched at
    // all, even when the user changes his own record.
    const bool administrator = oIsAdministrator(session->miUserId);
    if (change != nullptr) {
      // Everybody may change his own record but its flags; the rest needs server administration.
      const bool own = change->miId == session->miUserId && !oIsUserDeletion(*change);
      // Deleting oneself does not count as a change of the own record, so it needs administration
      // too, as does creating a user.
      if (!own && !oAdministers(session, error)) return false;
      // Bit 1 from the wire becomes bit 2 of the table. The UPDATE keeps the administration bit
      // and replaces the rest: stored flags 3 with a wire flag of 0 become (3 & 1) | 0 = 1, and
      // with a wire flag of 1 they stay 3.
      const std::int64_t deactivated = (change->miNumber & kWireInactive) != 0 ? kUserDeactivated : 0;
      if (change->miId == 0) {
        // The login is the one field a new user must have; the other texts may be missing.
        if (rpcmain::sTextOf(change->mpwUserId).empty()) {
          SetError(error, sInLanguage(session->miLanguage, L"The user needs a login.",
                                      L"Der Benutzer braucht eine Anmeldung."));
          return false;
        }
        // The flags hold at most the deactivated bit, so a new user never starts with the
        // administration bit.
        CStatement(mDatabase,
                   "INSERT INTO users (login, full_name, email, password, flags, description) VALUES (?, ?, ?, ?, ?, ?)")
            .Bind(sUtf8(change->mpwUserId), sUtf8(change->mpwFullName), sUtf8(change->mpwEMail),
                  sHashDigest(change->mpcPassword ? change->mpcPassword : ""), deactivated,
                  sUtf8(change->mpwDescription))
            .Run();
      } else if (oIsUserDeletion(*change)) {
        // Reached only with administration, because the check above does not treat a deletion as
        // an own change.
        CStatement(mDatabase, "DELETE FROM users WHERE id = ?").Bind(change->miId).Run();
      } else {
        // An absent text keeps what is stored; only server administration changes the flags.
        CStatement(mDatabase,
                   "UPDATE users SET login = coalesce(?, login), full_name = coalesce(?, full_name),"
                   " email = coalesce(?, email), password = coalesce(?, password),"
                   " description = coalesce(?, description),"
                   " flags = CASE WHEN ? THEN (flags & ?) | ? ELSE flags END WHERE id = ?")
            .Bind(TextOrNull(change->mpwUserId), TextOrNull(change->mpwFullName), TextOrNull(change->mpwEMail),
                  change->mpcPassword ? std::optional<std::string>(sHashDigest(change->mpcPassword)) : std::nullopt,
                  TextOrNull(change->mpwDescription), administrator, kUserAdministration, deactivated, change->miId)
            .Run();
      }
      // Reads the count of the one statement run above, so no other statement may come in between.
      // Zero after an UPDATE or DELETE means that no user has this id.
      if (mDatabase.iChanges() == 0) {
        SetError(error, sInLanguage(session->miLanguage, L"The user does not exist.", L"Der Benutzer existiert nicht."));
        return false;
      }
      // The table keeps only a hash, while open sessions hold the digest itself, which the
      // password request returns. Without this step that request would go on answering with the
      // old digest. It comes after the check above, so an unknown id changes no session; a new
      // user (id 0) is left out.
      if (change->miId != 0 && change->mpcPassword != nullptr) mSessions.SetDigest(change->miId, change->mpcPassword);
    }
    *users = pUserRows(mDatabase);
    return true;
  });
}

// The session record names the user asked about, not the caller: the
// caller is the association's log-on, the user himself or a server
// administrator.
bool CDevServerHandler::oMayReadUser(SessionRef session, wchar_t** error) {
  // One fitting log-on of the association is enough: the user himself or any administrator.
  for (const SAssociationSession& open : vCallerSessions())
    if (open.iUserId == session->miUserId || oIsAdministrator(open.iUserId)) return true;
  // With no fitting log-on the decision, and the error text, are left to oCallerLoggedOn.
  return oCallerLoggedOn(session->miLanguage, true, error);
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetUserGroupRights, SessionRef session, SGroupList** rights,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oMayReadUser(session, error)) return false;
    struct SRow {
      std::int32_t iProjectId;
      std::string sProject;
      std::int32_t iDocuments, iGraphics, iToc;
    };
    std::vector<SRow> found;
    // The smallest level is the strongest right, so min merges the user's groups per project:
    // documents 2 from one group and 4 from another give 2, "Release". The lowest value is taken
    // for each column separately, so the three levels may come from different groups.
    CStatement rows(mDatabase,
                    "SELECT p.id, p.name, min(r.documents), min(r.graphics), min(r.toc) FROM group_rights r"
                    " JOIN group_members m ON m.group_id = r.group_id JOIN projects p ON p.id = r.project_id"
                    " WHERE m.user_id = ? GROUP BY p.id ORDER BY p.name");
    rows.Bind(session->miUserId);
    while (rows.oStep())
      found.push_back({static_cast<std::int32_t>(rows.iColumn(0)), rows.sColumn(1),
                       static_cast<std::int32_t>(rows.iColumn(2)), static_cast<std::int32_t>(rows.iColumn(3)),
                       static_cast<std::int32_t>(rows.iColumn(4))});
    *rights = pNewList<SGroup>(found.size());
    // The level names follow the language in the session record.
    const std::int32_t language = session->miLanguage;
    // The group record is reused for projects here: its id and name are the project's, the
    // description is null, both counts are 0, and the last flag marks the session's current
    // project.
    for (std::size_t i = 0; i < found.size(); ++i) {
      const SRow& row = found[i];
      (*rights)->pItems()[i] =
          SGroup{row.iProjectId, pWire(row.sProject), nullptr,
                 rpcmain::pCopyText(sLevelName(language, row.iDocuments)),
                 rpcmain::pCopyText(sLevelName(language, row.iGraphics)), 0, 0,
                 rpcmain::pCopyText(sLevelName(language, row.iToc)), row.iProjectId == session->miProjectId};
    }
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetMemberList, SessionRef session, SStringList** groupNames,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oMayReadUser(session, error)) return false;
    std::vector<std::string> names;
    // A user without groups, or an id that does not exist, gives an empty list and still succeeds.
    CStatement rows(mDatabase,
                    "SELECT g.name FROM user_groups g JOIN group_members m ON m.group_id = g.id"
                    " WHERE m.user_id = ? ORDER BY g.name");
    rows.Bind(session->miUserId);
    while (rows.oStep()) names.push_back(rows.sColumn(0));
    *groupNames = pNewList<wchar_t*>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) (*groupNames)->pItems()[i] = pWire(names[i]);
    return true;
  });
}

}  // namespace devserver
