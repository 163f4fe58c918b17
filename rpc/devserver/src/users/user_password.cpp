// The stored password digest of the session's own user.
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_GetUserPassword, SessionRef session, wchar_t** password,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    CStatement row(mDatabase, "SELECT password FROM users WHERE id = ?");
    row.Bind(session->miUserId);
    if (!row.oStep()) return false;
    *password = pWire(row.sColumn(0));
    return true;
  });
}

}  // namespace devserver
