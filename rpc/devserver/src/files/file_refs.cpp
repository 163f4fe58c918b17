// The graphics a document references, as the client fetches them with it,
// and whether a graphic is still referenced once documents have gone.
#include "exports/file_ref_rows.h"
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_GetFileRefs, SessionRef session, std::int32_t fileId,
                                SFileRefList** refs, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    std::vector<SFileRef> found;
    CStatement targets(mDatabase,
                       "SELECT DISTINCT r.target_file_id, g.doclist_id FROM file_references r"
                       " JOIN files g ON g.file_id = r.target_file_id AND g.kind = 1 AND g.project_id = ?2"
                       " WHERE r.source_file_id = ?1 AND r.kind = 1 ORDER BY r.target_file_id");
    targets.Bind(fileId, session->miProjectId);
    while (targets.oStep()) {
      SFileRef ref{};
      if (!oReadFileRef(mDatabase, session->miProjectId, 1, static_cast<std::int32_t>(targets.iColumn(0)), ref))
        continue;
      // The number is the graphic's original id (its DocListID).
      ref.miNumber = static_cast<std::int32_t>(targets.iColumn(1));
      found.push_back(ref);
    }
    *refs = pRefList(found);
    return true;
  });
}

// The key's kind byte is the client's mode (0 delete, 1 deactivate), its id
// the graphic's original id and its language the client's number. Nothing
// changes here: the client removes the graphics it offers itself.
bool CDevServerHandler::oHandle(rows::ZERAN_DeactivateFile, SessionRef session, const SFileLangKey* key,
                                bool* referenced, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    *referenced = false;
    CStatement users(mDatabase,
                     "SELECT COALESCE(l.code, ''), d.deactivated FROM file_references r"
                     " JOIN files g ON g.file_id = r.target_file_id AND g.kind = 1 AND g.project_id = ?1"
                     " JOIN files d ON d.file_id = r.source_file_id AND d.kind = 0 AND d.project_id = ?1"
                     " LEFT JOIN languages l ON l.id = g.language_id WHERE r.kind = 1 AND g.doclist_id = ?2");
    users.Bind(session->miProjectId, key->miFileId);
    // A deactivated document still holds its graphics against a delete.
    while (!*referenced && users.oStep())
      *referenced = iLanguageNumber(users.sColumn(0)) == key->miLanguage && (!key->mbDocuments || users.dColumn(1) == 0);
    return true;
  });
}

}  // namespace devserver
