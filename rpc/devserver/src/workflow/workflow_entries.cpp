#include "workflow/workflow_entries.h"

#include "store/texts.h"

#include "fundel/dates.h"

namespace devserver {

void AddHistory(CServerDatabase& database, SessionRef session, std::int32_t kind, std::int32_t objectId,
                std::int64_t activityId, std::int32_t step) {
  CStatement(database,
             "INSERT INTO workflow_history (project_id, file_id, activity_id, user_id, time, kind, step, language_id)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, 1033)")
      .Bind(session->miProjectId, objectId, activityId, session->miUserId, dGetNowUTC(), kind, step)
      .Run();
}

bool oStartWorkflowEntry(CServerDatabase& database, SessionRef session, std::int32_t kind, std::int32_t objectId) {
  // The lowest position wins, and without an activity the function returns before anything is
  // written.
  CStatement first(database, "SELECT id FROM activities WHERE project_id = ? ORDER BY position LIMIT 1");
  if (!first.Bind(session->miProjectId).oStep()) return false;
  CStatement(database, "INSERT INTO todos (activity_id, file_id, kind, state) VALUES (?, ?, ?, ?)")
      .Bind(first.iColumn(0), objectId, kind, kGroupActive)
      .Run();
  // Reads the id from the select's current row again, so the statement must not be stepped before
  // this.
  AddHistory(database, session, kind, objectId, first.iColumn(0), kStart);
  return true;
}

void SetWorkflowMissing(SessionRef session, wchar_t** error) {
  SetError(error, sInLanguage(session->miLanguage, L"The project has no workflow.", L"Das Projekt hat keinen Workflow."));
}

}  // namespace devserver
