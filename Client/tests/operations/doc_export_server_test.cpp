// The export into real folders against the development server's sample:
// what is written where, the overwrite question, the drag, the related
// files of the master/slave rules and names that would leave their folder.
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

#include "dev_server_fixture.h"
#include "fenestra/wnd.h"
#include "fundel/files.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/doc_export.h"
#include "quillon/operations/docum.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "win/utf8.h"
#include "server_sql.h"
#include "../tools/box_recorder.h"

namespace doc_export_test {

namespace fs = std::filesystem;

// The sample's document and the graphic it refers to; exporting the document brings both.
constexpr const char* kDoc1002 = "DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML";
constexpr const char* kImg2001 = "ICN-ZS-A-000000-A-00001-00001-A-002-01.CGM";
// One answer of this kind settles the later conflicts too: with two existing files the question
// comes once and both are replaced.
constexpr std::int32_t kYesForAll = 10;

// Records the reports, answers questions, and tells when the progress window closed.
class CExportFrame : public IWorkerReportHandler {
 public:
  // The handler is global, so one frame can listen at a time, and it must exist before the export
  // starts or reports are lost.
  explicit CExportFrame(std::int32_t answer = IDYES) : miAnswer(answer) { SetWorkerReportHandler(this); }
  ~CExportFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    // Reports may arrive from the worker's thread while the test waits or searches the texts; the
    // mutex guards the fields for both.
    std::lock_guard lock(mMutex);
    if (report.muCode == kReportQuestion) {
      // The answer is written into the sender's own structure, where the export reads it once this
      // handler returns.
      static_cast<SWorkerQuestion*>(report.mpPayload)->miAnswer = miAnswer;
      ++miQuestions;
    }
    // A text report without a payload is skipped, since a string cannot be built from a null
    // pointer. The text is copied because the pointer need not outlive the report.
    if (oIsTextReport(report.muCode) && report.mpPayload != nullptr)
      mvTexts.emplace_back(report.muCode, static_cast<const wchar_t*>(report.mpPayload));
    if (report.muCode == kReportCloseProgress) {
      // The flag is set under the lock before the notification, so a test that starts waiting
      // after the window closed still returns at once.
      mbClosed = true;
      mDone.notify_all();
    }
  }
  // The limit of 30 seconds turns an export that hangs into a failed assertion.
  bool oWaitClosed() {
    std::unique_lock lock(mMutex);
    return mDone.wait_for(lock, std::chrono::seconds(30), [this] { return mbClosed; });
  }
  // The code must match exactly, while the text needs only to contain the part.
  bool oLogged(DWORD code, const std::wstring& part) {
    std::lock_guard lock(mMutex);
    for (const auto& [c, text] : mvTexts)
      if (c == code && text.find(part) != std::wstring::npos) return true;
    return false;
  }
  std::mutex mMutex;
  std::condition_variable mDone;
  std::vector<std::pair<DWORD, std::wstring>> mvTexts;
  std::int32_t miAnswer;
  int miQuestions = 0;
  bool mbClosed = false;
};

// An original of 0 makes the row its own original; the same value for two rows makes them variants
// of one document.
CDocumAction Row(std::int32_t id, const char* name, bool document = true, std::int32_t original = 0) {
  CDocumAction row;
  row.miFileID = id;
  row.miOriginalID = original != 0 ? original : id;
  row.msFileName = sUtf8ToUtf16(name);
  row.moIsDocument = document;
  return row;
}

class DocExportServerTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(devtest::iLogOn(mLogon, L"author", devtest::kSamplePassword), devtest::kAuthor);
    gSession = devtest::Session(devtest::kAuthor);
    gSession.miLanguage = eLangEnglish;
    // The cache lives in a folder of its own for each test, so the files have to come from the
    // server and not from an earlier run.
    mCache.SetRootPath(sUtf8ToUtf16(mCacheRoot.rPath().string()));
    mCache.SetProjectName(L"Sample");
    // The two target folders are only named here; the export creates them when it has something to
    // write.
    mDocs = mTarget.rPath() / "docs";
    mGraphics = mTarget.rPath() / "graphics";
  }
  void TearDown() override {
    gSession = SSessionContext{};
    // The cancel flag is global as well; clearing it keeps a cancelled export from reaching into
    // the next test.
    gbCancelRequested = false;
  }
  void Sql(const std::string& sql) const { operations_test::RunSql(mFolder.rPath(), sql); }
  // Collects document 1002 with its graphic and runs the export into the two folders.
  void Export(std::int32_t nameOptions, std::int32_t flags, CExportFrame& frame) {
    // The steps build on each other: collecting finds the references, the file names are filled
    // from them, and folders and options must be set before Start.
    SDocExport request(SDocExport::kPurposeFolders);
    request.mpCache = &mCache;
    ASSERT_TRUE(request.oCollect({Row(1002, kDoc1002)}, true));
    request.FillFileNames();
    request.msDocFolder = sUtf8ToUtf16(mDocs.string());
    request.msGraphicFolder = sUtf8ToUtf16(mGraphics.string());
    request.miNameOptions = nameOptions;
    request.miFlags = flags;
    ASSERT_TRUE(request.Start(false));
    // Start returns while files may still be on their way. Waiting here also keeps the local
    // request alive until the window has closed.
    ASSERT_TRUE(frame.oWaitClosed());
  }
  static void Put(const fs::path& path, const std::string& text) {
    // The parent folders are created first, so a test can place a file before the export has made
    // its folder. An existing file is replaced.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Get(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  SContextHandle mLogon{};
  // The folders are declared before the cache, so the cache is destroyed first, while its root
  // still exists.
  devtest::CTempFolder mCacheRoot, mTarget;
  CLocalCache mCache;
  fs::path mDocs, mGraphics;
};

TEST_F(DocExportServerTest, DocumentsGetTheirPrefixGraphicsKeepTheirNames) {
  // Both kinds get a prefix here and both options are switched on below, so the graphic's
  // unchanged name is the rule for graphics that accompany documents, not a missing setting.
  Sql("INSERT INTO export_definitions (project_id, documents, position, kind, value, text) VALUES"
      " (1, 1, -1, 0, 0, 'pre_'), (1, 0, -1, 0, 0, 'img_')");
  CExportFrame frame;
  Export(SDocExport::kDocPrefix | SDocExport::kGraphicPrefix, SDocExport::kDocSubFolders, frame);
  EXPECT_TRUE(fs::exists(mDocs / "xml" / (std::string("pre_") + kDoc1002))) << "prefix and the sub-folder xml";
  EXPECT_TRUE(fs::exists(mGraphics / kImg2001)) << "graphics keep their names next to documents";
  // The folders start empty, so there is nothing to ask about.
  EXPECT_EQ(frame.miQuestions, 0);
  EXPECT_TRUE(frame.oLogged(kReportInfoLine, sUtf8ToUtf16(mDocs.string())));
}

// Both files exist beforehand. Yes for all and Cancel each end the matter with one question, the
// first replacing both files and the second neither; No concerns one file, so it is asked twice.
TEST_F(DocExportServerTest, OverwriteQuestionForAllOrCancel) {
  struct SCase {
    std::int32_t answer;
    int questions;
    bool graphicWritten, documentWritten;
  } cases[] = {{kYesForAll, 1, true, true}, {IDCANCEL, 1, false, false}, {IDNO, 2, false, false}};
  for (const SCase& c : cases) {
    // The old contents are restored in each round, because an earlier one may have replaced them.
    Put(mGraphics / kImg2001, "old");
    Put(mDocs / kDoc1002, "old");
    // The frame of the round before is already destroyed here, so the question count starts at 0
    // and the new frame is the registered handler.
    CExportFrame frame(c.answer);
    Export(0, 0, frame);
    EXPECT_EQ(frame.miQuestions, c.questions) << c.answer;
    EXPECT_EQ(Get(mGraphics / kImg2001) != "old", c.graphicWritten) << c.answer;
    EXPECT_EQ(Get(mDocs / kDoc1002) != "old", c.documentWritten) << c.answer << ": Cancel leaves the documents";
  }
}

TEST_F(DocExportServerTest, ServerNamesThatWouldLeaveTheFolderAreSkipped) {
  // Both separators are tried, since names from the server may use backslashes as well as slashes.
  for (const char* prefix : {"../", "..\\\\"}) {
    // The prefix of the round before is deleted first, so only one definition applies.
    Sql(std::string("DELETE FROM export_definitions; INSERT INTO export_definitions"
                    " (project_id, documents, position, kind, value, text) VALUES (1, 1, -1, 0, 0, '") + prefix + "')");
    // Clearing the whole target makes the checks below speak for this round only.
    fs::remove_all(mTarget.rPath());
    CExportFrame frame;
    Export(SDocExport::kDocPrefix, 0, frame);
    // With the prefix ../ the document would land here, one level above docs.
    EXPECT_FALSE(fs::exists(mTarget.rPath() / kDoc1002)) << prefix;
    EXPECT_FALSE(fs::exists(mDocs)) << prefix << ": nothing written for the document";
    // Only the document with the bad name is left out; the graphic of the same export is still
    // written.
    EXPECT_TRUE(fs::exists(mGraphics / kImg2001)) << prefix;
    EXPECT_TRUE(frame.oLogged(kReportIndentedWarning, L"")) << prefix;
  }
}

TEST_F(DocExportServerTest, TheDragOverwritesAndReturnsOnlyWrittenFiles) {
  Put(mTarget.rPath() / kImg2001, "old");
  // The frame would answer Cancel, so a question would show in the result as well as in the count.
  CExportFrame frame(IDCANCEL);
  std::vector<std::wstring> paths{L"stale"};
  SDocExport request(SDocExport::kPurposeDrag);
  request.mpCache = &mCache;
  ASSERT_TRUE(request.oCollect({Row(1002, kDoc1002)}, true));
  // A drag puts both kinds into one folder.
  request.msDocFolder = request.msGraphicFolder = sUtf8ToUtf16(mTarget.rPath().string());
  paths.clear();
  // There is no wait after this call: the paths and files are checked at once, so a drag must be
  // complete when Start returns.
  ASSERT_TRUE(request.Start(true, &paths));
  EXPECT_EQ(frame.miQuestions, 0) << "a drag asks nothing";
  // One path for the document and one for the graphic, each checked below to exist.
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_NE(paths[0].find(sUtf8ToUtf16(kDoc1002)), std::wstring::npos) << "documents first";
  for (const std::wstring& path : paths) EXPECT_TRUE(oFileExist(path)) << sUtf16ToUtf8(path);
  EXPECT_NE(Get(mTarget.rPath() / kImg2001), "old");
}

TEST_F(DocExportServerTest, MasterSlavePairsBringTheRelatedFiles) {
  const std::string slave = "DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.pdf";
  // The related file needs both its contents in the server's storage and its row in the database.
  // The nine bytes match the size given in the row.
  Put(mFolder.rPath() / "Files" / "Sample" / slave, "%PDF-1.4\n");
  Sql("INSERT INTO master_slave_rules (project_id, master, slave, documents) VALUES (1, 'xml', 'pdf', 1);"
      "INSERT INTO files (file_id, doclist_id, project_id, kind, name, language_id, issue, size, store_path)"
      " VALUES (1901, 1901, 1, 0, '" + slave + "', 1033, 1, 9, 'Sample\\" + slave + "')");
  SDocExport request(SDocExport::kPurposeFolders);
  request.mpCache = &mCache;
  ASSERT_TRUE(request.oCollect({Row(1002, kDoc1002)}, true));
  request.FillFileNames();
  // The list is flat: a master extension is followed by its slave, here xml and then pdf.
  EXPECT_EQ(request.mvDocPairs, (std::vector<std::wstring>{L"xml", L"pdf"}));
  request.msDocFolder = sUtf8ToUtf16(mDocs.string());
  request.msGraphicFolder = sUtf8ToUtf16(mGraphics.string());
  CExportFrame frame;
  ASSERT_TRUE(request.Start(false));
  ASSERT_TRUE(frame.oWaitClosed());
  EXPECT_TRUE(fs::exists(mDocs / kDoc1002));
  // Only 1002 was marked, so the PDF with the same name came through the rule, with its contents
  // intact.
  EXPECT_EQ(Get(mDocs / slave), "%PDF-1.4\n");
}

TEST_F(DocExportServerTest, ATocExportGivesEveryDocumentItsPrefix) {
  Sql("INSERT INTO export_definitions (project_id, documents, position, kind, value, text) VALUES (1, 1, -1, 0, 0, 'toc_')");
  const auto tocId = static_cast<std::int32_t>(
      iQuery("SELECT id FROM tocs WHERE name = 'Sample publication'"));
  SDocExport request(SDocExport::kPurposeFolders);
  request.mpCache = &mCache;
  // The table of contents replaces the marked rows as the source; its references are ready before
  // the names are filled.
  ASSERT_TRUE(request.oAddToc(tocId));
  ASSERT_NE(request.mpDocRefs, nullptr);
  // The number is taken before the export, as the measure for the files found afterwards.
  const std::int32_t documents = request.mpDocRefs->miCount;
  // With a single document the test could not tell a prefix for one from a prefix for each.
  ASSERT_GE(documents, 2);
  request.FillFileNames();
  request.msDocFolder = sUtf8ToUtf16(mDocs.string());
  request.msGraphicFolder = sUtf8ToUtf16(mGraphics.string());
  request.miNameOptions = SDocExport::kDocPrefix;
  CExportFrame frame;
  ASSERT_TRUE(request.Start(false));
  ASSERT_TRUE(frame.oWaitClosed());
  int prefixed = 0;
  // rfind with position 0 tests only the start of the name, and the result counts as 0 or 1.
  for (const auto& entry : fs::directory_iterator(mDocs)) prefixed += entry.path().filename().string().rfind("toc_", 0) == 0;
  EXPECT_EQ(prefixed, documents) << "not only the TOC's own id";
}

TEST_F(DocExportServerTest, NothingToExport) {
  tools_test::CToolBoxes boxes;
  SDocExport empty(SDocExport::kPurposeFolders);
  // An empty selection is refused without a message; the single box counted below belongs to the
  // variants.
  EXPECT_FALSE(empty.oCollect({}, true));
  EXPECT_FALSE(empty.Start(false)) << "no references";
  SDocExport variants(SDocExport::kPurposeFolders);
  // Both rows have the original 7, so they are two variants of one document and are refused
  // together.
  EXPECT_FALSE(variants.oCollect({Row(1002, kDoc1002, true, 7), Row(1003, "second.XML", true, 7)}, true));
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  EXPECT_NE(boxes.rvTexts()[0].find(L"second.XML"), std::wstring::npos) << "50168 names the second row";
  SDocExport unknown(SDocExport::kPurposeFolders);
  // Collecting accepts an id the server does not know; the failure shows only in Start, when no
  // references have come back.
  ASSERT_TRUE(unknown.oCollect({Row(999999, "gone.XML")}, true));
  EXPECT_FALSE(unknown.Start(false)) << "the server returned no references";
}

}  // namespace doc_export_test
