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

bool oRpcAssignActivity(const SSessionContext& session, int objectKind, int objectId, int state, int number1,
                        int number2) {
  return oRpcCall(ZERAN_AssignActivity, session, objectKind, objectId, state, number1, number2);
}

bool oRpcGetTodoList(const SSessionContext& session, int state, STodoList*& todos) {
  return oRpcCall(ZERAN_GetTodoList, session, state, &todos);
}

bool oRpcGetActivities(const SSessionContext& session, int number, SActivityList*& activities) {
  return oRpcCall(ZERAN_GetActivities, session, number, &activities);
}

bool oRpcSetActivityColor(const SSessionContext& session, int activityId, int color) {
  return oRpcCall(ZERAN_SetActivityColor, session, activityId, color);
}

bool oRpcGetWfHistory(const SSessionContext& session, int number1, int number2, const SIntList* ids, int number3,
                      int number4, SWfHistoryList*& history) {
  return oRpcCall(ZERAN_GetWfHistory, session, number1, number2, ids, number3, number4, &history);
}
