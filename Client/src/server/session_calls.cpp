#include "quillon/server/session_calls.h"

#include "quillon/base/session_snapshot.h"
#include "quillon/server/binding.h"

#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "rpcmain/free.h"

namespace {

constexpr std::int32_t kUnknownDatabaseKind = 3;

void AppendIdNames(const SIdNameList* list, std::vector<SClientIdName>& items) {
  if (list == nullptr) return;
  for (std::int32_t i = 0; i < list->miCount; ++i)
    items.push_back({list->pItems()[i].miId, rpcmain::sTextOf(list->pItems()[i].mpwName)});
}

}  // namespace

bool oRpcHeartBeat() {
  try {
    const bool answered = ZERAN_HeartBeat();
    ClearServerConnectionLost();
    return answered;
  } catch (const CRpcException&) {
    return false;
  }
}

bool oRpcLogin(const SSessionContext& session, const wchar_t* user, const char* encodedPassword,
               SSessionContext& target) {
  const SSessionContext copy = session;
  std::int32_t userId = 0;
  wchar_t* error = nullptr;
  try {
    if (ghLoginContext.oIsNull()) ZERAN_CreateLoginContext(&ghLoginContext);
    bool ok = false;
    try {
      ok = ZERAN_Login(ghLoginContext, &copy, user, encodedPassword, &userId, &error);
    } catch (const CRpcException& failure) {
      // A restarted server knows no context of the process: a new one.
      if (failure.iStatus() != RPC_X_SS_CONTEXT_MISMATCH) throw;
      std::free(error);
      error = nullptr;
      ZERAN_CreateLoginContext(&ghLoginContext);
      ok = ZERAN_Login(ghLoginContext, &copy, user, encodedPassword, &userId, &error);
    }
    ClearServerConnectionLost();
    if (ok) {
      std::free(error);
      target.miUserId = userId;
      ShowRefusalsAgain();
      return true;
    }
  } catch (const CRpcException& failure) {
    std::free(error);
    return ReportRpcStatus(failure.iStatus());
  }
  return oReportLogOnRefused(error);
}

bool oRpcUpdateSession(const SSessionContext& session) {
  const SSessionContext copy = session;
  bool answered = false;
  oRpcCallBare(answered, ZERAN_UpdateSession, ghLoginContext, &copy);
  return true;
}

bool oRpcGetUserRights(const SSessionContext& session, SUserRights& rights) {
  const SSessionContext copy = session;
  wchar_t* error = nullptr;
  try {
    const bool ok = ZERAN_GetUserRights(&copy, &rights, &error);
    ClearServerConnectionLost();
    if (ok) {
      std::free(error);
      return true;
    }
  } catch (const CRpcException& failure) {
    std::free(error);
    ResetUserRights(rights);
    return ReportRpcStatus(failure.iStatus());
  }
  ResetUserRights(rights);
  return oReportServerError(error);
}

bool oRpcGetDatabaseKind(const SSessionContext& session, int& kind) {
  const SSessionContext copy = session;
  std::int32_t answer = 0;
  bool ok = false;
  if (!oRpcCallBare(ok, ZERAN_GetDatabaseKind, &copy, &answer)) return false;
  kind = ok ? answer : kUnknownDatabaseKind;
  return true;
}

bool oRpcGetSessions(const SSessionContext& session, SSessionInfoList*& sessions) {
  return oRpcCall(ZERAN_GetSessions, session, &sessions);
}

bool oRpcEndSession(const SSessionContext& session, int userId) {
  return oRpcCall(ZERAN_EndSession, session, static_cast<std::int32_t>(userId));
}

bool oRpcLockDatabase(const SSessionContext& session, bool set, bool& locked) {
  return oRpcCall(ZERAN_LockDatabase, session, set, &locked);
}

bool oRpcGetEffectiveRights(const SSessionContext& session, const std::vector<int>& groupIds, SGroupList*& groups) {
  return oRpcCall(ZERAN_GetEffectiveRights, session, pListOrNone(CRpcIntArray(groupIds).pList()), &groups);
}

bool oRpcRunInternalChecks(const SSessionContext& session, int number1, int number2, int number3,
                           const std::vector<int>& ids) {
  return oRpcCall(ZERAN_RunInternalChecks, session, static_cast<std::int32_t>(number1),
                  static_cast<std::int32_t>(number2), static_cast<std::int32_t>(number3), pListOrNone(CRpcIntArray(ids).pList()));
}

bool oRpcGetUserGroupRights(const SSessionContext& session, SGroupList*& groups) {
  return oRpcCall(ZERAN_GetUserGroupRights, session, &groups);
}

bool oRpcGetMemberList(const SSessionContext& session, SStringList*& members) {
  return oRpcCall(ZERAN_GetMemberList, session, &members);
}

bool oRpcGetUsersAndGroups(const SSessionContext& session, SIdNameList*& users, SIdNameList*& groups) {
  return oRpcCall(ZERAN_GetUsersAndGroups, session, &users, &groups);
}

bool oRpcGetUsersAndGroups(const SSessionContext& session, std::vector<SClientIdName>& users,
                           std::vector<SClientIdName>& groups) {
  SIdNameList* userList = nullptr;
  SIdNameList* groupList = nullptr;
  DeleteRpcIdNameList freeUsers(userList);
  DeleteRpcIdNameList freeGroups(groupList);
  if (!oRpcGetUsersAndGroups(session, userList, groupList)) return false;
  AppendIdNames(userList, users);
  AppendIdNames(groupList, groups);
  return true;
}

bool oRpcGetUserPassword(const SSessionContext& session, wchar_t*& password) {
  return oRpcCall(ZERAN_GetUserPassword, session, &password);
}

bool oRpcUserList(const SSessionContext& session, const SUserInput* change, SUserList*& users) {
  return oRpcCall(ZERAN_UserList, session, change, &users);
}

bool oRpcGroupList(const SSessionContext& session, const SGroupInput* change, SGroupList*& groups) {
  return oRpcCall(ZERAN_GroupList, session, change, &groups);
}

bool oRpcGetGroup(const SSessionContext& session, int groupId, SGroupDetails& group) {
  return oRpcCall(ZERAN_GetGroup, session, groupId, &group);
}

bool oRpcGetGroupUsers(const SSessionContext& session, int groupId, SIdNameList*& users) {
  return oRpcCall(ZERAN_GetGroupUsers, session, groupId, &users);
}

bool oRpcProjectList(const SSessionContext& session, const SProject* filter, SProjectList*& projects,
                     bool* warningShown) {
  return oRpcCallNoted(ZERAN_ProjectList, kReportErrorLine, warningShown, session, filter, &projects);
}

bool oGetProjectNames(std::map<int, std::wstring>& names) {
  SProjectList* projects = nullptr;
  if (!oRpcProjectList(rSession(), nullptr, projects)) {
    FreeRpcProjectList(projects);
    return false;
  }
  DeleteRpcProjectList guard(projects);
  if (projects != nullptr) {
    for (std::int32_t i = 0; i < projects->miCount; ++i) {
      const SProject& project = projects->pItems()[i];
      names[project.miId] = project.mpwName != nullptr ? project.mpwName : L"";
    }
  }
  return true;
}
