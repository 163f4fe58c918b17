// The sample installed silently by the installer as a process into a
// temporary system root, removed again by the installed copy, and a failing
// command undone: the tree and the registry store end as they began.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../run_fixture.h"
#include "../setup_process.h"
#include "fundel/registry.h"

namespace {
class SilentRunTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    msMedia = msSystem + "/sample";
    std::filesystem::copy(ZERAN_SETUP_SAMPLE, msMedia, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(ZERAN_FAKE_SERVICES_SETUP, msMedia + "/zeran-setup");
    std::filesystem::copy_file(ZERAN_SETUP_LIBRARY, msMedia + "/libSetup.so");
    std::filesystem::copy_file(ZERAN_PURGO, msMedia + "/purgo");
    WriteSystem("/keep", "the root stays");
    std::filesystem::create_directories(sRoot() + "/etc/systemd/system");  // as on every system
  }
  // The installer in the folder with -q -v -logFile; the code of the file.
  std::string sRunSilent(const std::string& program, const std::string& folder) {
    CSetupProcess process(mFolder);
    setenv("ZERAN_REGISTRY_DIR", (msSystem + "/registry").c_str(), 1);
    setenv("ZERAN_SETUP_ROOT", sRoot().c_str(), 1);
    const std::string codeFile = msSystem + "/exit-code.txt";
    std::filesystem::remove(codeFile);
    process.uRun(program, {"-q", "-v", "-logFile", codeFile}, folder);
    // The verbose log of the run, for a failure's message.
    msVerbose.clear();
    for (const std::string& place : {folder, mFolder / "tmp"})
      for (const auto& entry : std::filesystem::directory_iterator(place))
        if (entry.path().filename().string().rfind("Setup.Verbose.", 0) == 0) {
          msVerbose = sReadAll(entry.path());
          std::filesystem::remove(entry.path());
        }
    return sReadAll(codeFile);
  }
  std::string msMedia;
  std::string msVerbose;
};
}  // namespace

TEST_F(SilentRunTest, InstallsTheSampleAndTheInstalledCopyRemovesItAgain) {
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  ASSERT_EQ(sRunSilent(msMedia + "/zeran-setup", msMedia), "0") << msVerbose;
  const std::string folder = sRoot() + "/opt/ZeranSample";
  EXPECT_EQ(sReadAll(folder + "/bin/zeran-hello"), sReadAll(msMedia + "/payload/zeran-hello"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/InstLog.xml"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/purgo"));
  const std::string unit = sReadAll(sRoot() + "/etc/systemd/system/zeran-sample.service");
  EXPECT_NE(unit.find("Description=Zeran Sample"), std::string::npos) << unit;
  EXPECT_TRUE(std::filesystem::exists(sRoot() + "/usr/share/applications/Zeran Sample.desktop"));
  std::string installed;
  EXPECT_TRUE(oGetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Veltrona\\ZeranSample\\1.0", "InstPath", installed));

  // The installed copy finds its installation and removes it; the helper
  // takes the folder once the installer has ended.
  ASSERT_EQ(sRunSilent(folder + "/zeran-setup", folder), "0") << msVerbose;
  for (int wait = 0; wait < 300 && std::filesystem::exists(folder); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(mTree(), treeBefore);
  EXPECT_EQ(mRegistryDump(), storeBefore);
}

TEST_F(SilentRunTest, AFailingCommandEndsWithItsReportAndIsUndone) {
  const auto treeBefore = mTree();
  const auto storeBefore = mRegistryDump();
  std::string setup = sReadAll(msMedia + "/res/Setup.xml");
  const std::string end = "</Install>";
  setup.insert(setup.find(end), "<Cmd>CopyFile \"./payload/missing\" \"/opt/ZeranSample\"</Cmd>");
  std::ofstream(msMedia + "/res/Setup.xml") << setup;
  // The command's own report comes first and is the code that stays.
  EXPECT_EQ(sRunSilent(msMedia + "/zeran-setup", msMedia), "40020") << msVerbose;
  for (int wait = 0; wait < 300 && std::filesystem::exists(sRoot() + "/opt/ZeranSample"); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(mTree(), treeBefore);
  EXPECT_EQ(mRegistryDump(), storeBefore);
}
