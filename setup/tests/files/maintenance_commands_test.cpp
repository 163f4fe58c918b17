// Folder and file maintenance in a temporary root: removal with exceptions,
// moves, protection, times, the clean-up after updates, and removal of what
// the commands made through the install log.
#include <thread>

#include "file_fixture.h"
#include "files/file_info.h"
#include "files/file_maintenance.h"
#include "files/user_edits.h"
#include "messages/message_ids.h"

namespace {

TEST_F(FileCommandsTest, DeleteFolderExceptKeepsTheNamedFilesAtAnyDepthAndEveryFolder) {
  WriteSystem("/opt/P/a.ini", "1");
  WriteSystem("/opt/P/B.TXT", "2");
  WriteSystem("/opt/P/c.txt", "3");
  WriteSystem("/opt/P/sub/A.INI", "4");
  WriteSystem("/opt/P/sub/d.dat", "5");
  const std::string keep = "a.ini|b.txt";  // bars in a command line are variable references
  EXPECT_TRUE(oRemoveFolder("/opt/P", &keep));
  EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"/opt/", ""}, {"/opt/P/", ""}, {"/opt/P/a.ini", "1"},
                                                        {"/opt/P/B.TXT", "2"}, {"/opt/P/sub/", ""},
                                                        {"/opt/P/sub/A.INI", "4"}}));
}

TEST_F(FileCommandsTest, PathForceRemovesTheTreeOrDuringAnUpdateMovesItAside) {
  WriteSystem("/opt/P/a", "1");
  WriteSystem("/opt/P/s/b", "2");
  chmod((sRoot() + "/opt/P/s/b").c_str(), 0444);
  const auto before = Tree();
  oOpenCommitLog();
  oOpenRollbackLog();
  EXPECT_TRUE(Run("PathForce /opt/P"));
  EXPECT_TRUE(Run("DeleteFile /opt/P.tmprs/a"));  // a file in the moved tree, also moved aside
  EXPECT_TRUE(oExists("/opt/P.tmprs/a.tmprs"));
  CloseInstLogs();
  EXPECT_TRUE(oReplayLog(pcGetRollbackLogPath()));
  EXPECT_EQ(Tree(), before);
  ResetInstLogSlots();
  WriteSystem("/opt/P/.hidden/.dot", "3");
  EXPECT_TRUE(Run("PathForce /opt/P"));
  EXPECT_FALSE(oExists("/opt/P"));
}

TEST_F(FileCommandsTest, PathForceReportsAFolderThatStays) {
  WriteSystem("/opt/P/locked/a", "1");
  chmod((sRoot() + "/opt/P/locked").c_str(), 0555);
  if (access((sRoot() + "/opt/P/locked").c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every file";
  EXPECT_FALSE(Run("PathForce /opt/P"));
  EXPECT_EQ(vReported().front(), msg::uPathNotDeleted);
  chmod((sRoot() + "/opt/P/locked").c_str(), 0755);
}

// A file that another process deletes while the command runs is gone as
// asked; one that cannot be deleted is reported.
TEST_F(FileCommandsTest, DeleteFileSucceedsForAFileThatGoesMeanwhileAndReportsOneThatStays) {
  const std::string onDisk = sRoot() + "/opt/P/f";
  for (int round = 0; round < 400; ++round) {
    WriteSystem("/opt/P/f", "1");
    std::thread other([&onDisk] { std::remove(onDisk.c_str()); });
    const bool removed = Run("DeleteFile /opt/P/f");
    other.join();
    ASSERT_TRUE(removed) << "round " << round;
  }
  EXPECT_TRUE(vReported().empty());
  EXPECT_FALSE(oExists("/opt/P/f"));

  WriteSystem("/opt/P/locked/f", "1");
  chmod((sRoot() + "/opt/P/locked").c_str(), 0555);
  if (access((sRoot() + "/opt/P/locked").c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every file";
  EXPECT_FALSE(Run("DeleteFile /opt/P/locked/f"));
  chmod((sRoot() + "/opt/P/locked").c_str(), 0755);
  ASSERT_FALSE(vReported().empty());
  EXPECT_EQ(vReported().front(), msg::uDeleteFailed);
  EXPECT_EQ(sRead("/opt/P/locked/f"), "1");
}

// The file calls of the commands under a folder whose name is beyond ASCII
// (Latin-1, Cyrillic, CJK): each reaches the file of that name.
TEST_F(FileCommandsTest, FileCallsReachFilesOfNamesBeyondAscii) {
  for (const char* folder : {"/opt/Zéran", "/opt/Зеран", "/opt/泽兰 x"}) {
    SCOPED_TRACE(folder);
    const std::string a = std::string(folder) + "/a.txt", b = std::string(folder) + "/b.txt";
    WriteSystem(a, "12345");
    EXPECT_TRUE(oWriteWholeFile(b, "12345"));
    EXPECT_EQ(sRead(b), "12345");
    EXPECT_TRUE(oSameFileContent(a, b));
    EXPECT_EQ(setup::iGetFileSize(a), 5);
    EXPECT_TRUE(setup::oSetFileTime(a, 1000000000));
    EXPECT_EQ(setup::iGetFileTime(a, 0), 1000000000);
    EXPECT_FALSE(setup::oIsFileLocked(a));
    EXPECT_EQ(sFileDigest(a), "827ccb0eea8a706c4c34a16891f84e7b");  // MD5 of "12345"
  }
}

TEST_F(FileCommandsTest, MoveAndRenameFolders) {
  WriteSystem("/opt/a/old/f", "1");
  EXPECT_TRUE(Run("RenameFolder /opt/a/old new"));
  EXPECT_EQ(sRead("/opt/a/new/f"), "1");
  oOpenCommitLog();
  oOpenRollbackLog();
  EXPECT_TRUE(Run("MoveDir /opt/a/new /srv/x/y/moved"));
  EXPECT_EQ(sRead("/srv/x/y/moved/f"), "1");
  CloseInstLogs();
  EXPECT_NE(GetFile(pcGetRollbackLogPath()).find("<Cmd>MoveDir \"/srv/x/y/moved\" \"/opt/a/new\"</Cmd>"),
            std::string::npos);
  EXPECT_TRUE(oReplayLog(pcGetRollbackLogPath()));
  EXPECT_EQ(sRead("/opt/a/new/f"), "1");
  EXPECT_TRUE(Run("MoveDir /opt/none /srv/z"));  // nothing to move
}

TEST_F(FileCommandsTest, ProtectFilesClearsTheWriteBitsAndRemovalRestoresThem) {
  WriteSystem("/opt/P/a.cfg", "1");
  WriteSystem("/opt/P/s/b.cfg", "2");
  WriteSystem("/opt/P/c.txt", "3");
  StartLog();
  EXPECT_TRUE(Run("ProtectFiles /opt/P/*.cfg"));
  auto writable = [this](const std::string& path) { return oHasWriteBit(sRoot() + path); };
  struct stat info {};
  stat((sRoot() + "/opt/P/s/b.cfg").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0222, 0u);
  EXPECT_TRUE(writable("/opt/P/c.txt"));
  EXPECT_TRUE(Remove());
  EXPECT_TRUE(writable("/opt/P/a.cfg"));
  EXPECT_TRUE(writable("/opt/P/s/b.cfg"));
  EXPECT_FALSE(Run("ProtectFiles /opt/none/*.cfg"));
  EXPECT_EQ(vReported().back(), msg::uPathMissing);
}

TEST_F(FileCommandsTest, TouchNewAndCleanTemp) {
  WriteSystem("/opt/P/f", "content");
  SetTime("/opt/P/f", 1000000000);
  EXPECT_TRUE(Run("TouchFile /opt/P/f"));
  EXPECT_GT(iTime("/opt/P/f"), 1000000000);
  EXPECT_FALSE(Run("TouchFile /opt/P/none"));
  EXPECT_TRUE(Run("NewFile /opt/P/f"));
  EXPECT_EQ(sRead("/opt/P/f"), "");
  WriteSystem("/opt/P/a.tmprs", "1");
  WriteSystem("/opt/P/deep/b.TMPRS/inner", "2");
  WriteSystem("/opt/P/deep/keep", "3");
  WriteSystem("/opt/P/deep/c.tmprs", "4");
  EXPECT_TRUE(Run("PathCleanTemp /opt/P"));
  EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"/opt/", ""}, {"/opt/P/", ""}, {"/opt/P/f", ""},
                                                        {"/opt/P/deep/", ""}, {"/opt/P/deep/keep", "3"}}));
}

TEST_F(FileCommandsTest, WaitForFileSeesAFileThatAppearsAndGivesUp) {
  EXPECT_FALSE(oWaitForFile("/opt/none", 300));
  std::thread writer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    WriteSystem("/opt/late", "x");
  });
  EXPECT_TRUE(oWaitForFile("/opt/late", 5000));
  writer.join();
}

TEST_F(FileCommandsTest, RefreshIconsSucceedsWithOrWithoutTheTools) {
  std::filesystem::create_directories(sRoot() + "/usr/share/applications");
  EXPECT_TRUE(Run("RefreshIcons"));
}
}  // namespace

namespace {

TEST_F(FileCommandsTest, RenameFileKeepsOrMovesTheFileAndDuringAnUpdateKeepsTheOldOneAside) {
  WriteSystem("/opt/P/a.txt", "a");
  chmod((sRoot() + "/opt/P/a.txt").c_str(), 0444);
  EXPECT_TRUE(Run("RenameFile /opt/P/a.txt b.txt"));
  EXPECT_EQ(sRead("/opt/P/b.txt"), "a");
  EXPECT_FALSE(Run("RenameFile /opt/P/b.txt /srv/c.txt"));  // no folder is made for it
  EXPECT_EQ(vReported().back(), msg::uRenameFailed);
  std::filesystem::create_directories(sRoot() + "/srv");
  EXPECT_TRUE(Run("RenameFile /opt/P/b.txt /srv/c.txt"));
  EXPECT_EQ(sRead("/srv/c.txt"), "a");
  const auto before = Tree();
  oOpenCommitLog();
  oOpenRollbackLog();
  EXPECT_TRUE(Run("RenameFile /srv/c.txt d.txt"));
  EXPECT_EQ(sRead("/srv/d.txt"), "a");
  EXPECT_EQ(sRead("/srv/c.txt.tmprs"), "a");
  EXPECT_FALSE(oExists("/srv/c.txt.cpy"));
  CloseInstLogs();
  EXPECT_TRUE(oReplayLog(pcGetRollbackLogPath()));
  EXPECT_TRUE(oExists("/srv/c.txt"));
  EXPECT_FALSE(oExists("/srv/c.txt.tmprs"));
  EXPECT_EQ(Tree().count("/srv/c.txt"), before.count("/srv/c.txt"));
}
}  // namespace
