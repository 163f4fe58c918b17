// The server calls of the project's workflow: the XPDL definition,
// activities, to-do lists and history.
#pragma once

#include "quillon/server/wrapper.h"

bool oRpcImportWorkflow(const SSessionContext& session, const wchar_t* xpdl, bool flag, bool& result);
// The definition as XPDL text (the caller frees it), for the local offset from UTC.
bool oRpcExportWorkflow(const SSessionContext& session, int utcOffset, wchar_t*& xpdl);
bool oRpcRemoveWorkflow(const SSessionContext& session, bool flag);
bool oRpcAssignActivity(const SSessionContext& session, int objectKind, int objectId, int state, int number1,
                        int number2);
bool oRpcGetTodoList(const SSessionContext& session, int state, STodoList*& todos);
bool oRpcGetActivities(const SSessionContext& session, int number, SActivityList*& activities);
bool oRpcSetActivityColor(const SSessionContext& session, int activityId, int color);
// A page of the history (pages of 100 records); ids may be null.
bool oRpcGetWfHistory(const SSessionContext& session, int number1, int number2, const SIntList* ids, int number3,
                      int number4, SWfHistoryList*& history);
