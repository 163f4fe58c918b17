// The file commands inside real runs: an install of trees, an archive, a
// link and line edits, a failed update that puts everything back, and the
// removal that leaves the system as it was.
#include "files/zip_writer.h"
#include "run/run.h"
#include "run_fixture.h"

namespace {

std::string sFilesSetupXml(const std::string& version, const std::string& sections) {
  return "<Setup><Product>Zeran</Product><Company>C</Company><Version>" + version +
         "</Version><Default><InstPath>/opt/Zeran</InstPath></Default>" + sections + "</Setup>";
}

class FileCommandsRunTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    setenv("FAKE_PURGO_RECORD", (msSystem + "/purgo-argv.txt").c_str(), 1);
    setenv("HOME", "/home/user", 1);
    WriteMedia("zeran-setup", "program");
    WriteMedia("libSetup.so", "library");
    std::filesystem::create_directories(msSystem + "/media/tree/sub");
    WriteMedia("tree/a.cfg", "a");
    WriteMedia("tree/sub/b.cfg", "b");
    WriteStoredZip(msSystem + "/media/app.zip", {{"bin/", ""}, {"bin/tool", "tool-1"}, {"doc/readme", "r"}});
    std::filesystem::copy_file(ZERAN_FAKE_PURGO, msSystem + "/media/purgo");
    WriteSystem("/etc/zeran.conf", "[main]\nport=1\n");
  }
  void TearDown() override {
    unsetenv("FAKE_PURGO_RECORD");
    RunFixture::TearDown();
  }
  std::string sRun(const std::string& setupXml) {
    ResetInstallerState();
    ResetRunSlots();
    std::filesystem::current_path(msSystem + "/media");
    mFrame.mvMessages.clear();
    SetSetupFrame(&mFrame);
    WriteMedia("res/Setup.xml", setupXml);
    EXPECT_TRUE(oInitSetup());
    StartRunThread();
    JoinRunThread();
    std::string marker = "<none>";  // the last end marker
    for (const auto& message : mFrame.mvMessages)
      if (message.uMessage == guWmErrorReport && message.uId == guSetupMsgEndMarker) marker = message.sText;
    return marker;
  }
};

TEST_F(FileCommandsRunTest, InstallFailedUpdateAndRemoval) {
  const auto before = mTree();
  const std::string install =
      "<Cmd>CopyPath \"./tree\" \"/opt/Zeran/conf\"</Cmd>"
      "<Cmd>CopyUnzip \"./app.zip\" \"/opt/Zeran\"</Cmd>"
      "<Cmd>ProtectFiles \"/opt/Zeran/conf/*.cfg\"</Cmd>"
      "<Cmd>FileAddLine \"/etc/zeran.conf\" \"[main]\" \"home=/opt/Zeran\"</Cmd>"
      "<Cmd>CreateLink LNK_ALL_PROGRAMS \"Zeran Tool\" \"/opt/Zeran/bin/tool\"</Cmd>";
  ASSERT_EQ(sRun(sFilesSetupXml("1.0", "<Install>" + install + "</Install>")), "OK");
  EXPECT_EQ(sReadAll(sOnDisk("/etc/zeran.conf")), "[main]\nhome=/opt/Zeran\n\nport=1\n");
  EXPECT_TRUE(std::filesystem::exists(sOnDisk("/usr/share/applications/Zeran Tool.desktop")));
  const auto installed = mTree();

  // An update that fails after replacing and removing puts everything back.
  WriteStoredZip(msSystem + "/media/app.zip", {{"bin/tool", "tool-2", 0x5A224000}});
  const std::string update = "<Cmd>UpdateUnzip \"./app.zip\" \"/opt/Zeran\"</Cmd>"
                             "<Cmd>PathForce \"/opt/Zeran/doc\"</Cmd>"
                             "<Cmd>CopyFile \"./missing\" \"/opt\"</Cmd>";
  EXPECT_EQ(sRun(sFilesSetupXml("1.1", "<Update>" + update + "</Update>")), "NOK");
  EXPECT_EQ(sReadAll(sOnDisk("/opt/Zeran/bin/tool")), "tool-1");
  EXPECT_EQ(mTree(), installed);

  EXPECT_EQ(sRun(sFilesSetupXml("1.0", "<Install>" + install + "</Install>")), "NOK");  // the removal
  EXPECT_EQ(eGetInstState(), eInstState::Installed);
  for (int wait = 0; wait < 200 && !std::filesystem::exists(msSystem + "/purgo-argv.txt"); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(mTree(), before);
}
}  // namespace
