// The password digest of the session's own user: stored only as a hash, it
// is the one his log-on over this association sent (or a later change).
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_GetUserPassword, SessionRef session, wchar_t** password,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    for (const SAssociationSession& open : vCallerSessions()) {
      if (open.iUserId != session->miUserId) continue;
      *password = pWire(open.sDigest);
      return true;
    }
    return false;
  });
}

}  // namespace devserver
