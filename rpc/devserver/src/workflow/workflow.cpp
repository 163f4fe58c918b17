// The workflow of a project: its activities, the open entries of documents,
// graphics and TOCs, the steps that move them on and their history.
// Changing colours, deleting history and acting for or on another user's
// entry need the second rights flag (a group's review_workflow right in the
// project) or server administration.
#include "server/handler.h"
#include "store/texts.h"
#include "workflow/workflow_entries.h"

#include "fundel/dates.h"

#include <string>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// Steps as the clients send them.
constexpr std::int32_t kReturn = 2, kAccept = 3, kResume = 4, kSuspend = 6, kAbort = 7, kFinish = 8, kCancel = 10;
// Values of the state column, not steps. The numbers 4 and 6 also occur as the steps resume and
// suspend, but resume sets 4 and suspend sets 6 only because the switch below says so.
constexpr std::int32_t kActive = 4, kSuspended = 6;

// The level a workflow step on an object needs: starting an entry and taking
// one out of the workflow d <= 1, the others d <= 5 (TOCs: the TOC level).
ERightsLevel eObjectLevel(std::int32_t kind) {
  // Workflow kinds are 1 for documents, 2 for graphics and 4 for TOCs. Any kind other than 2 and
  // the TOC is checked with the document level.
  return kind == kWorkflowToc ? ERightsLevel::eToc : eFileLevel(kind != 2);
}

// Keeps a missing value apart from an empty one: NULL becomes a null pointer, while an empty text
// is still sent as a text.
wchar_t* pWireOrNull(CStatement& row, int column) {
  return row.oColumnIsNull(column) ? nullptr : pWire(row.sColumn(column));
}

// Runs a bound statement to its end, calls fill once per row and keeps the order of the query. The
// values are gathered first, since the list is allocated with its final size.
template <class T, class Fill>
TRpcList<T>* pListOf(CStatement& rows, Fill fill) {
  std::vector<T> found;
  while (rows.oStep()) found.push_back(fill(rows));
  TRpcList<T>* list = pNewList<T>(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) list->pItems()[i] = found[i];
  return list;
}

// The object's name: a file's or a TOC's.
constexpr const char* kObjectName =
    "CASE t.kind WHEN 4 THEN (SELECT name FROM tocs WHERE id = t.file_id)"
    " ELSE (SELECT name FROM files WHERE file_id = t.file_id ORDER BY issue DESC LIMIT 1) END";

// The language as the clients index their short names: 1 de, 2 en, 3 fr.
std::string sLanguageIndex(const char* column) {
  // The column name becomes part of the SQL text, so it has to be a fixed name from the code. NULL
  // also ends in ELSE, which gives 0 for an entry without a file row, such as a TOC's.
  return std::string("CASE ") + column + " WHEN 1031 THEN 1 WHEN 1033 THEN 2 WHEN 1036 THEN 3 ELSE 0 END";
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_GetActivities, SessionRef session, std::int32_t breakdown,
                                SActivityList** list, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The breakdown is a bit mask: 5 asks for rows per state and per group, which makes the
    // grouping "a.id, t.state, t.group_id". With 0 each activity has one row.
    const bool byState = breakdown & 1, byEditor = breakdown & 2, byGroup = breakdown & 4;
    // First the objects of the project without an entry, then one row per
    // activity (and per state, editor, group asked for).
    const std::string grouping = std::string("a.id") + (byState ? ", t.state" : "") + (byEditor ? ", t.user_id" : "") +
                                 (byGroup ? ", t.group_id" : "");
    const std::string sql =
        "SELECT NULL, NULL, NULL, 0, 0, 0,"
        " (SELECT count(DISTINCT file_id) FROM files f WHERE project_id = ?1 AND kind = 0"
        "  AND NOT EXISTS (SELECT 1 FROM todos t WHERE t.file_id = f.file_id AND t.kind = 1)),"
        " (SELECT count(DISTINCT file_id) FROM files f WHERE project_id = ?1 AND kind = 1"
        "  AND NOT EXISTS (SELECT 1 FROM todos t WHERE t.file_id = f.file_id AND t.kind = 2)),"
        " (SELECT count(*) FROM tocs c WHERE project_id = ?1"
        "  AND NOT EXISTS (SELECT 1 FROM todos t WHERE t.file_id = c.id AND t.kind = 4)), -1"
        " UNION ALL SELECT * FROM (SELECT a.name,"
        " CASE WHEN ?2 THEN (SELECT CASE full_name WHEN '' THEN login ELSE full_name END FROM users"
        "  WHERE id = t.user_id) END,"
        " CASE WHEN ?3 THEN (SELECT name FROM user_groups WHERE id = t.group_id) END,"
        " a.id, a.color, CASE WHEN ?4 THEN coalesce(t.state, 0) ELSE 0 END,"
        " count(CASE t.kind WHEN 1 THEN 1 END), count(CASE t.kind WHEN 2 THEN 1 END),"
        " count(CASE t.kind WHEN 4 THEN 1 END), a.position"
        " FROM activities a LEFT JOIN todos t ON t.activity_id = a.id WHERE a.project_id = ?1"
        " GROUP BY " + grouping + " ORDER BY a.position, a.id)";
    CStatement found(mDatabase, sql.c_str());
    // The three switches blank the editor, group and state columns unless they are part of the
    // grouping. Without that, a row covering several entries would show the value of an arbitrary
    // one.
    found.Bind(session->miProjectId, byEditor, byGroup, byState);
    *list = pListOf<SActivity>(found, [](CStatement& row) {
      // The query's last column, the position, serves only for sorting and is not read here.
      return SActivity{pWireOrNull(row, 0), pWireOrNull(row, 1), pWireOrNull(row, 2),
                       static_cast<std::int32_t>(row.iColumn(3)), static_cast<std::int32_t>(row.iColumn(4)),
                       static_cast<std::int32_t>(row.iColumn(5)), static_cast<std::int32_t>(row.iColumn(6)),
                       static_cast<std::int32_t>(row.iColumn(7)), static_cast<std::int32_t>(row.iColumn(8))};
    });
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_SetActivityColor, SessionRef session, std::int32_t activityId,
                                std::int32_t color, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasReviewRight(session, error)) return false;
    // Only the low 24 bits are kept: 0x1FF8040 is stored as 0xFF8040. The project condition stops
    // a change to another project's activity; when no row matches, the call still succeeds.
    CStatement(mDatabase, "UPDATE activities SET color = ? WHERE id = ? AND project_id = ?")
        .Bind(color & 0xFFFFFF, activityId, session->miProjectId)
        .Run();
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetTodoList, SessionRef session, std::int32_t kind, STodoList** list,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // File rows are joined only for kinds other than 4, since a TOC's id could equal some file_id.
    // For a TOC the file columns are thus NULL, and coalesce supplies issue 1, nobody as the
    // holder and the time of assignment instead of a modification time. The file join takes the
    // highest issue.
    const std::string sql =
        "SELECT t.id, t.file_id, " + sLanguageIndex("f.language_id") + ", f.checked_out_by IS NOT NULL,"
        " coalesce(f.checked_out_by, 0), coalesce(f.issue, 1), coalesce(f.modified, t.assigned), " +
        std::string(kObjectName) +
        ", a.name, a.color, t.state,"
        " (SELECT CASE full_name WHEN '' THEN login ELSE full_name END FROM users WHERE id = t.user_id),"
        " coalesce(t.user_id, 0), g.name, coalesce(t.group_id, 0), d.name"
        " FROM todos t JOIN activities a ON a.id = t.activity_id LEFT JOIN user_groups g ON g.id = t.group_id"
        " LEFT JOIN files f ON t.kind <> 4 AND f.file_id = t.file_id"
        "  AND f.issue = (SELECT max(issue) FROM files WHERE file_id = t.file_id)"
        " LEFT JOIN folders d ON d.id = f.folder_id"
        " WHERE a.project_id = ? AND t.kind = ? ORDER BY t.id";
    CStatement found(mDatabase, sql.c_str());
    found.Bind(session->miProjectId, kind);
    *list = pListOf<STodo>(found, [](CStatement& row) {
      auto number = [&](int column) { return static_cast<std::int32_t>(row.iColumn(column)); };
      // Starts zeroed, so a field that gets no value below is sent as 0 or null. The column
      // numbers follow the order of the SELECT and have to change with it.
      STodo todo{};
      todo.miNumber1 = number(0);
      todo.miNumber2 = number(1);
      todo.miNumber4 = number(2);
      todo.miNumber5 = number(3);
      todo.miNumber6 = number(4);
      todo.miNumber8 = number(5);
      todo.mdTime = row.dColumn(6);
      todo.mpwText1 = pWireOrNull(row, 7);
      todo.mpwText2 = pWireOrNull(row, 8);
      todo.miNumber9 = number(9);
      todo.miNumber10 = number(10);
      todo.mpwText3 = pWireOrNull(row, 11);
      todo.miNumber11 = number(12);
      todo.mpwText4 = pWireOrNull(row, 13);
      todo.miNumber12 = number(14);
      todo.mpwText5 = pWireOrNull(row, 15);
      return todo;
    });
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_AssignActivity, SessionRef session, std::int32_t userId,
                                std::int32_t kind, std::int32_t objectId, std::int32_t entryId, std::int32_t step,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // A smaller level is more rights: starting and cancelling need 1 or below, the other steps 5
    // or below. This comes before any lookup, so a caller without the level learns nothing about
    // the entry.
    if (!oHasLevel(session, eObjectLevel(kind), step == kStart || step == kCancel ? 1 : 5, error)) return false;
    // The commands on marked files name no entry (0 or -1): they act on the file's own entry,
    // and Start puts a file that is in no workflow into the first activity.
    if (entryId <= 0) {
      // The lists name a file by the row of the version they show.
      if (kind == 1 || kind == 2) {
        // Translates the id of a version row into the file_id that the workflow uses; kind - 1
        // turns workflow kinds 1 and 2 into the file kinds 0 and 1. When no row matches, objectId
        // stays as sent and is tried as a file_id.
        CStatement shown(mDatabase, "SELECT file_id FROM files WHERE id = ? AND kind = ? AND project_id = ?");
        if (shown.Bind(objectId, kind - 1, session->miProjectId).oStep())
          objectId = static_cast<std::int32_t>(shown.iColumn(0));
      }
      // The project is checked through the activity, as the query reads none from the entry
      // itself.
      CStatement own(mDatabase, "SELECT t.id FROM todos t JOIN activities a ON a.id = t.activity_id"
                                " WHERE t.file_id = ? AND t.kind = ? AND a.project_id = ? LIMIT 1");
      const bool inWorkflow = own.Bind(objectId, kind, session->miProjectId).oStep();
      if (step == kStart) {
        // Starting an object that already has an entry succeeds and leaves that entry as it is. A
        // command on several marked files can therefore include some that were started before.
        if (inWorkflow || oStartWorkflowEntry(mDatabase, session, kind, objectId)) return true;
        SetWorkflowMissing(session, error);
        return false;
      }
      // Every step but start needs an existing entry to act on.
      if (!inWorkflow) {
        SetError(error, sInLanguage(session->miLanguage, L"The workflow entry does not exist.",
                                    L"Der Workflow-Eintrag existiert nicht."));
        return false;
      }
      // Reads the row the step above stopped on; from here on the command runs as if the client
      // had named the entry itself.
      entryId = static_cast<std::int32_t>(own.iColumn(0));
    }
    // Entry, object, kind and project must all fit together. An entry id sent with the wrong
    // object, or one from another project, is reported as missing instead of being changed.
    CStatement entry(mDatabase,
                     "SELECT t.activity_id, coalesce(t.user_id, 0), a.position FROM todos t"
                     " JOIN activities a ON a.id = t.activity_id"
                     " WHERE t.id = ? AND t.file_id = ? AND t.kind = ? AND a.project_id = ?");
    entry.Bind(entryId, objectId, kind, session->miProjectId);
    if (!entry.oStep()) {
      SetError(error, sInLanguage(session->miLanguage, L"The workflow entry does not exist.",
                                  L"Der Workflow-Eintrag existiert nicht."));
      return false;
    }
    // Read before the update, because the step may move or delete the entry while the checks and
    // the history still need the old values.
    const std::int64_t activity = entry.iColumn(0), owner = entry.iColumn(1), position = entry.iColumn(2);
    // Owner 0 is nobody. When user 5 accepts a free entry for himself this is false; when he names
    // user 7, or when the entry belongs to user 7, it is true and the review right is needed.
    const bool forOther = userId != session->miUserId || (owner != 0 && owner != session->miUserId);
    // Cancelling needs the review right even for one's own entry, because it takes the object out
    // of the workflow.
    if ((forOther || step == kCancel) && !oHasReviewRight(session, error)) return false;
    // The entry id is bound last, so each statement passed in must end with the placeholder for
    // it, after those for the given values.
    auto update = [&](const char* sql, auto... values) {
      CStatement(mDatabase, sql).Bind(values..., entryId).Run();
    };
    switch (step) {
      // The only step here that names an editor and renews the time of assignment.
      case kAccept: update("UPDATE todos SET user_id = ?, state = ?, assigned = ? WHERE id = ?", userId, kActive,
                           dGetNowUTC()); break;
      // Clears the editor but leaves group_id alone, so the entry is open to its group again.
      case kReturn: update("UPDATE todos SET user_id = NULL, state = ? WHERE id = ?", kGroupActive); break;
      // The editor stays entered, so a later resume gives the entry back to the same user.
      case kSuspend: update("UPDATE todos SET state = ? WHERE id = ?", kSuspended); break;
      case kResume: update("UPDATE todos SET state = ? WHERE id = ?", kActive); break;
      case kFinish:
      case kAbort: {
        // On to the next activity, open for its group; after the last one the entry ends.
        CStatement next(mDatabase,
                        "SELECT id FROM activities WHERE project_id = ? AND position > ? ORDER BY position LIMIT 1");
        // Strictly greater and sorted, so gaps in the positions do no harm. With positions 1, 2
        // and 3 an entry at 2 moves to 3, and one at 3 finds nothing and is deleted. Finish and
        // abort act alike here; only the step in the history tells them apart.
        next.Bind(session->miProjectId, position);
        if (next.oStep())
          update("UPDATE todos SET activity_id = ?, user_id = NULL, state = ? WHERE id = ?", next.iColumn(0),
                 kGroupActive);
        else
          update("DELETE FROM todos WHERE id = ?");
        break;
      }
      // Removes the entry at once, whatever activities would still follow.
      case kCancel: update("DELETE FROM todos WHERE id = ?"); break;
      default:
        SetError(error, sInLanguage(session->miLanguage, L"Unknown workflow step.", L"Unbekannter Workflow-Schritt."));
        return false;
    }
    // Logs the activity the entry was in before the step, not the one it moved to. The refused
    // cases above return earlier and leave no history.
    AddHistory(mDatabase, session, kind, objectId, activity, step);
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetWfHistory, SessionRef session, std::int32_t userId,
                                std::int32_t kinds, const SIntList* ids, std::int32_t pageSize, std::int32_t key,
                                SWfHistoryList** list, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The page size doubles as a switch: zero or less turns the request into a deletion, and key
    // is then a day number instead of the last id seen.
    if (pageSize <= 0) {
      // Deletes the history up to the end of day number key.
      if (!oHasReviewRight(session, error)) return false;
      // Adding 1 includes the whole day: key 45000 deletes all times below 45001.0, and with them
      // an entry from the evening of day 45000.
      CStatement(mDatabase, "DELETE FROM workflow_history WHERE project_id = ? AND time < ?")
          .Bind(session->miProjectId, static_cast<double>(key) + 1.0)
          .Run();
      *list = pNewList<SWfHistory>(0);
      return true;
    }
    std::string idFilter;
    // A null or empty list means no restriction. It has to be left out of the SQL, since an empty
    // IN list would match nothing.
    if (ids != nullptr && ids->miCount > 0) {
      idFilter = " AND h.file_id IN (";
      for (std::int32_t i = 0; i < ids->miCount; ++i)
        idFilter += (i ? "," : "") + std::to_string(ids->pItems()[i]);  // numbers only
      idFilter += ")";
    }
    // User 0 stands for all users. The kinds are a bit mask over 1, 2 and 4, so 5 gives documents
    // and TOCs. Pages continue by id: key 0 starts at the beginning, and the highest id received
    // is the key for the next page. The LEFT JOIN keeps history whose activity no longer exists,
    // without a name.
    const std::string sql =
        "SELECT a.name, (SELECT CASE full_name WHEN '' THEN login ELSE full_name END FROM users WHERE id = h.user_id),"
        " CASE h.kind WHEN 4 THEN (SELECT name FROM tocs WHERE id = h.file_id)"
        " ELSE (SELECT name FROM files WHERE file_id = h.file_id ORDER BY issue DESC LIMIT 1) END,"
        " h.id, h.kind, " + sLanguageIndex("h.language_id") + ", h.step, h.time FROM workflow_history h"
        " LEFT JOIN activities a ON a.id = h.activity_id"
        " WHERE h.project_id = ? AND (? = 0 OR h.user_id = ?) AND (h.kind & ?) <> 0 AND h.id > ?" +
        idFilter + " ORDER BY h.id LIMIT ?";
    CStatement found(mDatabase, sql.c_str());
    // The user id is bound twice, once for the test against 0 and once for the comparison.
    found.Bind(session->miProjectId, userId, userId, kinds, key, pageSize);
    *list = pListOf<SWfHistory>(found, [](CStatement& row) {
      // The 0 fills a field that has no column in the query, so from there on the columns are one
      // behind the fields.
      return SWfHistory{pWireOrNull(row, 0), pWireOrNull(row, 1), pWireOrNull(row, 2),
                        static_cast<std::int32_t>(row.iColumn(3)), static_cast<std::int32_t>(row.iColumn(4)), 0,
                        static_cast<std::int32_t>(row.iColumn(5)), static_cast<std::int32_t>(row.iColumn(6)),
                        row.dColumn(7)};
    });
    return true;
  });
}

}  // namespace devserver
