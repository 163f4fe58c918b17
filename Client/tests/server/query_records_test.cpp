#include "quillon/server/query_records.h"

#include <gtest/gtest.h>

#include "fundel/dates.h"
#include "quillon/base/globals.h"

namespace {

TEST(QueryRecords, TheDocumentQueryStartsWithTheActiveLabelAndTheUtcOffset) {
  SDocListQuery query{9, 9, 9, 9, true, 9, 9, reinterpret_cast<SStringList*>(&query)};
  for (const std::int32_t label : {0, 42}) {
    gActiveLabel.miId = label;
    InitDocListQuery(query);
    EXPECT_EQ(query.miActiveLabelId, label);
    EXPECT_EQ(query.miUtcOffset, iGetDeltaUTC());
    EXPECT_EQ(query.miListKind + query.miOwnerId + query.miFolderId + query.miOptions, 0);
    EXPECT_FALSE(query.mbDocuments);
    EXPECT_EQ(query.mpFilters, nullptr);
  }
  gActiveLabel.miId = 0;

  SLinkTarget target{};
  target.miFileId = 5;
  target.miProjectId = 6;
  InitRpcLinkTarget(target);
  EXPECT_EQ(target.miFileId + target.miFolderId + target.miProjectId + target.miStatus, 0);
  EXPECT_EQ(target.mpwFileName, nullptr);
}

}  // namespace
