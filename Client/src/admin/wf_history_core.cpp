// The workflow history's paging and requests.
#include "quillon/admin/wf_history_core.h"

#include "quillon/admin/wf_todo_core.h"

// The sum of the kind bits 1, 2 and 4, so every kind is requested at first.
std::uint32_t guWfHistKinds = 7;

SWfHistoryRequest CWfHistoryPaging::NextPage(bool allUsers, std::int32_t sessionUser, std::uint32_t objectKind,
                                             const std::vector<std::uint32_t>& objectIds) const {
  SWfHistoryRequest request;
  request.iUserId = allUsers ? 0 : sessionUser;
  // A given object kind takes precedence over the remembered selection.
  request.uKinds = objectKind != 0 ? objectKind : guWfHistKinds;
  request.vuObjectIds = objectIds;
  request.iKey = miNextKey;
  return request;
}

void CWfHistoryPaging::PageLoaded(std::uint32_t count, std::int32_t lastEntryId) {
  // A full page only suggests that more follow. If the total is an exact multiple of the page
  // size, one further request returns nothing and ends the paging.
  moMorePages = count == static_cast<std::uint32_t>(kWfHistoryPageSize);
  muLoaded += count;
  // An empty page has no last entry, so the old key is kept.
  if (count > 0) miNextKey = lastEntryId;
}

void CWfHistoryPaging::Restart() {
  miNextKey = 0;
  muLoaded = 0;
  moMorePages = false;
}

std::uint32_t uWfHistoryKindsAllowed(std::uint32_t kinds, const SUserRights& rights) {
  if (kinds == 0) kinds = 7;
  for (std::uint32_t kind : {1u, 2u, 4u})
    if (static_cast<std::uint32_t>(iWfRightsLevel(rights, kind)) > 5) kinds &= ~kind;
  return kinds;
}

SWfHistoryRequest WfHistoryDeleteRequest(double oleDate) {
  SWfHistoryRequest request;
  request.iUserId = 0;
  request.uKinds = 0xFFFFFFFFu;
  request.iPageSize = 0;
  // The key carries the date here, cut to whole days: 45000.75 becomes 45000.
  request.iKey = static_cast<std::int32_t>(oleDate);
  return request;
}
