// Notices to the user: the messages the server keeps for him and the
// watched files that others have checked in again.
#include "server/handler.h"
#include "store/texts.h"

#include <string>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

std::string sIdList(const SIntList* ids) {
  std::string list;
  for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i)
    list += (list.empty() ? "" : ",") + std::to_string(ids->pItems()[i]);
  return list;
}

}  // namespace

// Messages of user 0 are for everybody. With ids and flag true those
// messages are deleted first; with ids and flag false only they are read.
bool CDevServerHandler::oHandle(rows::ZERAN_GetServerMessages, SessionRef session, const SIntList* ids, bool remove,
                                SServerMessageList** messages, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The ids are numbers formatted here, never text of the caller.
    const std::string idList = sIdList(ids);
    if (!idList.empty() && remove)
      CStatement(mDatabase, ("DELETE FROM server_messages WHERE user_id IN (0, ?) AND id IN (" + idList + ")").c_str())
          .Bind(session->miUserId)
          .Run();
    const std::string only = !idList.empty() && !remove ? " AND id IN (" + idList + ")" : "";
    CStatement find(mDatabase, ("SELECT id, kind, project_id, title, text, time FROM server_messages"
                                " WHERE user_id IN (0, ?)" + only + " ORDER BY id")
                                   .c_str());
    find.Bind(session->miUserId);
    std::vector<SServerMessage> found;
    while (find.oStep())
      found.push_back({static_cast<std::int32_t>(find.iColumn(0)), static_cast<std::int32_t>(find.iColumn(1)),
                       static_cast<std::int32_t>(find.iColumn(2)), pWire(find.sColumn(3)), pWire(find.sColumn(4)),
                       find.dColumn(5)});
    *messages = pNewList<SServerMessage>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) (*messages)->pItems()[i] = found[i];
    return true;
  });
}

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
