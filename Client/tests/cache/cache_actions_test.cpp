// The file actions of the cache, its owner and its size, on a cache in a
// temporary folder (no server).
#include <gtest/gtest.h>

#include <algorithm>

#include "cache_fixture.h"

using namespace cache_test;

namespace {
// Runs the cache's file actions and checks flags, byte counts, usage order and the files on disk.
// All tests but the last write an index, put version copies beside it where they need them, and
// then call oLoad, which has to find the index in place; the last one adds entries built by hand.
// Byte counts come from the sizes given in the entries, not from the files. PutVersion writes a
// version copy whose content is its own relative path, so that a working copy can be traced to its
// source.
void PutVersion(const CTempCache& tmp, const std::string& below) {
  const std::string path = tmp.Path("__Versions/" + below);
  PutFile(path, below);
  // A fixed old time makes later edits visible: a copy takes over this time, and a file written
  // anew gets the current one.
  oSetFileTime(path, 1000000000);
  chmod(path.c_str(), 0444);
}
}  // namespace

// The index names user 9 as owner while the session user is 7. A recorded check-out makes
// oCheckOwner refuse and keeps owner 9; without one, user 7 becomes the owner.
TEST(CacheActions, CheckOutByAnotherUserThanTheOwner) {
  struct SCase {
    const char* pcName;
    DWORD uDocFlags;  // 1: the index records a check-out
    bool oPasses;
    std::int32_t iOwnerAfter;
  };
  const SCase cases[] = {
      {"check-outs recorded", kCacheCheckedOut, false, 9},
      {"no check-outs", 0, true, 7},
  };
  for (const SCase& c : cases) {
    CTempCache tmp;  // session user 7
    // Format version 6, owner 9, and document 1 with 10 bytes in language 2, whose folder is "en".
    tmp.PutIndex(Head(6, 9, {kDoc | 1}) + Doc(1, 10, L"d.sgm", c.uDocFlags, 2));
    PutVersion(tmp, "Docs/d_1.sgm");
    CBoxRecorder boxes;
    ASSERT_TRUE(tmp.Cache().oLoad()) << c.pcName;
    EXPECT_EQ(tmp.Cache().oCheckOwner(eCacheCheckOut), c.oPasses) << c.pcName;
    EXPECT_EQ(tmp.Cache().iGetOwner(), c.iOwnerAfter) << c.pcName;
    EXPECT_FALSE(tmp.Cache().oIsChanged()) << c.pcName << ": a new owner alone changes nothing";
    EXPECT_EQ(oMentions(boxes.rvGetTexts(), L"another user has checked out files into the cache directory"),
              !c.oPasses)
        << c.pcName;
    // Other actions pass whoever owns the cache.
    EXPECT_TRUE(tmp.Cache().oCheckOwner(eCacheWorkCopy)) << c.pcName;
    if (!c.oPasses) {
      EXPECT_FALSE(tmp.Cache().oHasFile(true, 1, eCacheCheckOut));
      EXPECT_FALSE(oFileExist(tmp.Path("en/d.sgm"))) << "nothing was provided";
      // The refused check-out added no working copy flag, so the flags are still those of the
      // index.
      EXPECT_EQ(tmp.Cache().pCGetEntry(kDoc | 1)->uGetFlags(), unsigned(kCacheCheckedOut));
    }
  }
}

TEST(CacheActions, TestTouchAndUnknownKeys) {
  CTempCache tmp;
  // No files are put on disk here: testing and touching work on the entries alone.
  tmp.PutIndex(Head(6, 7, {kDoc | 1, 5, kPrv | 5}) + Preview(5, 3, L"g.gif") + Img(5, 4, L"g.cgm", 0, 0, 0) +
               Doc(1, 10, L"d.sgm", 0, 2));
  ASSERT_TRUE(tmp.Cache().oLoad());
  CLocalCache& cache = tmp.Cache();

  EXPECT_TRUE(cache.oHasFile(true, 1, eCacheTest));
  EXPECT_FALSE(cache.oIsChanged()) << "a test changes nothing";
  EXPECT_FALSE(cache.oHasFile(true, 2, eCacheTest));
  EXPECT_FALSE(cache.oHasFile(false, 1, eCacheTest)) << "a graphic's key has no document bit";
  EXPECT_FALSE(cache.oHasPreview(6, eCacheTouch));

  // The usage list holds the latest key first. It was loaded as document 1, graphic 5, preview 5;
  // touching the preview moves its key to the front and leaves the order of the others.
  ASSERT_TRUE(cache.oHasPreview(5, eCacheTouch));
  EXPECT_EQ(std::vector<DWORD>(cache.rlstGetUsage().begin(), cache.rlstGetUsage().end()),
            (std::vector<DWORD>{kPrv | 5, kDoc | 1, 5}));
  // The same id 5 now means the graphic, as its key has neither the document nor the preview bit.
  ASSERT_TRUE(cache.oHasFile(false, 5, eCacheTouch));
  EXPECT_EQ(std::vector<DWORD>(cache.rlstGetUsage().begin(), cache.rlstGetUsage().end()),
            (std::vector<DWORD>{5, kPrv | 5, kDoc | 1}));
  EXPECT_TRUE(cache.oIsChanged());
}

TEST(CacheActions, AVersionCopyDeletedByHandDropsTheEntry) {
  CTempCache tmp;
  tmp.PutIndex(Head(6, 7, {kDoc | 1, kDoc | 2}) + Doc(1, 10, L"d.sgm", 0, 2) + Doc(2, 20, L"e.sgm", 0, 2));
  PutVersion(tmp, "Docs/e_2.sgm");  // d_1.sgm is missing
  ASSERT_TRUE(tmp.Cache().oLoad());
  // Loading adds up the index sizes, 10 + 20, although document 1 has no version copy; the gap
  // shows when the copy is needed.
  ASSERT_EQ(tmp.Cache().qGetBytes(), 30u);

  // A working copy is made from the version copy. As that is missing, the action fails and takes
  // the entry, its usage key and its 10 bytes with it.
  EXPECT_FALSE(tmp.Cache().oHasFile(true, 1, eCacheWorkCopy));
  EXPECT_EQ(tmp.Cache().pCGetEntry(kDoc | 1), nullptr);
  EXPECT_EQ(std::vector<DWORD>(tmp.Cache().rlstGetUsage().begin(), tmp.Cache().rlstGetUsage().end()),
            (std::vector<DWORD>{kDoc | 2}));
  EXPECT_EQ(tmp.Cache().qGetBytes(), 20u);
  EXPECT_TRUE(tmp.Cache().oHasFile(true, 2, eCacheWorkCopy));
  EXPECT_EQ(GetFile(tmp.Path("en/e.sgm")), "Docs/e_2.sgm");
}

TEST(CacheActions, TwoVersionsOfADocumentShareOneWorkingCopy) {
  CTempCache tmp;
  tmp.PutIndex(Head(6, 7, {kDoc | 1, kDoc | 2}) + Doc(1, 10, L"d.sgm", 0, 2) + Doc(2, 10, L"d.sgm", 0, 2));
  PutVersion(tmp, "Docs/d_1.sgm");
  PutVersion(tmp, "Docs/d_2.sgm");
  ASSERT_TRUE(tmp.Cache().oLoad());

  ASSERT_TRUE(tmp.Cache().oHasFile(true, 1, eCacheWorkCopy));
  ASSERT_TRUE(tmp.Cache().oHasFile(true, 2, eCacheWorkCopy));
  // Both versions have the name d.sgm and language 2, so both lead to en/d.sgm. Providing version
  // 2 takes the file over and clears the flag of version 1.
  EXPECT_EQ(tmp.Cache().pCGetEntry(kDoc | 1)->uGetFlags(), 0u);
  EXPECT_EQ(tmp.Cache().pCGetEntry(kDoc | 2)->uGetFlags(), unsigned(kCacheWorkCopy));
  EXPECT_EQ(tmp.Cache().qGetBytes(), 10u + 10 + 10) << "two version copies and one working copy";
}

TEST(CacheActions, CheckOutReleaseAndLocalChange) {
  CTempCache tmp;
  tmp.PutIndex(Head(6, 7, {kDoc | 1}) + Doc(1, 10, L"d.sgm", 0, 2));
  PutVersion(tmp, "Docs/d_1.sgm");
  ASSERT_TRUE(tmp.Cache().oLoad());
  CLocalCache& cache = tmp.Cache();

  ASSERT_TRUE(cache.oHasFile(true, 1, eCacheCheckOut));
  EXPECT_TRUE(cache.oIsCheckedOut(true, 1));
  // The first argument picks the kind, so this asks for graphic 1, which the cache does not hold.
  EXPECT_FALSE(cache.oIsCheckedOut(false, 1));
  EXPECT_EQ(uMode(tmp.Path("en/d.sgm")), 0644u);
  EXPECT_FALSE(cache.oIsLocalCopyChanged(true, L"d.sgm", 1, 2)) << "the copy keeps the version's time";
  // Rewriting the file gives it a current time, which no longer matches that of the version copy.
  PutFile(tmp.Path("en/d.sgm"), "edited");
  EXPECT_TRUE(cache.oIsLocalCopyChanged(true, L"d.sgm", 1, 2));
  EXPECT_FALSE(cache.oIsLocalCopyChanged(true, L"d.sgm", 1, 1)) << "no German working copy";

  ASSERT_TRUE(cache.oHasFile(true, 1, eCacheRelease));
  EXPECT_FALSE(cache.oIsCheckedOut(true, 1));
  // Releasing leaves the file in place and makes it read-only; uMode would give 0 for a missing
  // file.
  EXPECT_EQ(uMode(tmp.Path("en/d.sgm")), 0444u);

  // The entry moves from language 2 to 1. Its working copy in "en" is removed and none is made in
  // "de", so the 10 bytes of the version copy remain.
  cache.UpdateEntry(true, 1, 1);
  EXPECT_FALSE(oFileExist(tmp.Path("en/d.sgm"))) << "the working copy of the old language goes";
  EXPECT_EQ(static_cast<CCacheEntry*>(cache.pCGetEntry(kDoc | 1))->uGetLanguage(), 1u);
  EXPECT_EQ(cache.qGetBytes(), 10u);
}

TEST(CacheActions, SizeInMebibytes) {
  // The size is the whole mebibytes plus one, not a rounding up: 1048575 bytes give 0 + 1, and
  // exactly 1048576 give 1 + 1 = 2. A cache without entries gives 0.
  const std::pair<std::uint32_t, DWORD> cases[] = {{1, 1}, {(1u << 20) - 1, 1}, {1u << 20, 2}, {3u << 20, 4}};
  for (const auto& [bytes, megabytes] : cases) {
    CTempCache tmp;
    tmp.PutIndex(Head(6, 7, {kPrv | 5}) + Preview(5, bytes, L"g.gif"));
    ASSERT_TRUE(tmp.Cache().oLoad());
    EXPECT_EQ(tmp.Cache().uGetSizeMB(), megabytes) << bytes;
  }
  EXPECT_EQ(CLocalCache().uGetSizeMB(), 0u);
}

TEST(CacheActions, ALocalCheckOutBlocksClearing) {
  CTempCache tmp;
  tmp.PutIndex(Head(6, 7, {kDoc | 1, 5}) + Img(5, 4, L"g.cgm", kCacheCheckedOut, 2, 0) + Doc(1, 10, L"d.sgm", 0, 2));
  ASSERT_TRUE(tmp.Cache().oLoad());
  // The recorder has to stand before Clear is called, as it catches the message box and sets the
  // language of its text.
  CBoxRecorder boxes;
  tmp.Cache().Clear();
  EXPECT_TRUE(oMentions(boxes.rvGetTexts(), L"The cache cannot be deleted while files are checked out."));
  // One check-out keeps the whole cache: document 1 stays as well, although it is not checked out.
  EXPECT_EQ(tmp.Cache().rmapGetEntries().size(), 2u);
}

TEST(CacheActions, ARemovedDocumentFreesWhatItsReadCopyWasCountedWith) {
  CTempCache tmp;
  PutVersion(tmp, "Docs/d_1.sgm");
  PutVersion(tmp, "Imgs/g_5.cgm");
  CLocalCache& cache = tmp.Cache();
  std::unique_ptr<CCacheEntryBase> doc = std::make_unique<CCacheEntryDoc>();
  doc->SetName(L"d.sgm");
  doc->SetFileId(1);
  doc->SetSize(10);
  static_cast<CCacheEntryDoc&>(*doc).rsetGetImageKeys().insert(5);  // graphic 5 is not cached yet
  // oAddEntry takes the entry over and leaves the caller's pointer null. The count is 10 for the
  // version copy and 10 for the read copy; the absent graphic 5 adds nothing.
  ASSERT_TRUE(cache.oAddEntry(doc, eCacheReadCopy));
  EXPECT_EQ(doc, nullptr);
  EXPECT_EQ(cache.qGetBytes(), 20u);
  std::unique_ptr<CCacheEntryBase> graphic = std::make_unique<CCacheEntryImg>();
  graphic->SetName(L"g.cgm");
  graphic->SetFileId(5);
  graphic->SetSize(4);
  ASSERT_TRUE(cache.oAddEntry(graphic, eCacheTest));
  // The pointer was emptied by the call before, and a null entry is refused.
  EXPECT_FALSE(cache.oAddEntry(graphic, eCacheTest)) << "nothing left to add";

  // The total is now 20 + 4. Removal must give back the 20 bytes counted when the document was
  // added; if it also took off graphic 5 for the read copy, the total would fall to 0.
  ASSERT_TRUE(cache.oHasFile(true, 1, eCacheRemove));
  EXPECT_EQ(cache.qGetBytes(), 4u) << "only the graphic is left";
}
