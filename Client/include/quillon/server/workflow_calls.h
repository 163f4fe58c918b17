// The server calls of the project's workflow: the XPDL definition,
// activities, to-do lists and history.
#pragma once

#include <cstdint>
#include <vector>

#include "quillon/server/wrapper.h"

bool oRpcImportWorkflow(const SSessionContext& session, const wchar_t* xpdl, bool flag, bool& result);
// The definition as XPDL text (the caller frees it), for the local offset from UTC.
bool oRpcExportWorkflow(const SSessionContext& session, int utcOffset, wchar_t*& xpdl);
bool oRpcRemoveWorkflow(const SSessionContext& session, bool flag);
// A step (accept, return, finish, ...) on a to-do entry, for the user given.
bool oRpcAssignActivity(const SSessionContext& session, int userId, int kind, int objectId, int entryId, int step);
// Kind 1, 2 or 4. Freed with FreeRpcTodoList.
bool oRpcGetTodoList(const SSessionContext& session, int kind, STodoList*& todos);
// Breakdown flags 1 state, 2 editor, 4 group. Freed with FreeRpcActivities.
bool oRpcGetActivities(const SSessionContext& session, int breakdown, SActivityList*& activities);
bool oRpcSetActivityColor(const SSessionContext& session, int activityId, int color);
// A page of the history after the key (pages of 100 records); ids may be
// null. Page size 0 with a day number in place of the key deletes up to
// that day. Freed with FreeRpcWfHistory.
bool oRpcGetWfHistory(const SSessionContext& session, int userId, int kinds, const SIntList* ids, int pageSize,
                      int key, SWfHistoryList*& history);
// The same with the object ids as a vector (none: all objects).
bool oRpcGetWfHistory(const SSessionContext& session, int userId, int kinds, const std::vector<std::uint32_t>& objectIds,
                      int pageSize, int key, SWfHistoryList*& history);
