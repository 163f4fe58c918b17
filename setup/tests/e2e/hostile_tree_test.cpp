// What an administrator's machine holds besides the installation: a folder
// moved elsewhere and linked back. The run refuses to work through the link
// and its helper too: nothing outside the system root goes, and the exit
// code says the removal failed.
#include <gtest/gtest.h>

#include "sample_run.h"

namespace {
class HostileTreeTest : public SampleRunTest {
 protected:
  // Every entry below the folder, as the tree of the system root lists it.
  static std::map<std::string, std::string> mFilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      files[entry.path().string().substr(folder.size())] =
          entry.is_directory() ? std::string("/") : sReadAll(entry.path().string());
    return files;
  }
};
}  // namespace

TEST_F(HostileTreeTest, AFolderMovedOutOfTheRootAndLinkedBackIsNotRemovedThroughTheLink) {
  ASSERT_EQ(Install().sCode, "0");
  const std::string moved = msSystem + "/elsewhere/ZeranSample";
  std::filesystem::create_directories(msSystem + "/elsewhere");
  std::filesystem::rename(sInstalled(), moved);
  std::filesystem::create_directory_symlink(moved, sInstalled());
  const auto before = mFilesBelow(moved);
  ASSERT_TRUE(before.count("/purgo") && before.count("/libSetup.so") && before.count("/res/Setup.xml"));
  const SSampleRun removal = Remove();
  EXPECT_EQ(removal.iStatus, 1) << removal.sStderr;  // a code above 255 exits as 1
  EXPECT_EQ(removal.sCode, "40033") << removal.sStderr;
  EXPECT_NE(removal.sStderr.find("a link leads out of the system root"), std::string::npos) << removal.sStderr;
  EXPECT_TRUE(oAwaitNoHelper());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a helper would have begun by now
  EXPECT_EQ(mFilesBelow(moved), before);
}
