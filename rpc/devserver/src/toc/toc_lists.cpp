// The TOC list of the session's project (read, create, rename, delete), a
// TOC's properties with its versions, its variables (read and store), the
// TOC of a sub-TOC reference and the copy of a TOC.
#include "server/handler.h"
#include "store/texts.h"
#include "toc/toc_store.h"

#include <map>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// Gives the same false for a TOC of another project as for one that does not exist. The handlers
// call it before acting on an id from the client, because their later statements mostly name the
// TOC by its id alone.
bool oTocOfProject(CServerDatabase& database, std::int32_t projectId, std::int32_t tocId) {
  CStatement find(database, "SELECT 1 FROM tocs WHERE id = ? AND project_id = ?");
  return find.Bind(tocId, projectId).oStep();
}

// Sets the text only; the calling handler must still return false itself.
void SetTocGone(SessionRef session, wchar_t** error) {
  SetError(error, sInLanguage(session->miLanguage, L"The TOC does not exist.", L"Das TOC existiert nicht."));
}

// The list rows: id, object id (the id), name, description, activity and
// its colour, date, user and size of the current version, status.
STocList* pTocRows(CServerDatabase& database, std::int32_t projectId) {
  // The joined version is the one with the highest id. The left joins keep a TOC listed when
  // nothing matches: without a version its date and item count are 0, without a user the name is
  // empty. nullif makes an empty full_name count as missing, so that the login stands in for it.
  CStatement rows(database,
                  "SELECT t.id, t.name, t.description, a.name, a.color, coalesce(v.created, 0),"
                  " coalesce(nullif(u.full_name, ''), u.login, ''),"
                  " (SELECT count(*) FROM toc_items i WHERE i.toc_version_id = v.id), t.status"
                  " FROM tocs t LEFT JOIN toc_versions v ON v.id = (SELECT max(id) FROM toc_versions WHERE toc_id = t.id)"
                  " LEFT JOIN users u ON u.id = v.user_id"
                  " LEFT JOIN todos d ON d.kind = 4 AND d.file_id = t.id LEFT JOIN activities a ON a.id = d.activity_id"
                  " WHERE t.project_id = ? ORDER BY t.name, t.id");
  rows.Bind(projectId);
  // pNewList needs the number of rows, which is known only after the last step; so the rows are
  // gathered here and copied into the list afterwards.
  std::vector<STocListItem> found;
  while (rows.oStep()) {
    const bool activity = !rows.oColumnIsNull(3);
    found.push_back(STocListItem{static_cast<std::int32_t>(rows.iColumn(0)), static_cast<std::int32_t>(rows.iColumn(0)),
                                 pWire(rows.sColumn(1)), pWire(rows.sColumn(2)),
                                 activity ? pWire(rows.sColumn(3)) : nullptr,
                                 activity ? pWire(std::to_string(rows.iColumn(4))) : nullptr, rows.dColumn(5),
                                 pWire(rows.sColumn(6)), static_cast<std::int32_t>(rows.iColumn(7)),
                                 static_cast<std::int32_t>(rows.iColumn(8))});
  }
  STocList* list = pNewList<STocListItem>(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) list->pItems()[i] = found[i];
  return list;
}

}  // namespace

// Reads only and works as a check: the id comes back as it went in, provided the TOC belongs to
// the session's project. On a refusal tocId is not written.
bool CDevServerHandler::oHandle(rows::ZERAN_GetSubTocId, SessionRef session, std::int32_t objectId, std::int32_t* tocId,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    if (!oTocOfProject(mDatabase, session->miProjectId, objectId)) {
      SetTocGone(session, error);
      return false;
    }
    *tocId = objectId;  // a TOC's object id is its id
    return true;
  });
}

// One call serves reading and changing. A null change only reads, miId 0 creates, and another miId
// renames or deletes. The list is read last, in the same transaction, so it already shows the
// change.
bool CDevServerHandler::oHandle(rows::ZERAN_TocList, SessionRef session, const SToc* change, STocList** tocs,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Creating, renaming and deleting TOCs is the TOC administration's.
    if (change != nullptr && !oHasLevel(session, ERightsLevel::eToc, 1, error)) return false;
    const std::int32_t project = session->miProjectId;
    if (change != nullptr && change->miId == 0) {
      const std::string name = sUtf8(change->mpwName);
      CStatement same(mDatabase, "SELECT 1 FROM tocs WHERE project_id = ? AND name = ? COLLATE NOCASE");
      // NOCASE folds ASCII letters only: "Manual" and "manual" are the same name here, while names
      // that differ in the case of an umlaut are not. The check covers the session's project, so
      // other projects may use the name.
      if (name.empty() || same.Bind(project, name).oStep()) {
        SetError(error, sInLanguage(session->miLanguage, L"The TOC name is empty or taken.",
                                    L"Der TOC-Name ist leer oder vergeben."));
        return false;
      }
      CStatement(mDatabase, "INSERT INTO tocs (project_id, name, description) VALUES (?, ?, ?)")
          .Bind(project, name, sUtf8(change->mpwText2))
          .Run();
      // iLastInsertId is read while binding, before this insert runs, and so still gives the new
      // TOC's id. The version row is needed from the start: items belong to a version, not to the
      // TOC, and iTocVersion returns 0 for a TOC without one.
      CStatement(mDatabase, "INSERT INTO toc_versions (toc_id, version, user_id) VALUES (?, 1.0, ?)")
          .Bind(mDatabase.iLastInsertId(), session->miUserId)
          .Run();
    } else if (change != nullptr) {
      // The statements below have no project condition, so this check is what keeps them within
      // the session's project.
      if (!oTocOfProject(mDatabase, project, change->miId)) {
        SetTocGone(session, error);
        return false;
      }
      // Deletion is told by two null pointers. If either text is present, even as an empty string,
      // the row is updated, and both columns are written.
      if (change->mpwName == nullptr && change->mpwText2 == nullptr)
        CStatement(mDatabase, "DELETE FROM tocs WHERE id = ?").Bind(change->miId).Run();
      else
        CStatement(mDatabase, "UPDATE tocs SET name = ?, description = ? WHERE id = ?")
            .Bind(sUtf8(change->mpwName), sUtf8(change->mpwText2), change->miId)
            .Run();
    }
    *tocs = pTocRows(mDatabase, project);
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetTocProps, SessionRef session, std::int32_t tocId, SToc* toc,
                                STocItemList** versions, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The project condition does the work of oTocOfProject here and fetches the head in the same
    // step.
    CStatement head(mDatabase, "SELECT name, description FROM tocs WHERE id = ? AND project_id = ?");
    if (!head.Bind(tocId, session->miProjectId).oStep()) {
      SetTocGone(session, error);
      return false;
    }
    *toc = SToc{tocId, pWire(head.sColumn(0)), pWire(head.sColumn(1))};
    // Ordering by id puts the newest version last, which the status below relies on. The versions
    // are numbered by their place in the list, not by their row id: found.size() + 1 gives 1 for
    // the first row and 3 for the third.
    CStatement rows(mDatabase,
                    "SELECT v.id, v.created, coalesce(nullif(u.full_name, ''), u.login, ''),"
                    " (SELECT count(*) FROM toc_items i WHERE i.toc_version_id = v.id), v.status_text"
                    " FROM toc_versions v LEFT JOIN users u ON u.id = v.user_id WHERE v.toc_id = ? ORDER BY v.id");
    rows.Bind(tocId);
    std::vector<STocItem> found;
    while (rows.oStep())
      found.push_back(STocItem{static_cast<std::int32_t>(rows.iColumn(0)), static_cast<std::int32_t>(found.size() + 1),
                               rows.dColumn(1), pWire(rows.sColumn(2)), static_cast<std::int32_t>(rows.iColumn(3)),
                               pWire(rows.sColumn(4)), 0, false});
    CStatement status(mDatabase, "SELECT status FROM tocs WHERE id = ?");
    status.Bind(tocId).oStep();
    // The status is kept once per TOC, not per version, so it travels with the newest version
    // only. A TOC without versions has no row to carry it.
    if (!found.empty()) found.back().miNumber4 = static_cast<std::int32_t>(status.iColumn(0));
    STocItemList* list = pNewList<STocItem>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) list->pItems()[i] = found[i];
    *versions = list;
    return true;
  });
}

// The shape of change selects the action: null reads, miId 0 adds, another miId with a null name
// deletes, and with a name updates. Changing needs level 4 of the TOC right, where the TOC list
// asks for level 1; reading needs only a logged-on session.
bool CDevServerHandler::oHandle(rows::ZERAN_TocVarList, SessionRef session, std::int32_t language, std::int32_t,
                                std::int32_t tocId, const STocVar* change, STocVarList** variables, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    if (change != nullptr && !oHasLevel(session, ERightsLevel::eToc, 4, error)) return false;
    if (!oTocOfProject(mDatabase, session->miProjectId, tocId)) {
      SetTocGone(session, error);
      return false;
    }
    // Becomes 1031, 1033 or 1036 for the client's 1, 2 or 3, and 0 for any other number. The value
    // is used both for storing a new variable and for the list returned.
    const std::int32_t languageRow = iLanguageRow(language);
    // Only a name that is present but empty is refused. A null name has to pass, since it marks a
    // deletion further down.
    if (change != nullptr && change->mpwName != nullptr && sUtf8(change->mpwName).empty()) {
      SetError(error, sInLanguage(session->miLanguage, L"A TOC variable needs a name.",
                                  L"Eine TOC-Variable braucht einen Namen."));
      return false;
    }
    if (change != nullptr && change->miId == 0) {
      CStatement(mDatabase, "INSERT INTO toc_variables (toc_id, item_id, language_id, name, value) VALUES (?, ?, ?, ?, ?)")
          .Bind(tocId, change->miNumber, languageRow, sUtf8(change->mpwName), sUtf8(change->mpwValue))
          .Run();
    } else if (change != nullptr && change->mpwName == nullptr) {
      // The TOC was checked against the project, the variable's id was not. With toc_id in the
      // condition, an id from another TOC matches no row; the call then still succeeds and returns
      // the unchanged list.
      CStatement(mDatabase, "DELETE FROM toc_variables WHERE id = ? AND toc_id = ?").Bind(change->miId, tocId).Run();
    } else if (change != nullptr) {
      // The language is not among the updated columns, so a variable stays in the language it was
      // added in.
      CStatement(mDatabase, "UPDATE toc_variables SET name = ?, value = ?, item_id = ? WHERE id = ? AND toc_id = ?")
          .Bind(sUtf8(change->mpwName), sUtf8(change->mpwValue), change->miNumber, change->miId, tocId)
          .Run();
    }
    // coalesce puts variables stored without a language together with those stored under 0; both
    // appear when the client's language number is an unknown one.
    CStatement rows(mDatabase,
                    "SELECT id, name, item_id, value FROM toc_variables WHERE toc_id = ? AND coalesce(language_id, 0) = ?"
                    " ORDER BY id");
    rows.Bind(tocId, languageRow);
    std::vector<STocVar> found;
    while (rows.oStep())
      found.push_back(STocVar{static_cast<std::int32_t>(rows.iColumn(0)), pWire(rows.sColumn(1)),
                              static_cast<std::int32_t>(rows.iColumn(2)), pWire(rows.sColumn(3))});
    STocVarList* list = pNewList<STocVar>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) list->pItems()[i] = found[i];
    *variables = list;
    return true;
  });
}

// Copies the current version of a TOC into a new TOC with one version, in the session's project or
// another. Head and version are inserted first because the items need the version's id; the
// variables follow last.
bool CDevServerHandler::oHandle(rows::ZERAN_CopyToc, SessionRef session, const STocCopyRequest* request,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasLevel(session, ERightsLevel::eToc, 1, error)) return false;
    if (request == nullptr || !oTocOfProject(mDatabase, session->miProjectId, request->miSourceTocId)) {
      SetTocGone(session, error);
      return false;
    }
    // Number 0 stands for the session's own project.
    const std::int32_t target = request->miNumber != 0 ? request->miNumber : session->miProjectId;
    // The check at the top covered the session's project only, so the target is asked separately.
    // Lower levels mean more rights: 1 passes, 2 and above are refused.
    if (iLevelIn(session->miUserId, target, ERightsLevel::eToc) > 1) {
      SetError(error, sInLanguage(session->miLanguage, L"You do not have the rights for this in the target project.",
                                  L"Dazu fehlen Ihnen die Rechte im Zielprojekt."));
      return false;
    }
    // The name must be free in the target. A copy within the same project therefore needs a new
    // name, while a copy into another project may keep the old one if nothing there uses it.
    const std::string name = sUtf8(request->mpwNewName);
    CStatement same(mDatabase, "SELECT 1 FROM tocs WHERE project_id = ? AND name = ? COLLATE NOCASE");
    if (name.empty() || same.Bind(target, name).oStep()) {
      SetError(error, sInLanguage(session->miLanguage, L"The TOC name is empty or taken.",
                                  L"Der TOC-Name ist leer oder vergeben."));
      return false;
    }
    CStatement(mDatabase, "INSERT INTO tocs (project_id, name, description) VALUES (?, ?, ?)")
        .Bind(target, name, sUtf8(request->mpwText2))
        .Run();
    // Kept in a variable because each later insert changes iLastInsertId, and the variables at the
    // end still need this id. The same holds for the version's id below.
    const std::int64_t copy = mDatabase.iLastInsertId();
    CStatement(mDatabase, "INSERT INTO toc_versions (toc_id, version, user_id) VALUES (?, 1.0, ?)")
        .Bind(copy, session->miUserId)
        .Run();
    const std::int64_t version = mDatabase.iLastInsertId();
    const std::int64_t source = iTocVersion(mDatabase, session->miProjectId, request->miSourceTocId);
    // The items keep their order; parents are mapped to the new rows.
    CStatement items(mDatabase,
                     "SELECT id, coalesce(parent_id, 0), position, kind, file_id, sub_toc_id, title FROM toc_items"
                     " WHERE toc_version_id = ? ORDER BY id");
    items.Bind(source);
    // From the source item's id to its copy's. If item 10 is copied as 57, its child 11 finds
    // mapped[10] and gets the parent 57. The rows are read by id, so a parent is in the map in
    // time when its id is lower than its child's.
    std::map<std::int64_t, std::int64_t> mapped;
    const bool otherProject = target != session->miProjectId;
    bool droppedSubTocs = false;
    while (items.oStep()) {
      const std::int64_t parent = items.iColumn(1);
      std::int64_t subToc = items.iColumn(5);
      // Within the same project the references stay valid and are kept whatever the option says.
      // For another project they survive only with mbOption2; otherwise the item itself is still
      // copied, with its title but without the reference.
      if (subToc != 0 && otherProject && !request->mbOption2) {
        subToc = 0;
        droppedSubTocs = true;
      }
      // With mbOption1 the copy keeps the items and titles but attaches no documents. Top items
      // are written with parent 0 for now; the update after the loop turns that into NULL.
      CStatement(mDatabase,
                 "INSERT INTO toc_items (toc_version_id, parent_id, position, kind, file_id, sub_toc_id, title)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?)")
          .Bind(version, parent == 0 ? std::int64_t{0} : mapped[parent], items.iColumn(2), items.iColumn(3),
                request->mbOption1 ? std::int64_t{0} : items.iColumn(4), subToc, items.sColumn(6))
          .Run();
      // Must directly follow the item's insert, before another insert changes the last id.
      mapped[items.iColumn(0)] = mDatabase.iLastInsertId();
    }
    CStatement(mDatabase, "UPDATE toc_items SET parent_id = NULL WHERE toc_version_id = ? AND parent_id = 0")
        .Bind(version)
        .Run();
    // The select has no language condition, so mbOption3 takes along the variables of all
    // languages.
    if (request->mbOption3)
      CStatement(mDatabase,
                 "INSERT INTO toc_variables (toc_id, item_id, language_id, name, value)"
                 " SELECT ?, item_id, language_id, name, value FROM toc_variables WHERE toc_id = ?")
          .Bind(copy, request->miSourceTocId)
          .Run();
    // A remark comes with success: the wrapper shows it as a warning.
    if (droppedSubTocs)
      SetError(error, sInLanguage(session->miLanguage, L"The sub-TOC references were not copied.",
                                  L"Die Unter-TOC-Verweise wurden nicht kopiert."));
    return true;
  });
}

}  // namespace devserver
