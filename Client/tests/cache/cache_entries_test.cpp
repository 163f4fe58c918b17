// Entries providing and removing their copies in a temporary cache folder.
#include <grp.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "cache_fixture.h"

using namespace cache_test;

namespace {
// Writes a version copy as the cache keeps it: read-only, with an old last-write time.
void PutVersion(const CTempCache& tmp, const std::string& below, const std::string& data) {
  const std::string path = tmp.Path("__Versions/" + below);
  PutFile(path, data);
  // The tests compare this time with that of the copies, so it must differ from the time of a
  // fresh write.
  oSetFileTime(path, 1000000000);
  chmod(path.c_str(), 0444);
}

// Finds the entry of a key as the type the caller names. The cast is unchecked, so the type has to
// fit the key: CCacheEntryDoc for keys with kDoc, CCacheEntryImg for bare ids. A missing key
// throws, which ends the test with a message instead of a null reference.
template <class T>
T& Entry(CLocalCache& cache, DWORD key) {
  CCacheEntryBase* entry = cache.pCGetEntry(key);
  if (!entry) throw std::runtime_error("no entry " + std::to_string(key));
  return static_cast<T&>(*entry);
}
}  // namespace

TEST(CacheEntries, ReadCopyOfADocumentWithThreeGraphics) {
  CTempCache tmp;
  // The sizes 10, 1, 2 and 3 differ so that a sum shows which files were counted.
  tmp.PutIndex(Head(6, 7, {kDoc | 1, 11, 12, 13}) + Img(11, 1, L"g1.cgm", 0, 0, 1) + Img(12, 2, L"g2.cgm", 0, 0, 1) +
               Img(13, 3, L"g3.cgm", 0, 0, 1) + Doc(1, 10, L"d.sgm", 0, 1, {11, 12, 13}));
  PutVersion(tmp, "Docs/d_1.sgm", "doc");
  // The version name is the file name with the id before the extension: for i = 2, g2.cgm with id
  // 12 becomes g2_12.cgm.
  for (int i = 1; i <= 3; ++i) PutVersion(tmp, "Imgs/g" + std::to_string(i) + "_1" + std::to_string(i) + ".cgm", "g");
  ASSERT_TRUE(tmp.Cache().oLoad());
  auto& doc = Entry<CCacheEntryDoc>(tmp.Cache(), kDoc | 1);

  // qProvide returns the bytes it added to the cache, 16 here, by the sizes in the index and not
  // by the few characters in the files.
  EXPECT_EQ(doc.qProvide(tmp.Cache(), eCacheReadCopy, false), 10u + 1 + 2 + 3);
  EXPECT_EQ(doc.uGetFlags(), unsigned(kCacheReadCopy));
  // This count covers the graphics in the read folder, 1 + 2 + 3, without the 10 bytes of the
  // document.
  EXPECT_EQ(doc.qGetReadCopyBytes(), 6u);
  for (const char* name : {"d.sgm", "g1.cgm", "g2.cgm", "g3.cgm"}) {
    const std::string copy = tmp.Path(std::string("__Read/Doc1/") + name);
    EXPECT_EQ(uMode(copy), 0444u) << name;
    EXPECT_EQ(iGetFileTime(copy, 0), 1000000000) << name << " keeps the version copy's time";
  }
  // A copy whose time is unchanged is left alone, whatever it holds.
  PutFile(tmp.Path("__Read/Doc1/g1.cgm"), "touched");
  // Setting the old time again hides the new content, as the time decides whether a copy is
  // renewed.
  oSetFileTime(tmp.Path("__Read/Doc1/g1.cgm"), 1000000000);
  EXPECT_EQ(doc.qProvide(tmp.Cache(), eCacheReadCopy, false), 0u);
  EXPECT_EQ(GetFile(tmp.Path("__Read/Doc1/g1.cgm")), "touched");
  EXPECT_EQ(doc.qGetReadCopyBytes(), 6u);
}

TEST(CacheEntries, NeutralGraphicBesideAGermanAndAnEnglishDocument) {
  CTempCache tmp;
  // Graphic 5 has language 0, so it belongs to no single language and can have a working copy in
  // several language folders.
  tmp.PutIndex(Head(6, 7, {kDoc | 1, kDoc | 2, 5}) + Img(5, 4, L"g.cgm", 0, 0, 2) + Doc(1, 10, L"de.sgm", 0, 1, {5}) +
               Doc(2, 20, L"en.sgm", 0, 2, {5}));
  PutVersion(tmp, "Docs/de_1.sgm", "d");
  PutVersion(tmp, "Docs/en_2.sgm", "e");
  PutVersion(tmp, "Imgs/g_5.cgm", "g");
  ASSERT_TRUE(tmp.Cache().oLoad());
  CLocalCache& cache = tmp.Cache();

  // A document's working copy brings its graphics along into its own language folder: 10 for
  // de.sgm and 4 for the graphic in "de".
  EXPECT_EQ(Entry<CCacheEntryDoc>(cache, kDoc | 1).qProvide(cache, eCacheWorkCopy, false), 10u + 4);
  EXPECT_EQ(Entry<CCacheEntryDoc>(cache, kDoc | 2).qProvide(cache, eCacheWorkCopy, false), 20u + 4);
  auto& img = Entry<CCacheEntryImg>(cache, 5);
  EXPECT_EQ(img.rsetGetLanguages(), (std::set<DWORD>{1, 2}));
  // One version copy and the working copies in "de" and "en", at 4 bytes each.
  EXPECT_EQ(img.qGetCacheBytes(), 3u * 4);
  EXPECT_EQ(img.iGetRefCount(), 2) << "references are counted only when asked";
  EXPECT_TRUE(oFileExist(tmp.Path("de/g.cgm")) && oFileExist(tmp.Path("en/g.cgm")));
  // Working copies are claimed under language folder plus lower-case name, apart for graphics and
  // documents. The one neutral graphic therefore holds two names.
  EXPECT_EQ(cache.rsetGetNames(false), (std::set<std::wstring>{L"deg.cgm", L"eng.cgm"}));
  EXPECT_EQ(cache.rsetGetNames(true), (std::set<std::wstring>{L"dede.sgm", L"enen.sgm"}));
}

TEST(CacheEntries, ACheckedOutWorkingCopyIsNeverOverwritten) {
  CTempCache tmp;
  tmp.PutIndex(Head(6, 7, {kDoc | 1}) + Doc(1, 10, L"d.sgm", kCacheCheckedOut | kCacheWorkCopy, 1));
  PutVersion(tmp, "Docs/d_1.sgm", "server");
  // The local edit differs from the version copy, so any overwriting would show in the content.
  PutFile(tmp.Path("de/d.sgm"), "edited");
  ASSERT_TRUE(tmp.Cache().oLoad());
  auto& doc = Entry<CCacheEntryDoc>(tmp.Cache(), kDoc | 1);
  for (DWORD action : {eCacheWorkCopy, eCacheCheckOut}) {
    EXPECT_EQ(doc.qProvide(tmp.Cache(), action, false), 0u) << action;
    EXPECT_EQ(GetFile(tmp.Path("de/d.sgm")), "edited") << action;
  }
  // The release takes away the check-out flag and the write permission; the file stays as a
  // working copy.
  doc.ReleaseCheckOut(tmp.Cache());
  EXPECT_EQ(doc.uGetFlags(), unsigned(kCacheWorkCopy));
  EXPECT_EQ(uMode(tmp.Path("de/d.sgm")), 0444u);
}

TEST(CacheEntries, CheckOutMakesTheWorkingCopyWritable) {
  CTempCache tmp;
  tmp.PutIndex(Head(6, 7, {3}) + Img(3, 8, L"g.cgm", 0, 2, 0));
  PutVersion(tmp, "Imgs/g_3.cgm", "g");
  ASSERT_TRUE(tmp.Cache().oLoad());
  auto& img = Entry<CCacheEntryImg>(tmp.Cache(), 3);
  EXPECT_EQ(img.qProvide(tmp.Cache(), eCacheWorkCopy, false), 8u);
  EXPECT_EQ(uMode(tmp.Path("en/g.cgm")), 0444u);
  // The working copy is already there, so checking out adds no bytes; it makes the file writable
  // and sets the second flag.
  EXPECT_EQ(img.qProvide(tmp.Cache(), eCacheCheckOut, false), 0u);
  EXPECT_EQ(uMode(tmp.Path("en/g.cgm")), 0644u);
  EXPECT_EQ(img.uGetFlags(), unsigned(kCacheWorkCopy | kCacheCheckedOut));
  EXPECT_EQ(img.qProvide(tmp.Cache(), eCacheReadCopy, false), 0u) << "a graphic has no read copy";
}

TEST(CacheEntries, RemovingAGraphicThatTwoDocumentsReference) {
  CTempCache tmp;
  // Each document comes with a read copy flag and 4 read copy bytes, which stand for the graphic
  // in its read folder.
  tmp.PutIndex(Head(6, 7, {kDoc | 1, kDoc | 2, 5}) + Img(5, 4, L"g.cgm", 0, 0, 2) +
               Doc(1, 10, L"a.sgm", kCacheReadCopy, 1, {5}, 4) + Doc(2, 20, L"b.sgm", kCacheReadCopy, 2, {5}, 4));
  PutVersion(tmp, "Imgs/g_5.cgm", "g");
  PutFile(tmp.Path("__Read/Doc1/g.cgm"), "g");
  PutFile(tmp.Path("__Read/Doc2/g.cgm"), "g");
  ASSERT_TRUE(tmp.Cache().oLoad());
  CLocalCache& cache = tmp.Cache();

  // The version copy and the two read copies, 4 bytes each. Removing the graphic also changes the
  // documents: they lose its key and its bytes, so that neither refers to a graphic that is gone.
  EXPECT_EQ(Entry<CCacheEntryImg>(cache, 5).qRemoveFiles(cache, true), 4u + 4 + 4);
  for (DWORD key : {kDoc | 1, kDoc | 2}) {
    EXPECT_TRUE(Entry<CCacheEntryDoc>(cache, key).rsetGetImageKeys().empty()) << key;
    EXPECT_EQ(Entry<CCacheEntryDoc>(cache, key).qGetReadCopyBytes(), 0u) << key;
  }
  EXPECT_EQ(Entry<CCacheEntryImg>(cache, 5).iGetRefCount(), 0);
  EXPECT_FALSE(oFileExist(tmp.Path("__Read/Doc1/g.cgm")));
  EXPECT_FALSE(oFileExist(tmp.Path("__Read/Doc2/g.cgm")));
  EXPECT_FALSE(oFileExist(tmp.Path("__Versions/Imgs/g_5.cgm")));
}

TEST(CacheEntries, RemovingADocumentWithItsReadFolder) {
  // Both runs expect the same sum and the same bookkeeping; bDelete decides just whether the files
  // go from the disk too.
  for (bool bDelete : {false, true}) {
    CTempCache tmp;
    tmp.PutIndex(Head(6, 7, {kDoc | 1, 5}) + Img(5, 4, L"g.cgm", 0, 0, 1) +
                 Doc(1, 10, L"a.sgm", kCacheReadCopy | kCacheWorkCopy, 1, {5}, 4));
    PutVersion(tmp, "Docs/a_1.sgm", "a");
    PutFile(tmp.Path("__Read/Doc1/a.sgm"), "a");
    PutFile(tmp.Path("__Read/Doc1/g.cgm"), "g");
    PutFile(tmp.Path("de/a.sgm"), "a");
    ASSERT_TRUE(tmp.Cache().oLoad());
    CLocalCache& cache = tmp.Cache();
    // The document counts 10 each for its version, read and working copy, and 4 for the graphic in
    // its read folder, 34 in all.
    EXPECT_EQ(Entry<CCacheEntryDoc>(cache, kDoc | 1).qRemoveFiles(cache, bDelete), 3u * 10 + 4) << bDelete;
    // The graphic stays in the cache, but its count falls from 1 to 0 with the document that used
    // it.
    EXPECT_EQ(Entry<CCacheEntryImg>(cache, 5).iGetRefCount(), 0) << bDelete;
    EXPECT_TRUE(cache.rsetGetNames(true).empty()) << bDelete;
    EXPECT_EQ(oDirExist(tmp.Path("__Read/Doc1")), !bDelete);
    EXPECT_EQ(oFileExist(tmp.Path("de/a.sgm")), !bDelete);
    EXPECT_EQ(oFileExist(tmp.Path("__Versions/Docs/a_1.sgm")), !bDelete);
  }
}

TEST(CacheEntries, SetLanguageOfANeutralGraphic) {
  CTempCache tmp;
  // A neutral graphic with working copies in its own folder "xx" and for languages 1 and 2, in
  // "de" and "en".
  tmp.PutIndex(Head(6, 7, {5}) + Img(5, 4, L"g.cgm", kCacheWorkCopy, 0, 0, {1, 2}));
  for (const char* folder : {"xx", "de", "en"}) PutFile(tmp.Path(std::string(folder) + "/g.cgm"), "g");
  ASSERT_TRUE(tmp.Cache().oLoad());
  CLocalCache& cache = tmp.Cache();
  // Three working copies and the version copy, 4 bytes each.
  ASSERT_EQ(cache.qGetBytes(), 4u * 3 + 4);
  auto& img = Entry<CCacheEntryImg>(cache, 5);
  // A fixed language ends the neutral state: the working copies in the three folders go, together
  // with their names and the flag, and no copy is made for language 2. The version copy's 4 bytes
  // remain.
  img.SetLanguage(cache, 2);
  EXPECT_EQ(img.uGetLanguage(), 2u);
  EXPECT_TRUE(img.rsetGetLanguages().empty());
  EXPECT_EQ(img.uGetFlags(), 0u);
  EXPECT_TRUE(cache.rsetGetNames(false).empty());
  EXPECT_EQ(cache.qGetBytes(), 4u);
  // The cache's total and the entry's own count are kept apart and must still agree after the
  // change.
  EXPECT_EQ(cache.qGetBytes(), img.qGetCacheBytes());
  for (const char* folder : {"xx", "de", "en"})
    EXPECT_FALSE(oFileExist(tmp.Path(std::string(folder) + "/g.cgm"))) << folder;
}

TEST(CacheEntries, ClaimsBetweenVersionsAndBetweenKinds) {
  CTempCache tmp;
  CBoxRecorder boxes;
  // Names are claimed in lower case, so the graphic "A.SGM" and both versions of "a.sgm" compete
  // for one name in "de".
  tmp.PutIndex(Head(6, 7, {kDoc | 1, kDoc | 2, 9}) + Img(9, 30, L"A.SGM", 0, 1, 0) + Doc(1, 10, L"a.sgm", 0, 1) +
               Doc(2, 12, L"a.sgm", 0, 1));
  PutVersion(tmp, "Docs/a_1.sgm", "v1");
  PutVersion(tmp, "Docs/a_2.sgm", "v2");
  PutVersion(tmp, "Imgs/A_9.SGM", "img");
  ASSERT_TRUE(tmp.Cache().oLoad());
  CLocalCache& cache = tmp.Cache();
  auto& v1 = Entry<CCacheEntryDoc>(cache, kDoc | 1);
  auto& v2 = Entry<CCacheEntryDoc>(cache, kDoc | 2);

  EXPECT_EQ(v1.qProvide(cache, eCacheWorkCopy, false), 10u);
  // The result is the net change: 12 bytes come and the 10 of version 1 go.
  EXPECT_EQ(v2.qProvide(cache, eCacheWorkCopy, false), 12u - 10) << "the older version's copy is gone";
  EXPECT_EQ(v1.uGetFlags(), 0u);
  EXPECT_EQ(v2.uGetFlags(), unsigned(kCacheWorkCopy));
  // One version replacing another of the same document is ordinary and shows no message, unlike
  // the graphic below.
  EXPECT_TRUE(boxes.rvGetTexts().empty());

  // Again net: 30 bytes of the graphic less 12 of the document's working copy, 18 in all.
  EXPECT_EQ(Entry<CCacheEntryImg>(cache, 9).qProvide(cache, eCacheWorkCopy, false), 30u - 12);
  EXPECT_EQ(v2.uGetFlags(), 0u) << "the graphic overwrote the document";
  EXPECT_EQ(GetFile(tmp.Path("de/A.SGM")), "img");
  EXPECT_EQ(boxes.rvGetTexts(), (std::vector<std::wstring>{
                                    L"In the cache directory the document 'A.SGM' was overwritten by a graphic with the same name."}));
}

namespace {
// An exit status apart from the results 0 to 3, so the parent can tell a skipped check from a
// failed one.
constexpr int kSkip = 77;

// In a child that cannot write into the language folder: 0 when providing
// raised 39018 for the target at level 3.
int iProvideIntoReadOnlyFolder(CTempCache& tmp) {
  // Root may write despite the folder's mode, so the child gives up its rights. The user id goes
  // last, since without root the groups could no longer be changed.
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                         setresuid(65534, 65534, 65534) != 0))
    return kSkip;
  // If the folder is still writable, the copy would succeed and prove nothing.
  if (access(tmp.Path("de").c_str(), W_OK) == 0) return kSkip;
  try {
    Entry<CCacheEntryImg>(tmp.Cache(), 3).qProvide(tmp.Cache(), eCacheWorkCopy, false);
    return 1;
  } catch (const CVXExceptionW& error) {
    if (error.uGetErrID() != 39018 || error.eGetLogLevel() != eLogError) return 2;
    return error.rsGetParam1() == sUtf8ToUtf16(tmp.Path("de/g.cgm")) ? 0 : 3;
  }
}
}  // namespace

TEST(CacheEntries, ACopyThatFailsRaises39018) {
  {
    CTempCache tmp;
    tmp.PutIndex(Head(6, 7, {3}) + Img(3, 8, L"g.cgm", 0, 1, 0));
    PutVersion(tmp, "Imgs/g_3.cgm", "g");
    CreatePath(tmp.Path("de/g.cgm"));  // a folder in the way of the copy
    ASSERT_TRUE(tmp.Cache().oLoad());
    try {
      Entry<CCacheEntryImg>(tmp.Cache(), 3).qProvide(tmp.Cache(), eCacheWorkCopy, false);
      ADD_FAILURE() << "no exception";
    } catch (const CVXExceptionW& error) {
      EXPECT_EQ(error.uGetErrID(), 39018u);
      EXPECT_EQ(error.eGetLogLevel(), eLogError);
      EXPECT_EQ(error.rsGetParam1(), sUtf8ToUtf16(tmp.Path("de/g.cgm")));
    }
    // The flag is set after the copy has succeeded, so a failure leaves no claim to a file that
    // does not exist.
    EXPECT_EQ(Entry<CCacheEntryImg>(tmp.Cache(), 3).uGetFlags(), 0u) << "nothing claimed";
  }
  CTempCache tmp;
  tmp.PutIndex(Head(6, 7, {3}) + Img(3, 8, L"g.cgm", 0, 1, 0));
  PutVersion(tmp, "Imgs/g_3.cgm", "g");
  CreatePath(tmp.Path("de"));
  chmod(tmp.Path("de").c_str(), 0555);
  // The child may run as another user and needs to pass through the cache folder to reach "de".
  chmod(tmp.Path("").c_str(), 0755);
  ASSERT_TRUE(tmp.Cache().oLoad());
  // Dropped rights cannot be regained, so this happens in a child, which inherits the loaded
  // cache.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit skips the destructors; a normal return would delete the temporary folder under the
  // parent and go on with the test program.
  if (child == 0) _exit(iProvideIntoReadOnlyFolder(tmp));
  int status = 0;
  waitpid(child, &status, 0);
  // Write permission comes back before the checks below can leave the test, so that the fixture
  // can delete the folder.
  chmod(tmp.Path("de").c_str(), 0755);
  // A child ended by a signal has no exit status to read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << "no unprivileged user for a read-only folder";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 no exception, 2 another id or level, 3 another path";
}
