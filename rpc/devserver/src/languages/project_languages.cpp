// The languages of the session's project (procedure 69): the client's
// language numbers of the languages table, in its order.
#include <vector>

#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_GetLanguageIds, SessionRef session, SIntList** ids, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    std::vector<std::int32_t> found;
    CStatement rows(mDatabase, "SELECT code FROM languages ORDER BY id");
    while (rows.oStep()) found.push_back(iLanguageNumber(rows.sColumn(0)));
    *ids = pNewList<std::int32_t>(found.size());
    std::copy(found.begin(), found.end(), (*ids)->pItems());
    return true;
  });
}

}  // namespace devserver
