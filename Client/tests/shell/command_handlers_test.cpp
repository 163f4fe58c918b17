// Every command the main view owns, walked through the descriptors and the
// view's command blocks, every command of the lists' and the TOC editor's
// context menus and every toolbar button reaches one of the view's handlers
// when it runs against the sample project: none ends in the warning that
// its step is not built. The operations are recorded, every box is
// cancelled and every modal window is closed as it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QToolBar>

#include "quillon/base/commands.h"
#include "quillon/base/menu_entry.h"
#include "quillon/list/chosen_list.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_menus.h"
#include "quillon/shell/command_handlers.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/view_commands.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/toc/toc_model.h"
#include "quillon/toc/toc_rules.h"
#include "shell_server_fixture.h"
#include "view_operations_fake.h"

namespace {

using devtest::kSample;
using shelltest::CRecordingOperations;

class CCommandHandlersTest : public shelltest::CShellServerTest {};

// The commands the view runs itself before the handler rows: a new log-on
// and the document-language dialog.
bool oRunByTheViewItself(eCommand command) {
  return command == eCommand::kNewLogin || command == eCommand::kDocumentLanguage;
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
  targets.mbTocPaneVisible = setup == 0;
  targets.miActiveToc = setup == 0 ? 1 : 0;
  return targets;
}

// The commands that act on the frame's windows themselves, with nothing to record.
bool oActsOnTheWindows(eCommand command) {
  return command == eCommand::kNextPane || command == eCommand::kPreviousPane ||
         kDocLanguageBlock.oHolds(uCommandId(command));
}

// Runs a command of the view where it was chosen with each set of targets
// until one reaches something; it never ends in the not-built warning.
void ExpectReachesAHandler(const std::function<void(std::uint32_t)>& run, std::uint32_t id) {
  bool reached = false;
  for (int setup = 0; setup < 3 && !reached; ++setup) {
    shelltest::Boxes().clear();
    CRecordingOperations operations;
    operations.mTargets = Targets(setup);
    CRecordingOperations::AnswerBoxes(std::deque<int>(16, IDCANCEL));
    testing::internal::CaptureStderr();
    run(id);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.find("not built yet"), std::string::npos) << id << ": " << warnings;
    reached = !operations.mvCalls.empty() || !shelltest::Boxes().empty() || !operations.mvLanguageBoxes.empty();
  }
  if (eGetCommandOwner(id) == eCommandOwner::kView && !oRunByTheViewItself(static_cast<eCommand>(id)) &&
      !oActsOnTheWindows(static_cast<eCommand>(id)))
    EXPECT_TRUE(reached) << id;
}

TEST_F(CCommandHandlersTest, EveryCommandOfTheViewReachesAHandler) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  CloseModalsAsTheyOpen();
  const std::vector<std::uint32_t> ids = vViewCommands();
  EXPECT_GT(ids.size(), 150u);
  for (const std::uint32_t id : ids)
    ExpectReachesAHandler([this](std::uint32_t command) { View().OnCommand(command); }, id);
}

// The commands of every context menu of the lists, chosen in a list, and of
// every toolbar button, chosen in the frame.
TEST_F(CCommandHandlersTest, EveryCommandOfTheListMenusAndToolbarsReachesAHandler) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  CloseModalsAsTheyOpen();
  std::vector<std::uint32_t> listIds;
  const std::function<void(const SMenuEntry&)> walk = [&](const SMenuEntry& entry) {
    if (entry.muId != 0) listIds.push_back(entry.muId);
    for (const SMenuEntry& item : entry.mvItems) walk(item);
  };
  for (const eListMenu menu : {kMenuDoc, kMenuImg, kMenuVers, kMenuRefs, kMenuFindCO, kMenuReact, kMenuHeader})
    walk(rGetListMenu(menu));
  std::sort(listIds.begin(), listIds.end());
  listIds.erase(std::unique(listIds.begin(), listIds.end()), listIds.end());
  EXPECT_GT(listIds.size(), 60u);
  for (const std::uint32_t id : listIds)
    ExpectReachesAHandler([this](std::uint32_t command) { Frame().RunCommand(command, eCommandPlace::kList); }, id);

  std::vector<std::uint32_t> buttonIds;
  for (const int bar : {CMainFrame::kBarStandard, CMainFrame::kBarFile, CMainFrame::kBarTools, CMainFrame::kBarView,
                        CMainFrame::kBarToc}) {
    QToolBar* toolbar = Frame().pGetToolBar(bar);
    ASSERT_NE(toolbar, nullptr) << bar;
    for (QAction* action : toolbar->actions())
      if (!action->isSeparator() && action->data().toUInt() != 0) buttonIds.push_back(action->data().toUInt());
  }
  EXPECT_GT(buttonIds.size(), 20u);
  for (const std::uint32_t id : buttonIds)
    ExpectReachesAHandler([this](std::uint32_t command) { Frame().RunCommand(command); }, id);
}

// The commands of the TOC editor's context menu in every shape it takes
// (beside the entries; on an entry of each kind, with and without a sub-TOC
// and programs), in both languages.
std::vector<std::uint32_t> vTocMenuCommands() {
  std::vector<std::uint32_t> ids;
  const std::function<void(const quillon::STocMenuItem&)> walk = [&](const quillon::STocMenuItem& item) {
    if (item.muId != 0) ids.push_back(item.muId);
    for (const quillon::STocMenuItem& child : item.mvItems) walk(child);
  };
  for (const bool german : {false, true}) {
    walk(quillon::NoElementMenu(german));
    for (const std::uint32_t kind : {quillon::eTocEntryDocument, quillon::eTocEntryTitlePage, quillon::eTocEntryAddFile,
                                     quillon::eTocEntryChapter, quillon::eTocEntryToc})
      for (const bool subToc : {false, true})
        for (const bool programs : {false, true})
          walk(quillon::ElementMenu({kind, subToc, programs, programs}, german));
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

bool oActsOnAList(const std::string& call) {
  for (const char* place : {"list ", "main lists ", "main documents ", "main graphics ", "file lists ", "document lists "})
    if (call.rfind(place, 0) == 0) return true;
  return false;
}

// Chosen in the TOC editor with a documents list active and the editor
// without the focus, a command goes the main menu's way and acts on the TOC:
// a document command on the selected entry's document, never on the list.
TEST_F(CCommandHandlersTest, EveryCommandOfTheTocContextMenuReachesAHandlerOfTheToc) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  CloseModalsAsTheyOpen();
  const std::vector<std::uint32_t> ids = vTocMenuCommands();
  EXPECT_GT(ids.size(), 35u);
  for (const std::uint32_t id : ids) {
    shelltest::Boxes().clear();
    CRecordingOperations operations;
    operations.mTargets = Targets(0);
    CRecordingOperations::AnswerBoxes(std::deque<int>(16, IDCANCEL));
    testing::internal::CaptureStderr();
    Frame().RunCommand(id, eCommandPlace::kToc);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.find("not built yet"), std::string::npos) << id << ": " << warnings;
    EXPECT_FALSE(operations.mvCalls.empty()) << id;
    for (const std::string& call : operations.mvCalls) EXPECT_FALSE(oActsOnAList(call)) << id << ": " << call;
  }
}

TEST_F(CCommandHandlersTest, ADocumentCommandChosenInTheTocActsOnTheEntryAndFromTheMenuOnTheList) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  struct SCase {
    eCommand meCommand;
    eCommandPlace mePlace;
    std::string msCall;
  };
  using C = eCommand;
  using P = eCommandPlace;
  const auto call = [](const char* place, eCommand command) {
    return std::string(place) + " " + std::to_string(uCommandId(command));
  };
  for (const SCase& c : {SCase{C::kCheckOut, P::kToc, call("toc", C::kCheckOut)},
                         SCase{C::kCheckOut, P::kFrame, call("list", C::kCheckOut)},
                         SCase{C::kCheckOut, P::kList, call("list", C::kCheckOut)},
                         SCase{C::kEdit, P::kToc, call("toc", C::kEdit)},
                         SCase{C::kEditWith, P::kToc, call("toc", C::kEditWith)},
                         SCase{C::kReadWithFirst, P::kToc, call("toc", C::kReadWithFirst)},
                         SCase{C::kProperties, P::kToc, call("toc", C::kProperties)},
                         SCase{C::kProperties, P::kFrame, call("list", C::kProperties)}}) {
    SCOPED_TRACE(uCommandId(c.meCommand));
    CRecordingOperations operations;
    operations.mTargets = Targets(0);
    Frame().RunCommand(uCommandId(c.meCommand), c.mePlace);
    EXPECT_EQ(operations.mvCalls, std::vector<std::string>{c.msCall});
  }
}

// Last Opened TOC from the editor's context menu asks first, as from the
// TOC menu, so that a changed TOC is not left without being saved.
TEST_F(CCommandHandlersTest, TheLastTocChosenInTheTocAsksToSaveFirst) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  for (const eCommandPlace place : {eCommandPlace::kToc, eCommandPlace::kFrame}) {
    CRecordingOperations operations;
    operations.mTargets = Targets(0);
    Frame().RunCommand(uCommandId(eCommand::kTocLastOpened), place);
    EXPECT_EQ(operations.mvCalls,
              (std::vector<std::string>{"save question", "toc editor " + std::to_string(uCommandId(eCommand::kTocLastOpened))}));
  }
}

// A command chosen in a list that is not the frame's active one (a dialog's
// embedded list) acts on that list while it runs, and on the active list
// again after it.
TEST_F(CCommandHandlersTest, ACommandChosenInADialogsListActsOnThatList) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  Frame().SetActiveListPane(IFrameServices::kPaneDocuments);
  ASSERT_NE(pActiveFrameList(pFrameWindow()), nullptr);
  QWidget dialog;
  CDocumListCtrl embedded;
  ASSERT_TRUE(embedded.oCreate(&dialog, 1157, eDocListCheckedOut, false));
  const auto expectTargets = [](int kind, bool mainDocuments) {
    const SViewTargets targets = rGetViewOperations().Targets();
    EXPECT_EQ(targets.miListKind, kind);
    EXPECT_EQ(targets.mbMainDocuments, mainDocuments);
  };
  {
    const CChosenList chosen(&embedded);
    EXPECT_EQ(pCommandList(pFrameWindow()), &embedded);
    expectTargets(eDocListCheckedOut, false);
  }
  EXPECT_EQ(pCommandList(pFrameWindow()), pActiveFrameList(pFrameWindow()));
  expectTargets(eDocListDocuments, true);
}

}  // namespace
