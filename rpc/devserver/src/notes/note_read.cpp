// The note of a file (procedure 70): the newest note of the file's rows (by
// DocListID and kind) with its id, text, author and time; none gives an
// empty record. A change record writes the note (src/notes/note_write.cpp).
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_Note, SessionRef session, const SFileLangKey* key,
                                const SRpcNote* change, bool message, SRpcNote* note, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // A note is written by whoever may read the file.
    if (change != nullptr && (!oHasLevel(session, eFileLevel(key->mbDocuments), 5, error) ||
                              !oWriteNote(session, *key, *change, message, error)))
      return false;
    CStatement select(mDatabase,
                      "SELECT n.id, n.text, n.created, COALESCE(NULLIF(u.full_name, ''), u.login, '')"
                      " FROM notes n JOIN files f ON f.id = n.file_id LEFT JOIN users u ON u.id = n.user_id"
                      " WHERE f.doclist_id = ? AND f.project_id = ? AND f.kind = ? ORDER BY n.created DESC, n.id DESC");
    select.Bind(key->miFileId, session->miProjectId, key->mbDocuments ? 0 : 1);
    *note = SRpcNote{0, nullptr, nullptr, 0};
    if (select.oStep()) {
      note->miId = static_cast<std::int32_t>(select.iColumn(0));
      note->mpwText1 = pWire(select.sColumn(1));
      note->mdTime = select.dColumn(2);
      note->mpwText2 = pWire(select.sColumn(3));
    }
    return true;
  });
}

}  // namespace devserver
