// The plug-in update: the FrameMaker installation of the registry store,
// the versions of the local and the server's plug-in, the download beside
// the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../box_recorder.h"
#include "dev_server_fixture.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/registry.h"
#include "fundel/versions.h"
#include "quillon/tools/plugin_update.h"

namespace fs = std::filesystem;

namespace {

// The version names are collected before the first key is deleted, because deleting during the
// enumeration could skip some.
void ClearFrameMaker() {
  std::vector<std::wstring> versions;
  oRegEnumKeys(HKEY_LOCAL_MACHINE, kFrameMakerKey, versions);
  for (const auto& version : versions) oDelRegKey(HKEY_LOCAL_MACHINE, (std::wstring(kFrameMakerKey) + L"\\" + version).c_str());
}

// A failing ASSERT_TRUE leaves just this helper; the calling test goes on and fails at its own
// checks.
void InstallFrameMaker(const std::wstring& version, const fs::path& home) {
  const std::wstring key = std::wstring(kFrameMakerKey) + L"\\" + version;
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, key.c_str()));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), L"FMHome", home.wstring()));
}

std::wstring sVersion(const fs::path& file) { return sGetFileVersionW(file.wstring().c_str()); }

}  // namespace

// 6.0 alone counts as no installation. 12.0 has to be compared as a number: as text it would sort
// before "7", because '1' comes before '7', and be refused as too old.
TEST(FrameMakerHome, TheHighestVersionFromSevenOnIsUsed) {
  devtest::CTempFolder folder;
  ClearFrameMaker();
  std::wstring home;
  EXPECT_FALSE(oFindFrameMakerHome(home));
  InstallFrameMaker(L"6.0", folder.rPath() / "six");
  EXPECT_FALSE(oFindFrameMakerHome(home));
  InstallFrameMaker(L"12.0", folder.rPath() / "twelve");
  ASSERT_TRUE(oFindFrameMakerHome(home));
  EXPECT_EQ(home, (folder.rPath() / "twelve").wstring());
  ClearFrameMaker();
}

// The development server's modules folder holds the plug-in (version 99.0.0.0).
class PluginUpdateTest : public devtest::CDevServerTest {
 protected:
  // Puts both sides in place: the registry store names mHome as the FrameMaker folder, and the
  // server's Modules folder gets the library under the plug-in's name. FrameMaker keys left by
  // other tests are removed first, as a higher version among them would win.
  void SetUp() override {
    devtest::CDevServerTest::SetUp();
    ClearFrameMaker();
    InstallFrameMaker(L"12.0", mHome.rPath());
    fs::create_directories(mFolder.rPath() / "Modules");
    fs::copy_file(QUILLON_TEST_UPDATER, mFolder.rPath() / "Modules" / "libQuillonFM.so");
  }
  void TearDown() override {
    ClearFrameMaker();
    devtest::CDevServerTest::TearDown();
  }
  fs::path Plugin() const { return mHome.rPath() / "fminit" / "Plugins" / "libQuillonFM.so"; }
  // Counts the entries by walking to the end iterator. The folder has to exist, or the iterator
  // throws.
  std::size_t uFilesInPluginFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(Plugin().parent_path()), fs::directory_iterator()));
  }
  devtest::CTempFolder mHome;
};

TEST_F(PluginUpdateTest, AMissingOrUnversionedPluginIsReplacedAnEqualOneIsLeft) {
  tools_test::CToolBoxes boxes;
  // The plug-in folder doesn't exist yet at this first call, so the update has to create it as
  // well.
  UpdateFrameMakerPlugin();
  EXPECT_EQ(sVersion(Plugin()), L"99.0.0.0");
  // One file means that the download written beside the plug-in was renamed or removed and not
  // left there.
  EXPECT_EQ(uFilesInPluginFolder(), 1u);

  // The file is cut to plain text, so it has no version to read and is treated like a missing one.
  std::ofstream(Plugin(), std::ios::trunc) << "no version resource";
  UpdateFrameMakerPlugin();
  EXPECT_EQ(sVersion(Plugin()), L"99.0.0.0");

  struct stat before {}, after {};
  ASSERT_EQ(stat(Plugin().c_str(), &before), 0);
  UpdateFrameMakerPlugin();
  ASSERT_EQ(stat(Plugin().c_str(), &after), 0);
  // The inode number stays the same when the file is left alone; a new file moved into its place
  // would have another one.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_TRUE(boxes.rvTexts().empty());
}

TEST_F(PluginUpdateTest, AFailedOrWrongDownloadKeepsTheOldFile) {
  tools_test::CToolBoxes boxes;
  fs::create_directories(Plugin().parent_path());
  // "old" carries no version, so the update goes ahead to the download in both cases.
  std::ofstream(Plugin()) << "old";
  // Each case keeps one of the two real functions and replaces the other, so one step at a time
  // goes wrong.
  const SPluginServer real = GetClientPluginServer();
  struct SCase {
    const char* pName;
    SPluginServer mServer;
  };
  const SCase cases[] = {
      {"the download fails", {real.fnVersion, [](const std::wstring&, const std::wstring&) { return false; }}},
      {"the file carries another version",
       {[](const std::wstring&, std::wstring& version) {
          version = L"100.0.0.0";
          return true;
        },
        real.fnDownload}},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pName);
    UpdateFrameMakerPlugin(test.mServer);
    std::ifstream in(Plugin());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    // The rejected or failed download must not stay beside the old plug-in.
    EXPECT_EQ(uFilesInPluginFolder(), 1u);
  }
}

TEST_F(PluginUpdateTest, APluginFolderBelowAFileIsReportedAndNothingIsWritten) {
  tools_test::CToolBoxes boxes;
  fs::create_directories(mHome.rPath() / "fminit");
  // A regular file where the folder should be makes its creation fail for root too, which taking
  // away write permission would not.
  std::ofstream(mHome.rPath() / "fminit" / "Plugins") << "a file, not a folder";
  UpdateFrameMakerPlugin();
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  // The text depends on the rights of the process: with root rights it is another message than
  // without them, so the test runs under both.
  EXPECT_TRUE(boxes.oShown(geteuid() == 0 ? fundel_msg::kNewVersionFileAvailableBut : fundel_msg::kNewVersionFileAvailableNeed)) << boxes.rvTexts().front();
  EXPECT_TRUE(fs::is_regular_file(mHome.rPath() / "fminit" / "Plugins"));
}

TEST(CheckFileWritable, ProbeNamesAfterTakenOnesAndAFolderBelowAFile) {
  devtest::CTempFolder folder;
  const fs::path plugin = folder.rPath() / "Plugins" / "libQuillonFM.so";
  struct SCase {
    std::vector<const char*> mvTaken;
  };
  // The taken names are the plug-in's own and the ones with one and two '$' added. With all three
  // present the probe has to find a further free name.
  const SCase cases[] = {{{}}, {{"libQuillonFM.so", "libQuillonFM$.so"}},
                         {{"libQuillonFM.so", "libQuillonFM$.so", "libQuillonFM$$.so"}}};
  for (const SCase& test : cases) {
    // The folder is emptied for each case, so the count below covers this case's files and nothing
    // from the one before.
    fs::remove_all(plugin.parent_path());
    fs::create_directories(plugin.parent_path());
    for (const char* name : test.mvTaken) std::ofstream(plugin.parent_path() / name) << "taken";
    EXPECT_NO_THROW(CheckFileWritable(plugin.wstring()));
    // As many files as before means that the probe went away and that no taken file was removed
    // for it.
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(plugin.parent_path()), fs::directory_iterator())),
              test.mvTaken.size())
        << "the probe is removed again";
  }
  std::ofstream(folder.rPath() / "file") << "x";
  try {
    CheckFileWritable((folder.rPath() / "file" / "Plugins" / "libQuillonFM.so").wstring());
    // Reached when CheckFileWritable returns normally; without this line a missing exception would
    // pass unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionW& refused) {
    EXPECT_EQ(refused.uGetErrID(), geteuid() == 0 ? 39021u : 39022u);
    // The parameter is the bare file name, without its folder.
    EXPECT_EQ(refused.rsGetParam1(), L"libQuillonFM.so");
  }
}
