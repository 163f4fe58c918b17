// The server calls of the connection, the log-on, the session and the
// session user's rights, users and groups. The caller owns every list
// returned on success and frees it with its free routine (rpcmain/free.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "quillon/server/wrapper.h"

// The connection test of the heartbeat: an exception is false without a report.
bool oRpcHeartBeat();

// Logs on with the encoded password (sEncodePassword); stores the user id
// into target's user id. The log-on context is made by the first call only.
bool oRpcLogin(const SSessionContext& session, const wchar_t* user, const char* encodedPassword,
               SSessionContext& target);
// Tells the server the session record changed; true whatever it answers.
bool oRpcUpdateSession(const SSessionContext& session);

// The session user's rights; on failure they are reset before the report.
bool oRpcGetUserRights(const SSessionContext& session, SUserRights& rights);
// The database kind; 3 without a report when the server cannot tell.
bool oRpcGetDatabaseKind(const SSessionContext& session, int& kind);

bool oRpcGetSessions(const SSessionContext& session, SSessionInfoList*& sessions);
bool oRpcEndSession(const SSessionContext& session, int userId);
// Reads (set false) or sets (set true) the database lock; locked carries its state.
bool oRpcLockDatabase(const SSessionContext& session, bool set, bool& locked);
// The group records of the group ids (an empty vector sends a null list).
bool oRpcGetEffectiveRights(const SSessionContext& session, const std::vector<int>& groupIds, SGroupList*& groups);
// The server's data checks over the session's project; their progress and
// findings come back through the callbacks.
bool oRpcRunInternalChecks(const SSessionContext& session, int number1, int number2, int number3,
                           const std::vector<int>& ids);
bool oRpcGetUserGroupRights(const SSessionContext& session, SGroupList*& groups);
bool oRpcGetMemberList(const SSessionContext& session, SStringList*& members);
bool oRpcGetUsersAndGroups(const SSessionContext& session, SIdNameList*& users, SIdNameList*& groups);
// The same into two vectors (users, then groups); the lists are freed.
bool oRpcGetUsersAndGroups(const SSessionContext& session, std::vector<SClientIdName>& users,
                           std::vector<SClientIdName>& groups);

// The session user's stored encoded password (the caller frees it).
bool oRpcGetUserPassword(const SSessionContext& session, wchar_t*& password);
// Store-and-list calls: a record is stored first (null: only read), then the
// list is returned as the server holds it.
bool oRpcUserList(const SSessionContext& session, const SUserInput* change, SUserList*& users);
bool oRpcGroupList(const SSessionContext& session, const SGroupInput* change, SGroupList*& groups);
// One user group: its rights levels, its users and its member ids (the
// caller frees the record's lists).
bool oRpcGetGroup(const SSessionContext& session, int groupId, SGroupDetails& group);
bool oRpcGetGroupUsers(const SSessionContext& session, int groupId, SIdNameList*& users);

// The project list; a text that comes with success is shown as an error
// line and sets warningShown (when given); the result stays true.
bool oRpcProjectList(const SSessionContext& session, const SProject* filter, SProjectList*& projects,
                     bool* warningShown = nullptr);
// Every project's name by its id, entered into names; on failure names
// stays as it was.
bool oGetProjectNames(std::map<int, std::wstring>& names);
