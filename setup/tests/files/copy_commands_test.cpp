// The copy commands in a temporary root: flags, trees, archives, progress,
// move-aside during updates, and removal through the install log.
#include "file_fixture.h"
#include "messages/message_ids.h"
#include "commands/operations.h"
#include "files/file_copy.h"

namespace {

struct SCopyCase {
  const char* pcCommand;
  const char* pcExisting;  // target content before, null: no target
  const char* pcExpected;  // target content after, null: no target
};

TEST_F(FileCommandsTest, CopyFileFlagsDecideWhetherTheTargetIsWritten) {
  const SCopyCase cases[] = {
      {"CopyFile /src/a.txt /opt/P", nullptr, "new"},
      {"CopyFile /src/a.txt /opt/P", "old", "new"},
      {"CopyFileLog /src/a.txt /opt/P", nullptr, "new"},
      {"CopyFileMissing /src/a.txt /opt/P", "old", "old"},
      {"CopyFileMissing /src/a.txt /opt/P", nullptr, "new"},
      {"CopyFileName /src/a.txt /opt/P/a.txt", "old", "new"},
      {"CopyFileNameOpt /src/a.txt /opt/P/a.txt", nullptr, nullptr},
      {"CopyFileNameOpt /src/a.txt /opt/P/a.txt", "old", "new"},
  };
  for (const SCopyCase& test : cases) {
    SetUp();
    WriteSystem("/src/a.txt", "new");
    if (test.pcExisting) WriteSystem("/opt/P/a.txt", test.pcExisting);
    EXPECT_TRUE(Run(test.pcCommand)) << test.pcCommand;
    if (test.pcExpected) EXPECT_EQ(sRead("/opt/P/a.txt"), test.pcExpected) << test.pcCommand;
    else EXPECT_FALSE(oExists("/opt/P/a.txt")) << test.pcCommand;
  }
}

TEST_F(FileCommandsTest, UpdatePathReplacesOnlyNewerFilesAndRemovalLeavesTheOldTree) {
  WriteSystem("/src/same.txt", "source");
  WriteSystem("/src/newer.txt", "source");
  WriteSystem("/src/sub/added.txt", "source");
  WriteSystem("/opt/P/same.txt", "target");
  WriteSystem("/opt/P/newer.txt", "target");
  SetTime("/src/same.txt", 1700000000);
  SetTime("/opt/P/same.txt", 1700000000);
  SetTime("/src/newer.txt", 1700000100);
  SetTime("/opt/P/newer.txt", 1700000000);
  const auto before = Tree();
  StartLog();
  EXPECT_TRUE(Run("UpdatePath /src /opt/P"));
  EXPECT_EQ(sRead("/opt/P/same.txt"), "target");
  EXPECT_EQ(sRead("/opt/P/newer.txt"), "source");
  EXPECT_EQ(sRead("/opt/P/sub/added.txt"), "source");
  EXPECT_TRUE(Remove());
  auto after = Tree();
  // The replaced file has no File entry: it stays, as an update leaves it.
  EXPECT_EQ(after.erase("/opt/P/newer.txt"), 1u);
  auto expected = before;
  expected.erase("/opt/P/newer.txt");
  EXPECT_EQ(after, expected);
}

TEST_F(FileCommandsTest, CopyPathByPatternMakesEveryFolderAndReachesFullProgress) {
  WriteSystem("/src/a.dll", std::string(3000, 'a'));
  WriteSystem("/src/b.txt", "b");
  WriteSystem("/src/x/y/c.dll", std::string(5000, 'c'));
  std::filesystem::create_directories(sRoot() + "/src/empty");
  const auto before = Tree();
  StartLog();
  std::unique_ptr<CInstCmdBase> command = pCreateInstCmd("CopyPath /src/*.dll /opt/P\n");
  ASSERT_TRUE(command && command->oParse(pGetSetupVars(), true));
  command->CalcWeight(true);
  EXPECT_EQ(command->iSize, 8000);
  rGetRunState().iTotalWeight = command->iWeight;
  EXPECT_TRUE(command->oExecute());
  EXPECT_TRUE(oExists("/opt/P/a.dll"));
  EXPECT_FALSE(oExists("/opt/P/b.txt"));
  EXPECT_TRUE(oExists("/opt/P/x/y/c.dll"));
  EXPECT_TRUE(oExists("/opt/P/empty"));
  unsigned last = 0;
  for (const auto& message : mFrame.mvMessages) {
    if (message.uMessage != guWmProgress) continue;
    EXPECT_GE(message.uId, last);
    last = message.uId;
  }
  EXPECT_EQ(last, 100u);
  EXPECT_TRUE(Remove());
  EXPECT_EQ(Tree(), before);
}

TEST_F(FileCommandsTest, CopyPathOfAMissingSourceFailsOnlyWhenItMustExist) {
  EXPECT_TRUE(Run("CopyPathIfExists /nothing /opt/P"));
  EXPECT_FALSE(Run("CopyPath /nothing /opt/P"));
  EXPECT_EQ(vReported().front(), msg::uPathMissing);
}

TEST_F(FileCommandsTest, CopyLogDuringAnUpdateMovesTheOldFileAsideAndRollbackRestoresIt) {
  WriteSystem("/src/a.txt", "new");
  WriteSystem("/opt/P/a.txt", "old");
  const auto before = Tree();
  StartLog();
  oOpenCommitLog();
  oOpenRollbackLog();
  EXPECT_TRUE(Run("CopyFileLog /src/a.txt /opt/P"));
  EXPECT_EQ(sRead("/opt/P/a.txt"), "new");
  EXPECT_EQ(sRead("/opt/P/a.txt.tmprs"), "old");
  CloseInstLogs();
  EXPECT_NE(GetFile(pcGetCommitLogPath()).find("<Cmd>File \"/opt/P/a.txt.tmprs\"</Cmd>"), std::string::npos);
  EXPECT_TRUE(oReplayLog(pcGetRollbackLogPath()));
  EXPECT_EQ(Tree(), before);
}

TEST_F(FileCommandsTest, UnzipMakesNestedFoldersWithTheEntryTimesAndRemovalUndoesIt) {
  WriteZip("/media/app.zip", {{"bin/", ""}, {"bin/tool", "tool"}, {"doc/a/b/readme.txt", "read me"}});
  const auto before = Tree();
  StartLog();
  EXPECT_TRUE(Run("CopyUnzip /media/app.zip /opt/P"));
  EXPECT_EQ(sRead("/opt/P/bin/tool"), "tool");
  EXPECT_EQ(sRead("/opt/P/doc/a/b/readme.txt"), "read me");
  std::tm entry{};
  entry.tm_year = 125, entry.tm_mon = 0, entry.tm_mday = 1, entry.tm_hour = 8, entry.tm_isdst = -1;
  EXPECT_EQ(iTime("/opt/P/bin/tool"), static_cast<std::int64_t>(std::mktime(&entry)));
  EXPECT_TRUE(Remove());
  EXPECT_EQ(Tree(), before);
}

TEST_F(FileCommandsTest, UnzipRefusesEntriesThatLeaveTheFolderOrFailTheirCheck) {
  const std::vector<SZipEntry> archives[] = {
      {{"../x", "escape"}},
      {{"a/../../x", "escape"}},
      {{"/abs", "escape"}},
      {{"ok.txt", "content", 0x5A214000, true}},
  };
  for (const auto& entries : archives) {
    SetUp();
    WriteZip("/media/bad.zip", entries);
    EXPECT_FALSE(Run("CopyUnzip /media/bad.zip /opt/P/in")) << entries.front().sName;
    EXPECT_EQ(vReported().front(), msg::uZipNotExtracted) << entries.front().sName;
    EXPECT_FALSE(oExists("/opt/P/x")) << entries.front().sName;
    EXPECT_FALSE(oExists("/x")) << entries.front().sName;
    EXPECT_FALSE(oExists("/abs")) << entries.front().sName;
  }
}

TEST_F(FileCommandsTest, UpdateUnzipSkipsOnlyAnEqualFileOfTheSameTime) {
  WriteZip("/media/app.zip", {{"same.txt", "same"}, {"changed.txt", "zip"}, {"later.txt", "zip", 0x5A214800}});
  EXPECT_TRUE(Run("CopyUnzip /media/app.zip /opt/P"));
  WriteSystem("/opt/P/changed.txt", "mine");
  SetTime("/opt/P/changed.txt", iTime("/opt/P/same.txt"));
  // An entry an hour newer than the file is no reason to keep the file.
  WriteSystem("/opt/P/later.txt", "mine");
  SetTime("/opt/P/later.txt", iTime("/opt/P/same.txt"));
  chmod((sRoot() + "/opt/P/changed.txt").c_str(), 0444);
  const std::int64_t sameTime = iTime("/opt/P/same.txt");
  StartLog();
  EXPECT_TRUE(Run("UpdateUnzip /media/app.zip /opt/P"));
  EXPECT_EQ(sRead("/opt/P/changed.txt"), "zip");
  EXPECT_EQ(sRead("/opt/P/later.txt"), "zip");
  EXPECT_EQ(iTime("/opt/P/same.txt"), sameTime);
  // Replaced files get no File entry.
  EXPECT_EQ(sLog(pcGetTempLogPath()).find("<Cmd>File"), std::string::npos);
}

TEST_F(FileCommandsTest, UnzipAndEstimatesOfMissingArchives) {
  EXPECT_FALSE(Run("CopyUnzip /media/none.zip /opt/P"));
  EXPECT_EQ(vReported().back(), msg::uFileMissing);
  WriteSystem("/media/not.zip", "no archive");
  EXPECT_FALSE(Run("CopyUnzip /media/not.zip /opt/P"));
  EXPECT_EQ(vReported().back(), msg::uZipNotOpened);
}

TEST_F(FileCommandsTest, EstimatesCountOnlyWhatTheTargetLacks) {
  WriteZip("/media/app.zip", {{"d/", ""}, {"d/a", std::string(100, 'a')}, {"b", std::string(50, 'b')}});
  WriteSystem("/opt/P/b", std::string(20, 'x'));
  WriteSystem("/src/f", std::string(70, 'f'));
  WriteSystem("/src/s/g", std::string(30, 'g'));
  WriteSystem("/opt/Q/s/g", std::string(40, 'g'));
  EXPECT_EQ(iNeededForZip("/media/app.zip", "/opt/P", false), 150);
  EXPECT_EQ(iNeededForZip("/media/app.zip", "/opt/P", true), 130);
  EXPECT_EQ(iNeededForPath("/src", "/opt/Q", true), 70);
  EXPECT_EQ(iNeededForPath("/src", "/opt/Q", false), 100);
  EXPECT_EQ(iNeededForFile("/src/f", "/opt/Q", true), 70);
  EXPECT_EQ(iNeededForFile("/src/none", "/opt/Q", true), 0);
}
}  // namespace

namespace {

TEST_F(FileCommandsTest, EveryCommandThatCreatesIsUndoneByTheRemoval) {
  const char* commands[] = {
      "CopyFileLog /src/a.txt /opt/P/deep/er",
      "CopyPath /src /opt/P",
      "CopyPathIfExists /src/*.txt /opt/Q",
      "UpdatePath /src /opt/P",
      "CopyUnzip /media/app.zip /opt/P",
      "UpdateUnzip /media/app.zip /opt/P/z",
      "NewFolder /opt/P/x/y",
      "FileAddLine /etc/app.conf first added second",
      "ProtectFiles /etc/*.conf",
      "CreateLink LNK_ALL_PROGRAMS \"Zeran\\App\" /opt/P/app",
  };
  for (const char* command : commands) {
    SetUp();
    WriteSystem("/src/a.txt", "a");
    WriteSystem("/src/s/b.bin", "b");
    WriteSystem("/etc/app.conf", "first\nsecond\n");
    WriteZip("/media/app.zip", {{"d/", ""}, {"d/e/f.txt", "f"}});
    const auto before = Tree();
    StartLog();
    EXPECT_TRUE(Run(command)) << command;
    EXPECT_NE(Tree(), before) << command;
    EXPECT_TRUE(Remove()) << command;
    EXPECT_EQ(Tree(), before) << command;
  }
}
}  // namespace

namespace {

TEST_F(FileCommandsTest, ACancelDuringACopyStopsTheTree) {
  for (int index = 0; index < 5; ++index) WriteSystem("/src/f" + std::to_string(index), std::string(3 << 20, 'x'));
  std::unique_ptr<CInstCmdBase> command = pCreateInstCmd("CopyPath /src /opt/P\n");
  ASSERT_TRUE(command && command->oParse(pGetSetupVars(), true));
  command->CalcWeight(true);
  rGetRunState().iTotalWeight = command->iWeight;
  int progressMessages = 0;
  mFrame.mOnMessage = [&] {
    if (mFrame.mvMessages.back().uMessage == guWmProgress && ++progressMessages == 2) rGetRunState().oRunning = false;
  };
  EXPECT_FALSE(command->oExecute());
  mFrame.mOnMessage = nullptr;
  std::size_t copied = 0;
  for (int index = 0; index < 5; ++index) copied += oExists("/opt/P/f" + std::to_string(index));
  EXPECT_LT(copied, 2u);  // stopped inside the first file's blocks
}
}  // namespace
