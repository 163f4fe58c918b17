#include "quillon/server/workflow_calls.h"

bool oRpcImportWorkflow(const SSessionContext& session, const wchar_t* xpdl, bool flag, bool& result) {
  return oRpcCall(ZERAN_ImportWorkflow, session, xpdl, flag, &result);
}

bool oRpcExportWorkflow(const SSessionContext& session, int utcOffset, wchar_t*& xpdl) {
  return oRpcCall(ZERAN_ExportWorkflow, session, utcOffset, &xpdl);
}

bool oRpcRemoveWorkflow(const SSessionContext& session, bool flag) {
  return oRpcCall(ZERAN_RemoveWorkflow, session, flag);
}

bool oRpcAssignActivity(const SSessionContext& session, int userId, int kind, int objectId, int entryId, int step) {
  return oRpcCall(ZERAN_AssignActivity, session, userId, kind, objectId, entryId, step);
}

bool oRpcGetTodoList(const SSessionContext& session, int kind, STodoList*& todos) {
  return oRpcCall(ZERAN_GetTodoList, session, kind, &todos);
}

bool oRpcGetActivities(const SSessionContext& session, int breakdown, SActivityList*& activities) {
  return oRpcCall(ZERAN_GetActivities, session, breakdown, &activities);
}

bool oRpcSetActivityColor(const SSessionContext& session, int activityId, int color) {
  return oRpcCall(ZERAN_SetActivityColor, session, activityId, color);
}

bool oRpcGetWfHistory(const SSessionContext& session, int userId, int kinds, const SIntList* ids, int pageSize,
                      int key, SWfHistoryList*& history) {
  return oRpcCall(ZERAN_GetWfHistory, session, userId, kinds, ids, pageSize, key, &history);
}

bool oRpcGetWfHistory(const SSessionContext& session, int userId, int kinds, const std::vector<std::uint32_t>& objectIds,
                      int pageSize, int key, SWfHistoryList*& history) {
  if (objectIds.empty()) return oRpcGetWfHistory(session, userId, kinds, nullptr, pageSize, key, history);
  const CRpcIntArray ids(std::vector<int>(objectIds.begin(), objectIds.end()));
  return oRpcGetWfHistory(session, userId, kinds, ids.pList(), pageSize, key, history);
}
