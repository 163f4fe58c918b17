// The server calls of the workflow dialogs (procedures 98 and 125 to 129).
// moved to the wrapper list at merge
#pragma once

#include <cstdint>
#include <vector>

#include "rpcmain/free.h"
#include "rpcmain/records_basic.h"
#include "rpcmain/records_toc.h"

// Breakdown flags 1 state, 2 editor, 4 group. Freed with FreeRpcActivities.
bool oRpcGetActivities(const SSessionContext& session, std::uint32_t breakdown, SActivityList*& activities);
bool oRpcSetActivityColor(const SSessionContext& session, std::int32_t activityId, std::uint32_t color);
// Kind 1, 2 or 4. Freed with FreeRpcTodoList.
bool oRpcGetTodoList(const SSessionContext& session, std::uint32_t kind, STodoList*& todos);
// Page size 0 with a day number in place of the key deletes up to that day.
// Freed with FreeRpcWfHistory.
bool oRpcGetWfHistory(const SSessionContext& session, std::int32_t userId, std::uint32_t kinds,
                      const std::vector<std::uint32_t>& objectIds, std::int32_t pageSize, std::int32_t key,
                      SWfHistoryList*& history);
bool oRpcAssignActivity(const SSessionContext& session, std::int32_t userId, std::uint32_t kind,
                        std::int32_t objectId, std::int32_t entryId, std::int32_t step);
// Freed with FreeRpcIdNameList.
bool oRpcGetGroupUsers(const SSessionContext& session, std::int32_t groupId, SIdNameList*& users);
