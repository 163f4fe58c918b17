// The document-list action worker against the development server with the
// sample project: the reports in order, the list's update bits and ids to
// select, the questions, and the server's state read back afterwards.

#include <thread>

#include "doc_list_action_fixture.h"

namespace actiontest {
namespace {

using DocListActionTest = CDocListActionTest;

// With no rows the worker still reports a step count of 0 and closes the progress, and the list
// gets no update bits, so nothing is redrawn for an empty call.
TEST_F(DocListActionTest, NoRowsStillSendsTheFrameReports) {
  CTestList list(eDocListDocuments);
  Run(&list, kActionUpdateSlaves, {});
  const std::vector<SSeen> expected = {{kReportStepCount, 0, L""},
                                       {kReportRestartBar, 0, L""},
                                       {kReportMainText, 0, L"Updating slave file for"},
                                       {kReportCloseProgress, 0, L""},
                                       {kReportListUpdates, 0, L""}};
  // SSeen compares code, number and text together, so an additional, missing or reordered report
  // fails here as well as a wrong one.
  EXPECT_EQ(mFrame.mvSeen, expected);
  EXPECT_EQ(list.Take().first, 0u);
}

// The cases share one server, so the states build on each other: value 1 sets status 1 on both
// files, 0x80000001 clears that bit again to 0, and value 1 sets it once more. The closing run
// with value 8 depends on that last state.
TEST_F(DocListActionTest, StatusBitsByValueAndList) {
  struct SCase {
    std::int32_t iKind;
    std::uint32_t uValue;
    std::uint32_t uBits;
    std::int64_t iStatus;  // of both files afterwards
  };
  const SCase cases[] = {
      {eDocListDocuments, 1, 0x108, 1},
      {eDocListVersions, 0x80000001u, 0x188, 0},
      {eDocListVersions, 1, 0x108, 1},
  };
  for (const SCase& c : cases) {
    // The frame outlives the cases, and the code sequence below is compared as a whole, so the
    // reports of the previous case have to go first.
    mFrame.mvSeen.clear();
    CTestList list(c.iKind);
    Run(&list, kActionStatusBits, {Row(kDoc1002, true, L"A.XML"), Row(kDoc1003, true, L"B.XML")}, c.uValue);
    // A versions list given the clearing value adds 0x80 to the 0x108 of the other two cases.
    EXPECT_EQ(list.Take().first, c.uBits) << c.uValue;
    EXPECT_EQ(iStatus(kDoc1002), c.iStatus);
    EXPECT_EQ(iStatus(kDoc1003), c.iStatus);
    EXPECT_EQ(mFrame.vCodes(), (std::vector<DWORD>{1, 10, 6, 3, 3, 2, 16}));
  }
  // One row on a documents list also refreshes the versions.
  CTestList list(eDocListDocuments);
  Run(&list, kActionStatusBits, {Row(kDoc1002, true, L"A.XML")}, 8);
  EXPECT_EQ(list.Take().first, 0x308u);
  // 8 is added to the 1 left by the last case: 1 | 8 = 9. Status bits already set are kept.
  EXPECT_EQ(iStatus(kDoc1002), 9);
}

// The frame sets gbCancelRequested when the third kReportNextStep arrives. Row three (1003) is
// still completed, while rows four and five (2002 and 2001) keep status 0: a cancel takes effect
// between rows, not inside one.
TEST_F(DocListActionTest, CancelInTheThirdOfFiveRows) {
  CTestList list(eDocListDocuments);
  std::vector<CDocumAction> rows;
  for (std::int32_t id : {kDoc1001, kDoc1002, kDoc1003, kImg2002, 2001}) rows.push_back(Row(id, id < 2000, L"F"));
  mFrame.miCancelAtStep = 3;
  Run(&list, kActionStatusBits, rows, 1);
  EXPECT_EQ(iStatus(kDoc1003), 1);
  EXPECT_EQ(iStatus(kImg2002), 0);
  EXPECT_EQ(iStatus(2001), 0);
  const std::vector<DWORD> codes = mFrame.vCodes();
  // A cancelled run still closes the progress and sends the list updates, after the error line
  // that says why it ended.
  const std::vector<DWORD> tail(codes.end() - 3, codes.end());
  EXPECT_EQ(tail, (std::vector<DWORD>{kReportErrorLine, kReportCloseProgress, kReportListUpdates}));
  EXPECT_EQ(mFrame.mvSeen[codes.size() - 3].sText, L"The process has been canceled.");
}

// The frame answers IDNO by default, so the question is only recorded here. The unknown id 9999
// makes one of two graphics fail, which is enough to suppress the question for the one that
// succeeded.
TEST_F(DocListActionTest, NextIssueAsksToStackOnlyWhenEveryGraphicSucceeded) {
  struct SCase {
    std::int32_t iKind;
    std::vector<std::int32_t> vIds;
    bool bAsked;
  };
  const SCase cases[] = {
      {eDocListGraphics, {kImg2002}, true},
      {eDocListDocuments, {kDoc1002}, false},
      {eDocListGraphics, {kImg2002, 9999}, false},
  };
  for (const SCase& c : cases) {
    mFrame.mvSeen.clear();
    CTestList list(c.iKind);
    std::vector<CDocumAction> rows;
    for (std::int32_t id : c.vIds) rows.push_back(Row(id, c.iKind == eDocListDocuments, L"F"));
    Run(&list, kActionNextIssue, rows);
    // The new issue's row, as the lists know it.
    const std::int64_t newId = iQuery("SELECT MAX(id) FROM files");
    // The expected id is read after the run, because the run creates the row that MAX(id) has to
    // find.
    EXPECT_EQ(mFrame.oAsked(50397), c.bAsked);
    const auto [bits, ids] = list.Take();
    EXPECT_EQ(bits, 0xC458u);
    // Failed rows are also put among the ids to select, so the count equals the rows passed in;
    // the assertion also guards front() and back() below.
    ASSERT_EQ(ids.size(), c.vIds.size());
    EXPECT_EQ(ids.front(), newId);  // the new issue's id, or the row's own one on failure
    if (c.vIds.size() > 1) {
      EXPECT_EQ(ids.back(), 9999);
    }
  }
}

TEST_F(DocListActionTest, UndoCheckOutGivesTheFileBack) {
  // The undo proves nothing unless the sample really starts with 1001 checked out by the author.
  ASSERT_EQ(iQuery("SELECT checked_out_by FROM files WHERE file_id = 1001"), devtest::kAuthor);
  CTestList list(eDocListCheckedOut);
  CDocumAction row = Row(kDoc1001, true, L"A.XML");
  // Row() leaves the check-out fields alone, so the row is marked by hand as checked out (-1) by
  // the logged-on user.
  row.miCheckedOut = -1;
  row.miCheckOutUser = devtest::kAuthor;
  Run(&list, kActionUndoCheckOut, {row});
  EXPECT_EQ(iQuery("SELECT checked_out_by IS NULL FROM files WHERE file_id = 1001"), 1);
  EXPECT_EQ(list.Take().first, 0xC25Fu);
  EXPECT_EQ(mFrame.vCodes(), (std::vector<DWORD>{0, 6, 1, 10, 3, 2, 16}));
}

TEST_F(DocListActionTest, DeleteFromAGraphicsListAsksNothing) {
  CTestList list(eDocListGraphics);
  Run(&list, kActionDelete, {Row(kImg2002, false, L"G.CGM"), Row(9999, false, L"H.CGM")});
  // 9999 does not exist on the server, so its deletion fails and its row stays in the list; only
  // the row that was really deleted is removed.
  EXPECT_EQ(list.mvRemoved, std::vector<std::int32_t>{kImg2002});
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE file_id = 2002"), 1);  // the older issue stays
  EXPECT_FALSE(mFrame.oAsked(50371));
  // Two rows give two steps. A graphics list has no second pass over graphics to offer, unlike the
  // deletion of documents.
  EXPECT_EQ(mFrame.mvSeen[1], (SSeen{kReportStepCount, 2, L""}));
  // Row reactions are switched off for the run and on again at the end, even though one row
  // failed.
  EXPECT_EQ(list.mvReactions, (std::vector<bool>{false, true}));
}

TEST_F(DocListActionTest, DeactivateAndReactivate) {
  CTestList graphics(eDocListGraphics);
  Run(&graphics, kActionDeactivate, {Row(kImg2002, false, L"G.CGM")});
  // A file can have several versions; the descending order puts the newest, the one acted on,
  // first.
  EXPECT_EQ(iQuery("SELECT deactivated FROM files WHERE file_id = 2002 ORDER BY id DESC"), 1);
  CTestList dialog(eDocListGraphics), mainGraphics(eDocListGraphics);
  // The worker must come from new and must not be touched after uRun(), since it deletes itself
  // there.
  auto* worker = new CThreadDocListAction(&dialog, kActionReactivate);
  worker->mvRows = {Row(kImg2002, false, L"G.CGM")};
  worker->mpMainGraphics = &mainGraphics;
  worker->uRun();
  EXPECT_EQ(iQuery("SELECT deactivated FROM files WHERE file_id = 2002 ORDER BY id DESC"), 0);
  // The reactivation is started from the dialog's list, but the update bits and the id to select
  // go to the main graphics list, where the graphic reappears.
  const auto [bits, ids] = mainGraphics.Take();
  EXPECT_EQ(bits, 0x428u);
  EXPECT_EQ(ids, std::vector<std::int32_t>{kImg2002});
}

// RemoveRow throws in the middle of the deletion. The text of the exception is not shown; the user
// gets a general message, and the progress is still closed and the list updates still sent.
TEST_F(DocListActionTest, AnyExceptionEndsTheWorkerWithAReport) {
  CTestList list(eDocListGraphics);
  list.mbThrowOnRemove = true;
  Run(&list, kActionDelete, {Row(kImg2002, false, L"G.CGM")});
  const std::vector<DWORD> codes = mFrame.vCodes();
  const std::vector<DWORD> tail(codes.end() - 3, codes.end());
  EXPECT_EQ(tail, (std::vector<DWORD>{kReportErrorLine, kReportCloseProgress, kReportListUpdates}));
  EXPECT_EQ(mFrame.mvSeen[codes.size() - 3].sText, L"General error in module Client\\Document.");
}

TEST_F(DocListActionTest, TwoWorkersOnOneListAtOnce) {
  CTestList list(eDocListDocuments);
  std::thread first([&] { Run(&list, kActionIssueDate, {Row(kDoc1002, true, L"A"), Row(kDoc1003, true, L"B")}); });
  std::thread second([&] { Run(&list, kActionFillRefs, {Row(kDoc1002, true, L"A"), Row(kDoc1003, true, L"B")}); });
  // Both threads hold references to the list, and its contents are read without further locking,
  // so they must have ended before Take().
  first.join();
  second.join();
  const auto [bits, ids] = list.Take();
  EXPECT_EQ(bits, 0x408u);
  // Each action empties the ids to select before its rows, so the later
  // start may drop what the other collected; the two files are there.
  EXPECT_GE(ids.size(), 2u);
  for (std::int32_t id : ids) EXPECT_TRUE(id == kDoc1002 || id == kDoc1003) << id;
}

}  // namespace
}  // namespace actiontest
