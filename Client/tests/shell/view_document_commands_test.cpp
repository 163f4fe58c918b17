// The routing of the view's commands on documents, lists and folders, and
// the handlers that check the kind of the active list themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/shell/view_commands.h"
#include "view_operations_fake.h"

namespace {

using shelltest::CRecordingOperations;
using Calls = std::vector<std::string>;

// The numbers the tests write into miListKind; the rows without a list use -1 instead.
constexpr int kDocuments = 0, kGraphics = 1, kVersions = 2, kReferences = 3;

// Gives the text in which a routed operation is expected in the record, its name with the argument
// in brackets, such as CDocumListCmd::CheckIn(1).
std::string sCall(eViewOperation operation, std::int64_t argument) {
  return std::string(pcViewOperationName(operation)) + "(" + std::to_string(argument) + ")";
}

// An argument equal to kRouteCommandId stands for the command's own id; any other goes through
// unchanged.
std::int64_t iResolved(std::int64_t argument, std::uint32_t id) { return argument == kRouteCommandId ? id : argument; }

// Every id of the table, with the active list, with the TOC editor focused,
// with neither, and after a cancelled save question.
TEST(ViewDocumentCommands, EveryRowRoutesByItsPattern) {
  int rows = 0;
  // The range is wider than the table, and ids without a route are skipped. The expected calls
  // come from the route itself, so this checks how a row is carried out and not whether its
  // operation is the right one; the tests with written-out calls do that.
  for (std::uint32_t id = 32700; id < 34300; ++id) {
    const SDocumentRoute* route = pFindDocumentRoute(id);
    if (!route) continue;
    ++rows;
    const bool toc = route->meRoute == eRoute::kListToc || route->meRoute == eRoute::kListTocWait;
    const bool save = route->meRoute == eRoute::kSaveList;
    const std::string list = sCall(route->meListOperation, iResolved(route->miListArgument, id));
    SCOPED_TRACE(id);
    {
      CRecordingOperations operations;
      operations.mTargets.miListKind = kDocuments;
      ASSERT_TRUE(oRunDocumentCommand(id, operations));
      // Built outside the macro, because the preprocessor would split the braces at their comma
      // into two macro arguments.
      const Calls expected = save ? Calls{"save question", list} : Calls{list};
      EXPECT_EQ(operations.mvCalls, expected);
    }
    {
      CRecordingOperations operations;
      // Only the two routes that know the TOC act here. A save route still asks its question, then
      // finds no list to work on.
      operations.mTargets.mbTocFocused = true;
      oRunDocumentCommand(id, operations);
      if (toc)
        EXPECT_EQ(operations.mvCalls, Calls{sCall(route->meTocOperation, iResolved(route->miTocArgument, id))});
      else
        EXPECT_EQ(operations.mvCalls, save ? Calls{"save question"} : Calls());
    }
    {
      CRecordingOperations operations;
      operations.mTargets.miListKind = kVersions;
      // A cancelled question stops the save routes alone. The others never ask, so they run their
      // list operation, here with the versions list active.
      operations.mbSaveAnswer = false;
      oRunDocumentCommand(id, operations);
      if (save)
        EXPECT_EQ(operations.mvCalls, Calls{"save question"});
      else
        EXPECT_EQ(operations.mvCalls, Calls(1, list));
    }
  }
  // Guards against a lookup that finds nothing: the loop would then skip each id and the test
  // would pass without a check.
  EXPECT_GT(rows, 70);
}

TEST(ViewDocumentCommands, ArgumentsOfTheProgramAndPropertyRows) {
  const struct {
    std::uint32_t id;
    bool toc;
    std::string expected;
  } cases[] = {
      {32799, true, "CTocCtrl::EditDocument(-1)"},      {32800, true, "CTocCtrl::EditDocument(0)"},
      {34045, true, "CTocCtrl::EditDocument(34045)"},   {34045, false, "CDocumListCmd::EditWith(34045)"},
      {32827, true, "CTocCtrl::ReadDocument(-1)"},      {34001, false, "CDocumListCmd::ReadWith(34001)"},
      {34030, true, "CTocCtrl::ReadDocument(34030)"},   {32788, false, "CDocumListCmd::CheckIn(1)"},
      {32787, false, "CDocumListCmd::CheckIn(0)"},      {32953, false, "CDocumListCmd::ChangeTextProperty(21)"},
      {32961, false, "CDocumListCmd::ChangeTextProperty(22)"}, {32957, false, "CDocumListCtrl::SearchGoOn(1)"},
      {32958, false, "CDocumListCtrl::SearchGoOn(0)"},  {32928, false, "CDocumListCmd::MarkReferenced(0)"},
  };
  for (const auto& c : cases) {
    CRecordingOperations operations;
    // A row sets one target only, so the recorded call shows which of the two was used.
    if (c.toc)
      operations.mTargets.mbTocFocused = true;
    else
      operations.mTargets.miListKind = kDocuments;
    oRunDocumentCommand(c.id, operations);
    EXPECT_EQ(operations.mvCalls, Calls{c.expected}) << c.id;
  }
}

// Nothing without a target: no list, no focused TOC editor, no folder tree
// (the folder tree's commands have handler rows, command_handlers_test.cpp).
TEST(ViewDocumentCommands, WithoutTargetNothingRuns) {
  for (const std::uint32_t id :
       {32799u, 32827u, 32786u, 32814u, 32830u, 32833u, 32935u, 32853u, 32968u, 32794u, 32795u}) {
    CRecordingOperations operations;
    // The right to delete is given, so that for 32794 and 32795 the missing list is what stops
    // them.
    operations.mTargets.mbMayDelete = true;
    // True says that the id is a document command, not that an operation ran. The id below has no
    // such route and gives false.
    EXPECT_TRUE(oRunDocumentCommand(id, operations));
    EXPECT_EQ(operations.mvCalls, Calls{}) << id;
  }
  CRecordingOperations operations;
  EXPECT_FALSE(oRunDocumentCommand(32866, operations));
}

TEST(ViewDocumentCommands, OwnChecksByListKind) {
  struct SCase {
    const char* what;
    std::uint32_t id;
    int kind;
    bool mainDocuments, mainGraphics;
    int deleteAnswer;
    Calls expected;
  };
  // The answer of the delete window becomes the argument: with 1 the graphics row ends in
  // Delete(1), and -1 ends the command after the question. Versions are deleted without that
  // window, so their prepared answer 1 is ignored and Delete(0) runs. Some commands look at the
  // main-list flags and not at the kind alone: lock does nothing on a documents list with both
  // flags false, while reviews run there. History and open activities open their own window when
  // there is no list.
  const SCase cases[] = {
      {"delete on graphics, Deactivate", 32794, kGraphics, false, true, 1,
       {"save question", "ask delete graphics", "CDocumListCmd::Delete(1)"}},
      {"delete on documents, Delete", 32794, kDocuments, true, false, 0,
       {"save question", "ask delete documents", "CDocumListCmd::Delete(0)"}},
      {"delete on documents, Cancel", 32794, kDocuments, true, false, -1, {"save question", "ask delete documents"}},
      {"delete on versions: no dialog", 32794, kVersions, false, false, 1, {"save question", "CDocumListCmd::Delete(0)"}},
      {"delete versions", 32795, kVersions, false, false, 1, {"save question", "CDocumListCmd::Delete(0)"}},
      {"lock on the references list", 32814, kReferences, false, false, 0, {}},
      {"lock on the main graphics", 32814, kGraphics, false, true, 0, {"CDocumListCmd::Lock(0)"}},
      {"lock on a dialog's documents list", 32814, kDocuments, false, false, 0, {}},
      {"stack on the documents list", 32830, kDocuments, true, false, 0, {}},
      {"unstack on the main graphics", 32834, kGraphics, false, true, 0, {"CDocumListCmd::UnstackVersions(0)"}},
      {"status on the main documents", 32940, kDocuments, true, false, 0, {"CDocumListCmd::ChangeStatus(0)"}},
      {"status on the graphics", 32940, kGraphics, false, true, 0, {}},
      {"unlock on versions", 32833, kVersions, false, false, 0, {"CDocumListCmd::Unlock(0)"}},
      {"unlock on references", 32833, kReferences, false, false, 0, {}},
      {"reviews on documents", 32935, kDocuments, false, false, 0, {"CDocumListCmd::InProcessReviews(0)"}},
      {"reviews on graphics", 32935, kGraphics, false, true, 0, {}},
      {"history with a list", 32932, kVersions, false, false, 0, {"save question", "CDocumListCmd::WfHistory(0)"}},
      {"history without a list", 32932, -1, false, false, 0, {"save question", "CDlgWfHistory(0)"}},
      {"open activities without a list", 32843, -1, false, false, 0, {"save question", "CDlgWfTodo(0)"}},
      {"filter of a plain list", 32853, kDocuments, true, false, 0, {"CDocumListCtrl::FilterData(1)"}},
  };
  for (const SCase& c : cases) {
    CRecordingOperations operations;
    operations.mTargets.miListKind = c.kind;
    operations.mTargets.mbMainDocuments = c.mainDocuments;
    operations.mTargets.mbMainGraphics = c.mainGraphics;
    operations.mTargets.mbMayDelete = true;
    operations.miDeleteAnswer = c.deleteAnswer;
    oRunDocumentCommand(c.id, operations);
    EXPECT_EQ(operations.mvCalls, c.expected) << c.what;
  }
}

// The right is checked before the question: without mbMayDelete nothing is recorded at all. With
// it, a cancelled question ends the command before the delete window. The first run leaves the
// record empty, so the last line sees the second run alone.
TEST(ViewDocumentCommands, DeleteNeedsFlagTwoAndThePassedSaveQuestion) {
  CRecordingOperations operations;
  operations.mTargets.miListKind = kGraphics;
  oRunDocumentCommand(32794, operations);
  EXPECT_EQ(operations.mvCalls, Calls{});
  operations.mTargets.mbMayDelete = true;
  operations.mbSaveAnswer = false;
  oRunDocumentCommand(32794, operations);
  EXPECT_EQ(operations.mvCalls, Calls{"save question"});
}

// One recorder takes both commands, so the expected calls are in the order of the runs. A list in
// the folder view gives FilterData(0), where a plain list gives FilterData(1) for the same
// command.
TEST(ViewDocumentCommands, FilterDataFromTheFolderViewAndTheTree) {
  CRecordingOperations operations;
  operations.mTargets.miListKind = kDocuments;
  operations.mTargets.mbListInFolderView = true;
  oRunDocumentCommand(32853, operations);
  operations.mTargets.mbFolderTree = true;
  oRunDocumentCommand(32968, operations);
  // The outer brackets keep the macro from splitting the list at its comma.
  EXPECT_EQ(operations.mvCalls, (Calls{"CDocumListCtrl::FilterData(0)", "CDocumListCtrl::FilterData(1)"}));
}

TEST(ViewDocumentCommands, FileFiltersInQtForm) {
  // The Windows form is a row of name and pattern pairs parted by bars; Qt takes the patterns in
  // brackets after the name and parts the filters by two semicolons. A name that already ends in
  // its pattern does not get it twice. Several patterns of one filter are parted by spaces:
  // *.xlsx;*.xls becomes *.xlsx *.xls.
  EXPECT_EQ(sQtFileFilter(L"Workflow Definition Files (*.xpdl)|*.xpdl||"), L"Workflow Definition Files (*.xpdl)");
  EXPECT_EQ(sQtFileFilter(L"Tables|*.xlsx;*.xls||"), L"Tables (*.xlsx *.xls)");
  EXPECT_EQ(sQtFileFilter(L"A|*.a|B|*.b||"), L"A (*.a);;B (*.b)");
  EXPECT_EQ(sQtFileFilter(L""), L"");
}

}  // namespace
