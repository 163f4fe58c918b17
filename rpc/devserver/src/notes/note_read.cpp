// The note of a file (procedure 70), read: the newest note of the file's
// rows (by DocListID and kind); none gives an empty record.
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_Note, SessionRef session, const SFileLangKey* key,
                                const SRpcNote* change, bool, SRpcNote* note, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    if (change != nullptr) {
      SetError(error, sInLanguage(session->miLanguage, L"Notes are edited elsewhere.",
                                  L"Notizen werden an anderer Stelle bearbeitet."));
      return false;
    }
    CStatement select(mDatabase,
                      "SELECT n.id, n.text, n.created FROM notes n JOIN files f ON f.id = n.file_id"
                      " WHERE f.doclist_id = ? AND f.project_id = ? AND f.kind = ? ORDER BY n.created DESC, n.id DESC");
    select.Bind(key->miFileId, session->miProjectId, key->mbDocuments ? 0 : 1);
    *note = SRpcNote{0, nullptr, nullptr, 0};
    if (select.oStep()) {
      note->miId = static_cast<std::int32_t>(select.iColumn(0));
      note->mpwText1 = pWire(select.sColumn(1));
      note->mdTime = select.dColumn(2);
    }
    return true;
  });
}

}  // namespace devserver
