// The direct commands on marked rows against the development server's
// sample: purging, workflow steps, translation, the preceding issue, and the
// checks of publishing, language synchronisation and a new graphic.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "dev_server_fixture.h"
#include "fenestra/wnd.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "quillon/operations/direct_commands.h"
#include "quillon/server/file_calls.h"
#include "quillon/base/globals.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "win/utf8.h"
#include "server_sql.h"
#include "../tools/box_recorder.h"

namespace direct_commands_test {

// Without an original the row is its own: Row(1101) gets 1101 for both ids. Language variants of
// one document are made by giving two rows the same original.
CDocumAction Row(std::int32_t id, std::int32_t language = 2, std::int32_t original = 0, std::int32_t issue = 1,
                 const wchar_t* activity = L"") {
  CDocumAction row;
  row.miFileID = id;
  row.miOriginalID = original != 0 ? original : id;
  row.miLanguage = language;
  row.miVersion = issue;
  row.msFileName = L"F" + std::to_wstring(id) + L".XML";
  row.msActivity = activity;
  row.moIsDocument = true;
  return row;
}

// Logs on as the author before each test and gives the calls a session. The database can be read
// and changed directly, so a test can prepare rows and check what a command left behind.
class DirectCommandsServerTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    // Purging a graphic and starting a workflow need more than the sample's author has.
    GrantAuthors("documents = 1, graphics = 2");
    ASSERT_EQ(devtest::iLogOn(mLogon, L"author", devtest::kSamplePassword), devtest::kAuthor);
    // The commands take the session from this global, so it has to be set before the first of them
    // and is cleared again in TearDown.
    gSession = devtest::Session(devtest::kAuthor);
  }
  void TearDown() override { gSession = SSessionContext{}; }
  std::int64_t iCount(const std::string& sql) const { return iQuery(sql); }
  void Sql(const std::string& sql) const { operations_test::RunSql(mFolder.rPath(), sql); }
  SContextHandle mLogon{};
};

TEST_F(DirectCommandsServerTest, PurgeStopsAtTheFirstFailingFile) {
  // An older issue of 1103 shows that the rows after the failure stay untouched.
  Sql("INSERT INTO files (file_id, doclist_id, project_id, kind, name, language_id, issue, store_path)"
      " VALUES (1103, 1103, 1, 0, 'old.XML', 1033, 0, 'Sample\\old.XML')");
  tools_test::CToolBoxes boxes;
  std::size_t purged = 0;
  // The unknown id 999999 in third place makes the run fail after two files. 1103 and 1104 behind
  // it must not be tried.
  const std::uint32_t bits =
      uPurgeRows({Row(1101), Row(1102), Row(999999), Row(1103), Row(1104)}, true, SPurgeChoice{0, true}, purged);
  EXPECT_EQ(purged, 2u);
  EXPECT_EQ(bits, 0x200u | 0xC0D0u);
  // One English row is left of 1101: the older issue is gone and the newest stays.
  EXPECT_EQ(iCount("SELECT COUNT(*) FROM files WHERE file_id = 1101 AND language_id = 1033"), 1) << "issue 1 purged";
  // Both the sample's row and the one inserted above remain; a purge would have left one.
  EXPECT_EQ(iCount("SELECT COUNT(*) FROM files WHERE file_id = 1103"), 2) << "after the failure: untouched";
}

// The lists name their rows by row id; the reference and purge calls take
// those as well as file ids and answer the newest issue's row.
TEST_F(DirectCommandsServerTest, ReferencesAndPurgeTakeTheRowIdsOfTheLists) {
  // Row ids are looked up because the database assigns them; only the file ids are fixed by the
  // sample.
  const auto row1002 = static_cast<std::int32_t>(iCount("SELECT id FROM files WHERE file_id = 1002"));
  const auto newest2001 = static_cast<std::int32_t>(iCount("SELECT id FROM files WHERE file_id = 2001 AND issue = 2"));
  const auto graphicsFolder = iCount("SELECT folder_id FROM files WHERE id = " + std::to_string(newest2001));
  // Each direction is asked twice, once with the file id and once with the row id, and both must
  // give the same answer: document 1002 leads to graphic 2001, and the graphic leads back to the
  // document.
  struct Case {
    bool documents;
    std::int32_t key, expected;
  } cases[] = {{true, 1002, newest2001}, {true, row1002, newest2001}, {false, 2001, row1002},
               {false, newest2001, row1002}};
  for (const Case& c : cases) {
    // The request list belongs to the caller and is freed after the call. The result starts as
    // null, is filled by the call and is freed at the end of the round.
    SIntList* ids = MakeRpcIntArray(std::vector<int>{c.key});
    SReferenceList* references = nullptr;
    ASSERT_TRUE(oRpcGetReferences(gSession, 0, c.documents, ids, references)) << c.key;
    RpcFreeValue(ids);
    ASSERT_NE(references, nullptr);
    ASSERT_EQ(references->miCount, 1) << c.key;
    const SReference& found = references->pItems()[0];
    EXPECT_EQ(found.miNumber1, c.expected) << c.key;
    EXPECT_EQ(found.miNumber2, 2) << "English";
    // From a graphic the answer carries the document's name; from a document it carries the
    // graphic's folder in miNumber3.
    if (!c.documents) EXPECT_EQ(std::wstring(found.mpwText), L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML");
    else EXPECT_EQ(found.miNumber3, graphicsFolder);
    EXPECT_TRUE(found.mbFlag1) << "current";
    EXPECT_FALSE(found.mbFlag2) << "not deactivated";
    RpcFreeValue(references);
  }

  std::size_t purged = 0;
  // The row id goes where the other tests put a file id. The purge must still find file 2001 and
  // remove its older issue.
  CDocumAction graphic = Row(newest2001);
  graphic.moIsDocument = false;
  uPurgeRows({graphic}, false, SPurgeChoice{0, true}, purged);
  EXPECT_EQ(purged, 1u);
  EXPECT_EQ(iCount("SELECT COUNT(*) FROM files WHERE file_id = 2001"), 1) << "the older issue purged";
}

TEST_F(DirectCommandsServerTest, WorkflowStartAndAccept) {
  // The first two rows have no activity yet; only 1002 is already at one, Write.
  const std::vector<CDocumAction> rows{Row(1101), Row(1102), Row(1002, 2, 0, 1, L"Write")};
  // The history is compared with its starting count, so entries that the sample brings along do
  // not matter.
  const std::int64_t before = iCount("SELECT COUNT(*) FROM workflow_history");
  EXPECT_EQ(uWorkflowStep(rows, true, 0, 1), 0xC0D0u);
  EXPECT_EQ(iCount("SELECT COUNT(*) FROM workflow_history"), before + 2) << "two calls with state 1";
  EXPECT_EQ(iCount("SELECT COUNT(*) FROM todos WHERE file_id IN (1101, 1102) AND kind = 1"), 2);
  // The rows are const, so 1101 and 1102 still show an empty activity although their workflow has
  // begun. The step with state 3 adds one entry, for 1002.
  EXPECT_EQ(uWorkflowStep(rows, true, -1, 3), 0xC0D0u) << "three rows: no note-pane bit";
  EXPECT_EQ(iCount("SELECT COUNT(*) FROM workflow_history"), before + 3) << "one call with state 3";
  EXPECT_EQ(iCount("SELECT user_id FROM todos WHERE file_id = 1002 AND kind = 1"), devtest::kAuthor);
  // A single row adds the bit 0x10000 to the same mask that three rows returned without it.
  EXPECT_EQ(uWorkflowStep({rows[2]}, true, -1, 8), 0xC0D0u | 0x10000u);
}

// The two rows of 1101 stand for its English and German variants and must lead to one id. A file
// that does not lag and an unknown id both give an empty list, not an error.
TEST_F(DirectCommandsServerTest, TranslationAndThePrecedingIssue) {
  EXPECT_EQ(vLaggingFiles({Row(1101), Row(1101, 1)}, true), (std::vector<std::int32_t>{1101}))
      << "German at issue 1 lags behind English at 2; the file is asked once";
  EXPECT_TRUE(vLaggingFiles({Row(1102), Row(999999)}, true).empty());
  // Starting at -1 shows that the call really writes both values.
  int id = -1, number = -1;
  ASSERT_TRUE(oRpcGetPrecedingIssue(gSession, SFileKey{true, 1101}, id, number));
  EXPECT_EQ(number, 1);
  EXPECT_EQ(id, 1101);
  // Having no predecessor is still a successful call. The id is 1101 from the call before, so the
  // 0 proves that it was overwritten.
  ASSERT_TRUE(oRpcGetPrecedingIssue(gSession, SFileKey{true, 1102}, id, number));
  EXPECT_EQ(id, 0) << "no preceding issue";
}

// These checks need no server. A set is refused when two rows share an original, or when German
// and English rows belong to different documents; a row with language 0 may stand beside either.
TEST(DirectCommands, PublishingAndSynchronisationChecks) {
  struct SCase {
    const char* what;
    std::vector<CDocumAction> rows;
    bool ok;
    DWORD message;
  } cases[] = {
      {"two languages of one document", {Row(5, 1, 50), Row(6, 2, 50)}, false, 50168},
      {"German and English of different documents", {Row(5, 1, 50), Row(6, 2, 60)}, false, 50170},
      {"two issues of one document", {Row(5, 2, 50), Row(6, 2, 50)}, false, 50168},
      {"a neutral one beside German", {Row(5, 0, 50), Row(6, 1, 60)}, true, 0},
  };
  for (const SCase& c : cases) {
    tools_test::CToolBoxes boxes;
    std::vector<std::int32_t> ids;
    EXPECT_EQ(oCollectPublishIds(c.rows, ids), c.ok) << c.what;
    // The ids are compared only for an accepted set, and they keep the order of the rows.
    if (c.ok) {
      EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 6})) << c.what;
    }
    if (!c.ok) {
      EXPECT_TRUE(boxes.oShown(c.message)) << c.what;
    }
  }
  SFileKey key{};
  std::int32_t number = 0;
  // The row that is behind becomes the target: issues 3 and 2 select file 6 and bring it to number
  // 3, the higher of the two.
  ChooseSyncTarget(Row(5, 1, 50, 3), Row(6, 2, 50, 2), true, key, number);
  EXPECT_EQ(key.miFileId, 6);
  EXPECT_EQ(number, 3);
  ChooseSyncTarget(Row(5, 1, 50, 2), Row(6, 2, 50, 2), false, key, number);
  EXPECT_EQ(key.miFileId, 6) << "equal numbers: the second row";
  // The flag passed to the call ends up in the key, so the same choice works for graphics.
  EXPECT_FALSE(key.mbDocuments);
}

TEST(DirectCommands, ANewGraphicComesFromAPrivateTemporaryFile) {
  std::wstring seenFolder;
  bool existed = false;
  // The callback plays the import. It looks for the file while it runs, because afterwards the
  // folder may be gone.
  ASSERT_TRUE(oImportEmptyGraphic(L"ICN-A.CGM", [&](const std::wstring& folder, const std::wstring& name) {
    seenFolder = folder;
    existed = oFileExist(folder + L"/" + name);
    return true;
  }));
  EXPECT_TRUE(existed);
  struct stat info {};
  // After an accepted import the folder is still there, so its rights can be read now; removing it
  // is left to the import.
  ASSERT_EQ(stat(sUtf16ToUtf8(seenFolder).c_str(), &info), 0);
  // The mask keeps the permission bits and drops the file type. 0700 gives access to the owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "a private folder";
  std::filesystem::remove_all(sUtf16ToUtf8(seenFolder));  // the import's part
  std::wstring refusedFolder;
  EXPECT_FALSE(oImportEmptyGraphic(L"ICN-B.CGM", [&](const std::wstring& folder, const std::wstring&) {
    refusedFolder = folder;
    return false;
  }));
  EXPECT_FALSE(std::filesystem::exists(sUtf16ToUtf8(refusedFolder))) << "a refused import leaves nothing";
  tools_test::CToolBoxes boxes;
  bool called = false;
  // The name would climb out of the folder. The callback would answer true, so the false result
  // must come from a check made before it is called.
  EXPECT_FALSE(oImportEmptyGraphic(L"../ICN-A.CGM", [&](const std::wstring&, const std::wstring&) {
    return called = true;
  }));
  EXPECT_FALSE(called);
  EXPECT_TRUE(boxes.oShown(fundel_msg::kFileCannotSaved));
}

}  // namespace direct_commands_test
