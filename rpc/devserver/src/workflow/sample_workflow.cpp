// The sample workflow.
#include "workflow/sample_workflow.h"

#include "fundel/dates.h"

namespace devserver {

void FillSampleWorkflow(CServerDatabase& database, std::int64_t project, std::int64_t admin, std::int64_t author,
                        std::int64_t authors, std::int64_t administrators, std::int64_t toc) {
  // Holds the new ids in the order of kActivities, so that iActivity in the entries below can be
  // an index: 0 Write, 1 Review, 2 Approve.
  std::int64_t activities[3] = {};
  const struct {
    const char* pcName;
    std::int64_t iColor;
  } kActivities[] = {{"Write", 0x3C8CDC}, {"Review", 0xE0A030}, {"Approve", 0x40A040}};
  // Positions start at 1 and rise; a finished entry moves to the next higher one.
  for (int i = 0; i < 3; ++i) {
    CStatement(database, "INSERT INTO activities (project_id, name, color, position) VALUES (?, ?, ?, ?)")
        .Bind(project, kActivities[i].pcName, kActivities[i].iColor, i + 1)
        .Run();
    activities[i] = database.iLastInsertId();
  }
  // Taken once, so that all times below keep fixed distances to each other.
  const double now = dGetNowUTC();
  // Object, kind, activity, owner (0 nobody), state.
  const struct {
    // In the rows below, state 4 is active and 6 suspended, the values the workflow steps set;
    // entries without an owner have 2.
    std::int64_t iObject, iKind;
    int iActivity;
    std::int64_t iOwner;
    int iState;
  } kTodos[] = {{1001, 1, 0, author, 4}, {1002, 1, 0, 0, 2}, {1003, 1, 1, admin, 6},
                {2001, 2, 1, 0, 2},      {toc, 4, 2, 0, 2}};
  for (const auto& todo : kTodos) {
    CStatement insert(database,
                      "INSERT INTO todos (activity_id, file_id, user_id, group_id, assigned, kind, state)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?)");
    // An entry without an owner needs a NULL user_id and not 0. The group is set either way:
    // administrators for the administrator's entry, authors for the rest.
    if (todo.iOwner != 0)
      insert.Bind(activities[todo.iActivity], todo.iObject, todo.iOwner, todo.iOwner == admin ? administrators : authors,
                  now - 2, todo.iKind, todo.iState);
    else
      insert.Bind(activities[todo.iActivity], todo.iObject, nullptr, authors, now - 2, todo.iKind, todo.iState);
    insert.Run();
  }
  // START of every entry, READY of 1003 out of "Write".
  int minute = 0;
  for (const auto& todo : kTodos)
    CStatement(database,
               "INSERT INTO workflow_history (project_id, file_id, activity_id, user_id, time, kind, step, language_id)"
               " VALUES (?, ?, ?, ?, ?, ?, 1, 1033)")
        .Bind(project, todo.iObject, activities[0], admin, now - 3 + (minute++) / 1440.0, todo.iKind)
        .Run();
  // Step 8 is finish, logged two days after the start, which explains why 1003 already stands in
  // "Review".
  CStatement(database,
             "INSERT INTO workflow_history (project_id, file_id, activity_id, user_id, time, kind, step, language_id)"
             " VALUES (?, 1003, ?, ?, ?, 1, 8, 1033)")
      .Bind(project, activities[0], author, now - 1)
      .Run();
}

}  // namespace devserver
