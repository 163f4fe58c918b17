// The workflow editor's rows, menu and assignments.
#include <gtest/gtest.h>

#include "quillon/admin/wf_editor_core.h"

namespace {

// Users get ids from 1 with names U1, U2 and groups get ids from 11 with names G1, G2, so an id in
// an assertion shows which map it came from. Workflow(2, 2) holds users 1 and 2 and groups 11 and
// 12. The maps are filled directly, without a load.
CXpdlWorkflow Workflow(int users, int groups) {
  CXpdlWorkflow workflow(L"");
  for (int id = 1; id <= users; ++id) workflow.mmapUsers[static_cast<std::uint32_t>(id)] = L"U" + std::to_wstring(id);
  for (int id = 1; id <= groups; ++id)
    workflow.mmapGroups[static_cast<std::uint32_t>(10 + id)] = L"G" + std::to_wstring(id);
  return workflow;
}

}  // namespace

// The reference p0 comes first in the map's key order but is expected third, because the rows
// follow the display names: bert stands after both spellings of anna. The person p3 must precede
// the group r1 although both show the name Same.
TEST(WfEditorRows, ByReferencePersonsFirst) {
  CXpdlWorkflow workflow(L"");
  workflow.mmapAssignUsers = {{L"p1", L"anna"}, {L"p2", L"Anna"}, {L"p3", L"Same"}, {L"p0", L"bert"}};
  workflow.mmapAssignGroups = {{L"r1", L"Same"}};
  std::vector<std::wstring> references, names;
  for (const SWfEditorRow& row : vWfEditorRows(workflow)) {
    references.push_back(row.sReference);
    names.push_back(row.sDisplayName);
    EXPECT_TRUE(row.sAssignment.empty() && row.sAssignedName.empty());
  }
  // Names equal but for case keep a row each, so both references get assigned.
  EXPECT_EQ(references, (std::vector<std::wstring>{L"p1", L"p2", L"p0", L"p3", L"r1"}));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"anna", L"Anna", L"bert", L"Same", L"Same"}));
}

TEST(WfEditorMenu, LimitsTable) {
  const struct {
    int iUsers, iGroups;
    std::size_t uUserEntries, uGroupEntries;
  } cases[] = {{0, 0, 0, 0}, {3, 2, 3, 2}, {120, 5, 100, 5}, {2, 130, 2, 100}};
  for (const auto& test : cases) {
    const CXpdlWorkflow workflow = Workflow(test.iUsers, test.iGroups);
    std::map<std::uint32_t, std::uint32_t> cmdToId;
    const std::vector<SWfMenuEntry> menu = vWfAssignMenu(workflow, cmdToId);
    // The separator counts even when a side is empty, so no users and no groups still give one
    // entry, and 120 users with 5 groups give 100 + 1 + 5 = 106. This must be an ASSERT, because
    // the indexing below relies on the size.
    ASSERT_EQ(menu.size(), test.uUserEntries + 1 + test.uGroupEntries);
    EXPECT_EQ(menu[test.uUserEntries].uCommand, 0u);  // the separator
    // Without users the first entry is the separator, whose command is 0.
    if (test.uUserEntries > 0) {
      EXPECT_EQ(menu.front().uCommand, kWfUserCommandFirst);
    }
    if (test.uGroupEntries > 0) {
      EXPECT_EQ(menu[test.uUserEntries + 1].uCommand, kWfGroupCommandFirst);
      // A command missing from the map would be inserted here as 0 and fail against 11, the id of
      // the first group (10 + 1).
      EXPECT_EQ(cmdToId[kWfGroupCommandFirst], 11u);
      EXPECT_TRUE(menu.back().oGroup);
    }
  }
}

TEST(WfEditorMenu, AmpersandDoubledInMenuOnly) {
  CXpdlWorkflow workflow(L"");
  workflow.mmapUsers = {{7, L"Smith & Sons &&"}};
  std::map<std::uint32_t, std::uint32_t> cmdToId;
  const auto menu = vWfAssignMenu(workflow, cmdToId);
  EXPECT_EQ(menu.front().sText, L"Smith && Sons &&&&");
  SWfEditorRow row;
  // The command is resolved through the map to user 7, and the name is expected as the workflow
  // holds it, so the doubled ampersands of the menu text must not reach the row.
  ApplyWfMenuCommand(workflow, cmdToId, menu.front().uCommand, row);
  EXPECT_EQ(row.sAssignedName, L"Smith & Sons &&");
  EXPECT_EQ(row.sAssignment, L"User7");
}

TEST(WfEditorMenu, CommandsTable) {
  const CXpdlWorkflow workflow = Workflow(2, 2);
  std::map<std::uint32_t, std::uint32_t> cmdToId;
  (void)vWfAssignMenu(workflow, cmdToId);
  const struct {
    std::uint32_t uCommand;
    const wchar_t* pcAssignment;
    const wchar_t* pcName;
  } cases[] = {{kWfUserCommandFirst + 1, L"User2", L"U2"},
               {kWfGroupCommandFirst, L"UserGroup11", L"G1"},
               {kWfUserCommandFirst + 50, L"", L""}};
  for (const auto& test : cases) {
    // The row starts with an old assignment so that the last case means something: with two users,
    // the command at offset 50 has no entry in the map, and both fields must end up empty instead
    // of keeping User9.
    SWfEditorRow row{L"x", L"old", L"r", L"User9"};
    ApplyWfMenuCommand(workflow, cmdToId, test.uCommand, row);
    EXPECT_EQ(row.sAssignment, test.pcAssignment);
    EXPECT_EQ(row.sAssignedName, test.pcName);
  }
}

TEST(WfEditorAssign, AllToFirstGroupAndCollect) {
  std::vector<SWfEditorRow> rows = {{L"A", L"", L"a", L""}, {L"B", L"", L"b", L""}};
  // Users alone are not enough. The refusal leaves the rows unassigned, which the next check shows
  // by finding both display names reported as missing.
  EXPECT_FALSE(oAssignAllToFirstGroup(Workflow(3, 0), rows));
  std::wstring missing;
  EXPECT_TRUE(WfCollectAssignments(rows, missing).empty());
  EXPECT_EQ(missing, L"A\nB\n");
  EXPECT_TRUE(oAssignAllToFirstGroup(Workflow(0, 3), rows));
  EXPECT_EQ(WfCollectAssignments(rows, missing), (XpdlAssignments{{L"a", L"UserGroup11"}, {L"b", L"UserGroup11"}}));
  // The text still held both names from the earlier call, so this also proves that collecting
  // clears it.
  EXPECT_TRUE(missing.empty());
  EXPECT_EQ(rows[1].sAssignedName, L"G1");
  EXPECT_EQ(sWfUnknownNames({L"Ghost", L"Lost"}), L"\nGhost\nLost");
}
