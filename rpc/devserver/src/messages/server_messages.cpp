// The server's messages for the session user: the ids given are deleted
// (read or deleted by the user), the messages left are returned.
#include "server/handler.h"
#include "store/texts.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_GetServerMessages, SessionRef session, const SIntList* ids, bool,
                                SServerMessageList** list, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i)
      CStatement(mDatabase, "DELETE FROM server_messages WHERE id = ? AND user_id = ?")
          .Bind(ids->pItems()[i], session->miUserId)
          .Run();
    // The title holds the name of the project the message concerns.
    CStatement rows(mDatabase,
                    "SELECT m.id, m.kind, coalesce(p.id, 0), m.title, m.text, m.time FROM server_messages m"
                    " LEFT JOIN projects p ON p.name = m.title WHERE m.user_id = ? ORDER BY m.id");
    rows.Bind(session->miUserId);
    std::vector<SServerMessage> messages;
    while (rows.oStep())
      messages.push_back(SServerMessage{static_cast<std::int32_t>(rows.iColumn(0)),
                                        static_cast<std::int32_t>(rows.iColumn(1)),
                                        static_cast<std::int32_t>(rows.iColumn(2)), pWire(rows.sColumn(3)),
                                        pWire(rows.sColumn(4)), rows.dColumn(5)});
    *list = pNewList<SServerMessage>(messages.size());
    std::copy(messages.begin(), messages.end(), (*list)->pItems());
    return true;
  });
}

}  // namespace devserver
