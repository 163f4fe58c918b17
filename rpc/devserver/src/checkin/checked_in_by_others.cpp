// The watched files that others have checked in again.
#include "server/handler.h"
#include "store/texts.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

// The watch keys are file ids; a file counts as checked in again when no
// version of it is checked out by somebody other than the caller.
bool CDevServerHandler::oHandle(rows::ZERAN_GetCheckedInByOthers, SessionRef session, const SIntList* ids,
                                SIntList** checkedIn, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    std::vector<std::int32_t> found;
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      CStatement out(mDatabase,
                     "SELECT count(*), coalesce(sum(checked_out_by IS NOT NULL AND checked_out_by <> ?), 0)"
                     " FROM files WHERE file_id = ?");
      if (out.Bind(session->miUserId, ids->pItems()[i]).oStep() && out.iColumn(0) > 0 && out.iColumn(1) == 0)
        found.push_back(ids->pItems()[i]);
    }
    *checkedIn = pNewList<std::int32_t>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) (*checkedIn)->pItems()[i] = found[i];
    return true;
  });
}

}  // namespace devserver
