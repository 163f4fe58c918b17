// The workflow history without widgets: the paging state, the request of
// each page, the kinds a user may see and the delete request.
#pragma once

#include <cstdint>
#include <vector>

#include "rpcmain/records_basic.h"

inline constexpr std::int32_t kWfHistoryPageSize = 100;

// The process-wide kind filter of the whole-project history (initially 7).
extern std::uint32_t guWfHistKinds;

// The arguments of one history request.
struct SWfHistoryRequest {
  std::int32_t iUserId = 0;
  std::uint32_t uKinds = 0;
  std::vector<std::uint32_t> vuObjectIds;
  std::int32_t iPageSize = kWfHistoryPageSize;
  std::int32_t iKey = 0;  // continuation key, or the day of a delete request
};

class CWfHistoryPaging {
 public:
  // The request of the next page.
  SWfHistoryRequest NextPage(bool allUsers, std::int32_t sessionUser, std::uint32_t objectKind,
                             const std::vector<std::uint32_t>& objectIds) const;
  // A page arrived (count records; the last one's entry id when count > 0).
  void PageLoaded(std::uint32_t count, std::int32_t lastEntryId);
  void PageFailed() { moMorePages = false; }
  void Restart();

  std::uint64_t muLoaded = 0;
  std::int32_t miNextKey = 0;
  bool moMorePages = false;
};

// The kinds of the whole-project history: 0 becomes 7, then only the kinds
// whose rights level is at most 5 are kept.
std::uint32_t uWfHistoryKindsAllowed(std::uint32_t kinds, const SUserRights& rights);

// The delete request up to the OLE date (whole days, truncated toward zero).
SWfHistoryRequest WfHistoryDeleteRequest(double oleDate);
