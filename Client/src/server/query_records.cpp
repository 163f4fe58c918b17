#include "quillon/server/query_records.h"

#include "fundel/dates.h"
#include "quillon/base/session_snapshot.h"

void InitDocListQuery(SDocListQuery& query) {
  query = SDocListQuery{};
  query.miActiveLabelId = rActiveLabel().miId;
  query.miUtcOffset = iGetDeltaUTC();
}

void InitRpcLinkTarget(SLinkTarget& target) { target = SLinkTarget{}; }
