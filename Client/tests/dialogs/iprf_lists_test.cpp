// The review lists: the history's state and buttons, marking of reviewed
// documents, the remembered filter and the deletion of imports.
#include <gtest/gtest.h>

#include "dialog_test_server.h"
#include "quillon/dialogs/iprf_lists.h"
#include "quillon/server/review_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

using namespace quillon;

// Covers the review history in memory and the review and import lists against the development
// server. Records turns short SEntry rows into list records, CIprfHistory::Fill takes them with a
// flag that hides versions without a review, and Buttons then says what is allowed for the record
// selected. The server tests fetch lists by RPC, look at the filter and the id to mark, and delete
// imports; fetched lists are released by a guard or by hand.
struct SEntry {
  int entry;
  const wchar_t* type;
  bool current;
  int attachment;
};

std::vector<SIprfRecord> Records(std::initializer_list<SEntry> entries) {
  std::vector<SIprfRecord> records;
  for (const SEntry& e : entries) {
    SIprfRecord record{};
    record.miNumber1 = e.entry;
    // The record keeps only the pointer; the type texts are literals and so outlive it.
    record.mpwText2 = const_cast<wchar_t*>(e.type);
    record.miValue3 = e.current ? 1 : 0;
    record.miValue4 = e.attachment;
    records.push_back(record);
  }
  return records;
}

TEST(IprfHistory, NewResponseAndEditFollowTheNewestEntries) {
  // A request, an interim response and then the newest request, which is also the current version.
  // Only that last one may be answered, and the response in the middle is closed to editing
  // because a newer entry follows it.
  const auto records = Records({{1, L"q", false, 11}, {2, L"i", false, 12}, {3, L"5", true, 13}});
  CIprfHistory history;
  history.Fill(records.data(), 3, false);
  EXPECT_EQ(history.iHighestEntry(), 3);
  EXPECT_TRUE(history.Buttons(&records[2]).moNewResponse) << "the newest request";
  EXPECT_FALSE(history.Buttons(&records[0]).moNewResponse) << "an older request";
  EXPECT_FALSE(history.Buttons(&records[1]).moEdit) << "a response that is no longer the newest";
  EXPECT_FALSE(history.Buttons(&records[2]).moEdit) << "the newest entry is a request";
  EXPECT_TRUE(history.Buttons(&records[1]).moRead);
  // With nothing selected even reading is off.
  EXPECT_FALSE(history.Buttons(nullptr).moRead);

  // Once the newest entry is a final response, the request before it can no longer be answered,
  // while the response itself may be edited or deleted.
  const auto answered = Records({{1, L"q", false, 11}, {2, L"r", true, 12}});
  history.Fill(answered.data(), 2, false);
  EXPECT_FALSE(history.Buttons(&answered[0]).moNewResponse) << "the newest entry is a final response";
  EXPECT_TRUE(history.Buttons(&answered[1]).moEdit);
  EXPECT_TRUE(history.Buttons(&answered[1]).moDelete);
}

TEST(IprfHistory, NewResponseNeedsTheCurrentVersionRecord) {
  // The entry is the newest request, yet no record is flagged as current, so a response would have
  // no version to belong to.
  const auto records = Records({{1, L"q", false, 11}});
  CIprfHistory history;
  history.Fill(records.data(), 1, false);
  EXPECT_EQ(history.pCurrent(), nullptr);
  EXPECT_FALSE(history.Buttons(&records[0]).moNewResponse);
}

TEST(IprfHistory, HiddenVersionsStillGiveTheCurrentRecord) {
  // Entry 0 with an empty type is a version without a review: hidden from the rows when the flag
  // is set, but still the source of the current record.
  const auto records = Records({{1, L"q", false, 11}, {0, L"", true, 0}});
  CIprfHistory history;
  history.Fill(records.data(), 2, true);
  // The rows are indices into the array given to Fill, not entry numbers.
  EXPECT_EQ(history.rvRows(), std::vector<int>{0});
  // The history points into the caller's records, so the vector must neither go away nor be
  // resized while the history is in use.
  EXPECT_EQ(history.pCurrent(), &records[1]);
  history.Fill(records.data(), 2, false);
  EXPECT_EQ(history.rvRows().size(), 2u);
  const auto empty = Records({{0, L"", true, 0}});
  history.Fill(empty.data(), 1, false);
  EXPECT_FALSE(history.oAnyReview()) << "no classified record: the history says 50177";
}

class IprfListsServer : public dialogs_test::CDialogServerTest {};

TEST_F(IprfListsServer, FilterKeepsFinalResponsesOnlyAndIsRemembered) {
  riIprfFilter() = kReviewFinal;
  SIprfList* list = nullptr;
  ASSERT_TRUE(oRpcGetIprfList(gSession, std::vector<int>{iModuleRow(1)}, riIprfFilter(), list));
  DeleteRpcIprfList guard(list);
  EXPECT_EQ(list->miCount, 0) << "the sample holds no final response";
  EXPECT_EQ(riIprfFilter(), kReviewFinal) << "kept for the next opening";
  SIprfList* requests = nullptr;
  ASSERT_TRUE(oRpcGetIprfList(gSession, std::vector<int>{iModuleRow(1)}, kReviewRequest, requests));
  DeleteRpcIprfList requestsGuard(requests);
  ASSERT_EQ(requests->miCount, 2);
  for (int i = 0; i < requests->miCount; ++i) EXPECT_EQ(iReviewClass(requests->pItems()[i]), kReviewRequest);
  // The filter is reached by reference and outlasts the test, so it is left on requests instead of
  // on the final responses set above.
  riIprfFilter() = kReviewRequest;
}

TEST_F(IprfListsServer, OlderVersionMarksTheCurrentOne) {
  SIprfList* list = nullptr;
  ASSERT_TRUE(oRpcGetIprfList(gSession, std::vector<int>{iModuleRow(1)}, 0, list));
  DeleteRpcIprfList guard(list);
  ASSERT_GE(list->miCount, 3);
  const SIprfRecord& older = list->pItems()[0];
  EXPECT_FALSE(oIsCurrentVersion(older));
  // Module row 1 is an older version; marking it has to lead to module row 2, its current version.
  EXPECT_EQ(iIprfMarkId(older, 0), iModuleRow(2));
  // A shallow copy whose texts still belong to the list, so it may be used only while the guard
  // holds that list.
  SIprfRecord unknown = older;
  unknown.miNumber4 = 987654;
  EXPECT_EQ(iIprfMarkId(unknown, 0), 0) << "a lookup of 0 marks nothing";
}

TEST_F(IprfListsServer, DeletesExactlyTheSelectedImports) {
  SIprfImportList* imports = nullptr;
  ASSERT_TRUE(oRpcIprfImportList(gSession, 0, imports));
  ASSERT_EQ(imports->miCount, 4);
  std::vector<int> ids;
  // Ids are copied out before the deletion, because afterwards imports holds only the one entry
  // that is left.
  for (int i = 0; i < 3; ++i) ids.push_back(imports->pItems()[i].miId);
  const int kept = imports->pItems()[3].miId;
  EXPECT_TRUE(oDeleteIprfImports(ids, imports));
  ASSERT_EQ(imports->miCount, 1);
  EXPECT_EQ(imports->pItems()[0].miId, kept);
  FreeRpcIprfImports(imports);
}

}  // namespace
