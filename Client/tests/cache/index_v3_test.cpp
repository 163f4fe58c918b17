// Converting an index of the oldest layout.
#include <gtest/gtest.h>

#include "cache_fixture.h"

using namespace cache_test;

namespace {
// A record of the old layout: old key, language, file id, an ignored value, size, flags, name, rest.
std::string OldRecord(std::uint32_t oldKey, std::uint32_t language, std::uint32_t id, std::uint32_t size,
                      std::uint32_t flags, const std::wstring& name, const std::string& rest) {
  // Old records have no kind byte; their section in the file tells documents from graphics. The
  // conspicuous ignored value would show up as a wrong size if the reader were off by one field.
  return Record(Le32(oldKey) + Le32(language) + Le32(id) + Le32(0xDEAD) + Le32(size) + Le32(flags) + Name(name) +
                rest);
}

// A usage entry is a pair of old key and language, with the high bit set in the key of a document.
// The document (key 1, language 1) refers to the pair 2 and 0, which is the graphic. The count is
// passed separately so that a test can announce more pairs than follow.
std::string OldIndex(const std::string& usage, std::uint32_t usageCount) {
  const std::string doc = OldRecord(1, 1, 100, 10, 0, L"..\\dm.sgm", Le32(1) + Le32(2) + Le32(0));
  const std::string img = OldRecord(2, 0, 200, 5, 0, L"..\\pic.cgm", Le32(1) + Le32(1) + Le32(1));
  return "DCCT" + Le32(3) + Le32(usageCount) + usage + Le32(1) + doc + Le32(1) + img;
}
}  // namespace

// Loading does the whole conversion. Old keys become file ids, the folder part of the names is
// dropped, the files in the language folders are copied to __Versions, and the index is rewritten
// without a call to oSave.
TEST(CacheIndexV3, ConvertsKeysOrderReferencesAndCopies) {
  CTempCache tmp;
  PutFile(tmp.Path("de/dm.sgm"), "doc-bytes");
  PutFile(tmp.Path("xx/pic.cgm"), "pic-bytes");
  tmp.PutIndex(OldIndex(Le32(2) + Le32(0) + Le32(0x80000001) + Le32(1), 2));

  ASSERT_TRUE(tmp.Cache().oLoad());
  CLocalCache& cache = tmp.Cache();
  EXPECT_EQ(cache.rlstGetUsage(), (std::list<DWORD>{200, kDoc | 100}));
  ASSERT_NE(cache.pCGetEntry(kDoc | 100), nullptr);
  const auto& doc = static_cast<const CCacheEntryDoc&>(*cache.pCGetEntry(kDoc | 100));
  EXPECT_EQ(doc.rsGetName(), L"dm.sgm");
  // The old record had flags 0; the converted entry counts the file in "de" as its working copy.
  EXPECT_EQ(doc.uGetFlags(), 4u);
  EXPECT_EQ(doc.rsetGetImageKeys(), (std::set<DWORD>{200}));
  const auto& img = static_cast<const CCacheEntryImg&>(*cache.pCGetEntry(200));
  EXPECT_EQ(img.rsGetName(), L"pic.cgm");
  EXPECT_EQ(img.iGetRefCount(), 1);
  EXPECT_EQ(img.rsetGetLanguages(), (std::set<DWORD>{1}));
  EXPECT_EQ(cache.rsetGetNames(true), (std::set<std::wstring>{L"dedm.sgm"}));
  EXPECT_EQ(cache.rsetGetNames(false), (std::set<std::wstring>{L"xxpic.cgm", L"depic.cgm"}));
  // The document counts twice, as version and working copy. The graphic counts three times: once
  // for itself, once for its additional language and once for the working copy.
  EXPECT_EQ(cache.qGetBytes(), 2u * 10 + 3u * 5);

  EXPECT_EQ(GetFile(tmp.Path("__Versions/Docs/dm_100.sgm")), "doc-bytes");
  EXPECT_EQ(GetFile(tmp.Path("__Versions/Imgs/pic_200.cgm")), "pic-bytes");
  EXPECT_EQ(uMode(tmp.Path("__Versions/Docs/dm_100.sgm")), 0444u);
  EXPECT_EQ(GetFile(tmp.Index()), Head(6, 7, {200, kDoc | 100}) + Img(200, 5, L"pic.cgm", 4, 0, 1, {1}) +
                                      Doc(100, 10, L"dm.sgm", 4, 1, {200}));
  EXPECT_FALSE(cache.oIsChanged());
}

// The first row names the document with language 2, but it exists in language 1. A pair must lead
// to a listed file and may appear once.
TEST(CacheIndexV3, InconsistentOldFilesAreRefused) {
  struct SCase {
    const char* what;
    std::string usage;
    std::uint32_t count;
  } cases[] = {
      {"usage pair of no file", Le32(2) + Le32(0) + Le32(0x80000001) + Le32(2), 2},
      {"usage pair twice", Le32(2) + Le32(0) + Le32(2) + Le32(0), 2},
      {"more usage pairs than bytes", "", 100000},
  };
  for (const SCase& c : cases) {
    CTempCache tmp;
    CBoxRecorder boxes;
    tmp.PutIndex(OldIndex(c.usage, c.count));
    EXPECT_FALSE(tmp.Cache().oLoad()) << c.what;
    EXPECT_TRUE(tmp.Cache().rmapGetEntries().empty()) << c.what;
    EXPECT_EQ(boxes.rvGetTexts().size(), 1u) << c.what;
  }
}

// The usage list names the document alone. The graphic is added behind it as the least recently
// used, because an entry missing from the list would make the rewritten index unreadable. No
// document or graphic file exists on disk here, and the conversion succeeds all the same.
TEST(CacheIndexV3, AFileTheUsageListForgotGoesToTheEnd) {
  CTempCache tmp;
  tmp.PutIndex(OldIndex(Le32(0x80000001) + Le32(1), 1));
  ASSERT_TRUE(tmp.Cache().oLoad());
  EXPECT_EQ(tmp.Cache().rlstGetUsage(), (std::list<DWORD>{kDoc | 100, 200}));
  CLocalCache reloaded;
  reloaded.SetRootPath(sUtf8ToUtf16(tmp.rsRoot()));
  reloaded.SetProjectName(L"P");
  EXPECT_TRUE(reloaded.oLoad()) << "the rewritten index reads back";
}
