// Opening marked files for reading and editing: which rows open together,
// the refusals and questions, and what the server holds afterwards.
#include <gtest/gtest.h>

#include "../../tools/box_recorder.h"
#include "../../server/error_lines.h"
#include "doc_list_cmd_support.h"
#include "fundel/files.h"
#include "quillon/cache/local_cache.h"
#include "quillon/base/worker_reports.h"

namespace {

using cmdtest::SUserSeen;

class DocListOpenTest : public cmdtest::CListsTest {
 protected:
  void SetUp() override {
    CListsTest::SetUp();
    if (HasFatalFailure()) return;
    gLocalCache.SetRootPath(gsCacheRoot);
    gLocalCache.SetProjectName(L"Sample");
    RunSql("UPDATE files SET checked_out_by = 1, checked_out_at = 'localhost' WHERE file_id = 1102");  // by admin
  }
  std::int64_t iOwner(std::int32_t fileId) {
    // The lists name a file by the id of its shown version.
    return iQuery("SELECT COALESCE(max(checked_out_by), 0) FROM files WHERE file_id = (SELECT file_id FROM files"
                  " WHERE id = " + std::to_string(fileId) + ")");
  }
  std::vector<CDocum*> vRows(int count) {
    std::vector<CDocum*> rows;
    for (const auto& [id, row] : mDocuments->rmapGetRows())
      if (static_cast<int>(rows.size()) < count) rows.push_back(row.get());
    return rows;
  }
  cmdtest::CScriptedUser mUser;
};

TEST_F(DocListOpenTest, ManyFilesAskOnceUntilTheUserTicksTheOption) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  gOptions.mbAutoCheckIn = false;
  CDocumListCmd cmd(mDocuments, mFlags.data());
  const std::vector<CDocum*> six = vRows(6);
  ASSERT_EQ(six.size(), 6u);
  mUser.mAnswers = {IDCANCEL};
  EXPECT_FALSE(cmd.oConfirmOpenMany(six));
  mUser.mbTickDontAsk = true;
  EXPECT_TRUE(cmd.oConfirmOpenMany(six));
  EXPECT_TRUE(cmd.oConfirmOpenMany(six));
  EXPECT_TRUE(cmd.oConfirmOpenMany(vRows(5)));
  EXPECT_EQ(mUser.mvSeen, (std::vector<SUserSeen>{{"ok-cancel", 50001, L""}, {"ok-cancel", 50001, L""}}));
  // With Auto-Check In on only one file opens at a time.
  gOptions.mbAutoCheckIn = true;
  mUser.mvSeen.clear();
  EXPECT_FALSE(cmd.oConfirmOpenMany(vRows(2)));
  EXPECT_EQ(mUser.mvSeen, (std::vector<SUserSeen>{{"error", 50241, L""}}));
}

TEST_F(DocListOpenTest, AnOwnCheckOutOpensOnlyFromADoubleClickAfterTheQuestion) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  Mark(mDocuments, {cmdtest::kMine});
  CDocumListCmd cmd(mDocuments, mFlags.data());
  cmd.Read(false);
  EXPECT_TRUE(mUser.mvSeen.empty());
  mUser.mAnswers = {IDNO};
  cmd.Read(true);
  EXPECT_EQ(mUser.mvSeen, (std::vector<SUserSeen>{{"ask", 50101, L""}}));
  // Two marked files with Auto-Check In on: refused before any question.
  mUser.mvSeen.clear();
  Mark(mDocuments, {cmdtest::kMine, cmdtest::kTwoIssues});
  cmd.Read(false);
  EXPECT_EQ(mUser.mvSeen, (std::vector<SUserSeen>{{"error", 50241, L""}}));
}

TEST_F(DocListOpenTest, EditStopsAtAFileOfAnotherUserAndRefreshesTheFirst) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  gOptions.mbAutoCheckIn = false;
  const int other = Row(mDocuments, L"DMC-ZS-A-00-50-00-00A-040A-A_001-00_EN-US.XML");
  ASSERT_GE(other, 1);
  CDocum first, second, third;
  mDocuments->GetRow(first, other - 1);
  mDocuments->GetRow(second, other);
  mDocuments->GetRow(third, other + 1);
  ASSERT_EQ(first.miCheckedOut, 0);
  ASSERT_EQ(third.miCheckedOut, 0);
  CDocumAction stored(first);
  optest::StoreForClient(mFolder.rPath(), stored);
  MarkRows(mDocuments, {other - 1, other, other + 1});
  tools_test::CToolBoxes boxes;
  mUser.msProgram = L"/bin/true";
  CDocumListCmd(mDocuments, mFlags.data()).EditWith(0);
  EXPECT_EQ(mUser.mvSeen, (std::vector<SUserSeen>{{"open with", 0, L""}, {"warning", 50872, L""}}));
  for (const auto& text : boxes.rvTexts()) ADD_FAILURE() << std::string(text.begin(), text.end());
  EXPECT_EQ(iOwner(first.miFileID), devtest::kAuthor);
  EXPECT_EQ(iOwner(third.miFileID), 0);
  EXPECT_EQ(mDocuments->uGetPending() & 0xC257u, 0u) << "the updates were processed";
}

TEST_F(DocListOpenTest, EditRefusals) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  gOptions.mbAutoCheckIn = false;
  // A double click in the versions list on a file the user has not checked out.
  CDocum record;
  mDocuments->GetRow(record, Row(mDocuments, cmdtest::kTwoIssues));
  ASSERT_TRUE(mVersions->ShowForFile(record.miFileID, true, record.msFileName, 0));
  MarkRows(mVersions, {0});
  CDocumListCmd(mVersions, mFlags.data()).Edit(true);
  CDocumListCmd(mVersions, mFlags.data()).Edit(false);  // the command does nothing there
  // A double click in a list of references on a file not checked out.
  RunSql(("INSERT INTO file_references (source_file_id, target_file_id, kind, target_text) SELECT file_id, 1103, 0, ''"
       " FROM files WHERE id = " + std::to_string(record.miFileID)).c_str());
  CDocumListCtrl* references = AddList(126, eDocListReferencedDocs, true);
  references->parentWidget()->show();
  ASSERT_TRUE(references->ShowForFile(record.miFileID, false, record.msFileName, 0));  // the list shows documents
  ASSERT_EQ(references->rGetInner().GetItemCount(), 1);
  MarkRows(references, {0});
  CDocumListCmd(references, mFlags.data()).Edit(true);
  // Without the view's Edit flag, and in a label view.
  Mark(mDocuments, {cmdtest::kTwoIssues});
  rFlag(mFlags, eViewFlag::kEdit) = 0;
  CDocumListCmd(mDocuments, mFlags.data()).Edit(false);
  rFlag(mFlags, eViewFlag::kEdit) = 1;
  gActiveLabel.miId = 7;
  CDocumListCmd(mDocuments, mFlags.data()).Edit(false);
  gActiveLabel = {};
  EXPECT_EQ(mUser.mvSeen, (std::vector<SUserSeen>{{"warning", 50887, L""},
                                                  {"warning", 50885, L""},
                                                  {"warning", 50872, L""},
                                                  {"warning", 50872, L""}}));
}

TEST_F(DocListOpenTest, AGraphicWithARelativePathIsRefused) {
  RunSql("UPDATE files SET name = '..\\ICN-UP.CGM' WHERE kind = 1 AND file_id = (SELECT min(file_id) FROM files"
      " WHERE kind = 1)");
  ASSERT_TRUE(mGraphics->oFill(false, false));
  MarkRows(mGraphics, {Row(mGraphics, L"..\\ICN-UP.CGM")});
  mUser.msProgram = L"/bin/true";
  CDocumListCmd(mGraphics, mFlags.data()).EditWith(0);
  EXPECT_EQ(mUser.mvSeen, (std::vector<SUserSeen>{{"open with", 0, L""}, {"error", 37023, L"..\\ICN-UP.CGM"}}));
}

TEST_F(DocListOpenTest, ATranslationTheServerRefusesIsNotOpened) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  gProject.miOptions1 = 4;
  const int row = Row(mDocuments, cmdtest::kMine);
  CDocum mine;
  mDocuments->GetRow(mine, row);
  mine.muCheckOutFlags = 4;
  mDocuments->SetRow(row, mine);
  RunSql(("CREATE TABLE IF NOT EXISTS translation_locks (kind INTEGER NOT NULL, file_id INTEGER NOT NULL,"
       " PRIMARY KEY (kind, file_id)); INSERT INTO translation_locks VALUES (0, " +
       std::to_string(mine.miFileID) + ")")
          .c_str());
  MarkRows(mDocuments, {row});
  CDocumListCmd(mDocuments, mFlags.data()).Edit(false);
  EXPECT_EQ(mUser.mvSeen, (std::vector<SUserSeen>{{"error", 50149, cmdtest::kMine}}));
}

TEST_F(DocListOpenTest, TheServerRefusesACheckOutAboveLevelFour) {
  RunSql("UPDATE group_rights SET documents = 5 WHERE administration = 0");
  ASSERT_TRUE(mDocuments->oFill(false, false));
  CDocumAction row;
  mDocuments->GetRow(row, Row(mDocuments, cmdtest::kTwoIssues));
  row.mpActionList = mDocuments;
  CErrorLines lines;
  tools_test::CToolBoxes boxes;
  EXPECT_FALSE(row.CheckOut(false));
  EXPECT_EQ(iOwner(row.miFileID), 0);
  EXPECT_EQ(lines.mvLines, std::vector<std::wstring>{L"You are not allowed to edit this file."});
}

}  // namespace
