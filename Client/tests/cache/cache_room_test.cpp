// Making room in the cache: which files the two passes of the eviction take,
// and the requests that do not fit (no server).
#include <gtest/gtest.h>

#include <algorithm>

#include "cache_fixture.h"
#include "quillon/cache/file_set.h"

using namespace cache_test;

namespace {
constexpr std::uint32_t kMiB = 1u << 20;
}  // namespace

// A request fits when the bytes held plus the bytes needed stay strictly below the limit. With 299
// MiB held and 2 MiB asked of 300, removing A gives exactly 300 MiB, which is still too much, so
// the one byte of B goes as well and C stays. X is the least recently used of all, but its
// check-out keeps it.
TEST(CacheRoom, LeastRecentlyUsedFirstUntilTheRequestFits) {
  // Usage, most recent first: C, B, A and the checked-out document X at the end.
  const std::string index = Head(6, 7, {kPrv | 3, kPrv | 2, kPrv | 1, kDoc | 9}) + Preview(1, kMiB, L"a.gif") +
                            Preview(2, 1, L"b.gif") + Preview(3, 248 * kMiB - 1, L"c.gif") +
                            Doc(9, 50 * kMiB, L"x.sgm", kCacheCheckedOut, 2);
  struct SCase {
    const char* pcName;
    std::uint64_t qLimit;
    std::uint64_t qNeeded;
    DWORD uSpare;
    std::vector<DWORD> vLeft;
  };
  // The expected keys stand in key order, not in order of use. In the last row A is the spare key
  // and the one entry behind it is checked out, so nothing may go and oMakeRoom returns false.
  const SCase cases[] = {
      {"it fits", 300ull * kMiB, kMiB - 1, 0, {kPrv | 1, kPrv | 2, kPrv | 3, kDoc | 9}},
      {"2 MiB into 299 of 300 MiB: a bit over 1 MiB goes", 300ull * kMiB, 2 * kMiB, 0, {kPrv | 3, kDoc | 9}},
      {"all cached, below the limit", 300ull * kMiB, 0, kPrv | 3, {kPrv | 1, kPrv | 2, kPrv | 3, kDoc | 9}},
      {"all cached, at the limit: until below it", 299ull * kMiB, 0, kPrv | 3, {kPrv | 2, kPrv | 3, kDoc | 9}},
      {"the spare key and what is newer stay", 300ull * kMiB, 2 * kMiB, kPrv | 1, {kPrv | 1, kPrv | 2, kPrv | 3, kDoc | 9}},
  };
  for (const SCase& c : cases) {
    CTempCache tmp;
    tmp.PutIndex(index);
    ASSERT_TRUE(tmp.Cache().oLoad());
    ASSERT_EQ(tmp.Cache().qGetBytes(), 299ull * kMiB);
    tmp.Cache().SetSizeLimit(c.qLimit);
    CBoxRecorder boxes;
    EXPECT_EQ(tmp.Cache().oMakeRoom(c.qNeeded, c.uSpare), c.uSpare != (kPrv | 1)) << c.pcName;
    EXPECT_EQ(vEntryKeys(tmp.Cache()), c.vLeft) << c.pcName;
  }
}

// The entries add up to 7 MiB, exactly the limit, so a request must free more than its own size.
// For 2 MiB, D1 brings 7 + 2 = 9 down to 8, and g1, which no document refers to once D1 is gone,
// brings it to 6. g2 stays because the checked-out D2 still refers to it.
TEST(CacheRoom, GraphicsOfEvictedDocumentsGoInTheSecondPass) {
  // Usage, most recent first: P (the spare key), D2 (checked out) with g2, g1, D1 with g1.
  const std::string index = Head(6, 7, {kPrv | 7, kDoc | 2, 12, 11, kDoc | 1}) + Preview(7, kMiB, L"p.gif") +
                            Img(11, 2 * kMiB, L"g1.cgm", 0, 0, 1) + Img(12, 2 * kMiB, L"g2.cgm", 0, 0, 1) +
                            Doc(1, kMiB, L"d1.sgm", 0, 2, {11}) + Doc(2, kMiB, L"d2.sgm", kCacheCheckedOut, 2, {12});
  struct SCase {
    std::uint64_t qNeeded;
    bool oFits;
    std::vector<DWORD> vLeft;
  };
  // The refused 10 MiB row leaves all five entries in place: a request that cannot be met costs
  // the cache nothing.
  const SCase cases[] = {
      {kMiB - 1, true, {11, 12, kPrv | 7, kDoc | 2}},  // D1 alone frees enough: g1 stays
      {2 * kMiB, true, {12, kPrv | 7, kDoc | 2}},      // first D1, then its graphic g1
      {10 * kMiB, false, {11, 12, kPrv | 7, kDoc | 1, kDoc | 2}},
  };
  for (const SCase& c : cases) {
    CTempCache tmp;
    tmp.PutIndex(index);
    ASSERT_TRUE(tmp.Cache().oLoad());
    tmp.Cache().SetSizeLimit(7ull * kMiB);
    CBoxRecorder boxes;
    EXPECT_EQ(tmp.Cache().oMakeRoom(c.qNeeded, kPrv | 7), c.oFits) << c.qNeeded;
    EXPECT_EQ(vEntryKeys(tmp.Cache()), c.vLeft) << c.qNeeded;
    // 7 MiB held + 10 MiB asked - 3 MiB that could go = 14 MiB: "at least 15 MB".
    EXPECT_EQ(oMentions(boxes.rvGetTexts(), L"to at least 15 MB."), !c.oFits) << c.qNeeded;
  }
}

// The cache starts empty, so the request alone meets the limit of 3 MiB. The 2 MiB file fits by
// itself, but with a read or working copy beside it 4 MiB are needed. The message names 5 MB
// because the total must stay below the limit, not reach it.
TEST(CacheRoom, ReadOrWorkingCopiesDoubleTheBytesNeeded) {
  struct SCase {
    DWORD uAction;
    bool oFits;
  };
  for (const SCase& c : {SCase{eCacheTest, true}, SCase{eCacheReadCopy, false}, SCase{eCacheWorkCopy, false}}) {
    CTempCache tmp;
    tmp.Cache().SetSizeLimit(3ull * kMiB);
    SFileSet set;
    set.mvDocuments.push_back(std::make_unique<SFileItem>());
    set.mvDocuments[0]->msName = L"d.sgm";
    set.mvDocuments[0]->miFileId = 1;
    set.mvDocuments[0]->miSize = 2 * kMiB;
    CBoxRecorder boxes;
    EXPECT_EQ(tmp.Cache().oReserveSpace(set, c.uAction), c.oFits) << c.uAction;
    EXPECT_EQ(oMentions(boxes.rvGetTexts(), L"to at least 5 MB."), !c.oFits) << c.uAction;
    EXPECT_NE(set.mvDocuments[0]->mpEntry, nullptr) << "a file not cached gets a prepared entry";
  }
}

TEST(CacheRoom, PreparedEntriesOfCachedAndMissingItems) {
  CTempCache tmp;
  tmp.PutIndex(Head(6, 7, {kDoc | 1, 5}) + Img(5, 4, L"g.cgm", 0, 0, 0) + Doc(1, 10, L"d.sgm", 0, 2));
  ASSERT_TRUE(tmp.Cache().oLoad());
  // Both rounds use the same cache. Preparing must not register a missing file, or id 2 would
  // count as cached in the second round.
  for (DWORD action : {eCacheTest, eCacheWorkCopy}) {
    FileItems items;
    // The cached id 1 sits between two missing ones: items[0], items[1] and items[2] are the ids
    // 2, 1 and 3.
    for (std::int32_t id : {2, 1, 3}) {
      items.push_back(std::make_unique<SFileItem>());
      items.back()->msName = L"d" + std::to_wstring(id) + L".sgm";
      items.back()->miFileId = id;
      items.back()->miSize = 100 * id;
    }
    items[2]->msName = L"..";  // not one file name: no entry, the fetch refuses it
    DWORD spare = 0;
    // The missing files count, 200 for id 2 and 300 for id 3, although id 3 gets no entry. The sum
    // is the same for a working copy; the doubling that oReserveSpace applies is not part of it.
    EXPECT_EQ(tmp.Cache().iPrepareEntries(true, items, action, spare), 200u + 300) << action;
    EXPECT_EQ(spare, kDoc | 1) << action;
    EXPECT_EQ(tmp.Cache().rlstGetUsage().front(), kDoc | 1) << "the cached item moved to the front";
    EXPECT_FALSE(items[0]->mbCached);
    EXPECT_TRUE(items[1]->mbCached);
    EXPECT_NE(items[0]->mpEntry, nullptr);
    EXPECT_EQ(items[1]->mpEntry != nullptr, action != eCacheTest) << "a cached item owns an entry only to act on it";
    EXPECT_EQ(items[2]->mpEntry, nullptr);
  }
}
