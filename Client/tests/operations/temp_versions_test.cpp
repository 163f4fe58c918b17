// Temporary versions against the development server: a temporary check-in
// that keeps the check-out, loading the temporary version back over the
// working copy, turning it into a version, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "../server/server_test_support.h"
#include "dev_server_fixture.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/server/check_in.h"
#include "quillon/cache/project_folders.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quiet_action_list.h"
#include "sample_server_access.h"
#include "server_sql.h"

namespace {

// The numbers serve as row id and file id alike once SetUp has run its UPDATE, so a query by
// file_id and a list row built by Row mean the same version.
constexpr std::int32_t kCheckedOut = 1001, kFree = 1002;  // the sample's file 1001 is checked out by "author"
const wchar_t* const kCheckedOutName = L"DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML";
const wchar_t* const kFreeName = L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML";
const std::string kTemporary = "<dmodule>temporary</dmodule>";

// Confirms the metadata asked at check-in and keeps the error lines.
class CTempVersionFrame : public IWorkerReportHandler {
 public:
  // Reports reach this object from its construction to its destruction, so an operation that
  // reports has to finish while the fixture still lives.
  CTempVersionFrame() { SetWorkerReportHandler(this); }
  ~CTempVersionFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    // Reports may come from a worker's own thread, so the lock guards mvLines while lines are
    // added. The tests read the lines without it, and so only after the operation has returned.
    std::lock_guard lock(mMutex);
    // The report code decides what the payload points to, so each cast stands behind the check of
    // its own code.
    if (report.muCode == kReportMetadataValues) {
      auto& values = *static_cast<SMetaValuesRequest*>(report.mpPayload);
      values.mbConfirmed = values.mbContinue = true;
    }
    if (report.muCode == kReportQuestion) static_cast<SWorkerQuestion*>(report.mpPayload)->miAnswer = IDYES;
    // Errors and warnings land in the same list, so an empty mvLines means that neither was
    // reported.
    if (report.muCode == kReportErrorLine || report.muCode == kReportWarningLine)
      mvLines.emplace_back(static_cast<const wchar_t*>(report.mpPayload));
  }
  std::mutex mMutex;
  std::vector<std::wstring> mvLines;
};

// Googletest builds a new fixture for each test, so the lines, boxes and update bits start empty.
// The session, project and cache root are globals, which SetUp fills and TearDown empties.
class TempVersionTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, so no test runs without the author's log-on.
    ASSERT_EQ(devtest::iLogOn(mLogon, L"author", devtest::kSamplePassword), devtest::kAuthor);
    gSession = devtest::Session(devtest::kAuthor);
    gSession.miLanguage = eLangEnglish;
    gProject.msName = L"Sample";
    // The cache lies inside the test's own folder. The root has to be set before the next line
    // hands it to gLocalCache.
    gsCacheRoot = (mFolder.rPath() / "cache").wstring();
    gLocalCache.SetRootPath(gsCacheRoot);
    gLocalCache.SetProjectName(L"Sample");
    // The list names a version by its row id and the check-in names the
    // file by its file id: the sample rows get one number for both.
    operations_test::RunSql(mFolder.rPath(), "UPDATE files SET id = file_id WHERE file_id IN (1001, 1002)");
  }
  void TearDown() override {
    gSession = SSessionContext{};
    gProject = {};
    gsCacheRoot.clear();
  }
  // Builds a row in memory only: checkedOut marks the row as the author's and changes nothing on
  // the server. A test can thus claim a check-out that the server does not know. The row points to
  // the fixture's mList and must not outlive it.
  CDocumAction Row(std::int32_t id, const wchar_t* name, bool checkedOut) {
    CDocumAction row;
    row.Init(name, true, id, id, 2);
    row.miProjectID = devtest::kSample;
    row.msProject = L"Sample";
    row.mpActionList = &mList;
    if (checkedOut) {
      row.miCheckedOut = -1;
      row.miCheckOutUser = devtest::kAuthor;
    }
    return row;
  }
  // Asks a checked-out row for the path, so the file lies where the operations look for the
  // working copy of the same id and name. The unnamed stream closes at the end of its statement,
  // so the content is on disk before the path is returned.
  std::filesystem::path WorkingCopy(std::int32_t id, const wchar_t* name, const std::string& content) {
    const std::filesystem::path path(Row(id, name, true).sGetCachePath(eCacheCopy::kWorking, sGetProjectFolder()));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Reads one column of the newest issue, with NULL read as 0: a file that nobody has checked out
  // gives 0 for checked_out_by. The column goes into the SQL as it stands, so it must be a plain
  // column name.
  std::int64_t iFile(std::int32_t id, const std::string& column) const {
    return iQuery("SELECT COALESCE(" + column + ", 0) FROM files WHERE file_id = " + std::to_string(id) +
                  " ORDER BY issue DESC LIMIT 1");
  }
  // Each issue is a row of its own in files, so the number of rows is the number of versions.
  std::int64_t iVersions(std::int32_t id) const {
    return iQuery("SELECT count(*) FROM files WHERE file_id = " + std::to_string(id));
  }
  // The request is set up and freed around the call, and the result is kept aside so that the
  // freeing also happens after a refusal.
  bool oCheckIn(CDocumAction& row) {
    SCheckInRequest request;
    InitCheckInRequest(request);
    const bool done = row.oCheckIn(true, request, true, false, false, gProject);
    FreeCheckInRequest(request);
    return done;
  }

  SContextHandle mLogon{};
  server_test::CShownBoxes mBoxes;
  CTempVersionFrame mFrame;
  optest::CQuietActionList mList;
};

// Follows one file through its whole course: the worker stores the temporary version,
// LoadTempVersion brings it back, and oCheckInTempVersion makes it an issue. Each part builds on
// the server state the one before has left.
TEST_F(TempVersionTest, TemporaryCheckInLoadBackAndCheckInAsAVersion) {
  const std::filesystem::path copy = WorkingCopy(kCheckedOut, kCheckedOutName, kTemporary);
  const std::int64_t versions = iVersions(kCheckedOut);
  // The worker must come from new because uRun deletes it, and it must not be touched afterwards.
  // Calling uRun directly keeps the work on this thread, so the checks below see its outcome.
  auto* worker = new CThreadDocListAction(&mList, kActionTempCheckIn);
  worker->mvRows = {Row(kCheckedOut, kCheckedOutName, true)};
  worker->uRun();  // deletes itself
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(mFrame.mvLines.empty()) << std::string(mFrame.mvLines.front().begin(), mFrame.mvLines.front().end());
  EXPECT_EQ(iFile(kCheckedOut, "checked_out_by"), devtest::kAuthor) << "the check-out stays";
  EXPECT_EQ(iFile(kCheckedOut, "temporary_version"), 1);
  EXPECT_EQ(iVersions(kCheckedOut), versions) << "a temporary version is no version";
  std::uint32_t bits = 0;
  std::vector<std::int32_t> ids;
  mList.mUpdates.Take(bits, ids);
  // Each bit of the mask has to be set, here bits 0, 1, 2, 4, 6, 9, 14 and 15. Further bits may be
  // set as well without failing the check.
  EXPECT_EQ(bits & 0xC257u, 0xC257u);

  // Loading it back replaces what the working copy holds now.
  std::ofstream(copy, std::ios::binary | std::ios::trunc) << "<dmodule>edited since</dmodule>";
  // The copy is made read-only after the edit is written, so loading back also has to replace a
  // write-protected file.
  std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  Row(kCheckedOut, kCheckedOutName, true).LoadTempVersion();
  EXPECT_EQ(optest::sFileContent(copy), kTemporary);
  EXPECT_TRUE(mBoxes.rvShown().empty());

  // Checked in on the server, it becomes the next issue and the check-out ends.
  EXPECT_TRUE(Row(kCheckedOut, kCheckedOutName, true).oCheckInTempVersion());
  EXPECT_EQ(iVersions(kCheckedOut), versions + 1);
  EXPECT_EQ(iFile(kCheckedOut, "checked_out_by"), 0);
  // Looks at all issues of the file, where iFile reads the newest only: no older row may keep the
  // mark either.
  EXPECT_EQ(iQuery("SELECT max(temporary_version) FROM files WHERE file_id = 1001"), 0);
  EXPECT_EQ(optest::sNewestContent(mFolder.rPath(), 1001), kTemporary);
}

TEST_F(TempVersionTest, TheRowKeepsItsCheckOutIsReadAgainAndUndoDropsTheTemporaryVersion) {
  WorkingCopy(kCheckedOut, kCheckedOutName, kTemporary);
  CDocumAction row = Row(kCheckedOut, kCheckedOutName, true);
  row.miPreviousFileID = -1;  // nothing to refresh unless forced
  // A marker that survives unless the check-in reads the row again from the server.
  row.msFolder = L"stale";
  ASSERT_TRUE(oCheckIn(row));
  EXPECT_EQ(row.muCheckOutFlags, CDocum::kTempOnServer) << "as the server lists it";
  EXPECT_NE(row.miCheckedOut, 0);
  EXPECT_EQ(row.miCheckOutUser, devtest::kAuthor);
  EXPECT_NE(row.msFolder, L"stale");
  EXPECT_EQ(row.miFileID, kCheckedOut);
  // Uses the same row, with the state the check-in has left in it, and not a fresh one from Row.
  row.UndoCheckOut();
  EXPECT_EQ(iFile(kCheckedOut, "checked_out_by"), 0);
  EXPECT_EQ(iFile(kCheckedOut, "temporary_version"), 0);
}

TEST_F(TempVersionTest, RefusedWithoutTheCheckOutOrWithoutATemporaryVersion) {
  // A file nobody has checked out takes no temporary version.
  WorkingCopy(kFree, kFreeName, kTemporary);
  // Both counts are taken before the attempts, so a refusal that still added a version would show.
  const std::int64_t freeVersions = iVersions(kFree), checkedOutVersions = iVersions(kCheckedOut);
  // The row says it is checked out by the author while the server has no check-out, so the refusal
  // cannot rest on the row's own fields.
  CDocumAction free = Row(kFree, kFreeName, true);
  EXPECT_FALSE(oCheckIn(free));
  EXPECT_EQ(iFile(kFree, "temporary_version"), 0);
  EXPECT_EQ(iFile(kFree, "checked_out_by"), 0);
  EXPECT_EQ(iVersions(kFree), freeVersions);
  // A checked-out file without a temporary version has none to check in.
  EXPECT_FALSE(Row(kCheckedOut, kCheckedOutName, true).oCheckInTempVersion());
  EXPECT_EQ(iFile(kCheckedOut, "checked_out_by"), devtest::kAuthor);
  EXPECT_EQ(iVersions(kCheckedOut), checkedOutVersions);
  // A refusal may be told as a report line or in a message box, so both are gathered before the
  // texts are searched.
  std::vector<std::wstring> texts = mFrame.mvLines;
  for (const server_test::SShownBox& box : mBoxes.rvShown()) texts.push_back(box.sText);
  // Looks for a part of a text, so the wording around it may change without breaking the test.
  const auto shown = [&](const wchar_t* part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::wstring& t) { return t.find(part) != t.npos; });
  };
  EXPECT_TRUE(shown(L"not checked out by you")) << texts.size();
  EXPECT_TRUE(shown(L"There is no temporary version of yours")) << texts.size();
}

}  // namespace
