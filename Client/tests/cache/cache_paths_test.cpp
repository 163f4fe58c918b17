// Where the cache puts its copies and how it names them.
#include <gtest/gtest.h>

#include "cache_fixture.h"

// Compares names, keys and paths of copies with fixed strings below the root "/r", which the tests
// do not create. A cache gets its folder from root path and project name together; while either is
// missing or refused the folder is empty, and so are the paths built on it. Entries check their
// names when these are set, because the names become parts of paths.
TEST(CachePaths, CopiesOfDocumentsAndGraphics) {
  CLocalCache cache;
  cache.SetRootPath(L"/r");
  cache.SetProjectName(L"P");
  // Copy 0 is the version copy, with the id before the last dot, so "a.b.c" with id 3 gives
  // "a.b_3.c" and "a" gets a closing dot. Copy 1 is the read copy, which for a graphic is the
  // version copy. Copies 2 and 3 lead to the language folder. An unknown copy, a language without
  // a folder or a refused name gives an empty path.
  struct SCase {
    bool bDocument;
    const wchar_t* name;
    DWORD id, language;
    int copy;
    const wchar_t* path;
  } cases[] = {
      {true, L"DMC-A.SGM", 7, 1, 0, L"/r/P/__Versions/Docs/DMC-A_7.SGM"},
      {true, L"DMC-A.SGM", 7, 1, 1, L"/r/P/__Read/Doc7/DMC-A.SGM"},
      {true, L"DMC-A.SGM", 7, 1, 2, L"/r/P/de/DMC-A.SGM"},
      {true, L"DMC-A.SGM", 7, 2, 3, L"/r/P/en/DMC-A.SGM"},
      {true, L"DMC-A.SGM", 7, 1, 7, L""},
      {false, L"pic.cgm", 12, 0, 0, L"/r/P/__Versions/Imgs/pic_12.cgm"},
      {false, L"pic.cgm", 12, 0, 1, L"/r/P/__Versions/Imgs/pic_12.cgm"},
      {false, L"pic.cgm", 12, 0, 2, L"/r/P/xx/pic.cgm"},
      {false, L"pic.cgm", 12, 6, 3, L"/r/P/nl/pic.cgm"},
      {false, L"pic.cgm", 12, 0, 7, L""},
      {false, L"a", 7, 0, 0, L"/r/P/__Versions/Imgs/a_7."},
      {false, L"a.b.c", 3, 0, 0, L"/r/P/__Versions/Imgs/a.b_3.c"},
      {false, L"pic.cgm", 12, 7, 2, L""},
      {false, L"../pic.cgm", 12, 0, 0, L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cache.sGetCachePath(c.bDocument, c.name, c.id, c.language, c.copy), c.path)
        << c.name << " copy " << c.copy << " language " << c.language;
  EXPECT_EQ(cache.sGetPreviewPath(L"pic.gif", 12), L"/r/P/__Versions/Prvw/pic_12.gif");
}

TEST(CachePaths, EntryNamesAndKeys) {
  CCacheEntryDoc doc;
  doc.SetFileId(7);
  doc.SetName(L"DMC-A.SGM");
  // The language supplies the prefix "de"; the graphic below sets none and gets the neutral "xx".
  doc.InitLanguage(1);
  EXPECT_EQ(doc.sGetLangName(), L"dedmc-a.sgm");
  EXPECT_EQ(doc.uGetKey(), 0x80000007u);
  EXPECT_EQ(doc.sGetReadPath(L"/c"), L"/c/__Read/Doc7/DMC-A.SGM");
  CCacheEntryImg img;
  img.SetFileId(7);
  img.SetName(L"a");
  EXPECT_EQ(img.sGetVersionName(), L"a_7.");
  EXPECT_EQ(img.uGetKey(), 7u);
  EXPECT_EQ(img.sGetLangName(), L"xxa");
  EXPECT_EQ(img.sGetWorkPath(L""), L"") << "no cache folder, no path";
  CCacheEntryBase preview;
  preview.SetFileId(7);
  preview.SetName(L"a.gif");
  // A preview has its own key bit, and no working copy, hence no language name.
  EXPECT_EQ(preview.uGetKey(), 0x40000007u);
  EXPECT_EQ(preview.sGetLangName(), L"");
  EXPECT_EQ(preview.sGetVersionPath(L"/c"), L"/c/__Versions/Prvw/a_7.gif");
}

TEST(CachePaths, RefusedNames) {
  struct SCase {
    const char* what;
    std::wstring name;
    DWORD id;
  } cases[] = {
      {"parent and folder", L"../x", 39018},  {"folder", L"a/b", 39018}, {"backslash", L"a\\b", 39018},
      {"parent", L"..", 39018},               {"self", L".", 39018},     {"empty", L"", 39018},
      {"control character", L"a\tb", 39018}, {"256 characters", std::wstring(256, L'x'), 39019},
  };
  for (const auto& c : cases) {
    CCacheEntryDoc doc;
    // A valid name comes first, to show that a refused one leaves it unchanged.
    doc.SetName(L"kept.sgm");
    try {
      doc.SetName(c.name);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const CVXExceptionW& error) {
      EXPECT_EQ(error.uGetErrID(), c.id) << c.what;
      EXPECT_EQ(error.eGetLogLevel(), eLogError) << c.what;
    }
    EXPECT_EQ(doc.rsGetName(), L"kept.sgm") << c.what;

    CLocalCache cache;
    cache.SetRootPath(L"/r");
    if (c.name.empty())
      cache.SetProjectName(c.name);  // no project: no folder, and no refusal
    else
      EXPECT_THROW(cache.SetProjectName(c.name), CVXExceptionW) << c.what;
    // After a refusal the cache is without a folder, and a valid document name then gives no path
    // either.
    EXPECT_EQ(cache.rsGetCacheFolder(), L"") << c.what;
    EXPECT_EQ(cache.sGetCachePath(true, L"a.sgm", 1, 1, 0), L"") << c.what;
  }
  CCacheEntryImg img;
  img.SetName(L"..\\..\\pic.cgm");
  EXPECT_EQ(img.rsGetName(), L"pic.cgm") << "a graphic's name loses its \"..\\\"";
  // Once the leading "..\" is taken off, "../pic.cgm" is left, which still holds a folder and is
  // refused.
  EXPECT_THROW(img.SetName(L"..\\../pic.cgm"), CVXExceptionW);
  // The longest name that passes; 256 characters are refused above with an id of their own.
  img.SetName(std::wstring(255, L'x'));
  EXPECT_EQ(img.rsGetName().size(), 255u);
}

TEST(CachePaths, ACacheWithoutAFolderDoesNoFileAction) {
  cache_test::CBoxRecorder boxes;
  CLocalCache cache;
  cache.SetRootPath(L"/r");
  EXPECT_EQ(cache.rsGetCacheFolder(), L"") << "no project";
  EXPECT_THROW(cache.SetProjectName(L"../x"), CVXExceptionW);
  EXPECT_FALSE(cache.oLoad());
  // Marks a change so that there is something to save; saving then fails for want of a folder, and
  // the message still shows the refused project name.
  cache.SetChanged();
  EXPECT_FALSE(cache.oSave());
  EXPECT_EQ(boxes.rvGetTexts(), (std::vector<std::wstring>{L"File '../x/Cache.dat' cannot be saved."}));
  // A refusal is not final: a valid name gives the cache its folder, and an empty root takes it
  // away again.
  cache.SetProjectName(L"P");
  EXPECT_EQ(cache.rsGetCacheFolder(), L"/r/P");
  cache.SetRootPath(L"");
  EXPECT_EQ(cache.rsGetCacheFolder(), L"");
}
