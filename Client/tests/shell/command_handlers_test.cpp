// Every command the main view owns, walked through the descriptors and the
// view's command blocks, reaches one of the view's handlers when it runs
// against the sample project: none ends in the warning that its step is not
// built. The operations are recorded, every box is cancelled and every modal
// window is closed as it opens.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "quillon/base/commands.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"
#include "view_operations_fake.h"

namespace {

using devtest::kSample;
using shelltest::CRecordingOperations;

class CCommandHandlersTest : public shelltest::CShellServerTest {};

// The commands the view runs itself before the handler families: a new
// log-on, the document-language dialog and the end of the program.
bool oRunByTheViewItself(eCommand command) {
  return command == eCommand::kNewLogin || command == eCommand::kExit || command == eCommand::kDocumentLanguage;
}

// The view's commands: its descriptors and the first and last id of each of
// its blocks.
std::vector<std::uint32_t> vViewCommands() {
  std::vector<std::uint32_t> ids;
  for (const SCommandDescriptor& command : CommandDescriptors())
    if (command.meOwner == eCommandOwner::kView && !oRunByTheViewItself(command.meId))
      ids.push_back(uCommandId(command.meId));
  for (const SCommandBlock& block : kCommandBlocks)
    for (const eCommand end : {block.meFirst, block.meLast})
      if (eGetCommandOwner(uCommandId(end)) == eCommandOwner::kView) ids.push_back(uCommandId(end));
  return ids;
}

// The targets a command may need: the documents list with a TOC open, the
// graphics list, a folder tree.
SViewTargets Targets(int setup) {
  SViewTargets targets;
  targets.miListKind = setup == 1 ? 1 : 0;
  targets.mbMainDocuments = setup != 1;
  targets.mbMainGraphics = setup == 1;
  targets.mbMayDelete = true;
  targets.mbFolderTree = setup == 2;
  targets.mbListInFolderView = setup == 2;
  targets.mbTocPaneVisible = setup == 0;
  targets.miActiveToc = setup == 0 ? 1 : 0;
  return targets;
}

// The commands that act on the frame's windows themselves, with nothing to record.
bool oActsOnTheWindows(eCommand command) {
  return command == eCommand::kNextPane || command == eCommand::kPreviousPane ||
         kDocLanguageBlock.oHolds(uCommandId(command));
}

TEST_F(CCommandHandlersTest, EveryCommandOfTheViewReachesAHandler) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  CloseModalsAsTheyOpen();
  const std::vector<std::uint32_t> ids = vViewCommands();
  EXPECT_GT(ids.size(), 150u);
  for (const std::uint32_t id : ids) {
    bool reached = false;
    for (int setup = 0; setup < 3 && !reached; ++setup) {
      shelltest::Boxes().clear();
      CRecordingOperations operations;
      operations.mTargets = Targets(setup);
      CRecordingOperations::AnswerBoxes(std::deque<int>(16, IDCANCEL));
      testing::internal::CaptureStderr();
      View().OnCommand(id);
      const std::string warnings = testing::internal::GetCapturedStderr();
      EXPECT_EQ(warnings.find("not built yet"), std::string::npos) << id << ": " << warnings;
      reached = !operations.mvCalls.empty() || !shelltest::Boxes().empty() || !operations.mvLanguageBoxes.empty();
    }
    if (!oActsOnTheWindows(static_cast<eCommand>(id))) EXPECT_TRUE(reached) << id;
  }
}

}  // namespace
