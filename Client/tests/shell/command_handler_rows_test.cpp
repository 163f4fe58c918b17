// The handler rows of the view's commands: the step each row takes, and
// which place's handler runs with which lists, TOC editor and folder tree
// there are and where the command was chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quillon/shell/command_handlers.h"
#include "quillon/shell/command_table.h"
#include "view_operations_fake.h"

namespace {

using shelltest::CRecordingOperations;
using Calls = std::vector<std::string>;
using C = eCommand;
using P = eHandlerPlace;

constexpr int kDocuments = 0, kGraphics = 1, kVersions = 2, kReferences = 3;

std::string sCall(const char* place, eCommand command) { return std::string(place) + " " + std::to_string(uCommandId(command)); }

bool oHasPlace(const SCommandHandler& row, eHandlerPlace place) {
  for (const SPlaceHandler& handler : row.mvHandlers)
    if (handler.mePlace == place) return true;
  return false;
}

bool oAsksToSave(const SCommandHandler& row) { return row.meStep == eHandlerStep::kSaveFirst; }

// Every row is the view's, is found by each id of its block, and with
// nothing to act on and no view runs only a handler of the TOC editor or the frame (the
// first needs no target: it does nothing without an editor); chosen in the
// TOC editor it never acts on a list.
TEST(CommandHandlerRows, EveryRowIsFoundAndActsOnlyWhereItsPlaceHasAnObject) {
  ASSERT_GT(rGetCommandHandlers().size(), 80u);
  for (const SCommandHandler& row : rGetCommandHandlers()) {
    ASSERT_FALSE(row.mvHandlers.empty());
    for (const eCommand end : {row.meFirst, row.meLast}) {
      const std::uint32_t id = uCommandId(end);
      SCOPED_TRACE(id);
      EXPECT_EQ(pFindCommandHandler(id), &row);
      EXPECT_EQ(eGetCommandOwner(id), eCommandOwner::kView);
      {
        CRecordingOperations operations;
        operations.mTargets.mbMayDelete = true;
        EXPECT_TRUE(oRunCommandHandler(id, operations));
        Calls expected;
        if (oAsksToSave(row)) expected.push_back("save question");
        if (oHasPlace(row, P::kTocEditor)) expected.push_back("toc editor " + std::to_string(id));
        if (oHasPlace(row, P::kFrame)) expected.push_back("frame " + std::to_string(id));
        EXPECT_EQ(operations.mvCalls, expected);
      }
      {
        CRecordingOperations operations;
        operations.mTargets.miListKind = kDocuments;
        operations.mTargets.mbMainDocuments = true;
        operations.mTargets.mbMayDelete = true;
        oRunCommandHandler(id, operations, eCommandPlace::kToc);
        for (const std::string& call : operations.mvCalls)
          EXPECT_TRUE(call.rfind("toc ", 0) == 0 || call.rfind("frame ", 0) == 0 || call == "save question")
              << call;
      }
    }
  }
  CRecordingOperations operations;
  EXPECT_FALSE(oRunCommandHandler(uCommandId(C::kNewLogin), operations));
  EXPECT_TRUE(operations.mvCalls.empty());
}

// A document command acts on the list from the menus and the list, and on
// the TOC entry's document when chosen in the TOC editor or when the editor
// has the focus and no list is active.
TEST(CommandHandlerRows, ADocumentCommandActsOnTheListOrTheTocEntry) {
  int rows = 0;
  for (const SCommandHandler& row : rGetCommandHandlers()) {
    if (!oHasPlace(row, P::kToc)) continue;
    ++rows;
    const std::uint32_t id = uCommandId(row.meLast);
    SCOPED_TRACE(id);
    const Calls list{"list " + std::to_string(id)}, toc{"toc " + std::to_string(id)};
    for (const eCommandPlace place : {eCommandPlace::kFrame, eCommandPlace::kList}) {
      CRecordingOperations operations;
      operations.mTargets.miListKind = kVersions;
      operations.mTargets.mbTocFocused = true;
      oRunCommandHandler(id, operations, place);
      EXPECT_EQ(operations.mvCalls, list);
    }
    CRecordingOperations inToc;
    inToc.mTargets.miListKind = kDocuments;
    oRunCommandHandler(id, inToc, eCommandPlace::kToc);
    EXPECT_EQ(inToc.mvCalls, toc);
    CRecordingOperations focused;
    focused.mTargets.mbTocFocused = true;
    oRunCommandHandler(id, focused);
    EXPECT_EQ(focused.mvCalls, toc);
  }
  EXPECT_EQ(rows, 13);
}

TEST(CommandHandlerRows, CommandsOfSomeListsAndTheirSteps) {
  struct SCase {
    const char* what;
    C command;
    int kind;
    bool mainDocuments, mainGraphics;
    int deleteAnswer;
    Calls expected;
  };
  const SCase cases[] = {
      {"delete on graphics, Deactivate", C::kDeleteAsked, kGraphics, false, true, 1,
       {"save question", "ask delete graphics", sCall("list", C::kDeleteAsked) + " 1"}},
      {"delete on documents, Delete", C::kDeleteAsked, kDocuments, true, false, 0,
       {"save question", "ask delete documents", sCall("list", C::kDeleteAsked)}},
      {"delete on documents, Cancel", C::kDeleteAsked, kDocuments, true, false, -1,
       {"save question", "ask delete documents"}},
      {"delete on versions: no question", C::kDeleteAsked, kVersions, false, false, 1,
       {"save question", sCall("list", C::kDeleteAsked)}},
      {"delete versions", C::kDelete, kVersions, false, false, 1, {"save question", sCall("list", C::kDelete)}},
      {"delete without a list", C::kDelete, -1, false, false, 0, {}},
      {"lock on the references list", C::kLock, kReferences, false, false, 0, {}},
      {"lock on the main graphics", C::kLock, kGraphics, false, true, 0, {sCall("main lists", C::kLock)}},
      {"lock on a dialog's documents list", C::kLock, kDocuments, false, false, 0, {}},
      {"stack on the documents list", C::kStackVersions, kDocuments, true, false, 0, {}},
      {"unstack on the main graphics", C::kUnstackVersions, kGraphics, false, true, 0,
       {sCall("main graphics", C::kUnstackVersions)}},
      {"status on the main documents", C::kChangeStatus, kDocuments, true, false, 0,
       {sCall("main documents", C::kChangeStatus)}},
      {"status on the graphics", C::kChangeStatus, kGraphics, false, true, 0, {}},
      {"unlock on versions", C::kUnlock, kVersions, false, false, 0, {sCall("file lists", C::kUnlock)}},
      {"unlock on references", C::kUnlock, kReferences, false, false, 0, {}},
      {"reviews on documents", C::kLatestInProcessReviews, kDocuments, false, false, 0,
       {sCall("document lists", C::kLatestInProcessReviews)}},
      {"reviews on graphics", C::kLatestInProcessReviews, kGraphics, false, true, 0, {}},
      {"history with a list", C::kHistory, kVersions, false, false, 0, {"save question", sCall("list", C::kHistory)}},
      {"history without a list", C::kHistory, -1, false, false, 0,
       {"save question", sCall("frame", C::kHistory)}},
      {"open activities without a list", C::kOpenActivities, -1, false, false, 0,
       {"save question", sCall("frame", C::kOpenActivities)}},
      {"note after the save question", C::kEditNote, kDocuments, true, false, 0,
       {"save question", sCall("list", C::kEditNote)}},
      {"filter of a list", C::kFilterData, kDocuments, true, false, 0, {sCall("list", C::kFilterData)}},
      {"filter of the tree without one", C::kFilterFolderData, kDocuments, true, false, 0, {}},
  };
  for (const SCase& c : cases) {
    CRecordingOperations operations;
    operations.mTargets.miListKind = c.kind;
    operations.mTargets.mbMainDocuments = c.mainDocuments;
    operations.mTargets.mbMainGraphics = c.mainGraphics;
    operations.mTargets.mbMayDelete = true;
    operations.miDeleteAnswer = c.deleteAnswer;
    oRunCommandHandler(uCommandId(c.command), operations);
    EXPECT_EQ(operations.mvCalls, c.expected) << c.what;
  }
}

TEST(CommandHandlerRows, DeleteNeedsTheDeleteFlagAndThePassedSaveQuestion) {
  CRecordingOperations operations;
  operations.mTargets.miListKind = kGraphics;
  oRunCommandHandler(uCommandId(C::kDeleteAsked), operations);
  EXPECT_EQ(operations.mvCalls, Calls{});
  operations.mTargets.mbMayDelete = true;
  operations.mbSaveAnswer = false;
  oRunCommandHandler(uCommandId(C::kDeleteAsked), operations);
  EXPECT_EQ(operations.mvCalls, Calls{"save question"});
}

// The folder tree's rows act only with a tree active.
TEST(CommandHandlerRows, TheFolderTreesRowsNeedATree) {
  for (const SCommandHandler& row : rGetCommandHandlers()) {
    if (!oHasPlace(row, P::kFolderTree)) continue;
    const std::uint32_t id = uCommandId(row.meFirst);
    for (const bool tree : {false, true}) {
      CRecordingOperations operations;
      operations.mTargets.miListKind = kDocuments;
      operations.mTargets.mbTocFocused = true;
      operations.mTargets.mbFolderTree = tree;
      oRunCommandHandler(id, operations);
      EXPECT_EQ(operations.mvCalls, tree ? Calls{"folder tree " + std::to_string(id)} : Calls{}) << id;
    }
  }
}

}  // namespace
