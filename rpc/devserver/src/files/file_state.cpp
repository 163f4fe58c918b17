// Whether a file still exists in the session's project, and whether the
// session's user still holds check-outs in any project.
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_FileExists, SessionRef session, SFileKey key, bool* exists,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The key is a file or, as the lists name their rows, one version's id.
    CStatement found(mDatabase,
                     "SELECT 1 FROM files WHERE project_id = ?1 AND kind = ?2 AND (file_id = ?3 OR id = ?3)"
                     " AND deactivated = 0");
    found.Bind(session->miProjectId, key.mbDocuments ? 0 : 1, key.miFileId);
    *exists = found.oStep();
    return true;
  });
}

// The flag is the client's; it changes nothing here.
bool CDevServerHandler::oHandle(rows::ZERAN_HasCheckedOutFiles, SessionRef session, bool, bool* hasFiles,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    CStatement found(mDatabase, "SELECT 1 FROM files WHERE checked_out_by = ? LIMIT 1");
    found.Bind(session->miUserId);
    *hasFiles = found.oStep();
    return true;
  });
}

}  // namespace devserver
