// Temporary versions: the mark a temporary check-in sets, and procedure 83,
// which turns the temporary content into the next issue of the file and
// gives the check-out back.
#include "checkin/temp_versions.h"

#include "files/store_layout.h"
#include "server/handler.h"
#include "store/texts.h"

#include "fundel/dates.h"
#include "fundel/messages.h"

namespace devserver {

namespace rows = rpcmain::rows;

// The id is tried as a file id first and as a row id only if no file of this kind has it. With id
// 12, a file 12 wins even if row 12 belongs to file 7; without a file 12, row 12 leads to file 7
// and the newest version of that file is returned. On false, found is left as it was.
bool oFindNewestVersion(CServerDatabase& database, std::int32_t clientId, bool document, SNewestVersion& found) {
  CStatement find(database,
                  "SELECT id, file_id, issue, project_id, COALESCE(checked_out_by, 0), temporary_version, name"
                  " FROM files WHERE kind = ? AND file_id = COALESCE((SELECT file_id FROM files WHERE kind = ?"
                  " AND file_id = ? LIMIT 1), (SELECT file_id FROM files WHERE kind = ? AND id = ?))"
                  " ORDER BY issue DESC, id DESC LIMIT 1");
  const int kind = document ? 0 : 1;
  if (!find.Bind(kind, kind, clientId, kind, clientId).oStep()) return false;
  found.iRowId = find.iColumn(0);
  found.iFileId = find.iColumn(1);
  found.iIssue = find.iColumn(2);
  found.iProjectId = find.iColumn(3);
  found.iOwner = find.iColumn(4);
  found.bTemporary = find.iColumn(5) != 0;
  found.sName = find.sColumn(6);
  return true;
}

// The place is built from the id the client sent, not from the newest row's id, so storing and
// later checking in must use the same id to meet at the same content.
std::filesystem::path ClientStoragePlace(const std::filesystem::path& dataDir, std::int64_t projectId, bool document,
                                         const std::string& name, std::int32_t clientId) {
  return StoreFile(dataDir, sRowStorePath(projectId, document, name, clientId));
}

bool oMarkTemporaryVersion(CServerDatabase& database, std::int32_t clientId, bool document, std::int32_t userId,
                           std::int32_t language, SNewestVersion& file, std::wstring& refused) {
  // The order matters: the owner is filled in only by a successful lookup. A file nobody has
  // checked out reads as owner 0.
  if (!oFindNewestVersion(database, clientId, document, file) || file.iOwner != userId) {
    refused = sInLanguage(language, L"The file is not checked out by you; no temporary version was stored.",
                          L"Die Datei ist nicht von Ihnen ausgecheckt; es wurde keine temporäre Version gespeichert.");
    return false;
  }
  // Only the newest row carries the mark, which is the row oFindNewestVersion reads again at the
  // check-in.
  CStatement(database, "UPDATE files SET temporary_version = 1 WHERE id = ?").Bind(file.iRowId).Run();
  // The struct was read before the update, so it is brought in line by hand for the caller.
  file.bTemporary = true;
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_CheckInTempVersion, SessionRef session, SFileKey key, std::int32_t,
                                wchar_t** error) {
  SNewestVersion file;
  std::filesystem::path content;
  const bool stored = oInTransaction(error, [&](CTransaction&) {
    if (!oHasLevel(session, eFileLevel(key.mbDocuments), 4, error)) return false;
    const bool found = oFindNewestVersion(mDatabase, key.miFileId, key.mbDocuments, file);
    if (found)
      content = ClientStoragePlace(mDataDir, file.iProjectId, key.mbDocuments, file.sName, key.miFileId);
    // All four conditions share one refusal. The mark alone is not enough: the content must also
    // exist as a regular file, or the new issue would have nothing to store.
    if (!found || !file.bTemporary || file.iOwner != session->miUserId || !std::filesystem::is_regular_file(content)) {
      SetError(error, sInLanguage(session->miLanguage, L"There is no temporary version of yours of this file.",
                                  L"Es gibt keine temporäre Version dieser Datei von Ihnen."));
      return false;
    }
    // The new version is a row of its own: with issue 3 as the newest, a row with issue 4 is added
    // and the row of issue 3 stays.
    const std::int64_t issue = file.iIssue + 1;
    // Check-out and temporary columns are not copied from the old row, so the new one starts with
    // their column defaults.
    CStatement(mDatabase,
               "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue,"
               " created, modified) SELECT file_id, doclist_id, project_id, kind, folder_id, name, language_id, ?, ?, ?"
               " FROM files WHERE id = ?")
        .Bind(issue, dGetNowUTC(), dGetNowUTC(), file.iRowId)
        .Run();
    // The content needs the id of the row just inserted, so this must come before any other insert
    // on the connection.
    PlaceRowContent(mDatabase, mDataDir, mDatabase.iLastInsertId(), content);
    // The update covers all versions of the file, because the mark and the check-out sit on the
    // older row and not on the one just added.
    CStatement(mDatabase,
               "UPDATE files SET checked_out_by = NULL, checked_out_at = '', temporary_version = 0"
               " WHERE file_id = ? AND kind = ?")
        .Bind(file.iFileId, key.mbDocuments ? 0 : 1)
        .Run();
    return true;
  });
  return stored;
}

}  // namespace devserver
