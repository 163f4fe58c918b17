#include "quillon/server/query_records.h"

#include "fundel/dates.h"
#include "quillon/base/globals.h"

void InitDocListQuery(SDocListQuery& query) {
  query = SDocListQuery{};
  query.miActiveLabelId = gActiveLabel.miId;
  query.miUtcOffset = iGetDeltaUTC();
}

void InitRpcLinkTarget(SLinkTarget& target) { target = SLinkTarget{}; }
