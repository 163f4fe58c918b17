// Rights, users' names, projects and languages.
#include "server/handler.h"
#include "store/texts.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// The project's flag, state and DTD columns, or false with a text.
bool oReadProject(CServerDatabase& database, SessionRef session, const char* columns, wchar_t** error,
                  const std::function<void(CStatement&)>& read) {
  // The column list becomes part of the SQL, so callers pass literals, not data from the wire. The
  // LEFT JOIN keeps a project that has no DTD; its d columns are then NULL.
  CStatement find(database, (std::string("SELECT ") + columns +
                             " FROM projects p LEFT JOIN dtds d ON d.id = p.dtd_id WHERE p.id = ?")
                                .c_str());
  if (!find.Bind(session->miProjectId).oStep()) {
    SetError(error, sInLanguage(session->miLanguage, L"The project does not exist.", L"Das Projekt existiert nicht."));
    return false;
  }
  // The callback reads its columns while find still stands on the row; it must copy what it needs,
  // as the statement ends with this function.
  read(find);
  return true;
}

// Null and the empty string both count as no text, which decides between update and delete in the
// project list call.
bool oHasText(const wchar_t* text) { return text != nullptr && text[0] != 0; }

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_GetUserRights, SessionRef session, SUserRights* rights, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // The log-on is checked first, because the rights are looked up for the user id that the
    // caller's session record names.
    if (!oLoggedOn(session, error)) return false;
    *rights = RightsIn(session->miUserId, session->miProjectId);
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetDatabaseKind, SessionRef, std::int32_t* kind) {
  std::string value;
  if (!oInTransaction(nullptr, [&](CTransaction&) {
        // Without a stored setting the kind is 3. A stored value that does not start with a number
        // gives 0 through atoi.
        value = mDatabase.sSetting("database_kind", "3");
        return true;
      }))
    return false;
  *kind = std::atoi(value.c_str());
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetUserName, SessionRef session, std::int32_t userId, wchar_t** name,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // A user with an empty full name is shown by the login name.
    CStatement find(mDatabase, "SELECT CASE full_name WHEN '' THEN login ELSE full_name END FROM users WHERE id = ?");
    if (!find.Bind(userId).oStep()) {
      SetError(error, sInLanguage(session->miLanguage, L"The user does not exist.", L"Der Benutzer existiert nicht."));
      return false;
    }
    *name = pWire(find.sColumn(0));
    return true;
  });
}

// One call both changes and lists projects. A null project just lists. Otherwise an
// administrator's record with id 0 inserts, one with an id and some text updates, and one with an
// id and no text deletes. The list is read in the same transaction, so it already shows the
// change.
bool CDevServerHandler::oHandle(rows::ZERAN_ProjectList, SessionRef session, const SProject* project, SProjectList** list,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const bool administrator = oIsAdministrator(session->miUserId);
    if (project != nullptr) {
      if (!administrator) {
        SetError(error, sInLanguage(session->miLanguage, L"You may not change projects.",
                                    L"Sie d\u00fcrfen keine Projekte \u00e4ndern."));
        return false;
      }
      // With id 5, a name "Manual" and no other texts, the row is updated and its description and
      // note become empty. With id 5 and all three texts empty, project 5 is deleted.
      const bool texts = oHasText(project->mpwName) || oHasText(project->mpwDescription) || oHasText(project->mpwNote);
      const std::string name = sUtf8(project->mpwName), description = sUtf8(project->mpwDescription),
                        note = sUtf8(project->mpwNote);
      if (project->miId == 0) {
        // The record's DTD field is a kind word; the DTD is chosen with the settings.
        CStatement(mDatabase, "INSERT INTO projects (name, description, note) VALUES (?, ?, ?)")
            .Bind(name, description, note)
            .Run();
      } else {
        if (texts) {
          CStatement(mDatabase, "UPDATE projects SET name = ?, description = ?, note = ? WHERE id = ?")
              .Bind(name, description, note, project->miId)
              .Run();
        } else {
          CStatement(mDatabase, "DELETE FROM projects WHERE id = ?").Bind(project->miId).Run();
        }
        // Counts the rows of the UPDATE or DELETE just run, so no other statement may come
        // between. Rows removed by a cascade are not counted; 0 means that no project has this id.
        if (mDatabase.iChanges() == 0) {
          SetError(error, sInLanguage(session->miLanguage, L"The project does not exist.", L"Das Projekt existiert nicht."));
          return false;
        }
      }
    }
    *list = pProjectRows(session, 0);
    return true;
  });
}

// With the flag: the table's id, code and name (the name is the column title
// of the metadata page). Without it: the client's language number of the
// code, the name and the short code, as the language dialogs show them.
bool CDevServerHandler::oHandle(rows::ZERAN_GetLanguages, SessionRef session, bool flag, SLanguageList** list,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The rows are gathered first because the list block is allocated in one piece and needs the
    // count beforehand.
    std::vector<SLanguage> languages;
    CStatement rows(mDatabase, "SELECT id, code, name FROM languages ORDER BY id");
    // For the code "de-DE" the flag gives the row id, "de-DE" and the name; without it the entry
    // is 1, the name and "de". An empty code is allowed: its number is 0 and its short code stays
    // empty.
    while (rows.oStep()) {
      const std::string code = rows.sColumn(1);
      if (flag)
        languages.push_back(SLanguage{static_cast<std::int32_t>(rows.iColumn(0)), pWire(code), pWire(rows.sColumn(2))});
      else
        languages.push_back(SLanguage{iLanguageNumber(code), pWire(rows.sColumn(2)), pWire(code.substr(0, 2))});
    }
    *list = pNewList<SLanguage>(languages.size());
    // Copies the text pointers, not the texts; the list owns them from here on, and the vector
    // does not free them.
    std::copy(languages.begin(), languages.end(), (*list)->pItems());
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetProjectState, SessionRef session, std::int32_t* first, std::int32_t* second,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // The && chain stops at the first failure, which has then set the error text. Both outputs are
    // written in the callback, so they stay untouched when the log-on or the project is missing.
    return oLoggedOn(session, error) && oReadProject(mDatabase, session, "p.state1, p.state2", error, [&](CStatement& row) {
             *first = static_cast<std::int32_t>(row.iColumn(0));
             *second = static_cast<std::int32_t>(row.iColumn(1));
           });
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetProjectFlags, SessionRef session, std::int32_t* flags, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // Same order as for the project state: log-on first, then the row, and flags is written when
    // the project exists.
    return oLoggedOn(session, error) && oReadProject(mDatabase, session, "p.flags", error, [&](CStatement& row) {
             *flags = static_cast<std::int32_t>(row.iColumn(0));
           });
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetProjectDtdFolder, SessionRef session, wchar_t** folder, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // A project without a DTD has NULL in d.folder after the LEFT JOIN; coalesce turns that into
    // an empty folder, so the call still succeeds.
    return oLoggedOn(session, error) &&
           oReadProject(mDatabase, session, "coalesce(d.folder, '')", error,
                        [&](CStatement& row) { *folder = pWire(row.sColumn(0)); });
  });
}

}  // namespace devserver
