// Fetching files and previews into the cache, releasing vanished check-outs
// and clearing, against the development server with the sample project.
#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "cache_fixture.h"
#include "dev_server_fixture.h"
#include "loopback_binding.h"
#include "quillon/base/worker_reports.h"
#include "quillon/cache/file_set.h"
#include "quillon/server/export_calls.h"
#include "rpcmain/free.h"

using namespace cache_test;

namespace cache_server_test {
namespace fs = std::filesystem;

constexpr const char* kDoc1002 = "DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML";
// Where the sample server stores it (project 1, row 2).
constexpr const wchar_t* kStored1002 = L"1\\Docs\\DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US_2.XML";
constexpr const char* kImg2001 = "ICN-ZS-A-000000-A-00001-00001-A-002-01.CGM";  // the newest issue
constexpr const char* kImg2002 = "ICN-ZS-A-000000-A-00002-00001-A-002-01.CGM";

// Holds its own copy of the text, so a report can be checked after the payload it came from is
// gone.
struct SCacheReport {
  DWORD uCode;
  std::wstring sText;
};

// Records the text reports; cancels when it sees the name it waits for.
class CCacheReports : public IWorkerReportHandler {
 public:
  // The handler is global and the destructor sets it to null rather than to the one before. Two
  // recorders must therefore not overlap, which is why the tests that loop create one inside each
  // round.
  CCacheReports() { SetWorkerReportHandler(this); }
  ~CCacheReports() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    // The payload is read as wide text below, which holds for text reports; the others have to be
    // left out before the cast.
    if (!oIsTextReport(report.muCode)) return;
    const std::wstring text = static_cast<const wchar_t*>(report.mpPayload);
    if (text == msCancelAt) gbCancelRequested = true;
    mvReports.push_back({report.muCode, text});
  }
  std::vector<std::wstring> vTexts(DWORD code) const {
    std::vector<std::wstring> texts;
    for (const SCacheReport& r : mvReports)
      if (r.uCode == code) texts.push_back(r.sText);
    return texts;
  }
  std::vector<SCacheReport> mvReports;
  std::wstring msCancelAt;
};

// Builds an item by hand where a test needs a name or server path that pFileSet would not deliver.
// The size is a fixed 10 whatever the stored file holds, and language 2 is the one whose working
// copies go to the folder "en".
std::unique_ptr<SFileItem> pItem(const std::string& name, std::int32_t id, const std::wstring& serverPath) {
  auto item = std::make_unique<SFileItem>();
  item->msName = sUtf8ToUtf16(name);
  item->miFileId = id;
  item->miSize = 10;
  item->miLanguage = 2;
  item->msServerPath = serverPath;
  return item;
}

class CacheServerTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override { LogOn(L"author", devtest::kAuthor); }
  // The session and the cancel flag are globals. A flag left set would cancel the fetches of the
  // next test.
  void TearDown() override {
    gSession = SSessionContext{};
    gbCancelRequested = false;
  }
  // A failed ASSERT ends just this helper, but gtest skips the test body when SetUp has recorded a
  // fatal failure. The root and project name set here must agree with Path(), which builds on
  // mRoot and "Sample".
  void LogOn(const wchar_t* user, std::int32_t id) {
    ASSERT_EQ(devtest::iLogOn(mLogon, user, devtest::kSamplePassword), id);
    gSession = devtest::Session(id);
    gSession.miLanguage = eLangEnglish;
    mCache.SetRootPath(sUtf8ToUtf16(mRoot.rPath().string()));
    mCache.SetProjectName(L"Sample");
  }
  std::string Path(const std::string& below) const { return (mRoot.rPath() / "Sample" / below).string(); }
  // Changes the server's database file directly, so that the next call to the server finds other
  // files or references than before.
  void Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    // Waits up to five seconds for a lock held by another connection instead of failing at once
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    // EXPECT rather than ASSERT: after a failed statement the connection must still be closed
    // below.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  // A third graphic, referenced by document 1002 beside graphic 2001.
  void AddThirdGraphic() const {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // database names it. The text is 22 bytes long including the line end and has to match the
    // size in the row; tests below count on that number.
    std::ofstream(mFolder.rPath() / "Files" / "1" / "Imgs" / "ICN-3_100.CGM") << "BEGMF 'three'; ENDMF;\n";
    Sql("INSERT INTO files (id, file_id, doclist_id, project_id, kind, name, language_id, issue, size, store_path)"
        " VALUES (100, 2003, 2003, 1, 1, 'ICN-3.CGM', 1033, 1, 22, '1\\Imgs\\ICN-3_100.CGM');"
        "INSERT INTO file_references (source_file_id, target_file_id, kind) VALUES (1002, 2003, 1)");
  }
  // The file set of the documents as the server gives it.
  std::unique_ptr<SFileSet> pFileSet(const std::vector<int>& documents, bool withIdLists = true) const {
    SFileRefList* docs = nullptr;
    SFileRefList* graphics = nullptr;
    SIdIntListList* idLists = nullptr;
    // ASSERT cannot be used in a function that returns a value, so a failed call is recorded and
    // the code goes on.
    EXPECT_TRUE(oRpcGetExportRefs(gSession, true, 1, documents, docs, graphics, idLists));
    // The lists are freed right after this, so the set must not keep pointers into them. Without
    // the id lists it knows the graphics but not which document each belongs to.
    auto set = std::make_unique<SFileSet>(docs, graphics, withIdLists ? idLists : nullptr);
    RpcFreeValue(docs);
    RpcFreeValue(graphics);
    RpcFreeValue(idLists);
    return set;
  }

  SContextHandle mLogon{};
  // Declared before mCache and so destroyed after it: the folder object outlives the cache that
  // works in it.
  devtest::CTempFolder mRoot;
  CLocalCache mCache;
  CBoxRecorder mBoxes;
};

// The same cache is used for both actions. The first round downloads into an empty cache; the
// second finds everything cached and has to add the working copies without counting a reference
// twice.
TEST_F(CacheServerTest, AFileSetOfTwoDocumentsAndThreeGraphics) {
  AddThirdGraphic();
  for (DWORD action : {eCacheTest, eCacheWorkCopy}) {
    CCacheReports reports;
    auto set = pFileSet({1002, 1003});
    ASSERT_EQ(set->mvDocuments.size(), 2u);
    ASSERT_EQ(set->mvGraphics.size(), 3u);
    // One inner list for each document, in the order of mvDocuments: 1002 refers to 2001 and the
    // added 2003, 1003 to 2002.
    EXPECT_EQ(set->mvGraphicIds, (std::vector<std::vector<std::int32_t>>{{2001, 2003}, {2002}}));

    ASSERT_TRUE(mCache.oReserveFileSet(*set, action)) << action;
    // There are two main texts for five files, while the step reports below name each file, also
    // in the second round when the files are already cached.
    EXPECT_EQ(reports.vTexts(kReportMainText), (std::vector<std::wstring>{L"Transferring file", L"Transferring file"}));
    EXPECT_EQ(reports.vTexts(kReportNextStep),
              (std::vector<std::wstring>{sUtf8ToUtf16(kImg2001), L"ICN-3.CGM", sUtf8ToUtf16(kImg2002),
                                         sUtf8ToUtf16(kDoc1002), L"DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML"}))
        << "graphics before documents";
    EXPECT_EQ(vEntryKeys(mCache), (std::vector<DWORD>{2001, 2002, 2003, kDoc | 1002, kDoc | 1003}));
    EXPECT_EQ(uMode(Path("__Versions/Docs/DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US_1002.XML")), 0444u);
    EXPECT_EQ(uMode(Path("__Versions/Imgs/ICN-3_2003.CGM")), 0444u);
    const auto& doc = static_cast<const CCacheEntryDoc&>(*mCache.pCGetEntry(kDoc | 1002));
    EXPECT_EQ(doc.rsetGetImageKeys(), (std::set<DWORD>{2001, 2003}));
    // Still 1 after the second round: reserving a cached document again must not raise the count
    // of its graphics.
    EXPECT_EQ(mCache.pCGetEntry(2003)->iGetRefCount(), 1);
    EXPECT_EQ(mCache.pCGetEntry(2003)->uGetSize(), 22u);
    // The row was inserted with language_id 1033; the cache holds it as its own language number 2,
    // which leads to the folder "en" below.
    EXPECT_EQ(static_cast<const CCacheEntry&>(*mCache.pCGetEntry(2003)).uGetLanguage(), 2u);
    EXPECT_EQ(oFileExist(Path("en/" + std::string(kDoc1002))), action == eCacheWorkCopy);
    EXPECT_EQ(oFileExist(Path("en/ICN-3.CGM")), action == eCacheWorkCopy);

    EXPECT_FALSE(mCache.oIsChanged()) << "the index was written";
    // A second cache object reads what was written to disk, so the comparison does not depend on
    // the state in memory.
    CLocalCache reread;
    reread.SetRootPath(sUtf8ToUtf16(mRoot.rPath().string()));
    reread.SetProjectName(L"Sample");
    ASSERT_TRUE(reread.oLoad());
    EXPECT_EQ(vEntryKeys(reread), vEntryKeys(mCache));
  }
  EXPECT_TRUE(mBoxes.rvGetTexts().empty());
}

// The document stays cached while its references change on the server from 2001 to 2003. The
// second reservation has to move the reference counts, swap the graphic in the read-copy folder
// and correct the byte count, all without a new document entry to start from.
TEST_F(CacheServerTest, ACachedDocumentTakesTheGraphicsTheServerNowNames) {
  auto first = pFileSet({1002});
  ASSERT_TRUE(mCache.oReserveFileSet(*first, eCacheReadCopy));
  ASSERT_TRUE(fs::exists(Path("__Read/Doc1002/" + std::string(kImg2001))));
  AddThirdGraphic();
  Sql("DELETE FROM file_references WHERE source_file_id = 1002 AND target_file_id = 2001");

  auto second = pFileSet({1002});
  ASSERT_TRUE(mCache.oReserveFileSet(*second, eCacheReadCopy));
  const auto& doc = static_cast<const CCacheEntryDoc&>(*mCache.pCGetEntry(kDoc | 1002));
  EXPECT_EQ(doc.rsetGetImageKeys(), (std::set<DWORD>{2003}));
  // The dropped graphic keeps its entry with a count of 0; losing its last reference does not
  // remove it from the cache.
  EXPECT_EQ(mCache.pCGetEntry(2001)->iGetRefCount(), 0);
  EXPECT_EQ(mCache.pCGetEntry(2003)->iGetRefCount(), 1);
  EXPECT_FALSE(fs::exists(Path("__Read/Doc1002/" + std::string(kImg2001))));
  EXPECT_TRUE(fs::exists(Path("__Read/Doc1002/ICN-3.CGM")));
  // 22 bytes is the size of ICN-3.CGM alone, so the bytes of the removed graphic must have been
  // taken off again.
  EXPECT_EQ(doc.qGetReadCopyBytes(), 22u);
  // The cache keeps a running total. Summing the entries anew shows whether the change of graphics
  // was booked the same way in both places.
  std::uint64_t bytes = 0;
  for (const auto& [key, entry] : mCache.rmapGetEntries()) bytes += entry->qGetCacheBytes();
  EXPECT_EQ(mCache.qGetBytes(), bytes);
}

// Without id lists the graphics are downloaded and registered, but nothing links them: the
// document names no graphic and the reference count stays 0.
TEST_F(CacheServerTest, ASetWithoutIdListsStillFetchesItsGraphics) {
  auto set = pFileSet({1002, 1003}, false);
  EXPECT_TRUE(set->mvGraphicIds.empty());
  CCacheReports reports;
  ASSERT_TRUE(mCache.oReserveFileSet(*set, eCacheTest));
  EXPECT_TRUE(static_cast<const CCacheEntryDoc&>(*mCache.pCGetEntry(kDoc | 1002)).rsetGetImageKeys().empty());
  EXPECT_EQ(mCache.pCGetEntry(2001)->iGetRefCount(), 0);
  EXPECT_TRUE(oFileExist(Path("__Versions/Imgs/ICN-ZS-A-000000-A-00002-00001-A-002-01_2002.CGM")));
}

// Items are fetched in order and completed one at a time. What came before the stop stays cached,
// and the item at which it stopped leaves neither an entry nor a file.
TEST_F(CacheServerTest, AFailedDownloadOrACancelStopsAfterTheItemsBefore) {
  struct SCase {
    const char* pcName;
    std::wstring sSecondPath;
    std::wstring sCancelAt;
  };
  // In the second row both paths can be downloaded, so the cancel alone stops the fetch. It is
  // requested while the first item is reported, yet that item is still completed; the flag takes
  // effect before the next one.
  const SCase cases[] = {
      {"the second download fails", L"Sample\\missing.XML", L""},
      {"cancelled after the first item", kStored1002, sUtf8ToUtf16(kDoc1002)},
  };
  for (const SCase& c : cases) {
    CLocalCache cache;
    // A root folder of its own for each case, so that the second does not find the files of the
    // first.
    cache.SetRootPath(sUtf8ToUtf16((mRoot.rPath() / c.pcName).string()));
    cache.SetProjectName(L"Sample");
    FileItems items;
    items.push_back(pItem(kDoc1002, 1002, kStored1002));
    items.push_back(pItem("second.XML", 1003, c.sSecondPath));
    DWORD spare = 0;
    cache.iPrepareEntries(true, items, eCacheTest, spare);
    // Taken before the fetch, because ownership then moves from the item to the cache. The same
    // address in the cache afterwards means that the prepared entry itself was handed over.
    const CCacheEntryBase* first = items[0]->mpEntry.get();
    CCacheReports reports;
    reports.msCancelAt = c.sCancelAt;
    EXPECT_FALSE(cache.oFetchFiles(true, items, eCacheTest, true)) << c.pcName;
    // The recorder sets this global flag, and it would stop the fetch of a following case.
    gbCancelRequested = false;
    EXPECT_EQ(items[0]->mpEntry, nullptr) << c.pcName << ": the cache took the first entry";
    EXPECT_EQ(cache.pCGetEntry(kDoc | 1002), first) << c.pcName;
    EXPECT_NE(items[1]->mpEntry, nullptr) << c.pcName << ": the item still owns (and deletes) its entry";
    EXPECT_EQ(cache.pCGetEntry(kDoc | 1003), nullptr) << c.pcName;
    EXPECT_FALSE(oFileExist((mRoot.rPath() / c.pcName / "Sample/__Versions/Docs/second_1003.XML").string()))
        << c.pcName;
  }
}

// An entry in the index is not enough to skip the download; the version copy must also exist on
// disk. Here the entry stays registered while its file is missing, and reserving again restores
// the file.
TEST_F(CacheServerTest, AVersionCopyDeletedByHandIsDownloadedAgain) {
  auto set = pFileSet({1002});
  ASSERT_TRUE(mCache.oReserveFileSet(*set, eCacheTest));
  const std::string copy = Path("__Versions/Docs/DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US_1002.XML");
  // The copy is read-only, but deleting it needs write permission on the folder, not on the file.
  ASSERT_TRUE(fs::remove(copy));
  auto again = pFileSet({1002});
  ASSERT_TRUE(mCache.oReserveFileSet(*again, eCacheTest));
  EXPECT_TRUE(oFileExist(copy));
  EXPECT_EQ(again->mvDocuments[0]->mpEntry, nullptr) << "cached with action 0: no prepared entry";
  EXPECT_NE(mCache.pCGetEntry(kDoc | 1002), nullptr);
}

// The server path is a good one, so the name alone causes the refusal. iPrepareEntries gives such
// an item no entry, and oFetchFiles answers with one error line and downloads nothing.
TEST_F(CacheServerTest, NamesFromTheServerThatAreNotOneFileName) {
  FileItems items;
  items.push_back(pItem("../escape.XML", 1002, kStored1002));
  DWORD spare = 0;
  mCache.iPrepareEntries(true, items, eCacheTest, spare);
  CCacheReports reports;
  EXPECT_FALSE(mCache.oFetchFiles(true, items, eCacheTest, false));
  EXPECT_EQ(reports.vTexts(kReportErrorLine).size(), 1u);
  EXPECT_FALSE(oFileExist((mRoot.rPath() / "escape.XML").string()));
  // Version copies go to __Versions/Docs under the name with the id added, so "../escape.XML"
  // would end up here if it were joined to that folder unchecked.
  EXPECT_FALSE(oFileExist(Path("__Versions/escape_1002.XML")));
  EXPECT_TRUE(mCache.rmapGetEntries().empty());
}

TEST_F(CacheServerTest, PreviewsAreFetchedOnceAndRegistered) {
  std::wstring path, name;
  ASSERT_TRUE(mCache.oFetchPreview(L"Graphics\\" + sUtf8ToUtf16(kImg2002), 2002, path, name));
  EXPECT_EQ(name, L"ICN-ZS-A-000000-A-00002-00001-A-002-01.gif");
  EXPECT_EQ(sUtf16ToUtf8(path), Path("__Versions/Prvw/ICN-ZS-A-000000-A-00002-00001-A-002-01_2002.gif"));
  EXPECT_EQ(uMode(sUtf16ToUtf8(path)), 0444u);
  ASSERT_NE(mCache.pCGetEntry(kPrv | 2002), nullptr);
  EXPECT_EQ(mCache.pCGetEntry(kPrv | 2002)->uGetSize(), std::uint32_t(iGetFileSize(path)));

  // Gone from the server: the second call only touches the local copy.
  fs::remove_all(mFolder.rPath() / "Files" / "1" / "Prvw");
  std::wstring path2, name2;
  EXPECT_TRUE(mCache.oFetchPreview(sUtf8ToUtf16(kImg2002), 2002, path2, name2));
  EXPECT_EQ(path2, path);
  // Using the local copy counts as a use: the preview moves to the front and is evicted later.
  EXPECT_EQ(mCache.rlstGetUsage().front(), kPrv | 2002);

  // An index that lacks the entry gets it from the file on disk.
  CLocalCache fresh;
  fresh.SetRootPath(sUtf8ToUtf16(mRoot.rPath().string()));
  fresh.SetProjectName(L"Sample");
  EXPECT_TRUE(fresh.oFetchPreview(sUtf8ToUtf16(kImg2002), 2002, path2, name2));
  EXPECT_NE(fresh.pCGetEntry(kPrv | 2002), nullptr);
  // A preview the server cannot prepare: false without a message.
  EXPECT_FALSE(fresh.oFetchPreview(L"ICN-NONE.CGM", 2001, path2, name2));
  EXPECT_TRUE(mBoxes.rvGetTexts().empty());
}

// Releasing takes away the check-out and keeps the entry. Document 1002 still has its row on the
// server and stays checked out; 1003 has lost its row.
TEST_F(CacheServerTest, CheckOutsOfFilesTheServerNoLongerHasAreReleased) {
  PutFile(Path("Cache.dat"), Head(6, devtest::kAuthor, {kDoc | 1002, kDoc | 1003}) +
                                 Doc(1002, 10, L"a.XML", kCacheCheckedOut, 2) +
                                 Doc(1003, 10, L"b.XML", kCacheCheckedOut, 2));
  ASSERT_TRUE(mCache.oLoad());
  Sql("DELETE FROM files WHERE file_id = 1003");
  mCache.ReleaseVanishedCheckouts(devtest::kSample);
  EXPECT_TRUE(mCache.oIsCheckedOut(true, 1002));
  EXPECT_FALSE(mCache.oIsCheckedOut(true, 1003));
  EXPECT_NE(mCache.pCGetEntry(kDoc | 1003), nullptr) << "the entry stays";
  EXPECT_FALSE(mCache.oIsChanged()) << "the index was written";

  // Another project: none of its files exist there. Another owner: nothing asked.
  gSession.miUserId = devtest::kAdmin;
  // This call must come before the one as the author: that one releases 1002 and would leave
  // nothing to observe here.
  mCache.ReleaseVanishedCheckouts(2);
  EXPECT_TRUE(mCache.oIsCheckedOut(true, 1002));
  gSession.miUserId = devtest::kAuthor;
  // The project id decides what counts as vanished. Asked about project 2, the server knows no
  // file 1002, so the check-out is released although the file still exists in the sample project.
  mCache.ReleaseVanishedCheckouts(2);
  EXPECT_FALSE(mCache.oIsCheckedOut(true, 1002));
}

// Clear asks the server as well as the local index. The author's check-out of 1001 blocks it
// although 1001 is not in this cache.
TEST_F(CacheServerTest, ClearingAndTheServersCheckOuts) {
  auto set = pFileSet({1002, 1003});
  ASSERT_TRUE(mCache.oReserveFileSet(*set, eCacheReadCopy));
  ASSERT_TRUE(fs::exists(Path("__Read/Doc1002/" + std::string(kImg2001))));

  mCache.Clear();  // the author has 1001 checked out on the server
  EXPECT_TRUE(oMentions(mBoxes.rvGetTexts(), L"The cache cannot be deleted while files are checked out."));
  // Two documents and their two graphics, all still there after the refusal.
  EXPECT_EQ(mCache.rmapGetEntries().size(), 4u);

  // Both steps are needed: the log-on renews the server's context for admin, and the session must
  // carry the same user id.
  ASSERT_EQ(devtest::iLogOn(mLogon, L"admin", devtest::kSamplePassword), devtest::kAdmin);
  gSession.miUserId = devtest::kAdmin;  // admin holds no check-out
  mCache.Clear();
  EXPECT_TRUE(mCache.rmapGetEntries().empty());
  EXPECT_EQ(mCache.qGetBytes(), 0u);
  EXPECT_FALSE(fs::exists(Path("__Read/Doc1002")));
  EXPECT_FALSE(fs::exists(Path("__Versions/Imgs/ICN-ZS-A-000000-A-00001-00001-A-002-01_2001.CGM")));
  EXPECT_FALSE(fs::exists(Path("__Versions/Docs/DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US_1002.XML")));
  CLocalCache reread;
  reread.SetRootPath(sUtf8ToUtf16(mRoot.rPath().string()));
  reread.SetProjectName(L"Sample");
  // True means that an index file was found, since a missing one makes oLoad return false.
  // Clearing therefore writes an empty index rather than deleting it.
  EXPECT_TRUE(reread.oLoad());
  EXPECT_TRUE(reread.rmapGetEntries().empty());
}

// A worker fetches a file set while the user-interface thread touches and
// removes files of the same cache; run under ThreadSanitizer as well.
TEST_F(CacheServerTest, AWorkerFetchesWhileTheInterfaceUsesTheCache) {
  AddThirdGraphic();
  std::atomic<bool> done{false};
  std::thread worker([&] {
    // A round fails when the other thread took a cached file away meanwhile.
    for (int round = 0; round < 5; ++round) {
      auto set = pFileSet({1002, 1003});
      mCache.oReserveFileSet(*set, eCacheReadCopy);
    }
    done = true;
  });
  while (!done) {
    // These calls are made without Guard(), so each has to take the lock itself. The removals hit
    // files the worker is just using, which makes it fetch them again in a later round.
    mCache.oHasFile(false, 2001, eCacheTouch);
    mCache.oHasFile(true, 1002, eCacheRemove);
    mCache.oHasFile(false, 2003, eCacheRemove);
    mCache.uGetSizeMB();
    std::this_thread::yield();
  }
  worker.join();
  std::uint64_t bytes = 0;
  {
    // The walk over the map needs the lock as a whole, and the block gives it back before
    // qGetBytes is called.
    auto lock = mCache.Guard();
    for (const auto& [key, entry] : mCache.rmapGetEntries()) bytes += entry->qGetCacheBytes();
  }
  EXPECT_EQ(mCache.qGetBytes(), bytes) << "the byte count matches the entries";
}

}  // namespace cache_server_test
