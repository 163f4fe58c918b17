// Check-in and check-out of the document-list action worker against the
// development server: files of two projects in one check-in, a file the
// server no longer has, a missing working copy, the check-out whose fetch
// into the cache succeeds or fails, and the check-out for translation.
#include <filesystem>
#include <fstream>

#include "doc_list_action_fixture.h"
#include "quillon/cache/local_cache.h"
#include "quillon/cache/project_folders.h"
#include "sample_server_access.h"
#include "server_sql.h"

namespace actiontest {
namespace {

const wchar_t* const kName1001 = L"DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML";
const wchar_t* const kName1002 = L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML";
const wchar_t* const kHandbookName = L"DMC-HB-A-00-00-00-00A-040A-A_001-00_EN-US.XML";
// The SQL that inserts this file repeats its id and name as literals, so the constants and that
// statement have to change together.
constexpr std::int32_t kHandbookFile = 3001;

class CheckActionTest : public CDocListActionTest {
 protected:
  void SetUp() override {
    CDocListActionTest::SetUp();
    // A failed ASSERT in the base SetUp() returns only from that function, so without this check
    // the cache would be set up although the logon had failed.
    if (HasFatalFailure()) return;
    gProject.msName = L"Sample";
    // The cache lies inside the fixture's own folder, so working copies and cache entries of a
    // test stay away from a real cache.
    gsCacheRoot = (mFolder.rPath() / "cache").wstring();
    gLocalCache.SetRootPath(gsCacheRoot);
    gLocalCache.SetProjectName(L"Sample");
    mFrame.miAnswer = IDYES;
  }
  void TearDown() override {
    // These are globals that outlive the test object; they are emptied before the base resets the
    // session.
    gProject = {};
    gsCacheRoot.clear();
    CDocListActionTest::TearDown();
  }
  void Sql(const std::string& statement) { operations_test::RunSql(mFolder.rPath(), statement); }
  // A row of the sample project as the documents list holds it.
  static CDocumAction SampleRow(std::int32_t id, const wchar_t* name, bool checkedOut) {
    CDocumAction row;
    // File id and version id are given the same number here. That fits the server only where the
    // row in files has id equal to file_id, which one test below arranges explicitly.
    row.Init(name, true, id, id, 2);
    row.miProjectID = devtest::kSample;
    row.msProject = L"Sample";
    if (checkedOut) {
      row.miCheckedOut = -1;
      row.miCheckOutUser = devtest::kAuthor;
    }
    return row;
  }
  // The user's working copy of a row in the cache folder of its project.
  static void WriteWorkingCopy(const CDocumAction& row, const std::wstring& projectFolder) {
    const std::filesystem::path path(row.sGetCachePath(eCacheCopy::kWorking, projectFolder));
    // The cache starts without project folders, and opening an output stream does not create them.
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a worker reads it.
    std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\"?>\n<dmodule>edited</dmodule>\n";
  }
  std::int64_t iOwner(std::int32_t fileId) const {
    // MAX skips NULL and COALESCE turns "no version checked out", or no version at all, into 0, so
    // 0 means nobody holds the file.
    return iQuery("SELECT COALESCE(MAX(checked_out_by), 0) FROM files WHERE file_id = " + std::to_string(fileId));
  }
  std::int64_t iVersions(std::int32_t fileId) const {
    // Each check-in adds a row under the same file_id, so one check-in takes this count from 1 to
    // 2.
    return iQuery("SELECT COUNT(*) FROM files WHERE file_id = " + std::to_string(fileId));
  }
};

TEST_F(CheckActionTest, CheckOutFetchesTheFileIntoTheCacheOrGivesTheCheckOutBack) {
  struct SCase {
    const char* pcName;
    bool bStoredOnServer;
  };
  // The failing case first: the second one stores the file for the client.
  for (const SCase c : {SCase{"the fetch fails", false}, SCase{"fetched", true}}) {
    SCOPED_TRACE(c.pcName);
    CDocumAction row = SampleRow(kDoc1002, kName1002, false);
    // Without the stored file the server grants the check-out but the fetch fails, which is what
    // sends the worker down the path that undoes it. Because it is undone, the second case can
    // check out the same file.
    if (c.bStoredOnServer) optest::StoreForClient(mFolder.rPath(), row);
    CTestList list(eDocListDocuments);
    mFrame.mvSeen.clear();
    mFrame.mvRows.clear();
    Run(&list, kActionCheckOut, {row});
    const std::filesystem::path cached(
        gLocalCache.sGetCachePath(true, kName1002, static_cast<DWORD>(kDoc1002), 2, 0));
    // back() on an empty vector is undefined, so the test must stop here if no row was reported.
    ASSERT_FALSE(mFrame.mvRows.empty()) << "the row is redrawn";
    const CDocumAction& shown = mFrame.mvRows.back();
    const std::uint32_t bits = list.Take().first;
    if (c.bStoredOnServer) {
      EXPECT_EQ(iOwner(kDoc1002), devtest::kAuthor);
      EXPECT_TRUE(std::filesystem::exists(cached));
      EXPECT_TRUE(gLocalCache.oIsCheckedOut(true, static_cast<DWORD>(kDoc1002)));
      EXPECT_EQ(shown.miCheckedOut, -1);
      EXPECT_EQ(shown.miCheckOutUser, devtest::kAuthor);
      // Masking lets the run set other bits too; only those a successful check-out has to bring
      // are required.
      EXPECT_EQ(bits & 0xC257u, 0xC257u);
      EXPECT_TRUE(mFrame.vTexts(kReportErrorLine).empty());
    } else {
      EXPECT_EQ(iOwner(kDoc1002), 0) << "the check-out is undone on the server";
      EXPECT_FALSE(std::filesystem::exists(cached));
      EXPECT_FALSE(gLocalCache.oIsCheckedOut(true, static_cast<DWORD>(kDoc1002)));
      EXPECT_EQ(shown.miCheckedOut, 0);
      EXPECT_EQ(shown.miCheckOutUser, 0);
      // 0xC250 is 0xC257 without its three lowest bits, so a failed run may still set those, but
      // none of the others in the mask.
      EXPECT_EQ(bits & 0xC250u, 0u) << "a failed row adds no bits of its own";
      EXPECT_FALSE(mFrame.vTexts(kReportErrorLine).empty());
    }
  }
}

TEST_F(CheckActionTest, ACheckInOfAFileTheServerNoLongerHasCleansUpAndCountsAsDone) {
  CDocumAction row = SampleRow(kDoc1002, kName1002, false);
  optest::StoreForClient(mFolder.rPath(), row);
  CTestList list(eDocListDocuments);
  Run(&list, kActionCheckOut, {row});
  ASSERT_TRUE(gLocalCache.oIsCheckedOut(true, static_cast<DWORD>(kDoc1002)));
  // The check-out brings the same 0xC257 bits that are expected of the check-in below. Unless they
  // are taken out first, the last expectation would hold even if the check-in set nothing.
  list.Take();
  mFrame.mvSeen.clear();
  Sql("DELETE FROM files WHERE file_id = 1002");

  // The row still claims the check-out, as a list would that was filled before the file vanished
  // from the server.
  Run(&list, kActionCheckIn, {SampleRow(kDoc1002, kName1002, true)});
  EXPECT_EQ(mFrame.vTexts(kReportWarningLine),
            std::vector<std::wstring>{std::wstring(L"File '") + kName1002 + L"' is no longer checked out."});
  EXPECT_TRUE(mFrame.vTexts(kReportErrorLine).empty());
  EXPECT_FALSE(gLocalCache.oIsCheckedOut(true, static_cast<DWORD>(kDoc1002))) << "the cache entry is released";
  EXPECT_EQ(list.Take().first & 0xC257u, 0xC257u) << "the versions, and the bits of a check-in";
}

TEST_F(CheckActionTest, AMissingWorkingCopyIsNotCheckedIn) {
  // The sample already has 1001 checked out by the author, and no working copy is written. The
  // refused check-in must leave the check-out, the number of versions and the list's bits as they
  // were.
  const std::int64_t versions = iVersions(kDoc1001);
  CTestList list(eDocListDocuments);
  Run(&list, kActionCheckIn, {SampleRow(kDoc1001, kName1001, true)});
  EXPECT_EQ(mFrame.vTexts(kReportErrorLine),
            std::vector<std::wstring>{std::wstring(L"File '") + kName1001 + L"' was not found and cannot be checked in."});
  EXPECT_EQ(list.Take().first, 0u);
  EXPECT_EQ(iOwner(kDoc1001), devtest::kAuthor);
  EXPECT_EQ(iVersions(kDoc1001), versions);
}

// Module 1101 is in issue 2 in English and in issue 1 in German: the German
// version is behind, is checked out for translation and lands in the cache.
TEST_F(CheckActionTest, CheckOutForTranslationFetchesTheVersionBehind) {
  const wchar_t* const name = L"DMC-ZS-A-00-40-00-00A-040A-A_001-00_DE-DE.XML";
  // The two languages share file_id 1101, so the German version can be told apart only by its own
  // row id, which is also the key of its cache entry.
  const std::int64_t german = iQuery("SELECT id FROM files WHERE file_id = 1101 AND language_id = 1031");
  CDocumAction stored;
  stored.Init(name, true, 1101, static_cast<std::int32_t>(german), 1);
  optest::StoreForClient(mFolder.rPath(), stored);
  CDocumAction row;
  std::vector<int> ids{1101};
  // This calls the row's method directly, without a worker. The row starts out empty, and the id
  // handled is taken out of the vector, so an empty vector means none is left over.
  EXPECT_TRUE(row.oCheckOutForTranslation(true, ids));
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(mFrame.vTexts(kReportErrorLine).empty());
  // Two columns are checked with one number: an owner id of 2 with the translation flag set gives
  // 2 * 10 + 1 = 21.
  EXPECT_EQ(iQuery("SELECT checked_out_by * 10 + translation FROM files WHERE id = " + std::to_string(german)),
            devtest::kAuthor * 10 + 1);
  // Exactly one version is held, so the English one was not checked out along with the German.
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE file_id = 1101 AND checked_out_by IS NOT NULL"), 1);
  EXPECT_TRUE(gLocalCache.oIsCheckedOut(true, static_cast<DWORD>(german)));
  EXPECT_TRUE(std::filesystem::exists(
      std::filesystem::path(gLocalCache.sGetCachePath(true, name, static_cast<DWORD>(german), 1, 0))));
}

// The sample's documents have the metadata field "Responsible"; the second
// project has none. The field list is read again for the file of the other
// project, so the Sample file gets its value and the dialog.
TEST_F(CheckActionTest, FilesOfTwoProjectsEachTakeTheirProjectsMetadata) {
  Sql("INSERT INTO group_rights VALUES (2, 2, 0, 0, 3, 2, 3, 4)");
  Sql("INSERT INTO files (id, file_id, doclist_id, project_id, kind, name, language_id, issue, checked_out_by,"
      " checked_out_at, store_path) VALUES (3001, 3001, 3001, 2, 0, 'DMC-HB-A-00-00-00-00A-040A-A_001-00_EN-US.XML',"
      " 1033, 1, 2, 'localhost', 'Handbook\\DMC-HB.XML')");
  // SampleRow() passes 1001 as the version id too, so the server's row is renumbered to match it.
  Sql("UPDATE files SET id = file_id WHERE file_id = 1001");
  CDocumAction handbook;
  handbook.Init(kHandbookName, true, kHandbookFile, kHandbookFile, 2);
  handbook.miProjectID = devtest::kHandbook;
  handbook.msProject = L"Handbook";
  handbook.miCheckedOut = -1;
  handbook.miCheckOutUser = devtest::kAuthor;
  const CDocumAction sample = SampleRow(kDoc1001, kName1001, true);
  // The open project is Sample, so the Handbook file needs its folder named explicitly; the two
  // working copies lie in different project folders.
  WriteWorkingCopy(handbook, sGetBaseFolderPath(L"Handbook"));
  WriteWorkingCopy(sample, sGetProjectFolder());
  mFrame.mvMetaValues = {L"Team C"};

  CTestList list(eDocListDocuments);
  // The Handbook file goes first on purpose: if its empty field list were kept for the next row,
  // the Sample file would get neither a dialog nor a value.
  Run(&list, kActionCheckIn, {handbook, sample});
  EXPECT_TRUE(mFrame.vTexts(kReportErrorLine).empty()) << mFrame.vTexts(kReportErrorLine).size();
  for (const std::int32_t file : {kHandbookFile, kDoc1001}) {
    EXPECT_EQ(iVersions(file), 2) << file;
    EXPECT_EQ(iOwner(file), 0) << file;
  }
  EXPECT_EQ(mFrame.vTexts(kReportMetadataValues).size(), 1u) << "asked for the Sample file only";
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM meta_values WHERE file_id = 1001 AND value = 'Team C'"), 1);
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM meta_values WHERE file_id = 3001"), 0);
  // Each row is read back as the new version, without its check-out.
  ASSERT_EQ(mFrame.mvRows.size(), 2u);
  for (const CDocumAction& shown : mFrame.mvRows) {
    EXPECT_EQ(shown.miCheckedOut, 0) << shown.miOriginalID;
    // After the check-in miFileID has moved on to the newest version's row, while miOriginalID
    // still names the file across its versions.
    EXPECT_EQ(shown.miFileID, iQuery("SELECT MAX(id) FROM files WHERE file_id = " + std::to_string(shown.miOriginalID)));
  }
  // The mask omits 0x200, the bit that a single row on a documents list adds in the status test;
  // two rows are checked in here.
  EXPECT_EQ(list.Take().first & 0xC057u, 0xC057u);
}

}  // namespace
}  // namespace actiontest
