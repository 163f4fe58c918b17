// The progress positions, the status texts and the needed space.
#include <chrono>

#include "fundel/files.h"
#include "install_fixture.h"
#include "messages/message_ids.h"
#include "vars/vars.h"

namespace {
// Checks the progress figures, status texts and space calculation by what they leave in shared
// state. The fixture sets the language to English, as the expected texts depend on it, and the
// recording frame collects the messages that the progress functions send. vOf picks those of one
// kind in the order they were sent. The space test fills the size cache and the global command
// list itself, then compares the totals for the file system that holds the target.
class ProgressTest : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    CreateSetupVarStore().SetVar("Language", "en", false, false);
  }
  std::vector<CRecordingFrame::SMessage> vOf(UINT message) const {
    std::vector<CRecordingFrame::SMessage> found;
    for (const auto& m : mFrame.mvMessages)
      if (m.uMessage == message) found.push_back(m);
    return found;
  }
};
}  // namespace

TEST_F(ProgressTest, PositionsAndMirroring) {
  SRunState& run = rGetRunState();
  // The step's 40 percent of weight 100 adds 40 to the 50 done, and 90 of 200 gives position 45.
  // With the rollback scale at 100, position 30 is mirrored to 70.
  run.iTotalWeight = 200, run.iWeightDone = 50, run.iStepWeight = 100;
  SetStepProgress(40);
  SetRollbackScale(100);
  SetProgressPos(30);
  SetRollbackScale(0);
  run.iTotalWeight = 0;
  SetProgressPos(uGetOverallProgress(run));
  // A total weight of zero or less counts as finished, which also avoids dividing by zero; 1 of 3
  // is cut to 33.
  run.iTotalWeight = -5;
  EXPECT_EQ(uGetOverallProgress(run), 100u);
  run.iTotalWeight = 3, run.iWeightDone = 1;
  EXPECT_EQ(uGetOverallProgress(run), 33u);
  std::vector<DWORD> positions;
  for (const auto& m : vOf(guWmProgress)) positions.push_back(m.uId);
  EXPECT_EQ(positions, (std::vector<DWORD>{45, 70, 100}));
}

TEST_F(ProgressTest, StatusTexts) {
  oShowMessageCmd("MSG_COPY");
  oShowMessageCmd("MSG_COPY");
  oShowMessageCmd("free text");
  oShowMessageCmd("free text");
  oShowMessageCmd("msg_copy");
  ShowProgressMsg(msg::uDeletingFiles);
  const auto texts = vOf(guWmStatusText);
  // Six calls give five texts: the repeated MSG_COPY is sent once, while repeated free text is
  // sent again. Message names are case-sensitive, so msg_copy passes as free text.
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].sText, "Files are being copied");
  EXPECT_EQ(texts[1].sText, "free text");
  EXPECT_EQ(texts[2].sText, "free text");
  EXPECT_EQ(texts[3].sText, "msg_copy");
  EXPECT_EQ(texts[4].sText, "Files are being deleted");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(oDebugMessageCmd("MSG_DELETE"));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

TEST_F(ProgressTest, NeededSpacePerFileSystem) {
  pGetSetupVars()->SetVar("InstPath", "/opt/P", false, false);
  const std::string mount = sGetMountPoint(sSystemPath("/opt/P"));
  ASSERT_FALSE(mount.empty());
  EXPECT_EQ(sGetMountPoint("relative"), "");
  EXPECT_EQ(sGetMountPoint("/"), "/");
  // Cached sizes stand in for source files, so neither path has to exist.
  SizeCache()["Fi|/one"] = 1;
  SizeCache()["Fi|/big"] = 10 * 1048576;
  struct SRow {
    std::vector<std::string> vCommands;
    bool oExact;
    std::uint64_t uExpected;
  };
  const std::uint64_t setupFiles = static_cast<std::uint64_t>(iGetFileSize("res/Language.xml"));
  // Exact rows count bytes: 10 MiB and 1 byte for the two files, the setup file, and 1 MiB added
  // once, not per command. The other rows give small rounded figures instead.
  const SRow rows[] = {
      {{}, true, setupFiles + 1048576},
      {{"CopyFile /one /opt/P/one"}, false, 1},
      {{"CopyFile /big /opt/P/big", "CopyFile /one /opt/P/one"}, true, setupFiles + 11 * 1048576 + 1},
      {{"CopyFile /big /opt/P/big"}, false, 13},
  };
  for (const SRow& row : rows) {
    // The list is global and CalcNeededSpace reads it, so commands of the row before would be
    // counted again.
    rGetCommandList().clear();
    for (const std::string& text : row.vCommands) {
      auto command = pCreateInstCmd(text + "\n");
      ASSERT_TRUE(command->oParse(pGetSetupVars(), true));
      rGetCommandList().push_back(std::move(command));
    }
    NeededSpaceTable table;
    CalcNeededSpace(&table, row.oExact);
    EXPECT_EQ(table[mount], row.uExpected) << ::testing::PrintToString(row.vCommands);
  }
  // Rests on the last row, which leaves the copy of /big alone in the list.
  EXPECT_EQ(uGetTotalInstallSize(), setupFiles + 10 * 1048576 + 1048576);
  rGetCommandList().clear();
  std::filesystem::remove("res/Language.xml");
  NeededSpaceTable empty;
  CalcNeededSpace(&empty, false);
  EXPECT_EQ(empty[mount], 0u);
}
