// The document action on one file of the session's project: delete,
// deactivate, reactivate, check out, undo the check-out, next issue, status
// bits and the property changes, which are only acknowledged.
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kDelete = 0, kDeactivate = 1, kReactivate = 2, kCheckOut = 5, kUndoCheckOut = 6,
                       kNextIssue = 9, kStatusBits = 17;
// Result flag: the row changed meanwhile and should be read again.
constexpr std::int32_t kRowChanged = 0x4;

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_DocumentAction, SessionRef session, const SDocActionRequest* request,
                                SIntPairList**, SDocActionResult* result, wchar_t** error) {
  *result = SDocActionResult{request->miNumber2, nullptr, 0};
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int32_t kind = request->mbFlag2 ? 0 : 1;
    // The key is a file (its newest version) or, as the lists name their
    // rows, the id of one version.
    CStatement row(mDatabase,
                   "SELECT id, checked_out_by, deactivated, status FROM files"
                   " WHERE project_id = ?1 AND kind = ?2 AND (file_id = ?3 OR id = ?3)"
                   " ORDER BY file_id = ?3 DESC, id DESC LIMIT 1");
    row.Bind(session->miProjectId, kind, request->miNumber2);
    if (!row.oStep()) {
      SetError(error, L"The file does not exist.");
      return false;
    }
    const std::int64_t id = row.iColumn(0);
    const std::int64_t owner = row.iColumn(1);
    const bool deactivated = row.dColumn(2) != 0;
    const std::int64_t status = row.iColumn(3);
    switch (request->miNumber1) {
      case kDelete:
        CStatement(mDatabase, "DELETE FROM files WHERE id = ?").Bind(id).Run();
        return true;
      case kDeactivate:
        CStatement(mDatabase, "UPDATE files SET deactivated = 1 WHERE id = ?").Bind(id).Run();
        return true;
      case kReactivate:
        CStatement(mDatabase, "UPDATE files SET deactivated = 0 WHERE id = ?").Bind(id).Run();
        return true;
      case kCheckOut:
        if (iEditLevel(session, kind == 0) > 4) {
          SetError(error, L"You are not allowed to edit this file.");
          return false;
        }
        if (owner != 0 || deactivated) {
          result->miNumber2 = kRowChanged;
          SetError(error, L"The file is checked out by another user or deactivated.");
          return false;
        }
        CStatement(mDatabase, "UPDATE files SET checked_out_by = ?, checked_out_at = ? WHERE id = ?")
            .Bind(session->miUserId, sUtf8(request->mpwText2), id)
            .Run();
        return true;
      case kUndoCheckOut:
        if (owner != session->miUserId && !request->mbFlag3) {
          SetError(error, L"The file is not checked out by this user.");
          return false;
        }
        // Giving the check-out back drops a temporary version with it.
        CStatement(mDatabase, "UPDATE files SET checked_out_by = NULL, checked_out_at = '', temporary_version = 0"
                              " WHERE id = ?")
            .Bind(id)
            .Run();
        return true;
      case kNextIssue: {
        CStatement next(mDatabase, "SELECT MAX(file_id) + 1 FROM files");
        next.oStep();
        result->miNumber1 = static_cast<std::int32_t>(next.iColumn(0));
        CStatement(mDatabase,
                   "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue,"
                   " status, size, store_path, created, modified, original_id)"
                   " SELECT ?, doclist_id, project_id, kind, folder_id, name, language_id, issue + 1, 0, size,"
                   " store_path, created, modified, original_id FROM files WHERE id = ?")
            .Bind(result->miNumber1, id)
            .Run();
        return true;
      }
      case kStatusBits: {
        const auto value = static_cast<std::uint32_t>(request->miNumber4);
        const std::int64_t bits = value & 0x7FFFFFFFu;
        const std::int64_t updated = (value & 0x80000000u) ? (status & ~bits) : (status | bits);
        CStatement(mDatabase, "UPDATE files SET status = ? WHERE id = ?").Bind(updated, id).Run();
        return true;
      }
      default:
        return true;
    }
  });
}

}  // namespace devserver
