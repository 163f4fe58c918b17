// The index file: what a written file holds byte for byte, what the reader
// accepts from older versions, and what it refuses.
#include <gtest/gtest.h>

#include "cache_fixture.h"

using namespace cache_test;

// A missing index is no error: oLoad returns false without a message and the session user, 7,
// becomes the owner. The first save after a change writes 16 bytes: the magic, version 6, the
// owner and a key count of 0.
TEST(CacheIndex, MissingIndexLoadsEmptyAndNothingIsWrittenUntilAChange) {
  CTempCache tmp;
  CBoxRecorder boxes;
  EXPECT_FALSE(tmp.Cache().oLoad());
  EXPECT_TRUE(tmp.Cache().rmapGetEntries().empty());
  EXPECT_EQ(tmp.Cache().iGetOwner(), 7);
  EXPECT_TRUE(tmp.Cache().oSave());
  EXPECT_FALSE(oFileExist(tmp.Index())) << "unchanged: nothing written";

  tmp.Cache().SetChanged();
  ASSERT_TRUE(tmp.Cache().oSave());
  EXPECT_EQ(GetFile(tmp.Index()), "DCCT" + Le32(6) + Le32(7) + Le32(0));
  EXPECT_EQ(uMode(tmp.Index()), 0444u) << "read-only between writes";
  EXPECT_FALSE(tmp.Cache().oIsChanged());
  EXPECT_TRUE(boxes.rvGetTexts().empty());
}

// The record layout is the same in both versions, so the records come back byte for byte under a
// new header with the session user as owner. Flag 4 stands for a working copy and doubles the
// size: 10 becomes 20 for the graphic, 20 becomes 40 for the document.
TEST(CacheIndex, Version4IsWrittenBackAsVersion6OfTheSessionUser) {
  CTempCache tmp;
  const std::string records = Img(5, 10, L"g.cgm", 4, 0, 1) + Doc(9, 20, L"d.sgm", 4, 1, {5});
  tmp.PutIndex(Head(4, 0, {kDoc | 9, 5}) + records);
  ASSERT_TRUE(tmp.Cache().oLoad());
  EXPECT_EQ(tmp.Cache().iGetOwner(), 7);
  EXPECT_EQ(tmp.Cache().qGetBytes(), 20u + 40u);
  tmp.Cache().SetChanged();
  ASSERT_TRUE(tmp.Cache().oSave());
  EXPECT_EQ(GetFile(tmp.Index()), Head(6, 7, {kDoc | 9, 5}) + records);
}

TEST(CacheIndex, Version6IsWrittenBackUnchanged) {
  CTempCache tmp;
  const std::string file = Head(6, 42, {kPrv | 3, kDoc | 2, 3, 4}) + Img(3, 100, L"pic.cgm", 5, 1, 1, {2}) +
                           Img(4, 7, L"neutral.tif", 0, 0, 0, {1, 2}) + Preview(3, 30, L"pic.gif") +
                           Doc(2, 50, L"DMC-A.SGM", 7, 1, {3}, 100);
  tmp.PutIndex(file);
  ASSERT_TRUE(tmp.Cache().oLoad());
  // The owner in the file wins over the session user 7 and is written back as 42.
  EXPECT_EQ(tmp.Cache().iGetOwner(), 42);
  EXPECT_TRUE(tmp.Cache().oHoldsCheckOuts());
  EXPECT_EQ(tmp.Cache().rlstGetUsage(), (std::list<DWORD>{kPrv | 3, kDoc | 2, 3, 4}));
  // The names have the language folder in front and are in lower case. Entries with a working copy
  // are listed, one name for each of their languages; neutral.tif has flags 0 and is missing
  // below.
  EXPECT_EQ(tmp.Cache().rsetGetNames(true), (std::set<std::wstring>{L"dedmc-a.sgm"}));
  EXPECT_EQ(tmp.Cache().rsetGetNames(false), (std::set<std::wstring>{L"depic.cgm", L"enpic.cgm"}));
  // pic: 100 x (1 language + 1) + its working copy; neutral: 7 x 3; preview 30;
  // document: 50 + 100 read-copy bytes + read copy + working copy.
  EXPECT_EQ(tmp.Cache().qGetBytes(), 300u + 21u + 30u + 250u);
  tmp.Cache().SetChanged();
  ASSERT_TRUE(tmp.Cache().oSave());
  EXPECT_EQ(GetFile(tmp.Index()), file);
}

// The records are put in out of order. Writing sorts them by kind and id, while the key list in
// the header keeps the order of use, so the two orders are independent of each other.
TEST(CacheIndex, RecordsAreWrittenAsGraphicsPreviewsDocumentsEachByAscendingId) {
  CTempCache tmp;
  const std::wstring longName(255, L'n');
  tmp.PutIndex(Head(6, 7, {kDoc | 1, kPrv | 9, 8, kPrv | 2, 3}) + Doc(1, 1, L"d", 0, 2) + Preview(9, 1, longName) +
               Img(8, 1, L"b", 0, 0, 0) + Preview(2, 1, L"p") + Img(3, 1, L"a", 0, 0, 0));
  ASSERT_TRUE(tmp.Cache().oLoad());
  const CCacheEntryBase* preview = tmp.Cache().pCGetEntry(kPrv | 9);
  ASSERT_NE(preview, nullptr);
  // The record length leaves out its own four bytes, as the comparison with 4 + 522 below shows.
  EXPECT_EQ(preview->uGetRecordLength(), 522u);
  tmp.Cache().SetChanged();
  ASSERT_TRUE(tmp.Cache().oSave());
  const std::string longRecord = Preview(9, 1, longName);
  // Offset 13 lies behind the record length, the kind byte, the id and the size (4 + 1 + 4 + 4).
  // The name's length is a single byte there, so 255 characters is the most it can hold.
  EXPECT_EQ(longRecord.substr(13, 1), Byte(255));
  EXPECT_EQ(longRecord.size(), 4u + 522u);
  EXPECT_EQ(GetFile(tmp.Index()), Head(6, 7, {kDoc | 1, kPrv | 9, 8, kPrv | 2, 3}) + Img(3, 1, L"a", 0, 0, 0) +
                                      Img(8, 1, L"b", 0, 0, 0) + Preview(2, 1, L"p") + longRecord +
                                      Doc(1, 1, L"d", 0, 2));
}

// Documents 10 and 20 have the same name and language and so claim the same working copy. The
// higher id keeps the flag; 10 loses it and with it 100 bytes of the total. The file is repaired
// on loading, not refused.
TEST(CacheIndex, Version5KeepsTheWorkingCopyOfTheHighestFileId) {
  CTempCache tmp;
  tmp.PutIndex(Head(5, 7, {kDoc | 10, kDoc | 20, kDoc | 30}) + Doc(10, 100, L"A.sgm", 4, 1) +
               Doc(20, 200, L"A.sgm", 4, 1) + Doc(30, 300, L"A.sgm", 4, 2));
  ASSERT_TRUE(tmp.Cache().oLoad());
  EXPECT_EQ(tmp.Cache().pCGetEntry(kDoc | 10)->uGetFlags(), 0u);
  EXPECT_EQ(tmp.Cache().pCGetEntry(kDoc | 20)->uGetFlags(), 4u);
  EXPECT_EQ(tmp.Cache().pCGetEntry(kDoc | 30)->uGetFlags(), 4u) << "another language keeps its copy";
  EXPECT_EQ(tmp.Cache().qGetBytes(), 200u + 400u + 600u - 100u);
}

// The key count in the header says how many records are read; the reader stops there.
TEST(CacheIndex, BytesAfterTheLastRecordAreIgnored) {
  CTempCache tmp;
  CBoxRecorder boxes;
  tmp.PutIndex(Head(6, 7, {4}) + Img(4, 1, L"x.cgm", 0, 0, 0) + "trailing garbage");
  EXPECT_TRUE(tmp.Cache().oLoad());
  EXPECT_EQ(tmp.Cache().rmapGetEntries().size(), 1u);
  EXPECT_TRUE(boxes.rvGetTexts().empty());
}

// Each row breaks one rule of the format. Counts and lengths must be covered by the bytes that
// follow, a key must be listed once and match its record, and a graphic's reference count must
// equal the number of documents that name it.
TEST(CacheIndex, DamagedFilesLeaveAnEmptyCacheAndName50216) {
  const std::string good = Img(4, 1, L"x.cgm", 0, 0, 0);
  struct SCase {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"shorter than 12 bytes", "DCCT" + Le32(6) + "abc"},
      {"wrong magic", "DCCX" + Le32(6) + Le32(7) + Le32(0)},
      {"version 7", Head(7, 7, {})},
      {"version 2", Head(2, 7, {}) + Le32(0)},
      {"duplicate key", Head(6, 7, {4, 4}) + good + good},
      {"record key not listed", Head(6, 7, {5}) + good},
      {"unknown kind", Head(6, 7, {4}) + Record(Byte(3) + Le32(4) + Le32(1) + Name(L"x"))},
      {"record longer than the file", Head(6, 7, {4}) + Le32(500) + good.substr(4)},
      {"record cut short", Head(6, 7, {4}) + good.substr(0, good.size() - 3)},
      {"reference to a missing graphic", Head(6, 7, {kDoc | 1}) + Doc(1, 1, L"d", 0, 1, {4})},
      {"reference count 2, one document", Head(6, 7, {kDoc | 1, 4}) + Img(4, 1, L"x", 0, 0, 2) + Doc(1, 1, L"d", 0, 1, {4})},
      {"owner without a key count", "DCCT" + Le32(5) + Le32(7) + "ab"},
      {"more keys than bytes", Head(6, 7, {}).substr(0, 12) + Le32(1000)},
      {"language 7", Head(6, 7, {4}) + Img(4, 1, L"x", 0, 7, 0)},
      {"name with a folder", Head(6, 7, {4}) + Img(4, 1, L"../x", 0, 0, 0)},
  };
  // Some files go wrong after a good record, such as the duplicate key. The checks below want what
  // was read by then to be gone from the entries, the usage list, the byte count and the names
  // alike.
  for (const SCase& c : cases) {
    CTempCache tmp;
    CBoxRecorder boxes;
    tmp.PutIndex(c.bytes);
    EXPECT_FALSE(tmp.Cache().oLoad()) << c.what;
    EXPECT_TRUE(tmp.Cache().rmapGetEntries().empty() && tmp.Cache().rlstGetUsage().empty()) << c.what;
    EXPECT_EQ(tmp.Cache().qGetBytes(), 0u) << c.what;
    EXPECT_TRUE(tmp.Cache().rsetGetNames(true).empty() && tmp.Cache().rsetGetNames(false).empty()) << c.what;
    ASSERT_FALSE(boxes.rvGetTexts().empty()) << c.what;
    // The last message is compared because version 2 gives two: first one naming the software
    // version and the folder, then the general one.
    EXPECT_EQ(boxes.rvGetTexts().back(), L"The cache file 'P/Cache.dat' is invalid.") << c.what;
    // The row is found by its text. Changing that text in the table would skip the checks in this
    // block.
    if (std::string(c.what) == "version 2") {
      ASSERT_EQ(boxes.rvGetTexts().size(), 2u);
      EXPECT_NE(boxes.rvGetTexts()[0].find(L"software version 1.4"), std::wstring::npos);
      EXPECT_NE(boxes.rvGetTexts()[0].find(sUtf8ToUtf16(tmp.rsRoot() + "/P'")), std::wstring::npos);
    }
  }
}

// The session user is 7, so owner 99 is someone else, and the last row is the user's own index.
// Levels 4 and 6 warn in either order, while 5 with 5 and -1 with 5 do not. The warning does not
// stop the loading.
TEST(CacheIndex, ForeignCheckOutsWarnWhenTheUserMayEdit) {
  struct SCase {
    std::int32_t owner, docsLevel, graphicsLevel;
    bool bWarned;
  } cases[] = {
      {99, 4, 6, true}, {99, 6, 4, true}, {99, 5, 5, false}, {99, -1, 5, false}, {7, 1, 1, false},
  };
  for (const SCase& c : cases) {
    CTempCache tmp;
    CBoxRecorder boxes;
    gUserRights.miDocuments = c.docsLevel;
    gUserRights.miGraphics = c.graphicsLevel;
    tmp.PutIndex(Head(6, c.owner, {kDoc | 1}) + Doc(1, 1, L"d", 5, 1));
    EXPECT_TRUE(tmp.Cache().oLoad()) << c.owner << "/" << c.docsLevel << "/" << c.graphicsLevel;
    const bool bWarned = boxes.rvGetTexts().size() == 1 &&
                         boxes.rvGetTexts()[0].find(L"Another user has checked out files") == 0;
    EXPECT_EQ(bWarned, c.bWarned) << c.owner << "/" << c.docsLevel << "/" << c.graphicsLevel;
  }
}

// The index lists no files, yet both files turn up under the new names: the folders are renamed as
// a whole, whatever the index says about their content.
TEST(CacheIndex, OldFoldersAreRenamedForVersions4To6) {
  CTempCache tmp;
  PutFile(tmp.Path("$$Versions/Docs/a_1.sgm"), "a");
  PutFile(tmp.Path("$$Read/Doc1/a.sgm"), "a");
  tmp.PutIndex(Head(6, 7, {}));
  EXPECT_TRUE(tmp.Cache().oLoad());
  EXPECT_TRUE(oFileExist(tmp.Path("__Versions/Docs/a_1.sgm")));
  EXPECT_TRUE(oFileExist(tmp.Path("__Read/Doc1/a.sgm")));
}

TEST(CacheIndex, AnIndexThatCannotBeWrittenIsReported) {
  CTempCache tmp;
  CBoxRecorder boxes;
  CreatePath(tmp.Path("Cache.dat/inside"));  // a folder where the index belongs
  tmp.Cache().SetChanged();
  EXPECT_FALSE(tmp.Cache().oSave());
  ASSERT_EQ(boxes.rvGetTexts().size(), 1u);
  EXPECT_EQ(boxes.rvGetTexts()[0], L"File '" + sUtf8ToUtf16(tmp.Index()) + L"' cannot be saved.");
  // The change mark survives the failed write, so a later save tries again instead of taking the
  // index for written.
  EXPECT_TRUE(tmp.Cache().oIsChanged());
}

// The new index is written beside the old one and then takes its place. A file left behind under
// the temporary name, here even read-only, must not block the next write.
TEST(CacheIndex, TheIndexIsReplacedWholeThroughATemporaryFile) {
  CTempCache tmp;
  tmp.PutIndex(Head(6, 7, {}));
  PutFile(tmp.Index() + ".new", "left by an interrupted write");
  chmod((tmp.Index() + ".new").c_str(), 0444);
  ASSERT_TRUE(tmp.Cache().oLoad());
  tmp.Cache().SetChanged();
  ASSERT_TRUE(tmp.Cache().oSave());
  EXPECT_EQ(GetFile(tmp.Index()), Head(6, 7, {}));
  EXPECT_FALSE(oFileExist(tmp.Index() + ".new"));
}
