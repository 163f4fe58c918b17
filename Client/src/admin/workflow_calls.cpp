// The workflow dialogs' server calls.
// moved to the wrapper list at merge
#include "quillon/admin/workflow_calls.h"

#include "quillon/server/wrapper.h"
#include "rpcmain/client.h"

namespace {

// The braces choose the iterator-range constructor, since iterators do not convert to int. Ids
// above 2147483647 turn negative but keep their bits.
std::vector<int> vInts(const std::vector<std::uint32_t>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

bool oRpcGetActivities(const SSessionContext& session, std::uint32_t breakdown, SActivityList*& activities) {
  // The call gets the address of the caller's pointer, so the list arrives through the reference
  // parameter.
  return oRpcCall(ZERAN_GetActivities, session, static_cast<std::int32_t>(breakdown), &activities);
}

bool oRpcSetActivityColor(const SSessionContext& session, std::int32_t activityId, std::uint32_t color) {
  // The unsigned colour travels as a signed number with the same bits: 0xFFFFFFFF is sent as -1.
  return oRpcCall(ZERAN_SetActivityColor, session, activityId, static_cast<std::int32_t>(color));
}

bool oRpcGetTodoList(const SSessionContext& session, std::uint32_t kind, STodoList*& todos) {
  return oRpcCall(ZERAN_GetTodoList, session, static_cast<std::int32_t>(kind), &todos);
}

bool oRpcGetWfHistory(const SSessionContext& session, std::int32_t userId, std::uint32_t kinds,
                      const std::vector<std::uint32_t>& objectIds, std::int32_t pageSize, std::int32_t key,
                      SWfHistoryList*& history) {
  // An empty id list is sent as a null pointer, not as an array of length 0.
  SIntList* ids = objectIds.empty() ? nullptr : MakeRpcIntArray(vInts(objectIds));
  const bool done = oRpcCall(ZERAN_GetWfHistory, session, userId, static_cast<std::int32_t>(kinds),
                             static_cast<const SIntList*>(ids), pageSize, key, &history);
  // The array belongs to this function and is released whether the call succeeded or not, which is
  // why the result waits in done. The pointer is null here when objectIds was empty.
  FreeRpcIntArray(ids);
  return done;
}

bool oRpcAssignActivity(const SSessionContext& session, std::int32_t userId, std::uint32_t kind,
                        std::int32_t objectId, std::int32_t entryId, std::int32_t step) {
  return oRpcCall(ZERAN_AssignActivity, session, userId, static_cast<std::int32_t>(kind), objectId, entryId, step);
}

bool oRpcGetGroupUsers(const SSessionContext& session, std::int32_t groupId, SIdNameList*& users) {
  return oRpcCall(ZERAN_GetGroupUsers, session, groupId, &users);
}
