// The directories page's validation: the rows in order, the moved cache's
// place and content, and the publisher configuration of a moved cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../../cache/cache_fixture.h"
#include "dev_server_fixture.h"
#include "quillon/tools/options_dir.h"

namespace fs = std::filesystem;

// Runs the directories page's checks against real folders below a temporary root, while the file
// system type comes from a stub, so network and optical places need no such drive. ValidateDirs
// takes the entered values, the old cache path and that type lookup, and returns a verdict with a
// message id, where 0 means accepted. The later tests cover the mapping of type numbers to drive
// kinds and the rewriting of Publish.xml after a cache move. Tests start from Valid() and change
// what they are about.
class DirChecksTest : public ::testing::Test {
 protected:
  DirChecksTest() {
    // Only these three folders exist. The export, publication and new cache folders are left out
    // on purpose, because the tests expect missing ones to be accepted.
    fs::create_directories(Root() / "docs");
    fs::create_directories(Root() / "pics");
    fs::create_directories(Root() / "old");
    gSession.miUserId = 7;
  }
  fs::path Root() const { return mTemp.rPath(); }
  // The cache is the same text as Old(), so unchanged values do not count as a move.
  SDirValues Valid() const {
    const std::wstring root = Root().wstring();
    return {root + L"/docs", root + L"/pics", root + L"/old", root + L"/export", root + L"/pub", L"300"};
  }
  std::wstring Old() const { return (Root() / "old").wstring(); }
  // An old project cache holding one graphic.
  void FillOldProject(const std::string& project) const {
    cache_test::PutFile((Root() / "old" / project / "Cache.dat").string(),
                        cache_test::Head(6, 7, {3}) + cache_test::Img(3, 8, L"g.cgm", 0, 2, 0));
  }
  // Gives the same type for every path and reports success, so the lookup itself does not fail in
  // these tests.
  static FnFileSystemType Answer(long type) {
    return [type](const std::wstring&, long& answer) {
      answer = type;
      return true;
    };
  }
  devtest::CTempFolder mTemp;
};

TEST_F(DirChecksTest, TheFirstFailingRowGivesItsMessage) {
  struct SCase {
    const char* pName;
    std::function<void(SDirValues&)> fnChange;
    DWORD muMessage;
  };
  const std::wstring root = Root().wstring();
  // Only the two import folders must exist; the others need just a valid path. The row that clears
  // both the size and the documents path expects the size message 39053, which shows that the size
  // is checked before the paths. 4000000001 is one above the largest size.
  const SCase cases[] = {
      {"all valid, missing cache, export and publication folders", [](SDirValues&) {}, 0},
      {"blanks around the paths", [](SDirValues& v) { v.msExport = L"  " + v.msExport + L"\t"; }, 0},
      {"documents relative", [](SDirValues& v) { v.msImportDoc = L"docs"; }, 50158},
      {"documents with a trailing slash", [](SDirValues& v) { v.msImportDoc += L"/"; }, 50158},
      {"documents missing", [&](SDirValues& v) { v.msImportDoc = root + L"/nodocs"; }, 50159},
      {"graphics invalid", [](SDirValues& v) { v.msImportImg = L"pics*"; }, 50209},
      {"graphics missing", [&](SDirValues& v) { v.msImportImg = root + L"/nopics"; }, 50210},
      {"cache empty", [](SDirValues& v) { v.msCache = L" "; }, 50296},
      {"cache invalid", [](SDirValues& v) { v.msCache += L"/"; }, 50232},
      {"export empty", [](SDirValues& v) { v.msExport.clear(); }, 50167},
      {"export invalid", [](SDirValues& v) { v.msExport = L"a|b"; }, 50173},
      {"publications empty", [](SDirValues& v) { v.msPublish.clear(); }, 50258},
      {"publications invalid", [](SDirValues& v) { v.msPublish += L"/"; }, 50273},
      {"size 0", [](SDirValues& v) { v.msSizeCache = L"0"; }, 39053},
      {"size empty before any path", [](SDirValues& v) { v.msSizeCache.clear(); v.msImportDoc.clear(); }, 39053},
      {"size beyond four thousand million", [](SDirValues& v) { v.msSizeCache = L"4000000001"; }, 39053},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pName);
    SDirValues values = Valid();
    test.fnChange(values);
    const SDirVerdict verdict = ValidateDirs(values, Old(), Answer(0));
    EXPECT_EQ(verdict.muMessage, test.muMessage);
    // Also holds for the row with an invalid cache: its text differs from the old path, but a
    // refused input does not report a move.
    EXPECT_FALSE(verdict.mbCacheMoved);
  }
  SDirValues values = Valid();
  // Validation trims the caller's values in place, so the blanks are gone from the struct that was
  // passed in.
  values.msExport = L" " + values.msExport + L" ";
  ValidateDirs(values, Old(), Answer(0));
  EXPECT_EQ(values.msExport, Valid().msExport);
}

TEST_F(DirChecksTest, AMovedCacheIsTestedForItsPlaceThenForTheOldContent) {
  FillOldProject("Beta");
  FillOldProject("Alpha");
  // Sorts before Alpha but has no Cache.dat, so it must not be the project named in the message.
  // Alpha is expected although Beta was filled first.
  fs::create_directories(Root() / "old" / "Aardvark");  // a project without an index
  struct SCase {
    const char* pName;
    std::wstring msCache;
    long miType;
    DWORD muMessage;
    std::wstring msParam;
  };
  // The old cache holds graphics in every row, yet only the local, reachable place gets 50128 with
  // the project's name. The other rows show that the place is judged first. For the missing folder
  // the parameter is just the first component of the path, not the whole path.
  const SCase cases[] = {
      {"a case-only change counts as a move", Root().wstring() + L"/OLD", 0xEF53, 50128, L"Alpha"},
      {"network before the old cache", Root().wstring() + L"/new", 0x6969, 50297, L""},
      {"a share of another system", Root().wstring() + L"/new", 0xFF534D42, 50297, L""},
      {"an optical disc", Root().wstring() + L"/new", 0x9660, 50295, L""},
      {"a missing first component", L"/no-such-top-folder-zeran/cache", 0xEF53, 39009, L"/no-such-top-folder-zeran"},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pName);
    SDirValues values = Valid();
    values.msCache = test.msCache;
    const SDirVerdict verdict = ValidateDirs(values, Old(), Answer(test.miType));
    EXPECT_EQ(verdict.muMessage, test.muMessage);
    EXPECT_EQ(verdict.msParam1, test.msParam);
  }
}

TEST_F(DirChecksTest, AnEmptyOldCacheLetsTheCacheMove) {
  // A project folder without Cache.dat does not block the move.
  fs::create_directories(Root() / "old" / "Empty");
  SDirValues values = Valid();
  // Neither new nor deeper exists yet; a missing target is accepted as long as its first component
  // exists.
  values.msCache = (Root() / "new" / "deeper").wstring();
  const SDirVerdict verdict = ValidateDirs(values, Old(), Answer(0xEF53));
  EXPECT_EQ(verdict.muMessage, 0u);
  EXPECT_TRUE(verdict.mbCacheMoved);
  EXPECT_EQ(verdict.muSizeCacheMb, 300u);
}

TEST(DriveKind, TheFileSystemTypesOfStatfs) {
  struct SCase {
    long miType;
    eDriveKind meKind;
  };
  const SCase cases[] = {{0xEF53, eDriveKind::kLocal}, {0x58465342, eDriveKind::kLocal}, {0x6969, eDriveKind::kNetwork},
                         {0xFE534D42, eDriveKind::kNetwork}, {0x517B, eDriveKind::kNetwork},
                         {0x01021997, eDriveKind::kNetwork}, {0x65735546, eDriveKind::kNetwork},
                         {0x9660, eDriveKind::kOptical}, {0x15013346, eDriveKind::kOptical}};
  // Failures print the type in hexadecimal, as it is written in the table.
  for (const SCase& test : cases) EXPECT_EQ(eDriveKindOfType(test.miType), test.meKind) << std::hex << test.miType;
}

// The temporary folder itself serves as the new cache root, with the configuration file two levels
// below it.
class PublishXmlTest : public ::testing::Test {
 protected:
  fs::path File() const { return mTemp.rPath() / "__Publish" / "__WorkPublish" / "Publish.xml"; }
  void Put(const std::string& text) const { cache_test::PutFile(File().string(), text); }
  std::string Get() const { return cache_test::GetFile(File().string()); }
  std::wstring Cache() const { return mTemp.rPath().wstring(); }
  devtest::CTempFolder mTemp;
};

TEST_F(PublishXmlTest, TheCatalogueBelowMainIsPointedAtTheNewCache) {
  Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quirevo>\n  <Main>\n    <DTDCatalogue>C:\\old\\DTDs</DTDCatalogue>\n"
      "    <Other>keep</Other>\n  </Main>\n</Quirevo>\n");
  std::wstring description;
  EXPECT_EQ(uAdaptPublishXml(Cache(), description), 0u);
  const std::string text = Get();
  // The new path is the cache root plus /__Publish/DTDs, a sibling of the __WorkPublish folder
  // that holds the file. Only fragments are compared, which leaves the layout of the rewritten XML
  // open.
  EXPECT_NE(text.find("<DTDCatalogue>" + mTemp.rPath().string() + "/__Publish/DTDs</DTDCatalogue>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Other>keep</Other>"), std::string::npos);
}

TEST_F(PublishXmlTest, OtherLayoutsStayByteForByteAndFailuresReport39020) {
  struct SCase {
    const char* pName;
    std::string msText;
    DWORD muMessage;
  };
  // The first row has CR LF and uneven indentation, which writing the parsed document back could
  // change. A file without a Quirevo/Main/DTDCatalogue element must therefore not be written at
  // all, and this still counts as success.
  const SCase cases[] = {
      {"another root", "<Other>\r\n <Main><DTDCatalogue>x</DTDCatalogue></Main></Other>", 0},
      {"no Main", "<Quirevo><Side><DTDCatalogue>x</DTDCatalogue></Side></Quirevo>", 0},
      {"no catalogue", "<Quirevo><Main/></Quirevo>", 0},
      {"not well-formed", "<Quirevo><Main>", 39020},
      {"an external entity", "<!DOCTYPE Quirevo [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Quirevo><Main>"
                             "<DTDCatalogue>&e;</DTDCatalogue></Main></Quirevo>", 39020},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pName);
    Put(test.msText);
    std::wstring description;
    EXPECT_EQ(uAdaptPublishXml(Cache(), description), test.muMessage);
    // The description is filled exactly when a message id is returned.
    EXPECT_EQ(description.empty(), test.muMessage == 0);
    EXPECT_EQ(Get(), test.msText);
  }
  // A cache without the file is no error, and the call must not create one.
  fs::remove(File());
  std::wstring description;
  EXPECT_EQ(uAdaptPublishXml(Cache(), description), 0u);
  EXPECT_FALSE(fs::exists(File()));
}
