// The choice of the two versions to compare, with a recording launcher.
#include <gtest/gtest.h>

#include <fstream>

#include "dev_server_fixture.h"
#include "quillon/base/message_ids.h"
#include "quillon/operations/compare_versions.h"
#include "quillon/operations/docum.h"
#include "quillon/operations/operation_reports.h"
#include "win/utf8.h"
#include "../tools/box_recorder.h"

namespace compare_versions_test {

// The user on whose behalf the tests compare. A row counts as this user's own check-out when its
// miCheckOutUser has this number; rows built with the default 0 do not.
constexpr std::int32_t kMe = 7;

// Stands in for the server, the question and the tool. The answers come from its fields, and the
// pairs handed over for comparison are stored as copies, so a test can inspect them afterwards.
class CRecordingCompare : public IVersionCompare {
 public:
  bool oHasTool() override { return mbTool; }
  // The call succeeds even without an earlier issue; an id of 0, the default here, is what tells
  // the caller there is none.
  bool oPrecedingIssue(const SFileKey&, std::int32_t& id, std::int32_t& number) override {
    id = miPrecedingId;
    number = miPrecedingNumber;
    return true;
  }
  bool oOriginalId(const SFileKey&, std::int32_t& id) override {
    // 99 is not the id of a row in these tests, so a side that carries it must come from this
    // call.
    id = 99;
    return true;
  }
  // Counts the question and answers No, which leads to the version kept on the server.
  bool oCompareWithTemporary() override {
    ++miAsked;
    return false;
  }
  std::wstring sWorkingCopyPath(const CDocumAction&) override { return msWorkingCopy; }
  void Compare(SCompareSide& older, SCompareSide& newer) override {
    mvCalls.push_back({older, newer});
  }
  bool mbTool = true;
  std::int32_t miPrecedingId = 0, miPrecedingNumber = 0, miAsked = 0;
  std::wstring msWorkingCopy;
  std::vector<std::pair<SCompareSide, SCompareSide>> mvCalls;
};

// The last two arguments describe the check-out; left at 0, the row is not checked out.
CDocumAction Row(std::int32_t id, std::int32_t issue, std::int32_t checkOutUser = 0, std::int32_t bits = 0) {
  CDocumAction row;
  row.miFileID = id;
  row.miVersion = issue;
  row.miLanguage = 2;
  row.msFileName = L"DMC-A.XML";
  row.moIsDocument = true;
  row.miCheckOutUser = checkOutUser;
  row.muCheckOutFlags = bits;
  return row;
}

// Builds the expected title from the same message text as the program, so the tests do not depend
// on the wording or the language.
std::wstring sVersion(int number) { return sOperationText(quillon_msg::kVersion50834) + L" " + std::to_wstring(number) + L" - DMC-A.XML"; }

// In the list of documents one marked row is enough: issue 3 is compared with the issue 2 that the
// launcher reports. In the list of versions the two marked rows are the two sides.
TEST(CompareVersions, APrecedingIssueOrTwoRowsOfTheVersions) {
  tools_test::CToolBoxes boxes;
  CRecordingCompare compare;
  compare.miPrecedingId = 40;
  compare.miPrecedingNumber = 2;
  CompareVersions({Row(41, 3)}, eDocListDocuments, true, kMe, compare);
  ASSERT_EQ(compare.mvCalls.size(), 1u);
  EXPECT_EQ(compare.mvCalls[0].first.msTitle, sVersion(2));
  EXPECT_EQ(compare.mvCalls[0].first.muFileID, 40u);
  EXPECT_EQ(compare.mvCalls[0].second.msTitle, sVersion(3));
  EXPECT_EQ(compare.mvCalls[0].second.muFileID, 41u);

  // The rows come as 45, then 43, and the sides are swapped: 43 with issue 4 goes first as the
  // older one.
  CompareVersions({Row(45, 5), Row(43, 4)}, eDocListVersions, true, kMe, compare);
  ASSERT_EQ(compare.mvCalls.size(), 2u);
  EXPECT_EQ(compare.mvCalls[1].first.muFileID, 43u) << "the last marked row is the older side";
  EXPECT_EQ(compare.mvCalls[1].second.muFileID, 45u);
  EXPECT_TRUE(boxes.rvTexts().empty());
}

// No case may reach the launcher. Some end with a message, while a wrong number of marked rows
// ends silently: the list of documents takes one, the list of versions does not take three.
TEST(CompareVersions, RefusalsAndRowsThatDoNothing) {
  devtest::CTempFolder folder;
  struct SCase {
    const char* what;
    std::vector<CDocumAction> rows;
    std::int32_t kind;
    bool tool;
    DWORD message;  // 0: none
  } cases[] = {
      {"no preceding issue", {Row(41, 1)}, eDocListDocuments, true, 50156},
      {"three rows in the versions", {Row(1, 1), Row(2, 2), Row(3, 3)}, eDocListVersions, true, 0},
      {"two rows in the documents", {Row(1, 1), Row(2, 2)}, eDocListDocuments, true, 0},
      {"nothing marked", {}, eDocListDocuments, true, 0},
      {"a deleted working copy", {Row(41, 3, kMe)}, eDocListDocuments, true, 39014},
      {"no program", {Row(41, 3)}, eDocListDocuments, false, 50247},
  };
  for (const SCase& c : cases) {
    tools_test::CToolBoxes boxes;
    CRecordingCompare compare;
    compare.mbTool = c.tool;
    // This file is not created, so the row checked out by kMe has lost its working copy. The other
    // rows are not checked out and do not depend on the path.
    compare.msWorkingCopy = sUtf8ToUtf16((folder.rPath() / "gone.xml").string());
    CompareVersions(c.rows, c.kind, true, kMe, compare);
    EXPECT_TRUE(compare.mvCalls.empty()) << c.what;
    if (c.message == 0)
      EXPECT_TRUE(boxes.rvTexts().empty()) << c.what;
    else
      EXPECT_TRUE(boxes.oShown(c.message)) << c.what;
    if (c.message == 39014) {
      // The message has to name the missing file, not just report that one is gone.
      EXPECT_NE(boxes.rvTexts().at(0).find(L"gone.xml"), std::wstring::npos);
    }
  }
}

TEST(CompareVersions, AWorkingCopyAgainstTheTemporaryVersion) {
  devtest::CTempFolder folder;
  const auto path = folder.rPath() / "DMC-A.XML";
  // The working copy must exist on disk; without it the comparison would stop with 39014, as in
  // the test of the refusals.
  std::ofstream(path) << "<dmodule/>";
  tools_test::CToolBoxes boxes;
  CRecordingCompare compare;
  compare.msWorkingCopy = sUtf8ToUtf16(path.string());
  // The row is checked out by kMe at issue 3, and the flag says a temporary version lies on the
  // server. That version is titled with the next number, 4, and becomes the older side; the local
  // file is the newer one.
  CompareVersions({Row(41, 3, kMe, CDocum::kTempOnServer)}, eDocListDocuments, true, kMe, compare);
  ASSERT_EQ(compare.mvCalls.size(), 1u);
  EXPECT_EQ(compare.miAsked, 1);
  const auto& [older, newer] = compare.mvCalls[0];
  EXPECT_EQ(older.muFileID, 99u) << "answered No: the temporary version";
  EXPECT_EQ(older.msTitle, sVersion(4));
  EXPECT_TRUE(newer.moWorkingCopy);
  EXPECT_EQ(newer.msTitle, sOperationText(quillon_msg::kVersionCheckedOut) + L" - DMC-A.XML");
}

}  // namespace compare_versions_test
