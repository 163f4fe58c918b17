// Writing the note of a file: a text replaces the file's note (or adds one),
// no text deletes every note of the file's rows; with the message flag every
// other user with rights in the project gets a server message.
#include "server/handler.h"
#include "store/texts.h"

#include "fundel/dates.h"

namespace devserver {

bool CDevServerHandler::oWriteNote(SessionRef session, const SFileLangKey& key, const SRpcNote& change, bool message,
                                   wchar_t** error) {
  const int kind = key.mbDocuments ? 0 : 1;
  CStatement newest(mDatabase,
                    "SELECT id FROM files WHERE doclist_id = ? AND project_id = ? AND kind = ? ORDER BY issue DESC, id DESC"
                    " LIMIT 1");
  if (!newest.Bind(key.miFileId, session->miProjectId, kind).oStep()) {
    SetError(error, sInLanguage(session->miLanguage, L"The file does not exist.", L"Die Datei existiert nicht."));
    return false;
  }
  const std::int64_t row = newest.iColumn(0);
  CStatement drop(mDatabase,
                  "DELETE FROM notes WHERE file_id IN (SELECT id FROM files WHERE doclist_id = ? AND project_id = ?"
                  " AND kind = ?)");
  drop.Bind(key.miFileId, session->miProjectId, kind).Run();
  const std::string text = sUtf8(change.mpwText1);
  if (text.empty()) return true;
  const double time = change.mdTime != 0 ? change.mdTime : dGetNowUTC();
  CStatement add(mDatabase, "INSERT INTO notes (file_id, language_id, user_id, created, text) VALUES (?, ?, ?, ?, ?)");
  add.Bind(row, key.miLanguage, session->miUserId, time, text).Run();
  if (!message) return true;
  CStatement tell(mDatabase,
                  "INSERT INTO server_messages (kind, user_id, title, text, time)"
                  " SELECT DISTINCT 0, m.user_id, ?, ?, ? FROM group_members m JOIN group_rights r ON r.group_id = m.group_id"
                  " WHERE r.project_id = ? AND m.user_id <> ?");
  tell.Bind(std::string("Note"), text, time, session->miProjectId, session->miUserId).Run();
  return true;
}

}  // namespace devserver
