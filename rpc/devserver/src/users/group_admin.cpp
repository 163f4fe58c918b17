// The group administration: the group list with its store, one group with
// its levels, users and members, and a group's users.
#include "server/handler.h"
#include "store/texts.h"
#include "users/rights_levels.h"

#include <set>
#include <string>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// The group with this id is protected by oAdministratorGroupKept, and its levels are never written
// by the group store.
constexpr std::int32_t kAdministratorGroup = 1;

wchar_t* pLevelText(std::int32_t language, std::int32_t level) {
  return rpcmain::pCopyText(sLevelName(language, level));
}

// Replaces the whole membership: the old rows go first, then the given ids are inserted. A null
// list therefore empties the group, and a caller that wants to keep members has to send them all
// again.
void StoreMembers(CServerDatabase& database, std::int64_t groupId, const SIntList* memberIds) {
  CStatement(database, "DELETE FROM group_members WHERE group_id = ?").Bind(groupId).Run();
  if (memberIds == nullptr) return;
  // OR IGNORE skips a row that would break a uniqueness rule, so an id listed twice does not stop
  // the store.
  for (std::int32_t i = 0; i < memberIds->miCount; ++i)
    CStatement(database, "INSERT OR IGNORE INTO group_members (group_id, user_id) VALUES (?, ?)")
        .Bind(groupId, memberIds->pItems()[i])
        .Run();
}

// The rights go into every project row of the group.
void StoreRights(CServerDatabase& database, std::int64_t groupId, const SUserRights& rights) {
  // An UPDATE reaches only rows that exist. A group with rights rows in three projects gets the
  // same six values in all three, and a group without a row gets none here.
  CStatement(database,
             "UPDATE group_rights SET administration = ?, review_workflow = ?, level1 = ?, documents = ?,"
             " graphics = ?, toc = ? WHERE group_id = ?")
      .Bind(rights.mbAdministration, rights.mbReviewWorkflowStatus, rights.miLevel1, rights.miDocuments,
            rights.miGraphics, rights.miToc, groupId)
      .Run();
}

// A null list holds nothing, so the loop condition tests the pointer before it reads the count.
bool oListHolds(const SIntList* ids, std::int32_t id) {
  for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i)
    if (ids->pItems()[i] == id) return true;
  return false;
}

// The administrator group is never deleted, keeps its levels and keeps the
// user who changes it among its members.
bool oAdministratorGroupKept(CServerDatabase& database, SessionRef session, const SGroupInput& change,
                             wchar_t** error) {
  // Other groups pass at once. The check reads only the stored state, so it has to run before the
  // first write of the change.
  if (change.miId != kAdministratorGroup) return true;
  const auto refuse = [&](const wchar_t* english, const wchar_t* german) {
    SetError(error, sInLanguage(session->miLanguage, english, german));
    return false;
  };
  // An absent or empty name is how a change asks for deletion, the same rule the store below
  // follows.
  if (change.mpwName == nullptr || *change.mpwName == 0)
    return refuse(L"The administrator group cannot be deleted.", L"Die Administratorgruppe kann nicht gel\u00f6scht werden.");
  // Only the three levels for documents, graphics and TOC are compared. A difference in the two
  // flags or in miLevel1 is not refused, but it is not stored either, because StoreRights is
  // skipped for this group.
  const SUserRights stored = RightsOfGroup(database, kAdministratorGroup, session->miProjectId);
  if (stored.miDocuments != change.mRights.miDocuments || stored.miGraphics != change.mRights.miGraphics ||
      stored.miToc != change.mRights.miToc)
    return refuse(L"The rights of the administrator group cannot be changed.",
                  L"Die Rechte der Administratorgruppe k\u00f6nnen nicht ge\u00e4ndert werden.");
  // The rule protects only a current member. Someone who administers without belonging to the
  // group may store a list that does not name him; for a member, a null list counts as leaving.
  const bool member = CStatement(database, "SELECT 1 FROM group_members WHERE group_id = ? AND user_id = ?")
                          .Bind(kAdministratorGroup, session->miUserId)
                          .oStep();
  if (member && !oListHolds(change.mpMemberIds, session->miUserId))
    return refuse(L"The user may not remove himself from the administrator group.",
                  L"Der Benutzer darf sich nicht aus der Administratorgruppe entfernen.");
  return true;
}

}  // namespace

// Null ids mean all groups, while an empty list means none; callers have to keep the two apart.
// Texts and level names are made for the session's language, and the last flag tells whether the
// session's user is a member.
SGroupList* CDevServerHandler::pGroupRows(SessionRef session, const SIntList* ids) {
  std::set<std::int32_t> wanted;
  // The set drops duplicate ids. The answer follows the query's order by group id, not the order
  // in which the ids were asked for.
  if (ids != nullptr) wanted.insert(ids->pItems(), ids->pItems() + ids->miCount);
  struct SRow {
    std::int32_t iId, iUsers, iProjects;
    std::string sName, sDescription;
    bool bMember;
  };
  // The rows are collected first because pNewList needs the final count, which is known only after
  // the filter.
  std::vector<SRow> found;
  CStatement rows(mDatabase,
                  "SELECT g.id, g.name, g.description,"
                  " (SELECT count(*) FROM group_members m WHERE m.group_id = g.id),"
                  " (SELECT count(*) FROM group_rights r WHERE r.group_id = g.id),"
                  " EXISTS (SELECT 1 FROM group_members m WHERE m.group_id = g.id AND m.user_id = ?)"
                  " FROM user_groups g ORDER BY g.id");
  rows.Bind(session->miUserId);
  while (rows.oStep()) {
    const auto id = static_cast<std::int32_t>(rows.iColumn(0));
    if (ids != nullptr && wanted.count(id) == 0) continue;
    found.push_back({id, static_cast<std::int32_t>(rows.iColumn(3)), static_cast<std::int32_t>(rows.iColumn(4)),
                     rows.sColumn(1), rows.sColumn(2), rows.iColumn(5) != 0});
  }
  SGroupList* list = pNewList<SGroup>(found.size());
  const std::int32_t language = session->miLanguage;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const SRow& row = found[i];
    // These are the levels in the session's project, or in the group's first project when it has
    // no row there, so the same group can show other levels in another project.
    const SUserRights rights = RightsOfGroup(mDatabase, row.iId, session->miProjectId);
    list->pItems()[i] = SGroup{row.iId,
                               pWire(row.sName),
                               pWire(row.sDescription),
                               pLevelText(language, rights.miDocuments),
                               pLevelText(language, rights.miGraphics),
                               row.iUsers,
                               row.iProjects,
                               pLevelText(language, rights.miToc),
                               row.bMember};
  }
  return list;
}

bool CDevServerHandler::oHandle(rows::ZERAN_GroupList, SessionRef session, const SGroupInput* change,
                                SGroupList** groups, wchar_t** error) {
  // A null change only lists. Otherwise the change is stored first and the list read afterwards in
  // the same transaction, so the answer already shows the new state.
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    if (change != nullptr) {
      // Reading the list needs just a log-on; any change needs administration as well.
      if (!oAdministers(session, error)) return false;
      if (!oAdministratorGroupKept(mDatabase, session, *change, error)) return false;
      const std::string name = sUtf8(change->mpwName);
      std::int64_t id = change->miId;
      // Id and name together choose the action: id 0 with a name inserts, id 5 with a name updates
      // group 5, and id 5 without a name deletes it. Id 0 without a name is refused.
      if (id == 0) {
        if (name.empty()) {
          SetError(error, sInLanguage(session->miLanguage, L"The user group needs a name.",
                                      L"Die Benutzergruppe braucht einen Namen."));
          return false;
        }
        CStatement(mDatabase, "INSERT INTO user_groups (name, description) VALUES (?, ?)")
            .Bind(name, sUtf8(change->mpwText2))
            .Run();
        // The new id has to be fetched before StoreMembers inserts further rows, since those would
        // replace it.
        id = mDatabase.iLastInsertId();
      } else if (name.empty()) {
        CStatement(mDatabase, "DELETE FROM user_groups WHERE id = ?").Bind(id).Run();
      } else {
        CStatement(mDatabase, "UPDATE user_groups SET name = ?, description = ? WHERE id = ?")
            .Bind(name, sUtf8(change->mpwText2), id)
            .Run();
      }
      // Has to directly follow the one statement run above, because the member and rights
      // statements would change the count. Zero means that the id matched no group.
      if (mDatabase.iChanges() == 0) {
        SetError(error, sInLanguage(session->miLanguage, L"The user group does not exist.",
                                    L"Die Benutzergruppe existiert nicht."));
        return false;
      }
      // After a deletion there is nothing to store, and inserting members would refer to a group
      // that is gone.
      if (!name.empty()) {
        StoreMembers(mDatabase, id, change->mpMemberIds);
        if (id != kAdministratorGroup) StoreRights(mDatabase, id, change->mRights);
      }
    }
    *groups = pGroupRows(session, nullptr);
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetEffectiveRights, SessionRef session, const SIntList* groupIds,
                                SGroupList** groups, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // pGroupRows reads null as all groups, but here an absent list asks for no group, so it is
    // replaced by an empty one.
    static const SIntList kNone{};
    *groups = pGroupRows(session, groupIds != nullptr ? groupIds : &kNone);
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetGroup, SessionRef session, std::int32_t groupId,
                                SGroupDetails* group, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Id 0 passes unchecked, matching the store, where 0 creates a group. With no rows stored
    // under it, the form gets levels 6 and no members, but still all level names and users to
    // choose from.
    if (groupId != 0 && !CStatement(mDatabase, "SELECT 1 FROM user_groups WHERE id = ?").Bind(groupId).oStep()) {
      SetError(error, sInLanguage(session->miLanguage, L"The user group does not exist.",
                                  L"Die Benutzergruppe existiert nicht."));
      return false;
    }
    group->mbFlag = groupId == kAdministratorGroup;  // only administrators may have level 0
    group->mRights = RightsOfGroup(mDatabase, groupId, session->miProjectId);
    group->mpList1 = pNewList<SIdName>(kLevelCount);
    // The id of each entry is the level itself, 0 to 6, so a client can send the chosen id back as
    // a level.
    for (std::int32_t level = 0; level < kLevelCount; ++level)
      group->mpList1->pItems()[level] = SIdName{level, pLevelText(session->miLanguage, level)};
    // All users of the server, not just the members; those follow as ids in mpIds. A user without
    // a full name is shown by his login.
    CStatement users(mDatabase,
                     "SELECT id, CASE full_name WHEN '' THEN login ELSE full_name END FROM users ORDER BY id");
    group->mpList2 = pIdNames(users);
    std::vector<std::int32_t> members;
    CStatement memberRows(mDatabase, "SELECT user_id FROM group_members WHERE group_id = ? ORDER BY user_id");
    memberRows.Bind(groupId);
    while (memberRows.oStep()) members.push_back(static_cast<std::int32_t>(memberRows.iColumn(0)));
    // The count must be known before the list is made, hence the vector in between.
    group->mpIds = pNewList<std::int32_t>(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) group->mpIds->pItems()[i] = members[i];
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetGroupUsers, SessionRef session, std::int32_t groupId,
                                SIdNameList** users, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // An unknown group id is no error here: the join finds nothing and the list is empty.
    CStatement rows(mDatabase,
                    "SELECT u.id, CASE u.full_name WHEN '' THEN u.login ELSE u.full_name END FROM users u"
                    " JOIN group_members m ON m.user_id = u.id WHERE m.group_id = ? ORDER BY u.id");
    rows.Bind(groupId);
    *users = pIdNames(rows);
    return true;
  });
}

}  // namespace devserver
