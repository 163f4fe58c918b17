// The graphics a document references, as the client fetches them with it.
#include "exports/file_ref_rows.h"
#include "server/handler.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_GetFileRefs, SessionRef session, std::int32_t fileId,
                                SFileRefList** refs, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    std::vector<SFileRef> found;
    CStatement targets(mDatabase,
                       "SELECT DISTINCT target_file_id FROM file_references WHERE source_file_id = ? AND kind = 1"
                       " ORDER BY target_file_id");
    targets.Bind(fileId);
    while (targets.oStep()) {
      SFileRef ref{};
      if (oReadFileRef(mDatabase, session->miProjectId, 1, static_cast<std::int32_t>(targets.iColumn(0)), ref))
        found.push_back(ref);
    }
    *refs = pRefList(found);
    return true;
  });
}

}  // namespace devserver
